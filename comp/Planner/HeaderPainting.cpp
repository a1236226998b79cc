// How the position header and footer look: which sections are shown after the grid's
// scroll, how "#" captions merge sections, the background with its fixed strip, captions
// (line-break escape, images, mini-HTML, rotation), group captions, the items placed in the
// header, and the footer's completion bars. Geometry runs along the header's axis: an
// upright header (side bar on top) exchanges x and y.
#include "comp/PlanHTML/PlanHTML.h"
#include "comp/Planner/CompletionBar.h"
#include "comp/Planner/ItemPainting.h"
#include "comp/Planner/Planner.h"
#include "comp/Planner/PlannerParts.h"
#include "platform/core/RaiseEvent.h"
#include "platform/gfx/Canvas.h"
#include "platform/gfx/DrawFlags.h"
#include "platform/gfx/ImageList.h"

#include <algorithm>

namespace {

constexpr int GradientBands = 64;

// The two-character escape "\n" stands for a line break in section captions.
QString withLineBreaks(QString caption)
{
    // Every occurrence is replaced, so "Mon\nWeek 2" becomes two lines; callers then look for '\n'
    // to choose top-aligned multi-line drawing over a single aligned line.
    return caption.replace(QStringLiteral("\\n"), QStringLiteral("\r\n"));
}

bool isMarkup(const QString& text)
{
    // Only a closing tag marks text as mini-HTML: "<b>x</b>" qualifies, while "<b>x" is drawn as
    // plain text, brackets and all.
    return text.contains(QStringLiteral("</"));
}

} // namespace

// What the planner's Header or Footer settings say about the look, gathered once a paint.
struct TNuvHeader::Look
{
    TColor LineColor = clGray;
    TAlignment Alignment = TAlignment::taLeftJustify;
    TVAlignment VAlignment = TVAlignment::vtaCenter;
    TImagePosition ImagePosition = TImagePosition::ipLeft;
    // Length of the caption area across the header's axis; for the footer, and for a header
    // without a planner, Paint sets it to the control's full thickness.
    int TextHeight = 32;
    // Paint sets it only for a non-upright header whose planner groups positions, as half the
    // TextHeight: 32 gives 16, and paintCaption starts captions that far down.
    int GroupBand = 0; // the upper part of the caption band that holds group captions
    // On only for an upright header with RotateOnLeft; paintCaption then turns single-line
    // captions only.
    bool Rotate = false;
    bool RightToLeft = false;
};

// Null whenever the parent is not a planner; each method below checks for that and falls back to
// sizes of its own or to drawing nothing.
TCustomPlanner* TNuvHeader::Planner() const
{
    return dynamic_cast<TCustomPlanner*>(parentWidget());
}

// The grid's first visible row (upright) or column, less one, so that shown slot k maps to section
// offset + k: with LeftCol 4 the offset is 3, and the first slot after the corner shows section 4.
int TNuvHeader::ScrollOffset() const
{
    TCustomPlanner* planner = Planner();
    if (!planner)
        return 0;
    const bool upright = Orientation() == THeaderOrientation::hoVertical;
    const int firstLine = upright ? planner->Grid().TopRow() : planner->Grid().LeftCol();
    // Clamped so that a first line of 0 still gives offset 0 rather than -1.
    return std::max(0, firstLine - 1);
}

// Position p is section p + m_sideBarSections. With one side-bar section and 5 positions, sections
// 1 to 5 qualify, while 0 and 6 do not.
bool TNuvHeader::IsPositionSection(int section) const
{
    if (section < 0 || section >= SectionCount())
        return false;
    const int pos = section - m_sideBarSections;
    TCustomPlanner* planner = Planner();
    // Without a planner, every section but the side-bar ones and the trailing one counts as a
    // position.
    const int positions = planner ? planner->Positions() : SectionCount() - m_sideBarSections - 1;
    return pos >= 0 && pos < positions;
}

QString TNuvHeader::SectionCaption(int section) const
{
    if (section < 0 || section >= SectionCount())
        return {};
    if (IsFooter()) {
        // The footer labels positions only; the corner holds no caption.
        return IsPositionSection(section) ? Section(section).Text() : QString();
    }
    // Past the last position, under the next button, nothing is written.
    if (m_sideBarSections > 0 && section == SectionCount() - 1)
        return {};
    return Section(section).Text();
}

// The corner, then the sections from the scroll offset on; "#" captions join the section
// before them, and the last shown one reaches the control's far edge.
std::vector<TNuvHeader::Shown> TNuvHeader::shownSections() const
{
    std::vector<Shown> shown;
    const int count = SectionCount();
    const bool across = Orientation() == THeaderOrientation::hoHorizontal;
    const int length = across ? width() : height();
    const int offset = ScrollOffset();
    auto merged = [this](int s) { return SectionCaption(s).startsWith(QLatin1Char('#')); };
    // start is the running pixel position along the axis; k counts slots, and slot 0 is section 0
    // whatever the scroll.
    int start = 0;
    int k = 0;
    while (true) {
        const int s = k == 0 ? 0 : offset + k;
        if (s >= count)
            break;
        int extent = Section(s).Width();
        QString caption = SectionCaption(s);
        // A "#" section scrolled into a slot borrows the caption of the nearest earlier section
        // not starting with '#': with "Mon", "#", "#" at sections 1 to 3 and offset 1, slot 1
        // shows section 2 captioned "Mon" and spanning sections 2 and 3.
        if (merged(s)) {
            int lead = s - 1;
            while (lead > 0 && merged(lead))
                --lead;
            // If the walk back reaches section 0 and that one starts with '#' too, the caption
            // stays empty.
            caption = lead >= 0 && !merged(lead) ? SectionCaption(lead) : QString();
        }
        // Upright, sections past the grid's visible rows stay blank.
        if (!across && k > 0 && Planner() && k > Planner()->Grid().VisibleRowCount() + 1)
            caption.clear();
        // Following "#" sections widen this box and get no slot of their own; this also holds for
        // the corner, which takes in "#" sections from offset + 1 onward.
        int next = k + 1;
        while (offset + next < count && merged(offset + next)) {
            extent += Section(offset + next).Width();
            ++next;
        }
        int end = start + extent;
        // The walk stops at the last section, or once the box comes within 2 pixels of the far
        // edge, and that box is stretched to the edge: with a length of 500 and a box ending at
        // 499, it ends at 500.
        const bool last = offset + next >= count || end >= length - 2;
        if (last)
            end = std::max(end, length);
        const TRect rect = across ? TRect{start, 0, end, height()} : TRect{0, start, width(), end};
        shown.push_back({s, rect, caption});
        if (last)
            break;
        start = end;
        k = next;
    }
    return shown;
}

// Counts each section's own width only, without "#" merging or the stretched last box, so a point
// over a merged box yields the section under it, and a point past the sections' total width gives
// -1.
int TNuvHeader::ShownSectionAt(int x, int y) const
{
    const bool across = Orientation() == THeaderOrientation::hoHorizontal;
    const int at = across ? x : y;
    // Negative coordinates on either axis lie outside every section.
    if (at < 0 || (across ? y : x) < 0)
        return -1;
    const int offset = ScrollOffset();
    int start = 0;
    for (int k = 0;; ++k) {
        const int s = k == 0 ? 0 : offset + k;
        if (s >= SectionCount())
            return -1;
        const int end = start + Section(s).Width();
        if (at < end)
            return s;
        start = end;
    }
}

// Same raw-width walk as ShownSectionAt. Sections 1 to offset are scrolled out and get an empty
// rectangle, which callers read as not shown; the loop ends because any remaining section is 0 or
// past the offset and below SectionCount.
TRect TNuvHeader::ShownSectionRect(int section) const
{
    const bool across = Orientation() == THeaderOrientation::hoHorizontal;
    const int offset = ScrollOffset();
    if (section < 0 || section >= SectionCount() || (section > 0 && section <= offset))
        return {};
    int start = 0;
    for (int k = 0;; ++k) {
        const int s = k == 0 ? 0 : offset + k;
        const int end = start + Section(s).Width();
        if (s == section)
            return across ? TRect{start, 0, end, height()} : TRect{0, start, width(), end};
        start = end;
    }
}

// Where header items may start along the cross axis: a TextHeight of 32 gives 32, or 48 when a
// non-upright header groups positions.
int TNuvHeader::captionBandEnd() const
{
    TCustomPlanner* planner = Planner();
    if (!planner)
        return 0;
    const int text = planner->Header().TextHeight();
    const bool groups =
        planner->PositionGroup() > 0 && Orientation() == THeaderOrientation::hoHorizontal;
    return text + (groups ? text / 2 : 0);
}

// Items of one position, stacked one ItemHeight apart below the caption band; there are none for
// the footer, for non-position sections or for sections not in view.
std::vector<std::pair<TPlannerItem*, TRect>> TNuvHeader::headerItems(int section) const
{
    std::vector<std::pair<TPlannerItem*, TRect>> found;
    TCustomPlanner* planner = Planner();
    if (!planner || IsFooter() || !IsPositionSection(section))
        return found;
    const TRect base = ShownSectionRect(section);
    if (base.Right <= base.Left || base.Bottom <= base.Top)
        return found;
    // Kept at least 1, so a zero ItemHeight still gives items distinct 1-pixel rows instead of
    // stacking them all in one place.
    const int itemHeight = std::max(1, planner->Header().ItemHeight());
    const int band = captionBandEnd();
    const bool across = Orientation() == THeaderOrientation::hoHorizontal;
    TPlannerItems& items = planner->Items();
    int i = 0;
    // The first item comes from FindFirstHeaderItem and the rest from FindNextHeaderItem with the
    // same position index, until it yields null; i counts them for stacking.
    for (TPlannerItem* item = items.FindFirstHeaderItem(section - m_sideBarSections); item;
         item = items.FindNextHeaderItem(section - m_sideBarSections), ++i) {
        // Across, item i spans i*ItemHeight to (i+1)*ItemHeight below the band, 2 pixels in from
        // the section's sides: a band of 48 and ItemHeight 20 put the third item at 88 to 108.
        // Upright, the band becomes an offset from the left, and items stack down from 2 pixels
        // below the section top.
        const TRect r = across ? TRect{base.Left + 2, band + i * itemHeight, base.Right - 2,
                                       band + (i + 1) * itemHeight}
                               : TRect{base.Left + band, base.Top + 2 + i * itemHeight,
                                       base.Right - 2, base.Top + 2 + (i + 1) * itemHeight};
        found.emplace_back(item, r);
    }
    return found;
}

TPlannerItem* TNuvHeader::HeaderItemAt(int x, int y, TRect* itemRect) const
{
    // Hit test over the items of the section ShownSectionAt finds, with right and bottom edges
    // excluded; itemRect, when given, receives the hit item's rectangle.
    for (const auto& [item, r] : headerItems(ShownSectionAt(x, y))) {
        if (x >= r.Left && x < r.Right && y >= r.Top && y < r.Bottom) {
            if (itemRect)
                *itemRect = r;
            return item;
        }
    }
    return nullptr;
}

// --- Painting ---------------------------------------------------------------------------

void TNuvHeader::Paint(TCanvas& canvas)
{
    // Paints come from the event loop: a failing part is left out, never thrown on.
    try {
        // Defaults stand when there is no planner, except TextHeight, which becomes the control's
        // thickness.
        Look look;
        TCustomPlanner* planner = Planner();
        const bool upright = Orientation() == THeaderOrientation::hoVertical;
        if (planner) {
            if (IsFooter()) {
                TPlannerFooter& f = planner->Footer();
                look.LineColor = f.LineColor();
                look.Alignment = f.Alignment();
                look.VAlignment = f.VAlignment();
                look.ImagePosition = f.ImagePosition();
                look.TextHeight = upright ? width() : height();
            } else {
                TPlannerHeader& h = planner->Header();
                look.LineColor = h.LineColor();
                look.Alignment = h.Alignment();
                look.VAlignment = h.VAlignment();
                look.ImagePosition = h.ImagePosition();
                look.TextHeight = h.TextHeight();
                look.Rotate = h.RotateOnLeft() && upright;
                if (planner->PositionGroup() > 0 && !upright)
                    look.GroupBand = h.TextHeight() / 2;
            }
            look.RightToLeft = planner->layoutDirection() == Qt::RightToLeft;
        } else {
            look.TextHeight = upright ? width() : height();
        }
        // A line colour of clNone falls back to the header colour, so the lines vanish into the
        // background.
        if (look.LineColor == clNone)
            look.LineColor = Color();

        canvas.Font().Assign(Font());
        canvas.Brush().SetColor(Color());
        canvas.Pen().SetColor(look.LineColor);
        canvas.Pen().SetWidth(1);
        // What no section covers looks like the header's background.
        canvas.FillRect(ClientRect());
        const std::vector<Shown> shown = shownSections();
        // Each part paints between SaveState and RestoreState, so a rotated font, clear brush or
        // pen colour set for one does not reach the next. Order matters: sections first, then
        // group boxes over the top band, then items on top of both.
        for (std::size_t i = 0; i < shown.size(); ++i) {
            canvas.SaveState();
            // i == 0 marks the first box, the corner slot, which gets no separator line.
            paintSection(canvas, look, shown[i], i == 0);
            canvas.RestoreState();
        }
        if (look.GroupBand > 0)
            paintGroups(canvas, look, shown);
        for (const Shown& s : shown) {
            canvas.SaveState();
            paintItems(canvas, look, s);
            canvas.RestoreState();
        }
    } catch (...) {
    }
}

void TNuvHeader::paintSection(TCanvas& canvas, const Look& look, const Shown& shown, bool first)
{
    const TRect r = shown.Rect;
    const bool across = Orientation() == THeaderOrientation::hoHorizontal;
    const bool position = IsPositionSection(shown.Section);
    // The fixed strip applies to position sections only, and only while ShowFixed is set and the
    // height is positive.
    const bool fixed = position && m_showFixed && m_fixedHeight > 0;
    TRect back = r;
    if (fixed) {
        TRect strip = r;
        if (across) {
            // The strip lies at the far end of the cross axis, clamped to the section: with a
            // section from 0 to 60 and m_fixedHeight 20, the strip is 40 to 60 and the background
            // 0 to 40.
            strip.Top = std::max(r.Top, r.Bottom - m_fixedHeight);
            back.Bottom = strip.Top;
        } else {
            strip.Left = std::max(r.Left, r.Right - m_fixedHeight);
            back.Right = strip.Left;
        }
        canvas.Brush().SetColor(m_fixedColor);
        canvas.FillRect(strip);
    }
    if (m_colorTo != clNone) {
        // The gradient runs from Color to ColorTo, with the direction flag following the
        // orientation; without ColorTo the background is plain Color.
        GradientFill(canvas, Color(), m_colorTo, !across, back, GradientBands);
    } else {
        canvas.Brush().SetColor(Color());
        canvas.FillRect(back);
    }

    // The planner's draw handler can clear doDraw to take over the section. By then the background
    // and fixed strip are painted, and the strip's divider is still drawn afterwards.
    bool doDraw = true;
    if (TCustomPlanner* planner = Planner()) {
        if (IsFooter())
            Raise(planner->OnPlannerFooterDraw, *planner, canvas, r, shown.Section, doDraw);
        else
            Raise(planner->OnPlannerHeaderDraw, *planner, canvas, r, shown.Section, doDraw);
    }
    if (doDraw) {
        canvas.SaveState();
        TCustomPlanner* planner = Planner();
        // The footer draws completion bars instead of captions when ShowCompletion is on and the
        // section has a caption.
        if (IsFooter() && planner && planner->Footer().ShowCompletion() && !shown.Caption.isEmpty())
            paintCompletion(canvas, shown, first);
        else
            paintCaption(canvas, look, shown);
        canvas.RestoreState();

        canvas.Pen().SetColor(look.LineColor);
        if (m_flat) {
            // Flat sections are divided by one line near their leading edge, 2 pixels in across or
            // 1 pixel down when upright.
            if (!first) {
                if (across) {
                    canvas.MoveTo(r.Left + 2, r.Top);
                    canvas.LineTo(r.Left + 2, r.Bottom);
                } else {
                    canvas.MoveTo(r.Left, r.Top + 1);
                    canvas.LineTo(r.Right, r.Top + 1);
                }
            }
        } else {
            TRect edge = r;
            canvas.DrawEdge(edge, BDR_RAISEDINNER, BF_RECT);
        }
    }

    if (fixed && !first) {
        canvas.Pen().SetColor(look.LineColor);
        if (across) {
            // The strip's divider sits at the section's leading edge when flat and at its trailing
            // edge otherwise; the first box has none.
            const int x = m_flat ? r.Left + 1 : r.Right - 1;
            canvas.MoveTo(x, r.Bottom - m_fixedHeight);
            canvas.LineTo(x, r.Bottom);
        } else {
            const int y = m_flat ? r.Top + 1 : r.Bottom - 1;
            canvas.MoveTo(r.Right - m_fixedHeight, y);
            canvas.LineTo(r.Right, y);
        }
    }
}

void TNuvHeader::paintCaption(TCanvas& canvas, const Look& look, const Shown& shown)
{
    const TRect r = shown.Rect;
    const bool across = Orientation() == THeaderOrientation::hoHorizontal;
    // Across, the caption area starts under the group band and is TextHeight long; upright, it is
    // at most TextHeight wide from the left. Both are then inset 4 pixels on the sides and 2 on
    // the ends.
    TRect text = r;
    if (across) {
        text.Top = r.Top + look.GroupBand;
        text.Bottom = std::min(r.Bottom, text.Top + look.TextHeight);
    } else {
        text.Right = std::min(r.Right, r.Left + look.TextHeight);
    }
    text = {text.Left + 4, text.Top + 2, text.Right - 4, text.Bottom - 2};

    TImageList* images = Images();
    const int pos = shown.Section - m_sideBarSections;
    // The image index is the position index, and positions past the list's end get no image. The
    // image is centred in the caption area, and the text gives up its width plus 2 pixels.
    if (images && IsPositionSection(shown.Section) && pos < images->Count()) {
        const int y = text.Top + (text.Height() - images->Height()) / 2;
        if (look.ImagePosition == TImagePosition::ipLeft) {
            images->Draw(canvas, text.Left, y, pos);
            text.Left += images->Width() + 2;
        } else {
            images->Draw(canvas, text.Right - images->Width(), y, pos);
            text.Right -= images->Width() + 2;
        }
    }
    // Images are drawn even for an empty caption, which ends the work here.
    if (shown.Caption.isEmpty())
        return;

    canvas.Brush().SetStyle(TBrushStyle::bsClear);
    if (isMarkup(shown.Caption)) {
        TMarkupOptions options;
        options.AnchorColor = clBlue;
        options.Images = images;
        TMarkupResults results;
        QString markup = shown.Caption;
        // Markup gets its line breaks as <BR>, and the image list is passed to it as well.
        markup.replace(QStringLiteral("\\n"), QStringLiteral("<BR>"));
        DrawMarkup(canvas, markup, text, options, results);
        return;
    }
    const QString caption = withLineBreaks(shown.Caption);
    const bool multiLine = caption.contains(QLatin1Char('\n'));
    // Rotation applies only to single-line captions; multi-line ones fall through to ordinary
    // drawing.
    if (look.Rotate && !multiLine) {
        // Turned a quarter to the left, reading upwards from just above the bottom.
        canvas.Font().SetOrientation(900);
        // Drawn from the caption area's left edge at 4 pixels above the section bottom; the
        // alignment settings play no part.
        canvas.TextOut(text.Left, r.Bottom - 4, caption);
        return;
    }
    // DT_END_ELLIPSIS cuts long text with an ellipsis, and DT_NOPREFIX keeps '&' literal.
    // Multi-line text is top-aligned because vertical alignment works only together with
    // DT_SINGLELINE.
    unsigned flags = HorzAlignFlag(look.Alignment) | DT_END_ELLIPSIS | DT_NOPREFIX;
    if (look.RightToLeft)
        flags |= DT_RTLREADING;
    if (multiLine)
        flags |= DT_TOP;
    else
        flags |= DT_SINGLELINE | VertAlignFlag(look.VAlignment);
    canvas.DrawText(caption, text, flags);
}

// Each group of PositionGroup positions shares one box in the upper half of the caption
// band, captioned from the header's GroupCaptions.
void TNuvHeader::paintGroups(TCanvas& canvas, const Look& look, const std::vector<Shown>& shown)
{
    // Paint calls this only when GroupBand is positive, which it sets only when PositionGroup is
    // above 0, so the division below has a nonzero divisor.
    TCustomPlanner* planner = Planner();
    if (!planner)
        return;
    const int group = planner->PositionGroup();
    TStringList& captions = planner->Header().GroupCaptions();
    std::size_t i = 0;
    while (i < shown.size()) {
        if (!IsPositionSection(shown[i].Section)) {
            ++i;
            continue;
        }
        // With PositionGroup 3, positions 0 to 2 share index 0 and positions 3 to 5 share index 1.
        const int index = (shown[i].Section - m_sideBarSections) / group;
        // Consecutive shown sections with the same index form one box: when positions 4, 5 and 6
        // show, 4 and 5 share box 1 and 6 opens box 2.
        std::size_t last = i;
        while (last + 1 < shown.size() && IsPositionSection(shown[last + 1].Section) &&
               (shown[last + 1].Section - m_sideBarSections) / group == index)
            ++last;
        TRect box{shown[i].Rect.Left, 0, shown[last].Rect.Right, look.GroupBand};
        canvas.SaveState();
        canvas.Brush().SetColor(Color());
        canvas.FillRect(box);
        if (m_flat) {
            canvas.Pen().SetColor(look.LineColor);
            canvas.Brush().SetStyle(TBrushStyle::bsClear);
            // The flat frame is shifted 2 pixels right to meet the section dividers, which are
            // drawn 2 pixels in.
            canvas.Rectangle(box.Left + 2, box.Top, box.Right + 2, box.Bottom);
        } else {
            TRect edge = box;
            canvas.DrawEdge(edge, BDR_RAISEDINNER, BF_RECT);
        }
        // A group without a caption, or with an empty one, gets just its box.
        if (index < captions.Count() && !captions[index].isEmpty()) {
            TRect text{box.Left + 4, box.Top + 2, box.Right - 4, box.Bottom - 2};
            canvas.Brush().SetStyle(TBrushStyle::bsClear);
            if (isMarkup(captions[index])) {
                TMarkupOptions options;
                options.AnchorColor = clBlue;
                TMarkupResults results;
                // Unlike section captions, group markup keeps "\n" as it stands and gets no image
                // list.
                DrawMarkup(canvas, captions[index], text, options, results);
            } else {
                const QString caption = withLineBreaks(captions[index]);
                unsigned flags = HorzAlignFlag(look.Alignment) | DT_END_ELLIPSIS | DT_NOPREFIX;
                if (caption.contains(QLatin1Char('\n')))
                    flags |= DT_TOP;
                else
                    flags |= DT_SINGLELINE | VertAlignFlag(look.VAlignment);
                canvas.DrawText(caption, text, flags);
            }
        }
        canvas.RestoreState();
        i = last + 1;
    }
}

void TNuvHeader::paintItems(TCanvas& canvas, const Look&, const Shown& shown)
{
    TCustomPlanner* planner = Planner();
    if (!planner)
        return;
    // Items are placed exactly as headerItems lays them out below the caption band, each painted
    // with its own selection state.
    for (const auto& [item, r] : headerItems(shown.Section)) {
        item->SetRepainted(false);
        PaintPlannerItem(*planner, canvas, r, *item, item->Selected(), false);
    }
}

void TNuvHeader::paintCompletion(TCanvas& canvas, const Shown& shown, bool first)
{
    bool number = false;
    // The trimmed caption must be a whole number: " 75 " gives 75, while "75%" counts as no
    // number.
    const int percent = shown.Caption.trimmed().toInt(&number);
    TCustomPlanner* planner = Planner();
    if (!number || !planner) {
        // A caption that holds no number is shown as it stands.
        Look look;
        look.TextHeight = Orientation() == THeaderOrientation::hoVertical ? width() : height();
        paintCaption(canvas, look, shown);
        return;
    }
    TCompletion& c = planner->Footer().Completion();
    TCompletionLook bar;
    // The footer's Completion settings are copied field by field into the look that
    // DrawCompletionBar takes.
    bar.LevelColor = {c.Level0Color(), c.Level1Color(), c.Level2Color(), c.Level3Color()};
    bar.LevelColorTo = {c.Level0ColorTo(), c.Level1ColorTo(), c.Level2ColorTo(), c.Level3ColorTo()};
    bar.Level1Perc = c.Level1Perc();
    bar.Level2Perc = c.Level2Perc();
    bar.BorderColor = c.BorderColor();
    bar.ShowBorder = c.ShowBorder();
    bar.Stacked = c.Stacked();
    bar.ShowPercentage = c.ShowPercentage();
    bar.Font.Assign(c.Font());
    bar.Smooth = c.CompletionSmooth();
    bar.ShowGradient = c.ShowGradient();
    bar.Steps = c.Steps();
    bar.Background = c.BackgroundColor();
    const bool upright = Orientation() == THeaderOrientation::hoVertical;
    TRect r = shown.Rect;
    // Inset 6 pixels on every side. For the first box, across loses one more pixel on the right,
    // while upright and raised gains one at the bottom.
    r = {r.Left + 6, r.Top + 6, r.Right - 6, r.Bottom - 6};
    if (first && !upright)
        r.Right -= 1;
    else if (first && !m_flat)
        r.Bottom += 1;
    DrawCompletionBar(canvas, r, percent, bar, upright);
}

// --- Footer -----------------------------------------------------------------------------

void TNuvFooter::Paint(TCanvas& canvas)
{
    // While the lock count is positive the footer paints nothing at all, background included.
    if (m_lock > 0)
        return;
    TNuvHeader::Paint(canvas);
}
