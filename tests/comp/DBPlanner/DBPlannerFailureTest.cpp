// What the user sees when the table file refuses a write: one message, and the planner
// showing what the file holds, with the file itself unchanged.
#include "DBPlannerFixture.h"
#include "platform/db/Field.h"

class DBPlannerFailureTest : public DBPlannerTest
{
protected:
    // Two records, A on day 0 and B on day 1, are in the file before it opens, so every refused
    // write has records to leave as they were.
    void SetUp() override
    {
        DBPlannerTest::SetUp();
        CreateTable();
        AddRecord("A", At(1899, 12, 30, 9, 0), At(1899, 12, 30, 10, 0), "a");
        AddRecord("B", At(1899, 12, 31, 9, 0), At(1899, 12, 31, 10, 0), "b");
        Open();
        // A short busy timeout makes a write against the locked file fail soon instead of waiting
        // for the lock.
        table.SetBusyTimeout(20);
    }

    // The file's bytes, read while nobody writes.
    QByteArray Checksum() { return FileChecksum(FilePath()); }

    // Exactly one message, and the dataset back in browse state, so no edit or insert is left
    // pending after a refusal.
    void ExpectOneMessage()
    {
        EXPECT_EQ(messages.size(), 1) << messages.join('\n').toStdString();
        EXPECT_EQ(table.State(), TDataSetState::dsBrowse);
    }
};

// The lock is held only while the move is written, so the message and the item's return to its
// record's cells, 18 to 20, are checked after the file is free again.
TEST_F(DBPlannerFailureTest, ARefusedMoveIsToldAndTheItemGoesBackToItsRecord)
{
    const QByteArray before = Checksum();
    TPlannerItem* item = Item("A");
    planner.Items().SelectItem(item);
    {
        TLock lock(FilePath());
        item->PlaceUpdate(24, 26);
        planner.ItemMoved(18, 20, 0, 24, 26, 0);
    }
    ExpectOneMessage();
    ASSERT_TRUE(Item("A"));
    EXPECT_EQ(Item("A")->ItemBegin(), 18);
    EXPECT_EQ(Item("A")->ItemEnd(), 20);
    EXPECT_EQ(Checksum(), before);
}

TEST_F(DBPlannerFailureTest, AFieldTheTableLacksIsToldAndNothingIsWritten)
{
    const QByteArray before = Checksum();
    // The application maps one more field, which this file does not have.
    source.OnItemToFields = [](TItemSource&, TDataSet& fields, TPlannerItem& item) {
        // The table has no LOCATION column, so this lookup fails during the write; the message
        // names the field, and B's caption goes back to the stored "b".
        fields.FieldByName("LOCATION")->SetAsString(item.CaptionText());
    };
    TPlannerItem* item = Item("B");
    item->SetCaptionText("never stored");
    item->Update();
    ExpectOneMessage();
    EXPECT_TRUE(messages[0].contains("LOCATION")) << messages[0].toStdString();
    ASSERT_TRUE(Item("B"));
    EXPECT_EQ(Item("B")->CaptionText(), "b");
    EXPECT_EQ(Checksum(), before);
}

TEST_F(DBPlannerFailureTest, ARefusedInsertIsToldAndTheNewItemGoesAgain)
{
    const QByteArray before = Checksum();
    planner.SelectCells(16, 17, 3);
    TPlannerItem* item = nullptr;
    {
        TLock lock(FilePath());
        // With the insert refused, no item is returned and the count stays at the two records.
        item = planner.CreateItemAtSelection();
    }
    EXPECT_EQ(item, nullptr);
    ExpectOneMessage();
    EXPECT_EQ(ItemCount(), 2);
    EXPECT_EQ(table.RecordCount(), 2);
    EXPECT_EQ(Checksum(), before);
}

TEST_F(DBPlannerFailureTest, ARefusedDeleteIsToldAndTheItemStays)
{
    const QByteArray before = Checksum();
    {
        TLock lock(FilePath());
        planner.FreeItem(*Item("A"));
    }
    ExpectOneMessage();
    ASSERT_TRUE(Item("A"));
    EXPECT_EQ(Item("A")->ItemBegin(), 18);
    EXPECT_EQ(table.RecordCount(), 2);
    EXPECT_EQ(Checksum(), before);
}

TEST_F(DBPlannerFailureTest, AReadOnlyTableRefusesTheEditOfAnItem)
{
    // Read-only is set while the table is closed and takes effect when it is opened again.
    table.Close();
    table.SetReadOnly(true);
    Open();
    const QByteArray before = Checksum();
    TPlannerItem* item = Item("A");
    ASSERT_TRUE(item);
    item->SetCaptionText("not stored");
    // Ending the in-place edit is what writes the changed caption to the record.
    planner.ItemEndEdit(*item);
    ExpectOneMessage();
    ASSERT_TRUE(Item("A"));
    EXPECT_EQ(Item("A")->CaptionText(), "a");
    EXPECT_EQ(Checksum(), before);
}
