// The components an item hands work to: an editor that edits the item in a window of its
// own, a draw tool that paints psTool items, and an alarm handler that delivers the item's
// alarm. Items refer to them without owning them (TComponentRef): one component serves many
// items, and destroying it leaves the items without it rather than with a dangling pointer.
//
// The bases here do the least that is still correct: the editor runs its steps without a
// window and reports OK, the draw tool draws nothing, and the handler reports every alarm as
// delivered. Derived components supply the real work.
#pragma once

#include "platform/core/ComponentRef.h"
#include "platform/core/Rect.h"

#include <QString>
#include <functional>

class QWidget;
class TCanvas;
class TCustomPlanner;
class TPlannerItem;

// When the planner opens the external editor instead of the in-place one.
enum class TEditorUse
{
    euAlways,
    euDblClick
};

// What an editing window answered; the values are the modal results every dialog uses.
inline constexpr int mrNone = 0;
inline constexpr int mrOk = 1;
inline constexpr int mrCancel = 2;

class TCustomItemEditor : public TReferable
{
public:
    TCustomItemEditor() = default;
    virtual ~TCustomItemEditor() = default;
    TCustomItemEditor(const TCustomItemEditor&) = delete;
    TCustomItemEditor& operator=(const TCustomItemEditor&) = delete;

    // The editing window's title.
    const QString& Caption() const { return m_caption; } // ""
    void SetCaption(const QString& caption) { m_caption = caption; }
    TEditorUse EditorUse() const { return m_editorUse; } // euAlways
    void SetEditorUse(TEditorUse use) { m_editorUse = use; }

    // Edits the item modally: PrepareEdit (false ends here), CreateEditor, ItemToEdit,
    // Execute, EditToItem when the result is mrOk, DestroyEditor. Once the window exists it is
    // destroyed also when a later step throws (with mrNone as the result), and the error
    // passes on. Returns the modal result (mrNone when PrepareEdit refused).
    int Edit(QWidget* owner, TPlannerItem& item);

    // Raised by DestroyEditor with the modal result.
    std::function<void(TCustomItemEditor& sender, int modalResult)> OnEditDone;

protected:
    // Whether the item can be edited now.
    virtual bool PrepareEdit(TPlannerItem& item);
    // Makes the editing window, owned by owner (the planner's window).
    virtual void CreateEditor(QWidget* owner);
    // Loads the item's values into the window.
    virtual void ItemToEdit(TPlannerItem& item);
    // Shows the window modally; the base has none and answers mrOk.
    virtual int Execute();
    // Stores the window's values into the item.
    virtual void EditToItem(TPlannerItem& item);
    // Frees the window; the base raises OnEditDone, so an override calls it last.
    virtual void DestroyEditor(int modalResult);

private:
    QString m_caption;
    TEditorUse m_editorUse = TEditorUse::euAlways;
};

class TCustomItemDrawTool : public TReferable
{
public:
    TCustomItemDrawTool() = default;
    virtual ~TCustomItemDrawTool() = default;
    TCustomItemDrawTool(const TCustomItemDrawTool&) = delete;
    TCustomItemDrawTool& operator=(const TCustomItemDrawTool&) = delete;

    // Paints the whole item into rect; nothing else of the item is drawn.
    virtual void DrawItem(TPlannerItem& item, TCanvas& canvas, bool printing, bool selected,
                          const TRect& rect);
};

class TPlannerAlarmHandler : public TReferable
{
public:
    TPlannerAlarmHandler() = default;
    virtual ~TPlannerAlarmHandler() = default;
    TPlannerAlarmHandler(const TPlannerAlarmHandler&) = delete;
    TPlannerAlarmHandler& operator=(const TPlannerAlarmHandler&) = delete;

    // Delivers one alarm; false asks the planner to try again on a later tick.
    virtual bool HandleAlarm(const QString& address, const QString& message, TPlannerItem& item,
                             int id, int tag);
};
