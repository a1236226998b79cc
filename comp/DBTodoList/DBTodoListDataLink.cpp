// The list's data link; see the header.
#include "comp/DBTodoList/DBTodoListDataLink.h"

#include "comp/DBTodoList/DBTodoList.h"

void TDBTodoListDataLink::ActiveChanged()
{
    m_list.linkActiveChanged();
}

void TDBTodoListDataLink::DataSetScrolled(int)
{
    m_list.linkScrolled();
}

void TDBTodoListDataLink::RecordChanged(TField*)
{
    m_list.linkRecordChanged();
}
