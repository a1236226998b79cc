// The data grid over a real table: its current row and the dataset's cursor follow each
// other, typed cells reach the file on Enter or when the row is left, Escape cancels,
// Insert and Delete work only where editing is allowed, refused input is reported
// without losing what was typed, memo cells take several lines, and a date shown in any
// locale can be typed back as it is shown.
#include "platform/db/DBGrid.h"

#include "DbTestSupport.h"
#include "platform/core/DateFormat.h"
#include "platform/core/Exceptions.h"
#include "platform/db/DataSource.h"
#include "platform/db/Field.h"

#include <QApplication>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QTest>

namespace {

// A grid whose delete confirmation is answered by the test.
class TAnsweringGrid : public TDBGrid
{
public:
    // What confirmDelete returns when the grid asks before deleting.
    bool Answer = true;
    // Counts the questions, so a refused delete can be told apart from one never asked.
    int Asked = 0;

protected:
    // Answers the grid's delete question without showing a dialog.
    bool confirmDelete() override
    {
        ++Asked;
        return Answer;
    }
};

class DBGridTest : public TDbTest
{
protected:
    void SetUp() override
    {
        // Three records, keyed K1 to K3 in row order, which the queries below rely on.
        m_table = OpenTodoTable(3);
        m_source.SetDataSet(m_table.get());
        // Each data error the grid reports is collected here for the tests to count and read.
        m_grid.OnDataError = [this](TDBGrid&, const QString& message) { m_errors << message; };
        m_grid.SetDataSource(&m_source);
        m_grid.resize(500, 300);
        // Shown, exposed and focused so that key clicks reach the grid and cell editors open as
        // they would for a user.
        m_grid.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&m_grid));
        m_grid.setFocus();
    }

    // TearDown runs before the members are destroyed, so the grid is detached while the table it
    // shows is still open.
    void TearDown() override { m_grid.SetDataSource(nullptr); }

    // The grid's columns follow the fields' order, so a field's Index is its column.
    int Column(const QString& field) const { return m_table->FieldByName(field)->Index(); }
    QModelIndex Cell(int row, const QString& field) const
    {
        return m_grid.model()->index(row, Column(field));
    }

    // The cell editor open at the current cell (a closed one lingers until the event loop
    // deletes it, so it is not looked for among the grid's children).
    template <class Editor = QLineEdit>
    Editor* OpenEditor() const
    {
        // qobject_cast gives null when no editor is open or it is of another type.
        return qobject_cast<Editor*>(m_grid.indexWidget(m_grid.currentIndex()));
    }

    // Types text into a cell the way a user does: the first key opens the editor, the rest
    // go to it, Return closes it.
    void TypeInto(int row, const QString& field, const QString& text)
    {
        m_grid.setCurrentIndex(Cell(row, field));
        // Only the first character goes to the grid as a key, so text must not be empty.
        QTest::keyClick(&m_grid, text[0].toLatin1());
        auto* editor = OpenEditor();
        ASSERT_NE(editor, nullptr) << "no cell editor opened";
        QTest::keyClicks(editor, text.mid(1));
        QTest::keyClick(editor, Qt::Key_Return);
        // The delegate commits and closes its editor through a queued call.
        QApplication::processEvents();
    }

    // Reads the file through its own connection, so it sees only what was posted, not an edit the
    // table still holds.
    QVariant Stored(const QString& sql) { return TRawDb(Path("tododb.db")).Value(sql); }

    std::unique_ptr<TTable> m_table;
    TDataSource m_source;
    TAnsweringGrid m_grid;
    QStringList m_errors;
};

} // namespace

TEST_F(DBGridTest, ShowsEveryRecordAndFieldWithTitles)
{
    // Three records and five fields; each column's title is its field name.
    ASSERT_EQ(m_grid.model()->rowCount(), 3);
    ASSERT_EQ(m_grid.model()->columnCount(), 5);
    EXPECT_EQ(m_grid.model()->headerData(Column("SUBJECT"), Qt::Horizontal).toString(), "SUBJECT");
    EXPECT_EQ(Cell(1, "SUBJECT").data().toString(), "Subject 2");
    EXPECT_EQ(Cell(2, "PRIORITY").data().toString(), "3");
}

TEST_F(DBGridTest, CurrentRowAndCursorFollowEachOther)
{
    // Grid row 2 is the third record, so RecNo, which counts from 1, becomes 3; only the current
    // row's header shows BrowseMark.
    m_grid.setCurrentIndex(Cell(2, "SUBJECT"));
    EXPECT_EQ(m_table->RecNo(), 3);
    EXPECT_EQ(m_grid.model()->headerData(2, Qt::Vertical).toString(), QString(TDBGrid::BrowseMark));
    EXPECT_EQ(m_grid.model()->headerData(0, Qt::Vertical).toString(), "");

    // Moving the cursor from the table side moves the grid's current row back to 0.
    m_table->First();
    EXPECT_EQ(m_grid.currentIndex().row(), 0);
    // The column the user was in is kept.
    EXPECT_EQ(m_grid.currentIndex().column(), Column("SUBJECT"));

    QTest::keyClick(&m_grid, Qt::Key_Down);
    EXPECT_EQ(m_table->RecNo(), 2);
}

TEST_F(DBGridTest, EnterPostsTheTypedCellToTheFile)
{
    // Row 1 holds the record keyed K2; Return posts it, so the table is back in browse and both
    // the file and the cell show the new subject.
    TypeInto(1, "SUBJECT", "Renamed");
    EXPECT_EQ(m_table->State(), TDataSetState::dsBrowse);
    EXPECT_EQ(Stored("SELECT SUBJECT FROM tododb WHERE KEY = 'K2'").toString(), "Renamed");
    EXPECT_EQ(Cell(1, "SUBJECT").data().toString(), "Renamed");
    EXPECT_TRUE(m_errors.isEmpty());
}

TEST_F(DBGridTest, LeavingTheRowPostsAndEscapeCancels)
{
    m_grid.setCurrentIndex(Cell(0, "SUBJECT"));
    // Setting data puts the record into edit, marked by EditMark in its row header; moving to row
    // 2 posts it to the file.
    m_grid.model()->setData(Cell(0, "SUBJECT"), "Changed");
    EXPECT_EQ(m_table->State(), TDataSetState::dsEdit);
    EXPECT_EQ(m_grid.model()->headerData(0, Qt::Vertical).toString(), QString(TDBGrid::EditMark));
    m_grid.setCurrentIndex(Cell(2, "SUBJECT"));
    EXPECT_EQ(Stored("SELECT SUBJECT FROM tododb WHERE KEY = 'K1'").toString(), "Changed");

    m_grid.model()->setData(Cell(2, "SUBJECT"), "Dropped");
    // Escape cancels the change to row 2, so the cell and the file both keep "Subject 3".
    QTest::keyClick(&m_grid, Qt::Key_Escape);
    EXPECT_EQ(m_table->State(), TDataSetState::dsBrowse);
    EXPECT_EQ(Cell(2, "SUBJECT").data().toString(), "Subject 3");
    EXPECT_EQ(Stored("SELECT SUBJECT FROM tododb WHERE KEY = 'K3'").toString(), "Subject 3");
}

TEST_F(DBGridTest, RefusedInputIsReportedAndKeepsTheRecordOpen)
{
    m_grid.setCurrentIndex(Cell(0, "PRIORITY"));
    // Text that is no number is refused with false and one reported error, and the file keeps
    // priority 1.
    EXPECT_FALSE(m_grid.model()->setData(Cell(0, "PRIORITY"), "not a number"));
    ASSERT_EQ(m_errors.size(), 1);
    EXPECT_EQ(Stored("SELECT PRIORITY FROM tododb WHERE KEY = 'K1'").toInt(), 1);
}

TEST_F(DBGridTest, InsertAddsARecordAndDeleteAsksFirst)
{
    m_grid.setCurrentIndex(Cell(1, "SUBJECT"));
    // Insert opens the new record at the current row, so there are four rows and row 1 now holds
    // the new record.
    QTest::keyClick(&m_grid, Qt::Key_Insert);
    EXPECT_EQ(m_table->State(), TDataSetState::dsInsert);
    EXPECT_EQ(m_grid.model()->rowCount(), 4);
    EXPECT_EQ(m_grid.currentIndex().row(), 1);
    m_grid.model()->setData(Cell(1, "KEY"), "NEW");
    QTest::keyClick(&m_grid, Qt::Key_Return);
    EXPECT_EQ(Stored("SELECT COUNT(*) FROM tododb").toInt(), 4);

    m_grid.Answer = false;
    // Asked once and answered no, nothing is deleted.
    QTest::keyClick(&m_grid, Qt::Key_Delete);
    EXPECT_EQ(m_grid.Asked, 1);
    EXPECT_EQ(Stored("SELECT COUNT(*) FROM tododb").toInt(), 4);

    m_grid.Answer = true;
    // The new record is still current, so the confirmed delete removes it.
    QTest::keyClick(&m_grid, Qt::Key_Delete);
    EXPECT_EQ(Stored("SELECT COUNT(*) FROM tododb").toInt(), 3);
    EXPECT_EQ(Stored("SELECT COUNT(*) FROM tododb WHERE KEY = 'NEW'").toInt(), 0);
}

TEST_F(DBGridTest, AnUntouchedInsertIsDroppedWhenFocusLeaves)
{
    QLineEdit elsewhere;
    elsewhere.show();
    QTest::keyClick(&m_grid, Qt::Key_Insert);
    ASSERT_EQ(m_table->State(), TDataSetState::dsInsert);
    elsewhere.activateWindow();
    elsewhere.setFocus();
    QApplication::processEvents();
    // FocusOut is also sent directly, so the result does not rest on the window system moving
    // focus.
    QFocusEvent out(QEvent::FocusOut, Qt::OtherFocusReason);
    QApplication::sendEvent(&m_grid, &out);
    // Nothing was typed into the inserted record, so it is dropped rather than posted and three
    // records remain.
    EXPECT_EQ(m_table->State(), TDataSetState::dsBrowse);
    EXPECT_EQ(m_table->RecordCount(), 3);
}

TEST_F(DBGridTest, WithoutEditingNothingChanges)
{
    TDBGridOptions options = TDBGrid::DefaultOptions();
    options.Exclude(TDBGridOption::dgEditing);
    // Without dgEditing no cell is editable, a typed key opens no editor, and Insert and Delete
    // neither change the table nor ask.
    m_grid.SetOptions(options);
    // Comparing the file's checksum before and after shows nothing was written to it.
    const QByteArray before = FileChecksum(Path("tododb.db"));

    m_grid.setCurrentIndex(Cell(0, "SUBJECT"));
    EXPECT_FALSE(m_grid.model()->flags(Cell(0, "SUBJECT")) & Qt::ItemIsEditable);
    QTest::keyClick(&m_grid, 'x');
    EXPECT_EQ(m_grid.findChild<QLineEdit*>(), nullptr);
    QTest::keyClick(&m_grid, Qt::Key_Insert);
    QTest::keyClick(&m_grid, Qt::Key_Delete);
    EXPECT_EQ(m_grid.Asked, 0);
    EXPECT_EQ(m_table->State(), TDataSetState::dsBrowse);
    EXPECT_EQ(m_table->RecordCount(), 3);
    EXPECT_EQ(FileChecksum(Path("tododb.db")), before);
}

TEST_F(DBGridTest, ARefusedCellKeepsItsEditorItsTextAndTheCursor)
{
    // Both Return and Tab try to commit the cell, so the refusal must hold for each.
    const Qt::Key keys[] = {Qt::Key_Return, Qt::Key_Tab};
    for (Qt::Key key : keys) {
        SCOPED_TRACE(key);
        m_errors.clear();
        m_grid.setCurrentIndex(Cell(0, "PRIORITY"));
        // The key that opens the editor becomes its first character, so after "lii" it holds
        // "xlii".
        QTest::keyClick(&m_grid, 'x');
        auto* editor = OpenEditor();
        ASSERT_NE(editor, nullptr);
        QTest::keyClicks(editor, "lii");
        QTest::keyClick(editor, key);
        QApplication::processEvents();
        ASSERT_EQ(m_errors.size(), 1);
        // After the refusal the editor stays open with its text and the current cell does not
        // move, not even on Tab.
        EXPECT_TRUE(m_grid.EditorOpen());
        EXPECT_EQ(m_grid.EditorText(), "xlii");
        EXPECT_EQ(m_grid.currentIndex(), Cell(0, "PRIORITY"));
        // Mended, it goes through.
        editor->selectAll();
        // Replacing the text with a number commits it, and the error count stays at 1.
        QTest::keyClicks(editor, "42");
        QTest::keyClick(editor, Qt::Key_Return);
        QApplication::processEvents();
        EXPECT_FALSE(m_grid.EditorOpen());
        EXPECT_EQ(Stored("SELECT PRIORITY FROM tododb WHERE KEY = 'K1'").toInt(), 42);
        EXPECT_EQ(m_errors.size(), 1);
    }
}

TEST_F(DBGridTest, ThePostedRecordKeepsTheColumnTheUserWasIn)
{
    m_grid.setCurrentIndex(Cell(1, "SUBJECT"));
    QTest::keyClick(&m_grid, Qt::Key_Insert);
    EXPECT_EQ(m_grid.currentIndex(), Cell(1, "SUBJECT"));
    TypeInto(1, "SUBJECT", "New one");
    EXPECT_EQ(m_table->State(), TDataSetState::dsBrowse);
    EXPECT_EQ(Stored("SELECT COUNT(*) FROM tododb WHERE SUBJECT = 'New one'").toInt(), 1);
    // After posting, the new record stays current in the column the user typed in.
    EXPECT_EQ(m_grid.currentIndex(), Cell(1, "SUBJECT"));
    // Deleting a record does not move the user to the first column either.
    QTest::keyClick(&m_grid, Qt::Key_Delete);
    EXPECT_EQ(m_grid.currentIndex().column(), Column("SUBJECT"));
}

TEST_F(DBGridTest, AMemoCellTakesALineBreakWithShiftEnter)
{
    // NOTES is a memo, so its editor is a QPlainTextEdit rather than a line edit.
    m_grid.setCurrentIndex(Cell(0, "NOTES"));
    QTest::keyClick(&m_grid, 'a');
    auto* memo = OpenEditor<QPlainTextEdit>();
    ASSERT_NE(memo, nullptr);
    QTest::keyClicks(memo, "bc");
    // Shift+Return adds a line break instead of committing, so the file holds "Notes 1" until the
    // plain Return.
    QTest::keyClick(memo, Qt::Key_Return, Qt::ShiftModifier);
    QTest::keyClicks(memo, "def");
    EXPECT_TRUE(m_grid.EditorOpen());
    EXPECT_EQ(Stored("SELECT NOTES FROM tododb WHERE KEY = 'K1'").toString(), "Notes 1");
    QTest::keyClick(memo, Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_FALSE(m_grid.EditorOpen());
    EXPECT_EQ(Stored("SELECT NOTES FROM tododb WHERE KEY = 'K1'").toString(), "abc\ndef");
    EXPECT_EQ(m_errors, QStringList());
}

TEST_F(DBGridTest, APostFromElsewhereTakesTheTextOfAnOpenEditor)
{
    // The record is put into edit by PRIORITY, then the subject is typed into an editor that is
    // not yet committed.
    m_grid.model()->setData(Cell(0, "PRIORITY"), "3");
    ASSERT_EQ(m_table->State(), TDataSetState::dsEdit);
    m_grid.setCurrentIndex(Cell(0, "SUBJECT"));
    QTest::keyClick(&m_grid, 'T');
    QTest::keyClicks(OpenEditor(), "yped");
    // A post started by the table also takes the open editor's text; joining both fields in one
    // query checks both at once.
    m_table->Post();
    EXPECT_EQ(Stored("SELECT SUBJECT || PRIORITY FROM tododb WHERE KEY = 'K1'").toString(),
              "Typed3");

    // Text the field refuses stops the post, and nothing is lost.
    m_grid.CancelEditor();
    // With the editor cancelled, "Again" goes into the record and the '3' key plus "1/31/2026"
    // leave "31/31/2026" in the date editor.
    m_grid.model()->setData(Cell(0, "SUBJECT"), "Again");
    m_grid.setCurrentIndex(Cell(0, "COMPLETIONDATE"));
    QTest::keyClick(&m_grid, '3');
    QTest::keyClicks(OpenEditor(), "1/31/2026");
    // The refused date stops the post with EConvertError: the record stays in edit, the editor
    // keeps its text, and the file keeps "Typed" rather than "Again".
    EXPECT_THROW(m_table->Post(), EConvertError);
    EXPECT_EQ(m_table->State(), TDataSetState::dsEdit);
    EXPECT_EQ(m_grid.EditorText(), "31/31/2026");
    EXPECT_EQ(Stored("SELECT SUBJECT FROM tododb WHERE KEY = 'K1'").toString(), "Typed");
}

TEST_F(DBGridTest, ADateShownInAnyLocaleIsTakenBackAsShownAndARefusalShowsTheForm)
{
    // The clock is fixed so that anything in the date handling that depends on today gives the
    // same result on every run.
    const TFixedClock clock(EncodeDateTime(2026, 6, 1, 12, 0, 0, 0));
    const TDateTime value = EncodeDateTime(1950, 12, 15, 22, 30, 5, 0);
    m_table->First();
    m_table->Edit();
    m_table->FieldByName("COMPLETIONDATE")->SetAsDateTime(value);
    m_table->Post();
    // Month names, two-digit years, 12-hour times, trailing separators.
    const QLocale locales[] = {QLocale::c(), QLocale("en_US"), QLocale("de_DE"), QLocale("ko_KR"),
                               QLocale("hu_HU")};
    int row = 1;
    for (const QLocale& locale : locales) {
        SCOPED_TRACE(locale.name().toStdString());
        // The guard keeps this locale's format settings for one pass of the loop.
        const TFormatSettingsGuard settings(TFormatSettings::FromLocale(locale));
        m_grid.viewport()->update();
        const QString shown = Cell(0, "COMPLETIONDATE").data().toString();
        // Typed into another record's cell, it gives that record the same value.
        TypeInto(row, "COMPLETIONDATE", shown);
        ASSERT_EQ(m_errors, QStringList()) << shown.toStdString();
        const double stored =
            Stored(QString("SELECT COMPLETIONDATE FROM tododb WHERE KEY = 'K%1'").arg(row + 1))
                .toDouble();
        // The file holds the date shifted by JulianDayOffset; 0.5 / SecsPerDay is half a second
        // expressed in days.
        EXPECT_NEAR(stored - JulianDayOffset, value, 0.5 / SecsPerDay) << shown.toStdString();
        // Rows alternate, 1 to 2 and 2 to 1, so the refused text below goes to the row typed into
        // on the next pass.
        row = row % 2 + 1;

        // A text that is no date names the form and gives an example that is taken.
        m_grid.model()->setData(Cell(row, "COMPLETIONDATE"), "31/31/31/31");
        ASSERT_EQ(m_errors.size(), 1);
        const QString message = m_errors.takeFirst();
        EXPECT_TRUE(message.contains("Type ") && message.contains(", for example "))
            << message.toStdString();
        // The example is the text after ", for example ", and the field must take it as edit text.
        const QString example = message.section(", for example ", 1);
        EXPECT_NO_THROW(m_table->FieldByName("COMPLETIONDATE")->SetEditText(example))
            << example.toStdString();
        // Cancel drops the open edit so the next pass starts from browse.
        m_table->Cancel();
    }
}

TEST_F(DBGridTest, AGridHiddenWhenTheTableOpensFitsItsColumnsOnceShown)
{
    m_table->Edit();
    // Sixty W's make this subject wider than the others, so it decides its column's width.
    m_table->FieldByName("SUBJECT")->SetAsString(QString(60, u'W'));
    m_table->Post();
    m_table->Close();
    TDBGrid hidden;
    // The second grid is attached while the table is closed and stays hidden while the table
    // opens.
    hidden.SetDataSource(&m_source);
    hidden.resize(500, 300);
    m_table->Open();
    const int subject = Column("SUBJECT");
    const int before = hidden.columnWidth(subject);

    hidden.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&hidden));
    // The long subject in view now sets its column's width, as in a grid shown all along.
    EXPECT_GT(hidden.columnWidth(subject), before);
    // Once shown, it gets the same width as the grid that was visible all along.
    EXPECT_EQ(hidden.columnWidth(subject), m_grid.columnWidth(subject));
    // The local grid is detached before it goes, while the source it shares with the fixture lives
    // on.
    hidden.SetDataSource(nullptr);
}
