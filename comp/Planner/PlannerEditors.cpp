// The memo's and the mask edit's own keys, clipboard events and double click.
#include "comp/Planner/PlannerEditors.h"

#include "comp/Planner/InplaceEditing.h"
#include "comp/Planner/Planner.h"
#include "comp/Planner/PlannerItem.h"
#include "platform/core/RaiseEvent.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <memory>

// Uses QKeySequence::matches, so the platform's own bindings for cut, copy and paste count rather
// than one fixed key; the checks run cut, copy, paste, the first exact match wins, and any other
// key gives nullopt.
std::optional<TItemClipboardAction> ClipboardActionOfKey(const QKeyEvent& event)
{
    if (event.matches(QKeySequence::Cut))
        return TItemClipboardAction::itCut;
    if (event.matches(QKeySequence::Copy))
        return TItemClipboardAction::itCopy;
    if (event.matches(QKeySequence::Paste))
        return TItemClipboardAction::itPaste;
    return std::nullopt;
}

namespace {

// The editor's standard menu, with the clipboard entries reported once they have run.
void popUpMenu(QMenu* menu, const QPoint& at, const std::function<void(TItemClipboardAction)>& done)
{
    // The menu made by createStandardContextMenu is owned here and deleted on return; exec blocks
    // until the menu closes, so a chosen action and its report have both run by then.
    std::unique_ptr<QMenu> owned(menu);
    // Actions are picked by object name; an action with none of these names gets no report.
    const std::pair<const char*, TItemClipboardAction> entries[] = {
        {"edit-cut", TItemClipboardAction::itCut},
        {"edit-copy", TItemClipboardAction::itCopy},
        {"edit-paste", TItemClipboardAction::itPaste},
    };
    for (QAction* action : menu->actions()) {
        // kind is a structured binding, which cannot be captured by name before C++20, so the
        // lambda copies it through an init-capture.
        for (const auto& [name, kind] : entries) {
            if (action->objectName() == QLatin1String(name)) {
                // Connected after the editor's own connection, so it runs after the action.
                QObject::connect(action, &QAction::triggered, menu,
                                 [done, kind = kind] { done(kind); });
            }
        }
    }
    menu->exec(at);
}

// The lines of an item's text as one editor text.
QString itemLines(const TPlannerItem& item)
{
    // For lines "a" and "b" the editor gets "a\nb"; an item with no lines gives an empty text.
    return item.Text().Lines().join(QLatin1Char('\n'));
}

} // namespace

// --- Memo -------------------------------------------------------------------------------

TPlannerMemo::TPlannerMemo(TPlannerGrid& grid) : QPlainTextEdit(&grid), m_grid(grid)
{
    setFrameShape(QFrame::NoFrame);
    hide();
}

TCustomPlanner& TPlannerMemo::Planner() const
{
    return m_grid.Planner();
}

void TPlannerMemo::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) {
        // Back to what the item holds, then out: nothing typed reaches the item.
        if (TPlannerItem* item = PlannerItem())
            setPlainText(itemLines(*item));
        // Ending after the restore means the text the grid takes back is the item's own.
        m_grid.EndInplaceEdit();
        return;
    }
    // Read before the base class acts and reported after it, so the handler sees the text as the
    // cut or paste left it.
    const auto action = ClipboardActionOfKey(*event);
    QPlainTextEdit::keyPressEvent(event);
    if (action)
        clipboardDone(*action);
}

void TPlannerMemo::mouseDoubleClickEvent(QMouseEvent* event)
{
    // The base class first selects the word under the cursor; the event is raised afterwards, and
    // only while the item still exists.
    QPlainTextEdit::mouseDoubleClickEvent(event);
    if (TPlannerItem* item = PlannerItem())
        GuardGridEntry(&Planner(), [&] { Raise(Planner().OnItemDblClick, Planner(), *item); });
}

void TPlannerMemo::contextMenuEvent(QContextMenuEvent* event)
{
    popUpMenu(createStandardContextMenu(event->pos()), event->globalPos(),
              [this](TItemClipboardAction action) { clipboardDone(action); });
}

void TPlannerMemo::clipboardDone(TItemClipboardAction action)
{
    TPlannerItem* item = PlannerItem();
    if (!item)
        return;
    GuardGridEntry(&Planner(), [&] {
        // The snapshot lets the editor be rewritten only when the handler changed the text, since
        // setPlainText resets the cursor and the undo history.
        const QString shown = toPlainText();
        QString text = shown;
        Raise(Planner().OnItemClipboardAction, Planner(), *item, action, text);
        if (text != shown)
            setPlainText(text);
    });
}

// --- Mask edit --------------------------------------------------------------------------

TPlannerMaskEdit::TPlannerMaskEdit(TPlannerGrid& grid) : TMaskEdit(&grid), m_grid(grid)
{
    setFrame(false);
    hide();
}

TCustomPlanner& TPlannerMaskEdit::Planner() const
{
    return m_grid.Planner();
}

void TPlannerMaskEdit::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) {
        // The mask edit holds one line, so only the item's first line comes back; an item with no
        // lines gives an empty text.
        if (TPlannerItem* item = PlannerItem())
            SetText(item->Text().Count() > 0 ? item->Text()[0] : QString());
        m_grid.EndInplaceEdit();
        return;
    }
    const auto action = ClipboardActionOfKey(*event);
    TMaskEdit::keyPressEvent(event);
    if (action)
        clipboardDone(*action);
}

void TPlannerMaskEdit::contextMenuEvent(QContextMenuEvent* event)
{
    popUpMenu(createStandardContextMenu(), event->globalPos(),
              [this](TItemClipboardAction action) { clipboardDone(action); });
}

void TPlannerMaskEdit::clipboardDone(TItemClipboardAction action)
{
    TPlannerItem* item = PlannerItem();
    if (!item)
        return;
    GuardGridEntry(&Planner(), [&] {
        // As in the memo, SetText runs only when the handler changed the text.
        const QString shown = Text();
        QString text = shown;
        Raise(Planner().OnItemClipboardAction, Planner(), *item, action, text);
        if (text != shown)
            SetText(text);
    });
}
