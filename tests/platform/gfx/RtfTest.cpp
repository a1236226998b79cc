// The RTF reader, writer and painter: the text and formatting each control word gives, the
// font and colour tables, Unicode and code-page characters, skipped destinations, hostile
// input (unbalanced braces, huge numbers, deep nesting), the plain-text form, the round trip
// through the writer, and the height the painter reports.
#include "platform/gfx/Rtf.h"

#include "support/CanvasImage.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <gtest/gtest.h>

namespace {

// The format of the first character of the first occurrence of word.
QTextCharFormat formatOf(const QTextDocument& doc, const QString& word)
{
    // doc.find returns a null cursor when the word is absent; EXPECT_FALSE only records the
    // failure, so the lookup falls back to position 0 and the test keeps running instead of
    // crashing.
    const QTextCursor found = doc.find(word);
    EXPECT_FALSE(found.isNull()) << word.toStdString()
                                 << " not in: " << doc.toPlainText().toStdString();
    // QTextCursor takes a non-const document pointer; the cursor here only reads the format and
    // never edits the document.
    QTextCursor c(const_cast<QTextDocument*>(&doc));
    // A cursor's charFormat is that of the character just before its position, so selectionStart()
    // + 1 reads the match's first character: with text "x w", w starts at 2 and the cursor goes to
    // 3.
    c.setPosition(found.isNull() ? 0 : found.selectionStart() + 1);
    return c.charFormat();
}

QString firstFamily(const QTextCharFormat& f)
{
    // fontFamilies is a QVariant; an unset family gives an empty list and so an empty string,
    // which is what a Look with family "" expects.
    const QStringList families = f.fontFamilies().toStringList();
    return families.isEmpty() ? QString() : families.first();
}

// Only the first two characters decide: "{\" alone is enough, while a leading space, a brace
// without a backslash, or "\rtf1" without the brace all fail.
TEST(RtfIsRtf, OnlyABraceAndBackslashAtTheStartCount)
{
    struct Case
    {
        const char* text;
        bool rtf;
    };
    const Case cases[] = {
        {"{\\rtf1 x}", true},     {"{\\", true}, {" {\\rtf1 x}", false}, {"{rtf}", false},
        {"plain {\\b x}", false}, {"", false},   {"\\rtf1", false},
    };
    for (const Case& c : cases) {
        // Labels any failure inside the loop with the case's input, since every case shares the
        // same EXPECT line.
        SCOPED_TRACE(c.text);
        EXPECT_EQ(IsRtf(QString::fromLatin1(c.text)), c.rtf);
    }
}

// Text the reader gives for each construct; "¶" in the expectation stands for a paragraph
// break, "|" for a line break.
TEST(RtfRead, TextOfEachConstruct)
{
    struct Case
    {
        const char* rtf;
        const char* text;
    };
    const Case cases[] = {
        {R"({\rtf1 Hello})", "Hello"},
        {R"({\rtf1 one\par two})", "one¶two"},
        {R"({\rtf1 one\par two\par})", "one¶two"}, // the closing \par opens nothing
        {R"({\rtf1 one\par\par two\par\par})", "one¶¶two¶"},
        {"{\\rtf1 one\\\r\ntwo}", "one¶two"}, // backslash + line end is a \par
        {R"({\rtf1 one\line two})", "one|two"},
        {R"({\rtf1 a\tab b})", "a\tb"},
        {"{\\rtf1 li\r\nne}", "line"}, // line ends are no text
        {R"({\rtf1 \\ \{ \}})", "\\ { }"},
        {R"({\rtf1 a\~b})", "a b"},
        {R"({\rtf1 caf\u233?})", "café"},
        {R"({\rtf1 caf\u233 e})", "café"}, // the fallback is skipped, the space ends the word
        {R"({\rtf1\uc2 \u8364 EUx})", "€x"},
        {R"({\rtf1\uc2 \u8364\'80\'80x})", "€x"},
        {R"({\rtf1\uc0 \u8364 x})", "€x"},
        {R"({\rtf1 \u-3913?})", "\xef\x82\xb7"},             // negative: the upper half (0xF0B7)
        {R"({\rtf1 {\uc3 \u233 ab}c})", "éc"},               // a group end ends the fallback
        {R"({\rtf1 \u55357?\u56832?})", "\xf0\x9f\x98\x80"}, // a surrogate pair
        {R"({\rtf1 \'80 \'e9\'E9 \'93q\'94 \'9f})", "€ éé “q” Ÿ"},
        {R"({\rtf1 \'8dx\'zz\'4})", "xzz"}, // undefined byte and broken escapes
        {R"({\rtf1 a{\*\foo hidden}b})", "ab"},
        {R"({\rtf1 a{\*\bkmkstart x}b})", "ab"},
        {R"({\rtf1 {\info{\title T}{\author A}}{\stylesheet{\s0 Normal;}}x})", "x"},
        {R"({\rtf1 {\header head}{\footer foot}{\footnote note}x})", "x"},
        {R"({\rtf1 {\pict\pngblip 89504e47}x})", "x"},
        {R"({\rtf1 {\pict\bin2 {}}x})", "x"}, // binary bytes are not braces
        {R"({\rtf1 {\field{\*\fldinst HYPERLINK "u"}{\fldrslt link}}})", "link"},
        {R"({\rtf1 \foo\bar12 \baz-3 x\qux})", "x"},
        {R"({\rtf1 \thisisaverylongcontrolwordthatnoreaderknowsatallreally x})", "x"},
        {R"({\rtf1 \emdash\endash\bullet\lquote\rquote\ldblquote\rdblquote})", "—–•‘’“”"},
        {R"({\rtf1 a}trailing)", "a"},
        {R"(not rtf at all)", "not rtf at all"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rtf);
        QString expected = QString::fromUtf8(c.text);
        // The expectation's markers are turned into the characters toRawText gives: ¶ (U+00B6)
        // becomes a line feed and "|" becomes U+2028, the line separator a \line yields.
        expected.replace(QChar(0x00B6), QLatin1Char('\n')).replace(QLatin1Char('|'), QChar(0x2028));
        // toRawText is used rather than toPlainText because it keeps U+2028 and the non-breaking
        // space apart from paragraph breaks and plain spaces, so \line can be told from \par.
        QString got = ReadRtf(QString::fromUtf8(c.rtf))->toRawText();
        got.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
        // \~ reads as a non-breaking space; it is mapped to a plain space so the expectation can
        // be written as ordinary text.
        got.replace(QChar::Nbsp, QLatin1Char(' '));
        // Compared as std::string so that a failure prints both texts readably.
        EXPECT_EQ(got.toStdString(), expected.toStdString());
    }
}

// The formatting a test expects of one character; a default Look means nothing at all set, and the
// absence of a property is checked, not just a default value.
struct Look
{
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strike = false;
    double points = 0; // 0: not set
    const char* family = "";
    QRgb color = 0; // 0: not set
    // As with color, 0 means the background must be unset; an opaque colour always has a nonzero
    // alpha byte, so no real colour collides with it.
    QRgb highlight = 0;
};

void expectLook(const QTextCharFormat& f, const Look& look)
{
    // Any weight from Bold upward counts as bold, so a heavier weight also passes.
    EXPECT_EQ(f.fontWeight() >= QFont::Bold, look.bold);
    EXPECT_EQ(f.fontItalic(), look.italic);
    EXPECT_EQ(f.fontUnderline(), look.underline);
    EXPECT_EQ(f.fontStrikeOut(), look.strike);
    // With no size expected, the property must be absent; a size equal to the document default
    // would still fail.
    if (look.points > 0)
        EXPECT_DOUBLE_EQ(f.fontPointSize(), look.points);
    else
        EXPECT_FALSE(f.hasProperty(QTextFormat::FontPointSize));
    // Only the first family is compared; fallback families after it are ignored here.
    EXPECT_EQ(firstFamily(f).toStdString(), std::string(look.family));
    // QColor::rgb() reports the alpha as opaque, so the expected values carry 0xFF in the top
    // byte.
    if (look.color)
        EXPECT_EQ(f.foreground().color().rgb(), look.color);
    else
        EXPECT_FALSE(f.hasProperty(QTextFormat::ForegroundBrush));
    if (look.highlight)
        EXPECT_EQ(f.background().color().rgb(), look.highlight);
    else
        EXPECT_FALSE(f.hasProperty(QTextFormat::BackgroundBrush));
}

// Opaque ARGB values matching the colour table's entries 1 to 3.
constexpr QRgb red = 0xFFFF0000;
constexpr QRgb green = 0xFF008000;
constexpr QRgb yellow = 0xFFFFFF00;

// Each word's look, with a font table {f0 Arial, f1 Times New Roman} and a colour table
// {auto, red, green, yellow} in front.
TEST(RtfRead, FormattingOfEachControlWord)
{
    struct Case
    {
        const char* body;
        const char* word;
        Look look;
    };
    // \fs counts half-points, so \fs21 gives 10.5. An unknown \f index sets no family at all, and
    // \cf0 picks the table's empty "auto" entry, leaving no foreground, as does \cf9 past the end.
    // \plain drops everything back to the \deff0 font, and a closing brace restores the state from
    // before its group. The last case fills Look positionally: bold, italic, underline, strike,
    // points, family, color, highlight.
    const Case cases[] = {
        {R"(\b w)", "w", {.bold = true, .family = "Arial"}},
        {R"(\b\b0 w)", "w", {.family = "Arial"}},
        {R"(\i w)", "w", {.italic = true, .family = "Arial"}},
        {R"(\ul w)", "w", {.underline = true, .family = "Arial"}},
        {R"(\ul\ulnone w)", "w", {.family = "Arial"}},
        {R"(\ul\ul0 w)", "w", {.family = "Arial"}},
        {R"(\uldb w)", "w", {.underline = true, .family = "Arial"}},
        {R"(\strike w)", "w", {.strike = true, .family = "Arial"}},
        {R"(\strike0 w)", "w", {.family = "Arial"}},
        {R"(\fs20 w)", "w", {.points = 10, .family = "Arial"}},
        {R"(\fs21 w)", "w", {.points = 10.5, .family = "Arial"}},
        {R"(\f1 w)", "w", {.family = "Times New Roman"}},
        {R"(\f7 w)", "w", {}}, // no such font: the default's family is not known either
        {R"(\cf1 w)", "w", {.family = "Arial", .color = red}},
        {R"(\cf2\cf0 w)", "w", {.family = "Arial"}},
        {R"(\cf9 w)", "w", {.family = "Arial"}},
        {R"(\highlight3 w)", "w", {.family = "Arial", .highlight = yellow}},
        {R"(\cb2 w)", "w", {.family = "Arial", .highlight = green}},
        {R"(\b\i\ul\strike\fs30\f1\cf1\highlight3\plain w)", "w", {.family = "Arial"}},
        {R"({\b\i\cf1 x}w)", "w", {.family = "Arial"}},
        {R"(\b{\i x}w)", "w", {.bold = true, .family = "Arial"}},
        {R"(\b\i\ul\strike\fs30\f1\cf2\highlight1 w)",
         "w",
         {true, true, true, true, 15, "Times New Roman", green, red}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.body);
        // The colour table begins with ";" so that index 0 is the auto colour; "x " in front puts
        // the tested word after other text, and \deff0 makes Arial the family of any text without
        // its own \f.
        const QString rtf =
            QStringLiteral(R"({\rtf1\ansi\deff0{\fonttbl{\f0\fswiss Arial;}{\f1\froman )"
                           R"(Times New Roman;}}{\colortbl ;\red255\green0\blue0;\red0\green128)"
                           R"(\blue0;\red255\green255\blue0;}x )") +
            QString::fromLatin1(c.body) + QLatin1Char('}');
        const auto doc = ReadRtf(rtf);
        expectLook(formatOf(*doc, QString::fromLatin1(c.word)), c.look);
    }
}

TEST(RtfRead, FontTableForms)
{
    struct Case
    {
        const char* table;
        const char* family;
    };
    // The forms covered are entries in groups, bare entries separated only by semicolons, nested
    // destinations before the name that must not leak into it, a code-page escape inside the name,
    // and a name the group ends without a semicolon.
    const Case cases[] = {
        {R"({\fonttbl{\f0\fnil\fcharset0 Calibri;}})", "Calibri"},
        {R"({\fonttbl\f0\fswiss Verdana;\f1\fnil Other;})", "Verdana"}, // entries without groups
        {R"({\fonttbl{\f0\fnil{\*\panose 020b}{\*\falt Alt}Segoe UI;}})", "Segoe UI"},
        {R"({\fonttbl{\f0\fnil Caf\'e9 Sans;}})", "Café Sans"},
        {R"({\fonttbl{\f0\fnil Unterminated}})", "Unterminated"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.table);
        const auto doc = ReadRtf(QStringLiteral("{\\rtf1\\deff0") + QString::fromUtf8(c.table) +
                                 QStringLiteral("\\f0 w}"));
        EXPECT_EQ(firstFamily(formatOf(*doc, QStringLiteral("w"))).toStdString(), c.family);
        // The font table must add no text of its own to the document.
        EXPECT_EQ(doc->toPlainText(), QStringLiteral("w"));
    }
}

TEST(RtfRead, MappedFamilyFollowsTheStoredNameAsFallback)
{
    const auto doc = ReadRtf(QStringLiteral(R"({\rtf1{\fonttbl{\f0 Arial;}}\f0 w})"));
    // The stored name comes first and a mapped substitute follows as a fallback family.
    EXPECT_EQ(formatOf(*doc, QStringLiteral("w")).fontFamilies().toStringList(),
              (QStringList{QStringLiteral("Arial"), QStringLiteral("Liberation Sans")}));
}

TEST(RtfRead, ParagraphAlignment)
{
    // \qr after a \par carries on into the next paragraph, \pard resets it to left, and the final
    // \qj comes after the last \par and so opens no fourth block.
    const auto doc =
        ReadRtf(QStringLiteral(R"({\rtf1\pard\qc mid\par\qr right\par\pard left\par\qj})"));
    // ASSERT rather than EXPECT, so the block lookups below never run against a document with too
    // few blocks.
    ASSERT_EQ(doc->blockCount(), 3);
    EXPECT_EQ(doc->findBlockByNumber(0).blockFormat().alignment(), Qt::AlignHCenter);
    EXPECT_EQ(doc->findBlockByNumber(1).blockFormat().alignment(), Qt::AlignRight);
    EXPECT_EQ(doc->findBlockByNumber(2).blockFormat().alignment(), Qt::AlignLeft);
}

// Whatever the input, a document comes back and keeps the text it could find.
TEST(RtfRead, HostileInputGivesAResult)
{
    struct Case
    {
        QString rtf;
        QString contains;
    };
    // Neither string starts with \rtf1: deep checks that 100000 nesting levels leave the text
    // readable, and deepOpen opens 100000 groups that never close.
    const QString deep = QString(100000, QLatin1Char('{')) + QStringLiteral("deep text") +
                         QString(100000, QLatin1Char('}'));
    const QString deepOpen =
        QStringLiteral("{\\rtf1 ") + QString(100000, QLatin1Char('{')) + QStringLiteral("\\b open");
    const QString manyWords = QStringLiteral("{\\rtf1 ") + QStringLiteral("\\b").repeated(50000) +
                              QStringLiteral(" words}");
    // An empty "contains" is found in any string, so those cases check only that a document comes
    // back and that nothing fails on the way.
    const Case cases[] = {
        {QStringLiteral(R"({\rtf1 {\b unclosed)"), QStringLiteral("unclosed")},
        {QStringLiteral(R"({\rtf1 a}}}} b)"), QStringLiteral("a")},
        {QStringLiteral(R"(}}}{\rtf1 late})"), QStringLiteral("late")},
        {QStringLiteral(R"({\rtf1 \fs99999999999999999999999999 big})"), QStringLiteral("big")},
        {QStringLiteral(R"({\rtf1 \fs-99999999999999999999 neg})"), QStringLiteral("neg")},
        {QStringLiteral(R"({\rtf1 \u999999999999999999? \uc99999999 \u65 x})"), QStringLiteral("")},
        {QStringLiteral(R"({\rtf1 \cf99999999999 \highlight-2147483648 \f-1 col})"),
         QStringLiteral("col")},
        {QStringLiteral(R"({\rtf1 {\pict\bin99999999999 tail})"), QStringLiteral("")},
        {QStringLiteral(R"({\rtf1 end\)"), QStringLiteral("end")},
        {QStringLiteral(R"({\rtf1 end\')"), QStringLiteral("end")},
        {QStringLiteral("{\\rtf1 nul\\u0?\\u65533?\\u64976?\\u65532?x}"), QStringLiteral("nul")},
        {deep, QStringLiteral("deep text")},
        {deepOpen, QStringLiteral("open")},
        {manyWords, QStringLiteral("words")},
        {QString(), QString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rtf.left(60).toStdString());
        const auto doc = ReadRtf(c.rtf);
        // ASSERT so that a null result stops the case before it is dereferenced.
        ASSERT_TRUE(doc);
        EXPECT_TRUE(doc->toPlainText().contains(c.contains));
        // The plain-text path must cope with the same input on its own.
        EXPECT_TRUE(RtfToPlainText(c.rtf).contains(c.contains));
    }
    // Nesting beyond what is kept still balances: the text after the deep groups is plain
    // again once they have closed.
    const auto doc = ReadRtf(QStringLiteral("{\\rtf1 ") + QString(1000, QLatin1Char('{')) +
                             QStringLiteral("\\b in") + QString(1000, QLatin1Char('}')) +
                             QStringLiteral(" out}"));
    // Bold is set in the innermost of 1000 groups; closing all 1000 restores the outer state, so
    // "out" is not bold.
    EXPECT_EQ(doc->toPlainText(), QStringLiteral("in out"));
    EXPECT_TRUE(formatOf(*doc, QStringLiteral("in")).fontWeight() >= QFont::Bold);
    EXPECT_FALSE(formatOf(*doc, QStringLiteral("out")).fontWeight() >= QFont::Bold);
}

TEST(RtfPlainText, ParagraphsAndLineBreaksBecomeLineFeeds)
{
    struct Case
    {
        const char* rtf;
        const char* plain;
    };
    // \line gives a line feed just as \par does, \~ a plain space, and the optional hyphen \-
    // vanishes; font and colour tables leave no text. The trailing \par adds no final line feed.
    const Case cases[] = {
        {R"({\rtf1 one\par two\line three\par})", "one\ntwo\nthree"},
        {R"({\rtf1 a\tab b\~c\-d})", "a\tb cd"},
        {R"({\rtf1{\fonttbl{\f0 Arial;}}{\colortbl;\red1\green2\blue3;}\cf1\b x})", "x"},
        {"", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rtf);
        EXPECT_EQ(RtfToPlainText(QString::fromLatin1(c.rtf)).toStdString(), c.plain);
    }
}

// A document with every property the editor can set survives WriteRtf and ReadRtf.
TEST(RtfWrite, RoundTripKeepsTextAndFormatting)
{
    QTextDocument doc;
    QTextCursor c(&doc);
    // Each piece gets a fresh QTextCharFormat, so no property carries over from the piece before,
    // and the cursor's position advances past every inserted piece.
    const auto add = [&](const QString& s, const std::function<void(QTextCharFormat&)>& set) {
        QTextCharFormat f;
        set(f);
        c.insertText(s, f);
    };
    add(QStringLiteral("plain "), [](QTextCharFormat&) {});
    add(QStringLiteral("bold "), [](QTextCharFormat& f) { f.setFontWeight(QFont::Bold); });
    add(QStringLiteral("italic "), [](QTextCharFormat& f) { f.setFontItalic(true); });
    add(QStringLiteral("under "), [](QTextCharFormat& f) { f.setFontUnderline(true); });
    add(QStringLiteral("strike "), [](QTextCharFormat& f) { f.setFontStrikeOut(true); });
    add(QStringLiteral("big "), [](QTextCharFormat& f) { f.setFontPointSize(17.5); });
    add(QStringLiteral("serif "), [](QTextCharFormat& f) {
        f.setFontFamilies(QStringList{QStringLiteral("Times New Roman")});
    });
    add(QStringLiteral("red "), [](QTextCharFormat& f) { f.setForeground(QColor(200, 10, 20)); });
    add(QStringLiteral("marked "), [](QTextCharFormat& f) { f.setBackground(QColor(Qt::yellow)); });
    add(QStringLiteral("all"), [](QTextCharFormat& f) {
        f.setFontWeight(QFont::Bold);
        f.setFontItalic(true);
        f.setFontUnderline(true);
        f.setFontStrikeOut(true);
        f.setFontPointSize(9);
        f.setFontFamilies(QStringList{QStringLiteral("Courier New")});
        f.setForeground(QColor(0, 0, 255));
        f.setBackground(QColor(0, 255, 0));
    });
    // insertBlock gives the new paragraph this format, so "line…break" sits in block 1, centred,
    // while block 2 goes back to default left alignment.
    QTextBlockFormat centred;
    centred.setAlignment(Qt::AlignHCenter);
    c.insertBlock(centred);
    add(QStringLiteral("line") + QChar(QChar::LineSeparator) + QStringLiteral("break\ttab"),
        [](QTextCharFormat&) {});
    c.insertBlock(QTextBlockFormat());
    // Characters covered are the three RTF specials, code-page characters (€ é “), characters
    // outside the code page (ĳ ✓), a character outside the BMP that needs a surrogate pair, and a
    // non-breaking space.
    add(QStringLiteral("\\{}; €é“ ĳ ✓ \U0001F600 ") + QChar(QChar::Nbsp), [](QTextCharFormat&) {});
    c.insertBlock(QTextBlockFormat()); // an empty last paragraph is kept

    const QString rtf = WriteRtf(doc);
    ASSERT_TRUE(IsRtf(rtf));
    const auto back = ReadRtf(rtf);
    // The RTF is streamed on failure so that the written text can be inspected.
    ASSERT_EQ(back->blockCount(), doc.blockCount()) << rtf.toStdString();
    EXPECT_EQ(back->toRawText(), doc.toRawText()) << rtf.toStdString();
    // Alignment must survive as well: block 1 was centred and block 2 must not inherit it.
    EXPECT_EQ(back->findBlockByNumber(1).blockFormat().alignment(), Qt::AlignHCenter);
    EXPECT_EQ(back->findBlockByNumber(2).blockFormat().alignment(), Qt::AlignLeft);

    struct Case
    {
        const char* word;
        Look look;
    };
    const QString def = doc.defaultFont().family();
    const double defPoints = doc.defaultFont().pointSizeF();
    // Each word's expectation applies to the document read back; unset sizes and families are
    // filled in below.
    const Case cases[] = {
        {"plain", {}},
        {"bold", {.bold = true}},
        {"italic", {.italic = true}},
        {"under", {.underline = true}},
        {"strike", {.strike = true}},
        {"big", {.points = 17.5}},
        {"serif", {.family = "Times New Roman"}},
        {"red", {.color = qRgb(200, 10, 20)}},
        {"marked", {.highlight = qRgb(255, 255, 0)}},
        {"all", {true, true, true, true, 9, "Courier New", qRgb(0, 0, 255), qRgb(0, 255, 0)}},
    };
    // Kept outside the loop so that the c_str() pointer stored in each Look stays valid while it
    // is used.
    const std::string defFamily = def.toStdString();
    for (const Case& k : cases) {
        SCOPED_TRACE(k.word);
        Look look = k.look;
        // Unset size and family are written as the document's defaults.
        if (look.points == 0)
            look.points = defPoints;
        // An empty family string means none was expected, so the document default family is
        // expected instead.
        if (!*look.family)
            look.family = defFamily.c_str();
        expectLook(formatOf(*back, QString::fromLatin1(k.word)), look);
    }
}

TEST(RtfWrite, OutputIsSevenBitAndEscaped)
{
    QTextDocument doc;
    // Mixes the three characters RTF must escape with two that code page 1252 holds (€ é) and one
    // it lacks (✓).
    doc.setPlainText(QStringLiteral("a\\b{c}d€é✓"));
    const QString rtf = WriteRtf(doc);
    for (const QChar ch : rtf)
        EXPECT_LT(ch.unicode(), 0x80) << rtf.toStdString();
    EXPECT_TRUE(rtf.contains(QStringLiteral(R"(a\\b\{c\}d\'80\'e9\u10003?)"))) << rtf.toStdString();
}

TEST(RtfRead, WordProcessorSample)
{
    const QString rtf = QStringLiteral(
        "{\\rtf1\\ansi\\ansicpg1252\\deff0\\nouicompat\\deflang2057{\\fonttbl{"
        "\\f0\\fnil\\fcharset0 "
        "Calibri;}{\\f1\\fswiss\\fprq2\\fcharset0 Arial;}}\r\n"
        "{\\colortbl ;\\red0\\green77\\blue187;\\red255\\green255\\blue0;}\r\n"
        "{\\*\\generator Riched20 10.0.19041}\\viewkind4\\uc1 \r\n"
        "\\pard\\sa200\\sl276\\slmult1\\b\\f0\\fs22\\lang9 Dentist\\b0  at \\cf1 9:15\\cf0 , bring "
        "the \\i insurance card\\i0 .\\par\r\n"
        "\\pard\\sa200\\sl276\\slmult1\\f1\\fs18 Cost about 40 \\'80 \\highlight2 (ask for "
        "receipt)\\highlight0\\par\r\n"
        "\\ul Na\\'efve caf\\u233\\'e9 note\\ulnone\\f0\\fs22\\par\r\n"
        "}\r\n");
    const auto doc = ReadRtf(rtf);
    EXPECT_EQ(doc->toPlainText(),
              QStringLiteral("Dentist at 9:15, bring the insurance card.\nCost about 40 € (ask for "
                             "receipt)\nNaïve café note"));
    expectLook(formatOf(*doc, QStringLiteral("Dentist")),
               {.bold = true, .points = 11, .family = "Calibri"});
    expectLook(formatOf(*doc, QStringLiteral("9:15")),
               {.points = 11, .family = "Calibri", .color = qRgb(0, 77, 187)});
    expectLook(formatOf(*doc, QStringLiteral("insurance")),
               {.italic = true, .points = 11, .family = "Calibri"});
    expectLook(formatOf(*doc, QStringLiteral("receipt")),
               {.points = 9, .family = "Arial", .highlight = qRgb(255, 255, 0)});
    // \pard resets only paragraph settings: \f1\fs18 from the second paragraph still hold in the
    // third, so café is 9-point Arial.
    expectLook(formatOf(*doc, QStringLiteral("café")),
               {.underline = true, .points = 9, .family = "Arial"});
}

class RtfDraw : public ::testing::Test
{
protected:
    // img is declared before cv, so it is built first and cv can refer to its canvas.
    CanvasImage img{200, 200};
    TCanvas& cv = img.Canvas();

    // A known font colour lets the last check of DrawsInsideTheRectangleOnly find uncoloured text
    // as clBlack.
    void SetUp() override { cv.Font().SetColor(clBlack); }
};

TEST_F(RtfDraw, HeightGrowsWithParagraphs)
{
    int last = 0;
    QString rtf = QStringLiteral("{\\rtf1 first");
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        // The closing brace is added for each draw only, so more paragraphs can still be appended
        // after it; each extra paragraph must raise the reported height.
        const int h = DrawRtf(cv, {10, 10, 190, 190}, rtf + QLatin1Char('}'));
        EXPECT_GT(h, last);
        last = h;
        rtf += QStringLiteral("\\par more");
    }
    // A bigger font needs more.
    EXPECT_GT(DrawRtf(cv, {10, 10, 190, 190}, QStringLiteral("{\\rtf1\\fs72 first}")),
              DrawRtf(cv, {10, 10, 190, 190}, QStringLiteral("{\\rtf1\\fs16 first}")));
}

TEST_F(RtfDraw, DrawsInsideTheRectangleOnly)
{
    // Left, top, right, bottom: the rectangle is 100 wide and only 20 high.
    const TRect r{20, 30, 120, 50};
    const QString rtf = QStringLiteral(
        "{\\rtf1{\\colortbl;\\red255\\green0\\blue0;}\\fs24 plain \\cf1 red\\cf0\\par second\\par "
        "third\\par fourth\\par fifth}");
    const int h = DrawRtf(cv, r, rtf);
    // The reported height is the text's full height, not the part that fits into the rectangle.
    EXPECT_GT(h, r.Bottom - r.Top); // five lines do not fit into 20 pixels
    EXPECT_GT(img.Ink(r), 0);
    // The ink over the whole image equals the ink inside r, so nothing was drawn outside the
    // rectangle.
    EXPECT_EQ(img.Ink(), img.Ink(r));
    EXPECT_GT(img.Count(clRed, r), 0);
    // Text without a colour of its own takes the canvas font's.
    EXPECT_GT(img.Count(clBlack, r), 0);
}

TEST_F(RtfDraw, KeepsAnExistingClip)
{
    // The canvas clip ends at x = 60, well inside the drawing rectangle, which reaches to 180.
    cv.SetClipRect({0, 0, 60, 200});
    DrawRtf(cv, {20, 20, 180, 180},
            QStringLiteral("{\\rtf1\\fs40 a long line of text that runs on and on}"));
    EXPECT_GT(img.Ink({20, 20, 60, 180}), 0);
    // Nothing may appear right of 60, so the painter narrows the existing clip to its rectangle
    // instead of replacing it.
    EXPECT_EQ(img.Ink({60, 0, 200, 200}), 0);
}

} // namespace
