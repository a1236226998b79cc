// Closing and freeing the window while everything is busy: an edit open in the to-do list, a
// record pending in the planner table, an appointment selected, a drag under way. Closing
// saves what is open; freeing takes the views away before the sources they listen to, so no
// data link ever reaches a component already gone (the sanitizer run checks the rest).
#include "FormFixture.h"
#include "platform/controls/DragDrop.h"
#include "platform/db/DBGrid.h"
#include "platform/db/DataLink.h"
#include "platform/db/Field.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTest>
#include <vector>

namespace {

using ClosingOrderTest = TFormTest;

// A link of its own on one of the window's sources; it notes, each time it hears from the
// source, which of the window's views were still there.
class TProbe : public TDataLink
{
public:
    std::vector<QPointer<QWidget>> Views;
    std::vector<int> ViewsAliveAtEachNotice;

protected:
    void ActiveChanged() override
    {
        int alive = 0;
        for (const QPointer<QWidget>& view : Views)
            alive += view != nullptr;
        ViewsAliveAtEachNotice.push_back(alive);
    }
};

} // namespace

TEST_F(ClosingOrderTest, ClosingSavesTheOpenEditAndThePendingRecord)
{
    AddTodo("{T1}", "Old subject");
    AddAppointment("{P1}", At(1899, 12, 31, 9, 0), At(1899, 12, 31, 10, 0), "Dentist");
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));

    List().StartEdit(0, 1, std::nullopt, {}, false);
    auto* editor = qobject_cast<QLineEdit*>(List().OpenEditor());
    ASSERT_NE(editor, nullptr);
    editor->selectAll();
    QTest::keyClicks(editor, "New subject");
    form->Table2().Append();
    form->Table2().FieldByName("SUBJECT")->SetAsString("Pending lunch");

    EXPECT_TRUE(form->close());
    EXPECT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
    form.reset();

    EXPECT_EQ(TodoRows()[0][1].toString(), "New subject");
    QStringList subjects;
    for (const QVariantList& row : PlanRows())
        subjects << row[3].toString();
    subjects.sort();
    EXPECT_EQ(subjects, QStringList({"Dentist", "Pending lunch"}));
}

TEST_F(ClosingOrderTest, ClosingSavesTextTypedIntoAnOpenPlannerEditor)
{
    AddAppointment("{P1}", At(1899, 12, 31, 1, 0), At(1899, 12, 31, 2, 0), "Dentist");
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));

    TDBPlanner& planner = *form->DBPlanner1();
    TPlannerItem* item = planner.Items().FindKey("{P1}");
    ASSERT_NE(item, nullptr);
    const TRect cell =
        planner.Grid().CellRect(planner.Grid().PositionToLine(item->ItemPos()), item->ItemBegin());
    planner.Grid().StartInplaceEdit(*item, cell, std::nullopt);
    auto* memo = qobject_cast<QPlainTextEdit*>(planner.Grid().InplaceEditor());
    ASSERT_NE(memo, nullptr);
    QTest::keyClicks(memo, "Bring the x-rays");

    EXPECT_TRUE(form->close());
    EXPECT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
    form.reset();

    const QList<QVariantList> rows = PlanRows();
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0][4].toString(), "Bring the x-rays");
}

TEST_F(ClosingOrderTest, FreedMidwayTheViewsGoBeforeTheSourcesTheyListenTo)
{
    AddTodo("{T1}", "Drag me");
    AddAppointment("{P1}", At(1899, 12, 31, 9, 0), At(1899, 12, 31, 10, 0), "Dentist");
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));

    TProbe probes[2];
    TDataSource* sources[] = {&form->DataSource1(), &form->DataSource2()};
    for (int i = 0; i < 2; ++i) {
        probes[i].Views = {form->DBTodoList1(), form->DBPlanner1(), form->DBGrid1(),
                           form->DBGrid2()};
        probes[i].SetDataSource(sources[i]);
        probes[i].ViewsAliveAtEachNotice.clear();
    }

    // Everything busy at once.
    Planner().Items().SelectItem(Planner().Items().FindKey("{P1}"));
    SelectTodo("{T1}");
    List().List().DragSupport().BeginDrag(true);
    QTest::mouseMove(&Planner(), QPoint(100, 100));
    ASSERT_TRUE(TDragManager::Instance().Active());
    List().StartEdit(0, 1, std::nullopt, {}, false);
    ASSERT_NE(List().OpenEditor(), nullptr);
    form->Table1().Edit();
    form->Table1().FieldByName("PRIORITY")->SetAsInteger(4);

    form.reset();

    EXPECT_FALSE(TDragManager::Instance().Active());
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        // Each source told the probe once that it went, when no view was left.
        EXPECT_EQ(probes[i].DataSource(), nullptr);
        EXPECT_EQ(probes[i].ViewsAliveAtEachNotice, std::vector<int>({0}));
    }
    // The edit pending in the table was posted as the table went.
    EXPECT_EQ(TRawDb(Path("tododb.db")).Value("SELECT PRIORITY FROM tododb").toInt(), 4);
}
