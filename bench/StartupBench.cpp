// Start-up of the whole program: from creating the main window, through FormCreate (both
// tables opened and read into the to-do list and the planner) and show, to the planner's
// first painted grid. Over 10,000 appointments (20 a day from the planner's first day) and
// 1,000 to-dos, and over 100,000 appointments, each next to the empty window (both tables
// there and empty) measured in the same run, and next to a plain sqlite3 loop that reads both
// tables' rows into structs.
//
// Goals: at 10,000 appointments the start takes at most 10 ms more than the empty window's;
// at 100,000 the time over the empty window is at most 1.5 times the plain loop's. Medians
// of the rounds are reported as counters in milliseconds (over_empty_ms, raw_ms and their
// ratio over_empty_per_raw).
#include "app/MainWindow.h"
#include "bench/support/GuiBenchMain.h"
#include "bench/support/PlanTableMaker.h"
#include "bench/support/Timing.h"
#include "bench/support/TodoTableMaker.h"
#include "comp/DBPlanner/DBPlanner.h"
#include "platform/core/Guid.h"
#include "platform/db/Field.h"

#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QTemporaryDir>
#include <chrono>
#include <map>
#include <memory>
#include <random>
#include <sqlite3.h>
#include <string>
#include <vector>

namespace {

constexpr int TodoRecords = 1000;
constexpr int AppointmentsPerDay = 20;

QTemporaryDir& folders()
{
    static QTemporaryDir dir;
    return dir;
}

void makePlanTable(const QString& folder, int records)
{
    TTable table;
    table.SetDatabaseName(folder);
    table.SetTableName(TForm1::PlannerTableName);
    table.FieldDefs() = TForm1::PlannerFieldDefs();
    table.CreateTable();
    if (records == 0)
        return;
    FillPlanTable(folder + "/plandb.db", "plandb", records, [](int i, std::mt19937& random) {
        return i / AppointmentsPerDay + int(random() % 46) / 48.0;
    });
}

// A working folder with both tables: appointments and to-dos as asked (0: empty tables).
QString folderWith(int appointments, int todos)
{
    static std::map<std::pair<int, int>, QString> made;
    auto found = made.find({appointments, todos});
    if (found != made.end())
        return found->second;
    const QString folder = folders().filePath(QString("data-%1-%2").arg(appointments).arg(todos));
    QDir().mkpath(folder);
    makePlanTable(folder, appointments);
    if (todos > 0) {
        MakeTodoTable(folder, todos, 255);
    } else {
        TTable table;
        table.SetDatabaseName(folder);
        table.SetTableName(TForm1::TodoTableName);
        table.FieldDefs() = TForm1::TodoFieldDefs();
        table.CreateTable();
    }
    made[{appointments, todos}] = folder;
    return folder;
}

// Notes the first paint of a widget.
class TPaintSeen : public QObject
{
public:
    bool Seen = false;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            Seen = true;
        return false;
    }
};

// Where a start's time goes, in milliseconds.
struct TPhases
{
    double Create = 0; // the window and its components with their stored values
    double Open = 0;   // FormCreate: both tables read into the views
    double Paint = 0;  // shown, up to the planner's first painted grid
    double Total() const { return Create + Open + Paint; }
};

// From creating the window to its planner's first painted grid.
TPhases startOnce(const QString& folder)
{
    QDir::setCurrent(folder);
    TPhases t;
    auto start = std::chrono::steady_clock::now();
    {
        TForm1 form;
        TPaintSeen seen;
        form.DBPlanner1()->Grid().installEventFilter(&seen);
        t.Create = MicrosecondsSince(start) / 1000.0;
        start = std::chrono::steady_clock::now();
        form.FormCreate();
        t.Open = MicrosecondsSince(start) / 1000.0;
        start = std::chrono::steady_clock::now();
        form.show();
        while (!seen.Seen)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        t.Paint = MicrosecondsSince(start) / 1000.0;
        form.DBPlanner1()->Grid().removeEventFilter(&seen);
    }
    QCoreApplication::processEvents();
    return t;
}

struct TPlanRow
{
    std::string Key;
    double Start = 0;
    double End = 0;
    std::string Subject;
    std::string Notes;
};
struct TTodoRow
{
    std::string Key;
    std::string Subject;
    std::string Notes;
    long long Priority = 0;
    double CompletionDate = 0;
};

std::string text(sqlite3_stmt* statement, int column)
{
    const auto* chars = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
    return chars ? std::string(chars, size_t(sqlite3_column_bytes(statement, column)))
                 : std::string();
}

// The plain loop: both files opened, every row read into a struct, closed.
double rawReadOnce(const QString& folder)
{
    const auto start = std::chrono::steady_clock::now();
    std::vector<TPlanRow> plan;
    std::vector<TTodoRow> todo;
    sqlite3* db = nullptr;
    sqlite3_stmt* statement = nullptr;
    sqlite3_open_v2((folder + "/plandb.db").toUtf8().constData(), &db, SQLITE_OPEN_READWRITE,
                    nullptr);
    sqlite3_prepare_v2(db, "SELECT PLANNERKEY, STARTTIME, ENDTIME, SUBJECT, NOTES FROM plandb", -1,
                       &statement, nullptr);
    while (sqlite3_step(statement) == SQLITE_ROW)
        plan.push_back({text(statement, 0), sqlite3_column_double(statement, 1),
                        sqlite3_column_double(statement, 2), text(statement, 3),
                        text(statement, 4)});
    sqlite3_finalize(statement);
    sqlite3_close(db);
    sqlite3_open_v2((folder + "/tododb.db").toUtf8().constData(), &db, SQLITE_OPEN_READWRITE,
                    nullptr);
    sqlite3_prepare_v2(db, "SELECT KEY, SUBJECT, NOTES, PRIORITY, COMPLETIONDATE FROM tododb", -1,
                       &statement, nullptr);
    while (sqlite3_step(statement) == SQLITE_ROW)
        todo.push_back({text(statement, 0), text(statement, 1), text(statement, 2),
                        sqlite3_column_int64(statement, 3), sqlite3_column_double(statement, 4)});
    sqlite3_finalize(statement);
    sqlite3_close(db);
    benchmark::DoNotOptimize(plan.data());
    benchmark::DoNotOptimize(todo.data());
    return MicrosecondsSince(start) / 1000.0;
}

// Each round starts the empty window, the loaded window and the plain loop, in turn, so
// that the machine's moods fall on all three alike.
void BM_Startup(benchmark::State& state)
{
    const int appointments = int(state.range(0));
    const QString empty = folderWith(0, 0);
    const QString loaded = folderWith(appointments, TodoRecords);
    const QString previous = QDir::currentPath();
    startOnce(empty); // fonts, styles and the first-use costs of the process
    std::vector<double> emptyMs, loadedMs, rawMs, openMs, paintMs;
    for (auto _ : state) {
        emptyMs.push_back(startOnce(empty).Total());
        const TPhases loadedStart = startOnce(loaded);
        loadedMs.push_back(loadedStart.Total());
        openMs.push_back(loadedStart.Open);
        paintMs.push_back(loadedStart.Paint);
        rawMs.push_back(rawReadOnce(loaded));
        state.SetIterationTime(loadedMs.back() / 1000.0);
    }
    QDir::setCurrent(previous);
    const double over = Median(loadedMs) - Median(emptyMs);
    state.counters["empty_ms"] = Median(emptyMs);
    state.counters["loaded_ms"] = Median(loadedMs);
    state.counters["loaded_open_ms"] = Median(openMs);
    state.counters["loaded_paint_ms"] = Median(paintMs);
    state.counters["over_empty_ms"] = over;
    state.counters["raw_ms"] = Median(rawMs);
    state.counters["over_empty_per_raw"] = over / Median(rawMs);
}
BENCHMARK(BM_Startup)
    ->Arg(10000)
    ->Arg(100000)
    ->Iterations(15)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return RunGuiBenchmarks(argc, argv);
}
