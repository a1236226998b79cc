// The database planner's hooks: each runs the planner's own behaviour and forwards the
// change to the item source, inside the one guard that catches what the store refuses.
#include "comp/DBPlanner/DBPlanner.h"

#include "comp/DBPlanner/ItemSource.h"

#include <algorithm>

namespace {

constexpr unsigned VersionMajor = 1;
constexpr unsigned VersionMinor = 1;
constexpr unsigned VersionRelease = 0;
constexpr unsigned VersionBuild = 0;
const char* const VersionDate = "13 Dec 2026";

} // namespace

TDBPlanner::TDBPlanner(QWidget* parent) : TPlanner(parent, QStringLiteral("TDBPlanner")) {}

TDBPlanner::~TDBPlanner()
{
    // The source's planner pointer is cleared before PlannerAttached, so the source sees itself as
    // unattached.
    if (m_itemSource) {
        m_itemSource->setPlanner(nullptr);
        m_itemSource->PlannerAttached();
        m_itemSource = nullptr;
    }
}

void TDBPlanner::SetItemSource(TItemSource* source)
{
    // A source already feeding this planner returns with no message. A source feeding another
    // planner is refused with the message, and neither planner changes.
    if (source && source->Planner()) {
        if (source->Planner() != this)
            source->ShowMessage(
                QStringLiteral("Cannot assign itemsource to multiple TDBPlanner components"));
        return;
    }
    // The previous source is detached only when a different one replaces it.
    if (m_itemSource && m_itemSource != source) {
        m_itemSource->setPlanner(nullptr);
        m_itemSource->PlannerAttached();
    }
    m_itemSource = source;
    if (source) {
        source->setPlanner(this);
        source->PlannerAttached();
        // While loading, no items are read. Otherwise the planner's source items are cleared and
        // reread in one batch, and with an empty key a failure is only shown.
        if (!Loading()) {
            guarded(QString(), [this] {
                TUpdateScope batch(Items());
                Items().ClearDBItems();
                m_itemSource->ReadItems();
            });
        }
        return;
    }
    // Without a source, nothing stays selected and every item is cleared.
    TUpdateScope batch(Items());
    Items().SetSelected(nullptr);
    Items().Clear();
}

unsigned TDBPlanner::GetVersionNr()
{
    // Major and minor fill the top 16 bits, and release and build fill the low 16. For example,
    // 1,1,0,0 gives 257 << 16 = 16842752.
    return ((VersionMajor << 8 | VersionMinor) << 16) | (VersionRelease << 8 | VersionBuild);
}

QString TDBPlanner::GetVersionString()
{
    return VersionText(GetVersionNr(), QLatin1String(VersionDate));
}

TDateTime TDBPlanner::PositionToDay(int pos)
{
    // Without a source, the planner's own mapping answers.
    return m_itemSource ? m_itemSource->PositionToDay(pos) : TPlanner::PositionToDay(pos);
}

// --- The guard ----------------------------------------------------------------------------

bool TDBPlanner::guarded(const QString& key, const std::function<void()>& action)
{
    // With no source the action is not run at all, and true is returned.
    if (!m_itemSource || m_itemSource->Attempt(action))
        return true;
    // Attempt has already shown the message. A non-empty key then makes that item show its record
    // again, or removes it.
    if (!key.isEmpty() && m_itemSource)
        m_itemSource->Resynchronize(key);
    return false;
}

void TDBPlanner::failed(const QString& key, const QString& message)
{
    if (!m_itemSource)
        return;
    // This is called from inside a guarded action whose write found no record. The action then
    // completes normally, so guarded does not resynchronize a second time.
    m_itemSource->ShowMessage(message);
    if (!key.isEmpty())
        m_itemSource->Resynchronize(key);
}

QString TDBPlanner::makeDBItem(TPlannerItem& item)
{
    // The items of a group share their lead's record, so the lead, not the item itself, becomes
    // DBItem and gives the key.
    TPlannerItem* lead = item.ParentItem();
    Items().SetDBItem(lead);
    return lead->DBKey();
}

// --- Hooks --------------------------------------------------------------------------------

void TDBPlanner::NextPeriod()
{
    setFocus();
    // The source moves its period inside the guard, and the planner's own period change follows
    // even when the source failed.
    if (m_itemSource)
        guarded(QString(), [this] { m_itemSource->NextPeriod(); });
    TPlanner::NextPeriod();
}

void TDBPlanner::PrevPeriod()
{
    setFocus();
    if (m_itemSource)
        guarded(QString(), [this] { m_itemSource->PrevPeriod(); });
    TPlanner::PrevPeriod();
}

void TDBPlanner::writeSelected()
{
    TPlannerItem* selected = Items().Selected();
    // After a move or a resize only the selected item is written, and only when it belongs to the
    // store.
    if (!selected || selected->NotDBItem() || !m_itemSource)
        return;
    const QString key = makeDBItem(*selected);
    // key is captured by reference, which holds because the lambda runs before guarded returns.
    guarded(key, [this, &key] {
        if (!m_itemSource->WriteRecord())
            failed(key, QStringLiteral("The record of this item is no longer in the table."));
    });
}

void TDBPlanner::ItemMoved(int fromBegin, int fromEnd, int fromPos, int toBegin, int toEnd,
                           int toPos)
{
    TPlanner::ItemMoved(fromBegin, fromEnd, fromPos, toBegin, toEnd, toPos);
    writeSelected();
}

void TDBPlanner::ItemSized(int fromBegin, int fromEnd, int toBegin, int toEnd)
{
    TPlanner::ItemSized(fromBegin, fromEnd, toBegin, toEnd);
    writeSelected();
}

void TDBPlanner::ItemEndEdit(TPlannerItem& item)
{
    TPlanner::ItemEndEdit(item);
    if (item.NotDBItem() || !m_itemSource)
        return;
    const QString key = makeDBItem(item);
    guarded(key, [this, &key] {
        if (!m_itemSource->WriteRecord())
            failed(key, QStringLiteral("The record of this item is no longer in the table."));
    });
}

void TDBPlanner::ItemSelected(TPlannerItem& item)
{
    if (!item.NotDBItem() && m_itemSource) {
        makeDBItem(item);
        // The record is made current inside the guard, and the selection goes on even if that
        // failed. With an empty key nothing is resynchronized.
        guarded(QString(), [this] { m_itemSource->GotoRecord(); });
    }
    TPlanner::ItemSelected(item);
}

void TDBPlanner::PlaceFromSource(TPlannerItem& item)
{
    if (m_itemSource)
        m_itemSource->PlaceItem(item);
}

TPlannerItem* TDBPlanner::inserted(TPlannerItem* item)
{
    if (!item || !m_itemSource)
        return item;
    // The new item becomes DBItem so that InsertRecord writes it.
    Items().SetDBItem(item);
    const bool ok = m_itemSource->Attempt([this] { m_itemSource->InsertRecord(); });
    if (ok)
        return item;
    // The file has no record for it: the item goes again.
    if (Items().Selected() == item)
        Items().SetSelected(nullptr);
    // Selection and DBItem are released before Free, so neither keeps pointing at the freed item.
    if (Items().DBItem() == item)
        Items().SetDBItem(nullptr);
    Items().Free(item);
    return nullptr;
}

TPlannerItem* TDBPlanner::CreateItem()
{
    return inserted(TPlanner::CreateItem());
}

TPlannerItem* TDBPlanner::CreateCopy(TPlannerItem& item)
{
    // A lead keeps its group; a new group takes a number above every one in use, since
    // item indexes come back after frees and a reused one would join two groups.
    int group = item.GroupID();
    // A lead with a group keeps it, while an item with a negative group or a copy gets a new one.
    // For example, three items with groups -1, 4 and 7 give max(3, 0, 5, 8) = 8.
    if (group < 0 || item.IsCopy()) {
        group = Items().Count();
        for (int i = 0; i < Items().Count(); ++i)
            group = std::max(group, Items().Items(i).GroupID() + 1);
    }
    TPlannerItem* copy = TPlanner::CreateCopy(item);
    copy->SetGroupID(group);
    // Both the copy and the original take the group, so an ungrouped original joins the new group.
    item.SetGroupID(group);
    return copy;
}

TPlannerItem* TDBPlanner::CreateItemAtSelection()
{
    return inserted(TPlanner::CreateItemAtSelection());
}

void TDBPlanner::ItemUpdated(TPlannerItem& item)
{
    if (item.NotDBItem() || !m_itemSource)
        return;
    const QString key = makeDBItem(item);
    const bool written = guarded(key, [this, &key] {
        if (!m_itemSource->WriteRecord())
            failed(key, QStringLiteral("The record of this item is no longer in the table."));
    });
    // The item is looked up again by key, because failed may have resynchronized it away even
    // though the write reported completion.
    if (!written || !Items().FindKey(key))
        return;
    ItemRefresh(*Items().FindKey(key));
}

void TDBPlanner::ItemRefresh(TPlannerItem& item)
{
    if (item.NotDBItem() || !m_itemSource)
        return;
    const QString key = makeDBItem(item);
    guarded(key, [this] {
        // Without its record the current one is another item's: nothing is read into it.
        if (m_itemSource->GotoRecord())
            m_itemSource->RefreshItem();
    });
    // The DBItem, that is the group's lead, ends up selected whatever the outcome.
    Items().SelectItem(Items().DBItem());
}

void TDBPlanner::FreeItem(TPlannerItem& item)
{
    if (!item.NotDBItem() && m_itemSource) {
        const QString key = makeDBItem(item);
        // A refused delete returns before the planner frees the item, so the item stays along with
        // its kept record.
        if (!guarded(key, [this] { m_itemSource->DeleteRecord(); }))
            return;
    }
    TPlanner::FreeItem(item);
}

void TDBPlanner::SourceRefresh()
{
    if (m_itemSource)
        guarded(QString(), [this] { m_itemSource->Reload(); });
}
