// The to-do table the database benchmarks read: made with the program's own CreateTable,
// then filled in one bulk transaction through a plain connection (posting 100,000 synced
// records one by one would take minutes). Every record gets a braced GUID key, returned in
// file order.
#pragma once

#include "platform/core/Guid.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"

#include <QStringList>
#include <random>
#include <sqlite3.h>

inline QStringList MakeTodoTable(const QString& folder, int recordCount, int subjectSize)
{
    TTable table;
    table.SetDatabaseName(folder);
    table.SetTableName("tododb.db");
    table.FieldDefs() = {{"KEY", TFieldType::ftString, 38},
                         {"SUBJECT", TFieldType::ftString, subjectSize},
                         {"NOTES", TFieldType::ftMemo},
                         {"PRIORITY", TFieldType::ftInteger},
                         {"COMPLETIONDATE", TFieldType::ftDateTime}};
    table.CreateTable();

    QStringList keys;
    sqlite3* db = nullptr;
    sqlite3_open_v2((folder + "/tododb.db").toUtf8().constData(), &db, SQLITE_OPEN_READWRITE,
                    nullptr);
    sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
    sqlite3_stmt* insert = nullptr;
    sqlite3_prepare_v2(db, "INSERT INTO tododb VALUES (?1, ?2, ?3, ?4, ?5)", -1, &insert, nullptr);
    std::mt19937 random(7);
    for (int i = 0; i < recordCount; ++i) {
        const QByteArray key = NewGuidString().toUtf8();
        keys << QString::fromUtf8(key);
        const QByteArray subject = QString("Call the supplier about order %1").arg(i).toUtf8();
        const QByteArray notes =
            QString("Ask for the revised delivery date of order %1, check the invoice total "
                    "and the discount we agreed; line %2")
                .arg(i)
                .arg(random() % 1000)
                .toUtf8();
        sqlite3_bind_text(insert, 1, key.constData(), int(key.size()), SQLITE_TRANSIENT);
        sqlite3_bind_text(insert, 2, subject.constData(), int(subject.size()), SQLITE_TRANSIENT);
        sqlite3_bind_text(insert, 3, notes.constData(), int(notes.size()), SQLITE_TRANSIENT);
        sqlite3_bind_int64(insert, 4, i % 5);
        sqlite3_bind_double(insert, 5, 45000.0 + i / 24.0 + JulianDayOffset);
        sqlite3_step(insert);
        sqlite3_reset(insert);
    }
    sqlite3_finalize(insert);
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(db);
    return keys;
}
