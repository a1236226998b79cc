// The to-do list's in-place editors for texts, numbers, notes and choices: the single-line
// edit (also in a digits-only mode for the completion), the integer spin edit, the memo for
// notes and the two drop-down lists (the priority list with its images, the plain choice list
// for statuses and categories). The real spin editor and the date editors have files of
// their own.
//
// Every editor says two things to the list that opened it: OnDone when a key (or a click
// on a list entry) finishes the edit, with advance set when editing should move on to the
// next column, and OnExit when the keyboard focus left it for another control. The list
// takes the value in both cases; an editor never stores anything itself. Input an editor
// cannot take (a letter in the digits-only edit) is refused with a beep on the spot.
#pragma once

#include "platform/controls/CustomListBox.h"
#include "platform/core/Color.h"
#include "platform/core/StringList.h"
#include "platform/gfx/Font.h"

#include <QLineEdit>
#include <QMetaObject>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QStringList>
#include <functional>

// What every editor shares: the notifications above, its look (a background colour and a
// font whose colour is the text colour) and the rule that an opening editor takes the
// column's font but keeps its own text colour.
class TInplaceEditor
{
public:
    explicit TInplaceEditor(QWidget* self);
    virtual ~TInplaceEditor();
    TInplaceEditor(const TInplaceEditor&) = delete;
    TInplaceEditor& operator=(const TInplaceEditor&) = delete;

    TColor Color() const { return m_color; } // clWindow
    void SetColor(TColor color);
    // Its colour is the text colour.
    TFont& Font() { return m_font; } // the list font, clWindowText
    // The column's font, keeping this editor's text colour.
    void TakeFont(const TFont& font);

    // The user finished the edit; advance asks for the next column.
    std::function<void(QWidget& sender, bool advance)> OnDone;
    // The keyboard focus went to a control outside this editor (not when the whole window
    // merely lost the activation).
    std::function<void(QWidget& sender)> OnExit;

protected:
    // Puts Color and Font on the widget; a control that paints itself overrides it.
    virtual void ApplyLook();
    void done(bool advance);
    QWidget& self() { return m_self; }

private:
    QWidget& m_self;
    TColor m_color = clWindow;
    TFont m_font;
    QMetaObject::Connection m_focusWatch;
};

// True when widget is w or lies inside it, also across pop-up windows that w owns.
bool IsInsideWidget(const QWidget* widget, const QWidget* w);

// The single-line text editor (subject, resource, project) and, in digits-only mode, the
// number editor of the completion column.
class TInplaceEdit : public QLineEdit, public TInplaceEditor
{
public:
    explicit TInplaceEdit(QWidget* parent = nullptr);

    // Only digits, Backspace and Enter are taken; anything else typed or pasted is refused.
    bool DigitsOnly() const { return m_digitsOnly; } // false
    void SetDigitsOnly(bool on);
    // Shows a text and remembers it for Escape.
    void Open(const QString& text);
    const QString& OpenText() const { return m_openText; }

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    bool m_digitsOnly = false;
    QString m_openText;
};

// The integer spin editor of the completion column without the bar: 0..100.
class TInplaceSpinEdit : public QSpinBox, public TInplaceEditor
{
public:
    explicit TInplaceSpinEdit(QWidget* parent = nullptr);

protected:
    void keyPressEvent(QKeyEvent* event) override;
};

// The memo for notes, in a drop-down box under a notes cell or over a row's preview line.
class TInplaceMemo : public QPlainTextEdit, public TInplaceEditor
{
public:
    explicit TInplaceMemo(QWidget* parent = nullptr);

    // The lines the memo was opened with; Escape puts them back.
    TStringList& OrigLines() { return m_origLines; }
    // Shows the lines and remembers them in OrigLines.
    void Open(const TStringList& lines);
    // The lines shown, one per line of the memo (none when it is empty), so that notes go
    // back exactly as they came, empty lines included.
    TStringList Lines() const;
    void SetLines(const TStringList& lines);
    // A single-line frame (in the drop-down box) or none (over the preview line).
    void SetBorder(bool on);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool event(QEvent* event) override;

private:
    TStringList m_origLines;
};

// The drop-down choice list (statuses, categories): plain text entries, one selected.
class TInplaceListBox : public TCustomListBox, public TInplaceEditor
{
public:
    explicit TInplaceListBox(QWidget* parent = nullptr);
    // The editor's look is the one that counts; the list paints with it.
    using TInplaceEditor::Color;
    using TInplaceEditor::Font;
    using TInplaceEditor::SetColor;

    const QStringList& Items() const { return m_items; }
    void SetItems(const QStringList& items);
    // Fills the list from a quoted comma text.
    void SetCommaText(const QString& text);
    // The entry equal to text ignoring case, -1 when absent.
    int IndexOf(const QString& text) const;
    // Selects an entry (-1 for none) and remembers it for Escape.
    void Open(int index);
    int OpenIndex() const { return m_openIndex; }
    // The selected entry's text, empty with no selection.
    QString SelectedText() const;
    // The height that shows every entry (one row's worth when there are none).
    int FullHeight() const;

protected:
    void ApplyLook() override;
    void DrawItem(TCanvas& canvas, int index, const TRect& rect, TOwnerDrawState state) override;
    // Where the entry's text starts.
    virtual int TextIndent() const { return 2; }
    void KeyDown(int& key, TShiftState shift) override;
    void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
    void MouseUp(TMouseButton button, TShiftState shift, int x, int y) override;
    bool event(QEvent* event) override;

private:
    QStringList m_items;
    int m_openIndex = -1;
    bool m_pressedOnEntry = false;
};

// The priority list: each entry shows its priority mark (entry i the mark of priority i)
// on a 16-pixel strip, highlighted for the selected entry, left of the text.
class TInplaceODListBox : public TInplaceListBox
{
public:
    explicit TInplaceODListBox(QWidget* parent = nullptr);

protected:
    void DrawItem(TCanvas& canvas, int index, const TRect& rect, TOwnerDrawState state) override;
    int TextIndent() const override { return 18; }
};
