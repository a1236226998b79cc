// The item painter (see ItemPainting.h).
#include "comp/Planner/ItemPainting.h"

#include "comp/PictureContainer/HTMLPicture.h"
#include "comp/PlanHTML/PlanHTML.h"
#include "comp/Planner/CompletionBar.h"
#include "comp/Planner/ItemTools.h"
#include "comp/Planner/Planner.h"
#include "comp/Planner/PlannerOptions.h"
#include "comp/planutil/PlanUtil.h"
#include "platform/core/Exceptions.h"
#include "platform/core/RaiseEvent.h"
#include "platform/gfx/Bitmap.h"
#include "platform/gfx/Canvas.h"
#include "platform/gfx/CanvasState.h"
#include "platform/gfx/ImageList.h"
#include "platform/gfx/Rtf.h"

#include <QCursor>
#include <QImage>
#include <QPaintDevice>
#include <algorithm>
#include <array>
#include <cmath>

namespace {

// Number of colour bands GradientFill is given for the item body and for the caption bar.
constexpr int BodyGradientSteps = 64;
constexpr int CaptionGradientSteps = 32;
// Glyphs in the caption only while more than this many pixels are left for its text.
constexpr int GlyphRoom = 32;

// Rounds halves upward for negative values too: -2.5 gives floor(-2.0) = -2, where std::round
// would give -3.
int roundHalfUp(double v)
{
    return int(std::floor(v + 0.5));
}

// Falls back to 96 when the canvas has no device or the device reports no positive resolution; 96
// is the base every size below is scaled from, so at 96 images and the track keep their nominal
// size.
int deviceDpi(TCanvas& canvas, bool vertical)
{
    const QPaintDevice* device = canvas.Device();
    if (!device)
        return 96;
    const int dpi = vertical ? device->logicalDpiY() : device->logicalDpiX();
    return dpi > 0 ? dpi : 96;
}

// Leaves the brush solid and in the given colour, so drawing that follows without setting the
// brush inherits both.
void fill(TCanvas& canvas, const TRect& r, TColor color)
{
    canvas.Brush().SetStyle(TBrushStyle::bsSolid);
    canvas.Brush().SetColor(color);
    canvas.FillRect(r);
}

// A colour's channels at half their intensity, for the dark side of the track's bumps.
TColor halfIntensity(TColor color)
{
    // ColorToRGB resolves system colours first; masking with 0xFEFEFE clears each channel's low
    // bit so the shift cannot carry one channel's bit into its neighbour, e.g. 0x80FF40 becomes
    // 0x80FE40 and then 0x407F20.
    const TColor rgb = ColorToRGB(color);
    return (rgb & 0x00FEFEFE) >> 1;
}

// One piece of a skin: its left half at the left edge, a 2-pixel slice from its middle
// stretched over the rest, its right half at the right edge; the colour of its bottom-left
// pixel shows the background through.
void drawSkinPiece(TCanvas& canvas, const TBitmap& piece, const TRect& dest)
{
    // An empty bitmap or a destination without width or height draws nothing.
    if (piece.Empty() || dest.Right <= dest.Left || dest.Bottom <= dest.Top)
        return;
    // The transparency settings go on a copy, so the skin's own bitmap is left as it was.
    TBitmap masked(piece);
    masked.SetTransparentMode(TTransparentMode::tmAuto);
    masked.SetTransparent(true);
    const QImage& image = masked.TransparentImage();
    const int w = image.width();
    const int h = image.height();
    const int half = w / 2;
    const int destW = dest.Right - dest.Left;
    // A destination narrower than the bitmap clamps the pieces: w = 20, destW = 15 gives half =
    // 10, leftW = 10 and rightW = 5, so no middle is drawn and the right piece is the bitmap's
    // last 5 columns.
    const int leftW = std::min(half, destW);
    const int rightW = std::min(w - half, destW - leftW);
    canvas.StretchDrawImage({dest.Left, dest.Top, dest.Left + leftW, dest.Bottom},
                            image.copy(0, 0, leftW, h));
    const int midLeft = dest.Left + leftW;
    const int midRight = dest.Right - rightW;
    // The middle slice starts one column left of the centre and is 2 columns wide, or 1 for a
    // bitmap one pixel wide, where half - 1 is clamped to column 0.
    if (midRight > midLeft)
        canvas.StretchDrawImage({midLeft, dest.Top, midRight, dest.Bottom},
                                image.copy(std::max(0, half - 1), 0, std::min(2, w), h));
    if (rightW > 0)
        canvas.StretchDrawImage({midRight, dest.Top, dest.Right, dest.Bottom},
                                image.copy(w - rightW, 0, rightW, h));
}

// A glyph whose top-left pixel's colour is see-through.
void drawGlyph(TCanvas& canvas, int x, int y, const TBitmap& glyph)
{
    // Fixed transparency with the colour read from pixel (0, 0), on a copy so the planner's glyph
    // bitmap keeps its settings.
    TBitmap see(glyph);
    see.SetTransparentMode(TTransparentMode::tmFixed);
    see.SetTransparentColor(FromQColor(glyph.Image().pixelColor(0, 0)));
    see.SetTransparent(true);
    canvas.Draw(x, y, see);
}

// The painter's state for one item.
class ItemPainter
{
public:
    // The orientation is read once here; every part below takes it from m_horizontal.
    ItemPainter(TCustomPlanner& planner, TCanvas& canvas, TPlannerItem& item, bool printing)
        : m_planner(planner), m_canvas(canvas), m_item(item), m_printing(printing),
          m_horizontal(planner.Horizontal())
    {}
    // Lays out without drawing, writing where the parts go into hit (see HitTestPlannerItem).
    void RecordInto(TItemHitTest& hit, TPoint point)
    {
        // Must be called before Paint; with m_hit set, Paint skips the custom draw handler, the
        // glyph bitmaps and every write to the item's stored state (repainted mark, caption
        // height, truncation), and records rectangles into hit instead.
        m_hit = &hit;
        m_point = point;
    }

    void Paint(TRect r, bool selected);

private:
    // Flashing items show the flash colours only during the planner's on phase.
    bool flashOn() const { return m_item.Flashing() && m_planner.FlashPhase(); }
    bool showsSelected() const
    {
        // Items shown in the header of a planner on its side never look selected.
        if (m_horizontal && m_item.InHeader())
            return false;
        // Selection colours need both Selected and ShowSelection.
        return m_item.Selected() && m_item.ShowSelection();
    }
    void shadow(TRect& r);
    void trackBar(TRect& r);
    void bumps(const TRect& track, TColor color);
    void fillBody(const TRect& r);
    void shape(TRect& r);
    void caption(TRect& text);
    void images(const TRect& text, int& captionLeft);
    int glyphs(const TRect& captionText);
    void bodyText(const TRect& text);
    void arrows(const TRect& item);

    TCustomPlanner& m_planner;
    TCanvas& m_canvas;
    TPlannerItem& m_item;
    bool m_printing;
    bool m_horizontal;
    // The brush colour on entry to Paint, taken as the cell's background.
    TColor m_cellColor = clWhite;
    TColor m_body = clWhite;
    // clNone means no gradient for the body.
    TColor m_bodyTo = clNone;
    // The body's fill: the item colour, replaced by the current-item or flash colour in Paint.
    TColor m_brushColor = clWhite;
    TColor m_outline = clSilver;
    // Image cell, scaled to the device; 0 without images.
    int m_imageW = 0;
    int m_imageH = 0;
    // True when the planner has images and the item lists further image indexes beside ImageID.
    bool m_extraImages = false;
    // Height of the caption bar after clamping; stored on the item when painting and used to move
    // the body text down.
    int m_captionHeight = 0;
    // Set while only laying out for a hit test.
    TItemHitTest* m_hit = nullptr;
    TPoint m_point;
};

void ItemPainter::Paint(TRect r, bool selected)
{
    // Read before anything changes the brush; shadow() repaints the corners the shadow skips with
    // it.
    m_cellColor = m_canvas.Brush().Color();
    // PaintPlannerItem skips an item already marked this way, so a second call on the same item
    // draws nothing.
    if (!m_printing && !m_hit)
        m_item.SetRepainted(true);
    const bool background = m_item.Background();
    // Non-background items leave ItemGap free at the bottom in a horizontal planner and at the
    // right in a vertical one, except for header items there.
    if (!background) {
        if (m_horizontal)
            r.Bottom -= m_planner.ItemGap();
        else if (!m_item.InHeader())
            r.Right -= m_planner.ItemGap();
    }
    // The rectangle after the gap but before the shadow and track shrink it; the continuation
    // arrows are placed from it.
    const TRect itemRect = r;
    if (m_hit)
        m_hit->Item = itemRect;

    // A custom draw handler replaces all built-in drawing unless it throws EAbort; hit tests never
    // call it, so they always follow the built-in layout.
    if (m_planner.OnPlannerItemDraw && !m_hit) {
        try {
            m_planner.OnPlannerItemDraw(m_planner, m_item, m_canvas, r, false);
            return;
        } catch (const EAbort&) {
            // The handler declined: the built-in drawing follows.
        }
    }
    (void)selected;
    // Tool-shaped items are drawn by their draw tool alone and report a zero caption height; a hit
    // test records only the item rectangle for them.
    if (m_item.Shape() == TPlannerShape::psTool) {
        if (m_hit)
            return;
        if (TCustomItemDrawTool* tool = m_item.DrawTool())
            tool->DrawItem(m_item, m_canvas, m_printing, m_item.Selected(), r);
        m_item.SetCaptionHeight(0);
        return;
    }

    shadow(r);
    // Background items give up their bottom row for the grid line drawn there below.
    if (background)
        --r.Bottom;
    m_body = m_item.Color();
    m_bodyTo = m_item.ColorTo();
    if (showsSelected()) {
        m_body = m_item.SelectColor();
        m_bodyTo = m_item.SelectColorTo();
    }
    if (!background)
        trackBar(r);
    // In track-only mode just the track bar is drawn, with no shadow, body, caption or text.
    if (m_planner.TrackOnly()) {
        if (!m_hit)
            m_item.SetCaptionHeight(0);
        return;
    }

    // A hatched brush keeps the item's own colour even when selected; precedence then runs
    // current-item colour over that, and flash colour over both.
    m_brushColor = m_item.BrushStyle() == TBrushStyle::bsSolid ? m_body : m_item.Color();
    if (m_item.CurrentActive() && m_planner.Display().ShowCurrentItem() && !m_printing)
        m_brushColor = m_planner.Display().ColorCurrentItem();
    if (flashOn())
        m_brushColor = m_planner.FlashColor();
    m_outline = m_item.BorderColor();

    TRect text = r;
    // Background items get a flat fill and a grid line along the bottom instead of a shape.
    if (background) {
        fillBody(r);
        m_canvas.Pen().SetWidth(1);
        m_canvas.Pen().SetColor(m_planner.GridLineColor());
        m_canvas.MoveTo(r.Left, r.Bottom);
        m_canvas.LineTo(r.Right, r.Bottom);
        // The text box is inset 2 pixels at the sides and 4 at top and bottom.
        text = {r.Left + 2, r.Top + 4, r.Right - 2, r.Bottom - 4};
    } else {
        shape(r);
        text = {r.Left + 2, r.Top + 4, r.Right - 2, r.Bottom - 4};
        // Skins inset the text further by their own SkinX and SkinY margins.
        if (m_item.Shape() == TPlannerShape::psSkin) {
            const TPlannerSkin& skin = m_planner.Skin();
            text.Left += skin.SkinX();
            text.Right -= skin.SkinX();
            text.Top += skin.SkinY();
            text.Bottom -= skin.SkinY();
        }
    }
    // 8 pixels are kept free on the right whenever either offset is positive, the case in which
    // arrows() draws its chevrons.
    if (m_item.BeginOffset() > 0 || m_item.EndOffset() > 0)
        text.Right -= 8;

    TImageList* list = m_planner.PlannerImages();
    m_extraImages = list && !m_item.IntList().empty();
    // The image cell is computed only when there is something to show, so m_imageW stays 0 and
    // images() draws nothing otherwise.
    if (list && (m_item.ImageID() >= 0 || m_extraImages)) {
        const int dpiX = deviceDpi(m_canvas, false);
        const int dpiY = deviceDpi(m_canvas, true);
        m_imageW = (list->Width() + 2) * dpiX / 96;
        m_imageH = (list->Height() + 2) * dpiY / 96;
    }
    if (m_hit) {
        m_hit->ImageWidth = m_imageW;
        m_hit->ImageHeight = m_imageH;
    }

    // Caption first: it moves text.Top below the caption bar and past the images, which bodyText
    // then starts from.
    caption(text);
    bodyText(text);
    if (!m_item.InHeader())
        arrows(itemRect);
}

void ItemPainter::shadow(TRect& r)
{
    // Only rectangle items with Shadow on, outside the background and track-only modes, get a
    // shadow.
    if (m_item.Shape() != TPlannerShape::psRect || !m_item.Shadow() || m_item.Background() ||
        m_planner.TrackOnly())
        return;
    const TColor color = m_planner.ShadowColor();
    // A 3-pixel band down the right, offset 3 from the top, and one along the bottom, offset 3
    // from the left.
    fill(m_canvas, {r.Right - 3, r.Top + 3, r.Right, r.Bottom}, color);
    fill(m_canvas, {r.Left + 3, r.Bottom - 3, r.Right, r.Bottom}, color);
    // The corners the shadow leaves out show the cell.
    fill(m_canvas, {r.Right - 3, r.Top, r.Right, r.Top + 3}, m_cellColor);
    fill(m_canvas, {r.Left, r.Bottom - 4, r.Left + 3, r.Bottom - 1}, m_cellColor);
    // The body then shrinks by the band so it does not paint over the shadow.
    r.Right -= 3;
    r.Bottom -= 3;
}

void ItemPainter::trackBar(TRect& r)
{
    // Only visible tracks on rectangle items are drawn; header items of a horizontal planner get
    // none.
    if (!m_item.TrackVisible() || m_item.Shape() != TPlannerShape::psRect)
        return;
    if (m_horizontal && m_item.InHeader())
        return;
    // Scaled by the resolution across the strip, the vertical one for a horizontal planner's top
    // strip: a TrackWidth of 4 at 120 dpi gives 5.
    const int width =
        roundHalfUp(m_planner.TrackWidth() * deviceDpi(m_canvas, m_horizontal) / 96.0);
    const TPlannerDisplay& d = m_planner.Display();
    TRect track = m_horizontal ? TRect{r.Left, r.Top, r.Right, r.Top + width}
                               : TRect{r.Left, r.Top, r.Left + width, r.Bottom};
    TRect colored = track;
    // Proportional tracks paint the whole strip in the active colour, then colour only the item's
    // own minutes: with unit 30, scale 20, offset 0, start 0, ItemBegin 2 and minutes 75 to 120, g
    // = 15, offset = 10 and length = 30, so pixels 10 to 40 are coloured, clamped to the strip.
    if (m_planner.TrackProportional() && d.DisplayUnit() > 0) {
        fill(m_canvas, track, d.ColorActive());
        const double unit = d.DisplayUnit();
        const double g = m_item.BeginMinutes() + d.DisplayOffset() -
                         (double(m_item.ItemBegin()) + d.DisplayStart()) * unit;
        const int offset = roundHalfUp(g / unit * d.DisplayScale());
        const int length =
            roundHalfUp((m_item.EndMinutes() - m_item.BeginMinutes()) / unit * d.DisplayScale()) +
            d.DisplayOffset();
        if (m_horizontal) {
            colored.Left = std::max(track.Left, track.Left + offset);
            colored.Right = std::min(track.Right, track.Left + offset + length);
        } else {
            colored.Top = std::max(track.Top, track.Top + offset);
            colored.Bottom = std::min(track.Bottom, track.Top + offset + length);
        }
    }
    // Focused items show their track in TrackSelectColor.
    const TColor color = m_item.Focused() ? m_item.TrackSelectColor() : m_item.TrackColor();
    fill(m_canvas, colored, color);
    if (m_planner.TrackBump())
        bumps(colored, color);
    // The body starts after the strip.
    if (m_horizontal)
        r.Top += width;
    else
        r.Left += width;
}

void ItemPainter::bumps(const TRect& track, TColor color)
{
    // Small raised corners every 8 pixels, alternately off the track's middle to one side
    // and the other.
    const TColor dark = halfIntensity(color);
    // Positions are worked out along and across the track and mapped to x and y by px, so one loop
    // serves both orientations.
    const int along0 = m_horizontal ? track.Left : track.Top;
    const int along1 = m_horizontal ? track.Right : track.Bottom;
    const int mid = m_horizontal ? (track.Top + track.Bottom) / 2 : (track.Left + track.Right) / 2;
    int k = 0;
    // A bump every 8 pixels from 4 pixels in, while 2 pixels remain; even bumps sit at mid - 3,
    // odd ones at mid + 1, each a 2x2 square of three dark pixels and a white one bottom right.
    for (int a = along0 + 4; a + 2 < along1; a += 8, ++k) {
        const int c = mid + (k % 2 == 0 ? -2 : 2) - 1;
        auto px = [&](int along, int across, TColor colour) {
            if (m_horizontal)
                m_canvas.SetPixels(along, across, colour);
            else
                m_canvas.SetPixels(across, along, colour);
        };
        px(a, c, dark);
        px(a, c + 1, dark);
        px(a + 1, c, dark);
        px(a + 1, c + 1, clWhite);
    }
}

void ItemPainter::fillBody(const TRect& r)
{
    // The planner's colour goes down first so it shows between the hatch lines; the brush is put
    // back to solid afterwards.
    if (m_item.BrushStyle() != TBrushStyle::bsSolid) {
        // A hatch shows the planner's colour between its lines.
        fill(m_canvas, r, m_planner.Color());
        m_canvas.Brush().SetStyle(m_item.BrushStyle());
        m_canvas.Brush().SetColor(m_brushColor);
        m_canvas.FillRect(r);
        m_canvas.Brush().SetStyle(TBrushStyle::bsSolid);
        return;
    }
    fill(m_canvas, r, m_brushColor);
}

void ItemPainter::shape(TRect& r)
{
    // For rounded and hexagon shapes a focused visible track turns the outline into a 2-pixel line
    // in TrackSelectColor.
    const bool focusedTrack = m_item.TrackVisible() && m_item.Focused();
    auto setBodyTools = [&] {
        m_canvas.Brush().SetStyle(m_item.BrushStyle() == TBrushStyle::bsSolid
                                      ? TBrushStyle::bsSolid
                                      : m_item.BrushStyle());
        m_canvas.Brush().SetColor(m_brushColor);
        m_outline = focusedTrack ? m_item.TrackSelectColor() : m_item.BorderColor();
        m_canvas.Pen().SetColor(m_outline);
        m_canvas.Pen().SetWidth(focusedTrack ? 2 : 1);
    };
    switch (m_item.Shape()) {
    case TPlannerShape::psRect: {
        // The gradient starts from m_brushColor, so current-item and flash colours still lead it;
        // the outline stays 1 pixel in the border colour whatever the focus.
        if (m_bodyTo != clNone && m_item.BrushStyle() == TBrushStyle::bsSolid)
            GradientFill(m_canvas, m_brushColor, m_bodyTo, false, r, BodyGradientSteps);
        else
            fillBody(r);
        m_canvas.Pen().SetWidth(1);
        m_canvas.Pen().SetColor(m_item.BorderColor());
        const std::array<TPoint, 4> outline{TPoint{r.Left, r.Top}, TPoint{r.Right - 1, r.Top},
                                            TPoint{r.Right - 1, r.Bottom - 1},
                                            TPoint{r.Left, r.Bottom - 1}};
        m_canvas.Polyline(outline);
        // Focused items with a visible track get bars 3 pixels high at the top and 4 at the bottom
        // on screen, not in print.
        if (m_item.Focused() && m_item.TrackVisible() && !m_item.InHeader() && !m_printing) {
            fill(m_canvas, {r.Left, r.Top, r.Right, r.Top + 3}, m_item.TrackSelectColor());
            fill(m_canvas, {r.Left, r.Bottom - 4, r.Right, r.Bottom}, m_item.TrackSelectColor());
        }
        break;
    }
    case TPlannerShape::psRounded: {
        // The shadow is a 2-pixel outline 2 pixels down and right, drawn first with a clear brush
        // so the body covers its inner side; text is then inset 2 pixels from the 10-pixel
        // corners.
        r.Right -= 1;
        r.Bottom -= 1;
        r.Top += 1;
        if (m_item.Shadow()) {
            r.Right -= 1;
            r.Bottom -= 1;
            m_canvas.Brush().SetStyle(TBrushStyle::bsClear);
            m_canvas.Pen().SetColor(m_planner.ShadowColor());
            m_canvas.Pen().SetWidth(2);
            m_canvas.RoundRect({r.Left + 2, r.Top + 2, r.Right + 2, r.Bottom + 2}, 10, 10);
        }
        setBodyTools();
        m_canvas.RoundRect(r, 10, 10);
        r = {r.Left + 2, r.Top + 2, r.Right - 2, r.Bottom - 2};
        break;
    }
    case TPlannerShape::psHexagon: {
        // The hexagon's top and bottom run from 10 pixels in on the left to 11 from the right,
        // with tips at mid-height; the shadow uses the same form shifted 2 pixels, and the text is
        // then narrowed by 10 on each side.
        r = {r.Left + 1, r.Top + 1, r.Right - 1, r.Bottom - 1};
        if (m_item.Shadow()) {
            r = {r.Left + 2, r.Top + 2, r.Right - 2, r.Bottom - 2};
            const int mid = r.Top + (r.Bottom - r.Top) / 2;
            const std::array<TPoint, 6> shadow{
                TPoint{r.Left + 12, r.Top + 2}, TPoint{r.Right - 9, r.Top + 2},
                TPoint{r.Right + 1, mid + 2},   TPoint{r.Right - 9, r.Bottom},
                TPoint{r.Left + 12, r.Bottom},  TPoint{r.Left + 2, mid + 2}};
            m_canvas.Brush().SetStyle(TBrushStyle::bsSolid);
            m_canvas.Brush().SetColor(m_planner.ShadowColor());
            m_canvas.Pen().SetColor(m_planner.ShadowColor());
            m_canvas.Pen().SetWidth(1);
            m_canvas.Polygon(shadow);
        }
        const int mid = r.Top + (r.Bottom - r.Top) / 2;
        const std::array<TPoint, 6> hexagon{
            TPoint{r.Left + 10, r.Top},        TPoint{r.Right - 11, r.Top},
            TPoint{r.Right - 1, mid},          TPoint{r.Right - 11, r.Bottom - 2},
            TPoint{r.Left + 10, r.Bottom - 2}, TPoint{r.Left, mid}};
        setBodyTools();
        m_canvas.Polygon(hexagon);
        r.Left += 10;
        r.Right -= 10;
        break;
    }
    case TPlannerShape::psSkin: {
        TPlannerSkin& skin = m_planner.Skin();
        // Skin pieces follow Selected alone, without ShowSelection or the header rule of
        // showsSelected.
        const bool sel = m_item.Selected();
        const TBitmap& top = sel ? skin.SkinSelectTop() : skin.SkinTop();
        const TBitmap& center = sel ? skin.SkinSelectCenter() : skin.SkinCenter();
        const TBitmap& bottom = sel ? skin.SkinSelectBottom() : skin.SkinBottom();
        drawSkinPiece(m_canvas, top, {r.Left, r.Top, r.Right, r.Top + top.Height()});
        drawSkinPiece(m_canvas, bottom, {r.Left, r.Bottom - bottom.Height(), r.Right, r.Bottom});
        // The centre piece starts one row inside the top piece and ends where the bottom piece
        // starts: height 40 with top 8 and bottom 6 puts it from Top + 7 to Top + 34.
        const int centerTop = r.Top + top.Height() - 1;
        const int centerH = (r.Bottom - r.Top) - top.Height() - bottom.Height() + 1;
        drawSkinPiece(m_canvas, center, {r.Left, centerTop, r.Right, centerTop + centerH});
        break;
    }
    case TPlannerShape::psTool:
        break;
    }
    // Leaves a 1-pixel pen and solid brush for the caption and text that follow.
    m_canvas.Pen().SetWidth(1);
    m_canvas.Brush().SetStyle(TBrushStyle::bsSolid);
}

void ItemPainter::caption(TRect& text)
{
    const bool skinned = m_item.Shape() == TPlannerShape::psSkin;
    const bool hasCaption = m_item.CaptionType() != TCaptionType::ctNone;
    m_captionHeight = 0;
    int captionLeft = text.Left;
    if (hasCaption) {
        m_canvas.Font().Assign(m_item.CaptionFont());
        if (showsSelected())
            m_canvas.Font().SetColor(m_item.SelectFontColor());
        if (flashOn() && m_item.UniformBkg())
            m_canvas.Font().SetColor(m_planner.FlashFontColor());
        // The bar is as tall as the text "gh", or the image cell when that is taller and images
        // are shown.
        m_captionHeight =
            std::max(m_imageW > 0 ? m_imageH : 0, m_canvas.TextHeight(QStringLiteral("gh")));
        // The separator goes one pixel under the caption when room is left, starting past the
        // column of vertical images.
        if (!skinned && text.Top + m_captionHeight + 1 < text.Bottom) {
            int from = text.Left;
            if (m_item.ImagePosition() == TItemImagePosition::ipVertical && m_extraImages)
                from += m_imageW;
            m_canvas.Pen().SetWidth(1);
            m_canvas.Pen().SetColor(m_outline);
            m_canvas.MoveTo(from, text.Top + m_captionHeight + 1);
            m_canvas.LineTo(text.Right, text.Top + m_captionHeight + 1);
        }
        // Clamped to the text box minus one pixel and never negative, so a very low item gets a
        // shorter bar.
        m_captionHeight = std::max(0, std::min(m_captionHeight, text.Bottom - text.Top - 1));
        if (!skinned) {
            TColor bkg = m_item.CaptionBkg();
            // A uniform background paints the bar in the body or flash colour and ignores
            // CaptionBkgTo.
            if (m_item.UniformBkg())
                bkg = flashOn() ? m_planner.FlashColor() : m_brushColor;
            // The bar reaches one pixel past the text box at each side and starts 1 pixel above it
            // when focused, 3 otherwise.
            const TRect bar{text.Left - 1, text.Top - 1 - (m_item.Focused() ? 0 : 2),
                            text.Right + 1, text.Top + m_captionHeight + 1};
            if (m_hit)
                m_hit->CaptionBar = bar;
            if (!m_item.UniformBkg() && m_item.CaptionBkgTo() != clNone)
                GradientFill(m_canvas, m_item.CaptionBkg(), m_item.CaptionBkgTo(),
                             !m_planner.GradientHorizontal(), bar, CaptionGradientSteps);
            else
                fill(m_canvas, bar, bkg);
        }
    }
    // Images go on after the bar so they sit on top of it; horizontal ones push captionLeft to the
    // right.
    images(text, captionLeft);

    if (hasCaption) {
        const int textH = m_canvas.TextHeight(QStringLiteral("gh"));
        // One text line tall, starting where the images end; skins shift it by their caption
        // offsets.
        TRect line{captionLeft, text.Top, text.Right, text.Top + textH};
        if (skinned) {
            OffsetRect(line, m_planner.Skin().SkinCaptionX(), m_planner.Skin().SkinCaptionY());
        }
        // The glyphs take their room from the right, so the caption ends at the leftmost one
        // placed.
        line.Right = glyphs(line);
        const QString caption = m_item.CaptionString();
        m_canvas.SetBkMode(TBkMode::bkTransparent);
        // A closing tag or a form item sends the caption through the markup renderer, unwrapped
        // and clipped to its line.
        if (caption.contains(QLatin1String("</")) ||
            m_item.InplaceEdit() == TPlannerItemEdit::peForm) {
            TMarkupOptions options;
            options.AnchorColor = m_planner.URLColor();
            options.Images = m_planner.PlannerImages();
            options.PictureContainer = m_planner.PictureContainer();
            options.PictureCache = &m_planner.PictureCache();
            options.PrintMode = m_printing;
            options.Window = &m_planner.Grid();
            options.WordWrap = false;
            TMarkupResults results;
            if (m_hit) {
                options.HitTestOnly = true;
                options.MouseX = m_point.X;
                options.MouseY = m_point.Y;
            }
            m_canvas.Brush().SetColor(m_brushColor);
            TKeptCanvasState kept(m_canvas);
            m_canvas.IntersectClipRect(line);
            // An anchor is recorded only when the point is not on a form control.
            if (DrawMarkup(m_canvas, caption, line, options, results) && m_hit &&
                !results.HitAnchor.isEmpty() && results.HitControlType.isEmpty()) {
                m_hit->CaptionAnchor = results.HitAnchor;
                m_hit->CaptionAnchorRect = results.HitAnchorRect;
            }
        } else {
            TRect r = line;
            // Single line cut with an ellipsis; DT_NOPREFIX shows "&" as written.
            m_canvas.DrawText(caption, r,
                              DT_SINGLELINE | DT_END_ELLIPSIS | DT_NOPREFIX |
                                  HorzAlignFlag(m_item.CaptionAlign()));
        }
    }

    if (!m_hit)
        m_item.SetCaptionHeight(m_captionHeight);
    // Only the main image and no caption: the body moves right of the image so it does not cover
    // it.
    const bool imageOnly = !hasCaption && !m_extraImages && m_imageW > 0 && m_item.ImageID() >= 0;
    if (m_item.ImagePosition() == TItemImagePosition::ipVertical && m_extraImages)
        text.Left += m_planner.PlannerImages()->Width() + 4;
    // The body starts 2 pixels under the caption, or 2 pixels down when there is none.
    text.Top += m_captionHeight + 2;
    if (imageOnly)
        text.Left += m_imageW;
}

void ItemPainter::images(const TRect& text, int& captionLeft)
{
    TImageList* list = m_planner.PlannerImages();
    if (!list || m_imageW <= 0)
        return;
    // The main image goes top left only when the list width fits inside the text box; the caption
    // then starts after its cell.
    if (m_item.ImageID() >= 0 && text.Left + list->Width() < text.Right) {
        list->Draw(m_canvas, text.Left, text.Top, m_item.ImageID());
        captionLeft = text.Left + m_imageW;
    }
    const bool vertical = m_item.ImagePosition() == TItemImagePosition::ipVertical;
    int x = captionLeft;
    // Vertical extras stack under the main image in the left column; horizontal ones continue
    // along the caption row; either stops at the first that does not fit.
    int y = text.Top + (m_item.ImageID() >= 0 ? m_imageH : 0);
    if (vertical)
        x = text.Left;
    for (int index : m_item.IntList()) {
        if (vertical) {
            if (y + list->Height() > text.Bottom)
                break;
            list->Draw(m_canvas, x, y, index);
            y += m_imageH;
        } else {
            if (x + list->Width() > text.Right)
                break;
            list->Draw(m_canvas, x, text.Top, index);
            x += m_imageW;
            captionLeft = x;
        }
    }
}

int ItemPainter::glyphs(const TRect& captionText)
{
    // Right to left from the item's edge: delete, attachment, link.
    int right = captionText.Right;
    // Glyphs start 2 pixels above the caption line.
    const int y = captionText.Top - 2;
    auto place = [&](bool wanted, const TBitmap& glyph) {
        // A glyph is placed only if wanted, not empty and more than GlyphRoom pixels are left: on
        // a caption 100 wide with 16-pixel glyphs the three go at 84, 68 and 52, and a fourth
        // would not fit.
        if (!wanted || glyph.Empty() || right - captionText.Left <= GlyphRoom)
            return TRect{};
        const TRect at{right - glyph.Width(), y, right, y + glyph.Height()};
        if (!m_hit)
            drawGlyph(m_canvas, at.Left, at.Top, glyph);
        right -= glyph.Width();
        return at;
    };
    const TRect del = place(m_item.ShowDeleteButton(), m_planner.DeleteGlyph());
    const TRect attachement = place(!m_item.Attachement().isEmpty(), m_planner.AttachementGlyph());
    const TRect url = place(!m_item.URL().isEmpty(), m_planner.URLGlyph());
    if (m_hit) {
        m_hit->DeleteGlyph = del;
        m_hit->AttachementGlyph = attachement;
        m_hit->URLGlyph = url;
    }
    return right;
}

// Rich text goes through the RTF renderer, inset by 2 pixels, on the body colour.
int drawRichText(TCanvas& canvas, const TRect& r, const QString& rtf)
{
    // bodyText compares the result with the text box's height, so 4 adds back the two 2-pixel
    // margins.
    const TRect inset{r.Left + 2, r.Top + 2, r.Right - 2, r.Bottom - 2};
    return DrawRtf(canvas, inset, rtf) + 4;
}

void ItemPainter::bodyText(const TRect& text)
{
    int completionLeft = 0;
    int completionTop = 0;
    TRect r = text;
    const TCompletionDisplay completion = m_item.CompletionDisplay();
    // A vertical completion bar is a 10-pixel column at the left, a horizontal one a 10-pixel row
    // at the top with a gradient; the text starts one pixel past it.
    if (completion == TCompletionDisplay::cdVertical) {
        TCompletionLook look = TCompletionLook::ItemLook();
        DrawCompletionBar(m_canvas, {r.Left, r.Top, r.Left + 10, r.Bottom}, m_item.Completion(),
                          look, true);
        completionLeft = 11;
    } else if (completion == TCompletionDisplay::cdHorizontal) {
        TCompletionLook look = TCompletionLook::ItemLook();
        look.ShowGradient = true;
        DrawCompletionBar(m_canvas, {r.Left, r.Top, r.Right, r.Top + 10}, m_item.Completion(), look,
                          false);
        completionTop = 11;
    }
    r.Left += completionLeft;
    r.Top += completionTop;
    if (m_hit)
        m_hit->Text = r;

    // OnItemText may change the text that decides emptiness and feeds the rich-text and plain
    // paths; the markup path draws the item's Text lines joined without separators.
    QString body = m_item.NotesText();
    Raise(m_planner.OnItemText, m_planner, m_item, body);
    m_canvas.Font().Assign(m_item.Font());
    if (showsSelected())
        m_canvas.Font().SetColor(m_item.SelectFontColor());
    if (flashOn())
        m_canvas.Font().SetColor(m_planner.FlashFontColor());
    m_canvas.Brush().SetStyle(TBrushStyle::bsSolid);
    m_canvas.Brush().SetColor(m_brushColor);
    m_canvas.SetBkMode(TBkMode::bkTransparent);
    // An empty text or a box with no room draws nothing and clears the truncated mark.
    if (body.isEmpty() || r.Right <= r.Left || r.Bottom <= r.Top) {
        m_item.SetTextTruncated(false);
        return;
    }

    int needed = 0;
    if (IsRtf(body)) {
        needed = drawRichText(m_canvas, r, body);
    } else if (body.contains(QLatin1String("</")) ||
               m_item.InplaceEdit() == TPlannerItemEdit::peForm) {
        TMarkupOptions options;
        options.AnchorColor = m_planner.URLColor();
        options.ShadowColor = clGray;
        options.Images = m_planner.PlannerImages();
        options.PictureContainer = m_planner.PictureContainer();
        options.PictureCache = &m_planner.PictureCache();
        options.PrintMode = m_printing;
        options.WordWrap = m_item.WordWrap();
        const TPlannerGrid& grid = m_planner.Grid();
        options.Window = &grid;
        if (m_hit) {
            options.HitTestOnly = true;
            options.MouseX = m_point.X;
            options.MouseY = m_point.Y;
        } else if (!m_printing && grid.isVisible()) {
            const QPoint mouse = grid.mapFromGlobal(QCursor::pos());
            options.MouseX = mouse.x();
            options.MouseY = mouse.y();
        }
        TMarkupResults results;
        {
            TKeptCanvasState kept(m_canvas);
            m_canvas.IntersectClipRect(r);
            const bool onSomething =
                DrawMarkup(m_canvas, m_item.Text().Lines().join(QString()), r, options, results);
            // Hit results are kept only when DrawMarkup reports something under the point.
            if (m_hit && onSomething) {
                m_hit->TextHit = results;
                m_hit->TextHitFound = true;
            }
        }
        needed = results.Height;
    } else {
        const unsigned align = HorzAlignFlag(m_item.Alignment());
        // Wrapped text breaks at words; otherwise one line with an ellipsis, measured as one text
        // height instead of what DrawText returns.
        const unsigned flags = m_item.WordWrap()
                                   ? DT_WORDBREAK | DT_NOPREFIX | align
                                   : DT_SINGLELINE | DT_END_ELLIPSIS | DT_NOPREFIX | align;
        TRect box = r;
        needed = m_canvas.DrawText(body, box, flags);
        if (!m_item.WordWrap())
            needed = m_canvas.TextHeight(body);
    }
    // Three wrapped lines of 15 pixels need 45 and mark the item truncated in a 40-pixel box.
    if (!m_hit)
        m_item.SetTextTruncated(needed > r.Bottom - r.Top);
}

void ItemPainter::arrows(const TRect& item)
{
    // Uses the unscaled TrackWidth, unlike trackBar.
    const int track = m_planner.TrackWidth();
    if (m_horizontal) {
        // Horizontal planners put the arrows 8 pixels above the track-adjusted bottom, before at
        // the left, after at the right.
        const int y = item.Bottom - track - 8;
        if (m_item.BeginOffset() > 0)
            DrawContinuationArrows(m_canvas, item.Left + track, y, true, true);
        if (m_item.EndOffset() > 0)
            DrawContinuationArrows(m_canvas, item.Right - track - 8, y, false, true);
        return;
    }
    // Vertical planners put them in a column near the right edge, before at the top, after at the
    // bottom.
    const int x = item.Right - track - 4;
    if (m_item.BeginOffset() > 0)
        DrawContinuationArrows(m_canvas, x, item.Top + track, true, false);
    if (m_item.EndOffset() > 0)
        DrawContinuationArrows(m_canvas, x, item.Bottom - track - 8, false, false);
}

} // namespace

// Two chevrons in a 2-pixel blue pen, pointing up or left for before and down or right for after,
// within a box 7 wide and 8 tall, or 9 wide and 7 tall when horizontal; the pen width goes back to
// 1 but the colour stays blue.
void DrawContinuationArrows(TCanvas& canvas, int x, int y, bool before, bool horizontal)
{
    canvas.Pen().SetColor(clBlue);
    canvas.Pen().SetWidth(2);
    auto chevron = [&](TPoint a, TPoint b, TPoint c) {
        const std::array<TPoint, 3> points{a, b, c};
        canvas.Polyline(points);
    };
    if (!horizontal) {
        if (before) {
            chevron({x, y + 3}, {x + 3, y}, {x + 6, y + 3});
            chevron({x, y + 7}, {x + 3, y + 4}, {x + 6, y + 7});
        } else {
            chevron({x, y}, {x + 3, y + 3}, {x + 6, y});
            chevron({x, y + 4}, {x + 3, y + 7}, {x + 6, y + 4});
        }
    } else if (before) {
        chevron({x + 3, y}, {x, y + 3}, {x + 3, y + 6});
        chevron({x + 8, y}, {x + 5, y + 3}, {x + 8, y + 6});
    } else {
        chevron({x + 5, y}, {x + 8, y + 3}, {x + 5, y + 6});
        chevron({x, y}, {x + 3, y + 3}, {x, y + 6});
    }
    canvas.Pen().SetWidth(1);
}

void PaintPlannerItem(TCustomPlanner& planner, TCanvas& canvas, const TRect& rect,
                      TPlannerItem& item, bool selected, bool printing)
{
    // Items already marked repainted or with ItemBegin equal to ItemEnd are skipped; the canvas
    // state is restored when kept goes out of scope.
    if (item.Repainted() || item.ItemBegin() == item.ItemEnd())
        return;
    TKeptCanvasState kept(canvas);
    ItemPainter(planner, canvas, item, printing).Paint(rect, selected);
}

TItemHitTest HitTestPlannerItem(TCustomPlanner& planner, TPlannerItem& item, const TRect& rect,
                                TPoint point, int dpi)
{
    TItemHitTest hit;
    // An item with ItemBegin equal to ItemEnd gets a default, empty result.
    if (item.ItemBegin() == item.ItemEnd())
        return hit;
    // Nothing is drawn, so one pixel of device is enough; its resolution is what the fonts,
    // the images and the track are measured in.
    QImage scratch(1, 1, QImage::Format_RGB32);
    // 96 dpi gives about 3780 dots per metre, which the image reports back as a logical resolution
    // of 96, so deviceDpi sees the requested value.
    const int dotsPerMeter = int(std::lround(dpi / 0.0254));
    scratch.setDotsPerMeterX(dotsPerMeter);
    scratch.setDotsPerMeterY(dotsPerMeter);
    TCanvas canvas(&scratch);
    ItemPainter painter(planner, canvas, item, false);
    painter.RecordInto(hit, point);
    // Laid out as not selected; only the point decides what the hit records.
    painter.Paint(rect, false);
    return hit;
}
