// The hint and balloon texts of an item.
#include "comp/Planner/ItemHints.h"

#include "comp/PlanHTML/PlanHTML.h"
#include "platform/gfx/Rtf.h"

namespace {

// The marker that cut() appends; its three characters count against the limit.
const QString Ellipsis = QStringLiteral("...");

// A text within the limit comes back whole; a longer one keeps limit minus 3 characters plus
// "...", so the result is exactly limit long, e.g. 1030 characters with a limit of 1024 become
// 1021 and "...".
QString cut(const QString& text, int limit)
{
    if (text.size() <= limit)
        return text;
    return text.left(limit - Ellipsis.size()) + Ellipsis;
}

} // namespace

QString ItemPlainText(const QString& text, bool keepMarkup)
{
    if (IsRtf(text))
        return RtfToPlainText(text);
    return keepMarkup ? text : StripMarkup(text);
}

QString ItemHintText(const QString& text, const QString& hint, bool htmlHint)
{
    if (!hint.isEmpty())
        return htmlHint ? hint : StripMarkup(hint);
    // With no hint the item's text stands in, and htmlHint is passed on as keepMarkup, so the
    // mini-HTML stays only when the hint may be HTML; rich text is converted either way.
    return ItemPlainText(text, htmlHint);
}

QString BalloonText(const QString& text)
{
    // The leading ones go first: a tab among them is dropped, not turned into a space.
    qsizetype start = 0;
    // Only a leading run is skipped; codes 9 to 13 later in the text stay, and of them only tabs
    // become spaces below.
    while (start < text.size() && text[start].unicode() >= 9 && text[start].unicode() <= 13)
        ++start;
    QString result = text.mid(start);
    result.replace(QLatin1Char('\t'), QLatin1Char(' '));
    return cut(result, BalloonTextLimit);
}

QString BalloonTitle(const QString& title)
{
    return cut(title, BalloonTitleLimit);
}

TBalloonContent ItemBalloonContent(const QString& caption, const QString& text)
{
    TBalloonContent content;
    content.Title = caption.isEmpty() ? QStringLiteral(" ") : caption;
    content.Text = BalloonText(ItemPlainText(text, false));
    content.Icon = TBalloonIcon::biInfo;
    return content;
}
