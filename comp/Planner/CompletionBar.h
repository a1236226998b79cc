// The completion bar: a framed progress bar that items show inside their body and the footer
// shows per position. Where its blocks lie and in which colours is worked out by
// LayoutCompletionBar as plain geometry, so that it can be checked without drawing;
// DrawCompletionBar paints that layout.
//
// The bar runs left to right, or bottom to top when vertical. Smooth and stacked bars fill
// from 1 pixel inside the frame; stepped bars are 7-pixel blocks 2 pixels apart, starting and
// keeping 2 pixels inside the frame across the bar.
#pragma once

#include "platform/core/Color.h"
#include "platform/core/Rect.h"
#include "platform/gfx/Font.h"

#include <QString>
#include <array>
#include <vector>

class TCanvas;

// How a completion bar looks. Levels 0 to 3 colour the bar by the percentage: level 0 below
// Level1Perc, level 1 below Level2Perc, level 3 at 100, else level 2.
struct TCompletionLook
{
    std::array<TColor, 4> LevelColor{clLime, clYellow, clRed, clBlue};
    std::array<TColor, 4> LevelColorTo{clLime, clYellow, clRed, clBlue};
    int Level1Perc = 50;
    int Level2Perc = 80;
    TColor BorderColor = clGray;
    bool ShowBorder = true;
    // Stacked: one segment per level reached instead of one bar in the level's colour.
    bool Stacked = false;
    bool ShowPercentage = false;
    TFont Font;
    // Smooth: one bar; else stepped blocks.
    bool Smooth = true;
    bool ShowGradient = false;
    int Steps = 8;
    TColor Background = clWhite;

    // The bar an item shows: red on white in a grey border, one level, stepped, no text.
    static TCompletionLook ItemLook();
};

// One filled block or segment of the bar, in the colours of its level.
struct TCompletionBlock
{
    TRect Rect;
    int Level = 0;
    friend bool operator==(const TCompletionBlock&, const TCompletionBlock&) = default;
};

struct TCompletionBarLayout
{
    TRect Frame;
    TColor FrameColor = clWhite;   // the frame's inside
    TColor OutlineColor = clWhite; // the border colour, or the background without a border
    std::vector<TCompletionBlock> Blocks;
    // Empty without the percentage text; centred in Frame, turned by 90 degrees when vertical.
    QString Text;
    bool TextRotated = false;
};

// The bar for percent (clamped to 0..100) in r.
TCompletionBarLayout LayoutCompletionBar(const TRect& r, int percent, const TCompletionLook& look,
                                         bool vertical);

// Paints LayoutCompletionBar's result. Gradient blocks go from ColorTo to Color over the
// first half across the bar and back over the second, in look.Steps bands each.
void DrawCompletionBar(TCanvas& canvas, const TRect& r, int percent, const TCompletionLook& look,
                       bool vertical);
