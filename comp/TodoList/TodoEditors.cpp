// Looks, keys and focus of the text, number, memo and list editors.
#include "comp/TodoList/TodoEditors.h"

#include "comp/TodoList/TodoImages.h"
#include "comp/TodoList/TodoTypes.h"
#include "platform/controls/Keys.h"
#include "platform/core/RaiseEvent.h"
#include "platform/gfx/Canvas.h"
#include "platform/gfx/DrawFlags.h"
#include "platform/gfx/ImageList.h"

#include <QApplication>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QRegularExpression>
#include <QRegularExpressionValidator>

// Walks up from widget one parent at a time and stops at the first one equal to w. A null widget,
// or a w that is not on that chain, ends the loop with false.
bool IsInsideWidget(const QWidget* widget, const QWidget* w)
{
    // parentWidget() also leads out of a pop-up window to the control that owns it, which
    // isAncestorOf() would not follow.
    for (; widget; widget = widget->parentWidget())
        if (widget == w)
            return true;
    return false;
}

// ---- shared looks and notifications -------------------------------------------------------

TInplaceEditor::TInplaceEditor(QWidget* self) : m_self(*self)
{
    // Each change the font reports puts the look on the widget again, so callers that change
    // Font() need not call ApplyLook themselves.
    m_font.OnChange = [this](TFont&) { ApplyLook(); };
    // A focus change with no new focus widget is the window losing the activation, which
    // leaves the editor as it is: the user comes back to it.
    m_focusWatch = QObject::connect(
        qApp, &QApplication::focusChanged, self, [this](QWidget* old, QWidget* now) {
            // A report is made only when the focus moves from inside the visible editor to
            // somewhere outside it. A move between the editor's own child widgets has both ends
            // inside and raises nothing, and a hidden editor reports nothing.
            if (old && now && m_self.isVisible() && IsInsideWidget(old, &m_self) &&
                !IsInsideWidget(now, &m_self))
                Raise(OnExit, m_self);
        });
}

TInplaceEditor::~TInplaceEditor()
{
    // Bases are destroyed in reverse order, so this part goes before the QWidget part that is the
    // connection's context. Disconnecting here keeps focus changes during the widget's own
    // teardown from reaching a lambda whose this is already gone.
    QObject::disconnect(m_focusWatch);
}

void TInplaceEditor::SetColor(TColor color)
{
    // An unchanged colour returns early and so causes no repaint.
    if (color == m_color)
        return;
    m_color = color;
    ApplyLook();
}

void TInplaceEditor::TakeFont(const TFont& font)
{
    // The editor's text colour is read before Assign overwrites m_font, then put on a copy so that
    // the caller's font keeps its own colour.
    const TColor own = m_font.Color();
    TFont taken(font);
    taken.SetColor(own);
    m_font.Assign(taken);
}

void TInplaceEditor::ApplyLook()
{
    // Base is the background and Text the text colour of the line, spin and plain text edits, so
    // the palette carries Color and the font's colour, and setFont carries the rest of the font.
    QPalette palette = m_self.palette();
    palette.setColor(QPalette::Base, ToQColor(m_color));
    palette.setColor(QPalette::Text, ToQColor(m_font.Color()));
    m_self.setPalette(palette);
    m_self.setFont(m_font.ToQFont());
}

void TInplaceEditor::done(bool advance)
{
    Raise(OnDone, m_self, advance);
}

// ---- text and number editor --------------------------------------------------------------

TInplaceEdit::TInplaceEdit(QWidget* parent) : QLineEdit(parent), TInplaceEditor(this)
{
    setFrame(false);
    // Called from each derived constructor, where the widget part already exists and an override
    // such as the list box's is the one that runs.
    ApplyLook();
}

void TInplaceEdit::SetDigitsOnly(bool on)
{
    // Returning early on no change keeps a second call with true from installing another
    // validator.
    if (on == m_digitsOnly)
        return;
    m_digitsOnly = on;
    // The validator also keeps pasted and dropped text to digits; texts put in by the list
    // itself are not validated.
    static const QRegularExpression digits(QStringLiteral("[0-9]*"));
    setValidator(on ? new QRegularExpressionValidator(digits, this) : nullptr);
}

void TInplaceEdit::Open(const QString& text)
{
    // Kept so that Escape can put this text back.
    m_openText = text;
    setText(text);
}

void TInplaceEdit::keyPressEvent(QKeyEvent* event)
{
    // Enter finishes and advances. Escape puts the opened text back and finishes without
    // advancing. F4 finishes without advancing and keeps what was typed.
    switch (VirtualKeyFromEvent(*event)) {
    case VK_RETURN:
        done(true);
        return;
    case VK_ESCAPE:
        setText(m_openText);
        done(false);
        return;
    case VK_F4:
        done(false);
        return;
    default:
        break;
    }
    // Only keys that produce text are checked, so arrows, Backspace and Delete pass. Ctrl
    // combinations also pass, so Ctrl+V reaches QLineEdit, where the validator filters the pasted
    // text. A printable non-digit such as 'a' or '-' beeps and is dropped.
    if (m_digitsOnly && !event->text().isEmpty() && !(event->modifiers() & Qt::ControlModifier)) {
        const QChar c = event->text().front();
        if (c.isPrint() && !(c >= QLatin1Char('0') && c <= QLatin1Char('9'))) {
            QApplication::beep();
            return;
        }
    }
    QLineEdit::keyPressEvent(event);
}

// ---- integer spin editor -----------------------------------------------------------------

TInplaceSpinEdit::TInplaceSpinEdit(QWidget* parent) : QSpinBox(parent), TInplaceEditor(this)
{
    // The range matches the 0..100 an item's completion accepts.
    setRange(0, 100);
    setFrame(false);
    // With tracking off, typed digits do not become the value keystroke by keystroke, which is why
    // Enter calls interpretText below.
    setKeyboardTracking(false);
    ApplyLook();
}

void TInplaceSpinEdit::keyPressEvent(QKeyEvent* event)
{
    if (VirtualKeyFromEvent(*event) == VK_RETURN) {
        // The value typed so far counts, as if the spin box had been left.
        interpretText();
        done(true);
        return;
    }
    QSpinBox::keyPressEvent(event);
}

// ---- memo --------------------------------------------------------------------------------

TInplaceMemo::TInplaceMemo(QWidget* parent) : QPlainTextEdit(parent), TInplaceEditor(this)
{
    setLineWrapMode(QPlainTextEdit::WidgetWidth);
    SetBorder(false);
    ApplyLook();
}

void TInplaceMemo::SetBorder(bool on)
{
    setFrameShape(on ? QFrame::Box : QFrame::NoFrame);
    // Box draws a one-pixel line; the width is also set when the frame is off, where it has no
    // effect.
    setLineWidth(1);
}

void TInplaceMemo::Open(const TStringList& lines)
{
    // The copy is what Escape restores, whatever the caller later does with lines.
    m_origLines.Assign(lines);
    SetLines(lines);
}

TStringList TInplaceMemo::Lines() const
{
    TStringList lines;
    const QString text = toPlainText();
    // An empty memo gives no lines rather than one empty line. Otherwise every newline splits,
    // with empty parts kept: "a\n\nb" gives three lines with an empty middle, and "a\n" gives "a"
    // and "".
    if (!text.isEmpty())
        for (const QString& line : text.split(QLatin1Char('\n')))
            lines.Add(line);
    return lines;
}

void TInplaceMemo::SetLines(const TStringList& lines)
{
    // The inverse of Lines. Both an empty list and a list holding one empty line give an empty
    // text.
    setPlainText(lines.Lines().join(QLatin1Char('\n')));
}

bool TInplaceMemo::event(QEvent* event)
{
    // Tab finishes the memo instead of moving the focus on.
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        // Only a plain Tab is taken here, before QPlainTextEdit can insert it. Shift+Tab and
        // Ctrl+Tab go on as usual. Returning true marks the event handled.
        if (key->key() == Qt::Key_Tab && key->modifiers() == Qt::NoModifier) {
            done(true);
            return true;
        }
    }
    return QPlainTextEdit::event(event);
}

void TInplaceMemo::keyPressEvent(QKeyEvent* event)
{
    switch (VirtualKeyFromEvent(*event)) {
    case VK_ESCAPE:
        // The opened lines are put back first, and done is then reported with advance set, so the
        // list takes the restored lines.
        SetLines(m_origLines);
        done(true);
        return;
    case VK_F4:
        done(false);
        return;
    default:
        // Enter is not caught, so it breaks the line as in any memo.
        QPlainTextEdit::keyPressEvent(event);
    }
}

// ---- choice list -------------------------------------------------------------------------

TInplaceListBox::TInplaceListBox(QWidget* parent) : TCustomListBox(parent), TInplaceEditor(this)
{
    ApplyLook();
}

void TInplaceListBox::ApplyLook()
{
    // The list paints its entries itself, so the look goes to TCustomListBox's colour and font
    // rather than to the palette.
    TCustomListBox::SetColor(TInplaceEditor::Color());
    TCustomListBox::Font().Assign(TInplaceEditor::Font());
    const QFontMetrics metrics(TInplaceEditor::Font().ToQFont());
    // The row height follows the font with a 16-pixel floor: a font 13 pixels high gives max(16,
    // 15) = 16, one 18 pixels high gives 20.
    SetItemHeight(std::max(16, metrics.height() + 2));
    update();
}

void TInplaceListBox::SetItems(const QStringList& items)
{
    m_items = items;
    // The selection is cleared before the count changes so that no old index points past the new
    // entries; Open selects afterwards.
    SetItemIndex(-1);
    SetCount(int(items.size()));
    update();
}

void TInplaceListBox::SetCommaText(const QString& text)
{
    TStringList lines;
    lines.SetCommaText(text);
    SetItems(lines.Lines());
}

int TInplaceListBox::IndexOf(const QString& text) const
{
    // The first entry that matches ignoring case wins when several differ only by case.
    for (int i = 0; i < m_items.size(); ++i)
        if (m_items[i].compare(text, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

void TInplaceListBox::Open(int index)
{
    // An index outside the entries becomes -1. For example, Open(5) with three entries selects
    // nothing, and Escape then returns to no selection.
    m_openIndex = index >= 0 && index < m_items.size() ? index : -1;
    SetItemIndex(m_openIndex);
}

QString TInplaceListBox::SelectedText() const
{
    const int index = ItemIndex();
    return index >= 0 && index < m_items.size() ? m_items[index] : QString();
}

int TInplaceListBox::FullHeight() const
{
    // Three entries 16 pixels high give 48; an empty list still gets one row, 16.
    return std::max<int>(1, int(m_items.size())) * ItemHeight();
}

void TInplaceListBox::DrawItem(TCanvas& canvas, int index, const TRect& rect, TOwnerDrawState state)
{
    // The selected entry gets the highlight colours, the others the editor's background and font.
    // The text starts at TextIndent, stops two pixels short of the right edge, is centred
    // vertically on one line, ends with an ellipsis when too long, and shows '&' as it is.
    const bool selected = state.Contains(TOwnerDrawStateItem::odSelected);
    canvas.Brush().SetColor(selected ? clHighlight : TInplaceEditor::Color());
    canvas.FillRect(rect);
    canvas.Font().Assign(TInplaceEditor::Font());
    if (selected)
        canvas.Font().SetColor(clHighlightText);
    canvas.SetBkMode(TBkMode::bkTransparent);
    TRect text{rect.Left + TextIndent(), rect.Top, rect.Right - 2, rect.Bottom};
    // An index outside the entries only gets its background.
    if (index >= 0 && index < m_items.size())
        canvas.DrawText(m_items[index], text,
                        DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS);
}

bool TInplaceListBox::event(QEvent* event)
{
    // Tab chooses like Enter instead of moving the focus on.
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        // Tab and Shift+Tab both finish with advance set and are consumed here, before focus
        // handling can move the focus on.
        if (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) {
            done(true);
            return true;
        }
    }
    return TCustomListBox::event(event);
}

void TInplaceListBox::KeyDown(int& key, TShiftState shift)
{
    // Setting key to 0 marks the key as handled. Escape selects the entry from Open again and
    // finishes without advancing.
    switch (key) {
    case VK_RETURN:
        key = 0;
        done(true);
        return;
    case VK_ESCAPE:
        key = 0;
        SetItemIndex(m_openIndex);
        done(false);
        return;
    default:
        TCustomListBox::KeyDown(key, shift);
    }
}

void TInplaceListBox::MouseDown(TMouseButton button, TShiftState shift, int x, int y)
{
    // Remembers whether a left press landed on an entry; ItemAtPos gives a negative index off the
    // entries.
    m_pressedOnEntry = button == TMouseButton::mbLeft && ItemAtPos({x, y}, true) >= 0;
    TCustomListBox::MouseDown(button, shift, x, y);
}

void TInplaceListBox::MouseUp(TMouseButton button, TShiftState shift, int x, int y)
{
    // The base handler runs first so that the selection is settled before done is reported.
    TCustomListBox::MouseUp(button, shift, x, y);
    // A click chooses only when a left press and the release both fall on entries; a press that is
    // dragged off the entries chooses nothing. The flag is cleared on every release. A click does
    // not advance.
    const bool chosen =
        m_pressedOnEntry && button == TMouseButton::mbLeft && ItemAtPos({x, y}, true) >= 0;
    m_pressedOnEntry = false;
    if (chosen)
        done(false);
}

// ---- priority list -----------------------------------------------------------------------

TInplaceODListBox::TInplaceODListBox(QWidget* parent) : TInplaceListBox(parent) {}

void TInplaceODListBox::DrawItem(TCanvas& canvas, int index, const TRect& rect,
                                 TOwnerDrawState state)
{
    // The base draws the background and the text, starting 18 pixels in. The strip is then painted
    // over the first 16 pixels in the highlight colour or clWindow.
    TInplaceListBox::DrawItem(canvas, index, rect, state);
    const bool selected = state.Contains(TOwnerDrawStateItem::odSelected);
    canvas.Brush().SetColor(selected ? clHighlight : clWindow);
    canvas.FillRect({rect.Left, rect.Top, rect.Left + 16, rect.Bottom});
    const TImageList& images = TodoPriorityImages();
    // The entries take the images in reverse order: the first entry gets the last image. Entries
    // past the images give a negative number and get only the strip.
    const int image = TodoPriorityCount - 1 - index;
    // A 12-pixel image is centred in the 16-pixel strip, (16 - 12) / 2 = 2 pixels in, and
    // vertically the same way: a 16-pixel row puts it 2 pixels down.
    if (image >= 0)
        images.Draw(canvas, rect.Left + (16 - images.Width()) / 2,
                    rect.Top + (rect.Height() - images.Height()) / 2, image);
}
