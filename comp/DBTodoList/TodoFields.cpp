// The field map; see the header.
#include "comp/DBTodoList/TodoFields.h"

// Returns the name of the field that an in-place edit of this kind changes. The key field is never
// returned, because no edit kind stands for the key.
QString TTodoFields::FieldForKind(TTodoData kind) const
{
    switch (kind) {
    case TTodoData::tdSubject:
        return m_subjectField;
    case TTodoData::tdCompletion:
        return m_completionField;
    case TTodoData::tdNotes:
        return m_notesField;
    case TTodoData::tdPriority:
        return m_priorityField;
    case TTodoData::tdDueDate:
        return m_dueDateField;
    case TTodoData::tdStatus:
        return m_statusField;
    case TTodoData::tdImage:
        return m_imageField;
    case TTodoData::tdComplete:
        return m_completeField;
    case TTodoData::tdCompletionDate:
        return m_completionDateField;
    case TTodoData::tdResource:
        return m_resourceField;
    case TTodoData::tdProject:
        return m_projectField;
    case TTodoData::tdCategory:
        return m_categoryField;
    // These three kinds get an empty name even when CreationDateField is set. Because the switch
    // has no default, a kind it does not list also reaches the empty return.
    case TTodoData::tdTotalTime:
    case TTodoData::tdCreationDate:
    case TTodoData::tdHandle:
        break;
    }
    return QString();
}
