// How the planner grid's entry points from the event loop (drag callbacks, hint requests)
// stop what an application's event handler throws: the user reads it in one error box over
// the planner and the grid stays usable. EAbort is the handler's quiet "not me after all"
// and shows nothing.
#pragma once

#include "platform/controls/ErrorBox.h"
#include "platform/core/Exceptions.h"

#include <QString>
#include <exception>

class QWidget;

// Runs action; returns false when it threw (after telling the user, unless quietly aborted).
template <class Action>
bool GuardGridEntry(QWidget* owner, Action&& action)
{
    try {
        action();
        return true;
    } catch (const EAbort&) {
    } catch (const Exception& e) {
        ShowErrorBox(owner, e.Message());
    } catch (const std::exception& e) {
        ShowErrorBox(owner, QString::fromUtf8(e.what()));
    } catch (...) {
        ShowErrorBox(owner, QStringLiteral("Unknown error"));
    }
    return false;
}
