// Opening the in-place editors of the planner's items, taking their text back when they lose
// the focus, and closing them when their item goes.
//
// The edited item is held through a TComponentRef: a handler (or a reload of the planner's
// source) may free it while its editor is open, and nothing is then written anywhere. An
// editor's text reaches the item only when the user changed it, so that merely passing
// through an item (or leaving it with Escape) keeps its stored text byte for byte, markup
// and rich-text formatting included.
#include "comp/PlanHTML/PlanHTML.h"
#include "comp/Planner/InplaceEditing.h"
#include "comp/Planner/ItemTools.h"
#include "comp/Planner/PlannerItem.h"
#include "comp/Planner/PlannerParts.h"
#include "platform/controls/ErrorBox.h"
#include "platform/core/Exceptions.h"
#include "platform/core/RaiseEvent.h"
#include "platform/gfx/Rtf.h"

#include <QApplication>
#include <QKeyEvent>
#include <QTextDocument>
#include <QTimer>
#include <algorithm>

namespace {

using Kind = TPlannerGrid::TInplaceEditors::Kind;

// Whether w is widget or lies inside it; parentWidget() also leads out of a pop-up (a combo's
// list, a context menu) to the control that owns it.
bool inside(const QWidget* w, const QWidget* widget)
{
    for (; w; w = w->parentWidget()) {
        if (w == widget)
            return true;
    }
    return false;
}

QString itemLines(const TPlannerItem& item)
{
    return item.Text().Lines().join(QLatin1Char('\n'));
}

// The memo's text of a mini-HTML item: without its tags, one line per line break.
QString plainLines(const TPlannerItem& item)
{
    QString text = StripMarkup(itemLines(item));
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text;
}

void applyLook(QWidget& w, const TFont& font, TColor back, TColor fore)
{
    QPalette palette = w.palette();
    palette.setColor(QPalette::Base, ToQColor(back));
    palette.setColor(QPalette::Window, ToQColor(back));
    palette.setColor(QPalette::Text, ToQColor(fore));
    w.setPalette(palette);
    w.setFont(font.ToQFont());
}

void applyScrollBars(QAbstractScrollArea& area, TScrollStyle style)
{
    const bool across = style == TScrollStyle::ssHorizontal || style == TScrollStyle::ssBoth;
    const bool down = style == TScrollStyle::ssVertical || style == TScrollStyle::ssBoth;
    area.setHorizontalScrollBarPolicy(across ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    area.setVerticalScrollBarPolicy(down ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
}

// The editors' colours over an item in the grid: its selection colours when it shows its
// selection, else the planner's colour; a skinned item's own centre colour wins.
std::pair<TColor, TColor> gridColors(TCustomPlanner& planner, TPlannerItem& item)
{
    TColor back = planner.Color();
    TColor fore = item.Font().Color();
    if (item.ShowSelection()) {
        back = item.SelectColor();
        fore = item.SelectFontColor();
    }
    if (item.Shape() == TPlannerShape::psSkin) {
        TBitmap& select = planner.Skin().SkinSelectCenter();
        TBitmap& picture = select.Empty() ? planner.Skin().SkinCenter() : select;
        if (!picture.Empty())
            back =
                FromQColor(picture.Image().pixelColor(picture.Width() / 2, picture.Height() / 2));
    }
    return {back, fore};
}

bool editable(const TPlannerItem& item)
{
    return !item.ReadOnly() && item.InplaceEdit() != TPlannerItemEdit::peForm;
}

// Which editor the item's text asks for; None for a custom edit.
Kind editorFor(const TPlannerItem& item, bool header)
{
    if (item.InplaceEdit() == TPlannerItemEdit::peRichText || IsRtf(item.NotesText()))
        return Kind::RichEdit;
    switch (item.InplaceEdit()) {
    case TPlannerItemEdit::peEdit:
    case TPlannerItemEdit::peMaskEdit:
        return header ? Kind::Memo : Kind::MaskEdit;
    case TPlannerItemEdit::peCustom:
        return Kind::None;
    default:
        return Kind::Memo;
    }
}

// While an edit is being opened its opener is known (a handler of OnItemStartEdit or
// OnCustomEdit asks for it); it stays only while an editor shows.
struct OpenerScope
{
    TPlannerGrid::TInplaceEditors& e;
    ~OpenerScope()
    {
        if (e.active == Kind::None)
            e.opener = nullptr;
    }
};

} // namespace

// --- The editors' life -------------------------------------------------------------------

std::shared_ptr<TPlannerGrid::TInplaceEditors> TPlannerGrid::makeEditors(TPlannerGrid& grid)
{
    return std::make_shared<TInplaceEditors>(grid);
}

TPlannerGrid::TInplaceEditors::TInplaceEditors(TPlannerGrid& g) : grid(g)
{
    // The planner is still being built: only the grid may be touched here.
    memo = new TPlannerMemo(grid);
    maskEdit = new TPlannerMaskEdit(grid);
    controlEdit = new QLineEdit(&grid);
    controlEdit->setFrame(false);
    controlEdit->hide();
    combo = new TPlannerControlCombo(&grid);
    combo->hide();
    for (QWidget* w : {static_cast<QWidget*>(memo), static_cast<QWidget*>(maskEdit),
                       static_cast<QWidget*>(controlEdit), static_cast<QWidget*>(combo)})
        w->setGeometry(0, 0, 0, 0);
    grid.installEventFilter(this);
    // A focus change without a new focus widget is the window losing the activation: the
    // user comes back to the editor, so it stays.
    focusWatch = connect(qApp, &QApplication::focusChanged, this,
                         [this](QWidget* old, QWidget* now) { focusChanged(old, now); });
}

TPlannerGrid::TInplaceEditors::~TInplaceEditors()
{
    // The grid is going: its parts are gone, so nothing may reach them from a focus change.
    tearingDown = true;
    disconnect(focusWatch);
    delete memo.data();
    delete maskEdit.data();
    delete controlEdit.data();
    delete combo.data();
}

void TPlannerGrid::PlannerDestroying()
{
    m_editors->tearingDown = true;
    disconnect(m_editors->focusWatch);
}

bool TPlannerGrid::TInplaceEditors::alive() const
{
    return !tearingDown && !grid.Planner().Destroying();
}

QWidget* TPlannerGrid::TInplaceEditors::widget(Kind kind) const
{
    switch (kind) {
    case Kind::Memo:
        return memo;
    case Kind::MaskEdit:
        return maskEdit;
    case Kind::RichEdit:
        return &planner().RichEdit();
    case Kind::ControlEdit:
        return controlEdit;
    case Kind::ControlCombo:
        return combo;
    default:
        return nullptr;
    }
}

void TPlannerGrid::TInplaceEditors::show(Kind kind, QWidget* parent, const TRect& r)
{
    QWidget* w = widget(kind);
    if (w->parentWidget() != parent)
        w->setParent(parent);
    w->setGeometry(r.Left, r.Top, std::max(0, r.Width()), std::max(0, r.Height()));
    w->show();
    w->raise();
    w->setFocus(Qt::OtherFocusReason);
}

bool TPlannerGrid::TInplaceEditors::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == &grid) {
        // The grid turns a double click into a press with ssDouble; this is how the editor
        // rules learn that the press they answer is one.
        switch (event->type()) {
        case QEvent::MouseButtonDblClick:
            // Over once the grid has answered it, whether or not a release follows.
            inDoubleClick = true;
            QTimer::singleShot(0, this, [this] { inDoubleClick = false; });
            break;
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
            inDoubleClick = false;
            break;
        default:
            break;
        }
        return false;
    }
    if (tearingDown || !alive() || watched != &planner().RichEdit().Editor())
        return false;
    QTextEdit& rich = planner().RichEdit().Editor();
    if (event->type() == QEvent::FocusIn) {
        rich.selectAll();
    } else if (event->type() == QEvent::KeyPress &&
               static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape &&
               active == Kind::RichEdit) {
        if (TPlannerItem* it = edited.get()) {
            planner().RichEdit().SetRtf(itemLines(*it));
            rich.document()->setModified(false);
        }
        leave();
        return true;
    }
    return false;
}

void TPlannerGrid::TInplaceEditors::focusChanged(QWidget* old, QWidget* now)
{
    try {
        if (!old || !now || leaving || active == Kind::None || !alive())
            return;
        QWidget* w = activeWidget();
        if (w && inside(old, w) && !inside(now, w))
            leave();
    } catch (...) {
        // A signal is no way out for an error; leave() has shown its own.
    }
}

// --- Opening ----------------------------------------------------------------------------

void TPlannerGrid::StartInplaceEdit(TPlannerItem& item, const TRect& cellRect,
                                    std::optional<TPoint> press)
{
    TInplaceEditors& e = *m_editors;
    GuardGridEntry(&m_planner, [&] {
        if (!editable(item))
            return;
        EndInplaceEdit();
        TComponentRef<TPlannerItem> ref = &item;
        OpenerScope scope{e};
        e.opener = this;
        if (TCustomItemEditor* editor = item.Editor()) {
            // A double click opens this editor itself.
            if (editor->EditorUse() == TEditorUse::euDblClick && e.inDoubleClick)
                return;
            if (editor->EditorUse() == TEditorUse::euAlways) {
                m_planner.EditItemExternally(item);
                return;
            }
        }
        if (m_planner.InplaceEdit() == TInplaceEditType::ieNever)
            return;
        // An item with no cell in view has nowhere to show an editor.
        if (!GridEditorGeometry(*this, item, cellRect))
            return;
        Raise(m_planner.OnItemStartEdit, m_planner, item);
        // The handler may have freed the item or changed what it looks like.
        TPlannerItem* live = ref.get();
        if (!live || !editable(*live))
            return;
        const auto geometry = GridEditorGeometry(*this, *live, cellRect);
        if (!geometry)
            return;
        const Kind kind = editorFor(*live, false);
        if (kind == Kind::None) {
            Raise(m_planner.OnCustomEdit, m_planner, geometry->Custom, *live);
            return;
        }
        const auto [back, fore] = gridColors(m_planner, *live);
        e.edited = live;
        e.active = kind;
        ++e.generation;
        switch (kind) {
        case Kind::Memo: {
            TPlannerMemo& memo = *e.memo;
            memo.SetPlannerItem(live);
            applyScrollBars(memo, m_planner.EditScroll());
            applyLook(memo, live->Font(), back, fore);
            memo.setPlainText(plainLines(*live));
            e.openedText = memo.toPlainText();
            e.show(kind, this, geometry->Memo);
            if (m_planner.EditDirect() && press) {
                const QPoint at = memo.viewport()->mapFrom(this, QPoint(press->X, press->Y));
                memo.setTextCursor(memo.cursorForPosition(at));
            } else {
                memo.selectAll();
            }
            break;
        }
        case Kind::MaskEdit: {
            TPlannerMaskEdit& edit = *e.maskEdit;
            edit.SetPlannerItem(live);
            edit.SetEditMask(live->InplaceEdit() == TPlannerItemEdit::peMaskEdit ? live->EditMask()
                                                                                 : QString());
            applyLook(edit, m_planner.Font(), back, fore);
            edit.SetText(live->Text().Count() > 0 ? live->Text()[0] : QString());
            e.openedText = edit.Text();
            e.show(kind, this, geometry->Edit);
            break;
        }
        default: {
            TPlannerRichEdit& rich = m_planner.RichEdit();
            rich.Editor().installEventFilter(&e);
            rich.SetPlannerItem(live);
            applyScrollBars(rich.Editor(), m_planner.EditScroll());
            rich.SetRtf(itemLines(*live));
            rich.Editor().document()->setModified(false);
            e.show(kind, this, geometry->Rich);
            rich.Editor().selectAll();
            break;
        }
        }
    });
}

void TPlannerGrid::StartHeaderEdit(TNuvHeader& header, TPlannerItem& item, const TRect& itemRect)
{
    TInplaceEditors& e = *m_editors;
    GuardGridEntry(&m_planner, [&] {
        if (!editable(item))
            return;
        EndInplaceEdit();
        TComponentRef<TPlannerItem> ref = &item;
        OpenerScope scope{e};
        e.opener = &header;
        if (TCustomItemEditor* editor = item.Editor();
            editor && editor->EditorUse() == TEditorUse::euAlways) {
            m_planner.EditItemExternally(item);
            return;
        }
        if (m_planner.InplaceEdit() == TInplaceEditType::ieNever)
            return;
        Raise(m_planner.OnItemStartEdit, m_planner, item);
        TPlannerItem* live = ref.get();
        if (!live || !editable(*live))
            return;
        const TEditorGeometry geometry = HeaderEditorGeometry(m_planner, *live, itemRect);
        const Kind kind = editorFor(*live, true);
        if (kind == Kind::None) {
            Raise(m_planner.OnCustomEdit, m_planner, geometry.Custom, *live);
            return;
        }
        e.edited = live;
        e.active = kind;
        ++e.generation;
        if (kind == Kind::Memo) {
            TPlannerMemo& memo = *e.memo;
            memo.SetPlannerItem(live);
            applyScrollBars(memo, m_planner.EditScroll());
            applyLook(memo, live->Font(),
                      live->ShowSelection() ? live->SelectColor() : live->Color(),
                      live->Font().Color());
            memo.setPlainText(itemLines(*live));
            e.openedText = memo.toPlainText();
            e.show(kind, &header, geometry.Memo);
            memo.selectAll();
        } else {
            TPlannerRichEdit& rich = m_planner.RichEdit();
            rich.Editor().installEventFilter(&e);
            rich.SetPlannerItem(live);
            applyScrollBars(rich.Editor(), m_planner.EditScroll());
            rich.SetRtf(itemLines(*live));
            rich.Editor().document()->setModified(false);
            e.show(kind, &header, geometry.Rich);
            rich.Editor().selectAll();
        }
    });
}

// --- Leaving ----------------------------------------------------------------------------

void TPlannerGrid::TInplaceEditors::leave()
{
    if (leaving || active == Kind::None)
        return;
    leaving = true;
    struct Done
    {
        bool& flag;
        ~Done() { flag = false; }
    } done{leaving};
    const Kind kind = active;
    const unsigned started = generation;
    bool written = true;
    if (TPlannerItem* it = edited.get(); it && alive()) {
        written = GuardGridEntry(&planner(), [&] {
            if (kind == Kind::ControlEdit || kind == Kind::ControlCombo)
                writeControl(kind, *it);
            else
                writeText(kind, *it);
        });
    }
    if (!written)
        showModel();
    // A handler that started another edit keeps it.
    if (generation == started && active != Kind::None)
        hideActive();
}

void TPlannerGrid::TInplaceEditors::writeText(Kind kind, TPlannerItem& it)
{
    TStringList lines = it.Text();
    bool changed = false;
    switch (kind) {
    case Kind::Memo: {
        const QString text = memo->toPlainText();
        if (text != openedText) {
            lines.SetText(text);
            changed = true;
        }
        break;
    }
    case Kind::MaskEdit: {
        // The edit shows the first line; the lines after it stay as they are.
        const QString text = maskEdit->Text();
        if (text != openedText) {
            if (lines.Count() == 0)
                lines.Add(text);
            else
                lines.Put(0, text);
            changed = true;
        }
        break;
    }
    default: {
        TPlannerRichEdit& rich = planner().RichEdit();
        if (rich.Editor().document()->isModified()) {
            lines.SetText(rich.Rtf());
            changed = true;
        }
        break;
    }
    }
    TComponentRef<TPlannerItem> ref = &it;
    if (changed && lines.Lines() != it.Text().Lines())
        it.SetText(lines);
    // A handler of the change may have freed the item.
    if (TPlannerItem* live = ref.get())
        planner().ItemEndEdit(*live);
}

void TPlannerGrid::TInplaceEditors::hideActive()
{
    QWidget* w = activeWidget();
    const Kind kind = active;
    active = Kind::None;
    edited = nullptr;
    QWidget* focused = QApplication::focusWidget();
    const bool hadFocus = w && inside(focused, w);
    if (memo)
        memo->SetPlannerItem(nullptr);
    if (maskEdit)
        maskEdit->SetPlannerItem(nullptr);
    // While the planner goes (its items freed in its destructor) its parts are still whole,
    // so the editors go home then too; they are only not focused any more.
    if (!tearingDown)
        planner().RichEdit().SetPlannerItem(nullptr);
    if (kind == Kind::ControlCombo && combo)
        combo->hidePopup();
    if (w)
        w->hide();
    // The editors lent to the header or the grid come home.
    if (kind == Kind::Memo && memo && memo->parentWidget() != &grid)
        memo->setParent(&grid);
    if (kind == Kind::RichEdit && !tearingDown && w && w->parentWidget() != &planner())
        w->setParent(&planner());
    QWidget* back = opener;
    opener = nullptr;
    if (alive() && back && (hadFocus || !QApplication::focusWidget()))
        back->setFocus(Qt::OtherFocusReason);
}

void TPlannerGrid::TInplaceEditors::showModel()
{
    if (TPlannerItem* it = edited.get(); it && alive()) {
        TComponentRef<TPlannerItem> ref = it;
        GuardGridEntry(&planner(), [&] {
            planner().ItemRefresh(*it);
            if (TPlannerItem* live = ref.get())
                live->RepaintItem();
        });
    }
}

void TPlannerGrid::EndInplaceEdit()
{
    m_editors->leave();
}

void TPlannerGrid::ItemFreeing(TPlannerItem& item)
{
    TInplaceEditors& e = *m_editors;
    if (e.active == TInplaceEditors::Kind::None || e.edited.get() != &item)
        return;
    // Nothing is written into an item that is going.
    e.edited = nullptr;
    if (!e.leaving)
        e.hideActive();
}

// --- Queries ----------------------------------------------------------------------------

QWidget* TPlannerGrid::InplaceEditor() const
{
    return m_editors->activeWidget();
}

TPlannerItem* TPlannerGrid::EditedItem() const
{
    return m_editors->active == TInplaceEditors::Kind::None ? nullptr : m_editors->edited.get();
}

QWidget* TPlannerGrid::InplaceEditOpener() const
{
    return m_editors->opener;
}

TPlannerMemo& TPlannerGrid::Memo() const
{
    return *m_editors->memo;
}

TPlannerMaskEdit& TPlannerGrid::MaskEdit() const
{
    return *m_editors->maskEdit;
}

QLineEdit& TPlannerGrid::ControlEdit() const
{
    return *m_editors->controlEdit;
}

TPlannerControlCombo& TPlannerGrid::ControlCombo() const
{
    return *m_editors->combo;
}
