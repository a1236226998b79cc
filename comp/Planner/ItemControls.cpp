// The form controls of mini-HTML item text: a pressed check box turns over at once, an edit
// or a combo box opens over the control and its value goes into the control's tag when it
// loses the focus. A value written into the text is the user's change of the item, so the
// planner hears of it (Update) as it does of any other and a bound planner stores it.
#include "comp/PlanHTML/PlanHTML.h"
#include "comp/Planner/InplaceEditing.h"
#include "comp/Planner/PlannerItem.h"
#include "platform/core/RaiseEvent.h"

#include <QAbstractItemView>
#include <algorithm>

namespace {

// Writes a control's value into the item's text; nothing when no control has that ID.
void setControlValue(TPlannerItem& item, const QString& id, const QString& value)
{
    QString text = item.Text().Text();
    if (!SetMarkupControlValue(text, id, value))
        return;
    TComponentRef<TPlannerItem> ref = &item;
    TStringList lines;
    lines.SetText(text);
    item.SetText(lines);
    if (TPlannerItem* live = ref.get())
        live->Update();
    if (TPlannerItem* live = ref.get())
        live->RepaintItem();
}

} // namespace

void TPlannerGrid::HandleItemControl(TPlannerItem& item, const TMarkupResults& hit)
{
    TInplaceEditors& e = *m_editors;
    using Kind = TInplaceEditors::Kind;
    GuardGridEntry(&m_planner, [&] {
        if (item.ReadOnly())
            return;
        EndInplaceEdit();
        TComponentRef<TPlannerItem> ref = &item;
        const QString type = hit.HitControlType.toUpper();
        const QString id = hit.HitControlId;
        QString value = hit.HitControlValue;
        const TRect r = hit.HitControlRect;
        if (type == QLatin1String("CHECK")) {
            value = value.compare(QLatin1String("TRUE"), Qt::CaseInsensitive) == 0
                        ? QStringLiteral("FALSE")
                        : QStringLiteral("TRUE");
            setControlValue(item, id, value);
            if (!ref.get())
                return;
        }
        Raise(m_planner.OnItemControlEditStart, m_planner, r.Left, r.Top, *ref.get(), id, type,
              value);
        TPlannerItem* live = ref.get();
        if (!live)
            return;
        if (type == QLatin1String("EDIT")) {
            e.controlEdit->setText(value);
            e.edited = live;
            e.opener = this;
            e.controlId = id;
            e.controlValue = value;
            e.active = Kind::ControlEdit;
            ++e.generation;
            e.show(Kind::ControlEdit, this,
                   Bounds(r.Left + 2, r.Top + 6, r.Width() - 3, r.Height() - 4));
        } else if (type == QLatin1String("COMBO")) {
            bool edit = true;
            TStringList values;
            int dropHeight = 200;
            Raise(m_planner.OnItemControlComboList, m_planner, *live, id, value, edit, values,
                  dropHeight);
            live = ref.get();
            if (!live)
                return;
            TPlannerControlCombo& combo = *e.combo;
            QPalette palette = combo.palette();
            palette.setColor(QPalette::Base, ToQColor(live->SelectColor()));
            palette.setColor(QPalette::Button, ToQColor(live->SelectColor()));
            combo.setPalette(palette);
            combo.clear();
            combo.setEditable(edit);
            combo.addItems(values.Lines());
            combo.setCurrentIndex(combo.findText(value, Qt::MatchExactly));
            if (edit)
                combo.setEditText(value);
            // The drop-down height is the list's: as many entries as fit into it.
            const int row = std::max(1, combo.fontMetrics().height() + 4);
            combo.setMaxVisibleItems(std::max(1, dropHeight / row));
            e.edited = live;
            e.opener = this;
            e.controlId = id;
            e.controlValue = value;
            e.active = Kind::ControlCombo;
            ++e.generation;
            e.show(Kind::ControlCombo, this,
                   Bounds(r.Left + 4, r.Top + 6, r.Width() - 4, r.Height() - 4));
            combo.showPopup();
        }
    });
}

void TPlannerGrid::TInplaceEditors::writeControl(Kind kind, TPlannerItem& it)
{
    const bool isCombo = kind == Kind::ControlCombo;
    const QString text = isCombo ? combo->currentText() : controlEdit->text();
    const int index = isCombo ? combo->findText(text, Qt::MatchExactly) : -1;
    const QString id = controlId;
    TComponentRef<TPlannerItem> ref = &it;
    // A value the user did not change keeps its tag as stored.
    if (text != controlValue)
        setControlValue(it, id, text);
    hideActive();
    TCustomPlanner& p = planner();
    const QString type = isCombo ? QStringLiteral("COMBO") : QStringLiteral("EDIT");
    if (TPlannerItem* live = ref.get())
        Raise(p.OnItemControlEditDone, p, 0, 0, *live, id, type, text);
    if (!isCombo)
        return;
    // Values come as plain strings, so no entry carries an object.
    if (TPlannerItem* live = ref.get())
        Raise(p.OnItemControlComboSelect, p, 0, 0, *live, id, text, index, nullptr);
}
