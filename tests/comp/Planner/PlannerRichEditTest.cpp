// The planner's rich-text editor: rich and plain item texts loaded into it, the content given
// back as RTF after the user has typed and formatted, and its starting state.
#include "comp/Planner/PlannerParts.h"
#include "platform/gfx/Rtf.h"

#include <QTest>
#include <QTextCursor>
#include <gtest/gtest.h>

namespace {

TEST(PlannerRichEdit, LoadsRichAndPlainTexts)
{
    struct Case
    {
        const char* text;
        const char* shown;
    };
    const Case cases[] = {
        {R"({\rtf1{\fonttbl{\f0 Arial;}}\f0\b Call\b0  Ann\par back\par})", "Call Ann\nback"},
        // Not rich text: the backslashes and braces are the user's own characters.
        {R"(C:\temp\{x} and {\b})", R"(C:\temp\{x} and {\b})"},
        {"", ""},
    };
    TPlannerRichEdit edit;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        edit.SetRtf(QString::fromUtf8(c.text));
        EXPECT_EQ(edit.PlainText().toStdString(), c.shown);
        // What it gives back reads as the same text, also for a plain text loaded.
        EXPECT_EQ(RtfToPlainText(edit.Rtf()).toStdString(), c.shown);
    }
    EXPECT_TRUE(edit.isHidden());
    EXPECT_EQ(edit.PlannerItem(), nullptr);
}

TEST(PlannerRichEdit, EditedContentComesBackAsRtf)
{
    TPlannerRichEdit edit;
    edit.resize(200, 80);
    edit.SetRtf(QStringLiteral(R"({\rtf1{\fonttbl{\f0 Arial;}}\f0\fs20 Meeting\par})"));
    edit.show();
    QTest::keyClick(&edit.Editor(), Qt::Key_End, Qt::ControlModifier);
    QTest::keyClicks(&edit.Editor(), QStringLiteral(" moved"));
    // Formatting as a toolbar would apply it: to the selected word.
    QTextCursor c = edit.Editor().textCursor();
    c.movePosition(QTextCursor::PreviousWord, QTextCursor::KeepAnchor);
    QTextCharFormat bold;
    bold.setFontWeight(QFont::Bold);
    c.mergeCharFormat(bold);

    const QString rtf = edit.Rtf();
    ASSERT_TRUE(IsRtf(rtf));
    const auto doc = ReadRtf(rtf);
    EXPECT_EQ(doc->toPlainText(), QStringLiteral("Meeting moved"));
    QTextCursor at(doc.get());
    at.setPosition(1);
    EXPECT_EQ(at.charFormat().fontWeight(), QFont::Normal);
    EXPECT_EQ(at.charFormat().fontPointSize(), 10.0);
    at.setPosition(doc->toPlainText().indexOf(QStringLiteral("moved")) + 1);
    EXPECT_EQ(at.charFormat().fontWeight(), QFont::Bold);
    EXPECT_EQ(at.charFormat().fontFamilies().toStringList().value(0), QStringLiteral("Arial"));

    // Loading the stored text again shows the same.
    edit.SetRtf(rtf);
    EXPECT_EQ(edit.PlainText(), QStringLiteral("Meeting moved"));
}

} // namespace
