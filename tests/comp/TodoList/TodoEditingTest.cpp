// In-place editing of the to-do list through the real widgets: each column kind started by a
// key, typed into and ended by a key; Escape; auto-advance; the preview notes; the
// completion bar and check; the drop-down lists by keys and mouse; refused input; the spin
// buttons' repeat; the editors' colours; editors closed by the header and by scrolling.
#include "comp/TodoList/TodoEditing.h"

#include "comp/PlannerDatePicker/PlannerDatePicker.h"
#include "comp/TodoList/TodoDatePicker.h"
#include "comp/TodoList/TodoEditColors.h"
#include "comp/TodoList/TodoEditors.h"
#include "comp/TodoList/TodoList.h"
#include "comp/TodoList/TodoSpinEditor.h"
#include "platform/controls/PopupWindow.h"
#include "platform/core/DateFormat.h"
#include "platform/core/DateTime.h"
#include "support/WheelEvent.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QImage>
#include <QLabel>
#include <QMessageBox>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>
#include <stdexcept>

namespace {

// Column indexes of the fixture's list.
enum Col
{
    // The first three names are columns SetUp does not add; SetUp appends the kinds from cNotes to
    // cDue in this order after them. The enum and the kinds array in SetUp must change together,
    // or every column index in the tests points at the wrong column.
    cHandle,
    cSubject,
    cCompletion,
    cNotes,
    cPriority,
    cStatus,
    cTotal,
    cResource,
    cCategory,
    cComplete,
    cDue,
    // One past the last column. Tests use cCount - 1 for the last real column, and cCount as the
    // focus column that auto-advance reaches after it.
    cCount
};

// Each test gets a shown, active list with three equal rows and row 0 selected. Keyboard focus is
// on the rows, so a key sent to the rows starts an edit in the focus column.
class TodoEditingTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The order matches the Col enum from cNotes to cDue.
        const TTodoData kinds[] = {TTodoData::tdNotes,    TTodoData::tdPriority,
                                   TTodoData::tdStatus,   TTodoData::tdTotalTime,
                                   TTodoData::tdResource, TTodoData::tdCategory,
                                   TTodoData::tdComplete, TTodoData::tdDueDate};
        for (TTodoData kind : kinds)
            list.Columns().Add().SetTodoData(kind);
        for (int c = 0; c < list.Columns().Count(); ++c)
            list.Columns()[c].SetWidth(c == 0 ? 20 : 80);
        // The columns take 20 + 10 × 80 = 820 pixels, which is under the 900 pixels of width given
        // here.
        list.resize(900, 300);
        // All three rows get the same values. Tests that change row 0 in a loop reset the fields
        // they touch before each case.
        for (const char* s : {"Buy", "Call", "Mail"}) {
            TTodoItem& item = list.Items().Add();
            item.SetSubject(QLatin1String(s));
            // 30 is the completion that the refusing cases expect to find unchanged.
            item.SetCompletion(30);
            item.SetPriority(TTodoPriority::tpNormal);
            item.SetStatus(TTodoStatus::tsInProgress);
            item.SetTotalTime(2.5);
            item.SetResource(QStringLiteral("Ann"));
            item.SetCategory(QStringLiteral("Work"));
            item.Notes().SetText(QStringLiteral("first"));
        }
        // The two lines become the category list's entries, Home then Work. Up from Work therefore
        // chooses Home.
        list.Category().SetText(QStringLiteral("Home\r\nWork"));
        // These counters let a test check that ending an edit raised exactly one done event, and
        // that a refused start raised none.
        list.OnEditDone = [this](QWidget&) { ++editsDone; };
        list.OnEditStart = [this](QWidget&) { ++editsStarted; };
        list.show();
        // Key events from QTest need an active window. The ASSERT stops the test here if the
        // window never becomes active.
        QApplication::setActiveWindow(&list);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&list));
        // Row 0 is selected and the rows have focus, so item() with no argument is the row being
        // edited.
        list.SetItemIndex(0);
        list.List().setFocus();
    }
    void TearDown() override
    {
        // Boxes an error left open belong to this test only.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* box = qobject_cast<QMessageBox*>(w))
                delete box;
    }

    // The default row 0 is the row SetUp selects and startWith edits.
    TTodoItem& item(int row = 0) { return list.Items()[row]; }
    const TTodoEditors& editors() { return list.Editors(); }
    // Starts editing the selected row in a column with a key on the rows. A drop-down
    // becomes the active window through the window system, as a user's next key would find.
    void startWith(int column, Qt::Key key = Qt::Key_F2)
    {
        // The focus column chooses which cell a key on the rows edits. processEvents lets a
        // drop-down's show and activation finish before the test sends the next key.
        list.SetFocusColumn(column);
        QTest::keyClick(&list.List(), key);
        QCoreApplication::processEvents();
    }
    // A key into the editor, and the window system's answer to what it did.
    void key(Qt::Key k, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        // The key is sent to whichever widget has focus now, so it reaches the open editor or its
        // drop-down rather than the rows.
        QTest::keyClick(focus(), k, modifiers);
        QCoreApplication::processEvents();
    }
    // Keys go where the keyboard focus is, which must be inside the open editor.
    QWidget* focus()
    {
        QWidget* w = QApplication::focusWidget();
        // With no focus widget, for example after an editor closed, keys fall back to the rows.
        return w ? w : &list.List();
    }
    QPoint cellPoint(int row, int column, int dx)
    {
        // The point is dx pixels from the cell's left edge, at the cell's vertical middle.
        const TRect r = list.List().CellRect(row, column);
        return {r.Left + dx, r.Top + r.Height() / 2};
    }

    TCustomTodoList list;
    int editsDone = 0;
    int editsStarted = 0;
};

// One row of the typed-input table. start opens the editor, typed is entered into it and end
// closes it.
struct KeyEditCase
{
    const char* name;
    int column;
    Qt::Key start;  // F2 or a typed character's key
    QString typed;  // typed into the editor, after selectAll when set
    bool selectAll; // Ctrl+A first
    Qt::Key end;
    // This predicate checks row 0 after the end key, which shows what the edit stored or kept.
    std::function<bool(TTodoItem&)> stored;
};

TEST_F(TodoEditingTest, EachColumnKindTakesTypedInputBackIntoTheItem)
{
    // Worked cases: '4' then "a2b" keeps only the digits, giving 42. "1x.5.5" drops the x and the
    // second point, leaving 1.55. 250 is held at 100, which also sets Complete. A typed letter on
    // the number column opens nothing, so the Return lands on the rows.
    const KeyEditCase cases[] = {
        {"subject, caret at the end", cSubject, Qt::Key_F2, QStringLiteral(" milk"), false,
         Qt::Key_Return, [](TTodoItem& i) { return i.Subject() == QLatin1String("Buy milk"); }},
        {"subject, a typed letter starts it", cSubject, Qt::Key_X, QStringLiteral("yz"), false,
         Qt::Key_Return, [](TTodoItem& i) { return i.Subject() == QLatin1String("xyz"); }},
        {"subject, Escape restores", cSubject, Qt::Key_F2, QStringLiteral("zzz"), false,
         Qt::Key_Escape, [](TTodoItem& i) { return i.Subject() == QLatin1String("Buy"); }},
        {"resource, F4 ends", cResource, Qt::Key_F2, QStringLiteral("ie"), false, Qt::Key_F4,
         [](TTodoItem& i) { return i.Resource() == QLatin1String("Annie"); }},
        {"number, a typed digit starts it", cCompletion, Qt::Key_7, QStringLiteral("5"), false,
         Qt::Key_Return, [](TTodoItem& i) { return i.Completion() == 75 && !i.Complete(); }},
        {"number, a typed letter cannot start it", cCompletion, Qt::Key_K, QString(), false,
         Qt::Key_Return, [](TTodoItem& i) { return i.Completion() == 30; }},
        {"number, letters are refused", cCompletion, Qt::Key_4, QStringLiteral("a2b"), false,
         Qt::Key_Return, [](TTodoItem& i) { return i.Completion() == 42; }},
        {"number, above 100 is held at 100", cCompletion, Qt::Key_F2, QStringLiteral("250"), true,
         Qt::Key_Return, [](TTodoItem& i) { return i.Completion() == 100 && i.Complete(); }},
        {"number, empty keeps the value", cCompletion, Qt::Key_F2, QString(), true, Qt::Key_Return,
         [](TTodoItem& i) { return i.Completion() == 30; }},
        {"total time, a new value", cTotal, Qt::Key_F2, QStringLiteral("3.75"), true,
         Qt::Key_Return, [](TTodoItem& i) { return i.TotalTime() == 3.75; }},
        {"total time, a second point and letters refused", cTotal, Qt::Key_F2,
         QStringLiteral("1x.5.5"), true, Qt::Key_Return,
         [](TTodoItem& i) { return i.TotalTime() == 1.55; }},
        {"total time, no number keeps the value", cTotal, Qt::Key_F2, QStringLiteral("-"), true,
         Qt::Key_Return, [](TTodoItem& i) { return i.TotalTime() == 2.5; }},
        {"notes, F4 ends", cNotes, Qt::Key_F2, QStringLiteral("x"), false, Qt::Key_F4,
         [](TTodoItem& i) { return i.Notes().Text() == QLatin1String("xfirst\r\n"); }},
        {"priority, Enter on the entry of opening", cPriority, Qt::Key_F2, QString(), false,
         Qt::Key_Return, [](TTodoItem& i) { return i.Priority() == TTodoPriority::tpNormal; }},
        {"status, Escape keeps the entry of opening", cStatus, Qt::Key_F2, QString(), false,
         Qt::Key_Escape, [](TTodoItem& i) { return i.Status() == TTodoStatus::tsInProgress; }},
        {"category, Enter on the entry of opening", cCategory, Qt::Key_F2, QString(), false,
         Qt::Key_Return, [](TTodoItem& i) { return i.Category() == QLatin1String("Work"); }},
    };
    // Subject, completion, complete and total time are reset because earlier cases change them.
    // Priority, status and category are not reset, because their cases end on the entry they
    // opened with.
    for (const KeyEditCase& c : cases) {
        SCOPED_TRACE(c.name);
        item().SetSubject(QStringLiteral("Buy"));
        item().SetCompletion(30);
        item().SetComplete(false);
        item().SetTotalTime(2.5);
        editsDone = 0;
        startWith(c.column, c.start);
        ASSERT_NE(list.OpenEditor(), nullptr);
        // If focus were outside the editor, the typed keys would go to the rows instead.
        EXPECT_TRUE(IsInsideWidget(focus(), list.OpenEditor()));
        // Ctrl+A selects the whole value so that typing replaces it. When nothing is to be typed,
        // Backspace then empties the editor.
        if (c.selectAll)
            key(Qt::Key_A, Qt::ControlModifier);
        if (c.selectAll && c.typed.isEmpty())
            key(Qt::Key_Backspace);
        QTest::keyClicks(focus(), c.typed);
        // After the end key the editor must be closed, one done event raised and focus back on the
        // rows. This holds for Escape too, which restores the value but still counts as an ended
        // edit.
        key(c.end);
        EXPECT_TRUE(c.stored(item()));
        EXPECT_EQ(list.OpenEditor(), nullptr);
        EXPECT_EQ(editsDone, 1);
        EXPECT_TRUE(list.List().hasFocus());
    }
}

TEST_F(TodoEditingTest, ListsMoveWithTheArrowKeysAndTabChoosesLikeEnter)
{
    struct Case
    {
        const char* name;
        int column;
        Qt::Key move;
        Qt::Key end;
        std::function<bool(TTodoItem&)> stored;
    };
    // Priority entries run Lowest, Low, Normal, High, Highest, so Down from Normal gives High and
    // Up gives Low. Up from In progress giving Completed shows that Completed sits just above it
    // in the status list. Escape after a move keeps the old status.
    const Case cases[] = {
        {"priority down", cPriority, Qt::Key_Down, Qt::Key_Return,
         [](TTodoItem& i) { return i.Priority() == TTodoPriority::tpHigh; }},
        {"priority up, Tab", cPriority, Qt::Key_Up, Qt::Key_Tab,
         [](TTodoItem& i) { return i.Priority() == TTodoPriority::tpLow; }},
        {"status up", cStatus, Qt::Key_Up, Qt::Key_Return,
         [](TTodoItem& i) { return i.Status() == TTodoStatus::tsCompleted; }},
        {"status down, Escape", cStatus, Qt::Key_Down, Qt::Key_Escape,
         [](TTodoItem& i) { return i.Status() == TTodoStatus::tsInProgress; }},
        {"category up", cCategory, Qt::Key_Up, Qt::Key_Return,
         [](TTodoItem& i) { return i.Category() == QLatin1String("Home"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        item().SetPriority(TTodoPriority::tpNormal);
        item().SetStatus(TTodoStatus::tsInProgress);
        item().SetCategory(QStringLiteral("Work"));
        editsDone = 0;
        startWith(c.column);
        ASSERT_NE(list.OpenEditor(), nullptr);
        // The drop-down window is shown while a list editor is open and hidden once the choice is
        // taken or refused.
        EXPECT_TRUE(editors().DropDown->isVisible());
        key(c.move);
        key(c.end);
        EXPECT_TRUE(c.stored(item()));
        EXPECT_EQ(editsDone, 1);
        EXPECT_FALSE(editors().DropDown->isVisible());
    }
}

TEST_F(TodoEditingTest, ThePriorityListDropsDownWithItsEntriesAndWidth)
{
    // This width applies to the drop-down list rather than to the priority column.
    list.SetPriorityListWidth(150);
    item().SetPriority(TTodoPriority::tpHigh);
    startWith(cPriority);
    TInplaceODListBox& priorities = *editors().PriorityList;
    EXPECT_EQ(priorities.Items(), QStringList({"Lowest", "Low", "Normal", "High", "Highest"}));
    // High is entry 3 of the five, so the list opens on the item's current priority.
    EXPECT_EQ(priorities.ItemIndex(), 3);
    EXPECT_EQ(priorities.width(), 150);
    // The list is sized to exactly five entries with no extra space, and the drop-down takes the
    // same size.
    EXPECT_EQ(priorities.height(), 5 * priorities.ItemHeight());
    EXPECT_EQ(editors().DropDown->size(), priorities.size());
    const TRect cell = list.List().CellRect(0, cPriority);
    // The drop-down's global position is the cell's top-left corner plus one pixel, mapped from
    // the rows' coordinates.
    EXPECT_EQ(editors().DropDown->pos(),
              list.List().mapToGlobal(QPoint(cell.Left + 1, cell.Top + 1)));
    key(Qt::Key_Escape);

    // Texts changed after the list was first used are offered the next time.
    list.PriorityStrings().SetHigh(QStringLiteral("Urgent"));
    startWith(cPriority);
    // The renamed text appears in the reopened list. Choosing it still stores tpHigh, so the text
    // maps back to the same priority.
    EXPECT_EQ(priorities.SelectedText(), QStringLiteral("Urgent"));
    key(Qt::Key_Return);
    EXPECT_EQ(item().Priority(), TTodoPriority::tpHigh);
}

TEST_F(TodoEditingTest, ThePriorityListShowsEachEntrysMarkOnAStrip)
{
    startWith(cPriority);
    TInplaceODListBox& priorities = *editors().PriorityList;
    // Normal, entry 2, is selected on opening because every row was given tpNormal in SetUp.
    ASSERT_EQ(priorities.ItemIndex(), 2);
    QImage image(priorities.size(), QImage::Format_RGB32);
    priorities.PaintTo(image);
    // stripHas reports whether any pixel in the 16 leftmost columns of an entry's rows has the
    // given colour.
    const auto stripHas = [&](int entry, TColor color) {
        const TRect r = priorities.ItemRect(entry);
        for (int y = r.Top; y < r.Bottom; ++y)
            for (int x = 0; x < 16; ++x)
                if (FromQColor(image.pixelColor(x, y)) == color)
                    return true;
        return false;
    };
    for (int entry = 0; entry < 5; ++entry) {
        SCOPED_TRACE(entry);
        const TRect r = priorities.ItemRect(entry);
        // The first pixel of each entry shows the selection: the highlight colour for entry 2 and
        // the window colour for the others.
        EXPECT_EQ(FromQColor(image.pixelColor(0, r.Top)),
                  ColorToRGB(entry == 2 ? clHighlight : clWindow));
    }
    // Lowest shows the blue arrows, Highest the red marks.
    EXPECT_TRUE(stripHas(0, clBlue));
    EXPECT_FALSE(stripHas(0, clRed));
    EXPECT_TRUE(stripHas(4, clRed));
}

TEST_F(TodoEditingTest, AClickOnAListEntryChoosesItWithoutMovingOn)
{
    // Auto-advance is on, yet a mouse choice still leaves the focus column where it was.
    list.SetAutoAdvanceEdit(true);
    startWith(cPriority);
    TInplaceODListBox& priorities = *editors().PriorityList;
    const TRect last = priorities.ItemRect(4);
    // x = 30 and 3 pixels below the top of the last entry fall inside Highest.
    QTest::mouseClick(&priorities, Qt::LeftButton, {}, QPoint(30, last.Top + 3));
    EXPECT_EQ(item().Priority(), TTodoPriority::tpHighest);
    // The done event has already run when the click returns. The editor itself closes only once
    // the pending events are processed.
    EXPECT_EQ(editsDone, 1);
    QCoreApplication::processEvents();
    EXPECT_EQ(list.OpenEditor(), nullptr);
    EXPECT_EQ(list.FocusColumn(), cPriority);

    startWith(cStatus);
    TInplaceListBox& choices = *editors().ChoiceList;
    // Entry 3 of the status list is Deferred.
    QTest::mouseClick(&choices, Qt::LeftButton, {}, QPoint(10, choices.ItemRect(3).Top + 3));
    EXPECT_EQ(item().Status(), TTodoStatus::tsDeferred);
}

TEST_F(TodoEditingTest, AStatusTextNotInTheListSelectsNothingAndStoresNothing)
{
    // Only In progress is renamed, to a text that matches no entry in the list.
    list.OnStatusToString = [](QWidget&, TTodoStatus status, QString& text) {
        if (status == TTodoStatus::tsInProgress)
            text = QStringLiteral("Blocked");
    };
    startWith(cStatus);
    // No entry is selected, so Enter has nothing to store. It still ends the edit with one done
    // event.
    EXPECT_EQ(editors().ChoiceList->ItemIndex(), -1);
    key(Qt::Key_Return);
    EXPECT_EQ(item().Status(), TTodoStatus::tsInProgress);
    EXPECT_EQ(editsDone, 1);
}

TEST_F(TodoEditingTest, AnEmptyCategoryListOpensEmptyAndClearsTheCategory)
{
    // With no categories the list opens with no entries, yet the drop-down still gets a visible
    // height.
    list.Category().Clear();
    startWith(cCategory);
    ASSERT_EQ(list.OpenEditor(), editors().ChoiceList);
    EXPECT_EQ(editors().ChoiceList->Count(), 0);
    EXPECT_GT(editors().DropDown->height(), 0);
    key(Qt::Key_Return);
    // Enter on an empty list clears the item's category, which was Work.
    EXPECT_TRUE(item().Category().isEmpty());
}

TEST_F(TodoEditingTest, ATypedLetterOpensTheTextEditorWithJustThatLetter)
{
    // EditSelectAll is on, but a typed letter replaces the value instead of selecting it.
    list.SetEditSelectAll(true);
    startWith(cSubject, Qt::Key_Q);
    ASSERT_EQ(list.OpenEditor(), editors().Text);
    EXPECT_EQ(editors().Text->text(), QStringLiteral("q"));
    EXPECT_EQ(editors().Text->cursorPosition(), 1);
    EXPECT_FALSE(editors().Text->hasSelectedText());
    EXPECT_EQ(editsStarted, 1);
    // Escape goes back to the subject, not to the letter that opened the editor.
    key(Qt::Key_Escape);
    EXPECT_EQ(item().Subject(), QStringLiteral("Buy"));

    // F2 with EditSelectAll selects the whole value.
    startWith(cSubject);
    EXPECT_EQ(editors().Text->selectedText(), QStringLiteral("Buy"));
}

TEST_F(TodoEditingTest, AClickInATextCellPutsTheCaretWhereTheUserClicked)
{
    // Five characters in an 80-pixel cell: 3 pixels in lands before the first character, 75 pixels
    // in lies past the last one.
    item().SetSubject(QStringLiteral("abcde"));
    QTest::mouseClick(&list.List(), Qt::LeftButton, {}, cellPoint(0, cSubject, 3));
    ASSERT_EQ(list.OpenEditor(), editors().Text);
    EXPECT_EQ(editors().Text->cursorPosition(), 0);
    key(Qt::Key_Escape);
    QTest::mouseClick(&list.List(), Qt::LeftButton, {}, cellPoint(0, cSubject, 75));
    // The second click opens a fresh editor, because the Escape before it closed the first one.
    EXPECT_EQ(editors().Text->cursorPosition(), 5);
}

TEST_F(TodoEditingTest, EnterAdvancesToTheNextColumnsInOrder)
{
    list.SetAutoAdvanceEdit(true);
    startWith(cTotal);
    // The total time column edits with the real spin editor. Return stores the value and opens the
    // next column, Resource.
    ASSERT_EQ(list.OpenEditor(), editors().RealSpin);
    key(Qt::Key_Return);
    QCoreApplication::processEvents();
    EXPECT_EQ(list.FocusColumn(), cResource);
    ASSERT_EQ(list.OpenEditor(), editors().Text);
    EXPECT_EQ(editors().Text->text(), QStringLiteral("Ann"));
    // The memo's Tab ends it and moves on, too; Escape in it as well.
    list.SetFocusColumn(cNotes - 1);
    key(Qt::Key_Return);
    QCoreApplication::processEvents();
    EXPECT_EQ(list.FocusColumn(), cNotes);
    ASSERT_EQ(list.OpenEditor(), editors().Memo);
    // The memo opens with the caret before "first", so the typed y lands at the front.
    QTest::keyClicks(focus(), QStringLiteral("y"));
    key(Qt::Key_Tab);
    EXPECT_EQ(item().Notes().Text(), QStringLiteral("yfirst\r\n"));
    QCoreApplication::processEvents();
    EXPECT_EQ(list.FocusColumn(), cPriority);
    EXPECT_EQ(list.OpenEditor(), editors().PriorityList);
    key(Qt::Key_Escape); // lists: Escape ends without moving on
    QCoreApplication::processEvents();
    EXPECT_EQ(list.OpenEditor(), nullptr);
    // Escape in the memo drops "zz" but, unlike the lists, still moves on to cPriority.
    startWith(cNotes);
    QTest::keyClicks(focus(), QStringLiteral("zz"));
    key(Qt::Key_Escape);
    EXPECT_EQ(item().Notes().Text(), QStringLiteral("yfirst\r\n"));
    QCoreApplication::processEvents();
    EXPECT_EQ(list.FocusColumn(), cPriority);
}

TEST_F(TodoEditingTest, AdvancingPastTheLastColumnEditsOnlyThePreview)
{
    list.SetAutoAdvanceEdit(true);
    // The last column becomes a project column so that it opens the text editor instead of a date
    // picker.
    list.Columns()[cDue].SetTodoData(TTodoData::tdProject);
    for (bool preview : {false, true}) {
        SCOPED_TRACE(preview ? "preview" : "no preview");
        list.SetPreview(preview);
        list.SetPreviewHeight(40);
        // Return on the last column sets the focus column to cCount. The notes memo opens there
        // only when the preview is shown.
        startWith(cCount - 1);
        ASSERT_EQ(list.OpenEditor(), editors().Text);
        key(Qt::Key_Return);
        QCoreApplication::processEvents();
        EXPECT_EQ(list.FocusColumn(), cCount);
        EXPECT_EQ(list.OpenEditor(), preview ? static_cast<QWidget*>(editors().Memo) : nullptr);
        // F4 closes the memo, so the next pass starts with no editor open.
        if (list.OpenEditor())
            key(Qt::Key_F4);
    }
}

TEST_F(TodoEditingTest, F2WithoutAFocusColumnEditsThePreviewNotesOnlyWithPreviewOn)
{
    // With no focus column and the preview off, F2 does nothing, not even a start event.
    list.SetFocusColumn(-1);
    QTest::keyClick(&list.List(), Qt::Key_F2);
    EXPECT_EQ(list.OpenEditor(), nullptr);
    EXPECT_EQ(editsStarted, 0);

    list.SetPreviewHeight(50);
    list.SetPreview(true);
    list.SetItemIndex(1);
    QTest::keyClick(&list.List(), Qt::Key_F2);
    TInplaceMemo& memo = *editors().Memo;
    ASSERT_EQ(list.OpenEditor(), &memo);
    // The preview memo sits on the rows themselves, not in the drop-down window.
    EXPECT_EQ(memo.parentWidget(), &list.List());
    const TRect row = list.List().ItemRect(1);
    // The memo covers the preview area: one pixel below the row's RowHeight, the full row width,
    // and the 50 pixels of preview height.
    EXPECT_EQ(memo.geometry(), QRect(row.Left, row.Top + list.RowHeight() + 1, row.Width(), 50));
    EXPECT_EQ(memo.Font().Name(), list.PreviewFont().Name());
    EXPECT_EQ(memo.toPlainText(), QStringLiteral("first"));
    key(Qt::Key_End);
    key(Qt::Key_Return); // a new line, not the end
    QTest::keyClicks(focus(), QStringLiteral("second"));
    key(Qt::Key_F4);
    // Return added a line after "first", so the notes now hold "first" and "second".
    EXPECT_EQ(item(1).Notes().Count(), 2);
    EXPECT_EQ(item(1).Notes()[1], QStringLiteral("second"));
}

TEST_F(TodoEditingTest, AClickOnThePreviewLineEditsTheNotesThere)
{
    list.SetPreviewHeight(40);
    list.SetPreview(true);
    item(1).Notes().SetText(QStringLiteral("one two three"));
    const TRect row = list.List().ItemRect(1);
    // The y lies 10 pixels into the preview area below row 1. The click also selects row 1.
    const int y = row.Top + list.RowHeight() + 10;
    QTest::mouseClick(&list.List(), Qt::LeftButton, {}, QPoint(row.Right - 5, y));
    TInplaceMemo& memo = *editors().Memo;
    ASSERT_EQ(list.OpenEditor(), &memo);
    EXPECT_EQ(list.ItemIndex(), 1);
    EXPECT_EQ(memo.textCursor().position(), 13); // right of the text: the caret at its end
    // OrigLines holds the notes as they were on opening, in the list's text form with the trailing
    // line break.
    EXPECT_EQ(memo.OrigLines().Text(), QStringLiteral("one two three\r\n"));
    key(Qt::Key_F4);
    // A click at the left edge puts the caret before the first character.
    QTest::mouseClick(&list.List(), Qt::LeftButton, {}, QPoint(row.Left + 1, y));
    EXPECT_EQ(memo.textCursor().position(), 0);
}

TEST_F(TodoEditingTest, TheNotesCellDropsDownASquareMemo)
{
    item().Notes().Clear();
    // A typed 'k' on the notes column opens the memo holding just that letter, with the caret
    // after it.
    startWith(cNotes, Qt::Key_K);
    TInplaceMemo& memo = *editors().Memo;
    ASSERT_EQ(list.OpenEditor(), &memo);
    EXPECT_EQ(memo.parentWidget(), editors().DropDown);
    // 78 is the 80-pixel column less 2 pixels, and the memo is made as tall as it is wide.
    EXPECT_EQ(memo.width(), 78);
    EXPECT_EQ(memo.height(), memo.width());
    EXPECT_EQ(memo.toPlainText(), QStringLiteral("k"));
    EXPECT_EQ(memo.textCursor().position(), 1);
    // Clicking back on the rows takes the notes.
    QTest::keyClicks(focus(), QStringLiteral("ey"));
    QApplication::setActiveWindow(&list);
    list.List().setFocus();
    QCoreApplication::processEvents();
    EXPECT_EQ(list.OpenEditor(), nullptr);
    EXPECT_EQ(item().Notes().Text(), QStringLiteral("key\r\n"));
    EXPECT_EQ(editsDone, 1);
}

TEST_F(TodoEditingTest, NotesGoBackExactlyAsTheyCame)
{
    // (A single empty line cannot be told from no notes in a memo.)
    const TStringList cases[] = {{}, {"a", ""}, {"", "b", ""}, {"one", "two"}};
    // Opening the memo and closing it with F4 without typing must store back an identical list,
    // leading and trailing empty lines included.
    for (const TStringList& notes : cases) {
        // The lines are joined with '|' so that empty lines show in the trace.
        SCOPED_TRACE(notes.Lines().join(QLatin1Char('|')).toStdString());
        item().Notes().Assign(notes);
        startWith(cNotes);
        ASSERT_EQ(list.OpenEditor(), editors().Memo);
        key(Qt::Key_F4);
        EXPECT_EQ(item().Notes(), notes);
    }
}

TEST_F(TodoEditingTest, TheCompletionBarTakesTheClickedShareAndNothingAtItsLastPixel)
{
    const TRect cell = list.List().CellRect(0, cCompletion);
    // The last pixel of the bar changes nothing and raises no done event.
    QTest::mouseClick(&list.List(), Qt::LeftButton, {},
                      cellPoint(0, cCompletion, cell.Width() - 1));
    EXPECT_EQ(item().Completion(), 30);
    EXPECT_EQ(editsDone, 0);
    QTest::mouseClick(&list.List(), Qt::LeftButton, {},
                      cellPoint(0, cCompletion, cell.Width() / 2));
    EXPECT_NEAR(item().Completion(), 50, 2);
    EXPECT_FALSE(item().Complete());
    EXPECT_EQ(editsDone, 1);
    EXPECT_EQ(list.OpenEditor(), nullptr);
    QTest::mouseClick(&list.List(), Qt::LeftButton, {},
                      cellPoint(0, cCompletion, cell.Width() - 3));
    EXPECT_EQ(item().Completion(), 100);
    EXPECT_TRUE(item().Complete());

    // A bar too narrow to divide takes nothing rather than failing.
    list.Columns()[cCompletion].SetWidth(3);
    // With only 3 pixels the click is ignored and the value stays at 100.
    QTest::mouseClick(&list.List(), Qt::LeftButton, {}, cellPoint(0, cCompletion, 0));
    EXPECT_EQ(item().Completion(), 100);
}

TEST_F(TodoEditingTest, TheCompletionCheckTogglesOnlyComplete)
{
    int clicked = -1;
    // The handler records the row whose check was toggled.
    list.OnCompleteClick = [&](QWidget&, int row) { clicked = row; };
    list.SetItemIndex(2);
    // F2 on the check column toggles Complete at once. Completion stays at 30, OnCompleteClick
    // gets row 2, one done event runs and no editor opens.
    startWith(cComplete);
    EXPECT_TRUE(item(2).Complete());
    EXPECT_EQ(item(2).Completion(), 30);
    EXPECT_EQ(clicked, 2);
    EXPECT_EQ(editsDone, 1);
    EXPECT_EQ(list.OpenEditor(), nullptr);
    // Space toggles the check too, here back to false.
    startWith(cComplete, Qt::Key_Space);
    EXPECT_FALSE(item(2).Complete());
}

TEST_F(TodoEditingTest, TheIntegerSpinEditorStoresTheCompletion)
{
    // Without the completion bar, the completion column opens the integer spin editor.
    list.SetCompletionGraphic(false);
    startWith(cCompletion);
    ASSERT_EQ(list.OpenEditor(), editors().IntegerSpin);
    // Two Up keys step 30 to 32.
    key(Qt::Key_Up);
    key(Qt::Key_Up);
    key(Qt::Key_Return);
    EXPECT_EQ(item().Completion(), 32);
    startWith(cCompletion);
    key(Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(focus(), QStringLiteral("100"));
    key(Qt::Key_Return);
    EXPECT_EQ(item().Completion(), 100);
    EXPECT_TRUE(item().Complete());
    // Both ends by Return count, so the done counter is 2.
    EXPECT_EQ(editsDone, 2);
    // Leaving the editor takes what was typed, too.
    startWith(cCompletion);
    key(Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(focus(), QStringLiteral("55"));
    list.List().setFocus();
    QCoreApplication::processEvents();
    EXPECT_EQ(list.OpenEditor(), nullptr);
    // 55 is stored, and because it is under 100 the Complete set by the earlier 100 is cleared.
    EXPECT_EQ(item().Completion(), 55);
    EXPECT_FALSE(item().Complete());
}

TEST_F(TodoEditingTest, TheSpinButtonsRepeatWhileHeld)
{
    startWith(cTotal);
    TInplaceFloatSpinEdit& spin = *editors().RealSpin;
    ASSERT_EQ(list.OpenEditor(), &spin);
    // Total time 2.5 from SetUp, shown with as many decimals as it needs.
    EXPECT_EQ(spin.text(), QStringLiteral("2.5"));
    const TTimerSpinButton& upButton = spin.Buttons().UpButton();
    EXPECT_EQ(upButton.geometry().width(), TInplaceFloatSpinEdit::ButtonWidth);
    EXPECT_EQ(spin.Buttons().geometry().right(), spin.width() - 1);
    // The two buttons sit at the editor's right edge, and their heights together fill its height.
    EXPECT_EQ(upButton.height() + spin.Buttons().DownButton().height(), spin.height());

    TTimerSpinButton& up = spin.Buttons().UpButton();
    // The press steps once at once, 2.5 to 3.5. The repeat waits 400 ms first, then 100 ms between
    // steps.
    QTest::mousePress(&up, Qt::LeftButton, {}, QPoint(5, 3));
    EXPECT_EQ(spin.Value(), 3.5);
    EXPECT_EQ(up.AutoRepeat().NextDelay(), 400);
    up.AutoRepeat().Trigger();
    EXPECT_EQ(up.AutoRepeat().NextDelay(), 100);
    up.AutoRepeat().Trigger();
    up.AutoRepeat().Trigger();
    // After three triggered steps: 3.5 + 3 = 6.5.
    EXPECT_EQ(spin.Value(), 6.5);
    QTest::mouseRelease(&up, Qt::LeftButton, {}, QPoint(5, 3));
    // Once the button is released, a trigger no longer steps the value.
    up.AutoRepeat().Trigger();
    EXPECT_EQ(spin.Value(), 6.5);

    TTimerSpinButton& down = spin.Buttons().DownButton();
    // The press steps 6.5 to 5.5 and the trigger to 4.5. The Down key then gives 3.5, which Return
    // stores.
    QTest::mousePress(&down, Qt::LeftButton, {}, QPoint(5, 3));
    down.AutoRepeat().Trigger();
    QTest::mouseRelease(&down, Qt::LeftButton, {}, QPoint(5, 3));
    EXPECT_EQ(spin.Value(), 4.5);
    key(Qt::Key_Down);
    key(Qt::Key_Return);
    EXPECT_EQ(item().TotalTime(), 3.5);
}

TEST_F(TodoEditingTest, TheSpinButtonsShowTheirArrowsOnTheButtonFace)
{
    startWith(cTotal);
    TSpinSpeedButtons& buttons = editors().RealSpin->Buttons();
    // Each button is painted into an image and its pixels are counted by colour.
    for (TTimerSpinButton* button : {&buttons.UpButton(), &buttons.DownButton()}) {
        QImage image(button->size(), QImage::Format_RGB32);
        button->PaintTo(image);
        int black = 0, magenta = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                const TColor c = FromQColor(image.pixelColor(x, y));
                black += c == clBlack;
                // The face is checked for clFuchsia pixels, which must not appear.
                magenta += c == clFuchsia;
            }
        EXPECT_EQ(black, 16); // the arrow: 1 + 3 + 5 + 7 pixels
        EXPECT_EQ(magenta, 0);
    }
}

TEST_F(TodoEditingTest, TheRealSpinEditorShowsItsPrecision)
{
    TInplaceFloatSpinEdit& spin = *editors().RealSpin;
    struct Case
    {
        int precision;
        double value;
        const char* text;
    };
    // Precision 0 shows as many decimals as the value needs, 2 pads to two decimals, and -1 rounds
    // 1234.5678 to 1235.
    const Case cases[] = {{0, 2.5, "2.5"}, {2, 2.5, "2.50"}, {-1, 1234.5678, "1235"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.precision);
        spin.SetPrecision(c.precision);
        spin.SetValue(c.value);
        EXPECT_EQ(spin.text(), QLatin1String(c.text));
    }
    // Text that is not a number reads as 0 and reports no value.
    spin.setText(QStringLiteral("abc"));
    EXPECT_EQ(spin.Value(), 0);
    EXPECT_FALSE(spin.HasValue());
}

TEST_F(TodoEditingTest, ARefusedConversionKeepsTheValueAndClosesTheEdit)
{
    // The handler refuses every text, so the change from Normal to High is never stored.
    list.OnStringToPriority = [](QWidget&, const QString& text, TTodoPriority&) {
        throw EConversionFunctionException(text);
    };
    startWith(cPriority);
    key(Qt::Key_Down);
    key(Qt::Key_Return);
    // The refusal keeps the old value but still ends the edit with one done event.
    EXPECT_EQ(item().Priority(), TTodoPriority::tpNormal);
    EXPECT_EQ(list.OpenEditor(), nullptr);
    EXPECT_EQ(editsDone, 1);
}

TEST_F(TodoEditingTest, AnErrorInTheDoneHandlerIsShownNotPassedOn)
{
    // The done handler runs after the value is stored, so its failure leaves "Buy!" in the item.
    list.OnEditDone = [](QWidget&) { throw std::runtime_error("the record could not be written"); };
    startWith(cSubject);
    QTest::keyClicks(focus(), QStringLiteral("!"));
    key(Qt::Key_Return); // would end the program if it escaped
    EXPECT_EQ(item().Subject(), QStringLiteral("Buy!"));
    EXPECT_EQ(list.OpenEditor(), nullptr);
    // The error's text must appear in an open message box. TearDown deletes that box afterwards.
    bool shown = false;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* box = qobject_cast<QMessageBox*>(w))
            shown = shown || box->text() == QStringLiteral("the record could not be written");
    EXPECT_TRUE(shown);
}

TEST_F(TodoEditingTest, AnEditorWhoseItemWentAwayClosesWithoutStoring)
{
    startWith(cSubject);
    QTest::keyClicks(focus(), QStringLiteral("xyz"));
    // Row 0 is deleted under the open editor. Return then stores nothing and raises no done event,
    // and "Call" becomes row 0 untouched.
    list.Items().Delete(0);
    key(Qt::Key_Return);
    EXPECT_EQ(list.OpenEditor(), nullptr);
    EXPECT_EQ(editsDone, 0);
    EXPECT_EQ(item(0).Subject(), QStringLiteral("Call"));
}

TEST_F(TodoEditingTest, AnOpenEditorClosesOnAHeaderPressAndOnScrolling)
{
    // With 33 rows the list can scroll, so the wheel has something to move.
    for (int i = 0; i < 30; ++i)
        list.Items().Add().SetSubject(QStringLiteral("more"));
    const std::pair<const char*, std::function<void()>> closers[] = {
        {"header",
         [&] {
             // The press and release go to the middle of the Resource header section.
             const TRect r = list.Header().SectionRect(cResource);
             QTest::mousePress(&list.Header(), Qt::LeftButton, {},
                               QPoint(r.Left + r.Width() / 2, r.Height() / 2));
             QTest::mouseRelease(&list.Header(), Qt::LeftButton, {},
                                 QPoint(r.Left + r.Width() / 2, r.Height() / 2));
         }},
        {"wheel", [&] { SendWheel(&list.List(), cellPoint(1, cSubject, 5), -120); }},
    };
    for (const auto& [name, close] : closers) {
        SCOPED_TRACE(name);
        // Each pass returns to the top and row 0, because the wheel scrolled the list.
        list.List().SetTopIndex(0);
        list.SetItemIndex(0);
        editsDone = 0;
        startWith(cSubject);
        QTest::keyClicks(focus(), QStringLiteral("s"));
        close();
        EXPECT_EQ(list.OpenEditor(), nullptr);
        EXPECT_FALSE(editors().Text->isVisible());
        // Closing by either way takes the typed "s" and raises one done event. The subject is
        // reset for the next pass.
        EXPECT_EQ(editsDone, 1);
        item().SetSubject(QStringLiteral("Buy"));
    }
}

TEST_F(TodoEditingTest, TheDefaultDateEditorTakesThePickedDate)
{
    // The fixed clock makes "now" 13 December 2026 09:30 for this test.
    const TFixedClock clock(EncodeDateTime(2026, 12, 13, 9, 30, 0, 0));
    list.SetCalendarType(TCalendarType::tcDefaultCalendar);
    // A zero due date opens the default picker at the clock's time.
    item().SetDueDate(0);
    startWith(cDue);
    TTodoDateTimePicker& picker = *editors().DefaultDate;
    ASSERT_EQ(list.OpenEditor(), &picker);
    EXPECT_EQ(picker.DateTime(), EncodeDateTime(2026, 12, 13, 9, 30, 0, 0));
    picker.setDate(QDate(2027, 1, 5));
    key(Qt::Key_Return);
    // Only the date part is compared, since the picker also carries a time.
    EXPECT_EQ(DateOf(item().DueDate()), EncodeDate(2027, 1, 5));
    EXPECT_EQ(editsDone, 1);

    // The creation date opens with the calendar dropped down; a picked day is taken.
    list.Columns()[cDue].SetTodoData(TTodoData::tdCreationDate);
    item().SetCreationDate(EncodeDate(2026, 3, 1));
    startWith(cDue);
    ASSERT_TRUE(picker.DroppedDown());
    picker.Calendar().setSelectedDate(QDate(2026, 3, 9));
    // Emitting clicked acts like the user picking the day, which closes the calendar.
    emit picker.Calendar().clicked(QDate(2026, 3, 9));
    EXPECT_FALSE(picker.DroppedDown());
    // Tab only closes the calendar again: it neither moves on nor ends the edit.
    picker.DropDown();
    QTest::keyClick(&picker, Qt::Key_Tab);
    QCoreApplication::processEvents();
    EXPECT_FALSE(picker.DroppedDown());
    EXPECT_EQ(list.OpenEditor(), &picker);
    QTest::keyClick(&picker, Qt::Key_Return);
    EXPECT_EQ(item().CreationDate(), EncodeDate(2026, 3, 9));
}

TEST_F(TodoEditingTest, EditColorsAreLiveViewsOfTheEditors)
{
    TEditColors& colors = list.EditColors();
    // The colour objects act on the editors directly: a change shows at once in the editor's
    // colour and in its palette.
    colors.StringEditor().SetBackColor(clYellow);
    EXPECT_EQ(editors().Text->Color(), clYellow);
    EXPECT_EQ(editors().Text->palette().color(QPalette::Base), ToQColor(clYellow));
    // The link runs both ways: a colour set on the memo reads back through the colour object.
    editors().Memo->SetColor(clAqua);
    EXPECT_EQ(colors.MemoEditor().BackColor(), clAqua);
    colors.PriorityEditor().SetFontColor(clRed);
    EXPECT_EQ(editors().PriorityList->Font().Color(), clRed);
    colors.StatusEditor().SetBackColor(clLime);
    EXPECT_EQ(editors().ChoiceList->Color(), clLime);
    colors.IntegerEditor().SetFontColor(clBlue);
    EXPECT_EQ(editors().IntegerSpin->Font().Color(), clBlue);
    colors.DefaultDateEditor().CalColors().SetTitleBackColor(clGreen);
    EXPECT_EQ(editors().DefaultDate->CalColors().TitleBackColor(), clGreen);

    // The column's font comes with the editor, its colour does not.
    colors.StringEditor().SetFontColor(clPurple);
    // The column's font gives the editor its name and height, while the editor colour set above
    // wins over the column's red.
    list.Columns()[cSubject].Font().SetColor(clRed);
    list.Columns()[cSubject].Font().SetName(QStringLiteral("Arial"));
    list.Columns()[cSubject].Font().SetHeight(-15);
    startWith(cSubject);
    EXPECT_EQ(editors().Text->Font().Color(), clPurple);
    EXPECT_EQ(editors().Text->Font().Height(), -15);
    EXPECT_EQ(editors().Text->font().family(), TFont::MapFamily(QStringLiteral("Arial")));
    key(Qt::Key_Escape);

    QLabel label;
    // A QLabel is no editor the colour object knows, so every get or set throws with its own
    // message.
    TBackForeColors foreign(&label);
    const std::pair<const char*, std::function<void()>> accesses[] = {
        {"TEditColors.GetBackColor: unknown control class.", [&] { foreign.BackColor(); }},
        {"TEditColors.GetFontColor: unknown control class.", [&] { foreign.FontColor(); }},
        {"TEditColors.SetBackColor: unknown control class.", [&] { foreign.SetBackColor(0); }},
        {"TEditColors.SetFontColor: unknown control class.", [&] { foreign.SetFontColor(0); }},
    };
    for (const auto& [message, access] : accesses) {
        SCOPED_TRACE(message);
        try {
            access();
            // Reached only if no exception was thrown.
            ADD_FAILURE() << "no exception";
        } catch (const Exception& e) {
            EXPECT_EQ(e.Message(), QLatin1String(message));
        }
    }
}

TEST_F(TodoEditingTest, NothingOpensWhereEditingIsOff)
{
    struct Case
    {
        const char* name;
        std::function<void()> setUp;
        int column;
        int started;
    };
    // The cases run in order. The last one leaves the handle column editable, which is why the
    // plain handle case comes before it.
    const Case cases[] = {
        {"list not editable", [&] { list.SetEditable(false); }, cSubject, 0},
        {"column not editable", [&] { list.Columns()[cSubject].SetEditable(false); }, cSubject, 0},
        {"handle column", [] {}, cHandle, 0},
        // An editable image or handle column starts an edit that opens nothing.
        {"handle made editable", [&] { list.Columns()[cHandle].SetEditable(true); }, cHandle, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        editsStarted = 0;
        c.setUp();
        // The edit is started directly on row 0 rather than by a key.
        list.StartEdit(0, c.column, std::nullopt, {}, false);
        EXPECT_EQ(list.OpenEditor(), nullptr);
        EXPECT_EQ(editsStarted, c.started);
        EXPECT_EQ(editsDone, 0);
        // Editing is switched back on for the list and the subject column after each case.
        list.SetEditable(true);
        list.Columns()[cSubject].SetEditable(true);
    }
}

TEST_F(TodoEditingTest, KeysAnEditorLeavesAloneDoNotReachTheRows)
{
    const int count = list.Items().Count();
    // These columns cover a text, a spin and a date editor; the date column uses the planner
    // picker, the list's default.
    for (int column : {cSubject, cTotal, cDue}) {
        SCOPED_TRACE(column);
        startWith(column);
        QWidget* editor = list.OpenEditor();
        ASSERT_NE(editor, nullptr);
        // Insert, PageDown, Delete and F2 would add, move, delete or restart on the rows. Here
        // they must change nothing, and the same editor must stay open.
        for (Qt::Key k : {Qt::Key_Insert, Qt::Key_PageDown, Qt::Key_Delete, Qt::Key_F2})
            key(k);
        EXPECT_EQ(list.Items().Count(), count);
        EXPECT_EQ(list.ItemIndex(), 0);
        EXPECT_EQ(list.OpenEditor(), editor);
        list.EndEdit();
    }
}

TEST_F(TodoEditingTest, StartingOnAnotherRowSelectsItAndClosesTheOpenEditor)
{
    TTodoItem* selected = nullptr;
    list.OnItemSelect = [&](QWidget&, TTodoItem* i) { selected = i; };
    startWith(cSubject);
    QTest::keyClicks(focus(), QStringLiteral("!"));
    // Starting an edit on row 2 first ends the open edit on row 0, storing "Buy!", then selects
    // row 2 and opens its resource text.
    list.StartEdit(2, cResource, std::nullopt, {}, false);
    EXPECT_EQ(item(0).Subject(), QStringLiteral("Buy!"));
    EXPECT_EQ(editsDone, 1);
    EXPECT_EQ(list.ItemIndex(), 2);
    EXPECT_EQ(selected, &item(2));
    EXPECT_EQ(list.OpenEditor(), editors().Text);
    EXPECT_EQ(editors().Text->text(), QStringLiteral("Ann"));
}

} // namespace

namespace {

// The planner date editor: the picker with the month calendar, the list's default.
class TodoPlannerDateTest : public TodoEditingTest
{
protected:
    // The planner picker is the editor that date columns open in these tests.
    TPlannerDatePicker& picker() { return *editors().PlannerDate; }
    // The user clicks back on the rows.
    void leave()
    {
        // The rows take focus back in their active window, which ends the picker's edit.
        QApplication::setActiveWindow(&list);
        list.List().setFocus();
        QCoreApplication::processEvents();
    }
};

TEST_F(TodoPlannerDateTest, AZeroDateOpensEmptyAndStaysZero)
{
    item().SetDueDate(0);
    // A zero due date opens the picker with empty text and its calendar dropped down.
    startWith(cDue);
    ASSERT_EQ(list.OpenEditor(), &picker());
    EXPECT_TRUE(picker().Text().isEmpty());
    EXPECT_TRUE(picker().DroppedDown());
    EXPECT_FALSE(picker().hasFrame());
    const TRect cell = list.List().CellRect(0, cDue);
    // The frameless picker covers the cell, inset one pixel on each side.
    EXPECT_EQ(picker().geometry(),
              QRect(cell.Left + 1, cell.Top + 1, cell.Width() - 2, cell.Height() - 2));
    leave();
    EXPECT_EQ(list.OpenEditor(), nullptr);
    // Leaving without choosing a day keeps the date at zero, yet still raises one done event.
    EXPECT_EQ(item().DueDate(), 0);
    EXPECT_EQ(editsDone, 1);
}

TEST_F(TodoPlannerDateTest, AChosenDayIsStoredForTheColumnsKind)
{
    for (TTodoData kind : {TTodoData::tdDueDate, TTodoData::tdCompletionDate}) {
        SCOPED_TRACE(int(kind));
        list.Columns()[cDue].SetTodoData(kind);
        // Both dates are set, so whichever kind the column shows starts on 13 December 2026 09:30.
        item().SetDueDate(EncodeDateTime(2026, 12, 13, 9, 30, 0, 0));
        item().SetCompletionDate(EncodeDateTime(2026, 12, 13, 9, 30, 0, 0));
        editsDone = 0;
        startWith(cDue);
        ASSERT_EQ(list.OpenEditor(), &picker());
        EXPECT_EQ(picker().Text(), DateToStr(EncodeDate(2026, 12, 13)));
        ASSERT_TRUE(picker().DroppedDown());
        // In the calendar: a day on, and Enter chooses it.
        QTest::keyClick(&picker().Calendar(), Qt::Key_Right);
        QTest::keyClick(&picker().Calendar(), Qt::Key_Return);
        QCoreApplication::processEvents();
        EXPECT_FALSE(picker().DroppedDown());
        EXPECT_EQ(list.OpenEditor(), &picker()); // still editing: only leaving ends it
        leave();
        const TDateTime stored =
            kind == TTodoData::tdDueDate ? item().DueDate() : item().CompletionDate();
        // A changed day is stored as the bare date, so the 09:30 time is dropped.
        EXPECT_EQ(stored, EncodeDate(2026, 12, 14));
        EXPECT_EQ(editsDone, 1);
    }
}

TEST_F(TodoPlannerDateTest, LeavingOnTheSameDayKeepsTheTimeOfDay)
{
    const TDateTime created = EncodeDateTime(2026, 12, 13, 9, 30, 0, 0);
    list.Columns()[cDue].SetTodoData(TTodoData::tdCreationDate);
    item().SetCreationDate(created);
    startWith(cDue);
    ASSERT_EQ(list.OpenEditor(), &picker());
    leave();
    // Leaving on the same day stores nothing new, so the time of day survives.
    EXPECT_EQ(item().CreationDate(), created);
    EXPECT_EQ(editsDone, 1);
}

TEST_F(TodoPlannerDateTest, ColoursAreLiveViewsOfThePickerAndItsCalendar)
{
    TPlannerDatePickerColors& colors = list.EditColors().PlannerDateEditor();
    // The calendar colours read and write the picker's own calendar, in both directions.
    colors.CalendarColors().SetSelectColor(clFuchsia);
    EXPECT_EQ(picker().Calendar().SelectColor(), clFuchsia);
    picker().Calendar().SetWeekendColor(clNavy);
    EXPECT_EQ(colors.CalendarColors().WeekendColor(), clNavy);
    colors.CalendarColors().SetInactiveColor(clSilver);
    EXPECT_EQ(picker().Calendar().InActiveColor(), clSilver);
    colors.CalendarColors().SetEventMarkerColor(clLime);
    EXPECT_EQ(picker().Calendar().EventMarkerColor(), clLime);
    colors.SetBackColor(clCream);
    EXPECT_EQ(picker().Color(), clCream);
    colors.SetFontColor(clMaroon);
    EXPECT_EQ(picker().Font().Color(), clMaroon);
    // Opening keeps that colour with the column's font.
    list.Columns()[cDue].Font().SetColor(clRed);
    startWith(cDue);
    EXPECT_EQ(picker().Font().Color(), clMaroon);
}

} // namespace
