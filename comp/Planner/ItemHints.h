// The texts the planner grid shows for an item when the pointer rests on it: the hint and
// the balloon's title and text. The rules live here as plain functions of the item's texts,
// so that they can be checked on their own; the grid finds the item, raises OnItemHint,
// OnItemBalloon and OnPlannerBalloon around them and shows the windows (GridHints.cpp).
#pragma once

#include "platform/controls/BalloonHint.h"

#include <QString>

// What a balloon shows.
struct TBalloonContent
{
    QString Title;
    QString Text;
    TBalloonIcon Icon = TBalloonIcon::biNone;
};

// Balloons cut their text after this many characters (adding "...") and their title after
// BalloonTitleLimit: the tooltip window has no room for more.
constexpr int BalloonTextLimit = 1024;
constexpr int BalloonTitleLimit = 100;

// An item's text without its formatting: rich text converted to plain text; other text
// reduced from mini-HTML to its plain text unless keepMarkup.
QString ItemPlainText(const QString& text, bool keepMarkup);

// The hint for an item before OnItemHint sees it: the item's text (rich text as plain
// text), or its hint when that is not empty; mini-HTML reduced to plain text unless
// htmlHint.
QString ItemHintText(const QString& text, const QString& hint, bool htmlHint);

// A balloon's text: leading control characters (codes 9 to 13) dropped, the remaining tabs
// turned into spaces, and a text longer than BalloonTextLimit cut to 3 characters less
// followed by "...".
QString BalloonText(const QString& text);
// A balloon's title, cut to 3 characters less than BalloonTitleLimit followed by "..."
// when longer than the limit.
QString BalloonTitle(const QString& title);

// The balloon over an item before OnItemBalloon sees it: the caption as title (a single
// space when empty, so the balloon keeps its title line), the item's plain text through
// BalloonText, the information icon.
TBalloonContent ItemBalloonContent(const QString& caption, const QString& text);
