// The inner list's rows, keyboard, mouse, hints and horizontal scrolling.
#include "comp/TodoList/TodoListBox.h"

#include "comp/TodoList/TodoList.h"
#include "platform/controls/DragDrop.h"
#include "platform/controls/HintWindow.h"
#include "platform/core/DateFormat.h"
#include "platform/core/RaiseEvent.h"
#include "platform/gfx/Canvas.h"

#include <QEvent>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QRegularExpression>
#include <QScrollBar>
#include <algorithm>

// The box is created as a child of the owning list and keeps a reference to it; the item and
// column collections are built with this box as their owner.
TTodoListBox::TTodoListBox(TCustomTodoList& list)
    : TCustomListBox(&list), m_list(list), m_items(this), m_columns(this)
{
    // Horizontal scrolling shifts every cell, so the header outside this box is laid out again on
    // each change of the scroll position to stay in line with the columns.
    connect(HorzScrollBar(), &QScrollBar::valueChanged, this, [this] { m_list.UpdateHeader(); });
}

TTodoListBox::~TTodoListBox() = default;

// ---- rows --------------------------------------------------------------------------------

void TTodoListBox::UpdateRowCount()
{
    // While the list is inside a batch (UpdateCount above zero), the row count is left untouched
    // until the count is back at zero.
    if (m_list.UpdateCount() > 0)
        return;
    // The selection is remembered before resizing because shrinking can clear it: with row 7
    // selected and the count dropping to 5, a cleared selection comes back as row min(7, 4) = 4.
    const int before = ItemIndex();
    const int count = m_items.Count();
    // An unchanged count needs no resize and no new horizontal extent.
    if (count == Count())
        return;
    SetCount(count);
    if (ItemIndex() < 0 && before >= 0 && count > 0)
        SetItemIndex(std::min(before, count - 1));
    UpdateHorizontalExtent();
}

void TTodoListBox::TodoItemChanged(int index)
{
    // Indices outside the current rows are ignored, since during a batch the item collection can
    // run ahead of Count().
    if (index >= 0 && index < Count())
        InvalidateItem(index);
}

void TTodoListBox::TodoItemsChanged()
{
    // Inside a batch the row count stands still, so neither the selection nor the rows can
    // have moved; the batch's end synchronises and repaints once for every item added.
    if (m_list.UpdateCount() > 0)
        return;
    // UpdateRowCount may clear or move the selection; the old index is put back whenever that row
    // still exists.
    const int selected = ItemIndex();
    UpdateRowCount();
    if (selected >= 0 && selected < Count() && ItemIndex() != selected)
        SetItemIndex(selected);
    update();
}

void TTodoListBox::TodoColumnsChanged(bool sizes)
{
    // Every column change repaints the rows and the header; only a change of widths (sizes true)
    // can alter the total width the horizontal extent is built from.
    update();
    m_list.UpdateHeader();
    if (sizes)
        UpdateHorizontalExtent();
}

const TFont& TTodoListBox::TodoColumnFont() const
{
    // The font returned under this name is the owning list's font.
    return m_list.Font();
}

void TTodoListBox::SetScrollHorizontal(bool on)
{
    // Setting the same value again does nothing, so no relayout or repaint happens.
    if (on == m_scrollHorizontal)
        return;
    m_scrollHorizontal = on;
    UpdateHorizontalExtent();
    update();
}

void TTodoListBox::UpdateHorizontalExtent()
{
    const int total = m_columns.TotalWidth();
    // The extent is the total column width only when scrolling is on and the columns overflow;
    // e.g. total 600 and client width 400 give an extent of 600, while a total of 300 gives 0 and
    // no range to scroll.
    SetHorizontalExtent(m_scrollHorizontal && total > ClientRect().Width() ? total : 0);
    if (!m_scrollHorizontal)
        SetHorzScrollPos(0);
    m_list.UpdateHeader();
}

// ---- geometry ----------------------------------------------------------------------------

int TTodoListBox::ColumnAtX(int x) const
{
    // Cell positions are shifted by the scroll position only while horizontal scrolling is on.
    const int scroll = m_scrollHorizontal ? HorzScrollPos() : 0;
    int left = -scroll;
    for (int c = 0; c < m_columns.Count(); ++c) {
        int right = left + m_columns[c].Width();
        // With scrolling off and StretchLastColumn set, the last column reaches the client's right
        // edge; e.g. widths 100 and 150 with client right 400 make column 1 cover x 100..399.
        if (c == m_columns.Count() - 1 && !m_scrollHorizontal && m_list.StretchLastColumn())
            right = std::max(right, ClientRect().Right);
        if (x >= left && x < right)
            return c;
        left = right;
    }
    // -1 means x lies left of the first column (after scrolling) or right of the last one.
    return -1;
}

TRect TTodoListBox::CellRect(int row, int column) const
{
    const TRect r = ItemRect(row);
    // Uses the same layout rules as ColumnAtX, so a clicked x and the rectangle drawn for that
    // column agree.
    int left = r.Left - (m_scrollHorizontal ? HorzScrollPos() : 0);
    for (int c = 0; c < column && c < m_columns.Count(); ++c)
        left += m_columns[c].Width();
    // A column index out of range gives a rectangle of zero width that starts after all the
    // columns.
    int right = left + (column >= 0 && column < m_columns.Count() ? m_columns[column].Width() : 0);
    if (column == m_columns.Count() - 1 && !m_scrollHorizontal && m_list.StretchLastColumn() &&
        right < ClientRect().Right)
        right = ClientRect().Right;
    // The cell covers only the first RowHeight pixels of the item; the area below that (the
    // preview part, as HintAt and MouseUp treat it) is not part of any cell.
    return {left, r.Top, right, r.Top + m_list.RowHeight()};
}

// ---- hints -------------------------------------------------------------------------------

QString TTodoListBox::CellHintText(int row, int column) const
{
    // An empty result means "no hint" to HintAt.
    if (row < 0 || row >= m_items.Count() || column < 0 || column >= m_columns.Count())
        return {};
    const TTodoItem& item = m_items[row];
    switch (m_columns[column].TodoData()) {
    case TTodoData::tdSubject:
        return item.Subject();
    case TTodoData::tdResource:
        return item.Resource();
    case TTodoData::tdProject:
        return item.Project();
    case TTodoData::tdCategory:
        return item.Category();
    case TTodoData::tdCompletion:
        // When CompletionGraphic is set, the column shows no text, so nothing is offered as a
        // hint.
        return m_list.CompletionGraphic() ? QString() : QString::number(item.Completion());
    case TTodoData::tdNotes:
        // When Preview is on, no hint is given for the notes column.
        return m_list.Preview() ? QString() : item.Notes().Text();
    case TTodoData::tdPriority:
        return m_list.PriorityStrings().Text(item.Priority());
    case TTodoData::tdDueDate:
        return FormatDateTime(m_list.DateFormat(), item.DueDate());
    case TTodoData::tdCompletionDate:
        return FormatDateTime(m_list.DateFormat(), item.CompletionDate());
    case TTodoData::tdCreationDate:
        return FormatDateTime(m_list.DateFormat(), item.CreationDate());
    case TTodoData::tdStatus:
        return m_list.StatusStrings().Text(item.Status());
    case TTodoData::tdTotalTime:
        return TotalTimeText(item.TotalTime());
    default:
        // Columns with no text (image, complete, handle) give no hint.
        return {};
    }
}

QString TTodoListBox::HintAt(TPoint p, TRect& cell)
{
    const int row = ItemAtPos(p, true);
    const int column = ColumnAtX(p.X);
    // Points in the preview area below the row's first RowHeight pixels get no hint.
    if (row < 0 || column < 0 || p.Y >= ItemRect(row).Top + m_list.RowHeight())
        return {};
    const QString text = CellHintText(row, column);
    // Text that is only whitespace gives no hint.
    if (text.trimmed().isEmpty())
        return {};
    cell = CellRect(row, column);
    const QFontMetrics metrics(m_columns[column].Font().ToQFont());
    // Multi-line notes: the widest line decides.
    int width = 0;
    static const QRegularExpression breaks(QStringLiteral("\r\n|\r|\n"));
    for (const QString& line : text.trimmed().split(breaks))
        width = std::max(width, metrics.horizontalAdvance(line));
    // A hint appears only when the text is wider than the cell; e.g. a widest line of 180 px in a
    // 120 px cell gives a hint, one of 100 px does not.
    if (width <= cell.Width())
        return {};
    // The untrimmed text is returned; trimming was used only for the test and the width.
    return text;
}

// ---- keyboard ----------------------------------------------------------------------------

bool TTodoListBox::event(QEvent* event)
{
    // While an editor is open the keys are its own: one it leaves unhandled (Insert, Page
    // Down, Delete in a spin box) comes up to its parent, these rows, and must not insert,
    // move or delete here.
    if ((event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease) &&
        m_list.OpenEditor()) {
        // Returning true after accepting keeps the base list box from ever handling the key.
        event->accept();
        return true;
    }
    // Tab would move the focus before it reached the keys; with UseTab it is ours.
    if (event->type() == QEvent::KeyPress && m_useTab) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) {
            // Calling the key handling directly and returning true bypasses the base event, which
            // would otherwise treat Tab as focus traversal.
            keyPressEvent(key);
            return true;
        }
    }
    return TCustomListBox::event(event);
}

void TTodoListBox::moveFocusColumn(int delta)
{
    // Left steps back from any column past the first, even one beyond the columns that
    // remain after some were removed; right stops at the last column.
    const int focus = m_list.FocusColumn();
    // E.g. with 4 columns, Right at focus 3 stays put, while Left at focus 6 moves to 5.
    if (delta < 0 ? focus <= 0 : focus >= m_columns.Count() - 1)
        return;
    m_list.SetFocusColumn(focus + delta);
    // The selected row is repainted so it reflects the new focus column.
    InvalidateItem(ItemIndex());
}

void TTodoListBox::insertItem()
{
    TTodoItem& item = m_items.Add();
    const TDateTime now = Now();
    item.SetCreationDate(now);
    // The new item is created now and is due at now + 1; its completion date starts equal to the
    // due date.
    item.SetDueDate(now + 1);
    item.SetCompletionDate(item.DueDate());
    // DoItemInsert returning false vetoes the insert, and the just-added item is deleted again.
    if (!m_list.DoItemInsert(item)) {
        m_items.Delete(item.Index());
        return;
    }
    SetItemIndex(item.Index());
    int subject = -1;
    // If several columns show the subject, the last one wins because the loop does not stop at the
    // first.
    for (int c = 0; c < m_columns.Count(); ++c)
        if (m_columns[c].TodoData() == TTodoData::tdSubject)
            subject = c;
    if (subject >= 0)
        m_list.SetFocusColumn(subject);
    m_list.HandleUserAction(
        [&] { m_list.StartEdit(item.Index(), m_list.FocusColumn(), std::nullopt, {}, false); });
}

void TTodoListBox::deleteSelected()
{
    // Collect first: each deletion renumbers the rows after it.
    std::vector<TTodoItem*> chosen;
    for (int i = 0; i < m_items.Count(); ++i)
        if (Selected(i))
            chosen.push_back(&m_items[i]);
    for (TTodoItem* item : chosen)
        if (m_list.DoItemDelete(*item))
            m_items.Delete(item->Index());
}

void TTodoListBox::KeyDown(int& key, TShiftState shift)
{
    if (key == VK_LEFT || key == VK_RIGHT) {
        // Left and Right are handled before OnKeyDown is raised; setting the key to 0 hides it
        // from everything after.
        moveFocusColumn(key == VK_LEFT ? -1 : 1);
        key = 0;
        return;
    }
    Raise(m_list.OnKeyDown, m_list, key, shift);
    const bool ctrl = shift.Contains(TShiftStateItem::ssCtrl);
    switch (key) {
    case VK_TAB:
        moveFocusColumn(shift.Contains(TShiftStateItem::ssShift) ? -1 : 1);
        return;
    case VK_F2:
    case VK_SPACE:
        // Ctrl+Space in a multi-select list falls through to the base list box; otherwise F2 or
        // Space starts editing the selected row's focus column, and the key never reaches the
        // base.
        if (!(key == VK_SPACE && ctrl && MultiSelect())) {
            if (ItemIndex() >= 0)
                m_list.HandleUserAction([this] {
                    m_list.StartEdit(ItemIndex(), m_list.FocusColumn(), std::nullopt, {}, false);
                });
            return;
        }
        break;
    case VK_INSERT:
        if (m_list.AutoInsertItem())
            insertItem();
        return;
    case VK_DELETE:
        if (m_list.AutoDeleteItem())
            deleteSelected();
        return;
    case 'C':
    case 'V':
    case 'X':
        // Without Ctrl these letters fall through to the base handling.
        if (ctrl) {
            if (key == 'C')
                m_list.CopyToClipboard();
            else if (key == 'V')
                m_list.PasteFromClipboard();
            else
                m_list.CutToClipboard();
            return;
        }
        break;
    default:
        break;
    }
    TCustomListBox::KeyDown(key, shift);
}

void TTodoListBox::KeyPress(QChar& key)
{
    TCustomListBox::KeyPress(key);
    const ushort code = key.unicode();
    // Codes 48–57 are ASCII digits; 65–122 covers A–Z, a–z and the six characters between them.
    // Such a key opens the editor with that character as its first input.
    if (((code >= 48 && code <= 57) || (code >= 65 && code <= 122)) && m_list.Editable() &&
        ItemIndex() >= 0)
        m_list.HandleUserAction(
            [&] { m_list.StartEdit(ItemIndex(), m_list.FocusColumn(), key, {}, false); });
}

void TTodoListBox::SelectionChanged()
{
    TCustomListBox::SelectionChanged();
    // After the base has updated the selection, the list reports its selected item.
    m_list.DoItemSelect(m_list.Selected());
}

void TTodoListBox::UserScrolling()
{
    // Scrolling closes any open editor, so it does not stay over a row that has moved away.
    m_list.HandleUserAction([this] { m_list.EndEdit(); });
}

// ---- mouse -------------------------------------------------------------------------------

void TTodoListBox::MouseMove(TShiftState shift, int x, int y)
{
    TCustomListBox::MouseMove(shift, x, y);
    if (!m_list.HintShowFullText())
        return;
    TRect cell;
    const QString text = HintAt({x, y}, cell);
    if (text.isEmpty()) {
        // Moving off every over-wide cell hides a hint that is showing.
        if (m_hint)
            m_hint->CancelHint();
        return;
    }
    if (!m_hint) {
        // The hint window is created the first time a hint is needed and is owned by this box.
        m_hint = std::make_unique<THintWindow>();
        // The hint lies exactly over the cell: the pointer must stay the list's, or the list
        // would see it leave the moment the hint appears.
        m_hint->setWindowFlag(Qt::WindowTransparentForInput);
    }
    const QPoint topLeft = mapToGlobal(QPoint(cell.Left, cell.Top));
    // The hint starts on the cell in screen coordinates and only grows; e.g. a 120×18 cell whose
    // text needs 200×36 gets a 200×36 hint.
    TRect screen = Bounds(topLeft.x(), topLeft.y(), cell.Width(), cell.Height());
    const TRect needed = m_hint->CalcHintRect(ClientRect().Width(), text);
    screen.Right = std::max(screen.Right, screen.Left + needed.Width());
    screen.Bottom = std::max(screen.Bottom, screen.Top + needed.Height());
    // A visible hint with the same text and place is left alone, so moving within one cell does
    // not show it again.
    if (m_hint->isVisible() && m_hint->Text() == text && m_hint->HintRect() == screen)
        return;
    m_hint->ActivateHint(screen, text);
}

void TTodoListBox::CancelHint()
{
    if (m_hint)
        m_hint->CancelHint();
}

void TTodoListBox::leaveEvent(QEvent* event)
{
    // A hint left behind would hang over a cell the pointer is no longer on.
    CancelHint();
    TCustomListBox::leaveEvent(event);
}

void TTodoListBox::MouseUp(TMouseButton button, TShiftState shift, int x, int y)
{
    TCustomListBox::MouseUp(button, shift, x, y);
    // Only a left click on an editable list can start an edit.
    if (button != TMouseButton::mbLeft || !m_list.Editable())
        return;
    const int row = ItemAtPos({x, y}, true);
    if (row < 0)
        return;
    // A Ctrl-click without Shift or Alt still moves the focus column but starts no edit.
    const bool onlyCtrl = shift.Contains(TShiftStateItem::ssCtrl) &&
                          !shift.Contains(TShiftStateItem::ssShift) &&
                          !shift.Contains(TShiftStateItem::ssAlt);
    TControlDragSupport& drag = DragSupport();
    // A drag that was started by this box's mouse-down is ended without a drop before the editor
    // opens.
    const auto cancelDrag = [&] {
        if (TDragManager::Instance().Source() == &drag)
            drag.EndDrag(false);
    };
    // A click in the preview area below the row edits the notes there, with column -1 and the
    // click point passed on.
    if (m_list.Preview() && y >= ItemRect(row).Top + m_list.RowHeight()) {
        cancelDrag();
        m_list.HandleUserAction([&] { m_list.StartEdit(row, -1, std::nullopt, {x, y}, true); });
        return;
    }
    const int column = ColumnAtX(x);
    if (column < 0)
        return;
    // The focus column follows the click even when the column cannot be edited.
    m_list.SetFocusColumn(column);
    InvalidateItem(row);
    if (!m_columns[column].Editable())
        return;
    cancelDrag();
    if (!onlyCtrl)
        m_list.HandleUserAction([&] { m_list.StartEdit(row, column, std::nullopt, {x, y}, true); });
}
