// The database planner against its table: switching to the next week (clear, read the
// visible week out of every record, lay out) with 10,000 and 100,000 records, next to a
// plain sqlite3 loop that selects the same week's rows into structs (the goal: a week
// switch at 10,000 records under 16 ms); and one item moved by the user, which must reach
// SQLite as exactly one UPDATE, next to a plain prepared UPDATE of the same row (the goal:
// at most 1.2 times that plus 5 us). Every write is synced to disk before it returns, in
// both. Medians are reported as counters (the run's mean times include the disk's moods).
#include "bench/support/GuiBenchMain.h"
#include "bench/support/PlanTableMaker.h"
#include "bench/support/Timing.h"
#include "comp/DBPlanner/DBDaySource.h"
#include "comp/DBPlanner/DBPlanner.h"
#include "platform/core/Guid.h"
#include "platform/db/DataSource.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"

#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstring>
#include <random>
#include <sqlite3.h>
#include <string>
#include <vector>

namespace {

constexpr int RecordsPerDay = 20;
QString s_folder;

QString tableFile(int records)
{
    return QString("plan%1.db").arg(records);
}

QString tablePath(int records)
{
    return s_folder + "/" + tableFile(records);
}

// Statements that every connection of this process runs, counted by kind.
std::atomic<int> s_updates{0};
std::atomic<int> s_statements{0};

int traceStatement(unsigned, void*, void* statement, void*)
{
    const char* sql = sqlite3_sql(static_cast<sqlite3_stmt*>(statement));
    ++s_statements;
    if (sql && std::strncmp(sql, "UPDATE", 6) == 0)
        ++s_updates;
    return 0;
}

// Every connection opened from now on is traced, the table's own included.
int traceConnection(sqlite3* db, const char**, const void*)
{
    sqlite3_trace_v2(db, SQLITE_TRACE_STMT, traceStatement, nullptr);
    return SQLITE_OK;
}

// The program's CreateTable, then one bulk transaction: RecordsPerDay one-hour records a
// day from 1 January 2020 on, at hours spread over the day.
void makeTable(int records)
{
    TTable table;
    table.SetDatabaseName(s_folder);
    table.SetTableName(tableFile(records));
    table.FieldDefs() = {{"PLANNERKEY", TFieldType::ftString, 38},
                         {"STARTTIME", TFieldType::ftDateTime},
                         {"ENDTIME", TFieldType::ftDateTime},
                         {"SUBJECT", TFieldType::ftString, 255},
                         {"NOTES", TFieldType::ftMemo}};
    table.CreateTable();

    const double first = EncodeDate(2020, 1, 1);
    FillPlanTable(tablePath(records), QString("plan%1").arg(records), records,
                  [first](int i, std::mt19937& random) {
                      return first + i / RecordsPerDay + (6 + int(random() % 14)) / 24.0;
                  });
}

// The application's planner on a table: a week of half-hour cells from 1 January 2020.
struct TPlannerOnTable
{
    explicit TPlannerOnTable(int records)
    {
        planner.resize(1000, 700);
        source.SetStartTimeField("STARTTIME");
        source.SetEndTimeField("ENDTIME");
        source.SetKeyField("PLANNERKEY");
        source.SetSubjectField("SUBJECT");
        source.SetNotesField("NOTES");
        source.SetDayIncrement(7);
        source.SetDay(EncodeDate(2020, 1, 1) + (records / RecordsPerDay) / 2);
        dataSource.SetDataSet(&table);
        source.SetDataSource(&dataSource);
        planner.SetItemSource(&source);
        table.SetDatabaseName(s_folder);
        table.SetTableName(tableFile(records));
        table.Open();
    }

    TTable table;
    TDataSource dataSource;
    TDBPlanner planner;
    TDBDaySource source;
};

void BM_WeekSwitch_DBPlanner(benchmark::State& state)
{
    const int records = int(state.range(0));
    TPlannerOnTable fixture(records);
    bool forward = true;
    std::vector<double> times;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        if (forward)
            fixture.planner.NextPeriod();
        else
            fixture.planner.PrevPeriod();
        times.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0)
                .count());
        forward = !forward;
    }
    state.counters["median_ms"] = Median(times);
    state.counters["items"] = fixture.planner.Items().Count();
}
BENCHMARK(BM_WeekSwitch_DBPlanner)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

struct TRow
{
    std::string key;
    double start = 0;
    double end = 0;
    std::string subject;
    std::string notes;
};

// The same week's rows through a plain connection, into structs.
void BM_WeekSelect_RawSqlite(benchmark::State& state)
{
    const int records = int(state.range(0));
    sqlite3* db = nullptr;
    sqlite3_open_v2(tablePath(records).toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* select = nullptr;
    const QByteArray sql = QString("SELECT PLANNERKEY, STARTTIME, ENDTIME, SUBJECT, NOTES "
                                   "FROM plan%1 WHERE ENDTIME >= ?1 AND STARTTIME < ?2")
                               .arg(records)
                               .toUtf8();
    sqlite3_prepare_v2(db, sql.constData(), -1, &select, nullptr);
    const double day = EncodeDate(2020, 1, 1) + (records / RecordsPerDay) / 2;
    bool forward = true;
    std::vector<double> times;
    std::size_t rows = 0;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        const double from = day + (forward ? 7 : 0) + JulianDayOffset;
        sqlite3_bind_double(select, 1, from);
        sqlite3_bind_double(select, 2, from + 7);
        std::vector<TRow> week;
        while (sqlite3_step(select) == SQLITE_ROW) {
            TRow row;
            row.key = reinterpret_cast<const char*>(sqlite3_column_text(select, 0));
            row.start = sqlite3_column_double(select, 1);
            row.end = sqlite3_column_double(select, 2);
            row.subject = reinterpret_cast<const char*>(sqlite3_column_text(select, 3));
            row.notes = reinterpret_cast<const char*>(sqlite3_column_text(select, 4));
            week.push_back(std::move(row));
        }
        sqlite3_reset(select);
        rows = week.size();
        benchmark::DoNotOptimize(week);
        times.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0)
                .count());
        forward = !forward;
    }
    sqlite3_finalize(select);
    sqlite3_close(db);
    state.counters["median_ms"] = Median(times);
    state.counters["rows"] = double(rows);
}
BENCHMARK(BM_WeekSelect_RawSqlite)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

// One item dragged an hour on and back, as the mouse leaves it (placed, then the hook),
// interleaved with a prepared UPDATE of the same columns of one row on a plain connection
// to a copy of the file, synced like the table's: the disk is shared with other programs,
// so the two are timed under the same conditions, turn by turn. The write alone (the
// source's WriteRecord without the planner's own move work) is timed as well.
void BM_MoveItem_VersusRaw(benchmark::State& state)
{
    TPlannerOnTable fixture(10000);
    TDBPlanner& planner = fixture.planner;
    TPlannerItem* item = &planner.Items()[planner.Items().Count() / 2];
    const QString key = item->DBKey();

    const QString copy = s_folder + "/rawcopy.db";
    QFile::remove(copy);
    QFile::copy(tablePath(10000), copy);
    sqlite3* db = nullptr;
    sqlite3_open_v2(copy.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX,
                    nullptr);
    sqlite3_exec(db, "PRAGMA synchronous=FULL", nullptr, nullptr, nullptr);
    sqlite3_stmt* update = nullptr;
    sqlite3_prepare_v2(db,
                       "UPDATE plan10000 SET \"STARTTIME\" = ?1, \"ENDTIME\" = ?2, "
                       "\"SUBJECT\" = ?3, \"NOTES\" = ?4 WHERE rowid = ?5",
                       -1, &update, nullptr);
    const double rawStart = EncodeDate(2020, 9, 1) + 0.5 + JulianDayOffset;

    bool on = true;
    std::vector<double> moves, writes, raws;
    int maxUpdates = 0;
    int maxStatements = 0;
    for (auto _ : state) {
        using Clock = std::chrono::steady_clock;
        using Us = std::chrono::duration<double, std::micro>;
        const int d = on ? 2 : -2;

        item = planner.Items().FindKey(key);
        planner.Items().SelectItem(item);
        int b = item->ItemBegin(), e = item->ItemEnd();
        const int p = item->ItemPos();
        const int updates = s_updates;
        const int statements = s_statements;
        auto t0 = Clock::now();
        item->PlaceUpdate(b + d, e + d);
        planner.ItemMoved(b, e, p, b + d, e + d, p);
        moves.push_back(Us(Clock::now() - t0).count());
        maxUpdates = std::max(maxUpdates, s_updates - updates);
        maxStatements = std::max(maxStatements, s_statements - statements);

        // The write on its own: the item placed back, then only the record written.
        item = planner.Items().FindKey(key);
        b = item->ItemBegin();
        e = item->ItemEnd();
        item->PlaceUpdate(b - d, e - d);
        planner.Items().SetDBItem(item);
        t0 = Clock::now();
        fixture.source.WriteRecord();
        writes.push_back(Us(Clock::now() - t0).count());

        const double s = rawStart + (on ? 1 / 24.0 : 0);
        t0 = Clock::now();
        sqlite3_bind_double(update, 1, s);
        sqlite3_bind_double(update, 2, s + 1 / 24.0);
        sqlite3_bind_text(update, 3, "Meeting 4999", -1, SQLITE_STATIC);
        sqlite3_bind_text(update, 4, "Agenda of meeting 4999\rsecond line", -1, SQLITE_STATIC);
        sqlite3_bind_int64(update, 5, 5000);
        sqlite3_step(update);
        sqlite3_reset(update);
        raws.push_back(Us(Clock::now() - t0).count());
        on = !on;
    }
    sqlite3_finalize(update);
    sqlite3_close(db);
    const double raw = Median(raws);
    state.counters["move_us"] = Median(moves);
    state.counters["write_us"] = Median(writes);
    state.counters["raw_us"] = raw;
    state.counters["move_goal_us"] = 1.2 * raw + 5;
    state.counters["updates_per_move"] = maxUpdates;
    state.counters["statements_per_move"] = maxStatements;
}
BENCHMARK(BM_MoveItem_VersusRaw)->Unit(benchmark::kMicrosecond)->Iterations(200);

} // namespace

int main(int argc, char** argv)
{
    QTemporaryDir dir;
    s_folder = dir.path();
    makeTable(10000);
    makeTable(100000);
    sqlite3_auto_extension(reinterpret_cast<void (*)()>(traceConnection));
    return RunGuiBenchmarks(argc, argv);
}
