// A move between the two tables that a file refuses half-way: the to-do stays where it was,
// no half-made appointment stays on screen or in plandb.db, and the user is told once. And a
// program killed between the two writes of a move leaves the item in both files.
#include "FormFixture.h"
#include "platform/db/DatabaseError.h"
#include "platform/db/Field.h"

#include <QCoreApplication>
#include <QDir>
#include <QProcess>
#include <QThread>
#include <cstdio>
#include <functional>

namespace {

// Another program holding a file's write lock for as long as it lives.
class TLock
{
public:
    explicit TLock(const QString& path) : m_raw(path) { m_raw.Exec("BEGIN EXCLUSIVE"); }
    ~TLock() { m_raw.Exec("ROLLBACK"); }

private:
    TRawDb m_raw;
};

class MoveFailureTest : public TFormTest
{
protected:
    void SetUp() override
    {
        TFormTest::SetUp();
        form->Table1().SetBusyTimeout(20);
        form->Table2().SetBusyTimeout(20);
        AddTodo("{T1}", "Call the plumber", "Kitchen tap\r\nBring the invoice");
    }
};

const char* const ChildFolderVariable = "DESKHIVE_MOVE_CHILD_FOLDER";

} // namespace

TEST_F(MoveFailureTest, ARefusedWriteLeavesTheTodoAndNoHalfMadeAppointment)
{
    const auto keepNewRecordsUsable = form->Table2().OnBeforePost;
    struct Case
    {
        const char* name;
        std::function<std::unique_ptr<TLock>()> refuse;
    };
    const Case cases[] = {
        {"plandb.db locked: no appointment can be made",
         [this] { return std::make_unique<TLock>(Path("plandb.db")); }},
        {"the planner table refuses the appointment's texts after making its record",
         [&] {
             form->Table2().OnBeforePost = [&](TDataSet& table) {
                 if (table.State() == TDataSetState::dsEdit)
                     throw EDatabaseError("The disk is full.");
                 keepNewRecordsUsable(table);
             };
             return std::unique_ptr<TLock>();
         }},
        {"tododb.db locked: the to-do cannot be deleted once the appointment is written",
         [this] { return std::make_unique<TLock>(Path("tododb.db")); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        messages.clear();
        SelectTodo("{T1}");
        {
            const std::unique_ptr<TLock> lock = c.refuse();
            Planner().OnDragDropCell(Planner(), &List().List(), 2, 20);
        }
        form->Table2().OnBeforePost = keepNewRecordsUsable;

        ASSERT_EQ(messages.size(), 1) << messages.join("\n---\n").toStdString();
        EXPECT_TRUE(messages[0].contains("\"Call the plumber\" was not moved"))
            << messages[0].toStdString();
        EXPECT_EQ(TodoRecords(), 1);
        ASSERT_NE(Todo("{T1}"), nullptr);
        EXPECT_EQ(Todo("{T1}")->Subject(), "Call the plumber");
        EXPECT_EQ(PlanRecords(), 0);
        EXPECT_EQ(Planner().Items().Count(), 0);
        EXPECT_EQ(form->Table1().State(), TDataSetState::dsBrowse);
        EXPECT_EQ(form->Table2().State(), TDataSetState::dsBrowse);
    }
}

TEST_F(MoveFailureTest, ARefusedToDoOnTheListKeepsTheAppointmentAndLeavesNoEmptyToDo)
{
    AddAppointment("{P1}", At(1899, 12, 31, 9, 0), At(1899, 12, 31, 10, 0), "Dentist");
    const int todosBefore = List().Items().Count();
    const auto keepNewRecordsUsable = form->Table1().OnBeforePost;
    // The new to-do's record is made, its texts are refused.
    form->Table1().OnBeforePost = [&](TDataSet& table) {
        if (table.State() == TDataSetState::dsEdit)
            throw EDatabaseError("The disk is full.");
        keepNewRecordsUsable(table);
    };
    Planner().Items().SelectItem(Planner().Items().FindKey("{P1}"));
    List().OnDragDrop(List(), &Planner(), 5, 5);
    form->Table1().OnBeforePost = keepNewRecordsUsable;

    ASSERT_EQ(messages.size(), 1) << messages.join("\n---\n").toStdString();
    EXPECT_TRUE(messages[0].contains("The disk is full.")) << messages[0].toStdString();
    EXPECT_EQ(TodoRecords(), 1);
    EXPECT_EQ(List().Items().Count(), todosBefore);
    EXPECT_EQ(PlanRecords(), 1);
    EXPECT_NE(Planner().Items().FindKey("{P1}"), nullptr);
}

// Does nothing in a normal run; as the child of the test below it stops between the two
// writes of a drop until it is killed.
TEST(MoveCrashChild, StopsBetweenTheTwoWrites)
{
    const QString folder = qEnvironmentVariable(ChildFolderVariable);
    if (folder.isEmpty())
        GTEST_SKIP() << "runs only as the child of KilledBetweenTheTwoWritesLeavesBoth";
    ASSERT_TRUE(QDir::setCurrent(folder));
    TForm1 form;
    form.FormCreate();
    TDBTodoList& list = *form.DBTodoList1();
    ASSERT_EQ(list.Items().Count(), 1);
    list.SetSelected(&list.Items()[0]);
    form.OnDropWritten = [] {
        std::printf("APPOINTMENT WRITTEN\n");
        std::fflush(stdout);
        for (;;)
            QThread::sleep(1);
    };
    form.DBPlanner1()->OnDragDropCell(*form.DBPlanner1(), &list.List(), 2, 20);
    std::printf("TODO DELETED\n");
}

TEST_F(MoveFailureTest, KilledBetweenTheTwoWritesLeavesBoth)
{
    form.reset(); // the child opens the files now
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(ChildFolderVariable, m_dir.path());
    env.insert("QT_QPA_PLATFORM", "offscreen");
    child.setProcessEnvironment(env);
    child.start(QCoreApplication::applicationFilePath(),
                {"--gtest_filter=MoveCrashChild.StopsBetweenTheTwoWrites"});
    ASSERT_TRUE(child.waitForStarted(10000));
    QByteArray output;
    for (int waited = 0; !output.contains("APPOINTMENT WRITTEN") && waited < 300; ++waited) {
        if (child.state() != QProcess::Running)
            break;
        child.waitForReadyRead(100);
        output += child.readAllStandardOutput();
    }
    ASSERT_TRUE(output.contains("APPOINTMENT WRITTEN"))
        << output.toStdString() << child.readAllStandardError().toStdString();
    child.kill(); // SIGKILL
    ASSERT_TRUE(child.waitForFinished(10000));
    EXPECT_EQ(child.exitStatus(), QProcess::CrashExit);
    EXPECT_FALSE(child.readAllStandardOutput().contains("TODO DELETED"));

    EXPECT_EQ(TRawDb(Path("plandb.db")).Value("PRAGMA integrity_check").toString(), "ok");
    EXPECT_EQ(TRawDb(Path("tododb.db")).Value("PRAGMA integrity_check").toString(), "ok");
    const QList<QVariantList> todo = TodoRows();
    ASSERT_EQ(todo.size(), 1);
    EXPECT_EQ(todo[0][0].toString(), "{T1}");
    const QList<QVariantList> plan = PlanRows();
    ASSERT_EQ(plan.size(), 1);
    EXPECT_EQ(plan[0][3].toString(), "Call the plumber");
    EXPECT_EQ(plan[0][4].toString(), "Kitchen tap\rBring the invoice");
    EXPECT_EQ(StoredTime(plan[0][1]), At(1900, 1, 1, 10, 0));

    // The next start takes over the killed program's locks and shows both.
    TForm1 next;
    next.FormCreate();
    EXPECT_EQ(next.DBTodoList1()->Items().Count(), 1);
    EXPECT_EQ(next.DBPlanner1()->Items().Count(), 1);
}
