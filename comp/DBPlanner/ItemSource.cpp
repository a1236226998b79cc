// The abstract item source: the update counter, the Active switch, keys of new records and
// the base behaviour of the operations a concrete source overrides.
#include "comp/DBPlanner/ItemSource.h"

#include "comp/DBPlanner/DBPlanner.h"
#include "platform/controls/ErrorBox.h"
#include "platform/core/Exceptions.h"
#include "platform/core/Guid.h"

TItemSource::TItemSource() = default;

TItemSource::~TItemSource()
{
    // SetItemSource(nullptr) on the planner detaches this source and clears the planner's items.
    if (m_planner)
        m_planner->SetItemSource(nullptr);
}

void TItemSource::SetActive(bool active)
{
    // Repeated settings are ignored, so each Begin on turning off is paired with exactly one End.
    if (active == m_active)
        return;
    m_active = active;
    if (!active) {
        // Items are cleared before the counter is taken, since ClearItems does nothing while
        // updating.
        ClearItems();
        // The source stays held until it is turned on again.
        m_update.Begin();
        return;
    }
    m_update.End();
    // Reloading happens only when no other holder still keeps the counter.
    if (!IsUpdating())
        Reload();
}

void TItemSource::ClearItems()
{
    // While updating, the source's own store work is in progress, and its items stay.
    if (IsUpdating() || !m_planner)
        return;
    TPlannerItems& items = m_planner->Items();
    {
        // The batch closes before the selection is dropped, so the clearing lands as one update.
        TUpdateScope batch(items);
        items.ClearDBItems();
    }
    items.SetSelected(nullptr);
}

void TItemSource::RecordChangedKey(const QString&) {}

void TItemSource::Refresh()
{
    if (m_planner)
        m_planner->update();
}

void TItemSource::Reload()
{
    ClearItems();
    ReadItems();
}

void TItemSource::NextPeriod()
{
    ClearItems();
    ReadItems();
}

void TItemSource::PrevPeriod()
{
    ClearItems();
    ReadItems();
}

QString TItemSource::CreateKey()
{
    QString key;
    if (OnCreateKey) {
        // The handler sees the planner's DBItem, or nullptr with no planner. Its key is returned
        // as it leaves it, even when empty.
        OnCreateKey(*this, m_planner ? m_planner->Items().DBItem() : nullptr, key);
        return key;
    }
    return NewGuidString();
}

bool TItemSource::FindFirstText(const QString&, int, QString&, TDateTime&, TDateTime&)
{
    return false;
}

bool TItemSource::FindNextText(QString&, TDateTime&, TDateTime&)
{
    return false;
}

void TItemSource::ShowMessage(const QString& message)
{
    if (OnShowMessage) {
        OnShowMessage(message);
        return;
    }
    ShowErrorBox(m_planner, message);
}

bool TItemSource::Attempt(const std::function<void()>& action)
{
    // Only Exception and std::exception are caught and shown, and any other throw passes through.
    try {
        action();
        return true;
    } catch (const Exception& e) {
        ShowMessage(e.Message());
    } catch (const std::exception& e) {
        ShowMessage(QString::fromUtf8(e.what()));
    }
    return false;
}
