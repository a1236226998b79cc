// The planner grid's mouse: what a press, a move, a release, a double click and the wheel do
// to the cells and the items. A press outside items selects cells (with Ctrl, disjunct
// ranges); a press on an item selects it, and a press on the selected item clicks its glyphs,
// anchors and form controls, starts sizing its begin or end, starts moving it, or opens its
// editor. Moves and sizes snap to whole cells and ask the planner's events at each step;
// the release reports the change through the planner's ItemMoved and ItemSized hooks. With
// Ctrl or Alt a move turns into a drag and drop of the planner.
//
// The grid owns one TGridMouse and hands it every mouse event; each entry point stops what
// it meets there and shows it as one message, so a failing handler never reaches the event
// loop and a failed move leaves the item where the model has it.
#pragma once

#include "comp/NuvEdit/LinkOpener.h"
#include "platform/controls/Keys.h"
#include "platform/controls/Mouse.h"
#include "platform/core/Rect.h"

#include <QElapsedTimer>
#include <QString>
#include <exception>
#include <memory>

class QWidget;
class THintWindow;
class TPlannerGrid;
class TPlannerItem;
struct TItemHitTest;

// What the mouse is doing with the grid.
enum class TGridMouseMode
{
    gmNone,
    gmSelecting,
    gmMoving,
    gmSizingBegin,
    gmSizingEnd
};

class TGridMouse
{
public:
    explicit TGridMouse(TPlannerGrid& grid);
    ~TGridMouse();
    TGridMouse(const TGridMouse&) = delete;
    TGridMouse& operator=(const TGridMouse&) = delete;

    TGridMouseMode Mode() const { return m_mode; }
    // Between a press with the select button and its release.
    bool ButtonDown() const { return m_down; }
    // The hint that follows an item being moved or sized; null until it first showed.
    THintWindow* ChangeHint() const { return m_changeHint.get(); }
    // Where a clicked URL or attachment of an item is opened (allow-listed, never through a
    // shell); DesktopLinkOpener() unless replaced.
    void SetLinkOpener(TLinkOpener opener) { m_opener = std::move(opener); }
    // The slot rectangle the painter gets for item (the gap beside it included), in grid
    // pixels, found from one of its cells in view; empty when that cell is not in view.
    TRect ItemSlotRect(const TPlannerItem& item, int cell) const;

    // The grid's mouse events. None of them lets an exception out.
    void Down(TMouseButton button, TShiftState shift, int x, int y);
    void Move(TShiftState shift, int x, int y);
    void Up(TMouseButton button, TShiftState shift, int x, int y);
    // Returns whether the wheel was taken.
    bool Wheel(TShiftState shift, int wheelDelta, TPoint pos);

private:
    // The item (or none) under a point, with the cell and position there and the point's
    // offset across the position from the cell's edge (what SelectItemAt takes).
    struct ItemAt
    {
        TPlannerItem* item = nullptr;
        int cell = -1;
        int pos = -1;
        int offset = 0;
    };

    bool turned() const;
    int along(int x, int y) const { return turned() ? x : y; }
    int cellScale() const;
    bool isSelectButton(TMouseButton button) const;
    bool isContextButton(TMouseButton button) const;
    ItemAt itemAt(int x, int y) const;
    TItemHitTest layOut(const ItemAt& at, int x, int y) const;

    // Press, move and release steps.
    void selectPress(TMouseButton button, TShiftState shift, int x, int y);
    void disjunctPress(TShiftState shift, int x, int y);
    void cellPress(TShiftState shift, int x, int y);
    void itemPress(ItemAt at, TShiftState shift, int x, int y);
    void selectedItemPress(const ItemAt& at, int x, int y);
    void contextPress(int x, int y);
    void doubleClick(int x, int y);
    void startChange(TGridMouseMode mode, TPlannerItem& item, int x, int y);
    void moveStep(TShiftState shift, int x, int y);
    void sizeStep(int x, int y);
    void autoScroll(TPlannerItem& item, int pointerAlong, bool sizingBegin, bool sizingEnd);
    void hover(TShiftState shift, int x, int y);
    void extendSelection(int x, int y);
    void setAnchorHover(TPlannerItem* item, const QString& anchor, const TRect& rect);
    void release(TShiftState shift);
    void finishChange();
    void abandon();
    void restorePressPlace();
    bool startDragOut(TShiftState shift, TPlannerItem& item);
    void showChangeHint(const QString& text, int x, int y);
    void hideChangeHint();
    void raisePlannerClick(bool left, bool dbl);
    void openLink(TPlannerItem& item, const QString& link, bool attachement);
    // Ends what the mouse was doing and shows the error (a silent abort shows nothing).
    void fail(std::exception_ptr error, const QString& fallback);

    TPlannerGrid& m_grid;
    TGridMouseMode m_mode = TGridMouseMode::gmNone;
    bool m_down = false;
    // The pressed pixel along the time axis; moved a cell on with every scroll of a drag.
    int m_downAlong = 0;
    // (position, begin) while moving or sizing the begin; (position, end) sizing the end.
    int m_startPos = 0;
    int m_startCell = 0;
    // The item's place at the press.
    int m_pressBegin = 0;
    int m_pressEnd = 0;
    int m_pressPos = 0;
    // A Ctrl press took a disjunct range away; the release adds none.
    bool m_disjunctToggled = false;
    // After a scroll during a ScrollSmooth drag, moves within the next 50 ms only select.
    bool m_scrollThrottle = false;
    QElapsedTimer m_lastScroll;
    // The mini-HTML anchor under the mouse, and its item.
    QString m_hoverAnchor;
    TRect m_hoverAnchorRect;
    TPlannerItem* m_hoverItem = nullptr;
    std::unique_ptr<THintWindow> m_changeHint;
    TLinkOpener m_opener;
};
