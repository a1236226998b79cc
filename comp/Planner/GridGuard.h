// How the planner grid's entry points from the event loop (mouse, drag callbacks, hint
// requests) stop what an application's event handler throws: the user reads it in one error
// box over the planner and the grid stays usable. EAbort is the handler's quiet "not me after
// all" and shows nothing.
#pragma once

#include "platform/controls/ErrorBox.h"
#include "platform/core/Exceptions.h"

#include <QString>
#include <exception>

class QWidget;

// Tells the user of a caught error in one box over owner (nothing for EAbort); fallback is
// the text for an error that carries none.
inline void ShowGridError(QWidget* owner, std::exception_ptr error, const QString& fallback)
{
    QString message = fallback;
    try {
        std::rethrow_exception(error);
    } catch (const EAbort&) {
        return;
    } catch (const Exception& e) {
        message = e.Message();
    } catch (const std::exception& e) {
        message = QString::fromUtf8(e.what());
    } catch (...) {
    }
    ShowErrorBox(owner, message);
}

// Runs action; returns false when it threw (after telling the user, unless quietly aborted).
template <class Action>
bool GuardGridEntry(QWidget* owner, Action&& action)
{
    try {
        action();
        return true;
    } catch (...) {
        ShowGridError(owner, std::current_exception(), QStringLiteral("Unknown error"));
    }
    return false;
}
