// The header and footer settings: each setter guards, stores and has the planner forward the
// group to its control and repaint it, or lay the parts out again when a size changed.
#include "comp/Planner/PlannerHeaderFooter.h"

#include "comp/Planner/Planner.h"
#include "comp/Planner/PlannerParts.h"

// --- Header -----------------------------------------------------------------------------

TPlannerHeader::TPlannerHeader(TCustomPlanner& planner) : m_planner(planner)
{
    // Changing the captions changes the section set, so the planner rebuilds its sections before
    // the repaint. Group captions and the font only change how the header looks, so they just
    // repaint.
    m_captions.OnChange = [this](TStringList&) {
        m_planner.updateSections();
        repaint();
    };
    m_groupCaptions.OnChange = [this](TStringList&) { repaint(); };
    m_font.OnChange = [this](TFont&) { repaint(); };
}

// Pushes the stored settings into the header control and then schedules a redraw. If applyHeader
// were skipped, the control would redraw with its old settings.
void TPlannerHeader::repaint()
{
    m_planner.applyHeader();
    m_planner.HeaderControl().update();
}

// Used by the settings that change the header's size or placement. After applying them, the
// planner lays its parts out again instead of only redrawing the header.
void TPlannerHeader::relayout()
{
    m_planner.applyHeader();
    m_planner.LayoutParts();
}

void TPlannerHeader::SetVisible(bool on)
{
    if (on == m_visible)
        return;
    m_visible = on;
    relayout();
}

void TPlannerHeader::SetHeight(int pixels)
{
    // A negative height is ignored and the stored height stays as it was. An equal value returns
    // early, so no layout pass runs for it.
    if (pixels < 0 || pixels == m_height)
        return;
    m_height = pixels;
    relayout();
}

void TPlannerHeader::SetTextHeight(int pixels)
{
    // Unlike Height, the text height is not checked for range: any value other than the current
    // one, negative included, is stored and repainted.
    if (pixels == m_textHeight)
        return;
    m_textHeight = pixels;
    repaint();
}

void TPlannerHeader::SetItemHeight(int pixels)
{
    if (pixels == m_itemHeight)
        return;
    m_itemHeight = pixels;
    repaint();
}

void TPlannerHeader::SetColor(TColor color)
{
    if (color == m_color)
        return;
    m_color = color;
    repaint();
}

void TPlannerHeader::SetColorTo(TColor color)
{
    if (color == m_colorTo)
        return;
    m_colorTo = color;
    repaint();
}

void TPlannerHeader::SetItemColor(TColor color)
{
    if (color == m_itemColor)
        return;
    m_itemColor = color;
    repaint();
}

void TPlannerHeader::SetLineColor(TColor color)
{
    if (color == m_lineColor)
        return;
    m_lineColor = color;
    repaint();
}

void TPlannerHeader::SetAlignment(TAlignment alignment)
{
    if (alignment == m_alignment)
        return;
    m_alignment = alignment;
    repaint();
}

void TPlannerHeader::SetVAlignment(TVAlignment alignment)
{
    if (alignment == m_vAlignment)
        return;
    m_vAlignment = alignment;
    repaint();
}

void TPlannerHeader::SetFlat(bool on)
{
    if (on == m_flat)
        return;
    m_flat = on;
    // A raised header stands one pixel further in beside the navigator buttons.
    relayout();
}

void TPlannerHeader::SetImages(TImageList* images)
{
    if (images == m_images)
        return;
    m_images = images;
    repaint();
}

void TPlannerHeader::SetImagePosition(TImagePosition position)
{
    if (position == m_imagePosition)
        return;
    m_imagePosition = position;
    repaint();
}

void TPlannerHeader::SetAllowPositionResize(bool on)
{
    if (on == m_allowPositionResize)
        return;
    m_allowPositionResize = on;
    // This only passes the flag to the header control. Nothing is redrawn, because the flag
    // changes what the user may drag, not what is drawn.
    m_planner.applyHeader();
}

void TPlannerHeader::SetAutoSize(bool on)
{
    if (on == m_autoSize)
        return;
    m_autoSize = on;
    // Turning AutoSize on fits the height at once, except while the planner is loading. Turning it
    // off leaves the fitted height as it is.
    if (on && !m_planner.Loading())
        m_planner.HeaderAutoSize();
}

void TPlannerHeader::SetRotateOnLeft(bool on)
{
    if (on == m_rotateOnLeft)
        return;
    m_rotateOnLeft = on;
    repaint();
}

// Every value goes through its setter, so each value that differs triggers its own repaint or
// relayout. AutoSize comes last, so the fitting it triggers runs after Height is copied and
// SetHeight cannot overwrite the fitted height.
void TPlannerHeader::Assign(const TPlannerHeader& s)
{
    SetVisible(s.m_visible);
    SetHeight(s.m_height);
    SetTextHeight(s.m_textHeight);
    SetItemHeight(s.m_itemHeight);
    SetCaptions(s.m_captions);
    SetGroupCaptions(s.m_groupCaptions);
    SetColor(s.m_color);
    SetColorTo(s.m_colorTo);
    SetItemColor(s.m_itemColor);
    SetLineColor(s.m_lineColor);
    // The font is copied through the font itself. Any change it reports reaches repaint through
    // the handler set in the constructor.
    m_font.Assign(s.m_font);
    SetAlignment(s.m_alignment);
    SetVAlignment(s.m_vAlignment);
    SetFlat(s.m_flat);
    SetImages(s.m_images);
    SetImagePosition(s.m_imagePosition);
    SetReadOnly(s.m_readOnly);
    SetAllowResize(s.m_allowResize);
    SetAllowPositionResize(s.m_allowPositionResize);
    SetDragDrop(s.m_dragDrop);
    SetRotateOnLeft(s.m_rotateOnLeft);
    SetPopupMenu(s.m_popupMenu);
    SetAutoSize(s.m_autoSize);
}

// --- Completion -------------------------------------------------------------------------

TCompletion::TCompletion()
{
    // The font's change handler routes through changed, so a font edit reaches OnChange just as a
    // value setter does.
    m_font.SetName(QStringLiteral("Arial"));
    m_font.OnChange = [this](TFont&) { changed(); };
}

void TCompletion::changed()
{
    // With no handler attached, a change is stored but nobody hears of it.
    if (OnChange)
        OnChange(*this);
}

// Each setter goes through set, so OnChange fires once for every value that differs from the
// source. A footer that owns this completion therefore repaints once per differing value.
void TCompletion::Assign(const TCompletion& s)
{
    SetLevel0Color(s.m_level0Color);
    SetLevel0ColorTo(s.m_level0ColorTo);
    SetLevel1Color(s.m_level1Color);
    SetLevel1ColorTo(s.m_level1ColorTo);
    SetLevel2Color(s.m_level2Color);
    SetLevel2ColorTo(s.m_level2ColorTo);
    SetLevel3Color(s.m_level3Color);
    SetLevel3ColorTo(s.m_level3ColorTo);
    SetLevel1Perc(s.m_level1Perc);
    SetLevel2Perc(s.m_level2Perc);
    SetBorderColor(s.m_borderColor);
    SetShowBorder(s.m_showBorder);
    SetStacked(s.m_stacked);
    SetShowPercentage(s.m_showPercentage);
    SetCompletionSmooth(s.m_completionSmooth);
    SetShowGradient(s.m_showGradient);
    SetSteps(s.m_steps);
    SetBackgroundColor(s.m_backgroundColor);
    m_font.Assign(s.m_font);
}

// --- Footer -----------------------------------------------------------------------------

TPlannerFooter::TPlannerFooter(TCustomPlanner& planner) : m_planner(planner)
{
    // As in the header, a caption change rebuilds the sections before the repaint. A change
    // reported by the completion settings only repaints the footer.
    m_captions.OnChange = [this](TStringList&) {
        m_planner.updateSections();
        repaint();
    };
    m_font.OnChange = [this](TFont&) { repaint(); };
    m_completion.OnChange = [this](TCompletion&) { repaint(); };
}

void TPlannerFooter::repaint()
{
    m_planner.applyFooter();
    m_planner.FooterControl().update();
}

// Has the planner recompute the completion if it is shown, then repaints. The recompute comes
// first so the repaint shows the new values.
void TPlannerFooter::completionChanged()
{
    m_planner.completionIfShown();
    repaint();
}

void TPlannerFooter::SetVisible(bool on)
{
    if (on == m_visible)
        return;
    m_visible = on;
    // Layout runs first, then the completion is recomputed. Without CustomCompletionValue the
    // computed percentages fill the footer captions, so a footer that becomes visible shows
    // current values.
    m_planner.LayoutParts();
    completionChanged();
}

void TPlannerFooter::SetHeight(int pixels)
{
    if (pixels < 0 || pixels == m_height)
        return;
    m_height = pixels;
    // A new height only lays the parts out again. Unlike SetVisible, it does not recompute the
    // completion.
    m_planner.LayoutParts();
}

void TPlannerFooter::SetColor(TColor color)
{
    if (color == m_color)
        return;
    m_color = color;
    repaint();
}

void TPlannerFooter::SetColorTo(TColor color)
{
    if (color == m_colorTo)
        return;
    m_colorTo = color;
    repaint();
}

void TPlannerFooter::SetLineColor(TColor color)
{
    if (color == m_lineColor)
        return;
    m_lineColor = color;
    repaint();
}

void TPlannerFooter::SetAlignment(TAlignment alignment)
{
    if (alignment == m_alignment)
        return;
    m_alignment = alignment;
    repaint();
}

void TPlannerFooter::SetVAlignment(TVAlignment alignment)
{
    if (alignment == m_vAlignment)
        return;
    m_vAlignment = alignment;
    repaint();
}

void TPlannerFooter::SetFlat(bool on)
{
    if (on == m_flat)
        return;
    m_flat = on;
    repaint();
}

void TPlannerFooter::SetImages(TImageList* images)
{
    if (images == m_images)
        return;
    m_images = images;
    repaint();
}

void TPlannerFooter::SetImagePosition(TImagePosition position)
{
    if (position == m_imagePosition)
        return;
    m_imagePosition = position;
    repaint();
}

void TPlannerFooter::SetShowCompletion(bool on)
{
    if (on == m_showCompletion)
        return;
    m_showCompletion = on;
    completionChanged();
}

void TPlannerFooter::SetCompletionType(TCompletionType type)
{
    if (type == m_completionType)
        return;
    m_completionType = type;
    completionChanged();
}

void TPlannerFooter::SetCustomCompletionValue(bool on)
{
    if (on == m_customCompletionValue)
        return;
    m_customCompletionValue = on;
    completionChanged();
}

// Visible is copied last, unlike in the header. The completion type, the custom-value flag and the
// completion colours are copied before ShowCompletion and Visible. That way the completionChanged
// calls those two setters make work with the copied settings.
void TPlannerFooter::Assign(const TPlannerFooter& s)
{
    SetHeight(s.m_height);
    SetCaptions(s.m_captions);
    SetColor(s.m_color);
    SetColorTo(s.m_colorTo);
    SetLineColor(s.m_lineColor);
    m_font.Assign(s.m_font);
    SetAlignment(s.m_alignment);
    SetVAlignment(s.m_vAlignment);
    SetFlat(s.m_flat);
    SetImages(s.m_images);
    SetImagePosition(s.m_imagePosition);
    SetCompletionType(s.m_completionType);
    SetCustomCompletionValue(s.m_customCompletionValue);
    m_completion.Assign(s.m_completion);
    SetShowCompletion(s.m_showCompletion);
    SetVisible(s.m_visible);
}
