// The dataset-bound item source: field mapping, access check and the data link's reactions.
#include "comp/DBPlanner/DBItemSource.h"

#include "comp/DBPlanner/DBPlanner.h"
#include "platform/core/RaiseEvent.h"
#include "platform/db/DataSet.h"
#include "platform/db/DataSource.h"
#include "platform/db/Field.h"

// The whole reaction to the dataset opening or closing is the source's linkActiveChanged, which
// clears and rereads every item.
void TDBPlannerDataLink::ActiveChanged()
{
    m_source.linkActiveChanged();
}

// The changed field is not passed on, since the source looks only at the current record's key.
void TDBPlannerDataLink::RecordChanged(TField*)
{
    m_source.linkRecordChanged();
}

// The link holds a reference back to this source, so it is made here and lives exactly as long as
// the source through the unique_ptr.
TDBItemSource::TDBItemSource() : m_link(std::make_unique<TDBPlannerDataLink>(*this)) {}

TDBItemSource::~TDBItemSource() = default;

TDataSource* TDBItemSource::DataSource() const
{
    return m_link->DataSource();
}

void TDBItemSource::SetDataSource(TDataSource* source)
{
    m_link->SetDataSource(source);
}

TDataSet* TDBItemSource::DataSet() const
{
    return m_link->DataSet();
}

bool TDBItemSource::CanAccess()
{
    TDataSet* dataSet = DataSet();
    // A key field, an attached planner and an open dataset are each required. The times then need
    // both field names or both conversion events, so one name with one event is refused.
    if (m_keyField.isEmpty() || !Planner() || !dataSet || !dataSet->Active())
        return false;
    return (!m_startTimeField.isEmpty() && !m_endTimeField.isEmpty()) ||
           (OnFieldsToTime && OnTimeToFields);
}

void TDBItemSource::FieldsToTime(TDataSet& fields, TDateTime& start, TDateTime& end)
{
    // An assigned OnFieldsToTime replaces both field reads, so the time field names may stay
    // empty.
    if (OnFieldsToTime) {
        OnFieldsToTime(*this, fields, start, end);
        return;
    }
    start = fields.FieldByName(m_startTimeField)->AsDateTime();
    end = fields.FieldByName(m_endTimeField)->AsDateTime();
}

void TDBItemSource::TimeToFields(TDataSet& fields, TDateTime start, TDateTime end)
{
    if (OnTimeToFields) {
        OnTimeToFields(*this, fields, start, end);
        return;
    }
    fields.FieldByName(m_startTimeField)->SetAsDateTime(start);
    fields.FieldByName(m_endTimeField)->SetAsDateTime(end);
}

void TDBItemSource::ResourceToPosition(TDataSet& fields, int& position, bool& accept)
{
    accept = true;
    TField* field = fields.FieldByName(m_resourceField);
    // A non-empty resource map wins over OnResourceToPosition. For example, resource 5 with an
    // entry 5→2 gives position 2, while a number with no entry gives -1 and accept false.
    if (!m_resourceMap.IsEmpty()) {
        position = m_resourceMap.PositionOf(field->AsInteger());
        accept = position != -1;
        return;
    }
    if (OnResourceToPosition) {
        OnResourceToPosition(*this, *field, position, accept);
        return;
    }
    // Without a map or an event, the stored number is the position itself.
    position = field->AsInteger();
}

void TDBItemSource::WriteResource(TDataSet& fields, int position)
{
    TField* field = fields.FieldByName(m_resourceField);
    if (!m_resourceMap.IsEmpty()) {
        // This is the map's reverse lookup, so a position with no entry writes -1.
        field->SetAsInteger(m_resourceMap.ResourceOf(position));
        return;
    }
    if (OnPositionToResource) {
        OnPositionToResource(*this, *field, position);
        return;
    }
    field->SetAsInteger(position);
}

void TDBItemSource::NextPeriod()
{
    TItemSource::NextPeriod();
    // The items of the new period are already cleared and reread by the base before OnChangeQuery
    // is raised.
    Raise(OnChangeQuery, *this);
}

void TDBItemSource::PrevPeriod()
{
    TItemSource::PrevPeriod();
    Raise(OnChangeQuery, *this);
}

// The link's reactions arrive from inside the dataset's own calls (an open, another
// control's post or scroll): what they raise is told and goes no further.
void TDBItemSource::linkActiveChanged()
{
    // Attempt shows whatever ClearItems, ReadItems or Refresh throws and returns normally, so
    // nothing propagates back into the dataset call that sent the notification.
    Attempt([this] {
        ClearItems();
        ReadItems();
        Refresh();
    });
}

void TDBItemSource::linkRecordChanged()
{
    TDataSet* dataSet = DataSet();
    // While the source is updating, the change is its own write coming back. Edit and insert
    // states mean a record still being typed, and an empty dataset has no key to read.
    if (IsUpdating() || !dataSet || !dataSet->Active() ||
        dataSet->State() != TDataSetState::dsBrowse || m_keyField.isEmpty() || dataSet->IsEmpty())
        return;
    // The key is read as a string. In the base source RecordChangedKey does nothing with it.
    Attempt([this, dataSet] { RecordChangedKey(dataSet->FieldByName(m_keyField)->AsString()); });
}
