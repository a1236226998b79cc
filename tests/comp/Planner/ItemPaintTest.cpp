// The item painter on its own: each shape's outline, shadow, a gradient body, the track bar
// and TrackOnly, the caption and what the painter writes back into the item, the body text's
// kinds, the repaint mark, and the continuation arrows.
#include "PaintFixture.h"
#include "comp/Planner/ItemTools.h"
#include "comp/Planner/PlannerOptions.h"
#include "platform/gfx/Bitmap.h"
#include "platform/gfx/Rtf.h"
#include "support/CanvasImage.h"

#include <set>

namespace {

constexpr TColor Cell = 0x00F0F0F0;

class ItemPaint : public PaintFixture
{
protected:
    // Paints the item into r on a picture of the cell colour.
    CanvasImage& paint(TPlannerItem& item, const TRect& r)
    {
        image = std::make_unique<CanvasImage>(120, 120, Cell);
        image->Canvas().Brush().SetColor(Cell);
        item.SetRepainted(false);
        PaintPlannerItem(*planner, image->Canvas(), r, item, false, false);
        return *image;
    }
    std::unique_ptr<CanvasImage> image;
    const TRect box{10, 10, 90, 90};
};

class RecordingTool : public TCustomItemDrawTool
{
public:
    void DrawItem(TPlannerItem&, TCanvas& canvas, bool, bool, const TRect& rect) override
    {
        ++calls;
        canvas.Brush().SetColor(clLime);
        canvas.FillRect(rect);
    }
    int calls = 0;
};

} // namespace

TEST_F(ItemPaint, ShapeOutlines)
{
    struct Case
    {
        const char* what;
        TPlannerShape shape;
        TPoint outline; // a pixel of the outline
        TPoint corner;  // a pixel of the rectangle's corner the shape leaves to the cell
        TPoint body;
    };
    const Case cases[] = {
        {"rectangle", TPlannerShape::psRect, {50, 10}, {-1, -1}, {50, 50}},
        {"rectangle's right edge", TPlannerShape::psRect, {89, 50}, {-1, -1}, {50, 50}},
        {"rounded", TPlannerShape::psRounded, {50, 11}, {10, 11}, {50, 50}},
        {"hexagon", TPlannerShape::psHexagon, {11, 49}, {12, 12}, {50, 50}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TPlannerItem& item = add(2, 4);
        item.SetShape(c.shape);
        item.SetColor(clRed);
        item.SetBorderColor(clBlue);
        CanvasImage& img = paint(item, box);
        EXPECT_EQ(img.Pixel(c.outline.X, c.outline.Y), clBlue);
        EXPECT_EQ(img.Pixel(c.body.X, c.body.Y), clRed);
        if (c.corner.X >= 0) {
            EXPECT_EQ(img.Pixel(c.corner.X, c.corner.Y), Cell);
        }
        // Nothing outside the rectangle.
        EXPECT_EQ(img.InkBounds().Right <= box.Right && img.InkBounds().Bottom <= box.Bottom, true);
        items().Clear();
    }
}

TEST_F(ItemPaint, ToolItemsDrawThroughTheirToolOnly)
{
    RecordingTool tool;
    TPlannerItem& item = add(2, 4);
    item.SetShape(TPlannerShape::psTool);
    item.SetCaptionType(TCaptionType::ctText);
    item.SetCaptionText("caption");
    CanvasImage& img = paint(item, box);
    EXPECT_EQ(img.Ink(), 0); // no tool: nothing at all
    item.SetDrawTool(&tool);
    CanvasImage& drawn = paint(item, box);
    EXPECT_EQ(tool.calls, 1);
    EXPECT_EQ(drawn.Count(clLime), 80 * 80);
}

TEST_F(ItemPaint, ShadowAndItsSpareCorners)
{
    TPlannerItem& item = add(2, 4);
    item.SetShadow(true);
    item.SetColor(clRed);
    planner->SetShadowColor(clBlack);
    CanvasImage& img = paint(item, box);
    EXPECT_EQ(img.Pixel(88, 50), clBlack); // right strip
    EXPECT_EQ(img.Pixel(50, 88), clBlack); // bottom strip
    EXPECT_EQ(img.Pixel(88, 11), Cell);    // top-right corner left to the cell
    EXPECT_EQ(img.Pixel(11, 88), Cell);    // bottom-left corner likewise
    EXPECT_EQ(img.Pixel(86, 50), clBlack); // the body's outline moved 3 pixels in
}

TEST_F(ItemPaint, GradientBodyRunsTopToBottom)
{
    TPlannerItem& item = add(2, 4);
    item.SetColor(clWhite);
    item.SetColorTo(clBlack);
    CanvasImage& img = paint(item, box);
    std::set<TColor> shades;
    for (int y = 12; y < 88; ++y)
        shades.insert(img.Pixel(50, y));
    EXPECT_GT(shades.size(), 30u);
    const TColor top = ColorToRGB(img.Pixel(50, 12));
    const TColor bottom = ColorToRGB(img.Pixel(50, 87));
    EXPECT_GT(top & 0xFF, 0xE0u);
    EXPECT_LT(bottom & 0xFF, 0x20u);
    // Along a band the colour is one.
    EXPECT_EQ(img.Pixel(20, 40), img.Pixel(80, 40));
}

TEST_F(ItemPaint, TrackBarAndTrackOnly)
{
    TPlannerItem& item = add(2, 4);
    item.SetColor(clRed);
    item.SetTrackVisible(true);
    item.SetTrackColor(clBlue);
    CanvasImage& img = paint(item, box);
    EXPECT_EQ(img.Count(clBlue, {10, 10, 14, 90}), 4 * 80);
    EXPECT_EQ(img.Pixel(20, 50), clRed);

    planner->SetTrackOnly(true);
    CanvasImage& only = paint(item, box);
    EXPECT_EQ(only.Count(clBlue, {10, 10, 14, 90}), 4 * 80);
    EXPECT_EQ(only.Pixel(20, 50), Cell);
}

TEST_F(ItemPaint, MarksAndValuesWrittenBack)
{
    TPlannerItem& item = add(2, 4);
    item.SetCaptionType(TCaptionType::ctText);
    item.SetCaptionText("Caption");
    item.Text().Add("one two three four five six seven eight nine ten eleven twelve thirteen "
                    "fourteen fifteen sixteen seventeen eighteen nineteen twenty");
    paint(item, box);
    EXPECT_TRUE(item.Repainted());
    EXPECT_GT(item.CaptionHeight(), 5);
    EXPECT_TRUE(item.TextTruncated());

    // Once marked it is left alone.
    CanvasImage again(120, 120, Cell);
    PaintPlannerItem(*planner, again.Canvas(), box, item, false, false);
    EXPECT_EQ(again.Ink(), 0);

    // An empty item is never painted.
    TPlannerItem& empty = add(5, 6);
    empty.SetItemEnd(5);
    ASSERT_EQ(empty.ItemBegin(), empty.ItemEnd());
    EXPECT_EQ(paint(empty, box).Ink(), 0);

    item.Text().Clear();
    item.Text().Add("short");
    paint(item, box);
    EXPECT_FALSE(item.TextTruncated());
}

TEST_F(ItemPaint, BodyTextKinds)
{
    TPlannerItem& item = add(2, 4);
    item.SetColor(clWhite);
    item.Font().SetColor(clBlack);
    planner->SetURLColor(clBlue);
    struct Case
    {
        const char* what;
        QString text;
        bool anchorColour;
    };
    const Case cases[] = {
        {"plain text, tags shown as written", "a <a href=\"x\">link", false},
        {"mini-HTML: an anchor in the URL colour", "<a href=\"x\">link</a>", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        item.Text().Clear();
        item.Text().Add(c.text);
        CanvasImage& img = paint(item, box);
        EXPECT_EQ(img.Count(clBlue) > 0, c.anchorColour);
        EXPECT_GT(img.Count(clBlack), 0);
    }
    // OnItemText may replace the text just before it is drawn.
    planner->OnItemText = [](TCustomPlanner&, TPlannerItem&, QString& text) { text.clear(); };
    CanvasImage& img = paint(item, box);
    EXPECT_EQ(img.Count(clBlack, {14, 16, 86, 86}), 0);
}

TEST_F(ItemPaint, RichTextBodyGoesThroughTheRtfRenderer)
{
    TPlannerItem& item = add(2, 4);
    item.SetColor(clWhite);
    const QString rtf = "{\\rtf1\\ansi {\\b Hello} world}";
    item.Text().Add(rtf);
    CanvasImage& img = paint(item, box);
    // The body's text rectangle (2 and 4 pixels in, 2 below the missing caption) inset by 2.
    const TRect text{14, 18, 86, 84};
    CanvasImage expected(120, 120, clWhite);
    expected.Canvas().Font().Assign(item.Font());
    expected.Canvas().Brush().SetColor(clWhite);
    DrawRtf(expected.Canvas(), text, rtf);
    ASSERT_GT(expected.Ink(text), 0);
    for (int y = text.Top; y < text.Bottom; ++y)
        for (int x = text.Left; x < text.Right; ++x)
            ASSERT_EQ(img.Pixel(x, y), expected.Pixel(x, y)) << x << "," << y;
}

TEST_F(ItemPaint, ContinuationArrows)
{
    TPlannerItem& item = add(2, 4);
    item.SetColor(clWhite);
    item.SetBeginOffset(2);
    CanvasImage& img = paint(item, box);
    // Up chevrons at x = right - TrackWidth - 4, y = top + TrackWidth.
    const int x = 90 - 4 - 4;
    const int y = 10 + 4;
    EXPECT_GT(img.Count(clBlue, {x - 1, y - 1, x + 8, y + 9}), 10);
    EXPECT_EQ(img.Count(clBlue, {x - 1, 70, x + 8, 90}), 0);
    item.SetBeginOffset(0);
    item.SetEndOffset(1);
    CanvasImage& down = paint(item, box);
    EXPECT_EQ(down.Count(clBlue, {x - 1, y - 1, x + 8, y + 9}), 0);
    EXPECT_GT(down.Count(clBlue, {x - 1, 90 - 4 - 8 - 1, x + 8, 90}), 10);
}

TEST_F(ItemPaint, SkinPiecesStretchOverTheItem)
{
    // Each piece is one colour but for its bottom-left pixel, whose colour is see-through.
    auto piece = [](int w, int h, TColor color) {
        TBitmap b(w, h);
        b.Canvas().Brush().SetColor(color);
        b.Canvas().FillRect({0, 0, w, h});
        b.Canvas().SetPixels(0, h - 1, clFuchsia);
        return b;
    };
    TPlannerSkin& skin = planner->Skin();
    skin.SkinTop().Assign(piece(10, 6, clRed));
    skin.SkinCenter().Assign(piece(10, 6, clLime));
    skin.SkinBottom().Assign(piece(10, 6, clBlue));
    TPlannerItem& item = add(2, 4);
    item.SetShape(TPlannerShape::psSkin);
    CanvasImage& img = paint(item, box);
    EXPECT_EQ(img.Pixel(50, 11), clRed); // top piece, stretched across
    EXPECT_EQ(img.Pixel(85, 11), clRed);
    EXPECT_EQ(img.Pixel(50, 50), clLime); // centre piece, stretched down
    EXPECT_EQ(img.Pixel(50, 87), clBlue); // bottom piece, ending at the bottom
    EXPECT_EQ(img.Pixel(10, 89), Cell);   // the see-through corner
    EXPECT_EQ(img.Count(clFuchsia), 0);
}
