// The planner records the database benchmarks read, written into an existing planner table
// (tableName in the file at path) in one bulk transaction through a plain connection (posting them
// one by one, each synced, would take minutes): one-hour appointments with a braced GUID key, a
// subject and two note lines, starting where startOf(i, random) says.
#pragma once

#include "platform/core/Guid.h"
#include "platform/db/Field.h"

#include <QString>
#include <random>
#include <sqlite3.h>

template <class StartOf>
void FillPlanTable(const QString& path, const QString& tableName, int recordCount, StartOf startOf)
{
    sqlite3* db = nullptr;
    sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr);
    sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
    sqlite3_stmt* insert = nullptr;
    const QByteArray sql =
        QString("INSERT INTO %1 VALUES (?1, ?2, ?3, ?4, ?5)").arg(tableName).toUtf8();
    sqlite3_prepare_v2(db, sql.constData(), -1, &insert, nullptr);
    std::mt19937 random(11);
    for (int i = 0; i < recordCount; ++i) {
        const QByteArray key = NewGuidString().toUtf8();
        const double start = startOf(i, random);
        const QByteArray subject = QString("Meeting %1").arg(i).toUtf8();
        const QByteArray notes = QString("Agenda of meeting %1\rsecond line").arg(i).toUtf8();
        sqlite3_bind_text(insert, 1, key.constData(), int(key.size()), SQLITE_TRANSIENT);
        sqlite3_bind_double(insert, 2, start + JulianDayOffset);
        sqlite3_bind_double(insert, 3, start + 1 / 24.0 + JulianDayOffset);
        sqlite3_bind_text(insert, 4, subject.constData(), int(subject.size()), SQLITE_TRANSIENT);
        sqlite3_bind_text(insert, 5, notes.constData(), int(notes.size()), SQLITE_TRANSIENT);
        sqlite3_step(insert);
        sqlite3_reset(insert);
    }
    sqlite3_finalize(insert);
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(db);
}
