// Moving work between the to-do list and the planner on the real window: a to-do dropped on
// a planner cell becomes a one-hour appointment and leaves the list, an appointment dragged
// onto the list with Ctrl is copied and with Alt moved, other drags are refused, and a
// drop without a selected item does nothing. Both files are read back through connections
// of their own.
#include "FormFixture.h"
#include "platform/controls/DragDrop.h"
#include "platform/db/DBGrid.h"
#include "platform/db/Field.h"

#include <QApplication>
#include <QCursor>
#include <QFrame>
#include <QRegularExpression>
#include <QTest>

namespace {

using MoveTest = TFormTest;

} // namespace

TEST_F(MoveTest, ATodoDroppedOnACellBecomesAnHourThereAndLeavesTheList)
{
    AddTodo("{T1}", "Call the plumber", "Kitchen tap\r\nBring the invoice");
    AddTodo("{T2}", "Stays", "");
    SelectTodo("{T1}");
    ASSERT_EQ(Planner().Items().Count(), 0);
    // A selection further down the day than the drop must not stretch the new item.
    Planner().SelectCells(30, 33, 5);

    // What each write into plandb.db carries: the very first already has the subject, so
    // no moment leaves an appointment without it in the file.
    QStringList posted;
    const auto keepNewRecordsUsable = form->Table2().OnBeforePost;
    form->Table2().OnBeforePost = [&](TDataSet& table) {
        posted << table.FieldByName("SUBJECT")->AsString();
        keepNewRecordsUsable(table);
    };

    Planner().OnDragDropCell(Planner(), &List().List(), 2, 20);
    form->Table2().OnBeforePost = keepNewRecordsUsable;

    EXPECT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
    ASSERT_FALSE(posted.isEmpty());
    EXPECT_EQ(posted.first(), "Call the plumber");
    // The template of new items lent its texts only for the drop.
    EXPECT_EQ(Planner().DefaultItem().CaptionText(), "");
    EXPECT_EQ(Planner().DefaultItem().Text().Count(), 0);
    const QList<QVariantList> plan = PlanRows();
    ASSERT_EQ(plan.size(), 1);
    EXPECT_EQ(StoredTime(plan[0][1]), At(1900, 1, 1, 10, 0));
    EXPECT_EQ(StoredTime(plan[0][2]), At(1900, 1, 1, 11, 0));
    EXPECT_EQ(plan[0][3].toString(), "Call the plumber");
    EXPECT_EQ(plan[0][4].toString(), "Kitchen tap\rBring the invoice");
    const QList<QVariantList> todo = TodoRows();
    ASSERT_EQ(todo.size(), 1);
    EXPECT_EQ(todo[0][0].toString(), "{T2}");

    // The screen shows what the files hold.
    ASSERT_EQ(Planner().Items().Count(), 1);
    TPlannerItem& item = Planner().Items().Items(0);
    EXPECT_EQ(item.DBKey(), plan[0][0].toString());
    EXPECT_EQ(item.ItemPos(), 2);
    EXPECT_EQ(item.ItemBegin(), 20);
    EXPECT_EQ(item.ItemEnd(), 22);
    EXPECT_EQ(item.CaptionText(), "Call the plumber");
    EXPECT_EQ(item.Text().Count(), 2);
    EXPECT_EQ(List().Items().Count(), 1);
    EXPECT_EQ(Todo("{T1}"), nullptr);
}

// Drags from the planner go through the drag manager as the planner will start them: the
// planner itself is the source, and the release carries the key held at the drop.
class PlannerToListTest : public MoveTest
{
protected:
    void SetUp() override
    {
        MoveTest::SetUp();
        AddAppointment("{P1}", At(1899, 12, 31, 9, 0), At(1899, 12, 31, 10, 0), "Dentist",
                       "Bring the card\rAsk about the bill");
        form->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
        // The drag starts where the pointer is: on the window's panel, over no control.
        QTest::mouseMove(form->Panel1(), QPoint(120, 28));
    }
    void TearDown() override
    {
        if (TDragManager::Instance().Active())
            TDragManager::Instance().End(false);
        // The modifiers of the last event stay the application's until the next one.
        QTest::keyRelease(form.get(), Qt::Key_Shift);
        MoveTest::TearDown();
    }

    void DragOntoTheList(Qt::KeyboardModifiers keys)
    {
        Planner().Items().SelectItem(Planner().Items().FindKey("{P1}"));
        Planner().BeginDrag(true);
        QWidget* rows = &List().List();
        const QPoint at(60, 10);
        QTest::mouseMove(rows, at);
        QTest::mouseMove(rows, at + QPoint(1, 1));
        ASSERT_TRUE(TDragManager::Instance().Accepted());
        QTest::mouseRelease(rows, Qt::LeftButton, keys, at + QPoint(1, 1));
    }
};

TEST_F(PlannerToListTest, CtrlCopiesTheAppointmentAndAltMovesIt)
{
    struct Case
    {
        const char* name;
        Qt::KeyboardModifiers keys;
        int appointmentsLeft;
    };
    const Case cases[] = {
        {"ctrl", Qt::ControlModifier, 1},
        {"alt", Qt::AltModifier, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DragOntoTheList(c.keys);
        EXPECT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
        const QList<QVariantList> todo = TodoRows();
        ASSERT_EQ(todo.size(), 1);
        EXPECT_EQ(todo[0][1].toString(), "Dentist");
        const QStringList lines =
            todo[0][2].toString().trimmed().split(QRegularExpression("\r\n|\r|\n"));
        EXPECT_EQ(lines, QStringList({"Bring the card", "Ask about the bill"}));
        ASSERT_EQ(List().Items().Count(), 1);
        EXPECT_EQ(List().Items()[0].Subject(), "Dentist");
        EXPECT_EQ(List().Items()[0].DBKey(), todo[0][0].toString());
        EXPECT_EQ(PlanRecords(), c.appointmentsLeft);
        EXPECT_EQ(Planner().Items().Count(), c.appointmentsLeft);

        // Back to the start for the next case.
        for (const QVariantList& row : todo)
            TRawDb(Path("tododb.db"))
                .Exec("DELETE FROM tododb WHERE KEY = '" + row[0].toString() + "'");
        form->Table1().Close();
        form->Table1().Open();
        if (c.appointmentsLeft == 0)
            AddAppointment("{P1}", At(1899, 12, 31, 9, 0), At(1899, 12, 31, 10, 0), "Dentist",
                           "Bring the card\rAsk about the bill");
        QTest::keyRelease(form.get(), Qt::Key_Shift);
    }
}

TEST_F(PlannerToListTest, OnlyTheOtherComponentIsAccepted)
{
    QWidget* rows = &List().List();
    struct Case
    {
        const char* name;
        bool onPlanner; // else onto the list
        QWidget* source;
        bool accepted;
    };
    const Case cases[] = {
        {"to-do row onto the planner", true, rows, true},
        {"the to-do list's frame onto the planner", true, &List(), false},
        {"the planner onto itself", true, &Planner(), false},
        {"a raw grid onto the planner", true, form->DBGrid1(), false},
        {"nothing onto the planner", true, nullptr, false},
        {"the planner onto the list", false, &Planner(), true},
        {"a to-do row onto the list", false, rows, false},
        {"the planner's grid onto the list", false, &Planner().Grid(), false},
        {"a raw grid onto the list", false, form->DBGrid2(), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (TDragState state :
             {TDragState::dsDragEnter, TDragState::dsDragMove, TDragState::dsDragLeave}) {
            bool accept = !c.accepted;
            if (c.onPlanner)
                Planner().OnDragOver(Planner(), c.source, 10, 10, state, accept);
            else
                List().OnDragOver(List(), c.source, 10, 10, state, accept);
            EXPECT_EQ(accept, c.accepted);
        }
    }

    // Through the drag manager: a to-do row dragged over its own list is refused there.
    AddTodo("{T1}", "Mine");
    List().SetSelected(Todo("{T1}"));
    List().List().DragSupport().BeginDrag(true);
    QTest::mouseMove(rows, QPoint(60, 10));
    EXPECT_FALSE(TDragManager::Instance().Accepted());
    QTest::mouseRelease(rows, Qt::LeftButton, {}, QPoint(60, 10));
    EXPECT_EQ(TodoRecords(), 1);
    EXPECT_EQ(List().Items().Count(), 1);
}

TEST_F(PlannerToListTest, ADropWithoutASelectedItemOrBesideTheCellsDoesNothing)
{
    AddTodo("{T1}", "Not selected");
    List().SetSelected(nullptr);
    Planner().Items().UnSelect();
    const QByteArray todoFile = FileChecksum(Path("tododb.db"));
    const QByteArray planFile = FileChecksum(Path("plandb.db"));

    Planner().OnDragDropCell(Planner(), &List().List(), 1, 10);
    List().OnDragDrop(List(), &Planner(), 5, 5);

    // Nor does a drop of a selected to-do beside the cells (past the positions or the day).
    SelectTodo("{T1}");
    const QPoint outside[] = {{7, 10}, {-1, 10}, {2, 48}, {2, -1}};
    for (const QPoint& at : outside)
        Planner().OnDragDropCell(Planner(), &List().List(), at.x(), at.y());

    EXPECT_TRUE(messages.isEmpty());
    EXPECT_EQ(FileChecksum(Path("tododb.db")), todoFile);
    EXPECT_EQ(FileChecksum(Path("plandb.db")), planFile);
    EXPECT_EQ(List().Items().Count(), 1);
    EXPECT_EQ(Planner().Items().Count(), 1);
}
