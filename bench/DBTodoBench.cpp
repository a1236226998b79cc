// The database to-do list against SQLite itself, in one run: opening a to-do table of
// 100,000 records into the list, next to a plain sqlite3 loop reading the same rows into
// structs (the goal: at most 1.5 times the plain loop), and one in-place edit written back,
// next to a plain prepared UPDATE of one field of one row on the same file (the goal: at
// most 1.2 times the plain UPDATE plus 5 us). Every statement that reaches SQLite is
// counted, so the run also shows that one edit is exactly one UPDATE.
#include "bench/support/Timing.h"
#include "bench/support/TodoTableMaker.h"
#include "comp/DBTodoList/DBTodoList.h"
#include "platform/core/Color.h"
#include "platform/core/Guid.h"
#include "platform/db/DataSource.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"

#include <QApplication>
#include <QTemporaryDir>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <map>
#include <random>
#include <sqlite3.h>
#include <string>
#include <vector>

namespace {

constexpr int RecordCount = 100000;
QString s_folder;
QStringList s_keys;
int s_updates = 0; // UPDATE statements that reached SQLite, on any connection

QString tablePath()
{
    return s_folder + "/tododb.db";
}

int countUpdates(unsigned, void*, void* statement, void*)
{
    const char* sql = sqlite3_sql(static_cast<sqlite3_stmt*>(statement));
    if (sql && std::strncmp(sql, "UPDATE", 6) == 0)
        ++s_updates;
    return 0;
}

// Every connection opened in this process gets the counter, the table's own included.
int traceConnection(sqlite3* db, const char**, const struct sqlite3_api_routines*)
{
    sqlite3_trace_v2(db, SQLITE_TRACE_STMT, countUpdates, nullptr);
    return SQLITE_OK;
}

void makeTable()
{
    s_keys = MakeTodoTable(s_folder, RecordCount, 255);
}

void mapMainWindowFields(TTodoFields& f)
{
    f.SetKeyField("KEY");
    f.SetSubjectField("SUBJECT");
    f.SetNotesField("NOTES");
    f.SetPriorityField("PRIORITY");
    f.SetCompletionDateField("COMPLETIONDATE");
}

void BM_OpenIntoList_DBTodoList(benchmark::State& state)
{
    TTable table;
    table.SetDatabaseName(s_folder);
    table.SetTableName("tododb.db");
    TDataSource source(&table);
    TDBTodoList list;
    mapMainWindowFields(list.TodoFields());
    list.SetDataSource(&source);
    for (auto _ : state) {
        table.Open();
        benchmark::DoNotOptimize(list.Items().Count());
        state.PauseTiming();
        table.Close();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_OpenIntoList_DBTodoList)->Unit(benchmark::kMillisecond)->MinTime(2.0);

struct TRawTodo
{
    QString Key;
    QString Subject;
    QString Notes;
    int Priority = 0;
    double CompletionDate = 0;
};

void BM_OpenIntoStructs_RawSqlite(benchmark::State& state)
{
    for (auto _ : state) {
        sqlite3* db = nullptr;
        sqlite3_open_v2(tablePath().toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr);
        sqlite3_stmt* select = nullptr;
        sqlite3_prepare_v2(db,
                           "SELECT KEY, SUBJECT, NOTES, PRIORITY, COMPLETIONDATE FROM tododb "
                           "ORDER BY rowid",
                           -1, &select, nullptr);
        std::vector<TRawTodo> rows;
        const auto text = [select](int c) {
            return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(select, c)),
                                     sqlite3_column_bytes(select, c));
        };
        while (sqlite3_step(select) == SQLITE_ROW)
            rows.push_back({text(0), text(1), text(2), int(sqlite3_column_int64(select, 3)),
                            sqlite3_column_double(select, 4) - JulianDayOffset});
        sqlite3_finalize(select);
        sqlite3_close(db);
        benchmark::DoNotOptimize(rows.data());
        state.PauseTiming();
        rows.clear();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_OpenIntoStructs_RawSqlite)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// One in-place edit of a subject as the list ends it: the item takes the value, then the
// edit is reported, which locates the record and posts the one field.
void BM_EditOneSubject_DBTodoList(benchmark::State& state)
{
    TTable table;
    table.SetDatabaseName(s_folder);
    table.SetTableName("tododb.db");
    TDataSource source(&table);
    TDBTodoList list;
    mapMainWindowFields(list.TodoFields());
    list.SetDataSource(&source);
    table.Open();
    std::mt19937 random(13);
    std::vector<double> times;
    int n = 0;
    int updates = 0;
    for (auto _ : state) {
        TTodoItem& item = list.Items()[int(random() % RecordCount)];
        const QString subject = QString("Edited %1").arg(++n);
        const int before = s_updates;
        const auto t0 = std::chrono::steady_clock::now();
        item.SetSubject(subject);
        list.DoEditDone(TTodoData::tdSubject, &item);
        times.push_back(MicrosecondsSince(t0));
        updates += s_updates - before;
    }
    state.counters["median_us"] = Median(times);
    state.counters["updates_per_edit"] = double(updates) / double(state.iterations());
}
BENCHMARK(BM_EditOneSubject_DBTodoList)->Unit(benchmark::kMicrosecond)->Iterations(200);

void BM_UpdateOneSubject_RawSqlite(benchmark::State& state)
{
    sqlite3* db = nullptr;
    sqlite3_open_v2(tablePath().toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr);
    // The durability the table file gives every post.
    sqlite3_exec(db, "PRAGMA synchronous=FULL", nullptr, nullptr, nullptr);
    sqlite3_stmt* update = nullptr;
    sqlite3_prepare_v2(db, "UPDATE tododb SET SUBJECT = ?1 WHERE rowid = ?2", -1, &update, nullptr);
    std::mt19937 random(13);
    std::vector<double> times;
    int n = 0;
    for (auto _ : state) {
        const QByteArray subject = QString("Raw %1").arg(++n).toUtf8();
        const auto t0 = std::chrono::steady_clock::now();
        sqlite3_bind_text(update, 1, subject.constData(), int(subject.size()), SQLITE_STATIC);
        sqlite3_bind_int64(update, 2, std::int64_t(random() % RecordCount) + 1);
        sqlite3_step(update);
        sqlite3_reset(update);
        times.push_back(MicrosecondsSince(t0));
    }
    sqlite3_finalize(update);
    sqlite3_close(db);
    state.counters["median_us"] = Median(times);
}
BENCHMARK(BM_UpdateOneSubject_RawSqlite)->Unit(benchmark::kMicrosecond)->Iterations(200);

// Prints the two comparisons once everything has run.
class TRatioReporter : public benchmark::ConsoleReporter
{
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            const std::string name = run.benchmark_name();
            m_cpuTimes[name.substr(0, name.find('/'))] = run.GetAdjustedCPUTime();
            m_realTimes[name.substr(0, name.find('/'))] = run.GetAdjustedRealTime();
            const auto median = run.counters.find("median_us");
            if (median != run.counters.end())
                m_medians[name.substr(0, name.find('/'))] = median->second;
        }
    }
    void Finalize() override
    {
        ConsoleReporter::Finalize();
        const double listOpen = m_cpuTimes["BM_OpenIntoList_DBTodoList"];
        const double rawOpen = m_cpuTimes["BM_OpenIntoStructs_RawSqlite"];
        // In CPU time: on a busy machine the wall clock also counts waiting for a core.
        if (listOpen > 0 && rawOpen > 0)
            std::printf("\nOpen into the list / raw sqlite3 into structs = %.2f CPU time (goal "
                        "<= 1.5), %.2f wall time\n",
                        listOpen / rawOpen,
                        m_realTimes["BM_OpenIntoList_DBTodoList"] /
                            m_realTimes["BM_OpenIntoStructs_RawSqlite"]);
        const double listEdit = m_medians["BM_EditOneSubject_DBTodoList"];
        const double rawEdit = m_medians["BM_UpdateOneSubject_RawSqlite"];
        if (listEdit > 0 && rawEdit > 0)
            std::printf("One edit: list %.1f us, raw UPDATE %.1f us, goal <= %.1f us (%s)\n",
                        listEdit, rawEdit, 1.2 * rawEdit + 5,
                        listEdit <= 1.2 * rawEdit + 5 ? "met" : "missed");
    }

private:
    std::map<std::string, double> m_cpuTimes;
    std::map<std::string, double> m_realTimes;
    std::map<std::string, double> m_medians;
};

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    TSystemColors::LoadClassic();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    sqlite3_auto_extension(reinterpret_cast<void (*)()>(traceConnection));
    QTemporaryDir folder;
    s_folder = folder.path();
    makeTable();
    TRatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
