// The form controls of mini-HTML item text: the check box turning over, the edit and the
// combo box opening over their control and writing the new value into the control's tag,
// the events around them, and read-only items left alone.
#include "EditFixture.h"
#include "comp/PlanHTML/PlanHTML.h"

#include <QAbstractItemView>
#include <QLineEdit>

namespace {

// Mini-HTML form controls in item text are driven through the grid's control handler, the way a
// press on a control would reach it. `hit` builds the hit result for one control,
// `HandleItemControl` takes it together with the item, and the results are read back three ways:
// from the item's text through `control`, from the grid's open editor, and from the start and done
// events that `listen` records. Each test calls `listen` before the first `HandleItemControl`,
// since events raised before then are not recorded.
class ItemControlTest : public EditFixture
{
protected:
    // The control with that ID in the item's text.
    static TMarkupControl control(const TPlannerItem& item, const QString& id)
    {
        // Every `<CONTROL ` tag is looked at in turn, matched without regard to case, so an ID
        // used twice yields the first tag that carries it.
        const QString text = item.Text().Text();
        // Each search starts one past the previous hit, so the loop ends once `indexOf` returns
        // -1.
        for (qsizetype at = text.indexOf(QLatin1String("<CONTROL "), 0, Qt::CaseInsensitive);
             at >= 0; at = text.indexOf(QLatin1String("<CONTROL "), at + 1, Qt::CaseInsensitive)) {
            // Skipping 8 characters passes `<CONTROL` and keeps the space and the attributes up to
            // the closing `>`. For a tag at 6, the attributes start at 14.
            const TMarkupControl c =
                ParseControlTag(text.mid(at + 8, text.indexOf('>', at) - at - 8));
            if (c.Id == id)
                return c;
        }
        // An ID found in no tag gives a default-constructed control.
        return {};
    }
    // The default rectangle's left and top, 40 and 60, are the x and y that the start event
    // reports in the check box test. The edit opens at 42, 66, just inside that rectangle.
    static TMarkupResults hit(const QString& type, const QString& id, const QString& value,
                              const TRect& r = Rect(40, 60, 120, 80))
    {
        TMarkupResults h;
        h.HitAnchor = QStringLiteral("ctrl");
        h.HitControlType = type;
        h.HitControlId = id;
        h.HitControlValue = value;
        h.HitControlRect = r;
        return h;
    }
    struct Event
    {
        int x, y;
        QString id, type, value;
    };
    // Filled by the handlers set in `listen`, one entry per event. Tests that loop over cases
    // clear `started` themselves.
    std::vector<Event> started, done;
    void listen()
    {
        // The start handler also checks that the event comes from the fixture's own planner.
        planner->OnItemControlEditStart = [this](TCustomPlanner& sender, int x, int y,
                                                 TPlannerItem&, const QString& id,
                                                 const QString& type, const QString& value) {
            EXPECT_EQ(&sender, planner.get());
            started.push_back({x, y, id, type, value});
        };
        planner->OnItemControlEditDone = [this](TCustomPlanner&, int x, int y, TPlannerItem&,
                                                const QString& id, const QString& type,
                                                const QString& value) {
            done.push_back({x, y, id, type, value});
        };
    }
};

TEST_F(ItemControlTest, ACheckBoxTurnsOver)
{
    listen();
    struct Case
    {
        const char* value;
        const char* becomes;
    };
    // Only a value of true, in either case, turns to `FALSE`. Anything else, even `yes` or an
    // empty value, becomes `TRUE`, written in upper case.
    const Case cases[] = {
        {"true", "FALSE"}, {"TRUE", "FALSE"}, {"false", "TRUE"}, {"yes", "TRUE"}, {"", "TRUE"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        items().Clear();
        started.clear();
        // Taken before the item is added, so the check below counts exactly one store for the
        // toggle.
        const int updates = edits->updated;
        TPlannerItem& item = textItem(
            QStringLiteral(
                R"(Done: <CONTROL TYPE="CHECK" ID="c1" VALUE="%1"> <CONTROL TYPE="CHECK" ID="c2" VALUE="x">)")
                .arg(QString::fromLatin1(c.value)),
            TPlannerItemEdit::peForm);
        grid().HandleItemControl(
            item, hit(QStringLiteral("CHECK"), QStringLiteral("c1"), QString::fromLatin1(c.value)));
        EXPECT_EQ(control(item, QStringLiteral("c1")).Value.toStdString(), c.becomes);
        // The second check box keeps its value: only the tag with the hit ID is rewritten.
        EXPECT_EQ(control(item, QStringLiteral("c2")).Value, QStringLiteral("x"));
        // The change is the user's: a bound planner stores it.
        EXPECT_EQ(edits->updated, updates + 1);
        ASSERT_EQ(started.size(), 1u);
        EXPECT_EQ(started[0].x, 40);
        EXPECT_EQ(started[0].y, 60);
        EXPECT_EQ(started[0].type, QStringLiteral("CHECK"));
        // The start event already carries the turned value, and a check box opens no editor.
        EXPECT_EQ(started[0].value.toStdString(), c.becomes);
        EXPECT_EQ(editor(), nullptr);
    }
}

TEST_F(ItemControlTest, AnEditOpensOverItsControlAndWritesTheValueBack)
{
    listen();
    TPlannerItem& item =
        textItem(QStringLiteral(R"(Name: <CONTROL TYPE="EDIT" ID="e1" WIDTH="80" VALUE="Ann">)"),
                 TPlannerItemEdit::peForm);
    grid().HandleItemControl(
        item, hit(QStringLiteral("EDIT"), QStringLiteral("e1"), QStringLiteral("Ann")));
    QLineEdit& edit = grid().ControlEdit();
    ASSERT_EQ(editor(), &edit);
    EXPECT_TRUE(edit.hasFocus());
    // The editor is sized from the hit rectangle, not from the tag's `WIDTH` of 80.
    EXPECT_EQ(FromQRect(edit.geometry()), Bounds(42, 66, 77, 16));
    EXPECT_EQ(edit.text(), QStringLiteral("Ann"));
    ASSERT_EQ(started.size(), 1u);
    EXPECT_EQ(started[0].type, QStringLiteral("EDIT"));

    edit.selectAll();
    // The angle brackets must come back escaped in the stored tag and unescaped through `control`.
    QTest::keyClicks(&edit, QStringLiteral("Bob <Jr>"));
    // Nothing is reported while the editor is still open.
    EXPECT_TRUE(done.empty());
    leaveEditor();
    // Once rewritten, the tag lists `ID`, `VALUE`, `WIDTH` and `TYPE` in that order, whatever
    // order it had before.
    EXPECT_EQ(lines(item),
              QStringList{QStringLiteral(
                  R"(Name: <CONTROL ID="e1" VALUE="Bob &lt;Jr&gt;" WIDTH="80" TYPE="EDIT">)")});
    EXPECT_EQ(control(item, QStringLiteral("e1")).Value, QStringLiteral("Bob <Jr>"));
    EXPECT_TRUE(edit.isHidden());
    EXPECT_EQ(edits->updated, 1);
    ASSERT_EQ(done.size(), 1u);
    // Unlike the start event, the done event reports 0 for x and y.
    EXPECT_EQ(done[0].x, 0);
    EXPECT_EQ(done[0].y, 0);
    EXPECT_EQ(done[0].id, QStringLiteral("e1"));
    EXPECT_EQ(done[0].type, QStringLiteral("EDIT"));
    EXPECT_EQ(done[0].value, QStringLiteral("Bob <Jr>"));

    // Left unchanged, the tag keeps its stored form.
    const QString stored = item.Text().Text();
    grid().HandleItemControl(
        item, hit(QStringLiteral("EDIT"), QStringLiteral("e1"), QStringLiteral("Bob <Jr>")));
    leaveEditor();
    EXPECT_EQ(item.Text().Text(), stored);
    EXPECT_EQ(edits->updated, 1);
    EXPECT_EQ(done.size(), 2u);
}

TEST_F(ItemControlTest, AComboOffersTheHandlersValuesAndWritesTheChoiceBack)
{
    listen();
    struct Select
    {
        QString value;
        int index;
        QObject* object;
    };
    std::vector<Select> selected;
    planner->OnItemControlComboSelect = [&](TCustomPlanner&, int, int, TPlannerItem&,
                                            const QString& id, const QString& value, int index,
                                            QObject* object) {
        EXPECT_EQ(id, QStringLiteral("p"));
        selected.push_back({value, index, object});
    };
    bool editable = false;
    planner->OnItemControlComboList = [&](TCustomPlanner&, TPlannerItem&, const QString& id,
                                          const QString& value, bool& edit, TStringList& values,
                                          int& dropHeight) {
        EXPECT_EQ(id, QStringLiteral("p"));
        EXPECT_EQ(value, QStringLiteral("Mid"));
        EXPECT_TRUE(edit);
        EXPECT_EQ(values.Count(), 0);
        // On entry the list handler gets an editable combo, an empty list and a drop height of
        // 200. The handler then decides editability from `editable`.
        EXPECT_EQ(dropHeight, 200);
        edit = editable;
        values.SetCommaText(QStringLiteral("Low,Mid,High"));
    };
    TPlannerItem& item =
        textItem(QStringLiteral(R"(Priority <CONTROL TYPE="COMBO" ID="p" WIDTH="90" VALUE="Mid">)"),
                 TPlannerItemEdit::peForm);
    // The item's select color must become the combo's base color.
    item.SetSelectColor(0x00112233);

    // A drop-down list: the current value is chosen; the user picks another.
    grid().HandleItemControl(
        item, hit(QStringLiteral("COMBO"), QStringLiteral("p"), QStringLiteral("Mid")));
    TPlannerControlCombo& combo = grid().ControlCombo();
    ASSERT_EQ(editor(), &combo);
    EXPECT_FALSE(combo.isEditable());
    EXPECT_EQ(combo.count(), 3);
    EXPECT_EQ(combo.currentText(), QStringLiteral("Mid"));
    EXPECT_EQ(combo.geometry().left(), 44);
    EXPECT_EQ(combo.geometry().top(), 66);
    EXPECT_EQ(combo.geometry().width(), 76);
    EXPECT_EQ(FromQColor(combo.palette().color(QPalette::Base)), TColor(0x00112233));
    EXPECT_TRUE(combo.view()->isVisible());
    // The list opens with the combo, so it is closed before another entry is chosen.
    combo.hidePopup();
    combo.setCurrentIndex(2);
    leaveEditor();
    EXPECT_EQ(control(item, QStringLiteral("p")).Value, QStringLiteral("High"));
    EXPECT_TRUE(combo.isHidden());
    ASSERT_EQ(done.size(), 1u);
    EXPECT_EQ(done[0].type, QStringLiteral("COMBO"));
    EXPECT_EQ(done[0].value, QStringLiteral("High"));
    ASSERT_EQ(selected.size(), 1u);
    EXPECT_EQ(selected[0].index, 2);
    // Entries set by comma text carry no object, so the select event passes null.
    EXPECT_EQ(selected[0].object, nullptr);

    // Editable: a typed value that is in no entry has no index.
    item.Text().SetText(
        QStringLiteral(R"(Priority <CONTROL TYPE="COMBO" ID="p" WIDTH="90" VALUE="Mid">)"));
    editable = true;
    grid().HandleItemControl(
        item, hit(QStringLiteral("COMBO"), QStringLiteral("p"), QStringLiteral("Mid")));
    EXPECT_TRUE(combo.isEditable());
    EXPECT_EQ(combo.currentText(), QStringLiteral("Mid"));
    combo.hidePopup();
    combo.setEditText(QStringLiteral("Urgent"));
    // The offscreen platform leaves the window inactive after an editable list closed, so
    // the edit is ended the way a press elsewhere in the planner ends it.
    grid().EndInplaceEdit();
    EXPECT_TRUE(combo.isHidden());
    EXPECT_EQ(control(item, QStringLiteral("p")).Value, QStringLiteral("Urgent"));
    ASSERT_EQ(selected.size(), 2u);
    EXPECT_EQ(selected[1].value, QStringLiteral("Urgent"));
    // A typed value that matches no entry is reported with index -1.
    EXPECT_EQ(selected[1].index, -1);
}

TEST_F(ItemControlTest, AReadOnlyItemKeepsItsControls)
{
    listen();
    const QString text = QStringLiteral(
        R"(<CONTROL TYPE="CHECK" ID="c" VALUE="TRUE"> <CONTROL TYPE="EDIT" ID="e" WIDTH="50" VALUE="a">)");
    TPlannerItem& item = textItem(text, TPlannerItemEdit::peForm);
    item.SetReadOnly(true);
    grid().HandleItemControl(
        item, hit(QStringLiteral("CHECK"), QStringLiteral("c"), QStringLiteral("TRUE")));
    // Neither the check box nor the edit reacts on a read-only item, and no start event is raised.
    grid().HandleItemControl(item,
                             hit(QStringLiteral("EDIT"), QStringLiteral("e"), QStringLiteral("a")));
    EXPECT_EQ(item.Text().Text().trimmed(), text);
    EXPECT_EQ(editor(), nullptr);
    EXPECT_TRUE(started.empty());
}

TEST_F(ItemControlTest, AnItemFreedWhileItsControlIsEditedIsLeftAlone)
{
    listen();
    TPlannerItem& item =
        textItem(QStringLiteral(R"(<CONTROL TYPE="EDIT" ID="e" WIDTH="50" VALUE="a">)"),
                 TPlannerItemEdit::peForm);
    grid().HandleItemControl(item,
                             hit(QStringLiteral("EDIT"), QStringLiteral("e"), QStringLiteral("a")));
    QTest::keyClicks(&grid().ControlEdit(), QStringLiteral("bc"));
    // Freeing the item closes its control editor at once, so the later `leaveEditor` writes
    // nothing and raises no done event.
    items().Free(&item);
    EXPECT_EQ(editor(), nullptr);
    leaveEditor();
    EXPECT_TRUE(done.empty());
}

} // namespace
