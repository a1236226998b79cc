// In-place edits of a database to-do list through its real editors: each mapped column
// edited with keys writes its own field of the record with the item's key and no other
// value of it; kinds without a field post the record unchanged.
#include "DBTodoFixture.h"
#include "comp/TodoList/TodoDatePicker.h"
#include "comp/TodoList/TodoEditing.h"
#include "platform/db/Field.h"

#include <functional>

namespace {

// A list showing twelve columns, with categories and two seeded records (K1 and K2), so each case
// can edit K2 and check K1 as a control.
class DBTodoEditTest : public DBTodoShownTest
{
public:
    void SetUp() override
    {
        DBTodoShownTest::SetUp();
        // The default calendar type makes PickDate's asserted editor the DefaultDate picker.
        list->SetCalendarType(TCalendarType::tcDefaultCalendar);
        // Two category lines, so the Down key in the category editor always reaches a different
        // value.
        list->Category().SetText("Home\r\nWork");
        Show({TTodoData::tdSubject, TTodoData::tdCompletion, TTodoData::tdNotes,
              TTodoData::tdPriority, TTodoData::tdStatus, TTodoData::tdResource,
              TTodoData::tdCategory, TTodoData::tdComplete, TTodoData::tdDueDate,
              TTodoData::tdCompletionDate, TTodoData::tdProject, TTodoData::tdTotalTime});
        SeedAndOpen(2);
    }
    // The assertion returns only from this helper; the calling case goes on and fails on its own
    // checks.
    void PickDate(const QDate& date)
    {
        TTodoDateTimePicker& picker = *list->Editors().DefaultDate;
        ASSERT_EQ(list->OpenEditor(), &picker);
        picker.setDate(date);
        Key(Qt::Key_Return);
    }
};

// A case names the column it edits, how to edit it with keys, and how to get the value the file
// must hold from the item after the edit.
struct EditCase
{
    const char* name;
    TTodoData kind;
    int column; // of the record, in FullTodoFieldDefs order
    std::function<void(DBTodoEditTest&)> edit;
    std::function<QVariant(const TTodoItem&)> stored; // what the field must hold afterwards
};

// The file holds dates as Julian days: a TDateTime of 0 is stored as 2415018.5.
double Julian(TDateTime value)
{
    return value + 2415018.5;
}

TEST_F(DBTodoEditTest, EachColumnEditWritesItsOwnFieldAndNothingElse)
{
    // Ctrl+A selects the editor's existing text, so the typed text replaces it; each case gives
    // the key that commits the edit.
    const auto typeOver = [](const QString& text, Qt::Key end) {
        return [text, end](DBTodoEditTest& t) {
            t.Key(Qt::Key_A, Qt::ControlModifier);
            t.Type(text);
            t.Key(end);
        };
    };
    // Moves a drop-down choice one step and confirms it, for priority, status and category.
    const auto down = [](DBTodoEditTest& t) {
        t.Key(Qt::Key_Down);
        t.Key(Qt::Key_Return);
    };
    const EditCase cases[] = {
        {"subject", TTodoData::tdSubject, 1, typeOver("Renamed", Qt::Key_Return),
         [](const TTodoItem& i) { return QVariant(i.Subject()); }},
        {"completion", TTodoData::tdCompletion, 9, typeOver("75", Qt::Key_Return),
         [](const TTodoItem& i) { return QVariant(i.Completion()); }},
        {"notes", TTodoData::tdNotes, 2, typeOver("memo", Qt::Key_F4),
         [](const TTodoItem& i) { return QVariant(i.Notes().Text()); }},
        {"priority", TTodoData::tdPriority, 3, down,
         [](const TTodoItem& i) { return QVariant(int(i.Priority())); }},
        {"status", TTodoData::tdStatus, 11, down,
         [](const TTodoItem& i) { return QVariant(int(i.Status())); }},
        {"resource", TTodoData::tdResource, 10, typeOver("Bob", Qt::Key_Return),
         [](const TTodoItem& i) { return QVariant(i.Resource()); }},
        {"category", TTodoData::tdCategory, 7, down,
         [](const TTodoItem& i) { return QVariant(i.Category()); }},
        {"complete", TTodoData::tdComplete, 5, [](DBTodoEditTest&) {},
         [](const TTodoItem& i) { return QVariant(int(i.Complete())); }},
        {"due date", TTodoData::tdDueDate, 6,
         [](DBTodoEditTest& t) { t.PickDate(QDate(2027, 1, 5)); },
         [](const TTodoItem& i) { return QVariant(Julian(StoredDateTime(i.DueDate()))); }},
        {"completion date", TTodoData::tdCompletionDate, 4,
         [](DBTodoEditTest& t) { t.PickDate(QDate(2027, 2, 6)); },
         [](const TTodoItem& i) { return QVariant(Julian(StoredDateTime(i.CompletionDate()))); }},
        {"project", TTodoData::tdProject, 13, typeOver("Apollo", Qt::Key_Return),
         [](const TTodoItem& i) { return QVariant(i.Project()); }},
    };
    for (const EditCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Snapshots are taken again for each case, so each case checks only its own edit on top of
        // the earlier ones.
        const QVariantList before = RawRow("K2");
        const QVariantList untouched = RawRow("K1");
        StartEditing(1, c.kind);
        c.edit(*this);
        EXPECT_EQ(list->OpenEditor(), nullptr);
        const TTodoItem& item = list->Items()[1];
        const QVariant expected = c.stored(item);
        const QVariant raw = Raw("K2", FullTodoFieldDefs()[c.column].Name);
        // Dates come back as Julian-day doubles, so they are compared within 1e-9 instead of as
        // text.
        if (expected.typeId() == QMetaType::Double)
            EXPECT_NEAR(raw.toDouble(), expected.toDouble(), 1e-9);
        else
            EXPECT_EQ(raw.toString(), expected.toString());
        QVariantList after = RawRow("K2");
        // The edited column must change; once its old value is put back, the whole row must equal
        // the snapshot, so no other column of K2 was written.
        EXPECT_NE(after[c.column], before[c.column]) << "the edit changed nothing";
        after[c.column] = before[c.column];
        EXPECT_EQ(after, before);
        EXPECT_EQ(RawRow("K1"), untouched);
        EXPECT_TRUE(TakeBoxes().isEmpty());
    }
}

TEST_F(DBTodoEditTest, AKindWithoutAFieldLeavesTheRecordAsItIs)
{
    // With the complete field cleared, neither complete nor total time has a field to write.
    list->TodoFields().SetCompleteField("");
    const QByteArray before = FileChecksum(FilePath());
    StartEditing(0, TTodoData::tdComplete); // toggles at once
    EXPECT_TRUE(list->Items()[0].Complete());
    StartEditing(0, TTodoData::tdTotalTime);
    Key(Qt::Key_A, Qt::ControlModifier);
    Type("3");
    Key(Qt::Key_Return);
    EXPECT_EQ(list->Items()[0].TotalTime(), 3);
    // The item changed, but the file keeps its bytes and no edit is left pending.
    EXPECT_EQ(FileChecksum(FilePath()), before);
    EXPECT_EQ(table.State(), TDataSetState::dsBrowse);
    EXPECT_TRUE(TakeBoxes().isEmpty());
}

} // namespace
