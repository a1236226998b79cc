// The database to-do list against a real table file: loading on open and emptying on close,
// the selection following the dataset, records posted elsewhere on the same source, the
// public operations and the Insert and Delete keys, keys from the event or new GUIDs,
// sorting, unmapped properties, and the list's own writes not feeding back.
#include "DBTodoFixture.h"
#include "platform/core/Guid.h"
#include "platform/db/DatabaseError.h"
#include "platform/db/Field.h"

#include <QTest>

namespace {

// Item index 1 comes from seed i = 2, so the expected values trace back through Seed. PRIORITY is
// 2 % 5 = 2 and is read as tpNormal. COMPLETION is 10 * 2 = 20, STATUS is 2 % 4 = 2 and is read as
// tsInProgress, and IMAGE is 2.
TEST_F(DBTodoTest, OpeningLoadsEveryRecordInTableOrderAndClosingEmptiesTheList)
{
    SeedAndOpen(3);
    ASSERT_EQ(ItemKeys(), QStringList({"K1", "K2", "K3"}));
    const TTodoItem& item = list->Items()[1];
    EXPECT_EQ(item.Subject(), "Subject 2");
    // Seed stored "Notes 2" with no line break, yet the item's notes are expected to end in
    // "\r\n".
    EXPECT_EQ(item.Notes().Text(), "Notes 2\r\n");
    EXPECT_EQ(item.Priority(), TTodoPriority::tpNormal);
    // Seed stored 45002 + 2415018.5 as a Julian day, and the item holds the plain day 45002 with
    // the offset taken off again.
    EXPECT_EQ(item.CompletionDate(), 45002);
    EXPECT_EQ(item.DueDate(), 45002);
    EXPECT_EQ(item.CreationDate(), 45000);
    EXPECT_FALSE(item.Complete());
    EXPECT_EQ(item.Category(), "Home");
    EXPECT_EQ(item.Completion(), 20);
    EXPECT_EQ(item.Resource(), "Ann");
    EXPECT_EQ(item.Status(), TTodoStatus::tsInProgress);
    EXPECT_EQ(item.ImageIndex(), 2);
    EXPECT_EQ(item.Project(), "P");
    EXPECT_EQ(table.FieldByName("KEY")->AsString(), "K1"); // the scan went back
    EXPECT_TRUE(TakeBoxes().isEmpty());

    // Closing the table is expected to empty the items, and reopening reloads the same three
    // records in the same order.
    table.Close();
    EXPECT_EQ(list->Items().Count(), 0);
    table.Open();
    EXPECT_EQ(ItemKeys(), QStringList({"K1", "K2", "K3"}));

    // Unbinding empties the list too; a data source that goes away unbinds itself.
    list->SetDataSource(nullptr);
    EXPECT_EQ(list->Items().Count(), 0);
    {
        TDataSource other(&table);
        list->SetDataSource(&other);
        // Binding a second source on a table that is already open loads the records at once,
        // without another Open.
        EXPECT_EQ(list->Items().Count(), 3);
    }
    EXPECT_EQ(list->DataSource(), nullptr);
    EXPECT_EQ(list->Items().Count(), 0);
}

// Locate, Last and SetRecNo each move the dataset, and each move should carry ItemIndex to the
// item holding that record's key. The OnItemSelect counter shows that none of these moves is
// reported as a selection.
TEST_F(DBTodoTest, TheSelectionFollowsTheDatasetWithoutRaisingItemSelect)
{
    SeedAndOpen(4);
    int selects = 0;
    list->OnItemSelect = [&](QWidget&, TTodoItem*) { ++selects; };
    ASSERT_TRUE(table.Locate("KEY", "K3"));
    // K3 is the third record, so its item sits at row index 2.
    EXPECT_EQ(list->ItemIndex(), 2);
    table.Last();
    EXPECT_EQ(list->ItemIndex(), 3);
    // An item without its record's key leaves the selection where it is.
    list->Items()[1].SetDBKey("gone");
    // Record number 2 is K2, whose item at index 1 now carries "gone". No item matches, so the
    // index stays at 3 from Last.
    table.SetRecNo(2);
    EXPECT_EQ(list->ItemIndex(), 3);
    EXPECT_EQ(selects, 0);

    // Selecting a row moves the dataset to its record.
    list->SetItemIndex(0);
    // DoItemSelect is called directly with the selected item, the way a row selection raises it,
    // and it is this call that locates K1.
    list->DoItemSelect(list->Selected());
    EXPECT_EQ(table.FieldByName("KEY")->AsString(), "K1");
}

TEST_F(DBTodoTest, ARecordPostedElsewhereOnTheSourceUpdatesOrAddsItsItem)
{
    SeedAndOpen(3);
    ASSERT_TRUE(table.Locate("KEY", "K2"));
    // The edit goes through the table the list's source is bound to, so the list learns of it only
    // from the dataset's own notifications.
    table.Edit();
    table.FieldByName("SUBJECT")->SetAsString("From the grid");
    table.FieldByName("PRIORITY")->SetAsInteger(4);
    table.Post();
    EXPECT_EQ(list->Items()[1].Subject(), "From the grid");
    // A stored PRIORITY of 4 is read as tpHighest.
    EXPECT_EQ(list->Items()[1].Priority(), TTodoPriority::tpHighest);
    EXPECT_EQ(list->Items()[0].Subject(), "Subject 1"); // no other item is touched

    table.Append();
    table.FieldByName("KEY")->SetAsString("K9");
    table.FieldByName("SUBJECT")->SetAsString("New elsewhere");
    // While the appended record is still in insert state there are three items; K9 is added only
    // by Post.
    EXPECT_EQ(list->Items().Count(), 3); // not while it is still being typed
    table.Post();
    ASSERT_EQ(ItemKeys(), QStringList({"K1", "K2", "K3", "K9"}));
    EXPECT_EQ(list->Items()[3].Subject(), "New elsewhere");
    // The new item is appended last and selected, because the dataset stands on the record just
    // posted.
    EXPECT_EQ(list->ItemIndex(), 3);
}

TEST_F(DBTodoTest, TheListsOwnWritesDoNotFeedBack)
{
    SeedAndOpen(3);
    list->SetItemIndex(0);
    int selects = 0;
    list->OnItemSelect = [&](QWidget&, TTodoItem*) { ++selects; };
    // Writing the third item moves the dataset to its record; the selection stays on the
    // first row, which it would not if the moves came back as notifications.
    list->Items()[2].SetSubject("Changed");
    EXPECT_TRUE(list->UpdateItem(list->Items()[2]));
    EXPECT_EQ(table.FieldByName("KEY")->AsString(), "K3");
    EXPECT_EQ(list->ItemIndex(), 0);
    TTodoItem& added = list->AddItem();
    EXPECT_EQ(list->ItemIndex(), 0);
    EXPECT_TRUE(list->DeleteItem(list->Items()[1]));
    EXPECT_EQ(list->ItemIndex(), 0);
    EXPECT_EQ(selects, 0);
    EXPECT_EQ(Raw("K3", "SUBJECT"), "Changed");
    EXPECT_EQ(Raw(added.DBKey(), "KEY"), added.DBKey());
    EXPECT_EQ(RawCount(), 3);
}

TEST_F(DBTodoTest, AddUpdateAndDeleteItemWriteTheRecordWithTheItemsKey)
{
    // The table is opened empty, so the only record is the one AddItem writes.
    table.Open();
    TTodoItem& item = list->AddItem();
    // With no OnCreateDBKey handler set, the new item's key is a GUID string.
    EXPECT_TRUE(IsGuidString(item.DBKey()));
    item.SetSubject("Dropped");
    item.Notes().SetText("one\r\ntwo");
    item.SetPriority(TTodoPriority::tpHigh);
    item.SetCompletionDate(45100.5);
    item.SetImageIndex(3);
    ASSERT_TRUE(list->UpdateItem(item));
    const QString key = item.DBKey();
    EXPECT_EQ(Raw(key, "SUBJECT"), "Dropped");
    // The notes were set without a trailing line break, but they are stored with "\r\n" added at
    // the end.
    EXPECT_EQ(Raw(key, "NOTES"), "one\r\ntwo\r\n");
    EXPECT_EQ(Raw(key, "PRIORITY"), 3);
    // On the way to the file the day gets the Julian offset added: 45100.5 + 2415018.5 =
    // 2460119.0.
    EXPECT_DOUBLE_EQ(Raw(key, "COMPLETIONDATE").toDouble(), 45100.5 + JulianDayOffsetForTests);
    EXPECT_EQ(Raw(key, "IMAGE"), 3);

    EXPECT_TRUE(list->DeleteItem(item));
    EXPECT_EQ(list->Items().Count(), 0);
    EXPECT_EQ(RawCount(), 0);
}

TEST_F(DBTodoTest, AKeyNoRecordCarriesChangesNothingAndSaysSo)
{
    SeedAndOpen(3);
    ASSERT_TRUE(table.Locate("KEY", "K2"));
    TTodoItem& stray = list->Items()[1];
    // The item keeps its row in the list, but its key now matches no record.
    stray.SetDBKey("{NO-SUCH-KEY}");
    stray.SetSubject("Lost");
    // A checksum of the whole file shows that no write reached it at all, not only that the
    // SUBJECT column is unchanged.
    const QByteArray before = FileChecksum(FilePath());
    EXPECT_FALSE(list->UpdateItem(stray));
    EXPECT_EQ(FileChecksum(FilePath()), before);
    EXPECT_EQ(table.FieldByName("KEY")->AsString(), "K2"); // the current record was spared
    EXPECT_FALSE(list->DeleteItem(stray));
    EXPECT_EQ(FileChecksum(FilePath()), before);
    EXPECT_EQ(ItemKeys(), QStringList({"K1", "K3"}));

    // Without a key, or with no key field, nothing is written either.
    TTodoItem& pasted = list->Items().Add();
    EXPECT_FALSE(list->UpdateItem(pasted));
    EXPECT_FALSE(list->DeleteItem(pasted));
    // With the key field mapping cleared, even an item that has a valid key cannot be written.
    list->TodoFields().SetKeyField("");
    EXPECT_FALSE(list->UpdateItem(list->Items()[0]));
    EXPECT_EQ(FileChecksum(FilePath()), before);
    EXPECT_TRUE(TakeBoxes().isEmpty());
}

TEST_F(DBTodoTest, AnUpdateWritesOnlyTheValuesThatDiffer)
{
    Seed(1);
    {
        TRawDb raw(FilePath());
        // PRIORITY and RESOURCE are set to NULL behind the dataset's back, before it opens.
        raw.Exec("UPDATE tododb SET PRIORITY = NULL, RESOURCE = NULL");
    }
    table.Open();
    // RawRow yields "type:quoted value" for each column in FullTodoFieldDefs order, so index 1 is
    // SUBJECT.
    const QVariantList before = RawRow("K1");
    TTodoItem& item = list->Items()[0];
    item.SetSubject("Only this");
    ASSERT_TRUE(list->UpdateItem(item));
    QVariantList after = RawRow("K1");
    EXPECT_EQ(after[1], "text:'Only this'");
    // Putting the old SUBJECT entry back lets the whole rows be compared. Any other rewritten
    // column, such as a NULL turned into integer 0, would then fail the check.
    after[1] = before[1];
    // The nulls the item reads as 0 and "" stay null.
    EXPECT_EQ(after, before);
}

TEST_F(DBTodoTest, UnmappedPropertiesAreNeitherReadNorStored)
{
    Seed(1);
    TTodoFields& f = list->TodoFields();
    // Assigning a default TTodoFields clears the full map made in SetUp, so only KEY and SUBJECT
    // are mapped before Open.
    f = TTodoFields();
    f.SetKeyField("KEY");
    f.SetSubjectField("SUBJECT");
    table.Open();
    ASSERT_EQ(list->Items().Count(), 1);
    EXPECT_EQ(list->Items()[0].Resource(), "");
    // The record holds PRIORITY 1 (1 % 5), but since that column is unmapped the item reads
    // tpLowest.
    EXPECT_EQ(list->Items()[0].Priority(), TTodoPriority::tpLowest);

    TTodoItem& item = list->AddItem();
    item.SetSubject("S");
    item.SetResource("R");
    item.SetPriority(TTodoPriority::tpHigh);
    // TotalTime has no column in FullTodoFieldDefs at all.
    item.SetTotalTime(4);
    item.SetCompletionDate(45555);
    ASSERT_TRUE(list->UpdateItem(item));
    const QVariantList row = RawRow(item.DBKey());
    EXPECT_EQ(row[1], "text:'S'");
    // Only KEY (index 0) and SUBJECT (index 1) are written. Every column from NOTES at index 2
    // onward must stay SQL NULL.
    for (int c = 2; c < row.size(); ++c)
        EXPECT_EQ(row[c], "null:NULL") << c;
}

TEST_F(DBTodoTest, AFieldMapNamingAMissingColumnGivesTheLayersError)
{
    Seed(2);
    // The project mapping names a column the table lacks. The same error is expected as one
    // message box at Open and as EDatabaseError from direct calls.
    list->TodoFields().SetProjectField("NOPE");
    table.Open();
    EXPECT_EQ(list->Items().Count(), 0);
    EXPECT_EQ(TakeBoxes(), QStringList("Field 'NOPE' not found"));
    EXPECT_THROW(list->ReloadItems(), EDatabaseError);
    const QByteArray before = FileChecksum(FilePath());
    try {
        // AddItem must fail before it writes anything. No item may be added, the dataset must be
        // back in browse state, and the file checksum must match once the table is closed.
        list->AddItem();
        FAIL() << "AddItem wrote with a field the table lacks";
    } catch (const EDatabaseError& e) {
        EXPECT_EQ(e.Message(), "Field 'NOPE' not found");
    }
    EXPECT_EQ(list->Items().Count(), 0);
    EXPECT_EQ(table.State(), TDataSetState::dsBrowse);
    table.Close();
    EXPECT_EQ(FileChecksum(FilePath()), before);
}

TEST_F(DBTodoTest, SortingKeepsEachItemWithItsRecord)
{
    SeedAndOpen(4);
    // The subject column is added only so that it can serve as the sort column; the list is never
    // shown.
    list->Columns().Add().SetTodoData(TTodoData::tdSubject);
    list->SetSortColumn(list->Columns().Count() - 1);
    list->SetSortDirection(TSortDirection::sdDescending);
    list->SetSorted(true);
    list->Sort();
    // Descending by subject, "Subject 4" sorts above "Subject 1", so the keys come out as K4, K3,
    // K2, K1.
    ASSERT_EQ(ItemKeys(), QStringList({"K4", "K3", "K2", "K1"}));
    EXPECT_EQ(list->Items()[0].Subject(), "Subject 4");
    list->Items()[0].SetSubject("Top");
    // Item 0 is now K4, and the write follows the item's key rather than its row. K1, the first
    // record, therefore keeps its subject.
    ASSERT_TRUE(list->UpdateItem(list->Items()[0]));
    EXPECT_EQ(Raw("K4", "SUBJECT"), "Top");
    EXPECT_EQ(Raw("K1", "SUBJECT"), "Subject 1");
    ASSERT_TRUE(table.Locate("KEY", "K2"));
    // K2 is third in the sorted order, so locating its record selects row 2.
    EXPECT_EQ(list->ItemIndex(), 2);
}

// ---- keys ------------------------------------------------------------------------------

class DBTodoKeysTest : public DBTodoShownTest
{
public:
    void SetUp() override
    {
        DBTodoShownTest::SetUp();
        // One subject column is enough, since every case types into the subject editor.
        Show({TTodoData::tdSubject});
    }
};

TEST_F(DBTodoKeysTest, InsertTypeAndEnterStoreANewRecord)
{
    const struct
    {
        const char* name;
        bool handler;
        QString expectedKey;
    } cases[] = {{"a new GUID", false, QString()}, {"the event's key", true, "MINE-1"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Reopening reloads the items from the file, so each case starts from the records written
        // so far, the first case's new record included.
        table.Close();
        table.Open();
        const qlonglong records = RawCount();
        // The handler is cleared first, so the GUID case runs with no handler left over from an
        // earlier case.
        list->OnCreateDBKey = nullptr;
        if (c.handler)
            list->OnCreateDBKey = [&](QWidget&, TTodoItem&, QString& key) {
                // The key reaches the handler empty, and whatever the handler assigns becomes the
                // item's DBKey.
                EXPECT_TRUE(key.isEmpty());
                key = c.expectedKey;
            };
        Key(Qt::Key_Insert);
        ASSERT_EQ(list->Items().Count(), records + 1);
        // The new item is appended at the index equal to the record count before Insert.
        TTodoItem& item = list->Items()[int(records)];
        if (c.handler)
            EXPECT_EQ(item.DBKey(), c.expectedKey);
        else
            EXPECT_TRUE(IsGuidString(item.DBKey()));
        // Insert is expected to leave an editor open on the new item. "Milk" is typed into it, and
        // Return ends the edit, which writes SUBJECT.
        ASSERT_NE(list->OpenEditor(), nullptr);
        Type("Milk");
        Key(Qt::Key_Return);
        EXPECT_EQ(Raw(item.DBKey(), "SUBJECT"), "Milk");
        // The edit updates the record that Insert created instead of adding another one.
        EXPECT_EQ(RawCount(), records + 1);
        EXPECT_TRUE(TakeBoxes().isEmpty());
    }
}

TEST_F(DBTodoKeysTest, DeleteRemovesTheRecordUnlessItemDeleteRefuses)
{
    SeedAndOpen(3);
    list->SetItemIndex(1);
    bool allow = false;
    // The handler copies allow into its out flag. While allow is false, Delete leaves both the
    // items and the records as they were.
    list->OnItemDelete = [&](QWidget&, TTodoItem&, bool& a) { a = allow; };
    Key(Qt::Key_Delete);
    EXPECT_EQ(ItemKeys(), QStringList({"K1", "K2", "K3"}));
    EXPECT_EQ(RawCount(), 3);
    allow = true;
    Key(Qt::Key_Delete);
    EXPECT_EQ(ItemKeys(), QStringList({"K1", "K3"}));
    // Raw returns a null QVariant when no row has that key.
    EXPECT_TRUE(Raw("K2", "KEY").isNull());
    EXPECT_EQ(RawCount(), 2);
}

TEST_F(DBTodoTest, OutOfRangeNumbersAreHeldInRangeInTheItemAndKeptInTheFile)
{
    Seed(1);
    {
        TRawDb raw(FilePath());
        // The out-of-range values are written directly, so the dataset is the first to see them.
        raw.Exec("UPDATE tododb SET PRIORITY = 9, STATUS = -3, COMPLETION = 250");
    }
    table.Open();
    ASSERT_EQ(list->Items().Count(), 1);
    TTodoItem& item = list->Items()[0];
    // The item holds the values in range: PRIORITY 9 reads as tpHighest, STATUS -3 as tsNotStarted
    // and COMPLETION 250 as 100.
    EXPECT_EQ(item.Priority(), TTodoPriority::tpHighest);
    EXPECT_EQ(item.Status(), TTodoStatus::tsNotStarted);
    EXPECT_EQ(item.Completion(), 100);
    // An edit of another property leaves the stored numbers alone.
    item.SetSubject("Other");
    // DoEditDone for tdSubject writes the record. Had the item's in-range values been written as
    // well, the file would no longer hold 9, -3 and 250.
    list->DoEditDone(TTodoData::tdSubject, &item);
    EXPECT_EQ(Raw("K1", "PRIORITY"), 9);
    EXPECT_EQ(Raw("K1", "STATUS"), -3);
    EXPECT_EQ(Raw("K1", "COMPLETION"), 250);
    EXPECT_EQ(Raw("K1", "SUBJECT"), "Other");
}

} // namespace
