// Completion bar geometry and painting (see CompletionBar.h).
#include "comp/Planner/CompletionBar.h"

#include "comp/planutil/PlanUtil.h"
#include "platform/gfx/Canvas.h"

#include <algorithm>
#include <cmath>

TCompletionLook TCompletionLook::ItemLook()
{
    TCompletionLook look;
    look.LevelColor.fill(clRed);
    look.LevelColorTo.fill(clRed);
    look.BorderColor = clGray;
    look.Background = clWhite;
    look.Smooth = false;
    look.Steps = 8;
    return look;
}

namespace {

// Halves round up: 2.5 gives 3, and 2.4 gives 2.
int roundHalfUp(double v)
{
    return int(std::floor(v + 0.5));
}

// Builds rectangles along the bar: `from` and `to` count pixels from the bar's start edge
// (the left, or the bottom when vertical), inset pixels in from the frame across it.
struct BarAxis
{
    TRect frame;
    bool vertical;

    // For a horizontal frame {0, 0, 100, 12}, span(1, 50, 1) is {1, 1, 50, 11}; for a vertical
    // frame {0, 0, 12, 100} it is {1, 50, 11, 99}, counted up from the bottom.
    TRect span(int from, int to, int inset) const
    {
        if (vertical)
            return {frame.Left + inset, frame.Bottom - to, frame.Right - inset,
                    frame.Bottom - from};
        return {frame.Left + from, frame.Top + inset, frame.Left + to, frame.Bottom - inset};
    }
    // Pixels along the bar between the frame's two borders.
    int length() const
    {
        // A frame 100 pixels long gives 98.
        return (vertical ? frame.Bottom - frame.Top : frame.Right - frame.Left) - 2;
    }
};

int levelFor(int percent, const TCompletionLook& look)
{
    // With the defaults 50 and 80, 49 is level 0, 79 is level 1, 80 to 99 are level 2 and 100 is
    // level 3.
    if (percent < look.Level1Perc)
        return 0;
    if (percent < look.Level2Perc)
        return 1;
    if (percent > 99)
        return 3;
    return 2;
}

} // namespace

TCompletionBarLayout LayoutCompletionBar(const TRect& r, int percent, const TCompletionLook& look,
                                         bool vertical)
{
    TCompletionBarLayout out;
    out.Frame = r;
    out.FrameColor = look.Background;
    out.OutlineColor = look.ShowBorder ? look.BorderColor : look.Background;
    // Input out of range is clamped before the text is built too, so 130 shows "100%".
    const int a = std::clamp(percent, 0, 100);
    if (look.ShowPercentage) {
        out.Text = QString::number(a) + QLatin1Char('%');
        out.TextRotated = vertical;
    }
    if (a <= 0)
        return out;
    const BarAxis axis{r, vertical};
    const int L = axis.length();
    // A frame with no inner pixels gets no blocks. Ends are exclusive, so L + 1 is the far
    // border's offset, 99 for L = 98.
    if (L <= 0)
        return out;
    // Nothing may reach the far border.
    auto clampEnd = [&](int end) { return std::min(end, L + 1); };

    if (look.Stacked) {
        // Each row is the percent range that one level covers; for a = 90 with the defaults the
        // shares are 50, 30 and 10, and a share that comes out negative is skipped.
        const int shares[3][2] = {{0, std::min(a, look.Level1Perc)},
                                  {look.Level1Perc, std::min(a, look.Level2Perc)},
                                  {look.Level2Perc, a}};
        const int levels[3] = {0, 1, 3};
        int at = 1;
        for (int s = 0; s < 3; ++s) {
            const int share = shares[s][1] - shares[s][0];
            if (share <= 0)
                continue;
            // Each segment is rounded on its own, so with L = 98 the three segments end at 50, 79
            // and 89.
            int end = at + roundHalfUp(double(share) * L / 100.0);
            // At 100 the last segment is stretched to the border, closing any gap the rounded
            // shares leave.
            if (s == 2 && a == 100)
                end = L + 1;
            end = clampEnd(end);
            if (end > at)
                out.Blocks.push_back({axis.span(at, end, 1), levels[s]});
            at = end;
        }
        return out;
    }

    const int level = levelFor(a, look);
    if (look.Smooth) {
        // For a = 37 and L = 98, 36.26 rounds to 36, which gives span(1, 37, 1).
        const int len = roundHalfUp(a / 100.0 * L);
        if (len > 0)
            out.Blocks.push_back({axis.span(1, clampEnd(1 + len), 1), level});
        return out;
    }
    // m is the filled length in pixels; a = 5 with L = 98 gives 5, and so one block span(2, 7, 2).
    const int m = roundHalfUp(double(a) * L / 100.0);
    if (m < 10) {
        if (m > 1)
            out.Blocks.push_back({axis.span(2, clampEnd(2 + m), 2), level});
        return out;
    }
    int at = 2;
    // One 7-pixel block for every 9 pixels of m; m = 49 gives blocks starting at 2, 11, 20, 29 and
    // 38.
    for (int k = 0; k < m / 9; ++k, at += 9) {
        const int end = clampEnd(at + 7);
        if (end > at)
            out.Blocks.push_back({axis.span(at, end, 2), level});
    }
    // A remainder of 3 or more adds a shorter last block: m = 49 leaves 4, a block from 47 to 51.
    // A remainder of 1 or 2 pixels is dropped.
    if (m % 9 > 2) {
        const int end = clampEnd(at + m % 9);
        if (end > at)
            out.Blocks.push_back({axis.span(at, end, 2), level});
    }
    return out;
}

void DrawCompletionBar(TCanvas& canvas, const TRect& r, int percent, const TCompletionLook& look,
                       bool vertical)
{
    const TCompletionBarLayout bar = LayoutCompletionBar(r, percent, look, vertical);
    canvas.Brush().SetStyle(TBrushStyle::bsSolid);
    canvas.Brush().SetColor(bar.FrameColor);
    canvas.FillRect(bar.Frame);
    canvas.Brush().SetColor(bar.OutlineColor);
    canvas.FrameRect(bar.Frame);
    for (const TCompletionBlock& block : bar.Blocks) {
        const TColor color = look.LevelColor[std::size_t(block.Level)];
        const TColor colorTo = look.LevelColorTo[std::size_t(block.Level)];
        const TRect& b = block.Rect;
        if (!look.ShowGradient) {
            canvas.Brush().SetColor(color);
            canvas.FillRect(b);
            continue;
        }
        // Across the bar: the bands run along it, so the gradient steps across.
        if (vertical) {
            // For a block 10 pixels across, mid is Left + 5: the first half shades from ColorTo to
            // Color and the second half back.
            const int mid = b.Left + (b.Right - b.Left) / 2;
            GradientFill(canvas, colorTo, color, true, {b.Left, b.Top, mid, b.Bottom}, look.Steps);
            GradientFill(canvas, color, colorTo, true, {mid, b.Top, b.Right, b.Bottom}, look.Steps);
        } else {
            const int mid = b.Top + (b.Bottom - b.Top) / 2;
            GradientFill(canvas, colorTo, color, false, {b.Left, b.Top, b.Right, mid}, look.Steps);
            GradientFill(canvas, color, colorTo, false, {b.Left, mid, b.Right, b.Bottom},
                         look.Steps);
        }
    }
    if (!bar.Text.isEmpty()) {
        // 900 tenths of a degree is 90 degrees; the canvas font is turned back to 0 after drawing.
        canvas.Font().Assign(look.Font);
        if (bar.TextRotated)
            canvas.Font().SetOrientation(900);
        // Transparent, so the text lies over the blocks with no box behind it.
        canvas.SetBkMode(TBkMode::bkTransparent);
        TRect t = bar.Frame;
        canvas.DrawText(bar.Text, t, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
        if (bar.TextRotated)
            canvas.Font().SetOrientation(0);
    }
}
