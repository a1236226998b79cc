// Writing the day source's items back: new records from a drop, exact times, the record
// with the item's key and no other, and records changed by other controls.
#include "DBPlannerFixture.h"
#include "platform/core/Guid.h"
#include "platform/db/Field.h"

TEST_F(DBPlannerTest, ADropOnPositionThreeCellSixteenStoresATwoCellAppointment)
{
    CreateTable();
    Open();
    planner.SelectCells(16, 17, 3);
    TPlannerItem* item = planner.CreateItemAtSelection();
    ASSERT_TRUE(item);
    item->SetCaptionText("from the list");
    item->Text().SetText("line one\nline two");
    item->Update();

    const QString key = item->DBKey();
    EXPECT_TRUE(IsGuidString(key)) << key.toStdString();
    table.Close();
    ASSERT_EQ(StoredCount(), 1);
    EXPECT_EQ(StoredTime(key, "STARTTIME"), At(1900, 1, 2, 8, 0));
    EXPECT_EQ(StoredTime(key, "ENDTIME"), At(1900, 1, 2, 9, 0));
    EXPECT_EQ(Stored(key, "SUBJECT").toString(), "from the list");
    EXPECT_EQ(Stored(key, "NOTES").toString(), "line one\rline two");
    EXPECT_TRUE(messages.isEmpty());
}

TEST_F(DBPlannerTest, AnUnmovedItemWritesBackExactlyTheTimesItWasReadWith)
{
    CreateTable();
    // Off every cell boundary, to the second.
    const TDateTime start = At(1899, 12, 31, 9, 7, 13);
    const TDateTime end = At(1899, 12, 31, 10, 41, 59);
    AddRecord("EXACT", start, end, "exact");
    const QVariant storedStart = Stored("EXACT", "STARTTIME");
    const QVariant storedEnd = Stored("EXACT", "ENDTIME");
    Open();
    TPlannerItem* item = Item("EXACT");
    ASSERT_TRUE(item);
    for (int write = 1; write <= 2; ++write) {
        SCOPED_TRACE(write);
        item->SetCaptionText(QString("written %1").arg(write));
        item->Update();
        EXPECT_EQ(Stored("EXACT", "STARTTIME"), storedStart);
        EXPECT_EQ(Stored("EXACT", "ENDTIME"), storedEnd);
        EXPECT_EQ(Stored("EXACT", "SUBJECT").toString(), QString("written %1").arg(write));
        item = Item("EXACT");
        ASSERT_TRUE(item);
    }

    // Moved, it stores the times of its new cells.
    planner.Items().SelectItem(item);
    item->PlaceUpdate(24, 27);
    planner.ItemMoved(18, 22, 1, 24, 27, 1);
    EXPECT_EQ(StoredTime("EXACT", "STARTTIME"), At(1899, 12, 31, 12, 0));
    EXPECT_EQ(StoredTime("EXACT", "ENDTIME"), At(1899, 12, 31, 13, 30));
}

TEST_F(DBPlannerTest, AnItemWithoutItsRecordWritesAndDeletesNothing)
{
    CreateTable();
    AddRecord("A", At(1899, 12, 30, 9, 0), At(1899, 12, 30, 10, 0), "a");
    AddRecord("B", At(1899, 12, 31, 9, 0), At(1899, 12, 31, 10, 0), "b");
    Open();
    TPlannerItem* a = Item("A");
    ASSERT_TRUE(a);
    TRawDb(FilePath()).Exec("DELETE FROM plandb WHERE PLANNERKEY = 'A'");
    table.Close();
    Open();
    a = &planner.Items().Add();
    a->SetDBKey("A");
    a->SetCaptionText("gone");
    table.Locate("PLANNERKEY", "B"); // the current record is another item's

    planner.Items().SetDBItem(a);
    EXPECT_FALSE(source.WriteRecord());
    EXPECT_FALSE(source.DeleteRecord());
    EXPECT_EQ(Stored("B", "SUBJECT").toString(), "b");
    EXPECT_EQ(StoredCount(), 1);

    // Through the planner the user is told, and the item goes: its record is gone.
    a->Update();
    EXPECT_EQ(messages.size(), 1);
    EXPECT_FALSE(Item("A"));
    EXPECT_EQ(Stored("B", "SUBJECT").toString(), "b");
}

TEST_F(DBPlannerTest, FreeingAnItemDeletesItsRecord)
{
    CreateTable();
    AddRecord("A", At(1899, 12, 30, 9, 0), At(1899, 12, 30, 10, 0), "a");
    AddRecord("B", At(1899, 12, 31, 9, 0), At(1899, 12, 31, 10, 0), "b");
    Open();
    planner.FreeItem(*Item("A"));
    EXPECT_FALSE(Item("A"));
    table.Close();
    EXPECT_EQ(StoredCount(), 1);
    EXPECT_EQ(Stored("B", "SUBJECT").toString(), "b");
}

TEST_F(DBPlannerTest, APostByAnotherControlUpdatesOrAddsItsItemAndTheSourcesOwnDoesNot)
{
    CreateTable();
    AddRecord("A", At(1899, 12, 30, 9, 0), At(1899, 12, 30, 10, 0), "a");
    Open();
    int refreshed = 0;
    source.OnFieldsToItem = [&](TItemSource&, TDataSet&, TPlannerItem&) { ++refreshed; };

    // Another control (a grid) edits the record through the same dataset.
    ASSERT_TRUE(table.Locate("PLANNERKEY", "A"));
    table.Edit();
    table.FieldByName("SUBJECT")->SetAsString("renamed");
    table.FieldByName("STARTTIME")->SetAsDateTime(At(1899, 12, 31, 11, 0));
    table.FieldByName("ENDTIME")->SetAsDateTime(At(1899, 12, 31, 12, 0));
    table.Post();
    ASSERT_TRUE(Item("A"));
    EXPECT_EQ(Item("A")->CaptionText(), "renamed");
    EXPECT_EQ(Item("A")->ItemPos(), 1);
    EXPECT_EQ(Item("A")->ItemBegin(), 22);
    EXPECT_GT(refreshed, 0);

    // ... and appends one.
    table.Append();
    table.FieldByName("PLANNERKEY")->SetAsString("NEW");
    table.FieldByName("STARTTIME")->SetAsDateTime(At(1900, 1, 1, 8, 0));
    table.FieldByName("ENDTIME")->SetAsDateTime(At(1900, 1, 1, 9, 0));
    table.FieldByName("SUBJECT")->SetAsString("added");
    table.Post();
    ASSERT_TRUE(Item("NEW"));
    EXPECT_EQ(Item("NEW")->ItemPos(), 2);
    EXPECT_EQ(Item("NEW")->CaptionText(), "added");

    // The source's own write does not come back to it.
    refreshed = 0;
    TPlannerItem* item = Item("A");
    planner.Items().SelectItem(item);
    item->PlaceUpdate(26, 28);
    planner.ItemMoved(22, 24, 1, 26, 28, 1);
    EXPECT_EQ(refreshed, 0);
    EXPECT_EQ(Item("A")->ItemBegin(), 26);
    EXPECT_EQ(StoredTime("A", "STARTTIME"), At(1899, 12, 31, 13, 0));
}

namespace {

struct ModeCase
{
    const char* name;
    TDBDayMode mode;
    int positions;
    int group;
    // Where the records land: resource 7 -> map position 0, resource 3 -> map position 1;
    // the records lie on day 0 and day 1.
    int posR7Day0, posR3Day1;
    int resourceOfR3;
};

} // namespace

TEST_F(DBPlannerTest, EachModeMapsDaysAndResourcesToPositions)
{
    const ModeCase cases[] = {
        {"multi day", TDBDayMode::dmMultiDay, 3, 0, 0, 1, 0},
        {"multi resource", TDBDayMode::dmMultiResource, 2, 0, 0, -1, 0},
        {"day groups per resource", TDBDayMode::dmMultiDayRes, 6, 3, 0, 4, 1},
        {"resource groups per day", TDBDayMode::dmMultiResDay, 6, 2, 0, 3, 1},
    };
    CreateTable(true);
    AddRecord("R7", At(1899, 12, 30, 9, 0), At(1899, 12, 30, 10, 0), "r7", 7);
    AddRecord("R3", At(1899, 12, 31, 9, 0), At(1899, 12, 31, 10, 0), "r3", 3);
    source.SetResourceField("RESOURCE");
    TResourceMap map;
    map.Add().SetResourceIndex(7);
    map.Items(0).SetDisplayName("Anna");
    map.Add().SetResourceIndex(3);
    map.Items(1).SetDisplayName("Bert");
    source.SetResourceMap(map);
    source.SetNumberOfDays(3);
    source.SetNumberOfResources(2);
    source.SetAutoHeaderUpdate(true);
    source.SetDateFormat("d/m");
    Open();
    for (const ModeCase& c : cases) {
        SCOPED_TRACE(c.name);
        source.SetMode(c.mode);
        EXPECT_EQ(planner.Positions(), c.positions);
        EXPECT_EQ(planner.PositionGroup(), c.group);
        ASSERT_TRUE(Item("R7"));
        EXPECT_EQ(Item("R7")->ItemPos(), c.posR7Day0);
        if (c.posR3Day1 < 0) {
            EXPECT_FALSE(Item("R3"));
            continue;
        }
        ASSERT_TRUE(Item("R3"));
        EXPECT_EQ(Item("R3")->ItemPos(), c.posR3Day1);
        EXPECT_EQ(planner.PositionToDay(c.posR3Day1), 1.0);
        EXPECT_EQ(source.PositionToResource(c.posR3Day1), c.resourceOfR3);
    }

    // Day groups per resource: the dates in the captions, the names in the groups.
    source.SetMode(TDBDayMode::dmMultiDayRes);
    EXPECT_EQ(planner.Header().Captions().Lines(),
              (QStringList{"", "30/12", "31/12", "1/1", "30/12", "31/12", "1/1"}));
    EXPECT_EQ(planner.Header().GroupCaptions().Lines().mid(0, 2), (QStringList{"Anna", "Bert"}));

    // Moving R7 to Bert's day 2 writes Bert's resource number through the map.
    TPlannerItem* item = Item("R7");
    planner.Items().SelectItem(item);
    item->PlaceUpdate(18, 20);
    item->SetItemPos(5);
    planner.ItemMoved(18, 20, 0, 18, 20, 5);
    EXPECT_EQ(Stored("R7", "RESOURCE").toInt(), 3);
    EXPECT_EQ(StoredTime("R7", "STARTTIME"), At(1900, 1, 1, 9, 0));
    EXPECT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
}

// Cells that start DisplayOffset minutes into their unit: an appointment made at a cell
// comes back from the file at the same cells, not one longer.
TEST_F(DBPlannerTest, AnAppointmentMadeAtShiftedCellsReadsBackAtTheSameCells)
{
    CreateTable();
    Open();
    planner.Display().SetDisplayOffset(10);
    planner.SelectCells(16, 17, 3);
    TPlannerItem* item = planner.CreateItemAtSelection();
    ASSERT_TRUE(item);
    const QString key = item->DBKey();
    EXPECT_EQ(StoredTime(key, "STARTTIME"), At(1900, 1, 2, 8, 10));
    EXPECT_EQ(StoredTime(key, "ENDTIME"), At(1900, 1, 2, 9, 10));

    source.Reload();
    item = Item(key);
    ASSERT_TRUE(item);
    EXPECT_EQ(item->ItemPos(), 3);
    EXPECT_EQ(item->ItemBegin(), 16);
    EXPECT_EQ(item->ItemEnd(), 18);
}
