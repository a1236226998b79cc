// The classic edit mask: its translation into Qt's input mask, the value read back with and
// without the mask's literals, leading blanks, and typing into a date mask.
#include "platform/controls/MaskEdit.h"

#include "platform/core/FormatSettings.h"

#include <QTest>
#include <gtest/gtest.h>

namespace {

TEST(EditMask, TranslatesToQtWhereTheNotationsAgree)
{
    struct Case
    {
        const char* mask;
        const char* qt;
        bool saveLiterals;
        char blank;
        bool leadingBlanks;
    };
    const Case cases[] = {
        // Required and optional digits swap their letters between the two notations.
        {"!99/99/0000;1;_", "00/00/9999;_", true, '_', true},
        {"00:00;0;*", "99:99;*", false, '*', false},
        {"LlAaCc#", "AaNnXx#;_", true, '_', false},
        {">LL<ll<>LL", ">AA<aa!AA;_", true, '_', false},
        // Literals Qt would read as mask characters are escaped; "_" is a literal blank.
        {"\\0X_b0", "\\0\\X \\b9;_", true, '_', false},
        {"(000)", "(999);_", true, '_', false},
        // Only literals, or nothing: no mask at all.
        {"x-y.", "", true, '_', false},
        {"", "", true, '_', false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mask);
        const TEditMaskSpec spec = ParseEditMask(QString::fromLatin1(c.mask));
        EXPECT_EQ(spec.QtMask.toStdString(), c.qt);
        if (spec.QtMask.isEmpty())
            continue;
        EXPECT_EQ(spec.SaveLiterals, c.saveLiterals);
        EXPECT_EQ(spec.Blank, QLatin1Char(c.blank));
        EXPECT_EQ(spec.LeadingBlanks, c.leadingBlanks);
    }
}

TEST(EditMask, SeparatorsFollowTheLocale)
{
    const TFormatSettings kept = FormatSettings();
    FormatSettings().DateSeparator = QLatin1Char('.');
    FormatSettings().TimeSeparator = QLatin1Char('h');
    const TEditMaskSpec spec = ParseEditMask(QStringLiteral("00/00 00:00"));
    FormatSettings() = kept;
    EXPECT_EQ(spec.QtMask, QStringLiteral("99.99 99\\h99;_"));
}

TEST(EditMask, ValuesReadBackAndShowAgain)
{
    struct Case
    {
        const char* mask;
        const char* display;
        const char* value;
    };
    const Case cases[] = {
        {"99/99/0000;1;_", "03/12/2026", "03/12/2026"},
        {"99/99/0000;0;_", "03/12/2026", "03122026"},
        // Unfilled positions read as blanks; those at the end go.
        {"99/99/0000;1;_", "3_/12/____", "3 /12/"},
        // With "!" what is missing is missing at the start.
        {"!99/99/0000;1;_", "_3/12/2026", "3/12/2026"},
        {"!999;1;_", "__7", "7"},
        {"LL-00;1;*", "AB-**", "AB-"},
        {"", "free text", "free text"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mask);
        SCOPED_TRACE(c.display);
        const TEditMaskSpec spec = ParseEditMask(QString::fromLatin1(c.mask));
        const QString value = MaskedValue(spec, QString::fromLatin1(c.display));
        EXPECT_EQ(value.toStdString(), c.value);
        // What is read back shows as it was shown.
        EXPECT_EQ(MaskedDisplay(spec, value).toStdString(), c.display);
    }
}

TEST(MaskEdit, TypingIntoADateMask)
{
    TMaskEdit edit;
    edit.SetEditMask(QStringLiteral("!99/99/0000;1;_"));
    edit.SetText(QStringLiteral("03/12/2026"));
    EXPECT_EQ(edit.displayText(), QStringLiteral("03/12/2026"));
    EXPECT_EQ(edit.Text(), QStringLiteral("03/12/2026"));

    edit.show();
    edit.setFocus();
    edit.setCursorPosition(0);
    // The separators are skipped while typing; a letter finds no place.
    QTest::keyClicks(&edit, QStringLiteral("24x122027"));
    EXPECT_EQ(edit.Text(), QStringLiteral("24/12/2027"));

    // Without saving literals the value is the digits alone, and it loads back.
    edit.SetEditMask(QStringLiteral("99/99/0000;0;_"));
    EXPECT_EQ(edit.Text(), QStringLiteral("24122027"));
    edit.SetText(QStringLiteral("01022030"));
    EXPECT_EQ(edit.displayText(), QStringLiteral("01/02/2030"));

    // No mask: a plain edit.
    edit.SetEditMask(QString());
    EXPECT_EQ(edit.Text(), QStringLiteral("01022030"));
    edit.SetText(QStringLiteral("anything / at all"));
    EXPECT_EQ(edit.text(), QStringLiteral("anything / at all"));
}

} // namespace
