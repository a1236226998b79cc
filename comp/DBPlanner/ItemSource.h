// An item source feeds a database planner: it reads the items of the visible period from a
// store and writes every change the user makes back to it. TItemSource is the abstract
// source; its operations do nothing here and a concrete source (TDBDaySource) overrides
// the store-bound ones.
//
// Every store access of a source runs inside its update counter (a TUpdateScope on the
// source), and while the counter is held the source ignores what its own work makes the
// store report, so its changes never feed back into it.
//
// A source tells the user about what it cannot answer itself (records it had to skip, a
// write the file refused) through ShowMessage: one box per occasion.
#pragma once

#include "platform/core/DateTime.h"
#include "platform/core/UpdateScope.h"

#include <QString>
#include <functional>

class TDBPlanner;
class TPlannerItem;

class TItemSource
{
public:
    TItemSource();
    // Detaches from the planner it feeds, which then shows no source items.
    virtual ~TItemSource();
    TItemSource(const TItemSource&) = delete;
    TItemSource& operator=(const TItemSource&) = delete;

    // Off clears the source's items and holds the source until it is turned on again,
    // which reloads.
    bool Active() const { return m_active; } // true
    void SetActive(bool active);

    // The planner the source feeds; set by the planner's SetItemSource.
    TDBPlanner* Planner() const { return m_planner; }

    // --- Events ---------------------------------------------------------------------------
    // Makes the key of a new record (Key comes in empty).
    std::function<void(TItemSource& sender, TPlannerItem* item, QString& key)> OnCreateKey;
    // Around the scans that read or synchronise items (the application may filter there).
    std::function<void(TItemSource& sender)> OnSetFilter;
    std::function<void(TItemSource& sender)> OnResetFilter;
    // Where the user is told; unassigned, a non-blocking error box over the planner.
    std::function<void(const QString& message)> OnShowMessage;

    // --- Update counter -------------------------------------------------------------------
    void BeginUpdate() { m_update.Begin(); }
    void EndUpdate() { m_update.End(); }
    bool IsUpdating() const { return m_update.Updating(); }

    // --- Operations, in slot order ---------------------------------------------------------
    // Unless updating: frees the planner's source items, nothing stays selected.
    virtual void ClearItems();
    virtual void ReadItems() {}
    // Writes the planner's DBItem to its record. False when no record carries its key.
    virtual bool WriteRecord() { return true; }
    // The current record into the planner's DBItem.
    virtual void RefreshItem() {}
    virtual void SynchItems() {}
    virtual void InsertRecord() {}
    // Makes the DBItem's record current. False when no record carries its key.
    virtual bool GotoRecord() { return true; }
    // Deletes the DBItem's record. False when no record carries its key.
    virtual bool DeleteRecord() { return true; }
    virtual void RecordChangedKey(const QString& key);
    // Repaints the planner.
    virtual void Refresh();
    // ClearItems, then ReadItems.
    virtual void Reload();
    virtual void NextPeriod();
    virtual void PrevPeriod();
    virtual void PlannerAttached() {}
    // OnCreateKey's key, or a new braced GUID.
    virtual QString CreateKey();
    virtual bool FindFirstText(const QString& pattern, int options, QString& key, TDateTime& start,
                               TDateTime& end);
    virtual bool FindNextText(QString& key, TDateTime& start, TDateTime& end);
    virtual TDateTime PositionToDay(int) { return 0; }
    virtual int PositionToResource(int) { return 0; }
    virtual void PlaceItem(TPlannerItem&) {}
    // After an action the store refused: the item with this key shows its record again, or
    // goes when there is none. Raises nothing.
    virtual void Resynchronize(const QString&) {}

    // Tells the user (OnShowMessage, else an error box).
    void ShowMessage(const QString& message);
    // The one place where what the store raises is caught: runs an action that entered from
    // the user or from a dataset notification, tells the user what it raised, and lets
    // nothing further. Returns whether the action completed.
    bool Attempt(const std::function<void()>& action);

private:
    friend class TDBPlanner;
    // The planner's side of attaching and detaching.
    void setPlanner(TDBPlanner* planner) { m_planner = planner; }

    TDBPlanner* m_planner = nullptr;
    TUpdateCounter m_update;
    bool m_active = true;
};
