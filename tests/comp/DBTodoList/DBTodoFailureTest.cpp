// What the database to-do list does when the table file refuses a write (another program's
// lock, a read-only table) and when records hold values the field map cannot read: the user
// is told once, the list shows what the file holds, the file keeps its bytes, and nothing
// escapes an event handler.
#include "DBTodoFixture.h"
#include "platform/db/DatabaseError.h"
#include "platform/db/Field.h"

#include <functional>

namespace {

class DBTodoFailureTest : public DBTodoShownTest
{
public:
    void SetUp() override
    {
        DBTodoShownTest::SetUp();
        Show({TTodoData::tdSubject});
        table.SetBusyTimeout(0);
    }
};

struct RefusedCase
{
    const char* name;
    std::function<void(DBTodoFailureTest&)> act;
    bool raises;           // a public operation: the error goes to the caller
    QStringList keysAfter; // what the list shows afterwards
    QString firstSubjectAfter;
};

// Another program holds the file's lock for every case; each refused change must leave the
// list as the file is and tell the user (or the caller) once.
TEST_F(DBTodoFailureTest, AWriteTheLockedFileRefusesLeavesListAndFileAsTheFileIs)
{
    SeedAndOpen(2);
    const QByteArray before = FileChecksum(FilePath());
    TRawDb locker(FilePath());
    locker.Exec("BEGIN EXCLUSIVE");
    const QStringList both{"K1", "K2"};
    const RefusedCase cases[] = {
        {"an in-place edit",
         [](DBTodoFailureTest& t) {
             t.StartEditing(0, TTodoData::tdSubject);
             t.Type("X");
             t.Key(Qt::Key_Return);
         },
         false, both, "Subject 1"},
        {"UpdateItem",
         [](DBTodoFailureTest& t) {
             t.list->Items()[0].SetSubject("Y");
             t.list->UpdateItem(t.list->Items()[0]);
         },
         true, both, "Subject 1"},
        {"the Delete key",
         [](DBTodoFailureTest& t) {
             t.list->SetItemIndex(0);
             t.list->List().setFocus();
             t.Key(Qt::Key_Delete);
         },
         false, both, "Subject 1"},
        {"DeleteItem", [](DBTodoFailureTest& t) { t.list->DeleteItem(t.list->Items()[0]); }, true,
         both, "Subject 1"},
        // The new record is pending until the edit's locate posts it: that post is refused.
        {"the Insert key and a subject",
         [](DBTodoFailureTest& t) {
             t.list->List().setFocus();
             t.Key(Qt::Key_Insert);
             t.Type("New");

             t.Key(Qt::Key_Return);
         },
         false, both, "Subject 1"},
        {"AddItem and UpdateItem",
         [](DBTodoFailureTest& t) {
             TTodoItem& item = t.list->AddItem();
             item.SetSubject("Dropped");
             t.list->UpdateItem(item);
         },
         true, both, "Subject 1"},
    };
    for (const RefusedCase& c : cases) {
        SCOPED_TRACE(c.name);
        Activate(); // the last case's box took the activation
        bool raised = false;
        try {
            c.act(*this);
        } catch (const EDatabaseError&) {
            raised = true;
        }
        EXPECT_EQ(raised, c.raises);
        EXPECT_EQ(TakeBoxes().size(), c.raises ? 0 : 1);
        EXPECT_EQ(ItemKeys(), c.keysAfter);
        EXPECT_EQ(list->Items()[0].Subject(), c.firstSubjectAfter);
        EXPECT_EQ(table.State(), TDataSetState::dsBrowse);
        EXPECT_EQ(table.RecordCount(), 2);
    }
    locker.Exec("ROLLBACK");
    EXPECT_EQ(FileChecksum(FilePath()), before);

    // Nothing stays blocked: the next write goes through and is mirrored nowhere else.
    list->Items()[1].SetSubject("Later");
    EXPECT_TRUE(list->UpdateItem(list->Items()[1]));
    EXPECT_EQ(Raw("K2", "SUBJECT"), "Later");
    ASSERT_TRUE(table.Locate("KEY", "K1"));
    EXPECT_EQ(list->ItemIndex(), 0); // the link listens again
}

TEST_F(DBTodoFailureTest, AnEditOfAReadOnlyTableIsToldAndUndone)
{
    Seed(1);
    table.SetReadOnly(true);
    table.Open();
    const QByteArray before = FileChecksum(FilePath());
    StartEditing(0, TTodoData::tdSubject);
    Type("X");
    Key(Qt::Key_Return);
    const QStringList boxes = TakeBoxes();
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_TRUE(boxes[0].startsWith("Cannot modify a read-only table")) << boxes[0].toStdString();
    EXPECT_EQ(list->Items()[0].Subject(), "Subject 1");
    EXPECT_EQ(FileChecksum(FilePath()), before);
}

TEST_F(DBTodoFailureTest, UnreadableRecordsAreLeftOutToldOnceAndKeptByteForByte)
{
    Seed(4);
    {
        TRawDb raw(FilePath());
        raw.Exec("UPDATE tododb SET COMPLETIONDATE = 'abc' WHERE KEY = 'K2'");
        raw.Exec("UPDATE tododb SET PRIORITY = X'00FF' WHERE KEY = 'K3'");
    }
    const QVariantList k2 = RawRow("K2");
    const QVariantList k3 = RawRow("K3");
    ASSERT_EQ(k2[4], "text:'abc'");
    table.Open();
    EXPECT_EQ(ItemKeys(), QStringList({"K1", "K4"}));
    QStringList boxes = TakeBoxes();
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_TRUE(boxes[0].startsWith("2 records of ")) << boxes[0].toStdString();
    EXPECT_TRUE(boxes[0].contains("Field 'COMPLETIONDATE' holds 'abc', which cannot be read as "
                                  "DateTime"))
        << boxes[0].toStdString();

    // Work around them: edits, an insert, a delete, the dataset moving over them.
    list->Items()[0].SetSubject("Edited");
    EXPECT_TRUE(list->UpdateItem(list->Items()[0]));
    list->AddItem().SetSubject("Added");
    EXPECT_TRUE(list->DeleteItem(list->Items()[1]));
    for (table.First(); !table.Eof(); table.Next()) {
    }
    table.Close();
    EXPECT_EQ(RawRow("K2"), k2);
    EXPECT_EQ(RawRow("K3"), k3);

    // Each load tells once.
    table.Open();
    EXPECT_EQ(list->Items().Count(), 2);
    EXPECT_EQ(TakeBoxes().size(), 1);
}

} // namespace
