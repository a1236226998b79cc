// The item source bound to a dataset: a data link on DataSource follows the dataset (opened
// or closed: all items anew; a record changed by another control: that item anew), and the
// field properties say which fields hold an item's times, key, subject, notes and resource.
// The reading and writing of records is the concrete source's (TDBDaySource); this class
// gives it the field mapping and the checks.
#pragma once

#include "comp/DBPlanner/ItemSource.h"
#include "comp/DBPlanner/ResourceMap.h"
#include "platform/db/DataLink.h"

#include <functional>
#include <memory>

class TDataSet;
class TDataSource;
class TDBItemSource;
class TField;

// The source's link to its data source.
class TDBPlannerDataLink : public TDataLink
{
public:
    explicit TDBPlannerDataLink(TDBItemSource& source) : m_source(source) {}

protected:
    void ActiveChanged() override;
    void RecordChanged(TField* field) override;

private:
    TDBItemSource& m_source;
};

class TDBItemSource : public TItemSource
{
public:
    TDBItemSource();
    ~TDBItemSource() override;

    // Not owned.
    TDataSource* DataSource() const;
    void SetDataSource(TDataSource* source);

    // --- Field mapping --------------------------------------------------------------------
    const QString& StartTimeField() const { return m_startTimeField; } // ""
    void SetStartTimeField(const QString& name) { m_startTimeField = name; }
    const QString& EndTimeField() const { return m_endTimeField; } // ""
    void SetEndTimeField(const QString& name) { m_endTimeField = name; }
    // Holds the item's DBKey; without it the source neither reads nor writes.
    const QString& KeyField() const { return m_keyField; } // ""
    void SetKeyField(const QString& name) { m_keyField = name; }
    // Mapped to CaptionText.
    const QString& SubjectField() const { return m_subjectField; } // ""
    void SetSubjectField(const QString& name) { m_subjectField = name; }
    // Mapped to Text, lines joined with a carriage return.
    const QString& NotesField() const { return m_notesField; } // ""
    void SetNotesField(const QString& name) { m_notesField = name; }
    // A resource number, for the resource modes of the day source.
    const QString& ResourceField() const { return m_resourceField; } // ""
    void SetResourceField(const QString& name) { m_resourceField = name; }
    // Resource numbers to positions; empty by default. Assigning copies.
    TResourceMap& ResourceMap() { return m_resourceMap; }
    void SetResourceMap(const TResourceMap& map) { m_resourceMap.Assign(map); }
    // The store fills the key field on post.
    bool AutoIncKey() const { return m_autoIncKey; } // false
    void SetAutoIncKey(bool on) { m_autoIncKey = on; }
    // Items read are fixed in place and size and read-only.
    bool ReadOnly() const { return m_readOnly; } // false
    void SetReadOnly(bool on) { m_readOnly = on; }
    // With OnUpdateItem assigned, the record update runs as well.
    bool UpdateByQuery() const { return m_updateByQuery; } // false
    void SetUpdateByQuery(bool on) { m_updateByQuery = on; }

    // --- Events -----------------------------------------------------------------------------
    std::function<void(TItemSource& sender, TDataSet& fields, bool& accept)> OnAccept;
    std::function<void(TItemSource& sender, TDataSet& fields, TPlannerItem& item)> OnFieldsToItem;
    std::function<void(TItemSource& sender, TDataSet& fields, TPlannerItem& item)> OnItemToFields;
    std::function<void(TItemSource& sender, TDataSet& fields, TDateTime& start, TDateTime& end)>
        OnFieldsToTime;
    std::function<void(TItemSource& sender, TDataSet& fields, TDateTime start, TDateTime end)>
        OnTimeToFields;
    std::function<void(TItemSource& sender, TField& field, int& position, bool& accept)>
        OnResourceToPosition;
    std::function<void(TItemSource& sender, TField& field, int position)> OnPositionToResource;
    std::function<void(TItemSource& sender, TPlannerItem& item)> OnInsertItem;
    std::function<void(TItemSource& sender, TPlannerItem& item)> OnDeleteItem;
    std::function<void(TItemSource& sender, TPlannerItem& item)> OnUpdateItem;
    std::function<void(TItemSource& sender)> OnItemsRead;
    std::function<void(TItemSource& sender)> OnChangeQuery;

    // --- Mapping ----------------------------------------------------------------------------
    virtual void FieldsToTime(TDataSet& fields, TDateTime& start, TDateTime& end);
    virtual void TimeToFields(TDataSet& fields, TDateTime start, TDateTime end);
    virtual void ResourceToPosition(TDataSet& fields, int& position, bool& accept);
    virtual void WriteResource(TDataSet& fields, int position);
    // A key field, a planner, an open dataset, and both time fields or both time events.
    virtual bool CanAccess();
    // The header name of resource position r (the map's display name, "" without one).
    QString ResourceName(int position) const { return m_resourceMap.NameOf(position); }

    void NextPeriod() override;
    void PrevPeriod() override;

    // The open dataset, or nullptr.
    TDataSet* DataSet() const;

private:
    friend class TDBPlannerDataLink;
    void linkActiveChanged();
    void linkRecordChanged();

    std::unique_ptr<TDBPlannerDataLink> m_link;
    QString m_startTimeField;
    QString m_endTimeField;
    QString m_keyField;
    QString m_subjectField;
    QString m_notesField;
    QString m_resourceField;
    TResourceMap m_resourceMap;
    bool m_autoIncKey = false;
    bool m_readOnly = false;
    bool m_updateByQuery = false;
};
