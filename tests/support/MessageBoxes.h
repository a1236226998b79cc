// The error and message boxes a test's actions left standing.
#pragma once

#include <QApplication>
#include <QMessageBox>
#include <QStringList>
#include <QWidget>

// The texts of the message boxes shown now, in the order the application lists them; every
// message box (shown or already closed) is freed, so none stands over the next test.
inline QStringList TakeMessageBoxes()
{
    QStringList texts;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (auto* box = qobject_cast<QMessageBox*>(w)) {
            if (box->isVisible())
                texts << box->text();
            delete box;
        }
    }
    return texts;
}
