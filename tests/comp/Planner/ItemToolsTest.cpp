// The components items and the planner refer to: an external editor's steps in their order
// (also when one fails), the planner running it between the edit events, and references
// that read null once their component is destroyed, in whatever order things go.
#include "comp/Planner/ItemTools.h"

#include "PlannerFixture.h"
#include "comp/PictureContainer/PictureContainer.h"
#include "comp/plancheck/PlanCheck.h"
#include "platform/controls/PopupMenu.h"
#include "platform/gfx/ImageList.h"

#include <QStringList>
#include <functional>
#include <memory>
#include <stdexcept>

namespace {

// Writes down each step; the step named in failAt throws, Execute answers result.
class StepEditor : public TCustomItemEditor
{
public:
    // Every step name in call order; a failing step is recorded before it throws, so the list
    // always ends with the step that failed.
    QStringList steps;
    // Compared with the whole step name, so a failure in DestroyEditor has to name its result as
    // well, as in "destroy 1".
    QString failAt;
    // What PrepareEdit answers; the cases expect false to end Edit right after "prepare", with
    // mrNone returned and no OnEditDone.
    bool prepare = true;
    // Execute's answer, which the cases expect back from Edit and in DestroyEditor on a good run;
    // after a failure from "load" onwards DestroyEditor is expected to get 0 instead.
    int result = mrOk;

protected:
    // Appending first and throwing second is what lets each expected list name the failing step as
    // its last entry.
    void step(const QString& name)
    {
        steps << name;
        if (name == failAt)
            throw std::runtime_error(name.toStdString());
    }
    bool PrepareEdit(TPlannerItem&) override
    {
        step("prepare");
        return prepare;
    }
    // The expected lists hold "create", so each Edit here is expected to hand CreateEditor an
    // owner.
    void CreateEditor(QWidget* owner) override { step(owner ? "create" : "create without owner"); }
    void ItemToEdit(TPlannerItem&) override { step("load"); }
    int Execute() override
    {
        step("execute");
        return result;
    }
    // The caption written here is the only trace of storing, and the test's stored column reads
    // it.
    void EditToItem(TPlannerItem& item) override
    {
        step("store");
        item.SetCaptionText(QStringLiteral("edited"));
    }
    // Records before calling the base, so when "destroy 1" throws the base DestroyEditor never
    // runs; that case expects no OnEditDone call, which fits the base firing it.
    void DestroyEditor(int modalResult) override
    {
        step(QStringLiteral("destroy %1").arg(modalResult));
        TCustomItemEditor::DestroyEditor(modalResult);
    }
};

using ItemEditor = PlannerFixture;

TEST_F(ItemEditor, StepsRunInOrderAndTheWindowGoesWhateverFails)
{
    struct Case
    {
        const char* name;
        QString failAt;
        bool prepare;
        int result;
        QStringList steps;
        bool throws;
        QStringList done; // OnEditDone's results
        bool stored;
    };
    // The full run for an accepted edit; mrOk arrives at DestroyEditor as 1, mrCancel as 2 in the
    // cancelled case.
    const QStringList all{"prepare", "create", "load", "execute", "store", "destroy 1"};
    // The cases show the expected rules: once "create" has run, any later failure still ends in
    // "destroy 0" and OnEditDone(0); a failing "create" leaves nothing to destroy and calls
    // OnEditDone not at all; "store" only follows an mrOk.
    const Case cases[] = {
        {"accepted", {}, true, mrOk, all, false, {"1"}, true},
        {"cancelled",
         {},
         true,
         mrCancel,
         {"prepare", "create", "load", "execute", "destroy 2"},
         false,
         {"2"},
         false},
        {"refused by prepare", {}, false, mrOk, {"prepare"}, false, {}, false},
        {"creating fails: no window to destroy",
         "create",
         true,
         mrOk,
         {"prepare", "create"},
         true,
         {},
         false},
        {"loading fails",
         "load",
         true,
         mrOk,
         {"prepare", "create", "load", "destroy 0"},
         true,
         {"0"},
         false},
        {"executing fails",
         "execute",
         true,
         mrOk,
         {"prepare", "create", "load", "execute", "destroy 0"},
         true,
         {"0"},
         false},
        {"storing fails",
         "store",
         true,
         mrOk,
         {"prepare", "create", "load", "execute", "store", "destroy 0"},
         true,
         {"0"},
         false},
        {"destroying fails after a good edit", "destroy 1", true, mrOk, all, true, {}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Items are cleared at the end of each pass, so every case starts from a fresh item whose
        // caption has not been set to "edited".
        TPlannerItem& item = add(1, 2);
        StepEditor editor;
        editor.failAt = c.failAt;
        editor.prepare = c.prepare;
        editor.result = c.result;
        QStringList done;
        // Captures by reference, so sender can be compared with this case's editor and each result
        // lands in this case's list.
        editor.OnEditDone = [&](TCustomItemEditor& sender, int modalResult) {
            EXPECT_EQ(&sender, &editor);
            done << QString::number(modalResult);
        };
        // A refused prepare is expected to return mrNone rather than Execute's result; every other
        // non-throwing case returns result unchanged.
        if (c.throws)
            EXPECT_THROW(editor.Edit(planner.get(), item), std::runtime_error);
        else
            EXPECT_EQ(editor.Edit(planner.get(), item), c.prepare ? c.result : mrNone);
        EXPECT_EQ(editor.steps, c.steps);
        EXPECT_EQ(done, c.done);
        // The caption is "edited" only if EditToItem ran to its end, which the cancelled and
        // failing cases rule out.
        EXPECT_EQ(item.CaptionText() == QStringLiteral("edited"), c.stored);
        items().Clear();
    }
}

// The planner is expected to wrap the editor's own steps in its start and end events.
TEST_F(ItemEditor, ThePlannerRunsTheItemsEditorBetweenTheEditEvents)
{
    TPlannerItem& item = add(1, 2);
    QStringList events;
    planner->OnItemStartEdit = [&](TCustomPlanner&, TPlannerItem& edited) {
        events << "start " + edited.CaptionText();
    };
    planner->OnItemEndEdit = [&](TCustomPlanner&, TPlannerItem& edited) {
        events << "end " + edited.CaptionText();
    };
    // No editor: nothing happens.
    EXPECT_EQ(planner->EditItemExternally(item), mrNone);
    // Without an editor neither event fires, and mrNone comes back.
    EXPECT_TRUE(events.isEmpty());

    StepEditor editor;
    item.SetEditor(&editor);
    EXPECT_EQ(planner->EditItemExternally(item), mrOk);
    // "start " with an empty caption shows the start event fires before anything is stored, and
    // "end edited" that the end event sees the stored caption.
    EXPECT_EQ(events, (QStringList{"start ", "end edited"}));
    EXPECT_EQ(editor.steps.first(), QStringLiteral("prepare"));
    EXPECT_EQ(editor.steps.last(), QStringLiteral("destroy 1"));
}

// The base editor does every step with no window: Edit, even with a null planner, returns mrOk and
// reports it to OnEditDone, and the base alarm handler answers true.
TEST_F(ItemEditor, TheBaseToolsDoTheLeast)
{
    TPlannerItem& item = add(1, 2);
    TCustomItemEditor editor;
    EXPECT_EQ(editor.EditorUse(), TEditorUse::euAlways);
    EXPECT_TRUE(editor.Caption().isEmpty());
    int done = -1;
    editor.OnEditDone = [&](TCustomItemEditor&, int result) { done = result; };
    EXPECT_EQ(editor.Edit(nullptr, item), mrOk);
    EXPECT_EQ(done, mrOk);
    TPlannerAlarmHandler handler;
    EXPECT_TRUE(handler.HandleAlarm({}, {}, item, 0, 0));
}

// Each referenced component, destroyed while the planner, its DefaultItem and an item still
// refer to it.
TEST_F(ItemEditor, ADestroyedComponentLeavesNoReferenceBehind)
{
    // One item serves every case, and the cases run in order, so the later cases start with the
    // earlier references already read as null.
    TPlannerItem& item = add(1, 2);
    struct Case
    {
        const char* name;
        std::function<void()> run;
    };
    const Case cases[] = {
        {"item editor",
         [&] {
             // Set on both the item and DefaultItem, so destroying it has to clear references in
             // two places.
             auto editor = std::make_unique<TCustomItemEditor>();
             item.SetEditor(editor.get());
             planner->DefaultItem().SetEditor(editor.get());
             EXPECT_EQ(item.Editor(), editor.get());
             editor.reset();
             EXPECT_EQ(item.Editor(), nullptr);
             EXPECT_EQ(planner->DefaultItem().Editor(), nullptr);
             // An item made afterwards copies no stale editor either.
             EXPECT_EQ(items().Add().Editor(), nullptr);
         }},
        {"draw tool",
         [&] {
             auto tool = std::make_unique<TCustomItemDrawTool>();
             item.SetDrawTool(tool.get());
             planner->DefaultItem().SetDrawTool(tool.get());
             tool.reset();
             EXPECT_EQ(item.DrawTool(), nullptr);
             EXPECT_EQ(planner->DefaultItem().DrawTool(), nullptr);
         }},
        {"item pop-up menu",
         [&] {
             // The same menu is referred to from four places at once: the item, DefaultItem and
             // the planner's item and grid pop-ups.
             auto menu = std::make_unique<TPopupMenu>();
             item.SetPopupMenu(menu.get());
             planner->DefaultItem().SetPopupMenu(menu.get());
             planner->SetItemPopup(menu.get());
             planner->SetGridPopup(menu.get());
             menu.reset();
             EXPECT_EQ(item.PopupMenu(), nullptr);
             EXPECT_EQ(planner->DefaultItem().PopupMenu(), nullptr);
             EXPECT_EQ(planner->ItemPopup(), nullptr);
             EXPECT_EQ(planner->GridPopup(), nullptr);
         }},
        {"alarm handler",
         [&] {
             auto handler = std::make_unique<TPlannerAlarmHandler>();
             item.Alarm().Handler = handler.get();
             planner->DefaultItem().Alarm().Handler = handler.get();
             // An item added while DefaultItem holds the handler starts with the same handler, so
             // this copy is a third reference that must go null too.
             TPlannerItem& copy = items().Add();
             EXPECT_EQ(copy.Alarm().Handler.get(), handler.get());
             handler.reset();
             EXPECT_EQ(item.Alarm().Handler.get(), nullptr);
             // The handler converts to a truth value, so this checks the copy's reference reads
             // empty through that conversion as well.
             EXPECT_FALSE(copy.Alarm().Handler);
             EXPECT_EQ(planner->DefaultItem().Alarm().Handler.get(), nullptr);
             // A tick with the alarm due does not reach for the freed handler.
             item.Alarm().Active = true;
             // Alarms are switched on only after the handler is gone, so the tick below meets an
             // active alarm with a null handler.
             planner->SetEnableAlarms(true);
             EXPECT_NO_THROW(planner->TimerTick());
         }},
        {"images, pictures and checker",
         [&] {
             auto images = std::make_unique<TImageList>();
             auto pictures = std::make_unique<TPictureContainer>();
             auto checker = std::make_unique<TPlannerCheck>();
             // The three planner-level references are set before any of the components is
             // destroyed.
             planner->SetPlannerImages(images.get());
             planner->SetPictureContainer(pictures.get());
             planner->SetItemChecker(checker.get());
             EXPECT_EQ(planner->PlannerImages(), images.get());
             images.reset();
             pictures.reset();
             checker.reset();
             EXPECT_EQ(planner->PlannerImages(), nullptr);
             EXPECT_EQ(planner->PictureContainer(), nullptr);
             EXPECT_EQ(planner->ItemChecker(), nullptr);
             // Ending an edit after the checker and containers are gone has to run without
             // reaching for them; a crash here fails the test.
             planner->ItemEndEdit(item);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.run();
    }
}

// The reverse order: the planner is destroyed while the menu and the editor, kept on the stack,
// still outlive it.
TEST_F(ItemEditor, ThePlannerMayGoBeforeWhatItRefersTo)
{
    TPopupMenu menu;
    TCustomItemEditor editor;
    planner->SetGridPopup(&menu);
    add(1, 2).SetEditor(&editor);
    // The planner goes first; afterwards the menu and the editor must still be whole, which the
    // two reads below check.
    planner.reset();
    // The components outlive the planner untouched.
    EXPECT_EQ(menu.Count(), 0);
    EXPECT_TRUE(editor.Caption().isEmpty());
}

} // namespace
