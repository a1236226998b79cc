// One to-do record read into an item and an item written into its record, through the
// field map. The fields are looked up once per scan or write (TTodoRecordFields), so a
// table of many records is read without a name lookup per value.
//
// Reading is all or nothing: every mapped value of the record is read first
// (ReadTodoRecord), and only a record that could be read whole reaches the item. A value
// another program stored that the mapping cannot take (text in a date-time column, a
// fraction in an integer one) raises, and the caller decides what becomes of the record.
//
// Writing sets a field only when its value differs from the item's: the dataset posts only
// the fields that were set, so a value the item did not change keeps its stored bytes.
#pragma once

#include "comp/TodoList/TodoTypes.h"
#include "platform/core/DateTime.h"

#include <QString>
#include <array>

class TDataSet;
class TField;
class TTodoFields;
class TTodoItem;

// The item properties a record can hold, in the order they are read and written.
enum class TTodoProperty
{
    Key,
    Subject,
    Category,
    Notes,
    Status,
    Priority,
    CreationDate,
    DueDate,
    CompletionDate,
    Complete,
    Completion,
    Resource,
    Project,
    Image,
};
inline constexpr int TodoPropertyCount = int(TTodoProperty::Image) + 1;

// The property an in-place edit of that kind changes and whether it has one at all (total
// time, creation date and the handle have none).
bool TodoPropertyOfKind(TTodoData kind, TTodoProperty& property);

// The fields of one open dataset that hold each property; null where the map names none.
class TTodoRecordFields
{
public:
    // Raises EDatabaseError "Field 'X' not found" for a mapped name the dataset lacks.
    TTodoRecordFields(const TTodoFields& map, const TDataSet& dataSet);

    TField* Field(TTodoProperty property) const { return m_fields[size_t(property)]; }

private:
    std::array<TField*, TodoPropertyCount> m_fields{};
};

// The mapped values of the current record, as the item takes them.
struct TTodoRecordValues
{
    QString Key;
    QString Subject;
    QString Category;
    QString Notes;
    int Status = 0;
    int Priority = 0;
    TDateTime CreationDate = 0;
    TDateTime DueDate = 0;
    TDateTime CompletionDate = 0;
    bool Complete = false;
    int Completion = 0;
    QString Resource;
    QString Project;
    int Image = -1;
};

// Raises the dataset's error for a value that cannot be read as its property needs.
TTodoRecordValues ReadTodoRecord(const TTodoRecordFields& fields);
// Stores the mapped values through the item's setters (the key straight into DBKey);
// unmapped properties keep what the item has. Priorities and statuses outside their range
// are held at the nearest end, completions outside 0..100 too.
void ApplyTodoRecord(const TTodoRecordFields& fields, const TTodoRecordValues& values,
                     TTodoItem& item);

// Sets one mapped field of the record being edited or inserted from the item, when it
// differs from the record's value (always, with force). Nothing for an unmapped property.
void WriteTodoProperty(const TTodoRecordFields& fields, TTodoProperty property,
                       const TTodoItem& item, bool force = false);
// Every mapped property, key first.
void WriteTodoItem(const TTodoRecordFields& fields, const TTodoItem& item, bool force = false);
