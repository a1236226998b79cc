// A move between the two tables that a file refuses half-way: the to-do stays where it was,
// no half-made appointment stays on screen or in plandb.db, and the user is told once. And a
// program killed between the two writes of a move leaves the item in both files.
#include "FormFixture.h"
#include "platform/db/DatabaseError.h"
#include "platform/db/Field.h"

#include <QCoreApplication>
#include <QDir>
#include <QProcess>
#include <QSet>
#include <QThread>
#include <cstdio>
#include <functional>
#include <random>

namespace {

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
const char* const LoopFolderVariable = "DESKHIVE_MOVE_LOOP_FOLDER";

// Starts this test program again as a child running only the named test in folder.
void startChild(QProcess& child, const char* variable, const QString& folder, const char* test)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(variable, folder);
    env.insert("QT_QPA_PLATFORM", "offscreen");
    child.setProcessEnvironment(env);
    child.start(QCoreApplication::applicationFilePath(), {QString("--gtest_filter=") + test});
}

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
    startChild(child, ChildFolderVariable, m_dir.path(), "MoveCrashChild.StopsBetweenTheTwoWrites");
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

// Does nothing in a normal run; as the child of the test below it drops one to-do after
// another on the planner until it is killed.
TEST(MoveCrashChild, MovesUntilKilled)
{
    const QString folder = qEnvironmentVariable(LoopFolderVariable);
    if (folder.isEmpty())
        GTEST_SKIP() << "runs only as the child of KilledAtAnyMomentLosesNoToDo";
    ASSERT_TRUE(QDir::setCurrent(folder));
    TForm1 form;
    form.FormCreate();
    TDBTodoList& list = *form.DBTodoList1();
    std::printf("STARTED\n");
    std::fflush(stdout);
    for (int i = 0; list.Items().Count() > 0; ++i) {
        list.SetSelected(&list.Items()[0]);
        form.DBPlanner1()->OnDragDropCell(*form.DBPlanner1(), &list.List(), i % 7, (i * 2) % 46);
    }
    std::printf("ALL MOVED\n");
    std::fflush(stdout);
    for (;;)
        QThread::sleep(1);
}

TEST_F(MoveFailureTest, KilledAtAnyMomentLosesNoToDo)
{
    form->Table1().Close();
    {
        TRawDb raw(Path("tododb.db"));
        raw.Exec("DELETE FROM tododb");
        raw.Exec("BEGIN");
        for (int i = 0; i < 300; ++i)
            raw.Exec(QString("INSERT INTO tododb (KEY, SUBJECT, NOTES) VALUES "
                             "('{K%1}', 'To-do %1', 'line one')")
                         .arg(i));
        raw.Exec("COMMIT");
    }
    form.reset();
    std::mt19937 random(20261213);
    for (int kill = 0; kill < 12; ++kill) {
        SCOPED_TRACE(kill);
        QProcess child;
        startChild(child, LoopFolderVariable, m_dir.path(), "MoveCrashChild.MovesUntilKilled");
        ASSERT_TRUE(child.waitForStarted(10000));
        QByteArray output;
        while (!output.contains("STARTED") && child.state() == QProcess::Running) {
            child.waitForReadyRead(100);
            output += child.readAllStandardOutput();
        }
        QThread::usleep(random() % 400000);
        child.kill(); // SIGKILL, somewhere in the middle of a drop
        ASSERT_TRUE(child.waitForFinished(10000));

        // Every to-do is still somewhere: in the list, on the planner with its texts, or in
        // both when the kill fell between the two writes; never in neither.
        TRawDb todo(Path("tododb.db"));
        TRawDb plan(Path("plandb.db"));
        ASSERT_EQ(todo.Value("PRAGMA integrity_check").toString(), "ok");
        ASSERT_EQ(plan.Value("PRAGMA integrity_check").toString(), "ok");
        EXPECT_EQ(plan.Value("SELECT COUNT(*) FROM plandb WHERE SUBJECT IS NULL OR SUBJECT = '' "
                             "OR NOTES IS NULL")
                      .toInt(),
                  0);
        QSet<QString> kept, moved;
        for (const QVariantList& row : todo.Rows("SELECT SUBJECT FROM tododb"))
            kept.insert(row[0].toString());
        for (const QVariantList& row : plan.Rows("SELECT SUBJECT FROM plandb"))
            moved.insert(row[0].toString());
        EXPECT_EQ(kept.size() + moved.size() - kept.intersect(moved).size(), 300);
        EXPECT_LE(kept.intersect(moved).size(), 1);
        // A to-do left in both files is moved again by the next run: each kill may leave
        // one appointment twice, no more.
        EXPECT_LE(plan.Value("SELECT COUNT(*) FROM plandb").toInt() - moved.size(), kill + 1);
        if (output.contains("ALL MOVED"))
            break;
    }
}
