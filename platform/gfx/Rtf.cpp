// The RTF reader, writer and painter. The reader is a single loop over the characters with
// an explicit stack of group states, so that nesting costs memory rather than call depth,
// and it builds the document through one cursor, a run at a time.
#include "platform/gfx/Rtf.h"

#include "platform/gfx/Canvas.h"
#include "platform/gfx/Font.h"

#include <QAbstractTextDocumentLayout>
#include <QColor>
#include <QHash>
#include <QPainter>
#include <QSet>
#include <QStringList>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocumentFragment>
#include <QTextFragment>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>
#include <vector>

namespace {

// Groups deeper than this keep the state of the deepest one; real documents stay far below.
constexpr int MaxDepth = 256;
// Control words longer than this are not words any reader knows; the rest is skipped.
constexpr int MaxWordLength = 32;
// Parameters saturate here; every word clamps further to what it means.
constexpr std::int64_t MaxParameter = 0x7FFFFFFF;
// Font sizes in half points: 1 to 800 points.
constexpr int MinHalfPoints = 2;
// Upper bound for \fs: 1600 half points is 800 points. A larger \fs is clamped down to this.
constexpr int MaxHalfPoints = 1600;
// The reader sets this size on the document's default font, so every run without an \fs shows at
// 12 points.
constexpr double DefaultPointSize = 12.0;

// Windows-1252's 0x80..0x9F; 0 marks the five codes it leaves undefined.
const char16_t cp1252High[32] = {0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                 0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
                                 0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

// Turns a byte from \'hh into a character. Bytes below 0x80 and from 0xA0 up are their own code
// point, so \'41 gives 'A'. Only 0x80..0x9F go through the table. An undefined byte gives 0, which
// character() then drops as a control code.
char16_t fromCp1252(int byte)
{
    if (byte >= 0x80 && byte < 0xA0)
        return cp1252High[byte - 0x80];
    return char16_t(byte);
}

// The Windows-1252 byte of a character, or -1 when the code page has none.
int toCp1252(char16_t c)
{
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
        return c;
    for (int i = 0; i < 32; ++i)
        if (cp1252High[i] != 0 && cp1252High[i] == c)
            return 0x80 + i;
    return -1;
}

// Where the characters and words of the current group go. Each group copies its parent's state, so
// a destination set inside a group ends when that group's '}' pops it.
enum class Destination
{
    Text,
    FontTable,
    ColorTable,
    // Everything is dropped until the group closes, words and nested groups included, except \bin,
    // which still jumps over its bytes.
    Skip
};

// What a group carries: the character and paragraph properties and where its text goes.
struct State
{
    Destination dest = Destination::Text;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strike = false;
    int halfPoints = 0; // 0: not given
    int font = -1;      // -1: the default font
    int color = 0;      // colour table index; 0 is "auto"
    int highlight = 0;
    int uc = 1;
    // Paragraph alignment. It is not part of CharKey, so changing it does not split a run; it
    // reaches the blocks through blockFormat().
    Qt::Alignment align = Qt::AlignLeft;
};

// The part of a state that a run's format is made from; a run ends where it changes.
struct CharKey
{
    explicit CharKey(const State& s)
        : bold(s.bold), italic(s.italic), underline(s.underline), strike(s.strike),
          halfPoints(s.halfPoints), font(s.font), color(s.color), highlight(s.highlight)
    {}
    // Compares all eight fields member by member; one differing field ends the run.
    bool operator==(const CharKey&) const = default;

    bool bold, italic, underline, strike;
    int halfPoints, font, color, highlight;
};

// Destinations whose content is no part of the text.
bool isSkippedDestination(const QString& word)
{
    // Destination words whose groups are dropped. apply only checks this list after \fonttbl and
    // \colortbl, so those two stay read even without a \*.
    static const QStringList words = {
        QStringLiteral("info"),
        QStringLiteral("stylesheet"),
        QStringLiteral("pict"),
        QStringLiteral("header"),
        QStringLiteral("headerl"),
        QStringLiteral("headerr"),
        QStringLiteral("headerf"),
        QStringLiteral("footer"),
        QStringLiteral("footerl"),
        QStringLiteral("footerr"),
        QStringLiteral("footerf"),
        QStringLiteral("footnote"),
        QStringLiteral("annotation"),
        QStringLiteral("object"),
        QStringLiteral("objdata"),
        QStringLiteral("listtable"),
        QStringLiteral("revtbl"),
        QStringLiteral("rsidtbl"),
        QStringLiteral("filetbl"),
        QStringLiteral("pn"),
        QStringLiteral("author"),
        QStringLiteral("operator"),
        QStringLiteral("title"),
        QStringLiteral("subject"),
        QStringLiteral("keywords"),
        QStringLiteral("comment"),
        QStringLiteral("doccomm"),
        QStringLiteral("creatim"),
        QStringLiteral("revtim"),
        QStringLiteral("printim"),
        QStringLiteral("buptim"),
        QStringLiteral("template"),
        QStringLiteral("fldinst"),
        QStringLiteral("xe"),
        QStringLiteral("tc"),
        QStringLiteral("txe"),
        QStringLiteral("nonshppict"),
        QStringLiteral("themedata"),
        QStringLiteral("datastore"),
        QStringLiteral("listoverridetable"),
        QStringLiteral("colorschememapping"),
        QStringLiteral("latentstyles"),
        QStringLiteral("generator"),
        QStringLiteral("private"),
    };
    // Built once, on first use, for constant-time lookups of each control word.
    static const QSet<QString> set(words.begin(), words.end());
    return set.contains(word);
}

class Reader
{
public:
    // m_in is a reference, so the string given must outlive the reader. ReadRtf keeps it alive for
    // the whole Run call.
    explicit Reader(const QString& rtf) : m_in(rtf), m_doc(std::make_unique<QTextDocument>())
    {
        QFont base = m_doc->defaultFont();
        base.setPointSizeF(DefaultPointSize);
        m_doc->setDefaultFont(base);
        m_cursor = QTextCursor(m_doc.get());
        // The base state at the bottom of the stack. parse only pops while more than one state is
        // left, so state() always has an element.
        m_states.push_back(State{});
    }

    std::unique_ptr<QTextDocument> Run()
    {
        // No undo history is kept for a document that is built only once.
        m_doc->setUndoRedoEnabled(false);
        // All insertions form one edit block, so the layout updates once at the end instead of
        // after each run.
        m_cursor.beginEditBlock();
        parse();
        // Writes out the text still buffered in m_run; without this the last run would be lost.
        flush();
        // The last block gets its format here. After a trailing \par it gets the format that \par
        // ended with; otherwise it gets the format from its last character. For "\qc Hi\par}" the
        // block "Hi" comes out centred.
        m_cursor.setBlockFormat(m_pendingParagraphs > 0 ? m_paragraphFormat : m_openParagraph);
        m_cursor.endEditBlock();
        // The document just built counts as unmodified.
        m_doc->setModified(false);
        return std::move(m_doc);
    }

private:
    State& state() { return m_states.back(); }

    void parse()
    {
        const qsizetype n = m_in.size();
        while (m_pos < n) {
            const QChar c = m_in.at(m_pos++);
            if (c == QLatin1Char('{')) {
                m_skipFallback = 0;
                // Marks the point right after '{', the only place where \* makes the group a
                // skipped destination.
                m_groupStart = true;
                // Past MaxDepth only a counter grows. The matching '}' decrements it first, so the
                // real stack stays paired with the braces.
                if (int(m_states.size()) < MaxDepth)
                    m_states.push_back(state());
                else
                    ++m_excessDepth;
                // Records that a group was opened, so that closing back to the base state ends the
                // document.
                m_opened = true;
                continue;
            }
            if (c == QLatin1Char('}')) {
                m_skipFallback = 0;
                m_groupStart = false;
                if (m_excessDepth > 0) {
                    --m_excessDepth;
                } else if (m_states.size() > 1) {
                    // Called before the pop, so endGroup still sees the closing group's
                    // destination.
                    endGroup();
                    m_states.pop_back();
                    // Anything after the outermost closing brace is never read.
                    if (m_states.size() == 1 && m_opened)
                        return; // the outermost group is closed: the document ends here
                }
                continue;
            }
            if (c == QLatin1Char('\\')) {
                controlWord();
                continue;
            }
            // Any plain character clears the group-start mark, so a later \* in the same group
            // does not count.
            m_groupStart = false;
            // Line ends in RTF are only there to keep lines short.
            if (c == QLatin1Char('\r') || c == QLatin1Char('\n'))
                continue;
            // Everything else is text, or a font name or colour separator, depending on the
            // destination.
            character(c.unicode());
        }
    }

    // A group of the font or colour table is about to close.
    void endGroup()
    {
        // Commits a font entry that had no ';' before its '}', as in {\f0 Arial}, provided it has
        // a name.
        if (state().dest == Destination::FontTable && m_fontNumber >= 0 &&
            !m_fontName.trimmed().isEmpty()) {
            commitFont();
        }
    }

    void controlWord()
    {
        const qsizetype n = m_in.size();
        // A backslash at the very end of the input is dropped.
        if (m_pos >= n)
            return;
        const QChar c = m_in.at(m_pos);
        // A non-letter after the backslash is a control symbol of exactly one character.
        if (!isAsciiLetter(c)) {
            ++m_pos;
            controlSymbol(c);
            return;
        }
        const qsizetype start = m_pos;
        while (m_pos < n && isAsciiLetter(m_in.at(m_pos)))
            ++m_pos;
        // All the letters are consumed, but only the first 32 are kept. A longer name then matches
        // no word that apply knows.
        const QString word = m_in.mid(start, std::min<qsizetype>(m_pos - start, MaxWordLength));
        std::optional<std::int64_t> param;
        bool negative = false;
        // A '-' only counts as a sign when an ASCII digit follows; otherwise it stays in the input
        // as text.
        if (m_pos < n && m_in.at(m_pos) == QLatin1Char('-') && m_pos + 1 < n &&
            m_in.at(m_pos + 1).isDigit() && m_in.at(m_pos + 1).unicode() < 0x80) {
            negative = true;
            ++m_pos;
        }
        // The value saturates at MaxParameter on each digit, so it cannot overflow.
        // "\fs99999999999" gives 0x7FFFFFFF, which fs then clamps to 1600.
        while (m_pos < n && m_in.at(m_pos).unicode() >= '0' && m_in.at(m_pos).unicode() <= '9') {
            const std::int64_t v = param.value_or(0) * 10 + (m_in.at(m_pos).unicode() - '0');
            param = std::min(v, MaxParameter);
            ++m_pos;
        }
        // param stays empty when there are no digits. apply uses that to tell "\b" (on) from "\b0"
        // (off).
        if (param && negative)
            param = -*param;
        // One space after a control word delimits it and belongs to it; further spaces are text.
        if (m_pos < n && m_in.at(m_pos) == QLatin1Char(' '))
            ++m_pos;
        m_groupStart = false;
        apply(word, param);
    }

    // Only ASCII letters make a control word; QChar::isLetter would also accept letters of other
    // scripts.
    static bool isAsciiLetter(QChar c)
    {
        const char16_t u = c.unicode();
        return (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z');
    }

    void controlSymbol(QChar c)
    {
        // Taken before the mark is cleared, so a \* is recognised only when it comes first in its
        // group.
        const bool first = m_groupStart;
        m_groupStart = false;
        switch (c.unicode()) {
        // Escaped braces and backslashes are literal text.
        case '\\':
        case '{':
        case '}':
            character(c.unicode());
            break;
        case '~':
            character(0x00A0);
            break;
        case '_':
            character(0x2011);
            break;
        case '-':
            character(0x00AD);
            break;
        case '*':
            // A \* anywhere else is ignored.
            if (first)
                state().dest = Destination::Skip;
            break;
        case '\'':
            hexCharacter();
            break;
        // A backslash directly before a line end is a paragraph break, like \par.
        case '\r':
        case '\n':
            paragraph();
            break;
        default:
            // \| \: and the rest of the symbols hold nothing this reader keeps; in a
            // fallback they still count as one character.
            if (m_skipFallback > 0)
                --m_skipFallback;
            break;
        }
    }

    // Reads at most two hex digits: "\'4x" gives 4 and leaves the 'x' as text.
    void hexCharacter()
    {
        int value = 0;
        int digits = 0;
        while (digits < 2 && m_pos < m_in.size()) {
            const int d = hexDigit(m_in.at(m_pos).unicode());
            if (d < 0)
                break;
            value = value * 16 + d;
            ++digits;
            ++m_pos;
        }
        // A \' with no hex digit still counts as one fallback character, like the other symbols.
        if (digits == 0) {
            if (m_skipFallback > 0)
                --m_skipFallback;
            return;
        }
        character(fromCp1252(value));
    }

    static int hexDigit(char16_t u)
    {
        if (u >= '0' && u <= '9')
            return u - '0';
        if (u >= 'a' && u <= 'f')
            return u - 'a' + 10;
        if (u >= 'A' && u <= 'F')
            return u - 'A' + 10;
        return -1;
    }

    // Applies one control word to the current group's state, or to the table being read.
    void apply(const QString& w, std::optional<std::int64_t> param)
    {
        State& s = state();
        // A missing parameter or a nonzero one means on: "\i" and "\i1" set italic, "\i0" clears
        // it.
        const bool on = !param || *param != 0;
        // A missing parameter takes the fallback, and the result is clamped into lo..hi. \cf-5
        // gives 0.
        const auto clamped = [&](std::int64_t lo, std::int64_t hi, std::int64_t fallback) {
            return int(std::clamp(param.value_or(fallback), lo, hi));
        };

        // A word inside a \u's fallback is one of its characters, a \u included.
        if (m_skipFallback > 0) {
            --m_skipFallback;
            return;
        }
        // \bin is handled before the Skip check, so its bytes are jumped over even inside a
        // skipped \pict.
        if (w == QLatin1String("bin")) {
            // Binary data: whatever it holds is not RTF, braces included.
            m_pos = std::min<qsizetype>(m_in.size(), m_pos + clamped(0, MaxParameter, 0));
            return;
        }
        // In a skipped group every other word is ignored, \par included.
        if (s.dest == Destination::Skip)
            return;
        if (w == QLatin1String("u")) {
            // Signed 16-bit in the file; the negative values are the upper half.
            std::int64_t v = param.value_or(0);
            if (v < 0)
                v += 65536;
            if (v >= 0 && v <= 0xFFFF)
                character(char16_t(v));
            m_skipFallback = s.uc;
            return;
        }
        if (w == QLatin1String("fonttbl")) {
            s.dest = Destination::FontTable;
            return;
        }
        if (w == QLatin1String("colortbl")) {
            s.dest = Destination::ColorTable;
            m_colorPending = false;
            return;
        }
        if (isSkippedDestination(w)) {
            s.dest = Destination::Skip;
            return;
        }
        // Each \f starts a new entry and commits the previous one if it has a name. Words such as
        // \fnil or \fcharset change nothing.
        if (s.dest == Destination::FontTable) {
            if (w == QLatin1String("f")) {
                if (m_fontNumber >= 0 && !m_fontName.trimmed().isEmpty())
                    commitFont();
                m_fontNumber = clamped(0, MaxParameter, 0);
                m_fontName.clear();
            }
            return;
        }
        if (s.dest == Destination::ColorTable) {
            // Colour components are clamped to 0..255. Words other than red, green and blue leave
            // the entry unmarked.
            const int v = clamped(0, 255, 0);
            if (w == QLatin1String("red"))
                m_color.setRed(v);
            else if (w == QLatin1String("green"))
                m_color.setGreen(v);
            else if (w == QLatin1String("blue"))
                m_color.setBlue(v);
            else
                return;
            m_colorPending = true;
            return;
        }

        if (w == QLatin1String("par")) {
            paragraph();
        } else if (w == QLatin1String("line")) {
            // The writer turns a line separator back into \line, so a round trip keeps the break
            // inside the paragraph.
            character(QChar::LineSeparator);
        } else if (w == QLatin1String("tab")) {
            character('\t');
        } else if (w == QLatin1String("emdash")) {
            character(0x2014);
        } else if (w == QLatin1String("endash")) {
            character(0x2013);
        } else if (w == QLatin1String("bullet")) {
            character(0x2022);
        } else if (w == QLatin1String("lquote")) {
            character(0x2018);
        } else if (w == QLatin1String("rquote")) {
            character(0x2019);
        } else if (w == QLatin1String("ldblquote")) {
            character(0x201C);
        } else if (w == QLatin1String("rdblquote")) {
            character(0x201D);
        } else if (w == QLatin1String("b")) {
            s.bold = on;
        } else if (w == QLatin1String("i")) {
            s.italic = on;
        } else if (w == QLatin1String("ul") || w == QLatin1String("uld") ||
                   w == QLatin1String("uldb") || w == QLatin1String("ulw") ||
                   w == QLatin1String("uldash") || w == QLatin1String("ulth") ||
                   w == QLatin1String("ulwave")) {
            // Every underline style is read as a plain underline.
            s.underline = on;
        } else if (w == QLatin1String("ulnone")) {
            s.underline = false;
        } else if (w == QLatin1String("strike") || w == QLatin1String("striked")) {
            s.strike = on;
        } else if (w == QLatin1String("plain")) {
            s.bold = s.italic = s.underline = s.strike = false;
            s.halfPoints = 0;
            s.font = -1;
            s.color = 0;
            s.highlight = 0;
        } else if (w == QLatin1String("pard")) {
            s.align = Qt::AlignLeft;
        } else if (w == QLatin1String("ql")) {
            s.align = Qt::AlignLeft;
        } else if (w == QLatin1String("qc")) {
            s.align = Qt::AlignHCenter;
        } else if (w == QLatin1String("qr")) {
            s.align = Qt::AlignRight;
        } else if (w == QLatin1String("qj")) {
            s.align = Qt::AlignJustify;
        } else if (w == QLatin1String("fs")) {
            // A bare \fs returns to the document's default size. A number is clamped into 2..1600,
            // so \fs1 becomes 2, that is one point.
            s.halfPoints = param ? clamped(MinHalfPoints, MaxHalfPoints, 24) : 0;
        } else if (w == QLatin1String("f")) {
            s.font = clamped(0, MaxParameter, 0);
        } else if (w == QLatin1String("deff")) {
            // The font used by runs whose group has no \f of its own (font -1).
            m_defaultFont = clamped(0, MaxParameter, 0);
        } else if (w == QLatin1String("cf")) {
            // Only the index is stored; charFormat looks it up in the colour table when a run is
            // made.
            s.color = clamped(0, MaxParameter, 0);
        } else if (w == QLatin1String("highlight") || w == QLatin1String("cb")) {
            // \cb is read as the same background highlight as \highlight.
            s.highlight = clamped(0, MaxParameter, 0);
        } else if (w == QLatin1String("uc")) {
            s.uc = clamped(0, 16, 1);
        }
        // Every other word changes nothing we show.
    }

    // Trims the name, drops a trailing ';' and trims again. A name that ends up empty is not
    // recorded. A repeated font number replaces the earlier name.
    void commitFont()
    {
        QString name = m_fontName.trimmed();
        if (name.endsWith(QLatin1Char(';')))
            name.chop(1);
        name = name.trimmed();
        if (!name.isEmpty())
            m_fonts.insert(m_fontNumber, name);
        // Reset in every case, so later characters are not added to a font entry that is already
        // closed.
        m_fontNumber = -1;
        m_fontName.clear();
    }

    void character(char16_t c)
    {
        if (m_skipFallback > 0) {
            --m_skipFallback;
            return;
        }
        // The states are not changed while the character is processed, so this reference stays
        // valid through flush().
        const State& s = m_states.back();
        switch (s.dest) {
        case Destination::Skip:
            return;
        case Destination::FontTable:
            if (c == ';') {
                if (m_fontNumber >= 0)
                    commitFont();
            } else if (m_fontName.size() < 256) {
                m_fontName.append(QChar(c));
            }
            return;
        case Destination::ColorTable:
            // Each ';' appends one entry. An entry with no component becomes nullopt, which means
            // auto. In "{\colortbl ;\red255\green0\blue0;}" index 0 is auto and \cf1 is red. The
            // table is capped at 4096 entries.
            if (c == ';') {
                if (m_colors.size() < 4096)
                    m_colors.push_back(m_colorPending ? std::optional<QColor>(m_color)
                                                      : std::nullopt);
                // Components that an entry leaves out default to 0.
                m_color = QColor(0, 0, 0);
                m_colorPending = false;
            }
            return;
        case Destination::Text:
            break;
        }
        // Characters a document cannot hold as text: controls, and the codes QTextDocument
        // keeps for its own frames and objects.
        if (c == QChar::ParagraphSeparator) {
            paragraph();
            return;
        }
        // Control codes other than tab, and the C1 range, are dropped.
        if ((c < 0x20 && c != '\t') || (c >= 0x7F && c < 0xA0))
            return;
        if (c == 0xFDD0 || c == 0xFDD1 || c == QChar::ObjectReplacementCharacter ||
            c == QChar::Null)
            c = QChar::ReplacementCharacter;
        // Opens the paragraph that a \par left pending, so this text goes into the new block.
        openPendingParagraphs();
        const CharKey key(s);
        // A run ends where any character property changes; the buffered text is inserted with its
        // format first.
        if (!m_runKey || key != *m_runKey) {
            flush();
            // The format is built once per run, not once per character.
            m_runFormat = charFormat();
            m_runKey = key;
        }
        m_run.append(QChar(c));
        // Updated on every character, so it holds the alignment in force at the paragraph's last
        // text.
        m_openParagraph = blockFormat();
    }

    // A \par ends its paragraph; the next one opens only when text follows, so that the
    // \par every writer puts after the last paragraph adds no empty one.
    void paragraph()
    {
        // A \par inside a table or a skipped group does nothing.
        if (state().dest != Destination::Text)
            return;
        // With "A\par\par B" the second \par first opens the block left pending by the first. The
        // result is A, an empty block, and B.
        openPendingParagraphs();
        m_paragraphFormat = blockFormat();
        ++m_pendingParagraphs;
    }

    void openPendingParagraphs()
    {
        if (m_pendingParagraphs == 0)
            return;
        // Flushes first, so buffered text lands in the paragraph that is ending, not in the next
        // one.
        flush();
        for (; m_pendingParagraphs > 0; --m_pendingParagraphs) {
            // The ending block gets the format in force at its \par before the new block is
            // inserted after it.
            m_cursor.setBlockFormat(m_paragraphFormat);
            // The new block takes the cursor's character format for its block mark; the text of
            // each run brings its own format.
            m_cursor.insertBlock(QTextBlockFormat(), m_cursor.charFormat());
            m_paragraphFormat = blockFormat();
        }
    }

    void flush()
    {
        if (m_run.isEmpty())
            return;
        // The run's format is applied as given, so anything it leaves unset comes from the
        // document's default font.
        m_cursor.insertText(m_run, m_runFormat);
        m_run.clear();
    }

    QTextBlockFormat blockFormat() const
    {
        QTextBlockFormat f;
        f.setAlignment(m_states.back().align);
        return f;
    }

    // Only the properties actually given are set. An unset size thus falls back to the 12-point
    // default, and DrawRtf later replaces that default with the canvas font.
    QTextCharFormat charFormat() const
    {
        const State& s = m_states.back();
        QTextCharFormat f;
        if (s.bold)
            f.setFontWeight(QFont::Bold);
        if (s.italic)
            f.setFontItalic(true);
        if (s.underline)
            f.setFontUnderline(true);
        if (s.strike)
            f.setFontStrikeOut(true);
        // Half points to points: \fs21 gives 10.5.
        if (s.halfPoints > 0)
            f.setFontPointSize(s.halfPoints / 2.0);
        // A font number missing from the table sets no family, and the default font's family
        // applies.
        const int font = s.font >= 0 ? s.font : m_defaultFont;
        const auto name = m_fonts.constFind(font);
        if (name != m_fonts.constEnd()) {
            // The family named in the file comes first. TFont::MapFamily's name is added as a
            // second choice only when it differs.
            QStringList families{*name};
            const QString mapped = TFont::MapFamily(*name);
            if (mapped != *name)
                families.append(mapped);
            f.setFontFamilies(families);
        }
        // Index 0, an index outside the table, or an auto entry sets no colour; the text then
        // takes the painter's text colour.
        if (const std::optional<QColor> c = color(s.color))
            f.setForeground(*c);
        if (const std::optional<QColor> c = color(s.highlight))
            f.setBackground(*c);
        return f;
    }

    std::optional<QColor> color(int index) const
    {
        if (index <= 0 || index >= int(m_colors.size()))
            return std::nullopt;
        return m_colors[std::size_t(index)];
    }

    const QString& m_in;
    qsizetype m_pos = 0;
    std::unique_ptr<QTextDocument> m_doc;
    QTextCursor m_cursor;
    std::vector<State> m_states;
    int m_excessDepth = 0;
    bool m_opened = false;
    bool m_groupStart = false;
    int m_skipFallback = 0;

    QHash<int, QString> m_fonts;
    int m_defaultFont = 0;
    // -1 while no font table entry is open.
    int m_fontNumber = -1;
    QString m_fontName;
    // Indexed as in the file; entry 0 is normally the auto entry before the first ';'.
    std::vector<std::optional<QColor>> m_colors;
    // Collects the components of the colour entry being read until its ';'.
    QColor m_color{0, 0, 0};
    bool m_colorPending = false;

    QString m_run;
    QTextCharFormat m_runFormat;
    // Empty until the first character, so the first character always starts a run.
    std::optional<CharKey> m_runKey;
    // The number of \par whose next paragraph has not been opened yet.
    int m_pendingParagraphs = 0;
    // The format of the paragraph the last \par ended, and of the one text went into last.
    QTextBlockFormat m_paragraphFormat;
    QTextBlockFormat m_openParagraph;
};

// The writer: tables first, then each paragraph's runs with their full character state.
class Writer
{
public:
    // Holds a reference: the document must outlive the writer.
    explicit Writer(const QTextDocument& doc) : m_doc(doc) {}

    // The body is written first because the font and colour tables fill up while runs are written.
    // They are then put in front of it.
    QString Run()
    {
        QString body;
        for (QTextBlock block = m_doc.begin(); block.isValid(); block = block.next()) {
            // Each block starts from \pard, so only a non-left alignment has to be written.
            body += QLatin1String("\\pard");
            body += alignment(block.blockFormat().alignment());
            for (auto it = block.begin(); !it.atEnd(); ++it) {
                const QTextFragment fragment = it.fragment();
                if (fragment.isValid())
                    run(body, fragment.charFormat(), fragment.text());
            }
            // Every block ends with \par. The reader's rule for the last \par then gives back the
            // same number of blocks, one for an empty document.
            body += QLatin1String("\\par\n");
        }

        QString out = QStringLiteral("{\\rtf1\\ansi\\ansicpg1252\\deff0\\uc1\n{\\fonttbl");
        for (int i = 0; i < int(m_fonts.size()); ++i)
            out += QStringLiteral("{\\f%1\\fnil %2;}").arg(i).arg(escaped(m_fonts[std::size_t(i)]));
        // The empty first entry is the auto colour at index 0, so the collected colours take
        // indices from 1, as colorIndex returns.
        out += QLatin1String("}\n{\\colortbl ;");
        for (const QColor& c : m_colors)
            out += QStringLiteral("\\red%1\\green%2\\blue%3;")
                       .arg(c.red())
                       .arg(c.green())
                       .arg(c.blue());
        out += QLatin1String("}\n");
        out += body;
        out += QLatin1Char('}');
        return out;
    }

private:
    static QString alignment(Qt::Alignment a)
    {
        // Centre is checked first, then justify, then right. Left writes nothing, since \pard
        // already means left.
        if (a & Qt::AlignHCenter)
            return QStringLiteral("\\qc");
        if (a & Qt::AlignJustify)
            return QStringLiteral("\\qj");
        if (a & Qt::AlignRight)
            return QStringLiteral("\\qr");
        return {};
    }

    // Every run opens with \plain and restates its whole character state, so nothing carries over
    // from the previous run.
    void run(QString& out, const QTextCharFormat& f, const QString& text)
    {
        const QFont def = m_doc.defaultFont();
        QStringList families = f.fontFamilies().toStringList();
        // A run without a family is written with the default font's family.
        QString family = families.isEmpty() ? def.family() : families.first();
        out += QStringLiteral("\\plain\\f%1").arg(fontIndex(family));
        const double points =
            f.hasProperty(QTextFormat::FontPointSize) ? f.fontPointSize() : def.pointSizeF();
        if (points > 0)
            out += QStringLiteral("\\fs%1").arg(qRound(points * 2));
        // DemiBold and heavier weights are all written as bold.
        if (f.fontWeight() >= QFont::DemiBold)
            out += QLatin1String("\\b");
        if (f.fontItalic())
            out += QLatin1String("\\i");
        if (f.fontUnderline())
            out += QLatin1String("\\ul");
        if (f.fontStrikeOut())
            out += QLatin1String("\\strike");
        // Only a foreground set explicitly with a brush is written; otherwise the reader's auto
        // colour applies.
        if (f.hasProperty(QTextFormat::ForegroundBrush) && f.foreground().style() != Qt::NoBrush)
            out += QStringLiteral("\\cf%1").arg(colorIndex(f.foreground().color()));
        if (f.hasProperty(QTextFormat::BackgroundBrush) && f.background().style() != Qt::NoBrush)
            out += QStringLiteral("\\highlight%1").arg(colorIndex(f.background().color()));
        // The space ends the last control word, so text that starts with a letter or digit is not
        // read into it.
        out += QLatin1Char(' ');
        out += escaped(text);
    }

    static QString escaped(const QString& text)
    {
        QString out;
        out.reserve(text.size());
        for (const QChar ch : text) {
            const char16_t c = ch.unicode();
            if (c == '\\' || c == '{' || c == '}') {
                out += QLatin1Char('\\');
                out += ch;
            } else if (c == '\t') {
                out += QLatin1String("\\tab ");
            } else if (c == QChar::LineSeparator || c == '\n') {
                out += QLatin1String("\\line ");
            } else if (c == QChar::Nbsp) {
                out += QLatin1String("\\~");
            } else if (c >= 0x20 && c < 0x7F) {
                out += ch;
            } else if (const int b = toCp1252(c); b >= 0x80) {
                out += QStringLiteral("\\'%1").arg(b, 2, 16, QLatin1Char('0'));
            } else {
                // \u takes a signed 16-bit number; "?" is what readers without it show.
                out += QStringLiteral("\\u%1?").arg(int(std::int16_t(c)));
            }
        }
        return out;
    }

    // Linear search; a new family is appended, and its position in the table is its \f number.
    int fontIndex(const QString& family)
    {
        const auto it = std::find(m_fonts.begin(), m_fonts.end(), family);
        if (it != m_fonts.end())
            return int(it - m_fonts.begin());
        m_fonts.push_back(family);
        return int(m_fonts.size()) - 1;
    }

    // Index 0 of the table is "auto"; the colours start at 1.
    int colorIndex(const QColor& color)
    {
        // Colours are compared by RGB, with the alpha made opaque. The first colour used gets
        // index 1.
        const QRgb rgb = color.rgb();
        for (std::size_t i = 0; i < m_colors.size(); ++i)
            if (m_colors[i].rgb() == rgb)
                return int(i) + 1;
        m_colors.push_back(QColor::fromRgb(rgb));
        return int(m_colors.size());
    }

    const QTextDocument& m_doc;
    std::vector<QString> m_fonts;
    std::vector<QColor> m_colors;
};

} // namespace

bool IsRtf(const QString& text)
{
    // Checks only the "{\" prefix; a malformed body still passes.
    return text.startsWith(QLatin1String("{\\"));
}

std::unique_ptr<QTextDocument> ReadRtf(const QString& rtf)
{
    try {
        // A temporary Reader; the rtf string lives until Run returns.
        return Reader(rtf).Run();
    } catch (...) {
        // Only an allocation can fail in there; what was read is lost with it.
        return std::make_unique<QTextDocument>();
    }
}

QString RtfToPlainText(const QString& rtf)
{
    // The reader drops control codes, fallbacks and skipped destinations, so only the visible text
    // is left.
    QString text = ReadRtf(rtf)->toPlainText();
    // toPlainText turns no-break spaces into spaces and line separators into "\n" already;
    // the soft hyphen only shows where a line breaks.
    text.remove(QChar(0x00AD));
    return text;
}

QString WriteRtf(const QTextDocument& doc)
{
    return Writer(doc).Run();
}

int DrawRtf(TCanvas& canvas, const TRect& r, const QString& rtf)
{
    std::unique_ptr<QTextDocument> doc = ReadRtf(rtf);
    // The canvas font replaces the reader's 12-point default; runs with an \fs keep their own
    // size.
    doc->setDefaultFont(canvas.Font().ToQFont());
    // Without margin the text starts at the rectangle's corner.
    doc->setDocumentMargin(0);
    const int width = std::max(0, r.Right - r.Left);
    const int height = std::max(0, r.Bottom - r.Top);
    doc->setTextWidth(width);
    // Measured before the size check, so a call with a height of 0 returns the height the text
    // needs at this width.
    const int needed = int(std::ceil(doc->size().height()));
    if (width == 0 || height == 0)
        return needed;

    QPainter& p = canvas.Painter();
    // save and restore keep the clip, transform and hints set below from leaking into later
    // drawing on the canvas.
    p.save();
    p.setRenderHint(QPainter::Antialiasing, false);
    const QRect box(r.Left, r.Top, width, height);
    // Intersects with an existing clip, so an outer clip still limits the text.
    p.setClipRect(box, p.hasClipping() ? Qt::IntersectClip : Qt::ReplaceClip);
    // The document is laid out from (0, 0), so the painter is moved to the rectangle's corner.
    p.translate(r.Left, r.Top);
    QAbstractTextDocumentLayout::PaintContext context;
    context.clip = QRectF(0, 0, width, height);
    // Text without its own colour is drawn in the canvas font's colour.
    context.palette.setColor(QPalette::Text, ToQColor(canvas.Font().Color()));
    doc->documentLayout()->draw(&p, context);
    p.restore();
    return needed;
}
