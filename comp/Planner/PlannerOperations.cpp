// What the planner does on its own behalf: the cell selection read and written in cells and
// positions, the hooks through which a derived planner follows item creation, moves, sizing,
// edits and freeing (with the group of copies a multi-position item keeps in step), and the
// external item editor.
#include "comp/PictureContainer/PictureContainer.h"
#include "comp/Planner/ItemTools.h"
#include "comp/Planner/Planner.h"
#include "comp/plancheck/PlanCheck.h"
#include "platform/controls/PopupMenu.h"
#include "platform/core/RaiseEvent.h"
#include "platform/core/UpdateScope.h"
#include "platform/gfx/ImageList.h"

#include <algorithm>
#include <vector>

namespace {

// The planner's own version; see GetVersionNr.
constexpr unsigned VersionMajor = 1;
constexpr unsigned VersionMinor = 0;
constexpr unsigned VersionRelease = 0;
constexpr unsigned VersionBuild = 0;
const char* const VersionDate = "13 Dec 2026";

// In the month view the grid is never wider or taller than a month and its side bar.
constexpr int MultiMonthLineLimit = 31;

} // namespace

// --- Cell selection ---------------------------------------------------------------------

int TCustomPlanner::SelItemBegin() const
{
    const TGridRect r = m_grid->Selection();
    return Horizontal() ? r.Left : r.Top;
}

int TCustomPlanner::SelItemEnd() const
{
    const TGridRect r = m_grid->Selection();
    return (Horizontal() ? r.Right : r.Bottom) + 1;
}

int TCustomPlanner::SelPosition() const
{
    const TGridRect r = m_grid->Selection();
    return m_grid->LineToPosition(Horizontal() ? r.Top : r.Left);
}

void TCustomPlanner::SetSelBegin(int cell)
{
    TGridRect r = m_grid->Selection();
    (Horizontal() ? r.Left : r.Top) = cell;
    m_grid->SetSelection(r);
}

void TCustomPlanner::SetSelEnd(int cell)
{
    TGridRect r = m_grid->Selection();
    (Horizontal() ? r.Right : r.Bottom) = cell;
    m_grid->SetSelection(r);
}

void TCustomPlanner::SetSelPosition(int pos)
{
    TGridRect r = m_grid->Selection();
    const int line = m_grid->PositionToLine(pos);
    if (Horizontal()) {
        r.Top = line;
        r.Bottom = line;
    } else {
        r.Left = line;
        r.Right = line;
    }
    if (m_mode->PlannerType() == TPlannerType::plMultiMonth) {
        r.Left = std::min(r.Left, MultiMonthLineLimit);
        r.Right = std::min(r.Right, MultiMonthLineLimit);
        r.Top = std::min(r.Top, MultiMonthLineLimit);
        r.Bottom = std::min(r.Bottom, MultiMonthLineLimit);
    }
    m_grid->SetSelection(r);
}

void TCustomPlanner::SelectCells(int fromSel, int toSel, int pos)
{
    SetSelPosition(pos);
    // Each setter keeps the other corner, so one pass can leave the end before the begin
    // when the new range lies wholly before the old one; the second pass puts it right.
    SetSelEnd(toSel);
    SetSelBegin(fromSel);
    SetSelEnd(toSel);
    SetSelBegin(fromSel);
}

TGridCoord TCustomPlanner::CellAtPixel(int x, int y) const
{
    TGridCoord c = m_grid->MouseCoord(x, y);
    if (c.X < 0 || c.Y < 0)
        return c;
    switch (m_sidebar->Position()) {
    case TSideBarPosition::spLeft:
    case TSideBarPosition::spLeftRight:
        c.X -= 1;
        break;
    case TSideBarPosition::spRight:
        break;
    case TSideBarPosition::spTop:
        c.Y -= 1;
        break;
    }
    return c;
}

TPlannerItem* TCustomPlanner::ItemAtPixel(int x, int y) const
{
    const TGridCoord g = m_grid->MouseCoord(x, y);
    if (g.X < 0 || g.Y < 0)
        return nullptr;
    const TRect r = m_grid->CellRect(g.X, g.Y);
    if (Horizontal())
        return m_items->FindItemAtPixel(g.X, m_grid->LineToPosition(g.Y), y - r.Top);
    return m_items->FindItemAtPixel(g.Y, m_grid->LineToPosition(g.X), x - r.Left);
}

bool TCustomPlanner::IsAltDown() const
{
    return KeyboardShiftState().Contains(TShiftStateItem::ssAlt);
}

// --- Hooks ------------------------------------------------------------------------------

void TCustomPlanner::NextPeriod()
{
    Raise(OnPlannerNext, *this);
}

void TCustomPlanner::PrevPeriod()
{
    Raise(OnPlannerPrev, *this);
}

namespace {

// The other members of the item's group, gathered before any of them is moved or freed.
std::vector<TPlannerItem*> groupMembers(TPlannerItems& items, const TPlannerItem& item)
{
    std::vector<TPlannerItem*> members;
    if (item.GroupID() < 0)
        return members;
    for (int i = 0; i < items.Count(); ++i) {
        TPlannerItem& other = items.Items(i);
        if (&other != &item && other.GroupID() == item.GroupID())
            members.push_back(&other);
    }
    return members;
}

// Frees a member that left the shown area. When it led the group, the item the user moved
// leads from now on; it takes the lead before the old lead goes, since a lead that goes
// takes its copies with it.
void freeMember(TPlannerItems& items, TPlannerItem& member, TPlannerItem& moved)
{
    if (!member.IsCopy()) {
        moved.SetIsCopy(false);
        member.SetIsCopy(true);
    }
    items.Free(&member);
}

} // namespace

// Item cells count from the first displayed cell, so the shown range is 0 up to the cell
// count (end exclusive). Compared with DisplayStart and DisplayEnd themselves, a member
// still in full view would be freed: one ending on the last cell, or any near the top once
// the display starts later than midnight.
bool TCustomPlanner::leavesCells(long long begin, long long end) const
{
    const long long cells = 1LL + m_display->DisplayEnd() - m_display->DisplayStart();
    return begin < 0 || end > cells;
}

void TCustomPlanner::ItemMoved(int fromBegin, int fromEnd, int fromPos, int toBegin, int toEnd,
                               int toPos)
{
    TPlannerItem* selected = m_items->Selected();
    if (!selected || (fromBegin == toBegin && fromEnd == toEnd && fromPos == toPos))
        return;
    Raise(OnItemMove, *this, *selected, fromBegin, fromEnd, fromPos, toBegin, toEnd, toPos);
    // The handler may have freed the item or left the group.
    selected = m_items->Selected();
    if (!selected)
        return;
    TPlannerItems::TPropagationHold hold(*m_items);
    TUpdateScope batch(*m_items);
    for (TPlannerItem* member : groupMembers(*m_items, *selected)) {
        const long long begin = 0LL + toBegin + member->ItemBegin() - fromBegin;
        const long long end = 0LL + toEnd + member->ItemEnd() - fromEnd;
        const long long pos = 0LL + toPos + member->ItemPos() - fromPos;
        if (pos < 0 || pos > m_positions - 1 || leavesCells(begin, end)) {
            freeMember(*m_items, *member, *selected);
            continue;
        }
        member->SetItemPos(int(pos));
        member->SetItemBegin(int(begin));
        member->SetItemEnd(int(end));
    }
}

void TCustomPlanner::ItemSized(int fromBegin, int fromEnd, int toBegin, int toEnd)
{
    TPlannerItem* selected = m_items->Selected();
    if (!selected || (fromBegin == toBegin && fromEnd == toEnd))
        return;
    Raise(OnItemSize, *this, *selected, selected->ItemPos(), fromBegin, fromEnd, toBegin, toEnd);
    selected = m_items->Selected();
    if (!selected)
        return;
    TPlannerItems::TPropagationHold hold(*m_items);
    TUpdateScope batch(*m_items);
    for (TPlannerItem* member : groupMembers(*m_items, *selected)) {
        const long long begin = 0LL + member->ItemBegin() + toBegin - fromBegin;
        const long long end = 0LL + member->ItemEnd() + toEnd - fromEnd;
        if (leavesCells(begin, end)) {
            freeMember(*m_items, *member, *selected);
            continue;
        }
        member->SetItemBegin(int(begin));
        member->SetItemEnd(int(end));
    }
}

void TCustomPlanner::ItemEndEdit(TPlannerItem& item)
{
    if (TPlannerCheck* checker = ItemChecker()) {
        if (checker->AutoCorrect())
            item.Text().SetText(checker->Correct(item.Text().Text()));
        if (checker->AutoMarkError())
            item.Text().SetText(checker->MarkError(item.Text().Text()));
    }
    if (!OnItemEndEdit)
        return;
    Raise(OnItemEndEdit, *this, item);
    // Whatever the handler showed, the keyboard comes back to the cells.
    if (isVisible())
        m_grid->setFocus();
}

void TCustomPlanner::PlaceFromSource(TPlannerItem&) {}

unsigned TCustomPlanner::GetVersionNr()
{
    return ((VersionMajor << 8 | VersionMinor) << 16) | (VersionRelease << 8 | VersionBuild);
}

QString TCustomPlanner::GetVersionString()
{
    return VersionText(GetVersionNr(), QLatin1String(VersionDate));
}

QString TCustomPlanner::VersionText(unsigned nr, QLatin1String date)
{
    return QStringLiteral("%1.%2.%3.%4 %5")
        .arg(nr >> 24)
        .arg((nr >> 16) & 0xFF)
        .arg((nr >> 8) & 0xFF)
        .arg(nr & 0xFF)
        .arg(date);
}

TPlannerItem* TCustomPlanner::CreateItem()
{
    TPlannerItem& item = m_items->Add();
    LayoutGrid();
    return &item;
}

TPlannerItem* TCustomPlanner::CreateCopy(TPlannerItem& item)
{
    TPlannerItem& copy = m_items->Add();
    copy.Assign(item);
    copy.SetIsCopy(true);
    item.SetIsCopy(false);
    copy.SetGroupID(item.Index());
    item.SetGroupID(item.Index());
    return &copy;
}

TPlannerItem* TCustomPlanner::CreateItemAtSelection()
{
    const int begin = SelItemBegin();
    const int end = SelItemEnd();
    const int pos = SelPosition();
    TPlannerItem& item = m_items->Add();
    item.SetItemBegin(begin);
    item.SetItemEnd(end);
    item.SetItemPos(pos);
    LayoutGrid();
    return &item;
}

TPlannerItem* TCustomPlanner::CreateCopyAtSelection(TPlannerItem& item)
{
    const int begin = SelItemBegin();
    const int end = SelItemEnd();
    const int pos = SelPosition();
    TPlannerItem* copy = CreateCopy(item);
    // The copy shares its look with the group; only its own place differs.
    TPlannerItems::TPropagationHold hold(*m_items);
    copy->SetItemBegin(begin);
    copy->SetItemEnd(end);
    copy->SetItemPos(pos);
    LayoutGrid();
    return copy;
}

void TCustomPlanner::ItemRefresh(TPlannerItem&) {}

void TCustomPlanner::FreeItem(TPlannerItem& item)
{
    if (m_items->Selected() == &item)
        m_items->SetSelected(nullptr);
    m_items->Free(item.ParentItem());
    LayoutGrid();
}

void TCustomPlanner::SourceRefresh() {}

void TCustomPlanner::RemoveCopies(TPlannerItem& item)
{
    if (item.GroupID() < 0)
        return;
    TUpdateScope batch(*m_items);
    for (TPlannerItem* member : groupMembers(*m_items, item)) {
        if (member->IsCopy())
            m_items->Free(member);
    }
}

int TCustomPlanner::EditItemExternally(TPlannerItem& item)
{
    TCustomItemEditor* editor = item.Editor();
    if (!editor)
        return mrNone;
    Raise(OnItemStartEdit, *this, item);
    // The start handler may have taken the editor away.
    editor = item.Editor();
    if (!editor)
        return mrNone;
    const int result = editor->Edit(window(), item);
    ItemEndEdit(item);
    return result;
}

// --- References -------------------------------------------------------------------------

void TCustomPlanner::SetPlannerImages(TImageList* images)
{
    if (images == m_plannerImages.get())
        return;
    m_plannerImages = images;
    m_grid->InvalidateGrid();
}

void TCustomPlanner::SetPictureContainer(TPictureContainer* container)
{
    if (container == m_pictureContainer.get())
        return;
    m_pictureContainer = container;
    m_grid->InvalidateGrid();
}

void TCustomPlanner::SetItemChecker(TPlannerCheck* checker)
{
    m_itemChecker = checker;
}

void TCustomPlanner::SetGridPopup(TPopupMenu* menu)
{
    m_gridPopup = menu;
}

void TCustomPlanner::SetItemPopup(TPopupMenu* menu)
{
    m_itemPopup = menu;
}
