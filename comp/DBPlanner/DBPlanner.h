// The database planner: a TPlanner fed by an item source. Its hooks forward every change of
// an item (moved, sized, edited, updated, created, freed, selected) to the source, which
// writes it to the store, and the next and previous buttons move the source's period.
//
// A hook is where a user action (a drag, a key, an edit, a drop) reaches the store, so the
// hooks are where a failure of the store is caught: the user is told once, through the
// source's ShowMessage, and the item is shown as its record now stands (or goes when it
// has none), so that the screen never shows a change the file lacks. Nothing a store raises
// leaves a hook.
#pragma once

#include "comp/Planner/Planner.h"

#include <functional>

class TItemSource;

class TDBPlanner : public TPlanner
{
public:
    explicit TDBPlanner(QWidget* parent = nullptr);
    // Detaches its source first.
    ~TDBPlanner() override;

    // The source that feeds this planner; none by default. A source that already feeds
    // another planner is refused with "Cannot assign itemsource to multiple TDBPlanner
    // components" and nothing changes. Not owned.
    TItemSource* ItemSource() const { return m_itemSource; }
    void SetItemSource(TItemSource* source);

    unsigned GetVersionNr() override;
    QString GetVersionString() override;
    TDateTime PositionToDay(int pos) override;

    // --- Hooks, in slot order ------------------------------------------------------------
    void NextPeriod() override;
    void PrevPeriod() override;
    void ItemMoved(int fromBegin, int fromEnd, int fromPos, int toBegin, int toEnd,
                   int toPos) override;
    void ItemSized(int fromBegin, int fromEnd, int toBegin, int toEnd) override;
    void ItemEndEdit(TPlannerItem& item) override;
    void ItemSelected(TPlannerItem& item) override;
    void PlaceFromSource(TPlannerItem& item) override;
    // A null result: the store refused the new record and the item is gone again.
    TPlannerItem* CreateItem() override;
    // Copies get a group number no other group holds, also after items were freed.
    TPlannerItem* CreateCopy(TPlannerItem& item) override;
    // A null result as for CreateItem.
    TPlannerItem* CreateItemAtSelection() override;
    void ItemUpdated(TPlannerItem& item) override;
    void ItemRefresh(TPlannerItem& item) override;
    void FreeItem(TPlannerItem& item) override;
    void SourceRefresh() override;

private:
    // Runs a store action for the item with that key; a failure is told and the item shown
    // as the store holds it. Returns whether the action completed.
    bool guarded(const QString& key, const std::function<void()>& action);
    void failed(const QString& key, const QString& message);
    // The item's lead becomes DBItem; its key.
    QString makeDBItem(TPlannerItem& item);
    void writeSelected();
    TPlannerItem* inserted(TPlannerItem* item);

    TItemSource* m_itemSource = nullptr;
};
