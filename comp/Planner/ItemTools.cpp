// The base behaviour of the item's editor, draw tool and alarm handler, and the order in
// which an editor's steps run.
#include "comp/Planner/ItemTools.h"

#include "platform/core/RaiseEvent.h"

int TCustomItemEditor::Edit(QWidget* owner, TPlannerItem& item)
{
    if (!PrepareEdit(item))
        return mrNone;
    CreateEditor(owner);
    int result = mrNone;
    try {
        ItemToEdit(item);
        result = Execute();
        if (result == mrOk)
            EditToItem(item);
    } catch (...) {
        // The window goes whatever failed; the first error is the one the caller hears of.
        try {
            DestroyEditor(mrNone);
        } catch (...) {
        }
        throw;
    }
    DestroyEditor(result);
    return result;
}

bool TCustomItemEditor::PrepareEdit(TPlannerItem&)
{
    return true;
}

void TCustomItemEditor::CreateEditor(QWidget*) {}

void TCustomItemEditor::ItemToEdit(TPlannerItem&) {}

int TCustomItemEditor::Execute()
{
    return mrOk;
}

void TCustomItemEditor::EditToItem(TPlannerItem&) {}

void TCustomItemEditor::DestroyEditor(int modalResult)
{
    Raise(OnEditDone, *this, modalResult);
}

void TCustomItemDrawTool::DrawItem(TPlannerItem&, TCanvas&, bool, bool, const TRect&) {}

bool TPlannerAlarmHandler::HandleAlarm(const QString&, const QString&, TPlannerItem&, int, int)
{
    return true;
}
