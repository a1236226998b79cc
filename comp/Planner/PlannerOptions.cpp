// The planner's smaller option groups: each setter guards, stores and has the planner
// repaint or re-lay the part the value concerns.
#include "comp/Planner/PlannerOptions.h"

#include "comp/Planner/Planner.h"
#include "platform/core/Exceptions.h"

// --- Caption ----------------------------------------------------------------------------

TPlannerCaption::TPlannerCaption(TCustomPlanner& planner, const QString& title)
    : m_planner(planner), m_title(title)
{
    // The defaults are set before OnChange is hooked on the next line, so they run no changed() on
    // a planner that is still being built.
    m_font.SetColor(clWhite);
    m_font.SetSize(10);
    m_font.SetStyle({TFontStyle::fsBold});
    // From here on any change to the caption font is handled like a caption setter: the caption is
    // applied again and the planner's parts are laid out again.
    m_font.OnChange = [this](TFont&) { changed(); };
}

// Every caption setter ends here. The planner applies the caption first and then lays out its
// parts, so both steps run even when only a colour changed.
void TPlannerCaption::changed()
{
    m_planner.applyCaption();
    m_planner.LayoutParts();
}

void TPlannerCaption::SetTitle(const QString& title)
{
    // An unchanged value returns early, so setting a value twice, or assigning an equal caption,
    // causes no extra layout.
    if (title == m_title)
        return;
    m_title = title;
    changed();
}

void TPlannerCaption::SetAlignment(TAlignment alignment)
{
    if (alignment == m_alignment)
        return;
    m_alignment = alignment;
    changed();
}

void TPlannerCaption::SetBackground(TColor color)
{
    if (color == m_background)
        return;
    m_background = color;
    changed();
}

void TPlannerCaption::SetBackgroundTo(TColor color)
{
    if (color == m_backgroundTo)
        return;
    m_backgroundTo = color;
    changed();
}

void TPlannerCaption::SetBackgroundSteps(int steps)
{
    if (steps == m_backgroundSteps)
        return;
    m_backgroundSteps = steps;
    changed();
}

void TPlannerCaption::SetHeight(int pixels)
{
    // A negative height is ignored. For example, SetHeight(-5) keeps the old height and runs no
    // layout.
    if (pixels < 0 || pixels == m_height)
        return;
    m_height = pixels;
    changed();
}

void TPlannerCaption::SetVisible(bool on)
{
    if (on == m_visible)
        return;
    m_visible = on;
    changed();
}

void TPlannerCaption::Assign(const TPlannerCaption& s)
{
    // Every field except the font goes through its setter, so only the values that differ run
    // changed(). Each differing value runs it separately, so copying three new values lays out
    // three times.
    SetTitle(s.m_title);
    m_font.Assign(s.m_font);
    SetAlignment(s.m_alignment);
    SetBackground(s.m_background);
    SetBackgroundTo(s.m_backgroundTo);
    SetBackgroundSteps(s.m_backgroundSteps);
    SetHeight(s.m_height);
    SetVisible(s.m_visible);
}

// --- Side bar ---------------------------------------------------------------------------

TPlannerSideBar::TPlannerSideBar(TCustomPlanner& planner) : m_planner(planner)
{
    // As with the caption, the font name is set before the hook, so it triggers no repaint.
    m_font.SetName(QStringLiteral("Arial"));
    // A side-bar font change only invalidates the grid. It does not re-lay the grid or the parts.
    m_font.OnChange = [this](TFont&) { repaint(); };
}

void TPlannerSideBar::repaint()
{
    m_planner.Grid().InvalidateGrid();
}

// The steps run in a fixed order: rebuild the structure, lay out the parts, optionally re-place
// items from their times, lay out the grid, and finally recompute overlaps so that they use the
// final cell geometry.
void TPlannerSideBar::restructure(bool followTimes)
{
    m_planner.rebuildStructure();
    m_planner.LayoutParts();
    // Turning the grid swaps the time axis, so the items take their cells from their times.
    if (followTimes)
        m_planner.UpdateGrid(false);
    m_planner.LayoutGrid();
    m_planner.Items().UpdateConflicts();
}

void TPlannerSideBar::SetPosition(TSideBarPosition position)
{
    if (position == m_position)
        return;
    m_position = position;
    restructure(true);
}

void TPlannerSideBar::SetVisible(bool on)
{
    if (on == m_visible)
        return;
    m_visible = on;
    // Hiding or showing the bar leaves the time axis as it is, so the items keep their cells.
    restructure(false);
}

void TPlannerSideBar::SetWidth(int pixels)
{
    // A negative width is ignored. A width change re-lays only the grid and its sections, not the
    // structure.
    if (pixels < 0 || pixels == m_width)
        return;
    m_width = pixels;
    m_planner.LayoutGrid();
    m_planner.updateSections();
}

void TPlannerSideBar::SetShowOccupied(bool on)
{
    // There is no equality guard here, so every call repaints even when the value is unchanged.
    m_showOccupied = on;
    repaint();
}

void TPlannerSideBar::Assign(const TPlannerSideBar& s)
{
    SetVisible(s.m_visible);
    SetWidth(s.m_width);
    SetShowOccupied(s.m_showOccupied);
    m_font.Assign(s.m_font);
    SetBackground(s.m_background);
    SetBackgroundTo(s.m_backgroundTo);
    SetAlignment(s.m_alignment);
    SetAMPMPos(s.m_ampmPos);
    SetOccupied(s.m_occupied);
    SetOccupiedTo(s.m_occupiedTo);
    SetOccupiedFontColor(s.m_occupiedFontColor);
    SetShowInPositionGap(s.m_showInPositionGap);
    SetFlat(s.m_flat);
    SetBorder(s.m_border);
    SetRotateOnTop(s.m_rotateOnTop);
    SetShowDayName(s.m_showDayName);
    SetLineColor(s.m_lineColor);
    SetSeparatorLineColor(s.m_separatorLineColor);
    SetDateTimeFormat(s.m_dateTimeFormat);
    SetActiveColor(s.m_activeColor);
    // Position is copied last, so its full restructure, with items re-placed from their times,
    // runs after every other value has been copied.
    SetPosition(s.m_position);
}

// --- Item selection ---------------------------------------------------------------------

void TPlannerItemSelection::Assign(const TPlannerItemSelection& s)
{
    // A plain copy that notifies no one and repaints nothing.
    m_autoUnSelect = s.m_autoUnSelect;
    m_button = s.m_button;
}

// --- Navigator buttons ------------------------------------------------------------------

void TNavigatorButtons::changed()
{
    // Every navigator setter ends here, in the same way as the caption: the navigator is applied
    // and then the parts are laid out.
    m_planner.applyNavigator();
    m_planner.LayoutParts();
}

void TNavigatorButtons::SetVisible(bool on)
{
    if (on == m_visible)
        return;
    m_visible = on;
    changed();
}

void TNavigatorButtons::SetFlat(bool on)
{
    if (on == m_flat)
        return;
    m_flat = on;
    changed();
}

void TNavigatorButtons::SetPrevHint(const QString& hint)
{
    if (hint == m_prevHint)
        return;
    m_prevHint = hint;
    changed();
}

void TNavigatorButtons::SetNextHint(const QString& hint)
{
    if (hint == m_nextHint)
        return;
    m_nextHint = hint;
    changed();
}

void TNavigatorButtons::SetShowHint(bool on)
{
    if (on == m_showHint)
        return;
    m_showHint = on;
    changed();
}

void TNavigatorButtons::Assign(const TNavigatorButtons& s)
{
    SetVisible(s.m_visible);
    SetFlat(s.m_flat);
    SetPrevHint(s.m_prevHint);
    SetNextHint(s.m_nextHint);
    SetShowHint(s.m_showHint);
}

// --- Balloon ----------------------------------------------------------------------------

void TBalloonSettings::SetEnable(bool on)
{
    if (on == m_enable)
        return;
    m_enable = on;
    // OnEnableChange fires only on a real change, and only if a handler is set.
    if (OnEnableChange)
        OnEnableChange(*this);
}

void TBalloonSettings::Assign(const TBalloonSettings& s)
{
    m_textColor = s.m_textColor;
    m_backgroundColor = s.m_backgroundColor;
    m_initialDelay = s.m_initialDelay;
    m_autoHideDelay = s.m_autoHideDelay;
    m_reshowDelay = s.m_reshowDelay;
    m_transparency = s.m_transparency;
    // The other fields are copied directly without notice. Enable comes last, so its handler
    // already sees the copied colours and delays.
    SetEnable(s.m_enable);
}

// --- Scroll bar -------------------------------------------------------------------------

void TPlannerScrollBar::Assign(const TPlannerScrollBar& s)
{
    *this = s;
}

// --- Skin -------------------------------------------------------------------------------

TPlannerSkin::TPlannerSkin()
{
    // A change to any of the six skin bitmaps is passed on as one skin OnChange.
    for (TBitmap* bitmap : {&m_skinTop, &m_skinCenter, &m_skinBottom, &m_skinSelectTop,
                            &m_skinSelectCenter, &m_skinSelectBottom})
        bitmap->OnChange = [this](TBitmap&) { changed(); };
}

void TPlannerSkin::changed()
{
    if (OnChange)
        OnChange(*this);
}

void TPlannerSkin::SetSkinX(int x)
{
    if (x == m_skinX)
        return;
    m_skinX = x;
    changed();
}

void TPlannerSkin::SetSkinY(int y)
{
    if (y == m_skinY)
        return;
    m_skinY = y;
    changed();
}

void TPlannerSkin::SetSkinCaptionX(int x)
{
    if (x == m_skinCaptionX)
        return;
    m_skinCaptionX = x;
    changed();
}

void TPlannerSkin::SetSkinCaptionY(int y)
{
    if (y == m_skinCaptionY)
        return;
    m_skinCaptionY = y;
    changed();
}

void TPlannerSkin::Assign(const TPlannerPersistent& source)
{
    // The source arrives as the base type. A source that is not a skin raises Exception naming
    // this class, and assigning a skin to itself returns without doing anything.
    const auto* s = dynamic_cast<const TPlannerSkin*>(&source);
    if (!s)
        throw Exception(QStringLiteral("Cannot assign object to ") + ClassName());
    if (s == this)
        return;
    m_skinTop.Assign(s->m_skinTop);
    m_skinCenter.Assign(s->m_skinCenter);
    m_skinBottom.Assign(s->m_skinBottom);
    m_skinSelectTop.Assign(s->m_skinSelectTop);
    m_skinSelectCenter.Assign(s->m_skinSelectCenter);
    m_skinSelectBottom.Assign(s->m_skinSelectBottom);
    // The offsets go through their setters, so OnChange fires once for each offset that differs.
    SetSkinX(s->m_skinX);
    SetSkinY(s->m_skinY);
    SetSkinCaptionX(s->m_skinCaptionX);
    SetSkinCaptionY(s->m_skinCaptionY);
}

// --- Background -------------------------------------------------------------------------

TBackground::TBackground(TCustomPlanner& planner) : m_planner(planner)
{
    // A change to the background bitmap only invalidates the grid. It does not re-lay it.
    m_bitmap.OnChange = [this](TBitmap&) { m_planner.Grid().InvalidateGrid(); };
}
