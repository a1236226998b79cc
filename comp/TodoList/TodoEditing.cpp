// In-place editing of the to-do list: making the editors, opening the one a cell's kind
// needs, taking its value back into the item, and moving on to the next column.
//
// Three choices of ours: the integer spin editor stores its value like the number editor
// (Completion, and Complete at 100); a list closed with no entry selected stores nothing for
// a priority or a status (and an empty category); a number or total time that is no number
// (an empty text, say) keeps the item's value. The edit closes in every case. Escape in a
// text editor that a typed character opened goes back to the item's value, not to that
// character: Escape never changes a value.
#include "comp/TodoList/TodoEditing.h"

#include "comp/PlannerDatePicker/PlannerDatePicker.h"
#include "comp/TodoList/TodoDatePicker.h"
#include "comp/TodoList/TodoEditColors.h"
#include "comp/TodoList/TodoEditors.h"
#include "comp/TodoList/TodoList.h"
#include "comp/TodoList/TodoSpinEditor.h"
#include "platform/controls/ErrorBox.h"
#include "platform/controls/PopupWindow.h"
#include "platform/core/DateFormat.h"
#include "platform/core/RaiseEvent.h"

#include <QApplication>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <algorithm>

namespace {

// Puts a click into a control as if the user had made it there, so that the caret lands
// where the user clicked the cell.
void replayClick(QWidget& control, QPoint p)
{
    QWidget* target = control.childAt(p);
    if (!target)
        target = &control;
    const QPoint local = target->mapFrom(&control, p);
    const QPoint global = target->mapToGlobal(local);
    QMouseEvent press(QEvent::MouseButtonPress, local, global, Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QCoreApplication::sendEvent(target, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, local, global, Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QCoreApplication::sendEvent(target, &release);
}

TRect shrunk(const TRect& r, int dx, int dy)
{
    return {r.Left + dx, r.Top + dy, r.Right - dx, r.Bottom - dy};
}

bool isDigit(std::optional<QChar> key)
{
    return key && *key >= QLatin1Char('0') && *key <= QLatin1Char('9');
}

} // namespace

void TCustomTodoList::createEditors()
{
    m_editors = std::make_unique<TTodoEditors>();
    TTodoEditors& e = *m_editors;
    e.DropDown = new TPopupWindow(m_list);
    e.Text = new TInplaceEdit(m_list);
    e.Number = new TInplaceEdit(m_list);
    e.Number->SetDigitsOnly(true);
    e.IntegerSpin = new TInplaceSpinEdit(m_list);
    e.Memo = new TInplaceMemo(m_list);
    e.PriorityList = new TInplaceODListBox(m_list);
    e.ChoiceList = new TInplaceListBox(m_list);
    e.RealSpin = new TInplaceFloatSpinEdit(m_list);
    e.DefaultDate = new TTodoDateTimePicker(m_list);

    const auto bind = [this](QWidget& widget, TInplaceEditor& editor) {
        widget.hide();
        editor.Font().Assign(Font());
        editor.OnDone = [this](QWidget&, bool advance) { editorDone(advance); };
        editor.OnExit = [this](QWidget&) { HandleUserAction([this] { EndEdit(); }); };
    };
    bind(*e.Text, *e.Text);
    bind(*e.Number, *e.Number);
    bind(*e.IntegerSpin, *e.IntegerSpin);
    bind(*e.Memo, *e.Memo);
    bind(*e.PriorityList, *e.PriorityList);
    bind(*e.ChoiceList, *e.ChoiceList);
    bind(*e.RealSpin, *e.RealSpin);
    bind(*e.DefaultDate, *e.DefaultDate);
    e.DropDown->hide();
    e.DropDown->OnDeactivate = [this](QWidget&) { HandleUserAction([this] { EndEdit(); }); };

    // The planner date editor reports leaving it itself; a visit to its own calendar is not
    // leaving.
    e.PlannerDate = new TPlannerDatePicker(m_list);
    e.PlannerDate->hide();
    e.PlannerDate->Font().Assign(Font());
    e.PlannerDate->OnExit = [this](QWidget&) { HandleUserAction([this] { EndEdit(); }); };

    m_editColors =
        std::make_unique<TEditColors>(e.Text, e.Memo, e.IntegerSpin, e.PriorityList, e.ChoiceList,
                                      *e.DefaultDate, *e.PlannerDate, e.PlannerDate->Calendar());
}

void TCustomTodoList::HandleUserAction(const std::function<void()>& action)
{
    if (m_destroying)
        return;
    try {
        action();
    } catch (const Exception& e) {
        ShowErrorBox(this, e.Message());
    } catch (const std::exception& e) {
        ShowErrorBox(this, QString::fromUtf8(e.what()));
    }
}

void TCustomTodoList::editorDone(bool advance)
{
    HandleUserAction([this, advance] {
        EndEdit();
        if (advance)
            AdvanceEdit();
    });
}

void TCustomTodoList::AdvanceEdit()
{
    if (!m_autoAdvanceEdit || m_focusColumn >= Columns().Count())
        return;
    SetFocusColumn(m_focusColumn + 1);
    // Posted rather than called: the editor that ended is still inside its key handler.
    QCoreApplication::postEvent(m_list,
                                new QKeyEvent(QEvent::KeyPress, Qt::Key_F2, Qt::NoModifier));
}

// ---- opening -----------------------------------------------------------------------------

void TCustomTodoList::StartEdit(int row, int column, std::optional<QChar> key, TPoint mouse,
                                bool byMouse)
{
    if (m_destroying || !m_editable || row < 0 || row >= Items().Count())
        return;
    if (row != m_list->ItemIndex()) {
        m_list->SetItemIndex(row);
        DoItemSelect(Selected());
    }
    const bool hasColumn = column >= 0 && column < Columns().Count();
    if (hasColumn && !Columns()[column].Editable())
        return;
    if (!hasColumn && !m_preview)
        return;
    DoEditStart();
    EndEdit();
    // The handlers that ran may have removed rows.
    if (row >= Items().Count())
        return;

    TTodoItem& item = Items()[row];
    const TTodoData kind = hasColumn ? Columns()[column].TodoData() : TTodoData::tdNotes;
    const TFont& font = hasColumn ? Columns()[column].Font() : m_previewFont;
    const TRect e = hasColumn ? shrunk(m_list->CellRect(row, column), 1, 1) : TRect{};
    m_editItem = &item;
    m_editKind = kind;
    TTodoEditors& editors = *m_editors;

    // Where a text editor's caret goes: all selected, at the end, or where the user clicked.
    const auto placeCaret = [&](TInplaceEdit& edit, const TRect& r) {
        if (m_editSelectAll && !key)
            edit.selectAll();
        else if (!byMouse)
            edit.end(false);
        else
            replayClick(edit, QPoint(mouse.X - r.Left, mouse.Y - r.Top));
    };

    if (!hasColumn) {
        const TRect line = m_list->ItemRect(row);
        const TRect r{line.Left, line.Top + RowHeight() + 1, line.Right,
                      line.Top + RowHeight() + 1 + m_previewHeight};
        TInplaceMemo& memo = *editors.Memo;
        memo.SetBorder(false);
        memo.Open(item.Notes());
        showEditor(memo, &memo, r, m_previewFont);
        if (byMouse)
            replayClick(*memo.viewport(), QPoint(mouse.X - r.Left, mouse.Y - r.Top));
        if (m_editSelectAll)
            memo.selectAll();
        return;
    }

    switch (kind) {
    case TTodoData::tdSubject:
    case TTodoData::tdResource:
    case TTodoData::tdProject: {
        const QString& value = kind == TTodoData::tdSubject    ? item.Subject()
                               : kind == TTodoData::tdResource ? item.Resource()
                                                               : item.Project();
        TInplaceEdit& edit = *editors.Text;
        // Escape goes back to the value, also when a typed character replaced it.
        edit.Open(value);
        if (key)
            edit.setText(QString(*key));
        showEditor(edit, &edit, e, font);
        placeCaret(edit, e);
        break;
    }
    case TTodoData::tdCompletion:
        if (m_completionGraphic && byMouse) {
            completionClicked(item, e, mouse.X);
        } else if (m_completionGraphic) {
            // A typed digit starts the number; another character cannot be part of it.
            TInplaceEdit& edit = *editors.Number;
            edit.Open(QString::number(item.Completion()));
            if (isDigit(key))
                edit.setText(QString(*key));
            const TRect r = shrunk(e, 0, 1);
            showEditor(edit, &edit, r, font);
            if (key && !isDigit(key))
                QApplication::beep();
            placeCaret(edit, r);
        } else {
            TInplaceSpinEdit& spin = *editors.IntegerSpin;
            spin.setValue(item.Completion());
            showEditor(spin, &spin, e, font);
        }
        break;
    case TTodoData::tdNotes: {
        TInplaceMemo& memo = *editors.Memo;
        memo.SetBorder(true);
        memo.Open(item.Notes());
        if (item.Notes().IsEmpty() && key)
            memo.setPlainText(QString(*key));
        // A square box dropping down from the cell.
        dropDownEditor(memo, memo, e, e.Width(), e.Width(), font);
        if (key)
            memo.moveCursor(QTextCursor::End);
        break;
    }
    case TTodoData::tdPriority: {
        TInplaceODListBox& list = *editors.PriorityList;
        // Filled every time, so that a list once opened never offers texts the priority
        // strings no longer hold (choosing one would not convert back).
        list.SetCommaText(TodoPriorityCommaText());
        list.Open(list.IndexOf(TodoPriorityToString(item.Priority())));
        dropDownEditor(list, list, e, m_priorityListWidth > 0 ? m_priorityListWidth : e.Width(),
                       list.FullHeight(), font);
        break;
    }
    case TTodoData::tdStatus:
    case TTodoData::tdCategory: {
        TInplaceListBox& list = *editors.ChoiceList;
        if (kind == TTodoData::tdStatus) {
            list.SetCommaText(TodoStatusCommaText());
            list.Open(list.IndexOf(TodoStatusToString(item.Status())));
        } else {
            list.SetItems(m_category.Lines());
            list.Open(list.IndexOf(item.Category()));
        }
        dropDownEditor(list, list, e, m_statusListWidth > 0 ? m_statusListWidth : e.Width(),
                       list.FullHeight(), font);
        break;
    }
    case TTodoData::tdDueDate:
    case TTodoData::tdCompletionDate:
    case TTodoData::tdCreationDate:
        openDateEditor(item, kind, e, mouse, byMouse, font);
        break;
    case TTodoData::tdComplete:
        m_editItem = nullptr;
        item.SetComplete(!item.Complete());
        Raise(OnCompleteClick, *this, row);
        DoEditDone(kind, &item);
        break;
    case TTodoData::tdTotalTime: {
        TInplaceFloatSpinEdit& spin = *editors.RealSpin;
        spin.SetValue(item.TotalTime());
        showEditor(spin, &spin, e, font);
        break;
    }
    case TTodoData::tdImage:
    case TTodoData::tdHandle:
        m_editItem = nullptr;
        break;
    }
}

void TCustomTodoList::completionClicked(TTodoItem& item, const TRect& e, int x)
{
    m_editItem = nullptr;
    // A bar too narrow to hold a value takes none.
    const int span = e.Width() - 2;
    if (x >= e.Right - 1 || span <= 0)
        return;
    const int value = std::clamp((x - e.Left) * 100 / span, 0, 100);
    item.SetComplete(value == 100);
    item.SetCompletion(value);
    DoEditDone(TTodoData::tdCompletion, &item);
}

void TCustomTodoList::openDateEditor(TTodoItem& item, TTodoData kind, const TRect& e, TPoint mouse,
                                     bool byMouse, const TFont& font)
{
    const TDateTime value = kind == TTodoData::tdDueDate          ? item.DueDate()
                            : kind == TTodoData::tdCompletionDate ? item.CompletionDate()
                                                                  : item.CreationDate();
    if (m_calendarType == TCalendarType::tcPlannerCalendar) {
        TPlannerDatePicker& planner = *m_editors->PlannerDate;
        // The text first: the calendar follows a text, and then takes the exact value.
        planner.SetText(value == 0 ? QString() : DateToStr(value));
        planner.Calendar().SetDate(value);
        TFont taken(font);
        taken.SetColor(planner.Font().Color());
        planner.Font().Assign(taken);
        showEditor(planner, nullptr, e, font);
        // Borderless over the cell; the edit puts its frame back whenever it lays itself
        // out, which placing it has just done.
        planner.setFrame(false);
        planner.DropDown();
        return;
    }
    TTodoDateTimePicker& picker = *m_editors->DefaultDate;
    picker.SetDateTime(value == 0 ? Now() : value);
    showEditor(picker, &picker, e, font);
    if (kind == TTodoData::tdDueDate && byMouse)
        replayClick(picker, QPoint(mouse.X - e.Left, mouse.Y - e.Top));
    if (kind == TTodoData::tdCreationDate)
        picker.DropDown();
}

void TCustomTodoList::showEditor(QWidget& editor, TInplaceEditor* looks, const TRect& rect,
                                 const TFont& font)
{
    if (looks)
        looks->TakeFont(font);
    if (editor.parentWidget() != m_list)
        editor.setParent(m_list);
    editor.setGeometry(ToQRect(rect));
    m_openEditor = &editor;
    editor.show();
    editor.raise();
    editor.setFocus(Qt::OtherFocusReason);
}

void TCustomTodoList::dropDownEditor(QWidget& editor, TInplaceEditor& looks, const TRect& rect,
                                     int width, int height, const TFont& font)
{
    looks.TakeFont(font);
    TPopupWindow& host = *m_editors->DropDown;
    // The host carries one editor at a time.
    for (QWidget* child : host.findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (child != &editor) {
            child->hide();
            child->setParent(m_list);
        }
    if (editor.parentWidget() != &host)
        editor.setParent(&host);
    editor.setGeometry(0, 0, width, height);
    editor.show();
    const QPoint screen = m_list->mapToGlobal(QPoint(rect.Left, rect.Top));
    m_openEditor = &editor;
    host.Popup(Bounds(screen.x(), screen.y(), width, height));
    editor.setFocus(Qt::OtherFocusReason);
}

// ---- closing -----------------------------------------------------------------------------

TTodoItem* TCustomTodoList::editedItem() const
{
    // The item may have gone while its editor was open (a reload, a handler): only a pointer
    // still held by the collection is used.
    if (!m_editItem)
        return nullptr;
    for (int i = 0; i < m_list->TodoItems().Count(); ++i)
        if (&m_list->TodoItems()[i] == m_editItem)
            return m_editItem;
    return nullptr;
}

void TCustomTodoList::EndEdit()
{
    if (m_destroying || !m_openEditor)
        return;
    QWidget& editor = *std::exchange(m_openEditor, nullptr);
    TTodoItem* item = editedItem();
    m_editItem = nullptr;
    const TTodoData kind = m_editKind;
    if (item) {
        try {
            storeValue(editor, kind, *item);
        } catch (const EConversionFunctionException&) {
            // A choice the conversion refuses leaves the value as it was.
            QApplication::beep();
        }
    }
    TPopupWindow& host = *m_editors->DropDown;
    // A pop-up of ours held the activation: the rows' window takes it back.
    const bool dropped = editor.parentWidget() == &host || (&editor == m_editors->PlannerDate &&
                                                            m_editors->PlannerDate->DroppedDown());
    if (editor.parentWidget() == &host)
        host.ClosePopup();
    editor.hide();
    // The rows get the keyboard back also when the report of the edit fails.
    const auto focusRows = [this, dropped] {
        if (dropped)
            m_list->activateWindow();
        m_list->setFocus(Qt::OtherFocusReason);
    };
    try {
        if (item)
            DoEditDone(kind, item);
    } catch (...) {
        focusRows();
        throw;
    }
    focusRows();
}

void TCustomTodoList::storeValue(QWidget& editor, TTodoData kind, TTodoItem& item)
{
    const TTodoEditors& e = *m_editors;
    if (&editor == e.Text) {
        const QString text = e.Text->text();
        if (kind == TTodoData::tdSubject)
            item.SetSubject(text);
        else if (kind == TTodoData::tdResource)
            item.SetResource(text);
        else if (kind == TTodoData::tdProject)
            item.SetProject(text);
    } else if (&editor == e.Number) {
        const QString text = e.Number->text();
        if (text.isEmpty())
            return;
        bool ok = false;
        const qulonglong number = text.toULongLong(&ok);
        // Only digits get here: a number too long to read is far above 100.
        const int value = ok ? int(std::min<qulonglong>(number, 100)) : 100;
        item.SetCompletion(value);
        item.SetComplete(value == 100);
    } else if (&editor == e.IntegerSpin) {
        // Digits typed but not yet taken by the spin box count as well.
        e.IntegerSpin->interpretText();
        const int value = std::clamp(e.IntegerSpin->value(), 0, 100);
        item.SetCompletion(value);
        item.SetComplete(value == 100);
    } else if (&editor == e.Memo) {
        const TStringList lines = e.Memo->Lines();
        if (!(lines == item.Notes()))
            item.Notes().Assign(lines);
    } else if (&editor == e.PriorityList) {
        if (e.PriorityList->ItemIndex() >= 0)
            item.SetPriority(TodoPriorityFromString(e.PriorityList->SelectedText()));
    } else if (&editor == e.ChoiceList) {
        if (kind == TTodoData::tdStatus) {
            if (e.ChoiceList->ItemIndex() >= 0)
                item.SetStatus(TodoStatusFromString(e.ChoiceList->SelectedText()));
        } else {
            item.SetCategory(e.ChoiceList->SelectedText());
        }
    } else if (&editor == e.RealSpin) {
        if (e.RealSpin->HasValue())
            item.SetTotalTime(e.RealSpin->Value());
    } else if (&editor == e.PlannerDate) {
        const TDateTime old = kind == TTodoData::tdDueDate          ? item.DueDate()
                              : kind == TTodoData::tdCompletionDate ? item.CompletionDate()
                                                                    : item.CreationDate();
        TDateTime value = e.PlannerDate->Text().isEmpty() ? 0 : e.PlannerDate->Calendar().Date();
        // The calendar knows days only: the same day keeps the time of day it had.
        if (value != 0 && DateOf(value) == DateOf(old))
            value = old;
        if (kind == TTodoData::tdDueDate)
            item.SetDueDate(value);
        else if (kind == TTodoData::tdCompletionDate)
            item.SetCompletionDate(value);
        else if (kind == TTodoData::tdCreationDate)
            item.SetCreationDate(value);
    } else if (&editor == e.DefaultDate) {
        const TDateTime value = e.DefaultDate->DateTime();
        if (kind == TTodoData::tdDueDate)
            item.SetDueDate(value);
        else if (kind == TTodoData::tdCompletionDate)
            item.SetCompletionDate(value);
        else if (kind == TTodoData::tdCreationDate)
            item.SetCreationDate(value);
    }
}
