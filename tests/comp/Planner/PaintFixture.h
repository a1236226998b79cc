// A planner to paint in tests: a plain vertical planner of fixed size with the grid's own
// scrolling at the top, items placed by cells, and the grid rendered into a picture whose
// pixels the tests read.
#pragma once

#include "PlannerFixture.h"
#include "comp/Planner/ItemPainting.h"

#include <QImage>

class PaintFixture : public PlannerFixture
{
protected:
    PaintFixture()
    {
        planner = std::make_unique<TPlanner>();
        planner->resize(400, 400);
        planner->Display().SetActiveStart(0);
        planner->Display().SetActiveEnd(48);
        planner->Display().SetDisplayScale(20);
        planner->SetGridLineColor(clGray);
        planner->SetShowSelection(false);
        planner->Grid().SetTopRow(0);
        // Items here start plain: no shadow, no track, no caption, no gap.
        TPlannerItem& d = planner->DefaultItem();
        d.SetShadow(false);
        d.SetTrackVisible(false);
        d.SetColorTo(clNone);
        d.SetBorderColor(clBlack);
        planner->SetItemGap(0);
    }

    TPlannerGrid& grid() { return planner->Grid(); }

    // The grid painted as the screen would show it.
    QImage render()
    {
        QImage image;
        grid().PaintTo(image);
        return image;
    }
    static TColor at(const QImage& image, int x, int y)
    {
        return FromQColor(image.pixelColor(x, y));
    }
    TRect cell(int pos, int cellIndex) { return grid().CellRect(pos + 1, cellIndex); }
};
