// Short dates, line-break escaping, month lengths, gradients and alignment flags.
#include "comp/planutil/PlanUtil.h"

#include "platform/core/FormatSettings.h"
#include "platform/core/Math.h"
#include "platform/gfx/Canvas.h"
#include "platform/gfx/DrawFlags.h"

#include <QStringList>
#include <algorithm>

namespace {

// An integer with optional surrounding spaces, as a user types a date part.
bool readNumber(const QString& part, int& value)
{
    bool ok = false;
    // Spaces are trimmed first, so " 7" reads as 7; an empty or non-numeric part fails the whole
    // date.
    value = part.trimmed().toInt(&ok);
    return ok;
}

} // namespace

bool ParseShortDate(const QString& text, TDateTime& date)
{
    const TFormatSettings& fs = FormatSettings();
    // Upper-casing matches both letter cases; only the first D, M and Y count, so "dd/MM/yyyy"
    // gives positions 0, 3 and 6.
    const QString format = fs.ShortDateFormat.toUpper();
    const qsizetype dPos = format.indexOf(QLatin1Char('D'));
    const qsizetype mPos = format.indexOf(QLatin1Char('M'));
    const qsizetype yPos = format.indexOf(QLatin1Char('Y'));
    // A missing letter leaves the order of the parts unknown, and a null separator leaves nothing
    // to split on.
    if (dPos < 0 || mPos < 0 || yPos < 0 || fs.DateSeparator.isNull())
        return false;

    const QStringList parts = text.split(fs.DateSeparator);
    if (parts.size() != 3)
        return false;
    int numbers[3];
    for (int i = 0; i < 3; ++i)
        if (!readNumber(parts[i], numbers[i]))
            return false;

    // Rank of each letter in the format gives the part it reads from.
    auto rank = [&](qsizetype pos) { return int(pos > dPos) + int(pos > mPos) + int(pos > yPos); };
    // For "YYYY-MM-DD" (Y at 0, M at 5, D at 8) rank gives Y 0, M 1 and D 2, so the day is the
    // third part.
    const int day = numbers[rank(dPos)];
    const int month = numbers[rank(mPos)];
    const int year = numbers[rank(yPos)];
    // Only these upper bounds are checked here; everything else, such as a zero part, is left to
    // TryEncodeDate, whose result is returned.
    if (day >= 32 || month > 12)
        return false;
    return TryEncodeDate(year, month, day, date);
}

QString EscapeLineBreaks(const QString& text)
{
    QString out;
    out.reserve(text.size());
    // Each CR becomes a backslash and n and each LF is dropped, so CR LF turns into one literal \n
    // and a lone LF vanishes.
    for (QChar c : text) {
        if (c == QLatin1Char('\r'))
            out += QLatin1String("\\n");
        else if (c != QLatin1Char('\n'))
            out += c;
    }
    return out;
}

int DaysInMonth(int month, int year)
{
    static const int days[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // A month outside 1 to 12 gives 0 rather than reading past the table.
    if (month < 1 || month > 12)
        return 0;
    // 2024 and 2000 give 29; 1900 gives 28.
    if (month == 2 && (year % 400 == 0 || (year % 4 == 0 && year % 100 != 0)))
        return 29;
    return days[month - 1];
}

void GradientFill(TCanvas& canvas, TColor startColor, TColor endColor, bool across, const TRect& r,
                  int steps)
{
    // Zero or fewer steps become a single band in the start colour.
    if (steps <= 0)
        steps = 1;
    const TColor from = ColorToRGB(startColor);
    const TColor to = ColorToRGB(endColor);
    const int r0 = GetRValue(from), g0 = GetGValue(from), b0 = GetBValue(from);
    const int dr = GetRValue(to) - r0, dg = GetGValue(to) - g0, db = GetBValue(to) - b0;
    const int start = across ? r.Left : r.Top;
    const int end = across ? r.Right : r.Bottom;
    const int extent = end - start;
    // One pixel over the even share, so rounded band starts leave no gap: extent 100 in 3 steps
    // gives bands 0 to 34, 33 to 67 and 67 to 100.
    const int thickness = int(Trunc(double(extent) / steps)) + 1;

    // Copied so the caller's pen and brush can be put back after the bands.
    const TPen savedPen = canvas.Pen();
    const TBrush savedBrush = canvas.Brush();
    const bool copies = savedPen.Mode() == TPenMode::pmCopy;
    canvas.Pen().SetStyle(TPenStyle::psSolid);
    canvas.Pen().SetWidth(1);
    canvas.Brush().SetStyle(TBrushStyle::bsSolid);
    for (int i = 0; i < steps; ++i) {
        const int bandStart = start + int(Round(double(i) * extent / steps));
        // Bands beyond the rectangle's end have nothing left to paint.
        if (bandStart >= end)
            continue;
        const int bandEnd = std::min(end, bandStart + thickness);
        // Band i goes i/steps of the way, so the last band stops one step short of endColor: red 0
        // to 255 in 3 steps gives 0, 85 and 170.
        const TColor c =
            RGB(r0 + int(Round(double(i) * dr / steps)), g0 + int(Round(double(i) * dg / steps)),
                b0 + int(Round(double(i) * db / steps)));
        canvas.Pen().SetColor(c);
        canvas.Brush().SetColor(c);
        const TRect band = across ? TRect{bandStart, r.Top, bandEnd, r.Bottom}
                                  : TRect{r.Left, bandStart, r.Right, bandEnd};
        // Outline and inside in one colour cover the band exactly as a fill does, at a
        // fraction of the cost; a pen that combines with the pixels needs the real shape.
        if (copies)
            canvas.FillRect(band);
        else
            canvas.Rectangle(band);
    }
    canvas.Pen() = savedPen;
    canvas.Brush() = savedBrush;
}

unsigned HorzAlignFlag(TAlignment alignment)
{
    // Left justification and any unlisted value fall through to DT_LEFT.
    switch (alignment) {
    case TAlignment::taRightJustify:
        return DT_RIGHT;
    case TAlignment::taCenter:
        return DT_CENTER;
    case TAlignment::taLeftJustify:
        break;
    }
    return DT_LEFT;
}

unsigned VertAlignFlag(TVAlignment alignment)
{
    switch (alignment) {
    case TVAlignment::vtaCenter:
        return DT_VCENTER;
    case TVAlignment::vtaBottom:
        return DT_BOTTOM;
    case TVAlignment::vtaTop:
        break;
    }
    return DT_TOP;
}
