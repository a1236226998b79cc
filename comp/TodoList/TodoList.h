// The to-do list: a bordered container of a column header (TTodoHeader, on top) and the
// rows (TTodoListBox, below). It holds the list's settings (painting, header, sorting,
// navigation), converts statuses and priorities to and from text, sorts the items on a
// column, and routes the inner controls' events to its own, always with itself as Sender.
//
// Editing: cells are edited in place. The keys and clicks that start an edit call
// StartEdit, which opens the editor that suits the column's kind over the cell (or drops it
// down from the cell); leaving the editor, a header section pressed and the rows about to
// scroll call EndEdit, which stores the value through the item's setters and reports it
// with DoEditDone. What an editor does with bad input is answered inside the editor; an
// error raised while handling a key, a click or an editor's notification is shown to the
// user and goes no further.
#pragma once

#include "comp/TodoList/TodoColumn.h"
#include "comp/TodoList/TodoDrawing.h"
#include "comp/TodoList/TodoHeader.h"
#include "comp/TodoList/TodoItem.h"
#include "comp/TodoList/TodoListBox.h"
#include "comp/TodoList/TodoText.h"
#include "comp/TodoList/TodoTypes.h"
#include "platform/controls/CustomControl.h"
#include "platform/core/UpdateScope.h"
#include "platform/gfx/Bitmap.h"
#include "platform/gfx/Font.h"

#include <QChar>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

class TEditColors;
class TImageList;
class TInplaceEditor;
struct TTodoEditors;

class TCustomTodoList : public TCustomControl
{
public:
    explicit TCustomTodoList(QWidget* parent = nullptr);
    ~TCustomTodoList() override;

    // ---- parts ----------------------------------------------------------------------------
    TTodoItemCollection& Items() { return m_list->TodoItems(); }
    TTodoColumnCollection& Columns() { return m_list->TodoColumns(); }
    TTodoListBox& List() { return *m_list; }
    TTodoHeader& Header() { return *m_header; }
    TStatusStrings& StatusStrings() { return m_statusStrings; }
    TPriorityStrings& PriorityStrings() { return m_priorityStrings; }

    // The selected item (the inner list's current row), or null.
    TTodoItem* Selected();
    void SetSelected(TTodoItem* item);
    int ItemIndex() const { return m_list->ItemIndex(); }
    void SetItemIndex(int index) { m_list->SetItemIndex(index); }

    // Batches item changes: rows are synchronised once by the last EndUpdate.
    void BeginUpdate() { m_updates.Begin(); }
    void EndUpdate() { m_updates.End(); }
    int UpdateCount() const { return m_updates.Count(); }
    // The load-completion step, run once the stored values are in: rows, header and, with
    // AutoThemeAdapt, the theme colours.
    void Loaded();

    // ---- conversions (overridable) -------------------------------------------------------
    virtual QString TodoStatusToString(TTodoStatus status);
    virtual QString TodoPriorityToString(TTodoPriority priority);
    // Raise EConversionFunctionException for an unknown text.
    virtual TTodoStatus TodoStatusFromString(const QString& text);
    virtual TTodoPriority TodoPriorityFromString(const QString& text);
    QString TodoStatusCommaText() const { return StatusCommaText(m_statusStrings); }
    QString TodoPriorityCommaText() const { return PriorityCommaText(m_priorityStrings); }
    // Major in the top byte, then minor, release and build.
    static std::uint32_t GetVersionNr();
    static QString GetVersionString();

    // Value texts as the cells show them.
    QString DateText(TDateTime value) const;
    // a after b positive, before negative, by the sort column's kind and direction.
    int CompareItems(const TTodoItem& a, const TTodoItem& b) const;

    // ---- clipboard -----------------------------------------------------------------------
    // Each does nothing without a selected row (paste: without the format on the clipboard).
    void CopyToClipboard();
    void CutToClipboard();
    void PasteFromClipboard();

    // ---- sorting -------------------------------------------------------------------------
    bool Sorted() const { return m_sorted; } // false
    void SetSorted(bool sorted);
    int SortColumn() const { return m_sortColumn; } // 0
    void SetSortColumn(int column);
    TSortDirection SortDirection() const { return m_sortDirection; } // sdAscending
    void SetSortDirection(TSortDirection direction);
    // Sorts the items now; the selected item stays selected at its new row.
    void Sort();

    // ---- navigation and editing ------------------------------------------------------------
    // The column keyboard editing uses and the header and rows highlight; -1 for none.
    int FocusColumn() const { return m_focusColumn; } // 0
    void SetFocusColumn(int column);
    bool Editable() const { return m_editable; } // true
    void SetEditable(bool on) { m_editable = on; }
    // Text editors open with all text selected (unless a typed character opened them).
    bool EditSelectAll() const { return m_editSelectAll; } // false
    void SetEditSelectAll(bool on) { m_editSelectAll = on; }
    // After Enter in an editor, editing moves on to the next column.
    bool AutoAdvanceEdit() const { return m_autoAdvanceEdit; } // false
    void SetAutoAdvanceEdit(bool on) { m_autoAdvanceEdit = on; }
    // Which editor dates get: the date-time picker (tcDefaultCalendar) or the picker that
    // drops down the month calendar (tcPlannerCalendar).
    TCalendarType CalendarType() const { return m_calendarType; } // tcPlannerCalendar
    void SetCalendarType(TCalendarType type) { m_calendarType = type; }
    // Width of the priority drop-down; 0 or less: the cell's width.
    int PriorityListWidth() const { return m_priorityListWidth; } // -1
    void SetPriorityListWidth(int width) { m_priorityListWidth = width; }
    // Width of the status and category drop-downs, as PriorityListWidth; not a stored
    // setting.
    int StatusListWidth() const { return m_statusListWidth; } // -1
    void SetStatusListWidth(int width) { m_statusListWidth = width; }
    // The choices of the category drop-down.
    TStringList& Category() { return m_category; } // empty
    void SetCategory(const TStringList& choices) { m_category.Assign(choices); }
    // The editors' colours, read from and written to the editors themselves.
    TEditColors& EditColors() { return *m_editColors; }
    // The editors, made once and hidden; the open one, or null.
    const TTodoEditors& Editors() const { return *m_editors; }
    QWidget* OpenEditor() const { return m_openEditor; }
    bool AutoInsertItem() const { return m_autoInsertItem; } // true
    void SetAutoInsertItem(bool on) { m_autoInsertItem = on; }
    bool AutoDeleteItem() const { return m_autoDeleteItem; } // true
    void SetAutoDeleteItem(bool on) { m_autoDeleteItem = on; }
    bool HintShowFullText() const { return m_hintShowFullText; } // false
    void SetHintShowFullText(bool on);
    // Starts editing a cell: selects the row, closes an open editor, and opens the editor of
    // the column's kind (or toggles a completion check, or sets a completion from the click
    // on its bar). A column out of range edits the notes over the preview line when Preview
    // is on. key is the typed character that started the edit; mouse, in the inner list's
    // pixels, where a click started it.
    virtual void StartEdit(int row, int column, std::optional<QChar> key, TPoint mouse,
                           bool byMouse);
    // Closes the open editor: stores its value, hides it, runs DoEditDone (also for an
    // unchanged value) and gives the rows the focus. Nothing happens with no editor open.
    // Called when the editor is left, when a header section is pressed with the left button
    // (before the press sorts) and before the rows scroll by a scroll bar or the wheel.
    virtual void EndEdit();
    // After Enter in an editor: with AutoAdvanceEdit, the next column is focused and edited
    // (past the last column only the preview notes, with Preview on).
    void AdvanceEdit();
    // Runs what a key, a click or an editor asked for. Nothing may leave an event handler,
    // so an error raised on the way is shown to the user here and goes no further.
    void HandleUserAction(const std::function<void()>& action);

    // ---- container ---------------------------------------------------------------------------
    TBorderStyle BorderStyle() const { return m_borderStyle; } // bsSingle
    void SetBorderStyle(TBorderStyle style);
    bool TabStop() const { return m_tabStop; } // false
    void SetTabStop(bool on);
    // The inner list's drag settings.
    TDragMode DragMode() const { return m_list->DragMode(); } // dmManual
    void SetDragMode(TDragMode mode) { m_list->SetDragMode(mode); }
    TCursor DragCursor() const { return m_list->DragSupport().DragCursor(); } // crDrag
    void SetDragCursor(TCursor cursor) { m_list->DragSupport().SetDragCursor(cursor); }

    // ---- header --------------------------------------------------------------------------
    int HeaderHeight() const { return m_headerHeight; } // 22
    void SetHeaderHeight(int height);
    TFont& HeaderFont() { return m_header->Font(); }
    TColor HeaderColor() const { return m_header->Color(); } // 0xFCE1CB
    void SetHeaderColor(TColor c) { m_header->SetColor(c); }
    TColor HeaderColorTo() const { return m_header->ColorTo(); } // 0xE0A57D
    void SetHeaderColorTo(TColor c) { m_header->SetColorTo(c); }
    TColor HeaderActiveColor() const { return m_header->ActiveColor(); } // 0x94E6FB
    void SetHeaderActiveColor(TColor c) { m_header->SetActiveColor(c); }
    TColor HeaderActiveColorTo() const { return m_header->ActiveColorTo(); } // 0x1595EE
    void SetHeaderActiveColorTo(TColor c) { m_header->SetActiveColorTo(c); }
    TImageList* HeaderImages() const { return m_header->Images(); } // nullptr
    void SetHeaderImages(TImageList* images) { m_header->SetImages(images); }
    bool HeaderDragDrop() const { return m_header->SectionDragDrop(); } // false
    void SetHeaderDragDrop(bool on) { m_header->SetSectionDragDrop(on); }
    bool AutoThemeAdapt() const { return m_autoThemeAdapt; } // false
    void SetAutoThemeAdapt(bool on) { m_autoThemeAdapt = on; }
    // 0 blue, 1 silver, 2 olive, 3 classic.
    void SetHeaderStyle(int style);
    // The style a theme name gives: "NormalColor" 0, "HomeStead" 2, "Metallic" 1, else 3.
    static int HeaderStyleForTheme(const QString& themeName);
    // Sections follow the columns (text, image, width), the first narrowed by the
    // horizontal scroll position.
    void UpdateHeader();

    // ---- painting ------------------------------------------------------------------------
    TColor Color() const { return m_list->Color(); } // clWindow
    void SetColor(TColor color) { m_list->SetColor(color); }
    int ItemHeight() const { return m_itemHeight; } // 22
    void SetItemHeight(int height);
    bool Preview() const { return m_preview; } // false
    void SetPreview(bool on);
    int PreviewHeight() const { return m_previewHeight; } // 0
    void SetPreviewHeight(int height);
    TFont& PreviewFont() { return m_previewFont; }         // colour clBlue
    TColor PreviewColor() const { return m_previewColor; } // clNone
    void SetPreviewColor(TColor c) { setPaint(m_previewColor, c); }
    TColor PreviewColorTo() const { return m_previewColorTo; } // clNone
    void SetPreviewColorTo(TColor c) { setPaint(m_previewColorTo, c); }
    TFont& CompletionFont() { return m_completionFont; }       // clGray, struck out
    TFont& PriorityFont() { return m_priorityFont; }           // clRed
    TColor SelectionColor() const { return m_selectionColor; } // clHighlight
    void SetSelectionColor(TColor c) { setPaint(m_selectionColor, c); }
    TColor SelectionColorTo() const { return m_selectionColorTo; } // clNone
    void SetSelectionColorTo(TColor c) { setPaint(m_selectionColorTo, c); }
    TColor SelectionFontColor() const { return m_selectionFontColor; } // clHighlightText
    void SetSelectionFontColor(TColor c) { setPaint(m_selectionFontColor, c); }
    bool ShowSelection() const { return m_showSelection; } // true
    void SetShowSelection(bool on) { setPaint(m_showSelection, on); }
    TColor ActiveColumnColor() const { return m_activeColumnColor; } // clWhite
    void SetActiveColumnColor(TColor c) { setPaint(m_activeColumnColor, c); }
    TColor ActiveItemColor() const { return m_activeItemColor; } // clNone
    void SetActiveItemColor(TColor c) { setPaint(m_activeItemColor, c); }
    TColor ActiveItemColorTo() const { return m_activeItemColorTo; } // clNone
    void SetActiveItemColorTo(TColor c) { setPaint(m_activeItemColorTo, c); }
    TGridLineStyle GridLines() const { return m_gridLines; } // glsAlways
    void SetGridLines(TGridLineStyle style) { setPaint(m_gridLines, style); }
    TColor GridLineColor() const { return m_gridLineColor; } // clSilver
    void SetGridLineColor(TColor c) { setPaint(m_gridLineColor, c); }
    bool StretchLastColumn() const { return m_stretchLastColumn; } // true
    void SetStretchLastColumn(bool on) { setPaint(m_stretchLastColumn, on); }
    bool ShowPriorityText() const { return m_showPriorityText; } // true
    void SetShowPriorityText(bool on) { setPaint(m_showPriorityText, on); }
    bool CompletionGraphic() const { return m_completionGraphic; } // true
    void SetCompletionGraphic(bool on) { setPaint(m_completionGraphic, on); }
    // Not owned; must outlive the list or be set back to null.
    TImageList* Images() const { return m_images; } // nullptr
    void SetImages(TImageList* images) { setPaint(m_images, images); }
    TBitmap& HandleGlyph() { return m_handleGlyph; } // empty: the built-in note pad
    TProgressLook& ProgressLook() { return m_progressLook; }
    TCompleteCheck& CompleteCheck() { return m_completeCheck; }
    // Date texts: the pattern, and the text of a zero date (empty: format it too).
    const QString& DateFormat() const { return m_dateFormat; } // the short date format
    void SetDateFormat(const QString& pattern) { setPaint(m_dateFormat, pattern); }
    const QString& NullDate() const { return m_nullDate; } // "None"
    void SetNullDate(const QString& text) { setPaint(m_nullDate, text); }
    bool ScrollHorizontal() const { return m_list->ScrollHorizontal(); } // false
    void SetScrollHorizontal(bool on) { m_list->SetScrollHorizontal(on); }
    // The main line of a row; the inner rows are taller by PreviewHeight with Preview on.
    int RowHeight() const { return m_itemHeight; }

    // ---- events --------------------------------------------------------------------------
    std::function<void(QWidget& sender, TTodoStatus status, QString& text)> OnStatusToString;
    std::function<void(QWidget& sender, const QString& text, TTodoStatus& status)> OnStringToStatus;
    std::function<void(QWidget& sender, TTodoPriority priority, QString& text)> OnPriorityToString;
    std::function<void(QWidget& sender, const QString& text, TTodoPriority& priority)>
        OnStringToPriority;
    std::function<void(QWidget& sender, int column)> OnHeaderClick;
    std::function<void(QWidget& sender, int column)> OnHeaderRightClick;
    std::function<void(QWidget& sender, TTodoItem* item)> OnItemSelect;
    std::function<void(QWidget& sender, TTodoItem& item, bool& allow)> OnItemInsert;
    std::function<void(QWidget& sender, TTodoItem& item, bool& allow)> OnItemDelete;
    std::function<void(QWidget& sender, int itemIndex)> OnCompleteClick;
    std::function<void(QWidget& sender)> OnEditStart;
    std::function<void(QWidget& sender)> OnEditDone;
    // The inner list's drag events, with the list as sender (DragDrop.h).
    std::function<void(QWidget& sender, QWidget* source, int x, int y, TDragState state,
                       bool& accept)>
        OnDragOver;
    std::function<void(QWidget& sender, QWidget* source, int x, int y)> OnDragDrop;
    std::function<void(QWidget& sender)> OnStartDrag;
    std::function<void(QWidget& sender, QWidget* target, int x, int y)> OnEndDrag;

    // ---- notifications (overridable) ---------------------------------------------------------
    virtual bool DoItemDelete(TTodoItem& item);
    virtual bool DoItemInsert(TTodoItem& item);
    virtual void DoItemSelect(TTodoItem* item);
    virtual void DoEditDone(TTodoData kind, TTodoItem* item);
    virtual void DoEditStart();

protected:
    void Paint(TCanvas& canvas) override;
    void Resize() override;
    void changeEvent(QEvent* event) override;

private:
    void createEditors();
    void editorDone(bool advance);
    // looks is null for an editor that is none of ours (the planner date editor).
    void showEditor(QWidget& editor, TInplaceEditor* looks, const TRect& rect, const TFont& font);
    void dropDownEditor(QWidget& editor, TInplaceEditor& looks, const TRect& rect, int width,
                        int height, const TFont& font);
    void openDateEditor(TTodoItem& item, TTodoData kind, const TRect& rect, TPoint mouse,
                        bool byMouse, const TFont& font);
    void completionClicked(TTodoItem& item, const TRect& rect, int x);
    void storeValue(QWidget& editor, TTodoData kind, TTodoItem& item);
    TTodoItem* editedItem() const;
    void layoutChildren();
    void updateRowHeight();
    void routeInnerEvents();
    void headerClick(int section);
    void applyThemeColors();
    template <class T>
    void setPaint(T& field, T value)
    {
        if (field == value)
            return;
        field = value;
        m_list->update();
    }

    TTodoHeader* m_header; // children
    TTodoListBox* m_list;
    TStatusStrings m_statusStrings;
    TPriorityStrings m_priorityStrings;
    TUpdateCounter m_updates;

    bool m_sorted = false;
    int m_sortColumn = 0;
    TSortDirection m_sortDirection = TSortDirection::sdAscending;
    int m_focusColumn = 0;
    bool m_editable = true;
    bool m_editSelectAll = false;
    bool m_autoAdvanceEdit = false;
    TCalendarType m_calendarType = TCalendarType::tcPlannerCalendar;
    int m_priorityListWidth = -1;
    int m_statusListWidth = -1;
    TStringList m_category;
    std::unique_ptr<TTodoEditors> m_editors;
    std::unique_ptr<TEditColors> m_editColors;
    // The edit in progress: the open editor, the item it edits and the column's kind.
    QWidget* m_openEditor = nullptr;
    TTodoItem* m_editItem = nullptr;
    TTodoData m_editKind = TTodoData::tdSubject;
    bool m_destroying = false;
    bool m_autoInsertItem = true;
    bool m_autoDeleteItem = true;
    bool m_hintShowFullText = false;
    TBorderStyle m_borderStyle = TBorderStyle::bsSingle;
    bool m_tabStop = false;
    int m_headerHeight = 22;
    bool m_autoThemeAdapt = false;

    int m_itemHeight = 22;
    bool m_preview = false;
    int m_previewHeight = 0;
    TFont m_previewFont;
    TColor m_previewColor = clNone;
    TColor m_previewColorTo = clNone;
    TFont m_completionFont;
    TFont m_priorityFont;
    TColor m_selectionColor = clHighlight;
    TColor m_selectionColorTo = clNone;
    TColor m_selectionFontColor = clHighlightText;
    bool m_showSelection = true;
    TColor m_activeColumnColor = clWhite;
    TColor m_activeItemColor = clNone;
    TColor m_activeItemColorTo = clNone;
    TGridLineStyle m_gridLines = TGridLineStyle::glsAlways;
    TColor m_gridLineColor = clSilver;
    bool m_stretchLastColumn = true;
    bool m_showPriorityText = true;
    bool m_completionGraphic = true;
    TImageList* m_images = nullptr;
    TBitmap m_handleGlyph;
    TProgressLook m_progressLook;
    TCompleteCheck m_completeCheck;
    QString m_dateFormat;
    QString m_nullDate = QStringLiteral("None");
};
