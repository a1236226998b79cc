// The pictures of the planner's previous and next buttons: a small solid arrow pointing left
// or right, drawn here pixel by pixel on a transparent background.
#include "comp/Planner/PlannerParts.h"
#include "platform/gfx/Canvas.h"

TBitmap NavigatorGlyph(TButtonDirection direction)
{
    // A 4-pixel-deep triangle, 7 pixels high, centred in a 9 x 9 picture; the olive
    // background is the transparent colour, as the bottom-left pixel tells.
    constexpr int Size = 9;
    constexpr int Depth = 4;
    TBitmap glyph(Size, Size);
    TCanvas& canvas = glyph.Canvas();
    canvas.Brush().SetStyle(TBrushStyle::bsSolid);
    canvas.Brush().SetColor(clOlive);
    canvas.FillRect({0, 0, Size, Size});
    const bool left = direction == TButtonDirection::bdLeft;
    const int tipX = left ? 2 : Size - 3;
    for (int step = 0; step < Depth; ++step) {
        const int x = left ? tipX + step : tipX - step;
        for (int y = Size / 2 - step; y <= Size / 2 + step; ++y)
            canvas.SetPixels(x, y, clBlack);
    }
    glyph.SetTransparent(true);
    return glyph;
}
