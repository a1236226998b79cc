// A scope that keeps a canvas's drawing state: SaveState when it opens, RestoreState when it
// ends, however the drawing in between ends (an early return, a handler that throws).
#pragma once

#include "platform/gfx/Canvas.h"

class TKeptCanvasState
{
public:
    explicit TKeptCanvasState(TCanvas& canvas) : m_canvas(canvas) { m_canvas.SaveState(); }
    ~TKeptCanvasState() { m_canvas.RestoreState(); }
    TKeptCanvasState(const TKeptCanvasState&) = delete;
    TKeptCanvasState& operator=(const TKeptCanvasState&) = delete;

private:
    TCanvas& m_canvas;
};
