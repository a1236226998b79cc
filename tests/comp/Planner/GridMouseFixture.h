// A shown planner for mouse tests, in the vertical layout or on its side (side bar on top),
// with a drop target beside it, and helpers that press, move and release at a cell by
// offsets along the time axis and across the position, so one table of cases runs in both
// layouts.
#pragma once

#include "PlannerFixture.h"
#include "comp/Planner/GridMouse.h"
#include "platform/controls/CustomControl.h"
#include "platform/controls/DragDrop.h"
#include "support/MessageBoxes.h"

#include <QApplication>
#include <QMessageBox>
#include <QMouseEvent>
#include <QTest>
#include <QWidget>
#include <string>
#include <vector>

class GridMouseFixture : public PlannerFixture
{
protected:
    // The planner goes before the window that parents it.
    ~GridMouseFixture() override { planner.reset(); }

    void build(bool horizontal)
    {
        host = std::make_unique<QWidget>();
        host->resize(760, 460);
        planner = std::make_unique<TPlanner>(host.get());
        planner->setGeometry(0, 0, 600, 460);
        target = new TCustomControl(host.get());
        target->setGeometry(610, 0, 140, 140);
        if (horizontal)
            planner->Sidebar().SetPosition(TSideBarPosition::spTop);
        planner->Display().SetActiveStart(0);
        planner->Display().SetActiveEnd(48);
        planner->Display().SetDisplayScale(24);
        planner->SetHintOnItemChange(false);
        grid().SetFirstVisibleCell(0);
        grid().Mouse().SetLinkOpener([this](const QUrl& url) {
            opened.push_back(url.toString().toStdString());
            return true;
        });
        host->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(host.get()));
        grid().SetFirstVisibleCell(0);
        planner->OnItemMove = [this](TCustomPlanner&, TPlannerItem&, int fb, int fe, int fp, int tb,
                                     int te, int tp) {
            log.push_back("move " + std::to_string(fb) + "," + std::to_string(fe) + "," +
                          std::to_string(fp) + " -> " + std::to_string(tb) + "," +
                          std::to_string(te) + "," + std::to_string(tp));
        };
        planner->OnItemSize = [this](TCustomPlanner&, TPlannerItem&, int, int fb, int fe, int tb,
                                     int te) {
            log.push_back("size " + std::to_string(fb) + "," + std::to_string(fe) + " -> " +
                          std::to_string(tb) + "," + std::to_string(te));
        };
    }

    void TearDown() override
    {
        if (TDragManager::Instance().Active())
            TDragManager::Instance().End(false);
        for (Qt::MouseButton b : {Qt::LeftButton, Qt::RightButton}) {
            if (QTestPrivate::qtestMouseButtons.testFlag(b))
                QTest::mouseRelease(host.get(), b, {}, QPoint(755, 455));
        }
        closeErrorBoxes();
    }

    int closeErrorBoxes() { return int(TakeMessageBoxes().size()); }

    TPlannerGrid& grid() { return planner->Grid(); }
    bool horizontal() const { return planner->Horizontal(); }
    int scale() const { return 24; }

    // The point at offsets along the time axis and across the position from the top-left
    // corner of a cell.
    QPoint at(int pos, int cell, int alongPx, int acrossPx)
    {
        const int line = grid().PositionToLine(pos);
        const TRect r = horizontal() ? grid().CellRect(cell, line) : grid().CellRect(line, cell);
        EXPECT_FALSE(r.IsEmpty()) << "cell " << cell << " of position " << pos << " not in view";
        return horizontal() ? QPoint(r.Left + alongPx, r.Top + acrossPx)
                            : QPoint(r.Left + acrossPx, r.Top + alongPx);
    }
    // A point shifted along the time axis by pixels.
    QPoint shifted(QPoint p, int alongPx) const
    {
        return horizontal() ? p + QPoint(alongPx, 0) : p + QPoint(0, alongPx);
    }

    void press(QPoint p, Qt::KeyboardModifiers mods = {}, Qt::MouseButton b = Qt::LeftButton)
    {
        QTest::mousePress(&grid(), b, mods, p);
    }
    void release(QPoint p, Qt::KeyboardModifiers mods = {}, Qt::MouseButton b = Qt::LeftButton)
    {
        QTest::mouseRelease(&grid(), b, mods, p);
    }
    // A move with the button held (QTest's own moves carry no keys).
    void drag(QPoint p, Qt::KeyboardModifiers mods = {}, Qt::MouseButtons held = Qt::LeftButton)
    {
        if (!mods) {
            QTest::mouseMove(&grid(), p);
            return;
        }
        QMouseEvent event(QEvent::MouseMove, QPointF(p), QPointF(grid().mapToGlobal(p)),
                          Qt::NoButton, held, mods);
        QApplication::sendEvent(&grid(), &event);
    }
    // A move with no button held, straight to the grid.
    void hover(QPoint p)
    {
        QMouseEvent event(QEvent::MouseMove, QPointF(p), QPointF(grid().mapToGlobal(p)),
                          Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(&grid(), &event);
    }
    // Press on the item's track at cell, so that the press after selects it.
    void selectByTrack(int pos, int cell)
    {
        const QPoint p = at(pos, cell, 6, 2);
        press(p);
        release(p);
    }

    std::unique_ptr<QWidget> host;
    TCustomControl* target = nullptr;
    std::vector<std::string> log;
    std::vector<std::string> opened;
};
