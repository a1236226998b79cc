// The dataset layer against SQLite itself: opening a 100,000-record to-do table and reading
// every field of every record, next to a plain sqlite3 loop over the same file in the same
// run (the goal: at most 1.5 times the plain loop), and the median time of one locate and
// of one edit-and-post (each post is synced to disk before it returns).
#include "bench/support/Timing.h"
#include "bench/support/TodoTableMaker.h"
#include "platform/core/Guid.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <map>
#include <random>
#include <sqlite3.h>
#include <string>
#include <vector>

namespace {

// Times the TTable dataset against direct sqlite3 calls on one to-do table that main builds once
// in a temporary folder, keeping its keys in s_keys. Each benchmark opens its own TTable or raw
// connection on s_folder. The two full-read benchmarks fold every field of every record into sums,
// so no read can be dropped. TRatioReporter collects their adjusted times and prints the
// dataset-to-raw ratio at the end. BM_Locate and BM_EditAndPost time single calls by hand and
// report medians as counters.
constexpr int RecordCount = 100000;
QString s_folder;
// Keys in insertion order as MakeTodoTable returned them; only SUBJECT is ever edited, so every
// key picked from here exists in the table.
QStringList s_keys;

QString tablePath()
{
    return s_folder + "/tododb.db";
}

void makeTable()
{
    // Subject width is 100. The table is written once, so every benchmark, the edits included,
    // works on this same file.
    s_keys = MakeTodoTable(s_folder, RecordCount, 100);
}

void BM_OpenAndReadEveryField_Dataset(benchmark::State& state)
{
    for (auto _ : state) {
        TTable table;
        table.SetDatabaseName(s_folder);
        table.SetTableName("tododb.db");
        // Open loads the records (compare BM_OpenOnly_Dataset), so each iteration's time covers
        // both load and scan.
        table.Open();
        TField* key = table.FieldByName("KEY");
        TField* subject = table.FieldByName("SUBJECT");
        TField* notes = table.FieldByName("NOTES");
        TField* priority = table.FieldByName("PRIORITY");
        TField* completion = table.FieldByName("COMPLETIONDATE");
        qint64 characters = 0;
        double sum = 0;
        for (table.First(); !table.Eof(); table.Next()) {
            // Summing lengths and values makes each field's read observable; DoNotOptimize below
            // keeps the sums alive.
            characters +=
                key->AsString().size() + subject->AsString().size() + notes->AsString().size();
            sum += priority->AsInteger() + completion->AsDateTime();
        }
        benchmark::DoNotOptimize(characters);
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(BM_OpenAndReadEveryField_Dataset)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// Opening alone (loading every record into memory), for telling load from scan.
void BM_OpenOnly_Dataset(benchmark::State& state)
{
    for (auto _ : state) {
        TTable table;
        table.SetDatabaseName(s_folder);
        table.SetTableName("tododb.db");
        table.Open();
        benchmark::DoNotOptimize(table.RecordCount());
    }
}
BENCHMARK(BM_OpenOnly_Dataset)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_OpenAndReadEveryField_RawSqlite(benchmark::State& state)
{
    for (auto _ : state) {
        sqlite3* db = nullptr;
        // Connecting and preparing sit inside the loop so this side also pays for opening, like
        // the TTable opened per iteration above.
        sqlite3_open_v2(tablePath().toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr);
        sqlite3_stmt* select = nullptr;
        sqlite3_prepare_v2(db,
                           "SELECT rowid, KEY, SUBJECT, NOTES, PRIORITY, COMPLETIONDATE "
                           "FROM tododb ORDER BY rowid",
                           -1, &select, nullptr);
        qint64 bytes = 0;
        double sum = 0;
        while (sqlite3_step(select) == SQLITE_ROW) {
            // Columns 1 to 3 are KEY, SUBJECT and NOTES; column 0, rowid, is not read. Each text
            // is fetched before its byte count, so the count is of the UTF-8 form just produced.
            for (int c = 1; c <= 3; ++c) {
                benchmark::DoNotOptimize(sqlite3_column_text(select, c));
                bytes += sqlite3_column_bytes(select, c);
            }
            sum += double(sqlite3_column_int64(select, 4)) + sqlite3_column_double(select, 5);
        }
        sqlite3_finalize(select);
        sqlite3_close(db);
        benchmark::DoNotOptimize(bytes);
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(BM_OpenAndReadEveryField_RawSqlite)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_Locate(benchmark::State& state)
{
    TTable table;
    table.SetDatabaseName(s_folder);
    table.SetTableName("tododb.db");
    table.Open();
    const auto start = std::chrono::steady_clock::now();
    // This first call is timed apart and kept out of the median, because it pays for building the
    // index that later calls reuse.
    table.Locate("KEY", s_keys.first()); // builds the index
    state.counters["first_locate_ms"] =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    // The fixed seed gives the same key sequence each run; random() % 100,000 yields an index from
    // 0 to 99,999.
    std::mt19937 random(11);
    std::vector<double> times;
    for (auto _ : state) {
        const QString& key = s_keys[int(random() % s_keys.size())];
        const auto t0 = std::chrono::steady_clock::now();
        const bool found = table.Locate("KEY", key);
        // Only the Locate call is timed; picking the key stays outside.
        times.push_back(MicrosecondsSince(t0));
        benchmark::DoNotOptimize(found);
    }
    state.counters["median_us"] = Median(times);
}
BENCHMARK(BM_Locate)->Unit(benchmark::kMicrosecond);

void BM_EditAndPost(benchmark::State& state)
{
    TTable table;
    table.SetDatabaseName(s_folder);
    table.SetTableName("tododb.db");
    table.Open();
    TField* subject = table.FieldByName("SUBJECT");
    std::mt19937 random(13);
    std::vector<double> times;
    int n = 0;
    for (auto _ : state) {
        // The locate that picks the record runs before t0, so the median covers only Edit, the
        // field change and the synced Post.
        table.Locate("KEY", s_keys[int(random() % s_keys.size())]);
        const auto t0 = std::chrono::steady_clock::now();
        table.Edit();
        // The counter gives each post a different subject; for example, the third iteration writes
        // "Edited 3".
        subject->SetAsString(QString("Edited %1").arg(++n));
        table.Post();
        times.push_back(MicrosecondsSince(t0));
    }
    state.counters["median_us"] = Median(times);
}
// The iteration count is fixed at 200, so the median is taken over 200 samples of a slow, swinging
// synced write.
BENCHMARK(BM_EditAndPost)->Unit(benchmark::kMicrosecond)->Iterations(200);

// Prints the ratio of the two full reads once both have run.
class TRatioReporter : public benchmark::ConsoleReporter
{
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            // Keyed by full run name. ReportRuns can be called once per benchmark, so the maps
            // fill up as runs finish.
            m_cpuTimes[run.benchmark_name()] = run.GetAdjustedCPUTime();
            m_realTimes[run.benchmark_name()] = run.GetAdjustedRealTime();
        }
    }
    void Finalize() override
    {
        ConsoleReporter::Finalize();
        // These names must match what the library builds from the function name plus MinTime(2.0).
        // If either is absent, operator[] inserts 0 and the check below prints nothing.
        const char* ours = "BM_OpenAndReadEveryField_Dataset/min_time:2.000";
        const char* raw = "BM_OpenAndReadEveryField_RawSqlite/min_time:2.000";
        // The goal is in CPU time: on a busy machine the wall clock also counts the time
        // spent waiting for a core.
        if (m_cpuTimes[ours] > 0 && m_cpuTimes[raw] > 0)
            std::printf("\nOpen and read every field: dataset / raw sqlite3 = %.2f CPU time (goal "
                        "<= 1.5), %.2f wall time\n",
                        m_cpuTimes[ours] / m_cpuTimes[raw], m_realTimes[ours] / m_realTimes[raw]);
    }

private:
    std::map<std::string, double> m_cpuTimes;
    std::map<std::string, double> m_realTimes;
};

} // namespace

int main(int argc, char** argv)
{
    // Created first so Qt is set up before any table or folder work.
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    // The folder and its table are deleted when folder goes out of scope at the end of main, after
    // all benchmarks have run.
    QTemporaryDir folder;
    s_folder = folder.path();
    makeTable();
    TRatioReporter reporter;
    // Passing the reporter sends every run through TRatioReporter, which still prints the normal
    // console output.
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
