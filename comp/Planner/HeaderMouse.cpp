// How the position header answers the mouse: section clicks, right clicks and double
// clicks (passed on to the planner's header events), selecting the items placed in the
// header, editing a caption in place, dragging a position section onto another, zooming a
// position, the zoom cursors and the hints. The footer shows only and answers none of it.
//
// Every handler here is reached from the event loop; what an event handler throws stops at
// the handler, so a failing application handler leaves the header usable.
#include "comp/PlanHTML/PlanHTML.h"
#include "comp/Planner/Planner.h"
#include "comp/Planner/PlannerParts.h"
#include "platform/controls/PopupMenu.h"
#include "platform/core/RaiseEvent.h"
#include "platform/core/UpdateScope.h"

#include <QHelpEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QToolTip>

namespace {

// The caption editor: Enter or leaving it takes the text, Escape drops it.
class THeaderCaptionEdit : public QLineEdit
{
public:
    // Child of the header, without a frame, so it sits inside a section.
    explicit THeaderCaptionEdit(TNuvHeader& header) : QLineEdit(&header), m_header(header)
    {
        setFrame(false);
    }

protected:
    void keyPressEvent(QKeyEvent* event) override
    {
        // Return and Enter keep the text and Escape drops it; these keys are not passed on to the
        // line editor.
        switch (event->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            m_header.EndCaptionEdit(true);
            return;
        case Qt::Key_Escape:
            m_header.EndCaptionEdit(false);
            return;
        default:
            QLineEdit::keyPressEvent(event);
        }
    }
    void focusOutEvent(QFocusEvent* event) override
    {
        QLineEdit::focusOutEvent(event);
        // Losing focus keeps the text. A second end call finds no running edit and does nothing.
        m_header.EndCaptionEdit(true);
    }

private:
    TNuvHeader& m_header;
};

bool inside(const TRect& r, int x, int y)
{
    // Half-open test: the right and bottom edges are outside.
    return x >= r.Left && x < r.Right && y >= r.Top && y < r.Bottom;
}

// The header keeps at least this much of itself when the user sizes it.
constexpr int MinimumHeight = 4;

} // namespace

QWidget* TNuvHeader::CaptionEditor() const
{
    // The editor is kept, hidden, between edits; it is returned only while an edit runs.
    return m_editSection >= 0 ? m_editor : nullptr;
}

void TNuvHeader::EditHeaderItem(TPlannerItem& item)
{
    item.SetSelected(true);
    update();
    TCustomPlanner* planner = Planner();
    if (!planner)
        return;
    // The item's section is its position plus the side-bar sections. The inplace edit starts on
    // the rectangle that section shows for the item; an item not shown there gets none.
    for (const auto& [shown, r] : headerItems(item.ItemPos() + m_sideBarSections)) {
        if (shown == &item) {
            planner->Grid().StartHeaderEdit(*this, item, r);
            return;
        }
    }
}

// --- Pressing, moving, releasing --------------------------------------------------------

void TNuvHeader::MouseDown(TMouseButton button, TShiftState shift, int x, int y)
{
    try {
        // The order of the checks decides what a press means: section sizing, then sizing the
        // header from its outer edge, then double, right and left clicks. The base control's
        // handler runs only after a click.
        if (button == TMouseButton::mbLeft && AllowResize() && SizingSectionAt({x, y}) >= 0) {
            // Sizing a position is the sectioned header's own business.
            THeaderControl::MouseDown(button, shift, x, y);
            return;
        }
        if (button == TMouseButton::mbLeft && onOuterEdge(x, y)) {
            m_edgeSizing = true;
            SetCapture(this);
            return;
        }
        if (shift.Contains(TShiftStateItem::ssDouble)) {
            if (button == TMouseButton::mbLeft)
                doubleClick(x, y);
        } else if (button == TMouseButton::mbRight) {
            rightPress(x, y);
        } else if (button == TMouseButton::mbLeft) {
            leftPress(shift, x, y);
        }
        TCustomControl::MouseDown(button, shift, x, y);
    } catch (...) {
    }
}

void TNuvHeader::leftPress(TShiftState, int x, int y)
{
    // Recorded before anything else, so that MouseUp can tell a click on the same section.
    m_downSection = ShownSectionAt(x, y);
    TCustomPlanner* planner = Planner();
    if (!planner)
        return;
    // An edit running in the grid (or here) ends before anything else happens.
    planner->Grid().EndInplaceEdit();

    if (TPlannerItem* item = HeaderItemAt(x, y)) {
        TPlannerItems& items = planner->Items();
        const bool wasSelected = item->Selected();
        // Any other selected item is deselected before this one becomes the selection.
        if (items.Selected() && items.Selected() != item)
            items.Selected()->SetSelected(false);
        items.SetSelected(item);
        Raise(planner->OnItemLeftClick, *planner, *item);
        // Editing starts when the item is not read-only and not edited in a form, and either was
        // already selected or EditDirect is set.
        if (!item->ReadOnly() && item->InplaceEdit() != TPlannerItemEdit::peForm &&
            (wasSelected || planner->EditDirect()))
            EditHeaderItem(*item);
        item->SetSelected(true);
        planner->ItemSelected(*item);
        update();
        return;
    }

    const int section = m_downSection;
    // A running caption edit ends and keeps its text before another starts.
    if (m_editSection >= 0)
        EndCaptionEdit(true);
    // With a section under the mouse and an editable header, the press always edits the caption,
    // so zooming and dragging are reached only when the header is read-only.
    if (section >= 0 && !planner->Header().ReadOnly()) {
        startCaptionEdit(section);
        return;
    }

    const TPlannerHeader& h = planner->Header();
    // With position groups in a horizontal header, the top half text-height is the group band. The
    // zoom band is the text height below it: with TextHeight 16, y from 8 up to 24.
    const int groupBand =
        planner->PositionGroup() > 0 && Orientation() == THeaderOrientation::hoHorizontal
            ? h.TextHeight() / 2
            : 0;
    const int along = Orientation() == THeaderOrientation::hoHorizontal ? y : x;
    if (m_zoom && planner->PositionWidth() > 0 && IsPositionSection(section) &&
        along >= groupBand && along < groupBand + h.TextHeight()) {
        zoom(section);
        return;
    }

    if (h.DragDrop() && IsPositionSection(section)) {
        const TRect r = ShownSectionRect(section);
        // Dragging starts only 2 pixels inside the section, leaving its edges to sizing.
        if (inside({r.Left + 2, r.Top + 2, r.Right - 2, r.Bottom - 2}, x, y)) {
            m_dragSection = section;
            SetControlCursor(*this, crDrag);
            SetCapture(this);
        }
    }
}

void TNuvHeader::rightPress(int x, int y)
{
    const int section = ShownSectionAt(x, y);
    TCustomPlanner* planner = Planner();
    if (section >= 0) {
        // The header's own event comes first, then the planner's.
        Raise(OnRightClick, *this, section);
        if (planner)
            Raise(planner->OnHeaderRightClick, *planner, section);
    }
    if (!planner)
        return;
    const QPoint screen = mapToGlobal(QPoint(x, y));
    if (TPlannerItem* item = HeaderItemAt(x, y)) {
        Raise(planner->OnItemRightClick, *planner, *item);
        // The item's own menu wins over the planner's menu for all items; one menu shows.
        TPopupMenu* menu = item->PopupMenu() ? item->PopupMenu() : planner->ItemPopup();
        if (menu) {
            Raise(planner->OnItemPopupPrepare, *planner, *menu, *item);
            menu->Popup(screen.x(), screen.y());
        }
    } else if (TPopupMenu* menu = planner->Header().PopupMenu()) {
        menu->Popup(screen.x(), screen.y());
    }
}

void TNuvHeader::doubleClick(int x, int y)
{
    TCustomPlanner* planner = Planner();
    if (planner) {
        // A double click on an item fires only the item event. Section events fire even without a
        // planner.
        if (TPlannerItem* item = HeaderItemAt(x, y)) {
            Raise(planner->OnItemDblClick, *planner, *item);
            return;
        }
    }
    const int section = ShownSectionAt(x, y);
    if (section < 0)
        return;
    Raise(OnDblClick, *this, section);
    if (planner)
        Raise(planner->OnHeaderDblClick, *planner, section);
}

// Within 2 pixels of the edge that faces the grid, when the planner lets the user size the
// header.
bool TNuvHeader::onOuterEdge(int x, int y) const
{
    TCustomPlanner* planner = Planner();
    if (!planner || !planner->Header().AllowResize())
        return false;
    // A 2-pixel band at the bottom of a horizontal header, or at the right of a vertical one.
    if (Orientation() == THeaderOrientation::hoHorizontal)
        return y >= height() - 2 && y < height();
    return x >= width() - 2 && x < width();
}

void TNuvHeader::MouseMove(TShiftState shift, int x, int y)
{
    try {
        if (m_edgeSizing) {
            // The header's height follows the pointer: y = 30 gives 31, and y = −10 gives
            // MinimumHeight, 4.
            const int extent = Orientation() == THeaderOrientation::hoHorizontal ? y : x;
            if (TCustomPlanner* planner = Planner())
                planner->Header().SetHeight(std::max(MinimumHeight, extent + 1));
            return;
        }
        // The base header handles the move while it sizes a section, and also, when no drag runs,
        // while the pointer is over a sizing spot.
        if (SizingSection() >= 0 ||
            (m_dragSection < 0 && AllowResize() && SizingSectionAt({x, y}) >= 0)) {
            THeaderControl::MouseMove(shift, x, y);
            return;
        }
        if (m_dragSection < 0)
            updateCursor(x, y);
        TCustomControl::MouseMove(shift, x, y);
    } catch (...) {
    }
}

void TNuvHeader::updateCursor(int x, int y)
{
    TCustomPlanner* planner = Planner();
    TCursor cursor = Cursor();
    // Sizing cursors on the outer edge. Over a position's zoom band, zoom-in shows while the
    // position has its normal width and zoom-out once it is zoomed.
    if (onOuterEdge(x, y))
        cursor = Orientation() == THeaderOrientation::hoHorizontal ? crSizeNS : crSizeWE;
    else if (planner && m_zoom && planner->PositionWidth() > 0) {
        const int section = ShownSectionAt(x, y);
        const TPlannerHeader& h = planner->Header();
        const bool across = Orientation() == THeaderOrientation::hoHorizontal;
        const int groupBand = planner->PositionGroup() > 0 && across ? h.TextHeight() / 2 : 0;
        const int along = across ? y : x;
        if (IsPositionSection(section) && along >= groupBand &&
            along < groupBand + h.TextHeight()) {
            const int extent = planner->Grid().PositionExtent(section - m_sideBarSections);
            cursor = extent == planner->PositionWidth() ? crZoomIn : crZoomOut;
        }
    }
    // The cursor is set only when it changes, not on every move.
    if (cursor != m_shownCursor) {
        m_shownCursor = cursor;
        SetControlCursor(*this, cursor);
    }
}

void TNuvHeader::MouseUp(TMouseButton button, TShiftState shift, int x, int y)
{
    try {
        // Ending edge sizing releases the capture and does nothing else.
        if (m_edgeSizing) {
            m_edgeSizing = false;
            if (GetCapture() == this)
                ReleaseCapture();
            return;
        }
        if (SizingSection() >= 0) {
            THeaderControl::MouseUp(button, shift, x, y);
            return;
        }
        if (button == TMouseButton::mbLeft) {
            const int target = ShownSectionAt(x, y);
            TCustomPlanner* planner = Planner();
            if (m_dragSection >= 0) {
                const int from = m_dragSection;
                m_dragSection = -1;
                if (GetCapture() == this)
                    ReleaseCapture();
                m_shownCursor = Cursor();
                SetControlCursor(*this, m_shownCursor);
                // A drag counts only when released on a different position section: the header
                // reports it first, then the planner.
                if (IsPositionSection(target) && target != from) {
                    Raise(OnDragDrop, *this, from, target);
                    if (planner)
                        planner->HeaderSectionDropped(from, target);
                }
            }
            // A click is reported only when released on the section it was pressed on.
            if (target >= 0 && target == m_downSection) {
                Raise(OnClick, *this, target);
                if (planner)
                    Raise(planner->OnHeaderClick, *planner, target);
            }
            m_downSection = -1;
        }
        TCustomControl::MouseUp(button, shift, x, y);
    } catch (...) {
        // A failing handler ends the drag, so the next press starts clean.
        m_dragSection = -1;
    }
}

// --- Zooming ----------------------------------------------------------------------------

void TNuvHeader::zoom(int section)
{
    TCustomPlanner* planner = Planner();
    if (!planner)
        return;
    const int pos = section - m_sideBarSections;
    // A position at its normal width zooms in; any other width zooms out. A handler may veto the
    // zoom.
    const bool zoomIn = planner->Grid().PositionExtent(pos) == planner->PositionWidth();
    bool allow = true;
    Raise(planner->OnPlannerBeforePositionZoom, *planner, pos, zoomIn, allow);
    if (!allow)
        return;
    // The grid sizes the zoomed position's line from ZoomCol.
    m_zoomCol = zoomIn ? section : -1;
    planner->Grid().UpdatePositions();
    update();
    Raise(planner->OnPlannerPositionZoom, *planner, pos, zoomIn);
}

// --- Caption editing --------------------------------------------------------------------

void TNuvHeader::startCaptionEdit(int section)
{
    TCustomPlanner* planner = Planner();
    const TRect r = ShownSectionRect(section);
    // A section that is not shown, with an empty rectangle, cannot be edited.
    if (!planner || r.Right <= r.Left || r.Bottom <= r.Top)
        return;
    // The line editor keeps the caption's line-break escape as it is stored.
    QString text = Section(section).Text();
    // The handler may change the text the editor opens with.
    Raise(planner->OnHeaderStartEdit, *planner, section, text);
    if (!m_editor)
        m_editor = new THeaderCaptionEdit(*this);
    m_editor->setGeometry(r.Left + 4, r.Top + 4, std::max(1, r.Width() - 4),
                          std::max(1, r.Height() - 4));
    QPalette palette = m_editor->palette();
    palette.setColor(QPalette::Base, ToQColor(Color()));
    m_editor->setPalette(palette);
    m_editor->setFont(Font().ToQFont());
    m_editor->setLayoutDirection(planner->layoutDirection());
    // Set before the editor is shown and focused, so CaptionEditor and EndCaptionEdit see the
    // running edit.
    m_editSection = section;
    m_editor->setText(text);
    m_editor->selectAll();
    m_editor->show();
    m_editor->setFocus();
}

void TNuvHeader::EndCaptionEdit(bool keep)
{
    if (m_editSection < 0 || !m_editor)
        return;
    // Cleared first: hiding the editor takes its focus, which would end the edit again.
    const int section = m_editSection;
    m_editSection = -1;
    QString text = m_editor->text();
    m_editor->hide();
    if (!keep)
        return;
    try {
        TCustomPlanner* planner = Planner();
        // Without a planner the text goes straight to the section.
        if (!planner) {
            Section(section).SetText(text);
            return;
        }
        // The handler may change the text. The caption list is padded with empty strings up to the
        // section: with 2 captions and section 4, entries 2 to 4 are added before the put, all in
        // one update batch.
        Raise(planner->OnHeaderEndEdit, *planner, section, text);
        TStringList& captions = planner->Header().Captions();
        TUpdateScope batch(captions);
        while (captions.Count() <= section)
            captions.Add(QString());
        captions.Put(section, text);
    } catch (...) {
    }
}

// --- Dropping onto the header ---------------------------------------------------------

void TNuvHeader::hookDropTarget()
{
    DragSupport().OnDragOver = [this](QWidget&, QWidget* source, int x, int y, TDragState state,
                                      bool& accept) {
        try {
            TCustomPlanner* planner = Planner();
            if (!planner) {
                accept = false;
                return;
            }
            // The planner's own items may be dropped here; the grid drags them for it.
            accept = source == planner || source == &planner->Grid();
            Raise(planner->OnDragOverHeader, *planner, source, ShownSectionAt(x, y), state, accept);
        } catch (...) {
            accept = false;
        }
    };
    DragSupport().OnDragDrop = [this](QWidget&, QWidget* source, int x, int y) {
        try {
            TCustomPlanner* planner = Planner();
            if (!planner)
                return;
            const int section = ShownSectionAt(x, y);
            // The handler is told first. Then, for a drop from the planner or its grid onto a
            // position section, the selected item moves into the header at that position.
            Raise(planner->OnDragDropHeader, *planner, source, section);
            TPlannerItem* item = planner->Items().Selected();
            if ((source == planner || source == &planner->Grid()) && item &&
                IsPositionSection(section)) {
                item->SetInHeader(true);
                item->SetItemPos(section - m_sideBarSections);
                update();
            }
        } catch (...) {
        }
    };
}

// --- Hints ------------------------------------------------------------------------------

bool TNuvHeader::event(QEvent* event)
{
    // Only tooltips on a header are handled here; the footer and all other events go to the base
    // header.
    if (event->type() != QEvent::ToolTip || IsFooter())
        return THeaderControl::event(event);
    try {
        auto* help = static_cast<QHelpEvent*>(event);
        const int x = help->pos().x();
        const int y = help->pos().y();
        TCustomPlanner* planner = Planner();
        QString hint;
        if (planner) {
            if (TPlannerItem* item = HeaderItemAt(x, y)) {
                // An item's hint is its trimmed text, with markup stripped unless HTML hints are
                // on; a handler may change it. A section's hint starts empty and is left to the
                // handler.
                hint = item->Text().Text().trimmed();
                if (!planner->HTMLHint())
                    hint = StripMarkup(hint);
                Raise(planner->OnItemHint, *planner, *item, hint);
            } else {
                const int section = ShownSectionAt(x, y);
                if (section >= 0)
                    Raise(planner->OnHeaderHint, *planner, section, hint);
            }
        }
        // An empty hint hides any tooltip shown and ignores the event. Every tooltip event on the
        // header returns true.
        if (hint.isEmpty()) {
            QToolTip::hideText();
            event->ignore();
        } else {
            QToolTip::showText(help->globalPos(), hint, this);
        }
    } catch (...) {
    }
    return true;
}
