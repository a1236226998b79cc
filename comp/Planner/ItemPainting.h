// The item painter: draws one planner item into its rectangle on the grid's canvas (the
// cell painter computes the rectangle from the item's cells and its side-by-side slot; the
// header calls it for items shown there). It draws, in this order, the shadow, the track
// bar, the body in the item's shape and colours, the caption bar with its images and link,
// attachment and delete glyphs, the completion bar, the body text (plain, mini-HTML or rich
// text) and the arrows that say the item runs on beyond the displayed cells.
//
// With the side bar on top the rectangle is the transposed one: the gap beside the item is
// taken from its bottom, the track bar runs along its top, and the arrows point left and
// right; everything inside the body follows the same rules.
//
// What the painter learns is written back into the item: Repainted (so later cells of the
// same paint pass leave it alone), CaptionHeight and TextTruncated.
#pragma once

#include "platform/core/Rect.h"

class TCanvas;
class TCustomPlanner;
class TPlannerItem;

// Paints item into rect. Returns at once when the item is already marked Repainted or covers
// no cell (ItemBegin equal to ItemEnd). selected is handed to OnPlannerItemDraw and nothing
// else; printing leaves the item's marks alone. The canvas's pen, brush, font and clip are
// as on entry afterwards.
void PaintPlannerItem(TCustomPlanner& planner, TCanvas& canvas, const TRect& rect,
                      TPlannerItem& item, bool selected, bool printing);

// Draws the up (down) continuation chevrons at x, y: two stacked chevrons 6 pixels wide in
// clBlue, pen width 2; left and right ones for the side bar on top.
void DrawContinuationArrows(TCanvas& canvas, int x, int y, bool before, bool horizontal);
