// The planner control: a grid of time cells by positions (days or resources) with
// appointments laid side by side where they overlap. TCustomPlanner holds the model's
// settings (positions, side bar, default item, layer, overlap, item gap, hour type, day
// names), owns the display and mode settings, the item collection and the inner grid, and
// offers the time services that turn cells into date-times and back (PlannerTime.cpp).
//
// Around the grid stand the caption strip, the position header between the previous and
// next buttons, and the footer (PlannerParts.h), placed by LayoutParts (PlannerFrame.cpp).
// TPlanner is the concrete control an application places.
//
// Settings come in groups (Display(), Mode(), Sidebar(), ...), each an owned object; derived
// planners follow changes through the protected virtual hooks rather than through events.
// The published events come from TPlannerEvents (PlannerEvents.h); the operations, the
// hooks' own behaviour and the timer live in PlannerOperations.cpp and PlannerTimer.cpp.
// Painting is not done here: where the model asks for a repaint, the grid invalidates the
// cells concerned.
#pragma once

#include "comp/Planner/ItemHints.h"
#include "comp/Planner/PlannerDisplay.h"
#include "comp/Planner/PlannerEvents.h"
#include "comp/Planner/PlannerHeaderFooter.h"
#include "comp/Planner/PlannerItems.h"
#include "comp/Planner/PlannerOptions.h"
#include "comp/Planner/PlannerSelections.h"
#include "comp/planutil/DateTimeList.h"
#include "platform/controls/CustomControl.h"
#include "platform/controls/CustomGrid.h"
#include "platform/core/StringList.h"

#include <functional>
#include <memory>
#include <optional>

class QLineEdit;
class QPalette;
class THTMLPictureCache;
class TImageList;
class TNuvFooter;
class TNuvHeader;
class TNuvSpeedButton;
class TBitmap;
class THintWindow;
class TGridMouse;
class TPictureContainer;
class TPlannerCheck;
class TPlannerControlCombo;
class TPlannerMaskEdit;
class TPlannerMemo;
class TPlannerPanel;
class TPlannerRichEdit;
class TTimer;
struct TMarkupResults;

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

    // --- Painting (GridPainting.cpp) ----------------------------------------------------
    // The colour a position cell shows and its brush style: CellBrush, then the current
    // time, then the disjunct mark and the selection blended in (with ShowSelection).
    TColor CellPaintColor(int pos, int cell, bool selected, TBrushStyle& style);
    // Invalidates the pixel union of two cells; the whole grid when either is out of view.
    void InvalidateGridRect(int fromCol, int fromRow, int toCol, int toRow);
    // Whether items lie before the first visible cell (above; left with the side bar on
    // top) or after the last (below; right), as the last check found. Only kept with
    // IndicateNonVisibleItems.
    bool ItemsBefore() const { return m_itemsBefore; }
    bool ItemsAfter() const { return m_itemsAfter; }
    void CheckItemsOutOfView();

    // --- Selection upkeep (GridSelection.cpp) -------------------------------------------
    // Raises OnPlannerSelChange when the grid's selection differs from the one last
    // reported, and remembers it. Mouse, wheel and keys call it after they moved the cells.
    void ReportSelectionChange();
    // A range selection never spans two positions: it collapses onto the position where it
    // started. A position with its own props keeps the selection from MinSelection on and,
    // with a MaxSelection, below it.
    void ConstrainSelection();
    // The selection last reported by ReportSelectionChange.
    TGridRect ReportedSelection() const { return m_reportedSelection; }

    // --- In-place editing (GridEditing.cpp, ItemControls.cpp, PlannerEditors.h) --------
    // The grid owns the editors (hidden, zero-sized until used; at most one shows). An edit
    // ends when its editor loses the focus: the text goes into the item (only when the user
    // changed it), the planner's ItemEndEdit runs, the editor hides and the control that
    // opened it takes the focus. What a handler or the write-back throws ends there: the
    // user sees it in an error box and the editor closes on what the item holds.
    // Opens the item's in-place editor over cellRect (the item's first cell, in grid pixels);
    // press is the pixel the user pressed, when a press opened it. ReadOnly and peForm items
    // are never edited; an item with an euAlways Editor is edited by it instead.
    void StartInplaceEdit(TPlannerItem& item, const TRect& cellRect, std::optional<TPoint> press);
    // A form control in the item's mini-HTML text was pressed (hit as DrawMarkup reported
    // it, rectangle in grid pixels): a check box toggles, an edit or combo opens over it.
    void HandleItemControl(TPlannerItem& item, const TMarkupResults& hit);
    // The header's way in: opens the editor of an item shown in header over itemRect (header
    // pixels), the memo and rich-text editor moved into the header meanwhile.
    void StartHeaderEdit(TNuvHeader& header, TPlannerItem& item, const TRect& itemRect);
    // Ends the edit in progress as losing the focus does; nothing when none is.
    void EndInplaceEdit();
    // The visible editor (memo, mask edit, rich-text editor, control edit or combo), or null.
    QWidget* InplaceEditor() const;
    // The item being edited, or null. Always a live item: one freed meanwhile reads null.
    TPlannerItem* EditedItem() const;
    // The control the edit in progress was opened from (the grid or the header), or null.
    // The planner's events carry the planner as Sender; a handler asks here which it was.
    QWidget* InplaceEditOpener() const;
    TPlannerMemo& Memo() const;
    TPlannerMaskEdit& MaskEdit() const;
    QLineEdit& ControlEdit() const;
    TPlannerControlCombo& ControlCombo() const;
    // Called while an item is being freed: its editor closes without writing anything.
    void ItemFreeing(TPlannerItem& item);
    // The planner is being destroyed: from now on the editors answer no event (a window
    // closing under them still sends some) and write nothing back.
    void PlannerDestroying();
    // The editing state; complete only inside the grid's editing code (InplaceEditing.h).
    struct TInplaceEditors;

private:
    static std::shared_ptr<TInplaceEditors> makeEditors(TPlannerGrid& grid);
    // Made with the grid; the shared pointer lets it be complete only in GridEditing.cpp.
    std::shared_ptr<TInplaceEditors> m_editors = makeEditors(*this);

public:
protected:
    // Asks OnPlannerSelectCell (index = row, pos = column; exchanged with the side bar on top)
    // after the grid's own OnSelectCell.
    bool SelectCell(int col, int row) override;
    void Resize() override;
    // One paint pass: the items' paint marks are cleared, then every visible cell is painted
    // by DrawCell. Nothing it meets escapes to the event loop.
    void Paint(TCanvas& canvas) override;
    // The cell painter: side-bar cells, position gaps, the cell's colour, its items in their
    // slots, grid lines and the paint events.
    void DrawCell(TCanvas& canvas, int col, int row, const TRect& rect,
                  TGridDrawState state) override;
    // Paints a side-bar cell (or the side-bar strip of a gap column): background, occupied
    // mark, active-row highlight, lines and time labels (SideBarPainting.cpp).
    virtual void PaintSideBarCell(TCanvas& canvas, int col, int row, const TRect& rect,
                                  TGridDrawState state);
    void TopLeftChanged() override;

private:
    struct PaintPass;

    bool horizontal() const;
    void invalidateSpan(int line, int firstCell, int lastCell);
    bool isSideBarLine(int line) const;
    void drawPositionCell(TCanvas& canvas, int col, int row, const TRect& rect,
                          TGridDrawState state);
    void drawIndicators(TCanvas& canvas, int col, int row, const TRect& rect);
    void tileBackground(TCanvas& canvas, const TBitmap& picture, int col, int row,
                        const TRect& cell, const TRect& area);
    void sideBarGeometry();
    // Repaints the side-bar cells of the rows (columns on top) that left or joined the
    // selection since the last paint, so the active-row highlight follows it.
    void followSideSelection();

    TCustomPlanner& m_planner;
    long long m_invalidated = 0;
    bool m_itemsBefore = false;
    bool m_itemsAfter = false;
    // Where the last scroll left the view, to see what the next one changed.
    int m_lastTopRow = -1;
    int m_lastLeftCol = -1;
    // The visible items of each position, gathered once per paint pass.
    std::unique_ptr<PaintPass> m_pass;
    // The selection the side bar last showed; none before the first paint.
    TGridRect m_sideSelection{-1, -1, -1, -1};
    TGridRect m_reportedSelection{-1, -1, -1, -1};

    // --- Drops onto the grid, hints and balloons (GridDrop.cpp, GridHints.cpp) ----------
    // Drops come through the grid's own drag support and raise the planner's OnDragOver...,
    // OnDragDrop... events. Hints and balloons answer the platform's hint request.
public:
    // Whether an item is being moved or sized (by the mouse, or as set here): no hint or
    // balloon shows meanwhile, and setting it takes away one that shows.
    bool ItemChanging() const;
    void SetItemChanging(bool on);
    // The hint for a grid pixel: the text of the item there (background items with
    // AllowOverlap included) as OnItemHint leaves it; empty outside items and while an item
    // changes.
    QString HintTextAt(int x, int y);
    // The balloon for a grid pixel: over an item its caption and text, then OnItemBalloon;
    // elsewhere empty texts that OnPlannerBalloon may fill (x = position, y = time cell).
    // The title is cut last, whoever set it.
    TBalloonContent BalloonContentAt(int x, int y);
    // Answers the platform's hint request at a grid pixel: the balloon when the planner's
    // balloon hints are active, else the hint window when the planner's ShowHint is set.
    void ShowHintAt(int x, int y);
    // The pointer moved to a grid pixel: leaving the cell of the last hint cancels that
    // hint; entering another cell than the last move's pops the balloon.
    void HintMouseMoved(int x, int y);
    // The grid cell the last hint or balloon was shown for; (-1, -1) when none shows.
    TGridCoord HintCell() const { return m_hintCell; }
    // The windows, made at their first use and owned by the grid.
    THintWindow& HintWindow();
    TBalloonHint& BalloonWindow();

protected:
    // The hint request (QEvent::ToolTip) and the pointer leaving the grid.
    bool event(QEvent* event) override;

private:
    void hookDropTarget();
    bool dragOver(QWidget* source, int x, int y, TDragState state);
    void dropAt(QWidget* source, int x, int y);
    // The CellAtPixel coordinates of a pixel inside the position cells; none over the side
    // bar or past the last position or cell.
    std::optional<TGridCoord> dropCell(int x, int y) const;
    void placeHeaderItem(const TGridCoord& cell);
    TPlannerItem* hintItemAt(int x, int y) const;
    void hideHints();

    bool m_itemChanging = false;
    // A drag-over handler failed during this visit: the user heard of it once.
    bool m_dragOverFailed = false;
    TGridCoord m_hintCell;
    TGridCoord m_lastMoveCell;
    THintWindow* m_hintWindow = nullptr;     // child window
    TBalloonHint* m_balloonWindow = nullptr; // child window
    // --- Mouse (GridMouse.h, GridMouse.cpp, GridMouseMove.cpp) ---------------------------
public:
    // The mouse's state and steps: cell selection, moving and sizing items, clicks on their
    // glyphs, anchors and controls, popups, double clicks and the wheel.
    TGridMouse& Mouse() const { return *m_mouse; }

protected:
    // Each hands the event to Mouse(), which keeps every error from the event loop.
    void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
    void MouseMove(TShiftState shift, int x, int y) override;
    void MouseUp(TMouseButton button, TShiftState shift, int x, int y) override;
    bool MouseWheel(TShiftState shift, int wheelDelta, TPoint pos) override;

private:
    // The mouse moves the current cell and the range through the grid's protected calls.
    friend class TGridMouse;
    std::unique_ptr<TGridMouse> m_mouse;

    // --- Keyboard and focus (GridKeys.cpp) ----------------------------------------------
    // Arrows move and size the selected item, Insert and Delete create and delete items,
    // Enter, Space and F2 open its editor, Tab walks the items; the planner's key events
    // carry the cell selection. Keys that come up from an in-place editor are the editor's.
public:
    // Whether the keyboard focus lies in a child of the grid (an in-place editor): a key that
    // reaches the grid then came up from the editor and is left alone.
    bool EditorHasFocus() const;
    // Whether both corners of the selection lie on time cells of a position (not on a
    // side-bar line).
    bool SelectionOnPositions() const;
    // How many times a key asked StartInplaceEdit to open an item's editor.
    int KeyEditRequests() const { return m_keyEditRequests; }

protected:
    // OnPlannerBeforeKeyDown, the item's action, then the grid's own move of the cells and
    // OnPlannerKeyDown. A key the item's action used (or that SelectionAlways off holds back
    // while an item is selected) goes no further; Delete never does.
    void KeyDown(int& key, TShiftState shift) override;
    // The grid's own handling, then OnPlannerKeyPress (OnPlannerKeyUp) with the selection.
    void KeyPress(QChar& key) override;
    void KeyUp(int& key, TShiftState shift) override;
    // Gaining the focus with the selection off the positions selects the first cell of the
    // first position; then the planner's OnEnter. Losing it raises OnExit.
    void DoEnter() override;
    void DoExit() override;
    // While the grid itself has the focus, Tab and Shift+Tab are its keys.
    bool focusNextPrevChild(bool next) override;

private:
    class TKeyActions;
    int m_keyEditRequests = 0;
    // Set when a focus handler failed and its message took the focus: the focus moves that
    // the message box causes raise nothing, so the message is not shown again and again.
    bool m_focusQuiet = false;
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

    // --- Frame: child controls and option groups (PlannerFrame.cpp) --------------------
    // The child controls around the grid, placed by LayoutParts().
    TNuvHeader& HeaderControl() const { return *m_header; }
    TNuvFooter& FooterControl() const { return *m_footer; }
    TPlannerPanel& CaptionPanel() const { return *m_captionPanel; }
    TNuvSpeedButton& PrevButton() const { return *m_prevButton; }
    TNuvSpeedButton& NextButton() const { return *m_nextButton; }
    TPlannerRichEdit& RichEdit() const { return *m_richEdit; }
    THTMLPictureCache& PictureCache() const { return *m_pictureCache; }

    TPlannerHeader& Header() { return *m_headerSettings; }
    void SetHeader(const TPlannerHeader& header) { m_headerSettings->Assign(header); }
    TPlannerFooter& Footer() { return *m_footerSettings; }
    void SetFooter(const TPlannerFooter& footer) { m_footerSettings->Assign(footer); }
    TPlannerCaption& Caption() { return *m_caption; }
    void SetCaption(const TPlannerCaption& caption) { m_caption->Assign(caption); }
    void SetSidebar(const TPlannerSideBar& sidebar) { m_sidebar->Assign(sidebar); }
    void SetBands(const TBands& bands) { m_bands.Assign(bands); }
    void SetDisplay(const TPlannerDisplay& display) { m_display->Assign(display); }
    void SetMode(const TPlannerMode& mode) { m_mode->Assign(mode); }
    void SetInActiveDays(const TWeekDays& days) { m_inActiveDays.Assign(days); }
    void SetItems(const TPlannerItems& items) { m_items->Assign(items); }
    TPlannerItemSelection& ItemSelection() { return m_itemSelection; }
    void SetItemSelection(const TPlannerItemSelection& s) { m_itemSelection.Assign(s); }
    TNavigatorButtons& NavigatorButtons() { return *m_navigatorButtons; }
    void SetNavigatorButtons(const TNavigatorButtons& b) { m_navigatorButtons->Assign(b); }
    TBalloonSettings& Balloon() { return *m_balloon; }
    void SetBalloon(const TBalloonSettings& balloon) { m_balloon->Assign(balloon); }
    TPlannerSkin& Skin() { return *m_skin; }
    void SetSkin(const TPlannerSkin& skin) { m_skin->Assign(skin); }
    TBackground& Background() { return *m_background; }
    void SetBackground(const TBackground& background) { m_background->Assign(background); }
    TPlannerScrollBar& ScrollBarStyle() { return m_scrollBarStyle; }
    void SetScrollBarStyle(const TPlannerScrollBar& s) { m_scrollBarStyle.Assign(s); }
    TPlannerPrintOptions& PrintOptions() { return m_printOptions; }
    void SetPrintOptions(const TPlannerPrintOptions& o) { m_printOptions.Assign(o); }
    TPlannerHTMLOptions& HTMLOptions() { return m_htmlOptions; }
    void SetHTMLOptions(const TPlannerHTMLOptions& o) { m_htmlOptions.Assign(o); }
    // Glyphs of the link, attachment and delete buttons in items; empty unless assigned.
    TBitmap& URLGlyph() { return m_urlGlyph; }
    void SetURLGlyph(const TBitmap& glyph) { m_urlGlyph.Assign(glyph); }
    TBitmap& AttachementGlyph() { return m_attachementGlyph; }
    void SetAttachementGlyph(const TBitmap& glyph) { m_attachementGlyph.Assign(glyph); }
    TBitmap& DeleteGlyph() { return m_deleteGlyph; }
    void SetDeleteGlyph(const TBitmap& glyph) { m_deleteGlyph.Assign(glyph); }
    // The class name the caption's title starts as ("TPlanner", "TDBPlanner").
    const QString& ClassName() const { return m_className; }
    // The grid's selection when loading completed.
    TGridRect InitialSelection() const { return m_initialSelection; }
    // Whether balloon hints are set up: Balloon.Enable, once loaded.
    bool BalloonHintsActive() const { return m_balloonHints; }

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

    // --- Frame settings (PlannerSettings.cpp) -------------------------------------------
    // Fixed width of a position; 0 shares the grid's width among the positions.
    int PositionWidth() const { return m_positionWidth; } // 0
    void SetPositionWidth(int pixels);
    int PositionGap() const { return m_positionGap; } // 0
    void SetPositionGap(int pixels);
    // Positions per group in the header's group line; 0 for none.
    int PositionGroup() const { return m_positionGroup; } // 0
    void SetPositionGroup(int count);
    // Above 0 and above PositionWidth, header clicks zoom a position to this width (and the
    // header no longer sizes positions).
    int PositionZoomWidth() const { return m_positionZoomWidth; } // 0
    void SetPositionZoomWidth(int pixels);
    // The grid's background; the planner's own Color follows it.
    TColor Color() const { return TCustomControl::Color(); } // clWindow
    void SetColor(TColor color);
    TColor GridLineColor() const { return m_gridLineColor; } // clGray
    void SetGridLineColor(TColor color);
    TColor SelectColor() const { return m_selectColor; } // clHighlight
    void SetSelectColor(TColor color);
    // 0..100; outside raises Exception "Illegal blend factor" and keeps the value.
    int SelectBlend() const { return m_selectBlend; } // 90
    void SetSelectBlend(int percent);
    bool ShowSelection() const { return m_showSelection; } // true
    void SetShowSelection(bool on);
    // The cell selection stays visible while an item is selected.
    bool SelectionAlways() const { return m_selectionAlways; } // true
    void SetSelectionAlways(bool on) { m_selectionAlways = on; }
    // Selected cells tint background items.
    bool SelectBackground() const { return m_selectBackground; } // false
    void SetSelectBackground(bool on);
    TColor TrackColor() const { return m_trackColor; } // clBlue
    void SetTrackColor(TColor color);
    bool TrackProportional() const { return m_trackProportional; } // false
    void SetTrackProportional(bool on);
    bool TrackBump() const { return m_trackBump; } // false
    void SetTrackBump(bool on);
    TColor ShadowColor() const { return m_shadowColor; } // clGray
    void SetShadowColor(TColor color);
    TColor URLColor() const { return m_urlColor; } // clBlue
    void SetURLColor(TColor color);
    // No border and no 3-D look on the grid.
    bool Flat() const { return m_flat; } // true
    void SetFlat(bool on);
    bool GradientHorizontal() const { return m_gradientHorizontal; } // false
    void SetGradientHorizontal(bool on);
    // Gaps only between position groups.
    bool GroupGapOnly() const { return m_groupGapOnly; } // false
    void SetGroupGapOnly(bool on);
    // A new value scrolls the first visible cell to Display.ActiveStart (true) or 0 (false).
    bool ActiveDisplay() const { return m_activeDisplay; } // false
    void SetActiveDisplay(bool on);
    // The grid's scroll position. The top row is at least the fixed rows; the left column
    // moves only with a PositionWidth or the side bar on top.
    int GridTopRow() const;
    void SetGridTopRow(int row);
    int GridLeftCol() const;
    void SetGridLeftCol(int col);
    bool InsertAlways() const { return m_insertAlways; } // true
    void SetInsertAlways(bool on) { m_insertAlways = on; }
    bool AutoInsDel() const { return m_autoInsDel; } // false
    void SetAutoInsDel(bool on) { m_autoInsDel = on; }
    TInplaceEditType InplaceEdit() const { return m_inplaceEdit; } // ieAlways
    void SetInplaceEdit(TInplaceEditType type) { m_inplaceEdit = type; }
    bool EditRTF() const { return m_editRTF; } // false
    void SetEditRTF(bool on) { m_editRTF = on; }
    bool EditDirect() const { return m_editDirect; } // false
    void SetEditDirect(bool on) { m_editDirect = on; }
    TScrollStyle EditScroll() const { return m_editScroll; } // ssNone
    void SetEditScroll(TScrollStyle style) { m_editScroll = style; }
    bool DirectMove() const { return m_directMove; } // false
    void SetDirectMove(bool on) { m_directMove = on; }
    bool DragItem() const { return m_dragItem; } // false
    void SetDragItem(bool on) { m_dragItem = on; }
    TColor HintColor() const { return m_hintColor; } // clInfoBk
    void SetHintColor(TColor color) { m_hintColor = color; }
    int HintPause() const { return m_hintPause; } // 500
    void SetHintPause(int ms) { m_hintPause = ms; }
    bool HintOnItemChange() const { return m_hintOnItemChange; } // true
    void SetHintOnItemChange(bool on) { m_hintOnItemChange = on; }
    bool HTMLHint() const { return m_htmlHint; } // false
    void SetHTMLHint(bool on) { m_htmlHint = on; }
    bool ShowHint() const { return m_showHint; } // false
    void SetShowHint(bool on) { m_showHint = on; }
    bool IndicateNonVisibleItems() const { return m_indicateNonVisibleItems; } // false
    void SetIndicateNonVisibleItems(bool on);
    bool ShowOccupiedInPositionGap() const { return m_showOccupiedInPositionGap; } // true
    void SetShowOccupiedInPositionGap(bool on);
    bool ScrollSmooth() const { return m_scrollSmooth; } // false
    void SetScrollSmooth(bool on) { m_scrollSmooth = on; }
    // The grid follows a dragged scroll-bar thumb continuously.
    bool ScrollSynch() const { return m_scrollSynch; } // false
    void SetScrollSynch(bool on) { m_scrollSynch = on; }
    // Cells per wheel notch.
    int WheelDelta() const { return m_wheelDelta; } // 1
    void SetWheelDelta(int cells) { m_wheelDelta = cells; }
    // At load and on every change of the platform style or palette, ThemeAdapt().
    bool AutoThemeAdapt() const { return m_autoThemeAdapt; } // false
    void SetAutoThemeAdapt(bool on) { m_autoThemeAdapt = on; }

    // --- Positions, completion and styles (PlannerPositions.cpp, PlannerStyles.cpp) -----
    // Sets the footer's captions to each position's share of occupied cells, in percent,
    // when the footer is visible and shows completion; raises OnPlannerUpdateCompletion.
    // Counted over every displayed cell (ctFullTime) or the active cells (ctActiveTime); a
    // cell is occupied when an item that is not in the header covers it.
    void UpdateCompletion();
    // Header.Height = Header.TextHeight + the most in-header items of any position times
    // Header.ItemHeight + 2.
    void HeaderAutoSize();
    // Moves position from (its items and captions) to the place of position to.
    void MovePosition(int from, int to);
    // A new empty position at index: later items and captions move one on.
    void InsertPosition(int index);
    // Frees the items at index; later items and captions move one back.
    void DeletePosition(int index);
    // What the header does when the user drops one section on another: moves the position
    // and raises OnHeaderDragDrop with the two sections.
    void HeaderSectionDropped(int fromSection, int toSection);
    // Colour presets 0 to 6 of side bar, header, footer, display, caption and DefaultItem;
    // other numbers change nothing.
    void SetStyle(int style);
    // Applies the preset that matches the platform's look (StyleForPalette).
    void ThemeAdapt();
    // The preset for a look: without visual styles 1; with them, by the colour scheme the
    // palette resembles: a light palette with a green highlight is "HomeStead" (3), one with
    // a grey highlight "Metallic" (4), any other light one "NormalColor" (2); a dark palette
    // (window darker than its text) matches no scheme and takes 1.
    static int StyleForPalette(bool visualStyles, const QPalette& palette);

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
    // items call them: the footer refreshes its completion display after a layout, the
    // header fits its height to the in-header items, and an in-place editor showing a freed
    // item hides.
    // After every layout run of the items, before OnItemsLayout: UpdateCompletion() when the
    // footer shows completion.
    virtual void ItemsLaidOut();
    // After an item's InHeader changed and the header and grid were repainted, before the
    // items are laid out again: HeaderAutoSize() with Header.AutoSize.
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
    // className is what the caption's title starts as.
    TCustomPlanner(QWidget* parent, const QString& className);
    // The version string of a packed version number and a release date.
    static QString VersionText(unsigned nr, QLatin1String date);

    // Makes the item collection; a derived planner that overrides it calls RecreateItems()
    // from its own constructor, since a constructor cannot reach an override.
    virtual std::unique_ptr<TPlannerItems> CreateItems();
    void RecreateItems();
    // Places caption strip, header, navigator buttons, footer and grid in the client area
    // (PlannerFrame.cpp).
    virtual void LayoutParts();
    void Resize() override;
    // A new platform style or palette, for AutoThemeAdapt.
    void changeEvent(QEvent* event) override;

private:
    // A new planner type shows its inactive days anew.
    friend class TPlannerMode;
    // Sizing the positions hands the widths to the header's and footer's sections.
    friend class TPlannerGrid;
    // The option groups have the parts they describe re-applied and laid out.
    friend class TPlannerCaption;
    friend class TPlannerSideBar;
    friend class TPlannerHeader;
    friend class TPlannerFooter;
    friend class TNavigatorButtons;

    void rebuildInactiveDays();

    // --- Frame (PlannerFrame.cpp) ---
    void createParts();
    // Side bar, position count: the grid's columns and rows, the header's orientation and
    // corner, the sections.
    void rebuildStructure();
    // Captions and widths of the header's and the footer's sections.
    void updateSections();
    void applyCaption();
    void applyHeader();
    void applyFooter();
    void applyNavigator();
    void applyScrollBarStyle();
    void applyBalloon();
    // Appends empty captions until list holds more than count entries.
    static void padCaptions(TStringList& list, int count);
    void completionIfShown();

    QString m_className;
    // Child widgets, owned through the Qt parent, in the order they are created.
    TPlannerRichEdit* m_richEdit = nullptr;
    TNuvHeader* m_header = nullptr;
    TNuvFooter* m_footer = nullptr;
    TNuvSpeedButton* m_prevButton = nullptr;
    TNuvSpeedButton* m_nextButton = nullptr;
    TPlannerGrid* m_grid = nullptr;
    TPlannerPanel* m_captionPanel = nullptr;
    std::unique_ptr<TNavigatorButtons> m_navigatorButtons;
    std::unique_ptr<TBalloonSettings> m_balloon;
    std::unique_ptr<TPlannerHeader> m_headerSettings;
    std::unique_ptr<TPlannerFooter> m_footerSettings;
    std::unique_ptr<TPlannerCaption> m_caption;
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
    TPlannerPrintOptions m_printOptions;
    TPlannerHTMLOptions m_htmlOptions;
    TPlannerScrollBar m_scrollBarStyle;
    std::unique_ptr<TBackground> m_background;
    std::unique_ptr<THTMLPictureCache> m_pictureCache;
    TPlannerItemSelection m_itemSelection;
    std::unique_ptr<TPlannerSkin> m_skin;
    TBitmap m_urlGlyph;
    TBitmap m_attachementGlyph;
    TBitmap m_deleteGlyph;

    int m_positions = 3;
    int m_layer = 0;
    bool m_overlap = true;
    int m_itemGap = 11;
    THourType m_hourType = THourType::ht24hrs;
    TStringList m_dayNames;
    bool m_multiSelect = false;
    bool m_trackOnly = false;
    int m_trackWidth = 4;

    // Frame settings.
    int m_positionWidth = 0;
    int m_positionGap = 0;
    int m_positionGroup = 0;
    int m_positionZoomWidth = 0;
    TColor m_gridLineColor = clGray;
    TColor m_selectColor = clHighlight;
    int m_selectBlend = 90;
    bool m_showSelection = true;
    bool m_selectionAlways = true;
    bool m_selectBackground = false;
    TColor m_trackColor = clBlue;
    bool m_trackProportional = false;
    bool m_trackBump = false;
    TColor m_shadowColor = clGray;
    TColor m_urlColor = clBlue;
    bool m_flat = true;
    bool m_gradientHorizontal = false;
    bool m_groupGapOnly = false;
    bool m_activeDisplay = false;
    bool m_insertAlways = true;
    bool m_autoInsDel = false;
    TInplaceEditType m_inplaceEdit = TInplaceEditType::ieAlways;
    bool m_editRTF = false;
    bool m_editDirect = false;
    TScrollStyle m_editScroll = TScrollStyle::ssNone;
    bool m_directMove = false;
    bool m_dragItem = false;
    TColor m_hintColor = clInfoBk;
    int m_hintPause = 500;
    bool m_hintOnItemChange = true;
    bool m_htmlHint = false;
    bool m_showHint = false;
    bool m_indicateNonVisibleItems = false;
    bool m_showOccupiedInPositionGap = true;
    bool m_scrollSmooth = false;
    bool m_scrollSynch = false;
    int m_wheelDelta = 1;
    bool m_autoThemeAdapt = false;
    // The grid's selection when loading completed.
    TGridRect m_initialSelection{};
    // Whether balloon hints were set up (Balloon.Enable when last applied).
    bool m_balloonHints = false;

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

// The planner as an application places it. Its caption's title starts as its class name; a
// planner derived from it passes its own.
class TPlanner : public TCustomPlanner
{
public:
    explicit TPlanner(QWidget* parent = nullptr)
        : TCustomPlanner(parent, QStringLiteral("TPlanner"))
    {}

protected:
    TPlanner(QWidget* parent, const QString& className) : TCustomPlanner(parent, className) {}
};
