// Reading a planner table into the day source's items: which records show where, the
// records left out, and the property changes that read again.
#include "DBPlannerFixture.h"
#include "platform/db/Field.h"

namespace {

// One placement case: the source's day, the displayed cells, the record's times, and whether and
// where its item must appear.
struct Placement
{
    const char* name;
    TDateTime day;        // the source's Day
    int displayStart;     // first displayed cell
    // With half-hour cells, 35 ends the display at 18:00 and 47 ends it at midnight.
    int displayEnd;       // last displayed cell, inclusive
    TDateTime start, end; // the record
    bool shown;
    // Expected position and cells, counted from the first displayed cell, checked only when shown
    // is true. end_ is the item's last cell, apart from the record's end time.
    int pos, begin, end_;
};

} // namespace

TEST_F(DBPlannerTest, RecordsArePlacedByDayAndTimeOrLeftOut)
{
    // Traced with half-hour cells and Day 0 as 1899-12-30. 09:00 is cell 18 and 10:30 is cell 21
    // on position 0. A record running from 22:00 the day before Day 1 until 03:00 is cut to start
    // at cell 0 and ends at cell 6. 17:40 is day cell 35, which with display start 16 becomes 19,
    // and 17:50 ends in the next cell, 20.
    const Placement cases[] = {
        {"first day, off the hour", 0, 0, 47, At(1899, 12, 30, 9, 0), At(1899, 12, 30, 10, 30),
         true, 0, 18, 21},
        {"third day", 0, 0, 47, At(1900, 1, 1, 14, 0), At(1900, 1, 1, 15, 0), true, 2, 28, 30},
        {"starts before Day, ends on it", 1, 0, 47, At(1899, 12, 30, 22, 0), At(1899, 12, 31, 3, 0),
         true, 0, 0, 6},
        {"outside the displayed hours", 0, 16, 35, At(1899, 12, 31, 5, 0), At(1899, 12, 31, 6, 0),
         false, 0, 0, 0},
        // The last displayed cell is 17:30-18:00: a record starting inside it is seen.
        {"inside the last displayed cell", 0, 16, 35, At(1899, 12, 31, 17, 40),
         At(1899, 12, 31, 17, 50), true, 1, 19, 20},
        // 49 cells of 30 minutes: the display ends past midnight, every hour is shown.
        {"display ending past midnight", 0, 0, 48, At(1899, 12, 31, 10, 0), At(1899, 12, 31, 11, 0),
         true, 1, 20, 22},
        // On the day after the last one shown, before the first displayed time: no
        // position of its own.
        {"day after the window", 0, 16, 35, At(1900, 1, 6, 3, 0), At(1900, 1, 6, 9, 0), false, 0, 0,
         0},
    };
    CreateTable();
    for (const Placement& c : cases) {
        SCOPED_TRACE(c.name);
        // The table is closed before the raw connection empties the file, and the display and day
        // are set before Open. Each case's item therefore comes from its single record, read under
        // that case's settings.
        table.Close();
        TRawDb(FilePath()).Exec("DELETE FROM plandb");
        AddRecord("K", c.start, c.end);
        planner.Display().SetDisplayStart(c.displayStart);
        planner.Display().SetDisplayEnd(c.displayEnd);
        source.SetDay(c.day);
        Open();
        TPlannerItem* item = Item("K");
        // A mismatch stops the test. When no item is expected, the position checks are skipped.
        ASSERT_EQ(item != nullptr, c.shown);
        if (!item)
            continue;
        EXPECT_EQ(item->ItemPos(), c.pos);
        EXPECT_EQ(item->ItemBegin(), c.begin);
        EXPECT_EQ(item->ItemEnd(), c.end_);
        // Every case here lasts less than a day, so none belongs in the header.
        EXPECT_FALSE(item->InHeader());
    }
    EXPECT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
}

TEST_F(DBPlannerTest, ARecordOfMoreThanADayShowsInTheHeaderWithACopyPerFurtherDay)
{
    CreateTable();
    // Runs from 22:00 on 1899-12-31 to 10:00 on 1900-01-02, crossing two midnights. With Day 0 the
    // lead sits at position 1 and one copy each at positions 2 and 3, three items in all.
    AddRecord("LONG", At(1899, 12, 31, 22, 0), At(1900, 1, 2, 10, 0), "trip");
    Open();
    ASSERT_EQ(ItemCount(), 3);
    TPlannerItem* lead = Item("LONG");
    ASSERT_TRUE(lead);
    EXPECT_TRUE(lead->InHeader());
    EXPECT_EQ(lead->ItemPos(), 1);
    std::vector<int> copies;
    for (int i = 0; i < ItemCount(); ++i) {
        // Every item, the lead included, must lie in the header and name the lead as parent; only
        // the copies add their positions.
        TPlannerItem& item = planner.Items()[i];
        EXPECT_TRUE(item.InHeader());
        EXPECT_EQ(item.ParentItem(), lead);
        if (item.IsCopy())
            copies.push_back(item.ItemPos());
    }
    EXPECT_EQ(copies, (std::vector<int>{2, 3}));

    // Reading again reuses the item by key and makes its copies anew, not twice.
    source.ReadItems();
    EXPECT_EQ(ItemCount(), 3);
}

TEST_F(DBPlannerTest, OpeningReadsClosingClearsAndActiveHoldsTheSource)
{
    CreateTable();
    AddRecord("A", At(1899, 12, 30, 9, 0), At(1899, 12, 30, 10, 0), "a");
    AddRecord("B", At(1899, 12, 31, 9, 0), At(1899, 12, 31, 10, 0), "b");
    // LATER falls on 1900-03-01, far past the seven days from Day 0, so only A and B become items.
    AddRecord("LATER", At(1900, 3, 1, 9, 0), At(1900, 3, 1, 10, 0), "later");
    Open();
    EXPECT_EQ(ItemCount(), 2);
    EXPECT_EQ(Item("B")->CaptionText(), "b");

    // Deactivating clears the items at once. Reactivating reads the two records again without
    // reopening the table.
    source.SetActive(false);
    EXPECT_EQ(ItemCount(), 0);
    source.Reload(); // held: nothing is read
    EXPECT_EQ(ItemCount(), 0);
    source.SetActive(true);
    EXPECT_EQ(ItemCount(), 2);

    // Closing the table clears the items the same way, and reopening reads them back.
    table.Close();
    EXPECT_EQ(ItemCount(), 0);
    Open();
    EXPECT_EQ(ItemCount(), 2);
}

TEST_F(DBPlannerTest, SettingDayReadsAgainOnlyWhenTheValueDiffers)
{
    CreateTable();
    AddRecord("A", At(1900, 1, 2, 9, 0), At(1900, 1, 2, 10, 0));
    Open();
    int reads = 0;
    // Counts every completed read, so the Day changes below can be checked for extra or missing
    // reads.
    source.OnItemsRead = [&](TItemSource&) { ++reads; };

    // Day is already 0, so this sets the same value and must not read.
    source.SetDay(0);
    EXPECT_EQ(reads, 0);
    source.SetDay(2.75); // 1 January 1900, 18:00
    EXPECT_EQ(reads, 1);
    // The fraction is dropped and Day becomes 2.0. The record on 1900-01-02, day 3, lands on
    // position 1.
    EXPECT_EQ(source.Day(), 2.0);
    EXPECT_EQ(Item("A")->ItemPos(), 1);

    // A period step moves Day by one day here. Day 3 puts the record on position 0, and two steps
    // back to Day 1 put it on position 2.
    planner.NextPeriod();
    EXPECT_EQ(source.Day(), 3.0);
    EXPECT_EQ(Item("A")->ItemPos(), 0);
    planner.PrevPeriod();
    planner.PrevPeriod();
    EXPECT_EQ(source.Day(), 1.0);
    EXPECT_EQ(Item("A")->ItemPos(), 2);
    // One read for 2.75, one for the step forward and one for each step back: four.
    EXPECT_EQ(reads, 4);
}

TEST_F(DBPlannerTest, UnreadableRecordsAreSkippedToldOnceAndLeftInTheFile)
{
    CreateTable();
    AddRecord("GOOD", At(1899, 12, 30, 9, 0), At(1899, 12, 30, 10, 0), "good");
    AddRecord("TEXT", 0.4, 0.5);
    AddRecord("BLOB", 0.4, 0.5);
    {
        TRawDb raw(FilePath());
        // Written through a raw connection: a text where a time is expected, and a two-byte blob.
        raw.Exec("UPDATE plandb SET STARTTIME = 'tomorrow' WHERE PLANNERKEY = 'TEXT'");
        raw.Exec("UPDATE plandb SET ENDTIME = x'00ff' WHERE PLANNERKEY = 'BLOB'");
    }
    // Taken after the damage and before opening, so the later comparison shows a write happened
    // while the bad values stayed.
    const QByteArray before = FileChecksum(FilePath());
    Open();
    EXPECT_EQ(ItemCount(), 1);
    EXPECT_TRUE(Item("GOOD"));
    EXPECT_EQ(source.SkippedRecords(), 2);
    ASSERT_EQ(messages.size(), 1);
    // One message covers both records: it starts with their count and quotes the bad text.
    EXPECT_TRUE(messages[0].startsWith("2 record(s)")) << messages[0].toStdString();
    EXPECT_TRUE(messages[0].contains("tomorrow")) << messages[0].toStdString();

    // A grid's cursor passing over them adds nothing and says nothing more.
    for (table.First(); !table.Eof(); table.Next()) {
    }
    EXPECT_EQ(ItemCount(), 1);
    EXPECT_EQ(messages.size(), 1);

    // Moving the good one writes only its own record.
    planner.Items().SelectItem(Item("GOOD"));
    Item("GOOD")->PlaceUpdate(20, 22);
    // The item is first placed at its new cells, 20 to 22. The call then names its old cells, 18
    // to 20, and its new ones, all on position 0.
    planner.ItemMoved(18, 20, 0, 20, 22, 0);
    table.Close();
    EXPECT_EQ(Stored("TEXT", "STARTTIME").toString(), "tomorrow");
    EXPECT_EQ(Stored("BLOB", "hex(ENDTIME)").toString(), "00FF");
    // The file changed, yet both unreadable values are still there as written and no further
    // message appeared.
    EXPECT_NE(FileChecksum(FilePath()), before);
    EXPECT_EQ(messages.size(), 1);
}

TEST_F(DBPlannerTest, WithoutAKeyFieldTheSourceNeitherReadsNorWrites)
{
    CreateTable();
    AddRecord("A", At(1899, 12, 30, 9, 0), At(1899, 12, 30, 10, 0));
    // With the key field cleared, opening reads no items. An item that is created, updated and
    // freed in the planner leaves the file with its one record.
    source.SetKeyField("");
    Open();
    EXPECT_EQ(ItemCount(), 0);
    planner.SelectCells(16, 17, 3);
    TPlannerItem* item = planner.CreateItemAtSelection();
    ASSERT_TRUE(item);
    item->SetCaptionText("not stored");
    item->Update();
    planner.FreeItem(*item);
    table.Close();
    EXPECT_EQ(StoredCount(), 1);
    EXPECT_TRUE(messages.isEmpty());
}

TEST_F(DBPlannerTest, ASourceFeedsOnlyOnePlanner)
{
    CreateTable();
    AddRecord("A", At(1899, 12, 30, 9, 0), At(1899, 12, 30, 10, 0));
    Open();
    TDBPlanner other;
    // A second planner tries to take a source that already feeds the first. The refusal comes as a
    // message, and the first planner keeps the source, its item and its default caption.
    other.SetItemSource(&source);
    ASSERT_EQ(messages, QStringList{"Cannot assign itemsource to multiple TDBPlanner components"});
    EXPECT_EQ(other.ItemSource(), nullptr);
    EXPECT_EQ(planner.ItemSource(), &source);
    EXPECT_EQ(source.Planner(), &planner);
    EXPECT_EQ(ItemCount(), 1);
    EXPECT_EQ(other.Items().Count(), 0);
    EXPECT_EQ(planner.Caption().Title(), "TDBPlanner");
}

// Copies of a group get a group number no other group holds, even when item indexes were
// handed out again after frees: re-reading one item never frees another's copies.
TEST_F(DBPlannerTest, CopiesOfTwoItemsNeverShareAGroup)
{
    // b is added after x and y are freed, so it may take an index one of them held. a and b are
    // planner-only items, each given one copy.
    TPlannerItems& items = planner.Items();
    TPlannerItem& x = items.Add();
    TPlannerItem& y = items.Add();
    TPlannerItem& a = items.Add();
    a.SetNotDBItem(true);
    planner.CreateCopy(a);
    items.Free(&x);
    items.Free(&y);
    TPlannerItem& b = items.Add();
    b.SetNotDBItem(true);
    planner.CreateCopy(b);
    // a, its copy, b and b's copy.
    ASSERT_EQ(items.Count(), 4);
    EXPECT_NE(a.GroupID(), b.GroupID());
    // Removing b's copies must leave a's single copy, found by a's group number.
    planner.RemoveCopies(b);
    ASSERT_EQ(items.Count(), 3);
    int copiesOfA = 0;
    for (int i = 0; i < items.Count(); ++i)
        copiesOfA += items[i].IsCopy() && items[i].GroupID() == a.GroupID();
    EXPECT_EQ(copiesOfA, 1);
}

TEST_F(DBPlannerTest, TextSearchWalksTheRecordsByTheOptionBits)
{
    CreateTable();
    AddRecord("A", At(1899, 12, 30, 9, 0), At(1899, 12, 30, 10, 0), "Dentist");
    AddRecord("B", At(1900, 2, 1, 9, 0), At(1900, 2, 1, 10, 0), "<b>dentist</b> again");
    AddRecord("C", At(1900, 3, 1, 9, 0), At(1900, 3, 1, 10, 0), "Lunch");
    TRawDb(FilePath())
        .Exec("UPDATE plandb SET NOTES = 'bring the dentist bill' "
              "WHERE PLANNERKEY = 'C'");
    Open();
    struct Search
    {
        const char* pattern;
        int options;
        QStringList keys;
    };
    // B's subject holds the word inside markup, and C has it only in its notes, so each option bit
    // changes which keys match.
    const Search searches[] = {
        {"dentist", 0x80 | 0x08, {"A"}},                     // subject starts with, any case
        {"dentist", 0x80 | 0x08 | 0x20, {"A", "B"}},         // markup removed first
        {"dentist", 0x80 | 0x08 | 0x20 | 0x01, {"B"}},       // case-sensitive
        {"*dentist*", 0x80 | 0x100 | 0x04, {"A", "B", "C"}}, // filter, notes too
        {"LUNCH", 0x80 | 0x02, {"C"}},                       // equal
        {"LUNCH", 0x80, {}},                                 // no way of comparing
    };
    for (const Search& search : searches) {
        SCOPED_TRACE(search.pattern + QString(" %1").arg(search.options, 0, 16).toStdString());
        QStringList found;
        QString key;
        // FindFirstText starts the walk and each FindNextText continues it until it returns false.
        // Keys gather in the order they are found, and the expected lists fix that order.
        TDateTime start = 0, end = 0;
        for (bool more = source.FindFirstText(search.pattern, search.options, key, start, end);
             more; more = source.FindNextText(key, start, end))
            found << key;
        EXPECT_EQ(found, search.keys);
    }
    QString key;
    TDateTime start = 0, end = 0;
    // Searched again to check the times returned through the out parameters, and that the search
    // leaves the dataset's record position as it found it.
    ASSERT_TRUE(source.FindFirstText("lunch", 0x80 | 0x02, key, start, end));
    EXPECT_NEAR(start, At(1900, 3, 1, 9, 0), 1e-9);
    EXPECT_NEAR(end, At(1900, 3, 1, 10, 0), 1e-9);
    EXPECT_EQ(table.RecNo(), 1); // the dataset is back where it was
}

TEST_F(DBPlannerTest, SynchronisingFreesTheItemsWhoseRecordsLeftTheWindow)
{
    CreateTable();
    // All three lie inside the shown days. STAYS keeps its place, MOVES is later moved away and
    // GOES is deleted.
    AddRecord("STAYS", At(1899, 12, 30, 0, 0), At(1899, 12, 30, 1, 0));
    AddRecord("MOVES", At(1899, 12, 31, 9, 0), At(1899, 12, 31, 10, 0));
    AddRecord("GOES", At(1900, 1, 1, 9, 0), At(1900, 1, 1, 10, 0));
    Open();
    ASSERT_EQ(ItemCount(), 3);
    // An item the planner holds without a record; synchronising must not free it.
    TPlannerItem& own = planner.Items().Add();
    own.SetNotDBItem(true);
    {
        // Changed while the source looks away, so that its items are stale.
        const TUpdateScope away(source);
        // Inside the scope the source does not follow the table, so the deleted and moved records
        // keep their items.
        ASSERT_TRUE(table.Locate("PLANNERKEY", "GOES"));
        table.Delete();
        ASSERT_TRUE(table.Locate("PLANNERKEY", "MOVES"));
        table.Edit();
        table.FieldByName("STARTTIME")->SetAsDateTime(At(1900, 5, 1, 9, 0));
        table.FieldByName("ENDTIME")->SetAsDateTime(At(1900, 5, 1, 10, 0));
        table.Post();
    }
    // Three record items plus the planner's own: the deletion and the edit removed none of them.
    ASSERT_EQ(ItemCount(), 4);
    // Frees the items whose records were deleted or now fall outside the shown days, here
    // 1900-05-01. The others stay.
    source.SynchItems();
    EXPECT_TRUE(Item("STAYS"));
    EXPECT_FALSE(Item("MOVES"));
    EXPECT_FALSE(Item("GOES"));
    EXPECT_EQ(ItemCount(), 2); // STAYS and the planner's own item
}
