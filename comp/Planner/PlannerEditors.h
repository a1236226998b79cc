// The planner grid's in-place editors of item text: the memo (peMemo items), the mask edit
// (peEdit and peMaskEdit items) and the combo box of "COMBO" form controls. The rich-text
// editor is the planner's own (TPlannerRichEdit, PlannerParts.h); the control edit of "EDIT"
// form controls is a plain QLineEdit. The grid creates them all hidden, places and fills them
// when an edit starts and takes their text back when it ends (TPlannerGrid, GridEditing.cpp).
//
// What the memo and the mask edit do on their own: Escape puts the item's current text back
// into the editor and ends the edit (so nothing the user typed reaches the item); after a cut,
// copy or paste the planner's OnItemClipboardAction sees the editor's text and may replace it;
// a double click in the memo raises OnItemDblClick. Errors from those handlers are shown to
// the user and go no further.
#pragma once

#include "comp/PlanCombo/PlanCombo.h"
#include "comp/Planner/PlannerEvents.h"
#include "platform/controls/MaskEdit.h"
#include "platform/core/ComponentRef.h"

#include <QPlainTextEdit>
#include <optional>

class QKeyEvent;
class TCustomPlanner;
class TPlannerGrid;
class TPlannerItem;

// The multi-line editor of peMemo items (and of every plain item shown in the header).
class TPlannerMemo : public QPlainTextEdit
{
public:
    // A borderless, hidden child of the grid.
    explicit TPlannerMemo(TPlannerGrid& grid);

    TCustomPlanner& Planner() const;
    // The item being edited; null when none, or when it was freed meanwhile.
    TPlannerItem* PlannerItem() const { return m_item.get(); } // nullptr
    void SetPlannerItem(TPlannerItem* item) { m_item = item; }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    void clipboardDone(TItemClipboardAction action);

    TPlannerGrid& m_grid;
    TComponentRef<TPlannerItem> m_item;
};

// The single-line editor of peEdit items (no mask) and peMaskEdit items (the item's
// EditMask, classic notation: MaskEdit.h).
class TPlannerMaskEdit : public TMaskEdit
{
public:
    // A borderless, hidden child of the grid.
    explicit TPlannerMaskEdit(TPlannerGrid& grid);

    TCustomPlanner& Planner() const;
    // The item being edited; null when none, or when it was freed meanwhile.
    TPlannerItem* PlannerItem() const { return m_item.get(); } // nullptr
    void SetPlannerItem(TPlannerItem* item) { m_item = item; }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    void clipboardDone(TItemClipboardAction action);

    TPlannerGrid& m_grid;
    TComponentRef<TPlannerItem> m_item;
};

// The combo box of "COMBO" form controls: the flat planner combo. The grid makes, fills and
// reads it only through the platform combo's interface.
class TPlannerControlCombo : public TPlanComboBox
{
public:
    using TPlanComboBox::TPlanComboBox;
};

// Which clipboard action a key is (cut, copy or paste in the platform's key bindings), if any.
std::optional<TItemClipboardAction> ClipboardActionOfKey(const QKeyEvent& event);
