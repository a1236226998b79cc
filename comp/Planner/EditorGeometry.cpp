// Where the in-place editors go over an item: inside its shape, below its caption and images,
// beside its track bar and completion bar, so that the text being edited stands where the
// item's text was drawn. One set of rules for the grid in each layout, one for the header.
#include "comp/Planner/InplaceEditing.h"
#include "comp/Planner/PlannerItem.h"
#include "platform/gfx/Canvas.h"
#include "platform/gfx/ImageList.h"

#include <QImage>
#include <algorithm>

namespace {

int textHeight(const TFont& font)
{
    QImage image(1, 1, QImage::Format_RGB32);
    TCanvas canvas(&image);
    canvas.Font().Assign(font);
    return canvas.TextHeight(QStringLiteral("gh"));
}

bool hasCaption(const TPlannerItem& item)
{
    return item.CaptionType() != TCaptionType::ctNone;
}

// Whether the item shows pictures from the planner's image list.
TImageList* itemImages(TCustomPlanner& planner, TPlannerItem& item)
{
    TImageList* images = planner.PlannerImages();
    if (images && (item.ImageID() >= 0 || !item.IntList().empty()))
        return images;
    return nullptr;
}

} // namespace

std::optional<TEditorGeometry> GridEditorGeometry(TPlannerGrid& grid, TPlannerItem& item,
                                                  const TRect& cellRect)
{
    TCustomPlanner& planner = grid.Planner();
    const bool turned = planner.Horizontal();
    const int first = grid.FirstVisibleCell();
    const int shown = turned ? grid.VisibleColCount() : grid.VisibleRowCount();
    const int from = std::max(item.ItemBegin(), first);
    const int to = std::min(item.ItemEnd(), first + std::max(shown, 1));
    if (from >= to)
        return std::nullopt;
    const int line = grid.PositionToLine(item.ItemPos());
    // An item that begins above the view is edited from its first cell in view, which the
    // caller cannot pass: the grid has no rectangle for a cell scrolled out.
    TRect r = cellRect;
    if (r.IsEmpty() || item.ItemBegin() < first)
        r = turned ? grid.CellRect(from, line) : grid.CellRect(line, from);
    if (r.IsEmpty())
        return std::nullopt;
    const int cellExtent = turned ? grid.ColWidths(from) : grid.RowHeights(from);
    const int visible = to - from;

    // The item's side-by-side slot.
    if (item.Conflicts() > 1) {
        const int slot = grid.PositionExtent(item.ItemPos()) / item.Conflicts();
        if (turned) {
            r.Top += slot * item.ConflictPos();
            r.Bottom = r.Top + slot;
        } else {
            r.Left += slot * item.ConflictPos();
            r.Right = r.Left + slot;
        }
    }

    // The slot before the shape takes its part; the turned layout measures from it.
    const TRect slot = r;
    int h = 4;
    int imageCaption = 0;
    int inset = 0;
    int shapeInset = 0;
    int bottomCut = 0;
    const int track =
        item.Shape() == TPlannerShape::psRect && item.TrackVisible() ? planner.TrackWidth() : 0;
    switch (item.Shape()) {
    case TPlannerShape::psRounded:
        shapeInset = 3;
        r.Top += 2;
        bottomCut = 6;
        break;
    case TPlannerShape::psHexagon:
        shapeInset = 10;
        r.Top += 4;
        bottomCut = 6;
        break;
    case TPlannerShape::psSkin: {
        const int sx = planner.Skin().SkinX();
        const int sy = planner.Skin().SkinY();
        r = {r.Left + sx, r.Top + sy, r.Right - sx, r.Bottom - sy};
        bottomCut = sy;
        break;
    }
    default:
        break;
    }
    inset = shapeInset;
    if (item.Shadow()) {
        inset += 1;
        bottomCut += 3;
    }
    if (item.CompletionDisplay() == TCompletionDisplay::cdVertical)
        inset += 12;
    int imageOffset = 0;
    if (TImageList* images = itemImages(planner, item)) {
        imageOffset = images->Width() + 4;
        if (hasCaption(item))
            imageCaption = images->Height() + 6;
    }
    const bool horizontalImages = item.ImagePosition() == TItemImagePosition::ipHorizontal;
    if (hasCaption(item) || (item.IntList().size() > 1 && horizontalImages)) {
        h = textHeight(item.CaptionFont()) + 6;
        // Side by side, the pictures stand in the caption bar, not beside the text.
        if (horizontalImages)
            imageOffset = 0;
    }
    h = std::max(h, imageCaption);
    int textOffset = 0;
    if (item.ItemBegin() >= first) {
        textOffset = h + 2;
        if (item.CompletionDisplay() == TCompletionDisplay::cdHorizontal)
            textOffset += 12;
    }

    TEditorGeometry g;
    const int gap = planner.ItemGap();
    if (turned) {
        // The time runs across: the editors lie below the track band over the cells in view.
        const int left = slot.Left + 3 + imageOffset + inset;
        const int top = slot.Top + planner.TrackWidth() + shapeInset + 2;
        const int right = slot.Left + cellExtent * visible;
        const int height = slot.Height() - gap - planner.TrackWidth() - inset - textOffset;
        const TRect all = Bounds(left, top, right - left, height);
        g.Rich = g.Memo = g.Edit = g.Custom = all;
        return g;
    }
    const int width = r.Width() - track - gap - imageOffset - 2 * inset - 3;
    const int left = r.Left + track + imageOffset + inset;
    g.Rich = Bounds(left + 1, r.Top + h + 6, width,
                    cellExtent * (item.ItemEnd() - item.ItemBegin()) - h - 10);
    g.Memo = Bounds(left, r.Top + textOffset, r.Width() - track - gap - imageOffset - inset - 4,
                    cellExtent * visible - bottomCut - textOffset - 4);
    g.Edit = Bounds(left + 1, r.Top + textOffset, width, cellExtent * visible - textOffset - 2);
    g.Custom =
        Rect(left + 1, r.Top + textOffset, r.Right - track - gap - imageOffset - 2 * inset - 3,
             cellExtent * visible + r.Top - h - 10);
    return g;
}

TEditorGeometry HeaderEditorGeometry(TCustomPlanner& planner, TPlannerItem& item,
                                     const TRect& itemRect)
{
    int inset = 0;
    if (item.Shape() == TPlannerShape::psRounded)
        inset = 4;
    else if (item.Shape() == TPlannerShape::psHexagon)
        inset = 10;
    int imageWidth = 0;
    int imageHeight = 0;
    if (TImageList* images = itemImages(planner, item)) {
        imageWidth = images->Width() + 2;
        imageHeight = images->Height() + 2;
    }
    int band = 0;
    if (hasCaption(item)) {
        band = textHeight(item.CaptionFont()) + 2;
        // The pictures then stand in the caption band.
        imageWidth = 0;
    }
    band = std::max(band, imageHeight);
    const int itemHeight = planner.Header().ItemHeight();
    const TRect& r = itemRect;
    TEditorGeometry g;
    g.Rich = Bounds(r.Left, r.Top + band + 3, r.Width() - 3, itemHeight - 3);
    g.Memo =
        Bounds(r.Left + imageWidth + inset + 1, r.Top + band + 3, r.Width() - 3, itemHeight - 6);
    g.Edit = g.Memo;
    g.Custom = Rect(r.Left + 3, r.Top + band + 3, r.Right - 3, r.Top + itemHeight - 6);
    return g;
}
