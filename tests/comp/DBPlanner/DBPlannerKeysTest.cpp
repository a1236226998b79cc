// The keyboard on a database planner, read back from the file: Delete removes the record,
// Insert adds one, and the arrows write the item's new day and times.
#include "DBPlannerFixture.h"

#include <QTest>

class DBPlannerKeysTest : public DBPlannerTest
{
protected:
    void SetUp() override
    {
        DBPlannerTest::SetUp();
        CreateTable();
        AddRecord("A", At(1899, 12, 30, 9, 0), At(1899, 12, 30, 10, 0), "a");
        Open();
        ASSERT_TRUE(Item("A"));
        planner.Items().SelectItem(Item("A"));
    }
    void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QTest::keyClick(&planner.Grid(), key, modifiers);
    }
};

TEST_F(DBPlannerKeysTest, DeleteWithAutoInsDelDeletesTheRecord)
{
    planner.SetAutoInsDel(true);
    press(Qt::Key_Delete);
    EXPECT_EQ(Item("A"), nullptr);
    EXPECT_EQ(ItemCount(), 0);
    EXPECT_EQ(StoredCount(), 0);
    EXPECT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
}

TEST_F(DBPlannerKeysTest, InsertWithAutoInsDelAddsARecordOverTheSelectedCells)
{
    planner.SetAutoInsDel(true);
    planner.Items().UnSelect();
    planner.SelectCells(20, 21, 1);
    press(Qt::Key_Insert);
    EXPECT_EQ(ItemCount(), 2);
    EXPECT_EQ(StoredCount(), 2);
}

TEST_F(DBPlannerKeysTest, ArrowsWriteTheNewTimesAndDay)
{
    // The item carries the record's exact times; a key move must not write those back.
    ASSERT_TRUE(Item("A")->HasExactTimes());
    press(Qt::Key_Down);
    EXPECT_EQ(StoredTime("A", "STARTTIME"), At(1899, 12, 30, 9, 30));
    EXPECT_EQ(StoredTime("A", "ENDTIME"), At(1899, 12, 30, 10, 30));
    press(Qt::Key_Down, Qt::ShiftModifier);
    EXPECT_EQ(StoredTime("A", "ENDTIME"), At(1899, 12, 30, 11, 0));
    press(Qt::Key_Right);
    EXPECT_EQ(StoredTime("A", "STARTTIME"), At(1899, 12, 31, 9, 30));
    EXPECT_EQ(StoredTime("A", "ENDTIME"), At(1899, 12, 31, 11, 0));
    EXPECT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
}
