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

#include "comp/PlanHTML/PlanHTML.h"
#include "platform/core/Rect.h"

#include <QString>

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

// Where the painter puts the parts of an item, and what its mini-HTML caption and text have
// under a point. The mouse reads items through this, so that what it hits is what was drawn.
// All rectangles are in the same pixels as the rectangle given; empty when the part is not
// shown.
struct TItemHitTest
{
    TRect Item;       // the slot less the gap beside the item
    TRect CaptionBar; // the caption's background bar
    TRect DeleteGlyph;
    TRect AttachementGlyph;
    TRect URLGlyph;
    // One image cell of the planner's images as the item shows them; 0 without images.
    int ImageWidth = 0;
    int ImageHeight = 0;
    // The body text's area: below the caption and past a completion bar.
    TRect Text;
    // The caption's anchor under the point (empty for none) and its rectangle.
    QString CaptionAnchor;
    TRect CaptionAnchorRect;
    // The body text's anchor or form control under the point, when TextHitFound.
    TMarkupResults TextHit;
    bool TextHitFound = false;
};

// Lays item out in rect (the slot rectangle PaintPlannerItem gets) exactly as the painter
// does, without drawing anything, raising OnPlannerItemDraw or touching the item's paint
// marks, and hit-tests point against its mini-HTML caption and text. dpi is the device's
// (the grid's) logical resolution.
TItemHitTest HitTestPlannerItem(TCustomPlanner& planner, TPlannerItem& item, const TRect& rect,
                                TPoint point, int dpi);
