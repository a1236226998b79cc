// The planner control: a grid of time cells by positions (days or resources) with
// appointments laid side by side where they overlap. TCustomPlanner holds the model's
// settings (positions, side bar, default item, layer, overlap, item gap, hour type, day
// names), owns the display and mode settings, the item collection and the inner grid, and
// offers the time services that turn cells into date-times and back (PlannerTime.cpp).
//
// Settings come in groups (Display(), Mode(), Sidebar(), ...), each an owned object; derived
// planners follow changes through the protected virtual hooks rather than through events.
// The published events come from TPlannerEvents (PlannerEvents.h); the operations, the
// hooks' own behaviour and the timer live in PlannerOperations.cpp and PlannerTimer.cpp.
// Painting is not done here: where the model asks for a repaint, the grid invalidates the
// cells concerned.
#pragma once

#include "comp/Planner/PlannerDisplay.h"
#include "comp/Planner/PlannerEvents.h"
#include "comp/Planner/PlannerItems.h"
#include "comp/Planner/PlannerSelections.h"
#include "comp/planutil/DateTimeList.h"
#include "platform/controls/CustomControl.h"
#include "platform/controls/CustomGrid.h"
#include "platform/core/StringList.h"

#include <functional>
#include <memory>

class TImageList;
class TPictureContainer;
class TPlannerCheck;
class TTimer;

// Where the side bar of time labels stands, and so which way time runs.
class TPlannerSideBar
{
public:
    explicit TPlannerSideBar(TCustomPlanner& planner) : m_planner(planner) {}

    // spTop turns the grid: positions become rows, cells columns.
    TSideBarPosition Position() const { return m_position; } // spLeft
    void SetPosition(TSideBarPosition position);
    // A hidden side bar keeps a line of one pixel.
    bool Visible() const { return m_visible; } // true
    void SetVisible(bool on);
    int Width() const { return m_width; } // 40
    void SetWidth(int pixels);
    // Occupied cells are marked in the side bar, which then repaints with the items.
    bool ShowOccupied() const { return m_showOccupied; } // false
    void SetShowOccupied(bool on);

    void Assign(const TPlannerSideBar& source);

private:
    TCustomPlanner& m_planner;
    TSideBarPosition m_position = TSideBarPosition::spLeft;
    bool m_visible = true;
    int m_width = 40;
    bool m_showOccupied = false;
};

// The planner's inner grid: one line of cells per position plus the side-bar line. Cells
// and positions map onto grid columns and rows by the side bar's position.
class TPlannerGrid : public TCustomGrid
{
public:
    explicit TPlannerGrid(TCustomPlanner& planner);
    ~TPlannerGrid() override;

    TCustomPlanner& Planner() const { return m_planner; }

    // Number of time cells: rows in the vertical layout, columns in the horizontal one.
    int CellCount() const;
    void SetCellCount(int count);
    // Row height (column width) of every time cell.
    void SetCellScale(int pixels);
    // The first time cell scrolled into view, and scrolling to one.
    int FirstVisibleCell() const;
    void SetFirstVisibleCell(int cell);
    // Pixels across one position (its column width, or row height on top).
    int PositionExtent(int pos) const;
    // Pixels along the time axis of the client area.
    int CellAxisExtent() const;

    // Grid column (row on top) of a position, and back.
    int PositionToLine(int pos) const;
    int LineToPosition(int line) const;

    // Sets columns, rows and fixed lines for the side bar's position and the position count.
    void RebuildStructure();
    // Recomputes the widths of the side bar and the positions from the client size.
    virtual void UpdatePositions();
    // Invalidates the cells [fromCell, toCell) of a position, and the side-bar cells beside
    // them when the side bar shows occupied cells.
    void InvalidateCells(int pos, int fromCell, int toCell);

    // How many cells were invalidated through InvalidateCells since the last reset; lets a
    // caller (and a test) see that a change repainted what it should.
    long long InvalidatedCells() const { return m_invalidated; }
    void ResetInvalidatedCells() { m_invalidated = 0; }

protected:
    void Resize() override;

private:
    bool horizontal() const;
    void invalidateSpan(int line, int firstCell, int lastCell);

    TCustomPlanner& m_planner;
    long long m_invalidated = 0;
};

class TCustomPlanner : public TCustomControl, public TPlannerEvents
{
public:
    // The planner's own focus events, not the control's.
    using TPlannerEvents::OnEnter;
    using TPlannerEvents::OnExit;

    explicit TCustomPlanner(QWidget* parent = nullptr);
    ~TCustomPlanner() override;
    TCustomPlanner(const TCustomPlanner&) = delete;
    TCustomPlanner& operator=(const TCustomPlanner&) = delete;

    // --- Owned parts ------------------------------------------------------------------
    TPlannerGrid& Grid() const { return *m_grid; }
    TPlannerDisplay& Display() { return *m_display; }
    const TPlannerDisplay& Display() const { return *m_display; }
    TPlannerMode& Mode() { return *m_mode; }
    const TPlannerMode& Mode() const { return *m_mode; }
    TWeekDays& InActiveDays() { return m_inActiveDays; }
    TPositionProps& PositionProps() { return *m_positionProps; }
    const TPositionProps& PositionProps() const { return *m_positionProps; }
    TBands& Bands() { return m_bands; }
    const TBands& Bands() const { return m_bands; }
    TPlannerSideBar& Sidebar() { return *m_sidebar; }
    const TPlannerSideBar& Sidebar() const { return *m_sidebar; }
    TPlannerItems& Items() const { return *m_items; }
    // The template every new item copies.
    TPlannerItem& DefaultItem() const { return *m_defaultItem; }
    void SetDefaultItem(const TPlannerItem& item) { m_defaultItem->Assign(item); }
    // The entries of plCustomList.
    TDateTimeList& CustomDates() { return m_customDates; }

    // --- Settings ---------------------------------------------------------------------
    // Values <= 0 or unchanged are ignored.
    int Positions() const { return m_positions; } // 3
    void SetPositions(int count);
    // Visible item layers: 0 shows every layer, else items sharing a bit with it.
    int Layer() const { return m_layer; } // 0
    void SetLayer(int layer);
    bool Overlap() const { return m_overlap; } // true
    void SetOverlap(bool on) { m_overlap = on; }
    // Pixels left free beside each item.
    int ItemGap() const { return m_itemGap; } // 11
    void SetItemGap(int pixels);
    THourType HourType() const { return m_hourType; } // ht24hrs
    void SetHourType(THourType type);
    TStringList& DayNames() { return m_dayNames; } // "Sun" .. "Sat"
    void SetDayNames(const TStringList& names);
    bool MultiSelect() const { return m_multiSelect; } // false
    void SetMultiSelect(bool on) { m_multiSelect = on; }
    bool TrackOnly() const { return m_trackOnly; } // false
    void SetTrackOnly(bool on) { m_trackOnly = on; }
    int TrackWidth() const { return m_trackWidth; } // 4
    void SetTrackWidth(int pixels);
    // The item time setters take the nearest cell instead of truncating.
    bool RoundTime = false;

    // --- Lifecycle --------------------------------------------------------------------
    // Between BeginLoad and Loaded the stored values are being applied: grid updates and
    // period updates wait, and Loaded runs them once.
    void BeginLoad();
    virtual void Loaded();
    bool Loading() const { return m_loading; }
    bool Destroying() const { return m_destroying; }

    // --- Linked items -------------------------------------------------------------------
    // Held while a linked item follows its leader: the follower's own link is not followed
    // in turn, so that chains and rings of links end after one step.
    class TLinkPropagation
    {
    public:
        explicit TLinkPropagation(TCustomPlanner& planner) : m_planner(planner)
        {
            m_planner.m_linkPropagating = true;
        }
        ~TLinkPropagation() { m_planner.m_linkPropagating = false; }
        TLinkPropagation(const TLinkPropagation&) = delete;
        TLinkPropagation& operator=(const TLinkPropagation&) = delete;

    private:
        TCustomPlanner& m_planner;
    };
    bool LinkPropagating() const { return m_linkPropagating; }

    // --- Time services (PlannerTime.cpp) ------------------------------------------------
    bool Horizontal() const { return m_sidebar->Position() == TSideBarPosition::spTop; }
    int TimeToCell(TDateTime value);
    void CellToTimeRange(int cell, TDateTime& start, TDateTime& end);
    bool IsActive(int cell, int pos);
    void CellBrush(int pos, int cell, TBrush& brush);
    QString DayName(int n) const;
    void PlanTimeToStrings(int minutes, QString& hours, QString& mins, QString& ampm);
    QString TimeText(int minutes);
    // Now, or what OnGetCurrentTime makes of it.
    TDateTime CurrentTime();
    // Sets every item's CurrentActive for the current cell.
    void UpdateCurrentItems(int currentCell);

    // Brings the grid in line with the display: cell count, cell size, items' cells from
    // their minutes (after the items' minutes from their cells unless keepMinutes).
    void UpdateGrid(bool keepMinutes);
    // Invalidates every item's cells.
    void RepaintItems();
    // Re-lays the inner grid (structure and position widths).
    void LayoutGrid();

    // --- Hooks, in slot order (PlannerOperations.cpp) ---------------------------------
    // A derived planner follows every change of its items through these.
    // Raise OnPlannerNext / OnPlannerPrev; the navigator buttons call them.
    virtual void NextPeriod();
    virtual void PrevPeriod();
    // After the selected item was dragged from one place to another: raises OnItemMove and
    // moves the rest of its group along (a member that would leave the positions or the
    // displayed cells is freed instead).
    virtual void ItemMoved(int fromBegin, int fromEnd, int fromPos, int toBegin, int toEnd,
                           int toPos);
    // After the selected item was sized: raises OnItemSize and sizes the rest of its group.
    virtual void ItemSized(int fromBegin, int fromEnd, int toBegin, int toEnd);
    // After an edit of the item ended: the ItemChecker's corrections, then OnItemEndEdit.
    virtual void ItemEndEdit(TPlannerItem& item);
    virtual void ItemSelected(TPlannerItem& item);
    // CreateItems (protected, below) comes here in the order.
    // Places an item from what its source holds; nothing here.
    virtual void PlaceFromSource(TPlannerItem& item);
    // (major shl 8 + minor) shl 16 + (release shl 8 + build); this planner is 1.0.0.0.
    virtual unsigned GetVersionNr();
    // "major.minor.release.build date": "1.0.0.0 13 Dec 2026".
    virtual QString GetVersionString();
    virtual TDateTime PositionToDay(int pos);
    virtual TDateTime IndexToTime(int index);
    virtual int TimeToIndex(TDateTime value);
    // A new item from the DefaultItem.
    virtual TPlannerItem* CreateItem();
    // A copy of item in the same group; item becomes the group's lead.
    virtual TPlannerItem* CreateCopy(TPlannerItem& item);
    // A new item on the selected cells and position.
    virtual TPlannerItem* CreateItemAtSelection();
    virtual TPlannerItem* CreateCopyAtSelection(TPlannerItem& item);
    virtual void ItemUpdated(TPlannerItem& item);
    // The item's source wants it shown anew; nothing here.
    virtual void ItemRefresh(TPlannerItem& item);
    // Frees the item's lead (and so the whole group).
    virtual void FreeItem(TPlannerItem& item);
    // The item source wants every item read anew; nothing here.
    virtual void SourceRefresh();

    // Frees the copies of the item's group (not the item).
    void RemoveCopies(TPlannerItem& item);
    // Runs the item's Editor between OnItemStartEdit and ItemEndEdit. Returns the editor's
    // modal result, mrNone without an editor.
    int EditItemExternally(TPlannerItem& item);

    // Moments of the items that the planner's own parts follow. The collection and its
    // items call them; here they do nothing, and the parts built on the planner override
    // them: the footer refreshes its completion display after a layout, the header fits its
    // height to the in-header items, and an in-place editor showing a freed item hides.
    // After every layout run of the items, before OnItemsLayout.
    virtual void ItemsLaidOut();
    // After an item's InHeader changed and the header and grid were repainted, before the
    // items are laid out again.
    virtual void ItemInHeaderChanged(TPlannerItem& item);
    // While an item is being freed: its copies and lists are gone; its object, its place in
    // the selection and its cells are not yet.
    virtual void ItemFreeing(TPlannerItem& item);

    // --- Cell selection (PlannerOperations.cpp) ----------------------------------------
    // The grid's selection in cells and positions. Cells run down the rows (along the columns
    // with the side bar on top), positions across the other lines.
    // First selected cell.
    int SelItemBegin() const;
    // Last selected cell + 1.
    int SelItemEnd() const;
    int SelPosition() const;
    void SetSelBegin(int cell);
    // The last selected cell, inclusive.
    void SetSelEnd(int cell);
    void SetSelPosition(int pos);
    void SelectCells(int fromSel, int toSel, int pos);
    // The grid column (X) and row (Y) under a client pixel of the grid, with the side-bar
    // line taken out: (position, cell), or (cell, position) with the side bar on top.
    TGridCoord CellAtPixel(int x, int y) const;
    // The item under the grid's client pixel, or null.
    TPlannerItem* ItemAtPixel(int x, int y) const;
    bool IsAltDown() const;

    // --- Timer, flashing, alarms, current time (PlannerTimer.cpp) ------------------------
    // Flashing items alternate with FlashColor / FlashFontColor every tick.
    bool EnableFlashing() const { return m_enableFlashing; } // false
    void SetEnableFlashing(bool on);
    bool EnableAlarms() const { return m_enableAlarms; } // false
    void SetEnableAlarms(bool on);
    TColor FlashColor() const { return m_flashColor; } // clRed
    void SetFlashColor(TColor color);
    TColor FlashFontColor() const { return m_flashFontColor; } // clWhite
    void SetFlashFontColor(TColor color);
    // Whether flashing items show the flash colours now.
    bool FlashPhase() const { return m_flashPhase; }
    // The 500 ms timer; it runs while Display.ShowCurrent, Display.ShowCurrentItem,
    // EnableAlarms or EnableFlashing holds. Tests step it with Trigger().
    TTimer& Timer() const { return *m_timer; }
    // Starts or stops the timer as the settings ask.
    void UpdateTimer();
    // One tick: flashing, alarms, current cell.
    void TimerTick();
    // Whether an alarm is being delivered (others wait until it is).
    bool AlarmDelivering() const { return m_alarmDelivering; }
    // The cell the last tick found current; -1 before the first.
    int CurrentCell() const { return m_currentCell; }
    bool IsCurrentCell(int cell, int pos);
    // The cell's background: CellBrush's colour, DisjunctSelectColor for a disjunct mark,
    // Display.ColorCurrent for the current cell.
    TColor CellColor(int pos, int cell);

    // --- Cell marks and disjunct selections (PlannerTimer.cpp) --------------------------
    bool DisjunctSelect() const { return m_disjunctSelect; } // false
    void SetDisjunctSelect(bool on);
    TColor DisjunctSelectColor() const { return m_disjunctSelectColor; } // clHighlight
    void SetDisjunctSelectColor(TColor color);
    // One mark array per position.
    TPlannerColorArrayList& ColorList() { return m_colorList; }
    TPlannerSelections& DisjunctSelections() { return *m_disjunctSelections; }
    // Counts a disjunct selection onto the cell (or off it, not below 0) and repaints it;
    // cells outside 0 .. MarkedCells - 1 carry no marks.
    void SetDisjunctCell(int pos, int cell, bool select);
    bool IsDisjunctSelected(int pos, int cell) const;

    // --- References (not owned; each reads null once its component is destroyed) --------
    TImageList* PlannerImages() const { return m_plannerImages.get(); } // none
    void SetPlannerImages(TImageList* images);
    TPictureContainer* PictureContainer() const { return m_pictureContainer.get(); } // none
    void SetPictureContainer(TPictureContainer* container);
    TPlannerCheck* ItemChecker() const { return m_itemChecker.get(); } // none
    void SetItemChecker(TPlannerCheck* checker);
    TPopupMenu* GridPopup() const { return m_gridPopup.get(); } // none
    void SetGridPopup(TPopupMenu* menu);
    TPopupMenu* ItemPopup() const { return m_itemPopup.get(); } // none
    void SetItemPopup(TPopupMenu* menu);

protected:
    // Makes the item collection; a derived planner that overrides it calls RecreateItems()
    // from its own constructor, since a constructor cannot reach an override.
    virtual std::unique_ptr<TPlannerItems> CreateItems();
    void RecreateItems();
    // Places the inner grid (and, later, the parts around it) in the client area.
    virtual void LayoutParts();
    void Resize() override;

private:
    // A new planner type shows its inactive days anew.
    friend class TPlannerMode;

    void rebuildInactiveDays();

    TPlannerGrid* m_grid; // child widget
    std::unique_ptr<TPlannerSideBar> m_sidebar;
    std::unique_ptr<TPlannerDisplay> m_display;
    std::unique_ptr<TPlannerMode> m_mode;
    TWeekDays m_inActiveDays;
    unsigned m_inactiveDaySet = 0; // bit d for day number d, 1 = Sunday .. 7 = Saturday
    std::unique_ptr<TPositionProps> m_positionProps;
    TBands m_bands;
    std::unique_ptr<TPlannerItems> m_templateItems;
    TPlannerItem* m_defaultItem = nullptr;
    std::unique_ptr<TPlannerItems> m_items;
    TDateTimeList m_customDates;

    int m_positions = 3;
    int m_layer = 0;
    bool m_overlap = true;
    int m_itemGap = 11;
    THourType m_hourType = THourType::ht24hrs;
    TStringList m_dayNames;
    bool m_multiSelect = false;
    bool m_trackOnly = false;
    int m_trackWidth = 4;

    bool m_loading = false;
    bool m_destroying = false;
    bool m_linkPropagating = false; // held by TLinkPropagation

    // Operations, timer and marks.
    void initOperations();
    bool leavesCells(long long begin, long long end) const;
    void invalidateCellLine(int cell);
    void deliverAlarm(TPlannerItem& item);

    std::unique_ptr<TTimer> m_timer;
    bool m_enableFlashing = false;
    bool m_enableAlarms = false;
    TColor m_flashColor = clRed;
    TColor m_flashFontColor = clWhite;
    bool m_flashPhase = false;
    bool m_alarmDelivering = false;
    int m_currentCell = -1;
    bool m_disjunctSelect = false;
    TColor m_disjunctSelectColor = clHighlight;
    TPlannerColorArrayList m_colorList;
    std::unique_ptr<TPlannerSelections> m_disjunctSelections;
    TComponentRef<TImageList> m_plannerImages;
    TComponentRef<TPictureContainer> m_pictureContainer;
    TComponentRef<TPlannerCheck> m_itemChecker;
    TComponentRef<TPopupMenu> m_gridPopup;
    TComponentRef<TPopupMenu> m_itemPopup;
};
