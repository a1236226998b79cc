// The window's other handlers on the real window: Insert in the planner, the rename box of a
// right click, the preview switch, F2 in the to-do list; and the stored configuration the
// components start with.
#include "FormFixture.h"
#include "comp/DBPlanner/DBDaySource.h"

#include <QCheckBox>
#include <QTest>
#include <stdexcept>

namespace {

using WindowHandlersTest = TFormTest;

// Joins each column as its display name and width, such as "Subject/100", separated by spaces, so
// a whole column layout compares as one string. Parentheses and outer spaces are stripped from the
// name, which leaves only the bare word.
std::string ColumnsText(TDBTodoList& list)
{
    QStringList texts;
    for (int i = 0; i < list.Columns().Count(); ++i) {
        const TTodoColumnItem& c = list.Columns()[i];
        const QString kind = TodoDataDisplayName(c.TodoData()).remove('(').remove(')').trimmed();
        texts << QString("%1/%2").arg(kind).arg(c.Width());
    }
    return texts.join(' ').toStdString();
}

} // namespace

TEST_F(WindowHandlersTest, InsertMakesAnUntitledAppointmentOverTheSelectedCells)
{
    // The display has half-hour cells and starts at day 0, so cells 18 to 21 of position 3 span
    // 09:00 to 11:00 on 1900-01-02, the times checked below. The last selected cell ends at 11:00,
    // not at 10:30.
    Planner().SelectCells(18, 21, 3);
    // The selection's begin and end each fill two arguments. No title is passed, so the stored
    // subject must come out as Untitled.
    Planner().OnItemInsert(Planner(), Planner().SelPosition(), Planner().SelItemBegin(),
                           Planner().SelItemBegin(), Planner().SelItemEnd(),
                           Planner().SelItemEnd());

    EXPECT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
    const QList<QVariantList> plan = PlanRows();
    ASSERT_EQ(plan.size(), 1);
    EXPECT_EQ(plan[0][3].toString(), "Untitled");
    EXPECT_EQ(StoredTime(plan[0][1]), At(1900, 1, 2, 9, 0));
    EXPECT_EQ(StoredTime(plan[0][2]), At(1900, 1, 2, 11, 0));
    ASSERT_EQ(Planner().Items().Count(), 1);
    EXPECT_EQ(Planner().Items().Items(0).CaptionText(), "Untitled");
    EXPECT_EQ(Planner().Items().Items(0).DBKey(), plan[0][0].toString());
}

TEST_F(WindowHandlersTest, DeleteFreesTheAppointmentAndItsRecord)
{
    AddAppointment("{P1}", At(1899, 12, 31, 9, 0), At(1899, 12, 31, 10, 0), "Dentist");
    AddAppointment("{P2}", At(1899, 12, 31, 11, 0), At(1899, 12, 31, 12, 0), "Lunch");
    // Only the record keyed P1 goes; P2, stored in the same file, must survive the delete.
    Planner().OnItemDelete(Planner(), *Planner().Items().FindKey("{P1}"));
    const QList<QVariantList> plan = PlanRows();
    ASSERT_EQ(plan.size(), 1);
    EXPECT_EQ(plan[0][0].toString(), "{P2}");
    EXPECT_EQ(Planner().Items().FindKey("{P1}"), nullptr);
}

TEST_F(WindowHandlersTest, TheRightClickBoxRenamesOnlyWhenConfirmed)
{
    AddAppointment("{P1}", At(1899, 12, 31, 9, 0), At(1899, 12, 31, 10, 0), "Dentist");
    struct Case
    {
        const char* name;
        bool confirm;
        const char* typed;
        const char* stored;
    };
    // The cancelled case runs first, so both cases see the caption Dentist before the click. The
    // typed text counts only when the box returns true.
    const Case cases[] = {
        {"cancelled", false, "Never", "Dentist"},
        {"confirmed", true, "Dentist at nine", "Dentist at nine"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QString asked;
        // Stands in for the input box: it records the caption, the prompt and the value offered,
        // writes the typed text into value and returns whether the box was confirmed.
        form->InputQuery = [&](const QString& caption, const QString& prompt, QString& value) {
            asked = caption + "|" + prompt + "|" + value;
            value = c.typed;
            return c.confirm;
        };
        // Taken before the click so the cancelled case can compare the whole file, not just the
        // subject.
        const QByteArray before = FileChecksum(Path("plandb.db"));
        const QString shownBefore = Planner().Items().FindKey("{P1}")->CaptionText();

        Planner().OnItemRightClick(Planner(), *Planner().Items().FindKey("{P1}"));

        // The box opens under the caption Title with the prompt New title, offering the item's
        // current caption as its value.
        EXPECT_EQ(asked, "Title|New title|" + shownBefore);
        EXPECT_EQ(Planner().Items().FindKey("{P1}")->CaptionText(), c.stored);
        EXPECT_EQ(PlanRows()[0][3].toString(), c.stored);
        if (!c.confirm) {
            EXPECT_EQ(FileChecksum(Path("plandb.db")), before) << "a cancelled box writes nothing";
        }
    }
    EXPECT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
}

TEST_F(WindowHandlersTest, WhatAHandlerMeetsIsToldAndGoesNoFurther)
{
    AddAppointment("{P1}", At(1899, 12, 31, 9, 0), At(1899, 12, 31, 10, 0), "Dentist");
    // The box throws instead of answering. The right click must catch it, report its text once
    // through messages and leave the subject as it was.
    form->InputQuery = [](const QString&, const QString&, QString&) -> bool {
        throw std::runtime_error("The input box could not be shown.");
    };
    EXPECT_NO_THROW(Planner().OnItemRightClick(Planner(), *Planner().Items().FindKey("{P1}")));
    EXPECT_EQ(messages, QStringList({"The input box could not be shown."}));
    EXPECT_EQ(PlanRows()[0][3].toString(), "Dentist");
}

TEST_F(WindowHandlersTest, ThePreviewBoxSwitchesPreviewAndTheLastColumn)
{
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    // Before any click the list shows four columns, the last one Priority.
    ASSERT_EQ(ColumnsText(List()), "Handle/32 Subject/100 Notes/300 Priority/100");
    struct Step
    {
        bool preview;
        const char* columns;
    };
    // Each click toggles the box, starting from unchecked. Turning preview on drops the last
    // column. Turning it off adds a Notes column 250 wide instead of bringing Priority back.
    const Step steps[] = {
        {true, "Handle/32 Subject/100 Notes/300"},
        {false, "Handle/32 Subject/100 Notes/300 Notes/250"},
        {true, "Handle/32 Subject/100 Notes/300"},
    };
    int n = 0;
    for (const Step& step : steps) {
        SCOPED_TRACE(++n);
        // The click lands inside the check box, so the widget toggles as it would for a user's
        // click.
        QTest::mouseClick(form->CheckBox1(), Qt::LeftButton, {}, QPoint(6, 8));
        EXPECT_EQ(form->CheckBox1()->isChecked(), step.preview);
        EXPECT_EQ(List().Preview(), step.preview);
        EXPECT_EQ(ColumnsText(List()), step.columns);
    }
}

TEST_F(WindowHandlersTest, F2MakesTheListEditableWithNoFocusedColumn)
{
    AddTodo("{T1}", "Something");
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    // Both starting states must end editable with no focused column, so F2 switches editing on
    // rather than toggling it.
    for (bool editableBefore : {false, true}) {
        SCOPED_TRACE(editableBefore);
        List().SetEditable(editableBefore);
        List().SetFocusColumn(1);
        SelectTodo("{T1}");
        List().List().setFocus();
        int seen = 0;
        // Whoever hears the key after the window's handler gets it unchanged.
        const auto handler = List().OnKeyDown;
        // Wraps the window's own key handler to see the key it leaves behind. The original is put
        // back after the click, so the next round wraps the handler again and not the previous
        // wrapper.
        List().OnKeyDown = [&](QWidget& sender, int& key, TShiftState shift) {
            handler(sender, key, shift);
            seen = key;
        };
        QTest::keyClick(&List().List(), Qt::Key_F2);
        List().OnKeyDown = handler;
        // Ends any edit that F2 began, so the checks and the next round start from the state set
        // for them.
        List().EndEdit();
        // seen holds the key as the window's handler left it, and it must still be the key the
        // click sent.
        EXPECT_EQ(seen, 113);
        EXPECT_TRUE(List().Editable());
        EXPECT_EQ(List().FocusColumn(), -1);
    }
    // Another key changes neither.
    List().SetEditable(false);
    List().SetFocusColumn(1);
    // F3 goes through the same handler, but editability and the focused column must both stay as
    // set.
    QTest::keyClick(&List().List(), Qt::Key_F3);
    EXPECT_FALSE(List().Editable());
    EXPECT_EQ(List().FocusColumn(), 1);
}

TEST(WindowSettingsTest, ComponentsStartWithTheirStoredValues)
{
    // The form is built without the fixture, so it shows the values it was created with before any
    // table is opened or read.
    TForm1 form;
    TDBTodoList& list = *form.DBTodoList1();
    // Same layout that the preview test starts from.
    EXPECT_EQ(ColumnsText(list), "Handle/32 Subject/100 Notes/300 Priority/100");
    EXPECT_FALSE(list.Columns()[0].Editable());
    EXPECT_EQ(list.Columns()[1].Caption(), "Subject");
    EXPECT_EQ(list.Columns()[1].ImageIndex(), 2);
    EXPECT_EQ(list.Columns()[2].ImageIndex(), 0);
    EXPECT_EQ(list.Columns()[3].ImageIndex(), 1);
    EXPECT_EQ(list.TodoFields().KeyField(), "KEY");
    EXPECT_EQ(list.TodoFields().CompletionDateField(), "COMPLETIONDATE");
    EXPECT_EQ(list.DragMode(), TDragMode::dmAutomatic);
    EXPECT_TRUE(list.Sorted());
    EXPECT_TRUE(list.EditSelectAll());
    EXPECT_EQ(list.PreviewHeight(), 64);
    EXPECT_EQ(list.DateFormat(), "d/MM/yyyy");
    EXPECT_EQ(list.HeaderImages(), &form.ImageList1());
    EXPECT_EQ(list.SelectionColor(), TColor(0x00FFD9B3));
    EXPECT_EQ(list.DataSource(), &form.DataSource1());

    TDBPlanner& planner = *form.DBPlanner1();
    EXPECT_EQ(planner.Positions(), 7);
    EXPECT_EQ(planner.Display().DisplayUnit(), 30);
    EXPECT_EQ(planner.Display().DisplayEnd(), 47);
    EXPECT_EQ(planner.Display().ActiveStart(), 16);
    EXPECT_EQ(planner.Display().ActiveEnd(), 40);
    EXPECT_EQ(planner.Grid().CellCount(), 48);
    EXPECT_EQ(planner.Header().Captions()[1], "MON");
    EXPECT_EQ(planner.Header().Captions()[7], "SUN");
    EXPECT_EQ(planner.Caption().Title(), "Use Ins / Del to create / delete items. Use Ctrl or Alt "
                                         "item move to drag && drop");
    EXPECT_FALSE(planner.Footer().Visible());
    EXPECT_TRUE(planner.DragItem());
    EXPECT_TRUE(planner.InActiveDays().Sat());
    EXPECT_TRUE(planner.InActiveDays().Sun());
    EXPECT_FALSE(planner.InActiveDays().Mon());
    EXPECT_EQ(planner.DefaultItem().SelectFontColor(), clRed);
    EXPECT_EQ(planner.ItemSource(), &form.DBDaySource1());
    EXPECT_EQ(form.DBDaySource1().KeyField(), "PLANNERKEY");
    EXPECT_EQ(form.DBDaySource1().Day(), 0);
    EXPECT_EQ(form.DBDaySource1().NumberOfDays(), 7);
    EXPECT_EQ(form.DBDaySource1().DataSource(), &form.DataSource2());

    // The stored item lives only until the table is first read.
    ASSERT_EQ(planner.Items().Count(), 1);
    EXPECT_EQ(planner.Items().Items(0).CaptionText(), "New task");
    EXPECT_EQ(planner.Items().Items(0).ItemPos(), 4);
}

TEST_F(WindowHandlersTest, TheStoredItemIsGoneOnceTheTableIsRead)
{
    // The fixture has opened the tables, so the item created with the form is gone. It was never
    // written either: plandb.db holds no record.
    EXPECT_EQ(Planner().Items().Count(), 0);
    EXPECT_EQ(PlanRecords(), 0);
}
