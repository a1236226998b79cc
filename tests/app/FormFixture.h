// The real main window in a fresh working folder, started as the program starts it, with the
// window's messages collected instead of shown. Records are put into the files behind the
// program's back (a connection of its own) and read back the same way.
#pragma once

#include "WorkingFolder.h"
#include "app/MainWindow.h"
#include "comp/DBPlanner/DBPlanner.h"
#include "comp/DBTodoList/DBTodoList.h"
#include "platform/core/DateTime.h"
#include "support/RawDb.h"

#include <QStringList>
#include <QVariant>
#include <cmath>
#include <memory>

class TFormTest : public TWorkingFolderTest
{
protected:
    void SetUp() override
    {
        TWorkingFolderTest::SetUp();
        form = std::make_unique<TForm1>();
        form->ShowMessage = [this](const QString& message) { messages << message; };
        form->FormCreate();
    }
    void TearDown() override
    {
        form.reset();
        TWorkingFolderTest::TearDown();
    }

    TDBTodoList& List() { return *form->DBTodoList1(); }
    TDBPlanner& Planner() { return *form->DBPlanner1(); }

    // A to-do record written behind the program's back; the list reads it when the table
    // is reopened. Note lines are kept as the list writes them, CR LF between lines.
    void AddTodo(const QString& key, const QString& subject, const QString& notes = QString())
    {
        form->Table1().Close();
        TRawDb(Path("tododb.db"))
            .Exec(QString("INSERT INTO tododb (KEY, SUBJECT, NOTES, PRIORITY) "
                          "VALUES ('%1', '%2', '%3', 2)")
                      .arg(key, subject, notes));
        form->Table1().Open();
    }
    // An appointment record; the planner reads it when the table is reopened.
    void AddAppointment(const QString& key, TDateTime start, TDateTime end, const QString& subject,
                        const QString& notes = QString())
    {
        form->Table2().Close();
        TRawDb(Path("plandb.db"))
            .Exec(QString("INSERT INTO plandb VALUES ('%1', %2, %3, '%4', '%5')")
                      .arg(key)
                      .arg(start + JulianDay, 0, 'g', 17)
                      .arg(end + JulianDay, 0, 'g', 17)
                      .arg(subject, notes));
        form->Table2().Open();
    }

    TTodoItem* Todo(const QString& key)
    {
        for (int i = 0; i < List().Items().Count(); ++i)
            if (List().Items()[i].DBKey() == key)
                return &List().Items()[i];
        return nullptr;
    }
    void SelectTodo(const QString& key) { List().SetSelected(Todo(key)); }

    int TodoRecords()
    {
        return TRawDb(Path("tododb.db")).Value("SELECT COUNT(*) FROM tododb").toInt();
    }
    int PlanRecords()
    {
        return TRawDb(Path("plandb.db")).Value("SELECT COUNT(*) FROM plandb").toInt();
    }
    QList<QVariantList> PlanRows()
    {
        return TRawDb(Path("plandb.db"))
            .Rows("SELECT PLANNERKEY, STARTTIME, ENDTIME, SUBJECT, NOTES FROM plandb");
    }
    QList<QVariantList> TodoRows()
    {
        return TRawDb(Path("tododb.db")).Rows("SELECT KEY, SUBJECT, NOTES FROM tododb");
    }

    // A stored time, to whole milliseconds.
    static TDateTime StoredTime(const QVariant& julian)
    {
        return std::round((julian.toDouble() - JulianDay) * 86400000.0) / 86400000.0;
    }
    static TDateTime At(int y, int m, int d, int h, int n)
    {
        return std::round(EncodeDateTime(y, m, d, h, n, 0, 0) * 86400000.0) / 86400000.0;
    }

    static constexpr double JulianDay = 2415018.5;

    std::unique_ptr<TForm1> form;
    QStringList messages;
};
