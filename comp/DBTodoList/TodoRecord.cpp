// Reading and writing one to-do record; see the header.
#include "comp/DBTodoList/TodoRecord.h"

#include "comp/DBTodoList/TodoFields.h"
#include "comp/TodoList/TodoItem.h"
#include "platform/db/DataSet.h"
#include "platform/db/Field.h"

#include <algorithm>

// Sets property only when it returns true; on false the out parameter keeps whatever the caller
// had in it. It lists the same kinds as TTodoFields::FieldForKind.
bool TodoPropertyOfKind(TTodoData kind, TTodoProperty& property)
{
    switch (kind) {
    case TTodoData::tdSubject:
        property = TTodoProperty::Subject;
        return true;
    case TTodoData::tdCompletion:
        property = TTodoProperty::Completion;
        return true;
    case TTodoData::tdNotes:
        property = TTodoProperty::Notes;
        return true;
    case TTodoData::tdPriority:
        property = TTodoProperty::Priority;
        return true;
    case TTodoData::tdDueDate:
        property = TTodoProperty::DueDate;
        return true;
    case TTodoData::tdStatus:
        property = TTodoProperty::Status;
        return true;
    case TTodoData::tdImage:
        property = TTodoProperty::Image;
        return true;
    case TTodoData::tdComplete:
        property = TTodoProperty::Complete;
        return true;
    case TTodoData::tdCompletionDate:
        property = TTodoProperty::CompletionDate;
        return true;
    case TTodoData::tdResource:
        property = TTodoProperty::Resource;
        return true;
    case TTodoData::tdProject:
        property = TTodoProperty::Project;
        return true;
    case TTodoData::tdCategory:
        property = TTodoProperty::Category;
        return true;
    // Total time, creation date and the handle have no property, so the caller gets false.
    case TTodoData::tdTotalTime:
    case TTodoData::tdCreationDate:
    case TTodoData::tdHandle:
        break;
    }
    return false;
}

TTodoRecordFields::TTodoRecordFields(const TTodoFields& map, const TDataSet& dataSet)
{
    // The order must follow TTodoProperty, because index i is later cast to that enum. For
    // example, names[3] must be NotesField for TTodoProperty::Notes. A swap here would read and
    // write the wrong columns.
    const QString* names[TodoPropertyCount] = {
        &map.KeyField(),          &map.SubjectField(),    &map.CategoryField(),
        &map.NotesField(),        &map.StatusField(),     &map.PriorityField(),
        &map.CreationDateField(), &map.DueDateField(),    &map.CompletionDateField(),
        &map.CompleteField(),     &map.CompletionField(), &map.ResourceField(),
        &map.ProjectField(),      &map.ImageField(),
    };
    // An empty name leaves its slot null (m_fields starts all null). The first mapped name the
    // dataset lacks raises from FieldByName, so no half-built map escapes.
    for (int i = 0; i < TodoPropertyCount; ++i)
        if (!names[i]->isEmpty())
            m_fields[size_t(i)] = dataSet.FieldByName(*names[i]);
}

// Everything is read into a local struct, so a conversion error leaves this function before any
// item is touched.
TTodoRecordValues ReadTodoRecord(const TTodoRecordFields& fields)
{
    TTodoRecordValues v;
    // Each helper skips a null field, so an unmapped property keeps its default in
    // TTodoRecordValues: "" for text, 0 for numbers and dates, false for Complete, and -1 for
    // Image.
    const auto text = [&](TTodoProperty p, QString& out) {
        if (TField* f = fields.Field(p))
            out = f->AsString();
    };
    const auto whole = [&](TTodoProperty p, int& out) {
        if (TField* f = fields.Field(p))
            out = f->AsInteger();
    };
    const auto date = [&](TTodoProperty p, TDateTime& out) {
        if (TField* f = fields.Field(p))
            out = f->AsDateTime();
    };
    text(TTodoProperty::Key, v.Key);
    text(TTodoProperty::Subject, v.Subject);
    text(TTodoProperty::Category, v.Category);
    text(TTodoProperty::Notes, v.Notes);
    whole(TTodoProperty::Status, v.Status);
    whole(TTodoProperty::Priority, v.Priority);
    date(TTodoProperty::CreationDate, v.CreationDate);
    date(TTodoProperty::DueDate, v.DueDate);
    date(TTodoProperty::CompletionDate, v.CompletionDate);
    // Complete is the only Boolean value, so it is read inline rather than through a helper.
    if (TField* f = fields.Field(TTodoProperty::Complete))
        v.Complete = f->AsBoolean();
    whole(TTodoProperty::Completion, v.Completion);
    text(TTodoProperty::Resource, v.Resource);
    text(TTodoProperty::Project, v.Project);
    whole(TTodoProperty::Image, v.Image);
    return v;
}

namespace {

// Reading a value that does not convert counts as a difference: the item's value replaces
// it.
template <class Read>
bool differs(Read read)
{
    // Only Exception is caught and turned into "differs". Any other exception type passes through
    // to the writer.
    try {
        return read();
    } catch (const Exception&) {
        return true;
    }
}

// Splits the stored text with the same SetText the item's notes go through, then compares the two
// line lists.
bool sameLines(const QString& text, const TStringList& lines)
{
    TStringList stored;
    stored.SetText(text);
    return stored.Lines() == lines.Lines();
}

} // namespace

void ApplyTodoRecord(const TTodoRecordFields& fields, const TTodoRecordValues& v, TTodoItem& item)
{
    // "Mapped" means a field was found for the property, not merely that a name was set.
    const auto mapped = [&](TTodoProperty p) { return fields.Field(p) != nullptr; };
    if (mapped(TTodoProperty::Key))
        item.SetDBKey(v.Key);
    if (mapped(TTodoProperty::Subject))
        item.SetSubject(v.Subject);
    if (mapped(TTodoProperty::Category))
        item.SetCategory(v.Category);
    // Setting the notes always reports a change (a resync of the rows), so equal lines are
    // left alone.
    if (mapped(TTodoProperty::Notes)) {
        if (item.Notes().IsEmpty()) {
            // A fresh item, as every item of a load is: any text makes at least one line,
            // so the lines differ exactly when there is text. They are split once, straight
            // into the item's list, which reports as a copy would; setting the list to
            // itself then reports the item.
            if (!v.Notes.isEmpty()) {
                item.Notes().SetText(v.Notes);
                item.SetNotes(item.Notes());
            }
        } else {
            // For an item that already has notes, the stored text is split into a temporary list,
            // and SetNotes runs only when the lines differ. This avoids a resync for unchanged
            // notes.
            TStringList lines;
            lines.SetText(v.Notes);
            if (lines.Lines() != item.Notes().Lines())
                item.SetNotes(lines);
        }
    }
    // Another program may have stored a number the enumerations do not have; the item is
    // drawn and sorted by these, so they are held inside the range. The record keeps its
    // value until the property is edited.
    if (mapped(TTodoProperty::Status))
        item.SetStatus(TTodoStatus(std::clamp(v.Status, 0, int(TTodoStatus::tsDeferred))));
    // Clamps to 0..tpHighest the same way as the status. For example, a stored 9 becomes
    // int(tpHighest) and a stored -2 becomes 0.
    if (mapped(TTodoProperty::Priority))
        item.SetPriority(TTodoPriority(std::clamp(v.Priority, 0, int(TTodoPriority::tpHighest))));
    if (mapped(TTodoProperty::CreationDate))
        item.SetCreationDate(v.CreationDate);
    if (mapped(TTodoProperty::DueDate))
        item.SetDueDate(v.DueDate);
    if (mapped(TTodoProperty::CompletionDate))
        item.SetCompletionDate(v.CompletionDate);
    if (mapped(TTodoProperty::Complete))
        item.SetComplete(v.Complete);
    if (mapped(TTodoProperty::Completion))
        item.LoadCompletion(v.Completion);
    if (mapped(TTodoProperty::Resource))
        item.SetResource(v.Resource);
    if (mapped(TTodoProperty::Project))
        item.SetProject(v.Project);
    if (mapped(TTodoProperty::Image))
        item.SetImageIndex(v.Image);
}

// A null field means the property is unmapped, so nothing is set. Otherwise the field's current
// value is compared with the item's, and the value is written only on a difference or with force.
void WriteTodoProperty(const TTodoRecordFields& fields, TTodoProperty property,
                       const TTodoItem& item, bool force)
{
    TField* f = fields.Field(property);
    if (!f)
        return;
    const auto setText = [&](const QString& value) {
        // A stored value that cannot be read as text counts as different, so it is overwritten
        // with the item's value.
        if (force || differs([&] { return f->AsString() != value; }))
            f->SetAsString(value);
    };
    const auto setWhole = [&](int value) {
        if (force || differs([&] { return f->AsInteger() != value; }))
            f->SetAsInteger(value);
    };
    const auto setDate = [&](TDateTime value) {
        // The field's date is compared with StoredDateTime of the item's date, not with the raw
        // date. SetAsDateTime still receives the item's raw value.
        if (force || differs([&] { return f->AsDateTime() != StoredDateTime(value); }))
            f->SetAsDateTime(value);
    };
    // The switch lists every TTodoProperty, so each mapped field has a writer.
    switch (property) {
    case TTodoProperty::Key:
        setText(item.DBKey());
        break;
    case TTodoProperty::Subject:
        setText(item.Subject());
        break;
    case TTodoProperty::Category:
        setText(item.Category());
        break;
    case TTodoProperty::Notes:
        // Compared line for line: a text stored without the last line break reads into the
        // same lines and is not rewritten.
        if (force || differs([&] { return !sameLines(f->AsString(), item.Notes()); }))
            f->SetAsString(item.Notes().Text());
        break;
    case TTodoProperty::Status:
        setWhole(int(item.Status()));
        break;
    case TTodoProperty::Priority:
        setWhole(int(item.Priority()));
        break;
    case TTodoProperty::CreationDate:
        setDate(item.CreationDate());
        break;
    case TTodoProperty::DueDate:
        setDate(item.DueDate());
        break;
    case TTodoProperty::CompletionDate:
        setDate(item.CompletionDate());
        break;
    case TTodoProperty::Complete:
        // Compared as a Boolean. A stored value that cannot be read as one is overwritten.
        if (force || differs([&] { return f->AsBoolean() != item.Complete(); }))
            f->SetAsBoolean(item.Complete());
        break;
    case TTodoProperty::Completion:
        setWhole(item.Completion());
        break;
    case TTodoProperty::Resource:
        setText(item.Resource());
        break;
    case TTodoProperty::Project:
        setText(item.Project());
        break;
    case TTodoProperty::Image:
        setWhole(item.ImageIndex());
        break;
    }
}

// Runs in enum order, so the key is set before the other fields, and force is passed to every
// property. If one setter raises, the loop stops, and the fields already set stay set in the
// edited record.
void WriteTodoItem(const TTodoRecordFields& fields, const TTodoItem& item, bool force)
{
    for (int i = 0; i < TodoPropertyCount; ++i)
        WriteTodoProperty(fields, TTodoProperty(i), item, force);
}
