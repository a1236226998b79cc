// Inside the planner grid's in-place editing (not for use outside comp/Planner): the state
// the grid keeps while an edit runs, shared by GridEditing.cpp (opening, write-back, focus),
// ItemControls.cpp (the form controls of item text) and EditorGeometry.cpp (where each
// editor goes).
#pragma once

#include "comp/Planner/GridGuard.h"
#include "comp/Planner/Planner.h"
#include "comp/Planner/PlannerEditors.h"
#include "platform/core/ComponentRef.h"
#include "platform/core/Rect.h"

#include <QLineEdit>
#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>
#include <optional>

class TCustomPlanner;
class TPlannerItem;

// Where each editor goes for one item, in the pixels of the control that opens it. Custom is
// the rectangle OnCustomEdit reports.
struct TEditorGeometry
{
    TRect Rich;
    TRect Memo;
    TRect Edit;
    TRect Custom;
};

// The editors' places over an item in the grid, from the rectangle of its first cell; none
// when no cell of the item is in view.
std::optional<TEditorGeometry> GridEditorGeometry(TPlannerGrid& grid, TPlannerItem& item,
                                                  const TRect& cellRect);
// The editors' places over an item shown in the header at itemRect (header pixels). The
// header edits plain items in the memo, so Edit equals Memo.
TEditorGeometry HeaderEditorGeometry(TCustomPlanner& planner, TPlannerItem& item,
                                     const TRect& itemRect);

struct TPlannerGrid::TInplaceEditors : QObject
{
    enum class Kind
    {
        None,
        Memo,
        MaskEdit,
        RichEdit,
        ControlEdit,
        ControlCombo
    };

    explicit TInplaceEditors(TPlannerGrid& grid);
    ~TInplaceEditors() override;

    TCustomPlanner& planner() const { return grid.Planner(); }
    // Whether the planner is still whole: nothing is written or focused while it goes.
    bool alive() const;
    QWidget* widget(Kind kind) const;
    QWidget* activeWidget() const { return widget(active); }

    // Shows an editor over r in parent, on top and focused.
    void show(Kind kind, QWidget* parent, const TRect& r);
    // Ends the edit in progress: write-back (memo, mask edit, rich text) or the control's
    // new value (control edit, combo), then hidden, home again, and the opener focused.
    void leave();
    // The memo, mask edit and rich-text editor: the item's text from the editor when the user
    // changed it, then the planner's ItemEndEdit.
    void writeText(Kind kind, TPlannerItem& item);
    // The form controls: the new value into the control's tag, then the done events.
    void writeControl(Kind kind, TPlannerItem& item);
    // Hides the active editor and gives the editors lent to the header back to their owners.
    void hideActive();
    // After a failed write-back: the item shows what its source holds.
    void showModel();

    bool eventFilter(QObject* watched, QEvent* event) override;
    void focusChanged(QWidget* old, QWidget* now);

    TPlannerGrid& grid;
    QPointer<TPlannerMemo> memo;
    QPointer<TPlannerMaskEdit> maskEdit;
    QPointer<QLineEdit> controlEdit;
    QPointer<TPlannerControlCombo> combo;

    Kind active = Kind::None;
    TComponentRef<TPlannerItem> edited;
    QPointer<QWidget> opener;
    // What the memo or mask edit showed when the edit started.
    QString openedText;
    // The form control being edited.
    QString controlId;
    QString controlValue;
    // Set while leave() runs (hiding and focusing come back here) and while the grid goes.
    bool leaving = false;
    bool tearingDown = false;
    // The grid is handling a double click: an item edited on double click opens nothing else.
    bool inDoubleClick = false;
    // Counts edits started, so that a leave() which a handler interrupted with a new edit
    // does not hide the new editor.
    unsigned generation = 0;
    QMetaObject::Connection focusWatch;
};
