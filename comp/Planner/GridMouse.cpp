// The planner grid's mouse (see GridMouse.h): presses, releases, double clicks, the wheel
// and the context button. Moving and sizing items and the hover are in GridMouseMove.cpp.
#include "comp/Planner/GridMouse.h"

#include "comp/Planner/GridGuard.h"
#include "comp/Planner/ItemPainting.h"
#include "comp/Planner/ItemTools.h"
#include "comp/Planner/Planner.h"
#include "platform/controls/ErrorBox.h"
#include "platform/controls/HintWindow.h"
#include "platform/controls/PopupMenu.h"
#include "platform/core/Exceptions.h"
#include "platform/core/RaiseEvent.h"

#include <algorithm>
#include <exception>
#include <utility>

// The opener kept here is the one openLink hands to OpenLink when an attachment or URL handler
// leaves automatic handling on.
TGridMouse::TGridMouse(TPlannerGrid& grid) : m_grid(grid), m_opener(DesktopLinkOpener()) {}

TGridMouse::~TGridMouse() = default;

// True when the planner is horizontal: positions are then rows and time runs along columns, so
// every method here swaps the roles of x and y, and of Col and Row, on this flag.
bool TGridMouse::turned() const
{
    return m_grid.Planner().Horizontal();
}

// The size of one cell along time, taken from the default column width or row height. It is never
// below 1, so it can safely be used as a divisor.
int TGridMouse::cellScale() const
{
    return std::max(1, turned() ? m_grid.DefaultColWidth() : m_grid.DefaultRowHeight());
}

// Maps the planner's select-button setting to the pressed button. A setting value outside the
// three listed cases selects with no button.
bool TGridMouse::isSelectButton(TMouseButton button) const
{
    switch (m_grid.Planner().ItemSelection().Button()) {
    case TSelectButton::sbLeft:
        return button == TMouseButton::mbLeft;
    case TSelectButton::sbRight:
        return button == TMouseButton::mbRight;
    case TSelectButton::sbBoth:
        return button == TMouseButton::mbLeft || button == TMouseButton::mbRight;
    }
    return false;
}

bool TGridMouse::isContextButton(TMouseButton button) const
{
    // With the right button selecting, the left one brings up the menus; with both
    // selecting, the right one does both.
    if (m_grid.Planner().ItemSelection().Button() == TSelectButton::sbRight)
        return button == TMouseButton::mbLeft;
    return button == TMouseButton::mbRight;
}

// Hit-tests a pixel and returns its cell along time, its position, the pixel offset into that cell
// and the item drawn there. A point on no cell, or on a line that maps to no position, returns the
// ItemAt untouched.
TGridMouse::ItemAt TGridMouse::itemAt(int x, int y) const
{
    ItemAt at;
    const TGridCoord g = m_grid.MouseCoord(x, y);
    // Negative coordinates mean the point lies on no cell, so the empty result goes back.
    if (g.X < 0 || g.Y < 0)
        return at;
    const TCustomPlanner& planner = m_grid.Planner();
    const bool t = turned();
    const int pos = m_grid.LineToPosition(t ? g.Y : g.X);
    if (pos < 0 || pos >= planner.Positions())
        return at;
    at.cell = t ? g.X : g.Y;
    at.pos = pos;
    const TRect r = m_grid.CellRect(g.X, g.Y);
    at.offset = t ? y - r.Top : x - r.Left;
    at.item = planner.ItemAtPixel(x, y);
    return at;
}

// Rebuilds an item's whole rectangle from one of its cells. Example, vertical: the cell is 20 high
// and 100 wide, the item spans cells 3 to 6, the cell is 4, there are 2 conflicts and the slot is
// 1. Then w is 50, the slot runs from Left+50 to Left+100, its top is one span above the cell and
// its bottom one span below it, giving 60 pixels.
TRect TGridMouse::ItemSlotRect(const TPlannerItem& item, int cell) const
{
    const bool t = turned();
    const int line = m_grid.PositionToLine(item.ItemPos());
    const TRect r = t ? m_grid.CellRect(cell, line) : m_grid.CellRect(line, cell);
    // A cell out of view has no extent, and then the slot is empty too.
    if (r.Right <= r.Left || r.Bottom <= r.Top)
        return {};
    // Along the time axis (u) and across the positions (v), as the cell painter lays slots.
    const TRect uv = t ? TRect{r.Top, r.Left, r.Bottom, r.Right} : r;
    const int span = uv.Bottom - uv.Top;
    const int w = (uv.Right - uv.Left) / std::max(1, item.Conflicts());
    const int k = item.ConflictPos();
    TRect slot{uv.Left + k * w, uv.Top - (cell - item.ItemBegin()) * span, uv.Left + (k + 1) * w,
               uv.Bottom + (item.ItemEnd() - cell - 1) * span};
    // Horizontal slots keep a one-pixel gap before each conflict slot. They are then swapped back
    // from u/v to x/y.
    if (t) {
        slot.Left = uv.Left + (w + 1) * k + 1;
        slot.Right = uv.Left + (w + 1) * k + w + 1;
        return {slot.Top, slot.Left, slot.Bottom, slot.Right};
    }
    return slot;
}

// Precondition: at.item is set. The item's layout is hit-tested against its slot rectangle at the
// grid's DPI.
TItemHitTest TGridMouse::layOut(const ItemAt& at, int x, int y) const
{
    return HitTestPlannerItem(m_grid.Planner(), *at.item, ItemSlotRect(*at.item, at.cell), {x, y},
                              m_grid.logicalDpiX());
}

// The change in progress is dropped before the error box is shown, so a half-begun move or size
// stops where it is.
void TGridMouse::fail(std::exception_ptr error, const QString& fallback)
{
    abandon();
    ShowGridError(&m_grid, error, fallback);
}

// --- Entry points -----------------------------------------------------------------------

void TGridMouse::Down(TMouseButton button, TShiftState shift, int x, int y)
{
    try {
        TCustomPlanner& planner = m_grid.Planner();
        // A double click reports the press but never selects, opens a menu or reaches the
        // control's own MouseDown.
        if (shift.Contains(TShiftStateItem::ssDouble)) {
            Raise(planner.OnPlannerMouseDown, planner, button, shift, x, y);
            if (isSelectButton(button))
                doubleClick(x, y);
            return;
        }
        // While an item is being moved or sized, a press only reports itself: it neither selects
        // nor brings up a menu.
        const bool changing = m_mode == TGridMouseMode::gmMoving ||
                              m_mode == TGridMouseMode::gmSizingBegin ||
                              m_mode == TGridMouseMode::gmSizingEnd;
        if (isSelectButton(button) && !changing)
            selectPress(button, shift, x, y);
        else
            Raise(planner.OnPlannerMouseDown, planner, button, shift, x, y);
        if (isContextButton(button) && !changing)
            contextPress(x, y);
        // The grid's own control event comes last, as for every control.
        m_grid.TCustomControl::MouseDown(button, shift, x, y);
    } catch (...) {
        fail(std::current_exception(), QStringLiteral("The mouse press could not be completed."));
    }
}

void TGridMouse::Up(TMouseButton button, TShiftState shift, int x, int y)
{
    try {
        TCustomPlanner& planner = m_grid.Planner();
        // m_down is set only by selectPress, so release runs only for a press that selection
        // began. The hover anchor is repainted after m_down is cleared and before the release
        // reports the move or size.
        if (!isSelectButton(button) || !m_down) {
            Raise(planner.OnPlannerMouseUp, planner, button, shift, x, y);
        } else {
            m_down = false;
            if (!m_hoverAnchorRect.IsEmpty())
                m_grid.update(ToQRect(m_hoverAnchorRect));
            Raise(planner.OnPlannerMouseUp, planner, button, shift, x, y);
            release(shift);
        }
        m_grid.TCustomControl::MouseUp(button, shift, x, y);
    } catch (...) {
        fail(std::current_exception(), QStringLiteral("The mouse release could not be completed."));
    }
}

// Returns true even when a step failed, so the wheel turn is taken either way.
bool TGridMouse::Wheel(TShiftState shift, int wheelDelta, TPoint pos)
{
    try {
        // A handler of the grid's own wheel event may take the turn.
        if (m_grid.TCustomControl::MouseWheel(shift, wheelDelta, pos))
            return true;
        TCustomPlanner& planner = m_grid.Planner();
        const int first = m_grid.FixedRows();
        const int last = m_grid.RowCount() - 1;
        int row = m_grid.Row();
        int col = m_grid.Col();
        // A current cell outside the scrollable cells starts the step from the first non-fixed row
        // and column.
        if (row < first || row > last || col < m_grid.FixedCols() || col >= m_grid.ColCount()) {
            row = first;
            col = m_grid.FixedCols();
        }
        // Example: wheelDelta -240 with a planner WheelDelta of 2 gives 2 notches and a step of 4
        // rows down, stopping at the last row. A delta below 120 still counts as one notch.
        const int notches = std::max(1, std::abs(wheelDelta) / 120);
        const int step = std::max(1, planner.WheelDelta()) * notches;
        // Away from the user is up, as in every list.
        row = wheelDelta > 0 ? std::max(first, row - step) : std::min(last, row + step);
        m_grid.MoveCurrent(col, row, false, true);
        m_grid.ConstrainSelection();
        m_grid.ReportSelectionChange();
    } catch (...) {
        fail(std::current_exception(), QStringLiteral("The wheel step could not be completed."));
    }
    return true;
}

// --- Press --------------------------------------------------------------------------------

void TGridMouse::selectPress(TMouseButton button, TShiftState shift, int x, int y)
{
    // Per-press state is reset before any handler runs. A handler can therefore see the press as
    // begun, with no mode and no disjunct toggle.
    TCustomPlanner& planner = m_grid.Planner();
    m_down = true;
    m_mode = TGridMouseMode::gmNone;
    m_downAlong = along(x, y);
    m_disjunctToggled = false;
    Raise(planner.OnPlannerMouseDown, planner, button, shift, x, y);
    disjunctPress(shift, x, y);
    // A press on the grid leaves an open editor first, so that what it writes back (which
    // may even free its item) is done before the press looks for an item to select, move
    // or size.
    m_grid.EndInplaceEdit();
    if (!m_grid.hasFocus() && m_grid.isVisible())
        m_grid.setFocus(Qt::MouseFocusReason);

    const ItemAt at = itemAt(x, y);
    if (!at.item) {
        cellPress(shift, x, y);
        return;
    }
    itemPress(at, shift, x, y);
}

// Only with DisjunctSelect. A press without Ctrl forgets every range. A Ctrl press inside a range
// removes that range and sets m_disjunctToggled, so the release does not add it back.
void TGridMouse::disjunctPress(TShiftState shift, int x, int y)
{
    TCustomPlanner& planner = m_grid.Planner();
    if (!planner.DisjunctSelect())
        return;
    TPlannerSelections& ranges = planner.DisjunctSelections();
    if (!shift.Contains(TShiftStateItem::ssCtrl)) {
        ranges.Clear();
        return;
    }
    const ItemAt at = itemAt(x, y);
    if (at.pos < 0)
        return;
    for (int i = 0; i < ranges.Count(); ++i) {
        const TPlannerSelection& r = ranges.Items(i);
        // Ranges are half-open whichever way they were drawn. Example: SelBegin 5 and SelEnd 2
        // cover cells 2, 3 and 4.
        const int from = std::min(r.SelBegin, r.SelEnd);
        const int to = std::max(r.SelBegin, r.SelEnd);
        if (r.SelPos == at.pos && at.cell >= from && at.cell < to) {
            ranges.Delete(i);
            m_disjunctToggled = true;
            return;
        }
    }
    if (ranges.Count() == 0) {
        // The range selected before Ctrl was first held becomes the first of the set.
        TPlannerSelection& first = ranges.Add();
        first.SelBegin = planner.SelItemBegin();
        first.SelEnd = planner.SelItemEnd();
        first.SelPos = planner.SelPosition();
        // Cells from SelBegin up to, but not including, SelEnd are marked, matching the half-open
        // test above.
        for (int cell = first.SelBegin; cell < first.SelEnd; ++cell)
            planner.SetDisjunctCell(first.SelPos, cell, true);
    }
}

// Only a non-fixed cell on a real position moves the selection. Shift extends it from the anchor,
// and only when SelectCell accepts the cell. gmSelecting lets the release record a disjunct range.
void TGridMouse::cellPress(TShiftState shift, int x, int y)
{
    TCustomPlanner& planner = m_grid.Planner();
    const TGridCoord g = m_grid.MouseCoord(x, y);
    if (g.X >= m_grid.FixedCols() && g.Y >= m_grid.FixedRows()) {
        const bool t = turned();
        const int pos = m_grid.LineToPosition(t ? g.Y : g.X);
        if (pos >= 0 && pos < planner.Positions()) {
            if (shift.Contains(TShiftStateItem::ssShift)) {
                if (m_grid.SelectCell(g.X, g.Y))
                    m_grid.SetRange(m_grid.Anchor(), g);
            } else {
                m_grid.MoveCurrent(g.X, g.Y, false, true);
            }
            m_mode = TGridMouseMode::gmSelecting;
        }
    }
    // The left-click event fires even for a press off the cells, after the selection has been put
    // in order and reported.
    if (planner.ItemSelection().AutoUnSelect())
        planner.Items().UnSelectAll();
    m_grid.ConstrainSelection();
    m_grid.ReportSelectionChange();
    raisePlannerClick(true, false);
}

// Cells here are shifted by DisplayStart before the minutes are derived. Example: SelItemBegin 4,
// DisplayStart 8, DisplayUnit 30 and DisplayOffset 0 give fromSel 12 and fromPrecise 360. A double
// click takes precedence over left.
void TGridMouse::raisePlannerClick(bool left, bool dbl)
{
    TCustomPlanner& planner = m_grid.Planner();
    const TPlannerDisplay& d = planner.Display();
    const int fromSel = planner.SelItemBegin() + d.DisplayStart();
    const int toSel = planner.SelItemEnd() + d.DisplayStart();
    const int fromPrecise = fromSel * d.DisplayUnit() + d.DisplayOffset();
    const int toPrecise = toSel * d.DisplayUnit() + d.DisplayOffset();
    const int pos = planner.SelPosition();
    if (dbl)
        Raise(planner.OnPlannerDblClick, planner, pos, fromSel, fromPrecise, toSel, toPrecise);
    else if (left)
        Raise(planner.OnPlannerLeftClick, planner, pos, fromSel, fromPrecise, toSel, toPrecise);
    else
        Raise(planner.OnPlannerRightClick, planner, pos, fromSel, fromPrecise, toSel, toPrecise);
}

namespace {

// An item opens the in-place editor only when it is writable and its edit mode is not a form.
bool mayEdit(const TPlannerItem& item)
{
    return !item.ReadOnly() && item.InplaceEdit() != TPlannerItemEdit::peForm;
}

bool inside(const TRect& r, int x, int y)
{
    return x >= r.Left && x < r.Right && y >= r.Top && y < r.Bottom;
}

} // namespace

void TGridMouse::itemPress(ItemAt at, TShiftState shift, int x, int y)
{
    TCustomPlanner& planner = m_grid.Planner();
    TPlannerItems& items = planner.Items();
    TPlannerItem* item = at.item;
    // Recorded before any handler or selection change, to tell a first press on an item from a
    // press on the item already focused.
    const bool wasSelected = items.Selected() == item && item->Focused();

    // Scrolling to the item's first cell changes what lies under the pixel, so the hit test is
    // repeated. The press stops if another item now lies there.
    if (item->ItemBegin() < m_grid.FirstVisibleCell()) {
        m_grid.SetFirstVisibleCell(item->ItemBegin());
        at = itemAt(x, y);
        if (at.item != item)
            return;
    }
    Raise(planner.OnItemLeftClick, planner, *item);
    // The handler may have taken the item away.
    at = itemAt(x, y);
    if (!at.item)
        return;
    // Ctrl and the offset into the cell go to SelectItemAt. It may return a different item from
    // the one hit, or none.
    item = items.SelectItemAt(at.cell, at.pos, shift.Contains(TShiftStateItem::ssCtrl), at.offset);
    if (!item)
        return;

    // A newly selected item is announced first. If that handler selects something else, the press
    // ends there.
    if (!wasSelected || item != at.item) {
        planner.ItemSelected(*item);
        if (items.Selected() != item)
            return;
        if (m_grid.isVisible())
            m_grid.setFocus(Qt::MouseFocusReason);
        // With DirectMove, or when the item cannot be edited, the first press on a movable item
        // starts moving it at once.
        if ((planner.DirectMove() || !mayEdit(*item)) && !item->FixedPos() && !item->Background()) {
            startChange(TGridMouseMode::gmMoving, *item, x, y);
            return;
        }
        // Without EditDirect a first press only selects. With it, the same press goes on to the
        // item's glyphs, edges and editor.
        if (!planner.EditDirect())
            return;
        // One press selects and edits: the item comes into view first.
        if (item->ItemBegin() < m_grid.FirstVisibleCell())
            m_grid.SetFirstVisibleCell(item->ItemBegin());
        at = itemAt(x, y);
        if (at.item != item)
            return;
    }
    selectedItemPress(at, x, y);
}

// Tests run in a fixed order, and the first match ends the press: caption glyphs and anchors on a
// focused captioned item, markup controls or anchors, the sizing edges, the images, the move track
// or caption bar, and last the editor.
void TGridMouse::selectedItemPress(const ItemAt& at, int x, int y)
{
    TCustomPlanner& planner = m_grid.Planner();
    TPlannerItem& item = *at.item;
    const TItemHitTest hit = layOut(at, x, y);
    const TRect& r = hit.Item;
    const bool t = turned();

    if (item.Focused() && item.CaptionType() != TCaptionType::ctNone) {
        if (inside(hit.DeleteGlyph, x, y)) {
            Raise(planner.OnItemDelete, planner, item);
            // The item is freed only when AutoInsDel is on and the delete handler left it
            // selected.
            if (planner.AutoInsDel() && planner.Items().Selected() == &item) {
                Raise(planner.OnItemDeleted, planner, item);
                planner.FreeItem(item);
            }
            m_down = false;
            return;
        }
        if (inside(hit.AttachementGlyph, x, y)) {
            openLink(item, item.Attachement(), true);
            m_down = false;
            return;
        }
        if (inside(hit.URLGlyph, x, y)) {
            openLink(item, item.URL(), false);
            m_down = false;
            return;
        }
        if (!hit.CaptionAnchor.isEmpty()) {
            Raise(planner.OnItemAnchorClick, planner, item, hit.CaptionAnchor);
            m_down = false;
            return;
        }
    }
    // A markup hit on a focused item is consumed even when it names neither a control nor an
    // anchor.
    if (item.Focused() && hit.TextHitFound) {
        const TMarkupResults& h = hit.TextHit;
        if (!h.HitControlType.isEmpty()) {
            m_grid.HandleItemControl(item, h);
            Raise(planner.OnItemControlClick, planner, x, y, item, h.HitControlId, h.HitControlType,
                  h.HitControlValue);
            m_grid.update(ToQRect(h.HitControlRect));
        } else if (!h.HitAnchor.isEmpty()) {
            Raise(planner.OnItemAnchorClick, planner, item, h.HitAnchor);
        }
        m_down = false;
        return;
    }

    const int u = t ? x : y;
    const int v = t ? y : x;
    const int itemFirst = t ? r.Left : r.Top;
    const int itemLast = t ? r.Right : r.Bottom;
    const int itemSide = t ? r.Top : r.Left;
    const bool sizable = !item.Background() && !item.FixedSize();
    // The first 3 pixels along time size the begin and the last 5 size the end. Example: for an
    // item from 100 to 160, a press at 102 sizes the begin and one at 156 sizes the end.
    if (sizable && u < itemFirst + 3) {
        startChange(TGridMouseMode::gmSizingBegin, item, x, y);
        return;
    }
    if (sizable && u > itemLast - 5) {
        startChange(TGridMouseMode::gmSizingEnd, item, x, y);
        return;
    }

    // The image strip is one image wide when images are stacked vertically, otherwise one per
    // image including the extra IntList ones.
    TImageList* images = planner.PlannerImages();
    if (images && planner.OnItemImageClick && hit.ImageWidth > 0) {
        const int extra = int(item.IntList().size());
        const int shown = (item.ImageID() >= 0 ? 1 : 0) + extra;
        const int strip = item.ImagePosition() == TItemImagePosition::ipVertical
                              ? hit.ImageWidth
                              : hit.ImageWidth * (1 + extra);
        if (shown > 0 && y > r.Top && y < r.Top + hit.ImageHeight + 3 && x >= r.Left &&
            x < r.Left + strip) {
            // The index is shifted by 8 pixels. Example: with 16-pixel images an offset of 10
            // gives image 0, 30 gives image 1, and 5 gives -1, which is ignored.
            const int index = (x - r.Left + 8) / hit.ImageWidth - 1;
            if (index >= 0 && index < shown) {
                Raise(planner.OnItemImageClick, planner, item, index);
                m_down = false;
                return;
            }
        }
    }

    const bool movable = !item.Background() && !item.FixedPos();
    // The track is the strip along the item's side. Example: with TrackWidth 4 and the side at 50,
    // v below 56 is on it.
    const bool onTrack = v < itemSide + planner.TrackWidth() + 2;
    if (movable && (onTrack || inside(hit.CaptionBar, x, y))) {
        startChange(TGridMouseMode::gmMoving, item, x, y);
        return;
    }
    // An item that cannot be edited is moved here only with DirectMove. Otherwise the press does
    // nothing more.
    if (!mayEdit(item)) {
        if (planner.DirectMove() && movable)
            startChange(TGridMouseMode::gmMoving, item, x, y);
        return;
    }
    // The editor takes the mouse from here.
    m_down = false;
    // The editor is laid over the item's first cell and gets the press point.
    const int line = m_grid.PositionToLine(item.ItemPos());
    const TRect first =
        t ? m_grid.CellRect(item.ItemBegin(), line) : m_grid.CellRect(line, item.ItemBegin());
    m_grid.StartInplaceEdit(item, first, TPoint{x, y});
}

void TGridMouse::openLink(TPlannerItem& item, const QString& link, bool attachement)
{
    TCustomPlanner& planner = m_grid.Planner();
    bool autoHandle = true;
    // A handler sets autoHandle false to handle the link itself. Otherwise the opener is asked,
    // and a failure is shown in an error box.
    if (attachement)
        Raise(planner.OnItemAttachementClick, planner, item, link, autoHandle);
    else
        Raise(planner.OnItemURLClick, planner, item, link, autoHandle);
    if (autoHandle && !OpenLink(link, m_opener))
        ShowErrorBox(&m_grid, QStringLiteral("\"%1\" cannot be opened.").arg(link));
}

void TGridMouse::contextPress(int x, int y)
{
    TCustomPlanner& planner = m_grid.Planner();
    const QPoint screen = m_grid.mapToGlobal(QPoint(x, y));
    const ItemAt at = itemAt(x, y);
    // On empty cells the right-click event is raised before the grid's menu pops up at the screen
    // point.
    if (!at.item) {
        raisePlannerClick(false, false);
        if (TPopupMenu* menu = planner.GridPopup())
            menu->Popup(screen.x(), screen.y());
        return;
    }
    TPlannerItem& item = *at.item;
    Raise(planner.OnItemRightClick, planner, item);
    // The handler may have freed the item; look again.
    if (itemAt(x, y).item != &item)
        return;
    // One menu shows: the item's own wins over the planner's menu for items, as in the header.
    if (TPopupMenu* menu = item.PopupMenu() ? item.PopupMenu() : planner.ItemPopup()) {
        Raise(planner.OnItemPopupPrepare, planner, *menu, item);
        menu->Popup(screen.x(), screen.y());
    }
}

// The double-click event goes to the item at the point, or to the planner as a cell double click
// when no item is there.
void TGridMouse::doubleClick(int x, int y)
{
    TCustomPlanner& planner = m_grid.Planner();
    // A double click ends whatever the first press began, without its notifications.
    abandon();
    const ItemAt at = itemAt(x, y);
    if (!at.item) {
        raisePlannerClick(true, true);
        return;
    }
    TPlannerItem& item = *at.item;
    // An editor used on double click runs first. If it removes or moves the item from under the
    // pointer, the item's double-click event is skipped.
    if (TCustomItemEditor* editor = item.Editor();
        editor && editor->EditorUse() == TEditorUse::euDblClick) {
        planner.EditItemExternally(item);
        if (itemAt(x, y).item != &item)
            return;
    }
    Raise(planner.OnItemDblClick, planner, item);
}

// --- Release ----------------------------------------------------------------------------

void TGridMouse::release(TShiftState shift)
{
    TCustomPlanner& planner = m_grid.Planner();
    // A Ctrl release after selecting cells adds the current selection as a new range, unless the
    // press removed one. A release without Ctrl forgets every range.
    if (m_mode == TGridMouseMode::gmSelecting && planner.DisjunctSelect()) {
        if (shift.Contains(TShiftStateItem::ssCtrl)) {
            if (!m_disjunctToggled) {
                TPlannerSelection& range = planner.DisjunctSelections().Add();
                range.SelBegin = planner.SelItemBegin();
                range.SelEnd = planner.SelItemEnd();
                range.SelPos = planner.SelPosition();
                for (int cell = range.SelBegin; cell < range.SelEnd; ++cell)
                    planner.SetDisjunctCell(range.SelPos, cell, true);
            }
        } else {
            planner.DisjunctSelections().Clear();
        }
    }
    // The move or size is reported after the disjunct ranges are settled.
    finishChange();
}

void TGridMouse::finishChange()
{
    TCustomPlanner& planner = m_grid.Planner();
    // The mode is taken and reset before anything is reported, so a handler reached from ItemMoved
    // or ItemSized sees no change in progress.
    const TGridMouseMode mode = std::exchange(m_mode, TGridMouseMode::gmNone);
    m_down = false;
    m_scrollThrottle = false;
    if (mode != TGridMouseMode::gmMoving && mode != TGridMouseMode::gmSizingBegin &&
        mode != TGridMouseMode::gmSizingEnd)
        return;
    hideChangeHint();
    TPlannerItem* item = planner.Items().Selected();
    if (!item)
        return;
    // A move is reported when begin, end or position differs from the values at the press, or when
    // either offset is positive. A size is reported whenever one was under way.
    if (mode == TGridMouseMode::gmMoving) {
        const bool changed = item->ItemBegin() != m_pressBegin || item->ItemEnd() != m_pressEnd ||
                             item->ItemPos() != m_pressPos;
        const bool beyond = item->BeginOffset() > 0 || item->EndOffset() > 0;
        if (changed || beyond)
            planner.ItemMoved(m_pressBegin, m_pressEnd, m_pressPos, item->ItemBegin(),
                              item->ItemEnd(), item->ItemPos());
        return;
    }
    planner.ItemSized(m_pressBegin, m_pressEnd, item->ItemBegin(), item->ItemEnd());
}

// Unlike finishChange, this stops the change without calling ItemMoved or ItemSized.
void TGridMouse::abandon()
{
    m_mode = TGridMouseMode::gmNone;
    m_down = false;
    m_scrollThrottle = false;
    hideChangeHint();
}

// --- The grid's mouse events --------------------------------------------------------------

void TPlannerGrid::MouseDown(TMouseButton button, TShiftState shift, int x, int y)
{
    // Each mouse event of the grid goes straight to its TGridMouse. The wheel's result tells
    // whether the turn was taken.
    m_mouse->Down(button, shift, x, y);
}

void TPlannerGrid::MouseMove(TShiftState shift, int x, int y)
{
    m_mouse->Move(shift, x, y);
}

void TPlannerGrid::MouseUp(TMouseButton button, TShiftState shift, int x, int y)
{
    m_mouse->Up(button, shift, x, y);
}

bool TPlannerGrid::MouseWheel(TShiftState shift, int wheelDelta, TPoint pos)
{
    return m_mouse->Wheel(shift, wheelDelta, pos);
}
