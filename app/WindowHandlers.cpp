// The window's handlers: drag and drop between the to-do list and the planner, the planner's
// insert, delete and rename, the preview switch and F2 in the list.
//
// A move between the two tables writes the new record completely before it deletes the old
// one: a program killed in between leaves the item in both tables, never in neither. When
// a write is refused on the way, the move is undone as far as the files allow (a half-made
// new record is deleted again, the old one is never touched) and the user hears of it once.
#include "app/MainWindow.h"
#include "comp/DBPlanner/DBDaySource.h"
#include "comp/DBPlanner/DBPlanner.h"
#include "comp/DBTodoList/DBTodoList.h"
#include "platform/core/Exceptions.h"
#include "platform/core/RaiseEvent.h"

#include <QCheckBox>

namespace {

// The day source's messages are collected for as long as this lives.
class TCollectedMessages
{
public:
    explicit TCollectedMessages(std::optional<QStringList>& slot) : m_slot(slot)
    {
        m_owner = !m_slot.has_value();
        if (m_owner)
            m_slot.emplace();
    }
    ~TCollectedMessages()
    {
        if (m_owner)
            m_slot.reset();
    }
    TCollectedMessages(const TCollectedMessages&) = delete;
    TCollectedMessages& operator=(const TCollectedMessages&) = delete;

    bool Empty() const { return m_slot->isEmpty(); }
    void Add(const QString& message) { m_slot->append(message); }
    // Each different message once, in the order they came.
    QString Text() const
    {
        QStringList unique;
        for (const QString& m : *m_slot)
            if (!unique.contains(m))
                unique << m;
        return unique.join(QStringLiteral("\n"));
    }

private:
    std::optional<QStringList>& m_slot;
    bool m_owner = false;
};

// An item's caption and text replaced for as long as this lives.
class TLentTexts
{
public:
    TLentTexts(TPlannerItem& item, const QString& caption, const TStringList& text)
        : m_item(item), m_caption(item.CaptionText())
    {
        m_text.Assign(item.Text());
        item.SetCaptionText(caption);
        item.SetText(text);
    }
    ~TLentTexts()
    {
        m_item.SetCaptionText(m_caption);
        m_item.SetText(m_text);
    }
    TLentTexts(const TLentTexts&) = delete;
    TLentTexts& operator=(const TLentTexts&) = delete;

private:
    TPlannerItem& m_item;
    QString m_caption;
    TStringList m_text;
};

QString quoted(const QString& subject)
{
    return subject.isEmpty() ? QStringLiteral("(no subject)")
                             : QStringLiteral("\"%1\"").arg(subject);
}

bool holds(const TPlannerItems& items, const TPlannerItem* item)
{
    for (int i = 0; i < items.Count(); ++i)
        if (&items.Items(i) == item)
            return true;
    return false;
}

} // namespace

void TForm1::connectHandlers()
{
    m_dbDaySource1->OnShowMessage = [this](const QString& message) {
        if (m_sourceMessages)
            m_sourceMessages->append(message);
        else
            tell(message);
    };

    TDBPlanner& planner = *m_dbPlanner1;
    planner.OnDragOver = [this](TCustomPlanner& sender, QWidget* source, int x, int y,
                                TDragState state, bool& accept) {
        Planner1DragOver(sender, source, x, y, state, accept);
    };
    planner.OnDragDropCell = [this](TCustomPlanner& sender, QWidget* source, int x, int y) {
        Planner1DragDropCell(sender, source, x, y);
    };
    planner.OnItemInsert = [this](TCustomPlanner& sender, int position, int fromSel,
                                  int fromSelPrecise, int toSel, int toSelPrecise) {
        DBPlanner1ItemInsert(sender, position, fromSel, fromSelPrecise, toSel, toSelPrecise);
    };
    planner.OnItemRightClick = [this](TCustomPlanner& sender, TPlannerItem& item) {
        DBPlanner1ItemRightClick(sender, item);
    };
    planner.OnItemDelete = [this](TCustomPlanner& sender, TPlannerItem& item) {
        DBPlanner1ItemDelete(sender, item);
    };

    TDBTodoList& list = *m_dbTodoList1;
    list.OnDragOver = [this](QWidget& sender, QWidget* source, int x, int y, TDragState state,
                             bool& accept) {
        DBTodoList1DragOver(sender, source, x, y, state, accept);
    };
    list.OnDragDrop = [this](QWidget& sender, QWidget* source, int x, int y) {
        DBTodoList1DragDrop(sender, source, x, y);
    };
    list.OnEditDone = [this](QWidget& sender) { DBTodoList1EditDone(sender); };
    list.OnKeyDown = [this](QWidget& sender, int& key, TShiftState shift) {
        DBTodoList1KeyDown(sender, key, shift);
    };

    // Any change of the box, by the mouse, the keyboard or the program, as its click event.
    connect(m_checkBox1, &QCheckBox::toggled, this, [this] { CheckBox1Click(); });
}

void TForm1::tell(const QString& message)
{
    if (ShowMessage)
        ShowMessage(message);
}

void TForm1::guarded(const std::function<void()>& action)
{
    try {
        action();
    } catch (const Exception& e) {
        tell(e.Message());
    } catch (const std::exception& e) {
        tell(QString::fromUtf8(e.what()));
    }
}

void TForm1::dropAppointment(const QString& key)
{
    try {
        if (TPlannerItem* item = m_dbPlanner1->Items().FindKey(key))
            m_dbPlanner1->FreeItem(*item);
    } catch (const Exception&) {
        // The planner's own guard has told why; the view shows what the file holds.
    }
}

void TForm1::dropTodo(const QString& key)
{
    try {
        if (TTodoItem* item = m_dbTodoList1->FindKey(key))
            m_dbTodoList1->DeleteItem(*item);
    } catch (const Exception& e) {
        if (m_sourceMessages)
            m_sourceMessages->append(e.Message());
    }
}

// --- The planner as a drop target --------------------------------------------------------

void TForm1::Planner1DragOver(TCustomPlanner&, QWidget* source, int, int, TDragState, bool& accept)
{
    accept = source != nullptr && source == &m_dbTodoList1->List();
}

void TForm1::Planner1DragDropCell(TCustomPlanner& sender, QWidget* source, int x, int y)
{
    guarded([&] {
        TTodoItem* todo = m_dbTodoList1->Selected();
        if (!todo || source != &m_dbTodoList1->List())
            return;
        if (x < 0 || x >= sender.Positions() || y < 0 || y >= sender.Grid().CellCount())
            return;
        const QString todoKey = todo->DBKey();
        const QString subject = todo->Subject();
        TStringList notes;
        notes.Assign(todo->Notes());

        TCollectedMessages messages(m_sourceMessages);
        const auto fail = [&](const QString& reason) {
            if (!reason.isEmpty())
                messages.Add(reason);
            tell(QStringLiteral("The to-do %1 was not moved to the planner; it stays in "
                                "the list.\n\n%2")
                     .arg(quoted(subject), messages.Text()));
        };

        // 1. The appointment, complete in plandb.db. A new item copies the DefaultItem, so
        // with the to-do's texts lent to it the record is made whole in one write: no moment
        // leaves an appointment without its subject in the file.
        // Cells y and y + 1 of position x, wherever the selection was before.
        sender.SelectCells(y, y + 1, x);
        TPlannerItem* item = nullptr;
        {
            TPlannerItem& pattern = sender.DefaultItem();
            const TLentTexts lent(pattern, subject, notes);
            item = sender.CreateItemAtSelection();
        }
        if (!item) {
            fail(QString());
            return;
        }
        const QString key = item->DBKey();
        if (key.isEmpty()) {
            // No record was made for it (the table is not open): it must not stay on screen.
            sender.FreeItem(*item);
            fail(QStringLiteral("The planner table is not open."));
            return;
        }
        item->SetCaptionText(subject);
        item->SetText(notes);
        item->Update();
        if (!messages.Empty() || !sender.Items().FindKey(key)) {
            dropAppointment(key);
            fail(QString());
            return;
        }
        Raise(OnDropWritten);

        // 2. Only now the to-do goes.
        todo = m_dbTodoList1->FindKey(todoKey);
        if (todoKey.isEmpty())
            todo = m_dbTodoList1->Selected();
        if (!todo)
            return;
        try {
            m_dbTodoList1->DeleteItem(*todo);
        } catch (const Exception& e) {
            // The to-do stays, so the appointment would be a second copy of it.
            messages.Add(e.Message());
            dropAppointment(key);
            fail(QString());
        }
    });
}

// --- The to-do list as a drop target -----------------------------------------------------

void TForm1::DBTodoList1DragOver(QWidget&, QWidget* source, int, int, TDragState, bool& accept)
{
    accept = source != nullptr && source == m_dbPlanner1;
}

void TForm1::DBTodoList1DragDrop(QWidget&, QWidget* source, int, int)
{
    guarded([&] {
        TPlannerItem* appointment = m_dbPlanner1->Items().Selected();
        if (!appointment || source != m_dbPlanner1)
            return;
        // Alt as it is held at the drop, before any message box can change it.
        const bool move = m_dbPlanner1->IsAltDown();
        TPlannerItem* lead = appointment->ParentItem();
        const QString key = lead->DBKey();
        const QString caption = appointment->CaptionText();
        TStringList text;
        text.Assign(appointment->Text());

        TCollectedMessages messages(m_sourceMessages);
        const auto fail = [&] {
            tell(QStringLiteral("The appointment %1 was not %2 the to-do list; it stays "
                                "in the planner.\n\n%3")
                     .arg(quoted(caption),
                          move ? QStringLiteral("moved to") : QStringLiteral("copied to"),
                          messages.Text()));
        };

        // 1. The to-do, complete in tododb.db. A sorted list exchanges item contents, so
        // the new to-do is found by its key before each step.
        QString todoKey;
        try {
            TTodoItem& added = m_dbTodoList1->AddItem();
            todoKey = added.DBKey();
            if (todoKey.isEmpty()) {
                m_dbTodoList1->Items().Delete(added.Index());
                throw Exception(QStringLiteral("The to-do table is not open."));
            }
            m_dbTodoList1->FindKey(todoKey)->SetSubject(caption);
            m_dbTodoList1->FindKey(todoKey)->SetNotes(text);
            if (!m_dbTodoList1->UpdateItem(*m_dbTodoList1->FindKey(todoKey)))
                throw Exception(QStringLiteral("The record of the new to-do is not in the table."));
        } catch (const Exception& e) {
            messages.Add(e.Message());
            dropTodo(todoKey);
            fail();
            return;
        }
        if (!move)
            return;

        // 2. Only now the appointment goes.
        TPlannerItem* still = key.isEmpty() ? (holds(m_dbPlanner1->Items(), lead) ? lead : nullptr)
                                            : m_dbPlanner1->Items().FindKey(key);
        if (!still)
            return;
        m_dbPlanner1->FreeItem(*still);
        const bool gone = key.isEmpty() ? !holds(m_dbPlanner1->Items(), lead)
                                        : !m_dbPlanner1->Items().FindKey(key);
        if (!messages.Empty() || !gone) {
            // The appointment stays, so the to-do would be a second copy of it.
            dropTodo(todoKey);
            fail();
        }
    });
}

// --- The planner's own keys and clicks -----------------------------------------------------

void TForm1::DBPlanner1ItemInsert(TCustomPlanner& sender, int, int, int, int, int)
{
    guarded([&] {
        TPlannerItem* item = sender.CreateItemAtSelection();
        // Null: the table refused the record, and the planner has said so.
        if (!item)
            return;
        item->SetCaptionText(QStringLiteral("Untitled"));
        item->Update();
    });
}

void TForm1::DBPlanner1ItemRightClick(TCustomPlanner& sender, TPlannerItem& item)
{
    guarded([&] {
        const QString key = item.DBKey();
        QString title = item.CaptionText();
        if (!InputQuery || !InputQuery(QStringLiteral("Title"), QStringLiteral("New title"), title))
            return;
        // The box waited for the user: the item may have been read anew or gone meanwhile.
        TPlannerItem* still = key.isEmpty() ? (holds(sender.Items(), &item) ? &item : nullptr)
                                            : sender.Items().FindKey(key);
        if (!still)
            return;
        still->SetCaptionText(title);
        still->Update();
    });
}

void TForm1::DBPlanner1ItemDelete(TCustomPlanner& sender, TPlannerItem& item)
{
    guarded([&] { sender.FreeItem(item); });
}

// --- The to-do list's switches -------------------------------------------------------------

void TForm1::CheckBox1Click()
{
    guarded([&] {
        const bool preview = m_checkBox1->isChecked();
        m_dbTodoList1->SetPreview(preview);
        TTodoColumnCollection& columns = m_dbTodoList1->Columns();
        if (preview) {
            columns.Delete(columns.Count() - 1);
            return;
        }
        TTodoColumnItem& notes = columns.Add();
        notes.SetTodoData(TTodoData::tdNotes);
        notes.SetWidth(250);
    });
}

void TForm1::DBTodoList1KeyDown(QWidget&, int& key, TShiftState)
{
    if (key != VK_F2)
        return;
    guarded([&] {
        m_dbTodoList1->SetEditable(true);
        m_dbTodoList1->SetFocusColumn(-1);
    });
}

void TForm1::DBTodoList1EditDone(QWidget&) {}
