// Work on whole positions: the footer's completion per position, fitting the header to the
// items placed in it, and moving, inserting and deleting positions with their items and
// captions.
#include "comp/Planner/Planner.h"
#include "comp/Planner/PlannerParts.h"
#include "platform/core/Math.h"
#include "platform/core/RaiseEvent.h"
#include "platform/core/UpdateScope.h"

#include <algorithm>
#include <vector>

void TCustomPlanner::UpdateCompletion()
{
    TPlannerFooter& footer = *m_footerSettings;
    if (!footer.ShowCompletion() || !footer.Visible())
        return;
    Raise(OnPlannerUpdateCompletion, *this);
    int from = 0;
    int to = m_display->DisplayEnd() - m_display->DisplayStart() + 1;
    if (footer.CompletionType() == TCompletionType::ctActiveTime) {
        from = m_display->ActiveStart();
        to = m_display->ActiveEnd();
    }
    const int total = to - from;
    TStringList& captions = footer.Captions();
    TUpdateScope batch(captions);
    for (int pos = 0; pos < m_positions; ++pos) {
        const int index = m_sidebar->Position() == TSideBarPosition::spRight ? pos : pos + 1;
        padCaptions(captions, index);
        if (footer.CustomCompletionValue())
            continue;
        // An item placed in the header keeps its cells but does not fill them; a cell under
        // one still counts when another item covers it.
        int occupied = 0;
        for (int cell = from; cell < to; ++cell) {
            for (TPlannerItem* item = m_items->FindFirstItem(cell, cell + 1, pos); item;
                 item = m_items->FindNextItem(cell, cell + 1, pos)) {
                if (!item->InHeader()) {
                    ++occupied;
                    break;
                }
            }
        }
        const int percent = total > 0 ? int(Round(100.0 * occupied / total)) : 0;
        captions.Put(index, QString::number(percent));
    }
}

void TCustomPlanner::HeaderAutoSize()
{
    int most = 0;
    for (int pos = 0; pos < m_positions; ++pos) {
        int count = 0;
        for (TPlannerItem* item = m_items->FindFirstHeaderItem(pos); item;
             item = m_items->FindNextHeaderItem(pos))
            ++count;
        most = std::max(most, count);
    }
    m_headerSettings->SetHeight(m_headerSettings->TextHeight() +
                                most * m_headerSettings->ItemHeight() + 2);
}

void TCustomPlanner::MovePosition(int from, int to)
{
    if (from < 0 || to < 0 || from >= m_positions || to >= m_positions)
        return;
    TUpdateScope batch(*m_items);
    // Room is made at the target first, which shifts the source when it lies behind it.
    if (from < to)
        ++to;
    InsertPosition(to);
    if (to < from)
        ++from;
    {
        // Only the items of the moved position go; links to other positions stay put.
        TLinkPropagation noFollowing(*this);
        for (int i = 0; i < m_items->Count(); ++i) {
            TPlannerItem& item = m_items->Items(i);
            if (item.ItemPos() == from)
                item.SetItemPos(to);
        }
    }
    for (TStringList* captions : {&m_headerSettings->Captions(), &m_footerSettings->Captions()}) {
        padCaptions(*captions, std::max(from, to) + 1);
        captions->Put(to + 1, (*captions)[from + 1]);
    }
    DeletePosition(from);
}

void TCustomPlanner::InsertPosition(int index)
{
    if (index < 0 || index > m_positions)
        return;
    TUpdateScope batch(*m_items);
    SetPositions(m_positions + 1);
    {
        TLinkPropagation noFollowing(*this);
        for (int i = 0; i < m_items->Count(); ++i) {
            TPlannerItem& item = m_items->Items(i);
            if (item.ItemPos() >= index)
                item.SetItemPos(item.ItemPos() + 1);
        }
    }
    for (TStringList* captions : {&m_headerSettings->Captions(), &m_footerSettings->Captions()}) {
        padCaptions(*captions, index);
        captions->Insert(index + 1, QString());
    }
}

void TCustomPlanner::DeletePosition(int index)
{
    if (index < 0 || index >= m_positions)
        return;
    TUpdateScope batch(*m_items);
    // Collected first: freeing a lead item frees its copies, which may stand anywhere.
    std::vector<TPlannerItem*> doomed;
    for (int i = 0; i < m_items->Count(); ++i) {
        if (m_items->Items(i).ItemPos() == index)
            doomed.push_back(&m_items->Items(i));
    }
    for (TPlannerItem* item : doomed) {
        for (int i = 0; i < m_items->Count(); ++i) {
            if (&m_items->Items(i) == item) {
                m_items->Free(item);
                break;
            }
        }
    }
    {
        TLinkPropagation noFollowing(*this);
        for (int i = 0; i < m_items->Count(); ++i) {
            TPlannerItem& item = m_items->Items(i);
            if (item.ItemPos() > index)
                item.SetItemPos(item.ItemPos() - 1);
        }
    }
    SetPositions(m_positions - 1);
    for (TStringList* captions : {&m_headerSettings->Captions(), &m_footerSettings->Captions()}) {
        if (index + 1 < captions->Count())
            captions->Delete(index + 1);
    }
}

void TCustomPlanner::HeaderSectionDropped(int fromSection, int toSection)
{
    const int corner = m_header->SideBarSections();
    MovePosition(fromSection - corner, toSection - corner);
    Raise(OnHeaderDragDrop, *this, fromSection, toSection);
}
