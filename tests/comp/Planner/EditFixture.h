// A shown, active planner for the in-place editing tests: items opened the way the mouse and
// the keys open them (their first cell's rectangle), the editor left by moving the focus to
// the grid, and a record of the edit events.
#pragma once

#include "PlannerFixture.h"
#include "comp/Planner/PlannerEditors.h"
#include "comp/Planner/PlannerItem.h"
#include "support/MessageBoxes.h"

#include <QApplication>
#include <QMessageBox>
#include <QStringList>
#include <QTest>

// Counts the user changes the planner hears of (a bound planner stores them).
class TEditPlanner : public TPlanner
{
public:
    int updated = 0;
    void ItemUpdated(TPlannerItem& item) override
    {
        ++updated;
        TPlanner::ItemUpdated(item);
    }
};

class EditFixture : public PlannerFixture
{
protected:
    EditFixture()
    {
        auto p = std::make_unique<TEditPlanner>();
        edits = p.get();
        planner = std::move(p);
        planner->resize(700, 500);
        planner->OnItemStartEdit = [this](TCustomPlanner& sender, TPlannerItem& item) {
            EXPECT_EQ(&sender, planner.get());
            log << QStringLiteral("start ") + item.Name();
        };
        planner->OnItemEndEdit = [this](TCustomPlanner&, TPlannerItem& item) {
            log << QStringLiteral("end ") + item.Name();
        };
        planner->show();
        planner->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(planner.get()));
        grid().setFocus();
    }
    ~EditFixture() override
    {
        // An error box left open would stand over the next test.
        TakeMessageBoxes();
    }

    TPlannerGrid& grid() { return planner->Grid(); }

    // The rectangle of the item's first cell, as the mouse and the keys hand it over.
    TRect firstCell(const TPlannerItem& item)
    {
        const int line = grid().PositionToLine(item.ItemPos());
        return planner->Horizontal() ? grid().CellRect(item.ItemBegin(), line)
                                     : grid().CellRect(line, item.ItemBegin());
    }
    TPlannerItem& textItem(const QString& text, TPlannerItemEdit edit = TPlannerItemEdit::peMemo)
    {
        TPlannerItem& item = add(2, 5, 1);
        item.Text().SetText(text);
        item.SetInplaceEdit(edit);
        return item;
    }
    void open(TPlannerItem& item, std::optional<TPoint> press = std::nullopt)
    {
        grid().StartInplaceEdit(item, firstCell(item), press);
    }
    // Leaves the editor the way a click elsewhere does: the focus moves on.
    void leaveEditor()
    {
        grid().setFocus();
        QApplication::processEvents();
    }
    QWidget* editor() { return grid().InplaceEditor(); }
    QStringList lines(const TPlannerItem& item) { return item.Text().Lines(); }
    // The error boxes shown, closed.
    int errorBoxes() { return int(TakeMessageBoxes().size()); }

    TEditPlanner* edits = nullptr;
    QStringList log;
};
