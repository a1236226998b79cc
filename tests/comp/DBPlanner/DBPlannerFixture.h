// A database planner bound through a day source to a planner table in a fresh temporary
// folder, on a pinned clock, with the source's messages collected instead of shown. Tests
// fill the file through a connection of its own (as another program would) before opening
// it, and read it back the same way.
#pragma once

#include "comp/DBPlanner/DBDaySource.h"
#include "comp/DBPlanner/DBPlanner.h"
#include "platform/core/DateTime.h"
#include "platform/db/DataSource.h"
#include "platform/db/Table.h"
#include "support/RawDb.h"

#include <QStringList>
#include <QTemporaryDir>
#include <QVariant>
#include <cmath>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

class DBPlannerTest : public ::testing::Test
{
protected:
    DBPlannerTest() : clock(EncodeDateTime(1900, 1, 1, 12, 0, 0, 0))
    {
        source.SetStartTimeField("STARTTIME");
        source.SetEndTimeField("ENDTIME");
        source.SetKeyField("PLANNERKEY");
        source.SetSubjectField("SUBJECT");
        source.SetNotesField("NOTES");
        source.OnShowMessage = [this](const QString& message) { messages << message; };
        dataSource.SetDataSet(&table);
        source.SetDataSource(&dataSource);
        planner.SetItemSource(&source);
    }

    void SetUp() override { ASSERT_TRUE(dir.isValid()); }

    QString FilePath() const { return dir.filePath("plandb.db"); }

    // The program's planner table, with a RESOURCE number when asked.
    void CreateTable(bool withResource = false)
    {
        TTable maker;
        maker.SetDatabaseName(dir.path());
        maker.SetTableName("plandb.db");
        maker.FieldDefs() = {{"PLANNERKEY", TFieldType::ftString, 38},
                             {"STARTTIME", TFieldType::ftDateTime},
                             {"ENDTIME", TFieldType::ftDateTime},
                             {"SUBJECT", TFieldType::ftString, 255},
                             {"NOTES", TFieldType::ftMemo}};
        if (withResource)
            maker.FieldDefs().Add("RESOURCE", TFieldType::ftInteger);
        maker.CreateTable();
    }

    // A record written behind the dataset's back; times as TDateTime.
    void AddRecord(const QString& key, TDateTime start, TDateTime end,
                   const QString& subject = QString(), int resource = -1)
    {
        TRawDb raw(FilePath());
        const QString columns = resource >= 0 ? ", RESOURCE" : "";
        const QString value = resource >= 0 ? QString(", %1").arg(resource) : "";
        raw.Exec(QString("INSERT INTO plandb (PLANNERKEY, STARTTIME, ENDTIME, SUBJECT%1) "
                         "VALUES ('%2', %3, %4, '%5'%6)")
                     .arg(columns, key)
                     .arg(start + JulianDay, 0, 'g', 17)
                     .arg(end + JulianDay, 0, 'g', 17)
                     .arg(subject, value));
    }

    void Open()
    {
        table.SetDatabaseName(dir.path());
        table.SetTableName("plandb.db");
        table.Open();
    }

    // The source's items (not copies), by key.
    TPlannerItem* Item(const QString& key) { return planner.Items().FindKey(key); }
    int ItemCount() { return planner.Items().Count(); }

    // A column of the record with that key, read back through a connection of its own.
    QVariant Stored(const QString& key, const QString& column)
    {
        return TRawDb(FilePath())
            .Value(QString("SELECT %1 FROM plandb WHERE PLANNERKEY = '%2'").arg(column, key));
    }
    // Compared to whole milliseconds (the conversion from Julian days is not exact).
    TDateTime StoredTime(const QString& key, const QString& column)
    {
        const double days = Stored(key, column).toDouble() - JulianDay;
        return std::round(days * 86400000.0) / 86400000.0;
    }
    int StoredCount() { return TRawDb(FilePath()).Value("SELECT COUNT(*) FROM plandb").toInt(); }

    // Rounded to whole milliseconds, as StoredTime reads.
    static TDateTime At(int y, int m, int d, int h, int n, int s = 0)
    {
        return std::round(EncodeDateTime(y, m, d, h, n, s, 0) * 86400000.0) / 86400000.0;
    }

    static constexpr double JulianDay = 2415018.5;

    TFixedClock clock;
    QTemporaryDir dir;
    QStringList messages;
    TTable table;
    TDataSource dataSource;
    TDBPlanner planner;
    TDBDaySource source;
};
