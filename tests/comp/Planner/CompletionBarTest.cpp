// Completion bar geometry: which blocks a percentage gives, where they lie and in which level,
// for smooth, stepped and stacked bars in both directions; and that the painting follows it.
#include "comp/Planner/CompletionBar.h"

#include "support/CanvasImage.h"

#include <gtest/gtest.h>

namespace {

// Builds a look whose levels change at 50 and 80 percent; with it the table expects a smooth bar
// in level 0 at 30, level 1 at 60, level 2 at 90 and level 3 at 100.
TCompletionLook look(bool smooth, bool stacked)
{
    TCompletionLook l;
    l.Smooth = smooth;
    l.Stacked = stacked;
    l.Level1Perc = 50;
    l.Level2Perc = 80;
    return l;
}

} // namespace

TEST(CompletionBar, LayoutTable)
{
    // A 102-pixel frame leaves L = 100 pixels inside, so percentages read as pixels.
    const TRect frame{0, 0, 102, 10};
    struct Case
    {
        const char* what;
        int percent;
        bool smooth;
        bool stacked;
        bool vertical;
        std::vector<TCompletionBlock> blocks;
    };
    // Smooth blocks lie one pixel inside the frame, so 30 fills 1..31. Stepped blocks lie two
    // pixels in and are 7 wide with 2-pixel gaps: 23 gives 2..9, 11..18 and a partial 20..25. At
    // 20 the 2-pixel partial is dropped, and 1 percent gives nothing. Stacked segments break at 50
    // and 80, and the last one is in level 3.
    const std::vector<Case> cases = {
        {"nothing at 0", 0, true, false, false, {}},
        {"nothing below 0", -5, true, false, false, {}},
        {"smooth level 0", 30, true, false, false, {{{1, 1, 31, 9}, 0}}},
        {"smooth level 1", 60, true, false, false, {{{1, 1, 61, 9}, 1}}},
        {"smooth level 2", 90, true, false, false, {{{1, 1, 91, 9}, 2}}},
        {"smooth level 3 at 100", 100, true, false, false, {{{1, 1, 101, 9}, 3}}},
        {"stepped short: one block", 5, false, false, false, {{{2, 2, 7, 8}, 0}}},
        {"stepped too short for a block", 1, false, false, false, {}},
        {"stepped 20: two blocks, a partial of 2 left out",
         20,
         false,
         false,
         false,
         {{{2, 2, 9, 8}, 0}, {{11, 2, 18, 8}, 0}}},
        {"stepped 23: two blocks and a partial of 5",
         23,
         false,
         false,
         false,
         {{{2, 2, 9, 8}, 0}, {{11, 2, 18, 8}, 0}, {{20, 2, 25, 8}, 0}}},
        {"stacked 90: three segments",
         90,
         true,
         true,
         false,
         {{{1, 1, 51, 9}, 0}, {{51, 1, 81, 9}, 1}, {{81, 1, 91, 9}, 3}}},
        {"stacked 40: level 0 only", 40, true, true, false, {{{1, 1, 41, 9}, 0}}},
        {"stacked 100 ends at the frame",
         100,
         true,
         true,
         false,
         {{{1, 1, 51, 9}, 0}, {{51, 1, 81, 9}, 1}, {{81, 1, 101, 9}, 3}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const TCompletionBarLayout bar =
            LayoutCompletionBar(frame, c.percent, look(c.smooth, c.stacked), c.vertical);
        EXPECT_EQ(bar.Blocks, c.blocks);
        // The frame comes back unchanged in every case.
        EXPECT_EQ(bar.Frame, frame);
    }
}

TEST(CompletionBar, VerticalBarsGrowFromTheBottom)
{
    const TRect frame{0, 0, 10, 102};
    const TCompletionBarLayout bar = LayoutCompletionBar(frame, 30, look(true, false), true);
    ASSERT_EQ(bar.Blocks.size(), 1u);
    // The block keeps one pixel off the bottom at 101 and reaches 30 pixels up, to 71.
    EXPECT_EQ(bar.Blocks[0].Rect, (TRect{1, 71, 9, 101}));
}

TEST(CompletionBar, BorderTextAndItemLook)
{
    TCompletionLook l = look(true, false);
    l.ShowPercentage = true;
    l.ShowBorder = false;
    // A vertical bar rotates its percentage text, and with the border hidden the outline takes the
    // background colour.
    const TCompletionBarLayout bar = LayoutCompletionBar({0, 0, 52, 10}, 42, l, true);
    EXPECT_EQ(bar.Text, "42%");
    EXPECT_TRUE(bar.TextRotated);
    EXPECT_EQ(bar.OutlineColor, l.Background);

    // The item look is stepped, framed in gray on white, with every level red.
    const TCompletionLook item = TCompletionLook::ItemLook();
    EXPECT_FALSE(item.Smooth);
    EXPECT_EQ(item.BorderColor, clGray);
    EXPECT_EQ(item.Background, clWhite);
    for (TColor c : item.LevelColor)
        EXPECT_EQ(c, clRed);
}

TEST(CompletionBar, PaintingFollowsTheLayout)
{
    CanvasImage image(120, 20, clBlack);
    const TRect frame{5, 5, 107, 15};
    DrawCompletionBar(image.Canvas(), frame, 0, TCompletionLook::ItemLook(), false);
    // An empty bar is still framed.
    EXPECT_EQ(image.Pixel(5, 5), clGray);
    // Inside the frame the white background is painted even at 0 percent.
    EXPECT_EQ(image.Pixel(50, 10), clWhite);

    // This frame starts at x 5, so the stepped blocks for 23 move to 7..14, 16..23 and 25..30, and
    // x 15 lies in the first gap.
    DrawCompletionBar(image.Canvas(), frame, 23, TCompletionLook::ItemLook(), false);
    const TCompletionBarLayout bar =
        LayoutCompletionBar(frame, 23, TCompletionLook::ItemLook(), false);
    // Each laid-out block must be red over its whole area, so painting and layout agree pixel for
    // pixel.
    for (const TCompletionBlock& block : bar.Blocks)
        EXPECT_EQ(image.Count(clRed, block.Rect),
                  (block.Rect.Right - block.Rect.Left) * (block.Rect.Bottom - block.Rect.Top));
    // Between two blocks the background shows.
    EXPECT_EQ(image.Pixel(frame.Left + 10, 10), clWhite);
}
