// The classic edit mask taken apart and handed to Qt's input mask, and the value read back
// the classic way.
#include "platform/controls/MaskEdit.h"

#include "platform/core/FormatSettings.h"

#include <algorithm>

namespace {

// Characters Qt reads as mask characters; a literal of the classic mask that is one of them
// is escaped for Qt.
bool qtMeta(QChar c)
{
    return QStringLiteral("AaNnXx90DdHhBb#><!\\;[]{}").contains(c);
}

QChar qtMaskChar(QChar classic)
{
    switch (classic.unicode()) {
    case 'L':
        return QLatin1Char('A');
    case 'l':
        return QLatin1Char('a');
    case 'A':
        return QLatin1Char('N');
    case 'a':
        return QLatin1Char('n');
    case 'C':
        return QLatin1Char('X');
    case 'c':
        return QLatin1Char('x');
    case '0':
        return QLatin1Char('9');
    case '9':
        return QLatin1Char('0');
    case '#':
        return QLatin1Char('#');
    default:
        return QChar();
    }
}

// The mask's own field: the part before the first ";" that is not escaped.
int fieldEnd(const QString& mask)
{
    for (int i = 0; i < mask.size(); ++i) {
        if (mask[i] == QLatin1Char('\\'))
            ++i;
        else if (mask[i] == QLatin1Char(';'))
            return i;
    }
    return int(mask.size());
}

} // namespace

TEditMaskSpec ParseEditMask(const QString& mask)
{
    TEditMaskSpec spec;
    if (mask.isEmpty())
        return spec;
    const int end = fieldEnd(mask);
    const QStringList rest = mask.mid(end + 1).split(QLatin1Char(';'));
    if (end < mask.size()) {
        spec.SaveLiterals = rest.value(0) != QLatin1String("0");
        // An empty third field keeps the default: a blank that cannot be seen is no use.
        if (!rest.value(1).isEmpty())
            spec.Blank = rest.value(1).front();
    }

    QString qt;
    auto literal = [&](QChar c) {
        spec.Positions.push_back({true, c});
        if (qtMeta(c))
            qt += QLatin1Char('\\');
        qt += c;
    };
    for (int i = 0; i < end; ++i) {
        const QChar c = mask[i];
        switch (c.unicode()) {
        case '!':
            spec.LeadingBlanks = true;
            break;
        case '>':
            qt += c;
            break;
        case '<':
            if (i + 1 < end && mask[i + 1] == QLatin1Char('>')) {
                qt += QLatin1Char('!');
                ++i;
            } else {
                qt += c;
            }
            break;
        case '\\':
            if (i + 1 < end)
                literal(mask[++i]);
            break;
        case '_':
            literal(QLatin1Char(' '));
            break;
        case '/':
            literal(FormatSettings().DateSeparator);
            break;
        case ':':
            literal(FormatSettings().TimeSeparator);
            break;
        default:
            if (const QChar q = qtMaskChar(c); !q.isNull()) {
                spec.Positions.push_back({false, c});
                qt += q;
            } else {
                literal(c);
            }
        }
    }
    // A mask of literals alone leaves nothing to type: no mask.
    if (std::none_of(spec.Positions.begin(), spec.Positions.end(),
                     [](const TEditMaskPosition& p) { return !p.Literal; }))
        return TEditMaskSpec{};
    spec.QtMask = qt + QLatin1Char(';') + spec.Blank;
    return spec;
}

QString MaskedValue(const TEditMaskSpec& spec, const QString& display)
{
    if (spec.Positions.empty())
        return display;
    QString value;
    for (std::size_t i = 0; i < spec.Positions.size(); ++i) {
        const TEditMaskPosition& p = spec.Positions[i];
        const QChar shown = qsizetype(i) < display.size() ? display[qsizetype(i)] : spec.Blank;
        if (p.Literal) {
            if (spec.SaveLiterals)
                value += p.Char;
        } else {
            value += shown == spec.Blank ? QLatin1Char(' ') : shown;
        }
    }
    qsizetype from = 0;
    qsizetype to = value.size();
    if (spec.LeadingBlanks) {
        while (from < to && value[from] == QLatin1Char(' '))
            ++from;
    } else {
        while (to > from && value[to - 1] == QLatin1Char(' '))
            --to;
    }
    return value.mid(from, to - from);
}

QString MaskedDisplay(const TEditMaskSpec& spec, const QString& value)
{
    if (spec.Positions.empty())
        return value;
    const qsizetype n = qsizetype(spec.Positions.size());
    QString display(n, spec.Blank);
    // With leading blanks the value is laid in from the end, so what is missing is missing
    // at the start.
    const bool backwards = spec.LeadingBlanks;
    qsizetype v = backwards ? value.size() - 1 : 0;
    auto more = [&] { return backwards ? v >= 0 : v < value.size(); };
    auto step = [&] { v += backwards ? -1 : 1; };
    for (qsizetype k = 0; k < n; ++k) {
        const qsizetype i = backwards ? n - 1 - k : k;
        const TEditMaskPosition& p = spec.Positions[std::size_t(i)];
        if (p.Literal) {
            display[i] = p.Char;
            if (more() && value[v] == p.Char)
                step();
            continue;
        }
        if (!more())
            continue;
        if (value[v] != QLatin1Char(' '))
            display[i] = value[v];
        step();
    }
    return display;
}

TMaskEdit::TMaskEdit(QWidget* parent) : QLineEdit(parent) {}

void TMaskEdit::SetEditMask(const QString& mask)
{
    if (mask == m_mask)
        return;
    const QString value = Text();
    m_mask = mask;
    m_spec = ParseEditMask(mask);
    setInputMask(m_spec.QtMask);
    SetText(value);
}

QString TMaskEdit::Text() const
{
    return MaskedValue(m_spec, displayText());
}

void TMaskEdit::SetText(const QString& value)
{
    setText(MaskedDisplay(m_spec, value));
}
