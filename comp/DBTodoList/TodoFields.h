// The field map of the database to-do list: which table field holds which to-do item
// property. A property whose field name is empty is not stored: it is neither read from
// the records nor written to them. Names compare with the table's columns without regard to
// case, as the dataset's FieldByName does.
#pragma once

#include "comp/TodoList/TodoTypes.h"

#include <QString>

class TTodoFields
{
public:
    const QString& KeyField() const { return m_keyField; } // "" (then no record is touched)
    void SetKeyField(const QString& name) { m_keyField = name; }
    const QString& SubjectField() const { return m_subjectField; } // ""
    void SetSubjectField(const QString& name) { m_subjectField = name; }
    // The whole notes text, lines separated by line breaks.
    const QString& NotesField() const { return m_notesField; } // ""
    void SetNotesField(const QString& name) { m_notesField = name; }
    const QString& CompleteField() const { return m_completeField; } // "", Boolean
    void SetCompleteField(const QString& name) { m_completeField = name; }
    const QString& DueDateField() const { return m_dueDateField; } // "", date-time
    void SetDueDateField(const QString& name) { m_dueDateField = name; }
    const QString& CategoryField() const { return m_categoryField; } // ""
    void SetCategoryField(const QString& name) { m_categoryField = name; }
    const QString& CreationDateField() const { return m_creationDateField; } // "", date-time
    void SetCreationDateField(const QString& name) { m_creationDateField = name; }
    const QString& CompletionField() const { return m_completionField; } // "", integer
    void SetCompletionField(const QString& name) { m_completionField = name; }
    const QString& CompletionDateField() const { return m_completionDateField; } // ""
    void SetCompletionDateField(const QString& name) { m_completionDateField = name; }
    const QString& ResourceField() const { return m_resourceField; } // ""
    void SetResourceField(const QString& name) { m_resourceField = name; }
    // 0 = tpLowest .. 4 = tpHighest.
    const QString& PriorityField() const { return m_priorityField; } // "", integer
    void SetPriorityField(const QString& name) { m_priorityField = name; }
    // 0 = tsNotStarted, 1 = tsCompleted, 2 = tsInProgress, 3 = tsDeferred.
    const QString& StatusField() const { return m_statusField; } // "", integer
    void SetStatusField(const QString& name) { m_statusField = name; }
    const QString& ImageField() const { return m_imageField; } // "", integer
    void SetImageField(const QString& name) { m_imageField = name; }
    const QString& ProjectField() const { return m_projectField; } // ""
    void SetProjectField(const QString& name) { m_projectField = name; }

    // The field that holds what an in-place edit of that kind changes; "" for the kinds
    // that have none (total time, creation date, the handle) and for unmapped ones.
    QString FieldForKind(TTodoData kind) const;

private:
    QString m_keyField;
    QString m_subjectField;
    QString m_notesField;
    QString m_completeField;
    QString m_dueDateField;
    QString m_categoryField;
    QString m_creationDateField;
    QString m_completionField;
    QString m_completionDateField;
    QString m_resourceField;
    QString m_priorityField;
    QString m_statusField;
    QString m_imageField;
    QString m_projectField;
};
