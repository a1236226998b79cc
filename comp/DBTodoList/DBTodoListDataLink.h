// The database to-do list's ear on its data source: passes the notifications it needs to the
// list (opening and closing, the current record moving, a record or the dataset changing)
// and nothing else.
#pragma once

#include "platform/db/DataLink.h"

class TDBTodoList;

class TDBTodoListDataLink : public TDataLink
{
public:
    explicit TDBTodoListDataLink(TDBTodoList& list) : m_list(list) {}

protected:
    void ActiveChanged() override;
    void DataSetScrolled(int distance) override;
    // A dataset change arrives as a record change without a field (the base class's way).
    void RecordChanged(TField* field) override;

private:
    TDBTodoList& m_list;
};
