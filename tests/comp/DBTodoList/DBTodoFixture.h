// The fixture of the database to-do list tests: a to-do table with a field for every
// property the list can store, in a fresh folder, a data source on it and a list bound to
// it with every property mapped. Records are seeded and read back through a connection of
// their own, as another program would (TRawDb); the boxes that tell the user of an error
// are collected.
#pragma once

#include "comp/DBTodoList/DBTodoList.h"
#include "platform/db/DataSource.h"
#include "platform/db/Table.h"
#include "support/MessageBoxes.h"
#include "support/RawDb.h"

#include <QApplication>
#include <QMessageBox>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>
#include <ostream>

// Readable failures.
inline void PrintTo(const QString& text, std::ostream* os)
{
    *os << '"' << text.toStdString() << '"';
}
inline void PrintTo(const QVariant& value, std::ostream* os)
{
    *os << value.toString().toStdString();
}

inline TFieldDefs FullTodoFieldDefs()
{
    return {{"KEY", TFieldType::ftString, 38},
            {"SUBJECT", TFieldType::ftString, 255},
            {"NOTES", TFieldType::ftMemo},
            {"PRIORITY", TFieldType::ftInteger},
            {"COMPLETIONDATE", TFieldType::ftDateTime},
            {"COMPLETE", TFieldType::ftBoolean},
            {"DUEDATE", TFieldType::ftDateTime},
            {"CATEGORY", TFieldType::ftString, 50},
            {"CREATIONDATE", TFieldType::ftDateTime},
            {"COMPLETION", TFieldType::ftInteger},
            {"RESOURCE", TFieldType::ftString, 50},
            {"STATUS", TFieldType::ftInteger},
            {"IMAGE", TFieldType::ftInteger},
            {"PROJECT", TFieldType::ftString, 50}};
}

inline void MapEveryField(TTodoFields& f)
{
    f.SetKeyField("KEY");
    f.SetSubjectField("SUBJECT");
    f.SetNotesField("NOTES");
    f.SetPriorityField("PRIORITY");
    f.SetCompletionDateField("COMPLETIONDATE");
    f.SetCompleteField("COMPLETE");
    f.SetDueDateField("DUEDATE");
    f.SetCategoryField("CATEGORY");
    f.SetCreationDateField("CREATIONDATE");
    f.SetCompletionField("COMPLETION");
    f.SetResourceField("RESOURCE");
    f.SetStatusField("STATUS");
    f.SetImageField("IMAGE");
    f.SetProjectField("PROJECT");
}

class DBTodoTest : public ::testing::Test
{
public: // the steps of tables of cases use the fixture too
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        table.SetDatabaseName(m_dir.path());
        table.SetTableName("tododb.db");
        table.FieldDefs() = FullTodoFieldDefs();
        table.CreateTable();
        list = std::make_unique<TDBTodoList>();
        MapEveryField(list->TodoFields());
        list->SetDataSource(&source);
    }
    void TearDown() override
    {
        list.reset();
        TakeBoxes();
    }

    QString FilePath() const { return table.FileName(); }
    // Records "K1".."Kn" written behind the dataset's back: SUBJECT "Subject i", NOTES
    // "Notes i", PRIORITY i % 5, COMPLETIONDATE and DUEDATE day 45000 + i, COMPLETE 0,
    // CATEGORY "Home", CREATIONDATE day 45000, COMPLETION 10 * i, RESOURCE "Ann",
    // STATUS i % 4, IMAGE i, PROJECT "P".
    void Seed(int records)
    {
        TRawDb raw(FilePath());
        for (int i = 1; i <= records; ++i)
            raw.Exec(QString("INSERT INTO tododb VALUES ('K%1', 'Subject %1', 'Notes %1', %2, "
                             "%3, 0, %3, 'Home', %4, %5, 'Ann', %6, %1, 'P')")
                         .arg(i)
                         .arg(i % 5)
                         .arg(45000 + i + JulianDayOffsetForTests, 0, 'f', 1)
                         .arg(45000 + JulianDayOffsetForTests, 0, 'f', 1)
                         .arg(10 * i)
                         .arg(i % 4));
    }
    void SeedAndOpen(int records)
    {
        Seed(records);
        table.Open();
    }
    // One column of the record with that key, as stored.
    QVariant Raw(const QString& key, const QString& column)
    {
        TRawDb raw(FilePath());
        return raw.Value(QString("SELECT %1 FROM tododb WHERE KEY = '%2'").arg(column, key));
    }
    // The whole record with that key, each value with its storage type.
    QVariantList RawRow(const QString& key)
    {
        TRawDb raw(FilePath());
        QVariantList row;
        for (const TFieldDef& def : FullTodoFieldDefs())
            row << raw.Value(QString("SELECT typeof(%1) || ':' || quote(%1) FROM tododb "
                                     "WHERE KEY = '%2'")
                                 .arg(def.Name, key));
        return row;
    }
    qlonglong RawCount()
    {
        TRawDb raw(FilePath());
        return raw.Value("SELECT count(*) FROM tododb").toLongLong();
    }
    QStringList ItemKeys()
    {
        QStringList keys;
        for (int i = 0; i < list->Items().Count(); ++i)
            keys << list->Items()[i].DBKey();
        return keys;
    }
    // The texts of the message boxes shown so far; closes them.
    static QStringList TakeBoxes() { return TakeMessageBoxes(); }

    static constexpr double JulianDayOffsetForTests = 2415018.5;

    QTemporaryDir m_dir;
    TTable table;
    TDataSource source{&table};
    std::unique_ptr<TDBTodoList> list;
};

// The list shown and active with the given columns, so that keys reach its rows and editors.
class DBTodoShownTest : public DBTodoTest
{
public:
    void Show(std::initializer_list<TTodoData> kinds)
    {
        for (TTodoData kind : kinds) {
            TTodoColumnItem& column = list->Columns().Add();
            column.SetTodoData(kind);
            column.SetWidth(80);
        }
        list->resize(1000, 300);
        list->show();
        Activate();
    }
    void Activate()
    {
        QApplication::setActiveWindow(list.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(list.get()));
        list->List().setFocus();
    }
    // The column showing that kind.
    int ColumnOf(TTodoData kind)
    {
        for (int c = 0; c < list->Columns().Count(); ++c)
            if (list->Columns()[c].TodoData() == kind)
                return c;
        return -1;
    }
    // A key where the keyboard focus is (inside an open editor, or the rows).
    void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QWidget* focus = QApplication::focusWidget();
        QTest::keyClick(focus ? focus : &list->List(), key, modifiers);
        QCoreApplication::processEvents();
    }
    void Type(const QString& text)
    {
        QWidget* focus = QApplication::focusWidget();
        QTest::keyClicks(focus ? focus : &list->List(), text);
    }
    // F2 on a row in the column of that kind.
    void StartEditing(int row, TTodoData kind)
    {
        list->SetItemIndex(row);
        list->SetFocusColumn(ColumnOf(kind));
        list->List().setFocus();
        QTest::keyClick(&list->List(), Qt::Key_F2);
        QCoreApplication::processEvents();
    }
};
