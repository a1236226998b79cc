// The string list: storage, line splitting and comma text.
#include "platform/core/StringList.h"

#include "platform/core/Exceptions.h"
#include "platform/core/RaiseEvent.h"

#include <algorithm>

// m_updates is handed releaseUpdate to call back; that is how changes deferred while Updating()
// holds end in a single OnChange.
TStringList::TStringList() : m_updates([this] { releaseUpdate(); }) {}

// Delegates to the default constructor so m_updates is wired, then sets the lines directly, so
// construction raises no OnChange.
TStringList::TStringList(std::initializer_list<QString> lines) : TStringList()
{
    m_lines = lines;
}

// Copies take the lines only: a handler belongs to the list it was given to.
TStringList::TStringList(const TStringList& other) : TStringList()
{
    m_lines = other.m_lines;
}

// Unlike the copy constructor, assignment goes through Assign and so raises this list's OnChange,
// keeping this list's own handler.
TStringList& TStringList::operator=(const TStringList& other)
{
    Assign(other);
    return *this;
}

void TStringList::checkIndex(int index, int count) const
{
    // Valid indexes run from 0 to count-1; Insert passes Count()+1 so that inserting at Count()
    // appends (with 3 lines, Insert(3) works and Insert(4) throws).
    if (index < 0 || index >= count)
        throw EListError(QStringLiteral("List index out of bounds (%1)").arg(index));
}

const QString& TStringList::operator[](int index) const
{
    checkIndex(index, Count());
    return m_lines[index];
}

void TStringList::Put(int index, const QString& line)
{
    checkIndex(index, Count());
    // Writing the same text again changes nothing and raises no OnChange.
    if (m_lines[index] == line)
        return;
    m_lines[index] = line;
    changed();
}

int TStringList::Add(const QString& line)
{
    m_lines.append(line);
    changed();
    return Count() - 1;
}

void TStringList::Insert(int index, const QString& line)
{
    checkIndex(index, Count() + 1);
    m_lines.insert(index, line);
    changed();
}

void TStringList::Delete(int index)
{
    checkIndex(index, Count());
    m_lines.removeAt(index);
    changed();
}

void TStringList::Clear()
{
    if (m_lines.isEmpty())
        return;
    m_lines.clear();
    changed();
}

void TStringList::Move(int from, int to)
{
    checkIndex(from, Count());
    checkIndex(to, Count());
    if (from == to)
        return;
    // Both indexes must name existing lines; the line is taken out and put back at to, so Move(0,
    // 2) on a,b,c gives b,c,a.
    m_lines.move(from, to);
    changed();
}

void TStringList::Exchange(int a, int b)
{
    checkIndex(a, Count());
    checkIndex(b, Count());
    if (a == b)
        return;
    m_lines.swapItemsAt(a, b);
    changed();
}

void TStringList::AddStrings(const TStringList& other)
{
    if (other.IsEmpty())
        return;
    m_lines.append(other.m_lines);
    changed();
}

int TStringList::IndexOf(const QString& line) const
{
    // The first line matching case-insensitively wins; -1 when none does.
    for (int i = 0; i < Count(); ++i)
        if (m_lines[i].compare(line, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

void TStringList::Assign(const TStringList& other)
{
    // Self-assignment is a no-op and raises no OnChange.
    if (&other == this)
        return;
    m_lines = other.m_lines;
    changed();
}

QString TStringList::Text() const
{
    QString text;
    for (const QString& line : m_lines) {
        text += line;
        // Every line, the last included, is followed by sLineBreak; an empty list gives an empty
        // text.
        text += sLineBreak;
    }
    return text;
}

void TStringList::SetText(const QString& text)
{
    // Lines are cut out whole, found by the string's own (vectorised) search rather than a
    // character at a time: the notes of every record of a table pass through here when the
    // table is loaded.
    QStringList lines;
    const qsizetype size = text.size();
    qsizetype nextCr = text.indexOf(u'\r');
    qsizetype nextLf = text.indexOf(u'\n');
    qsizetype start = 0; // of the line being read
    while (nextCr >= 0 || nextLf >= 0) {
        // The nearer of the next CR and LF ends the line. Traced for "a\r\nb\nc": cut 1 gives "a",
        // the LF after the CR moves start to 3, cut 4 gives "b", and "c" is added after the loop.
        const qsizetype cut = nextCr < 0 ? nextLf : nextLf < 0 ? nextCr : std::min(nextCr, nextLf);
        lines.append(text.mid(start, cut - start));
        start = cut + 1;
        if (cut == nextCr && start < size && text[start] == u'\n')
            ++start;
        // Only a position the cut has passed is searched for again, so each break is found once.
        if (nextCr >= 0 && nextCr < start)
            nextCr = text.indexOf(u'\r', start);
        if (nextLf >= 0 && nextLf < start)
            nextLf = text.indexOf(u'\n', start);
    }
    // Text after the last break forms the last line; a text ending in a break adds no empty line.
    // An empty text still clears the list and raises OnChange.
    if (start < size)
        lines.append(text.mid(start));
    m_lines = std::move(lines);
    changed();
}

static bool needsQuotes(const QString& s)
{
    if (s.isEmpty())
        return true;
    for (QChar c : s)
        if (c.unicode() <= u' ' || c == u',' || c == u'"')
            return true;
    return false;
}

QString TStringList::CommaText() const
{
    QStringList parts;
    for (const QString& line : m_lines) {
        if (needsQuotes(line)) {
            QString q = line;
            // Quotes inside are doubled: the line say "hi" becomes "say ""hi""".
            q.replace(u'"', QStringLiteral("\"\""));
            parts.append(u'"' + q + u'"');
        } else {
            parts.append(line);
        }
    }
    return parts.join(u',');
}

void TStringList::SetCommaText(const QString& text)
{
    QStringList lines;
    int i = 0;
    const int n = int(text.size());
    auto skipBlanks = [&] {
        while (i < n && text[i].unicode() <= u' ')
            ++i;
    };
    skipBlanks();
    while (i < n) {
        QString item;
        if (text[i] == u'"') {
            ++i;
            while (i < n) {
                if (text[i] == u'"') {
                    // A doubled quote inside a quoted item stands for one quote; a quote with no
                    // closing partner takes the rest of the text.
                    if (i + 1 < n && text[i + 1] == u'"') {
                        item += u'"';
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                item += text[i++];
            }
            // Text glued to a closing quote belongs to the same item.
            while (i < n && text[i].unicode() > u' ' && text[i] != u',')
                item += text[i++];
        } else {
            // An unquoted item also ends at a blank, so "a b,c" gives three items a, b and c, and
            // ",a" gives an empty item before a.
            while (i < n && text[i].unicode() > u' ' && text[i] != u',')
                item += text[i++];
        }
        lines.append(item);
        skipBlanks();
        if (i < n && text[i] == u',') {
            ++i;
            skipBlanks();
            // A trailing comma stands for one more, empty item.
            if (i == n)
                lines.append(QString());
        }
    }
    m_lines = lines;
    changed();
}

void TStringList::releaseUpdate()
{
    // Only when a change happened during the update is OnChange raised, and then just once.
    if (!m_changedWhileUpdating)
        return;
    m_changedWhileUpdating = false;
    Raise(OnChange, *this);
}

void TStringList::changed()
{
    if (m_updates.Updating()) {
        m_changedWhileUpdating = true;
        return;
    }
    Raise(OnChange, *this);
}
