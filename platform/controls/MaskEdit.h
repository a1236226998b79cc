// A single-line edit with an edit mask in the classic notation the components store
// (a planner item's EditMask, for one). The notation has up to three fields separated by
// ";": the mask itself, whether the mask's literal characters are part of the text ("0": no,
// anything else or nothing: yes), and the character shown in positions not yet filled
// (default "_").
//
// Mask characters:
//   L letter, required           l letter, optional
//   A letter or digit, required  a letter or digit, optional
//   C any character, required    c any character, optional
//   0 digit, required            9 digit, optional
//   # digit or sign, optional
//   >  the following letters upper case   <  lower case   <>  as typed
//   \  the next character is a literal    _  a literal blank
//   /  the locale's date separator        :  the locale's time separator
//   !  unfilled optional positions count as leading blanks (see Text)
// Any other character is a literal.
//
// Qt's input mask does the typing, the caret and the blank-character display. The classic
// characters map onto Qt's where the two agree (L/l -> A/a, A/a -> N/n, C/c -> X/x, 0 -> 9,
// 9 -> 0, #, >, <, "<>" -> !, the blank character); the rest is done here: "!", "_", the
// locale separators, escaping literals that are mask characters to Qt, and the second field
// (Qt always keeps the literals in its text).
#pragma once

#include <QChar>
#include <QLineEdit>
#include <QString>
#include <vector>

// One character position of a parsed mask.
struct TEditMaskPosition
{
    bool Literal = false;
    QChar Char; // the literal, or the classic mask character
};

// A classic edit mask taken apart.
struct TEditMaskSpec
{
    QString QtMask; // for QLineEdit::setInputMask; empty for no mask
    bool SaveLiterals = true;
    QChar Blank = QLatin1Char('_');
    bool LeadingBlanks = false; // the mask holds "!"
    std::vector<TEditMaskPosition> Positions;
};

// Parses a mask in the classic notation; an empty mask gives an empty spec (no mask). The
// date and time separators come from the locale settings at the time of the call.
TEditMaskSpec ParseEditMask(const QString& mask);

// The value of a masked text as shown (one character per position, the blank character in
// unfilled ones): unfilled positions read as blanks, literals are kept only when the mask
// saves them, and the blanks are trimmed off the end (off the start with "!").
QString MaskedValue(const TEditMaskSpec& spec, const QString& display);

// The text to show for a value: value characters go into the editable positions in order;
// a literal position takes a value character only when it is that literal; blanks leave a
// position unfilled. The inverse of MaskedValue for any value MaskedValue gives.
QString MaskedDisplay(const TEditMaskSpec& spec, const QString& value);

class TMaskEdit : public QLineEdit
{
public:
    explicit TMaskEdit(QWidget* parent = nullptr);

    // The mask in the classic notation; an empty one edits freely. Setting it keeps the
    // value as far as the new mask takes it.
    const QString& EditMask() const { return m_mask; } // ""
    void SetEditMask(const QString& mask);

    // The value (MaskedValue of what is shown); without a mask simply the text.
    QString Text() const;
    // Shows a value (MaskedDisplay); without a mask simply sets the text.
    void SetText(const QString& value);

private:
    QString m_mask;
    TEditMaskSpec m_spec;
};
