// The database to-do list: binding, loading, the link's notifications, and the writes of
// the list's changes with what follows when the file refuses one.
#include "comp/DBTodoList/DBTodoList.h"

#include "comp/DBTodoList/DBTodoListDataLink.h"
#include "comp/DBTodoList/TodoRecord.h"
#include "platform/controls/ErrorBox.h"
#include "platform/core/Guid.h"
#include "platform/db/DataSet.h"
#include "platform/db/DataSource.h"
#include "platform/db/Field.h"

#include <QStringList>

TDBTodoList::TDBTodoList(QWidget* parent)
    : TCustomTodoList(parent), m_todoFields(std::make_unique<TTodoFields>()),
      m_link(std::make_unique<TDBTodoListDataLink>(*this))
{}

TDBTodoList::~TDBTodoList()
{
    // The link goes first, quietly: nothing may reach a list that is half gone.
    m_link.reset();
}

// ---- binding ---------------------------------------------------------------------------

TDataSource* TDBTodoList::DataSource() const
{
    return m_link ? m_link->DataSource() : nullptr;
}

void TDBTodoList::SetDataSource(TDataSource* source)
{
    if (source == DataSource())
        return;
    m_link->SetDataSource(source);
}

bool TDBTodoList::LinkActive() const
{
    return m_link && m_link->Active() && m_link->DataSet() && m_link->DataSet()->Active();
}

TDataSet& TDBTodoList::dataSet() const
{
    return *m_link->DataSet();
}

bool TDBTodoList::canLocate() const
{
    return LinkActive() && !m_todoFields->KeyField().isEmpty();
}

TUpdateScope TDBTodoList::busy()
{
    return TUpdateScope([this] { m_busy.Begin(); }, [this] { m_busy.End(); });
}

// ---- loading ---------------------------------------------------------------------------

void TDBTodoList::ReloadItems()
{
    if (!LinkActive()) {
        const TUpdateScope batch(*this);
        Items().Clear();
        return;
    }
    appendItems();
}

void TDBTodoList::appendItems()
{
    TDataSet& data = dataSet();
    // A mapped name the table lacks fails here, before the dataset has moved.
    const TTodoRecordFields fields(*m_todoFields, data);
    int skipped = 0;
    QString reason;
    {
        // Busy before the controls are disabled, so that the catching up of the links when
        // they are enabled again finds the list still busy.
        const TUpdateScope quietList = busy();
        const TUpdateScope quiet = DisabledControls(data);
        TBookmark mark = data.GetBookmark();
        const TUpdateScope batch(*this);
        for (data.First(); !data.Eof(); data.Next()) {
            TTodoRecordValues values;
            try {
                values = ReadTodoRecord(fields);
            } catch (const Exception& e) {
                // Left out and left alone: nothing of this list will ever write it.
                if (skipped++ == 0)
                    reason = e.Message();
                continue;
            }
            ApplyTodoRecord(fields, values, Items().Add());
        }
        if (!mark.IsEmpty() && data.BookmarkValid(mark))
            data.GotoBookmark(mark);
        data.FreeBookmark(mark);
    }
    if (skipped > 0) {
        const QString count =
            skipped == 1 ? QStringLiteral("1 record") : QStringLiteral("%1 records").arg(skipped);
        ShowErrorBox(this,
                     QStringLiteral("%1 of '%2' could not be read and %3 not shown; the "
                                    "file keeps %4 as %5. %6")
                         .arg(count, data.DisplayName(),
                              skipped == 1 ? QStringLiteral("is") : QStringLiteral("are"),
                              skipped == 1 ? QStringLiteral("it") : QStringLiteral("them"),
                              skipped == 1 ? QStringLiteral("it is") : QStringLiteral("they are"),
                              reason));
    }
}

// ---- the link's notifications -----------------------------------------------------------

void TDBTodoList::linkActiveChanged()
{
    // The dataset is opening or closing for someone else: whatever goes wrong here is told
    // to the user and goes no further into the dataset.
    HandleUserAction([this] { ReloadItems(); });
}

void TDBTodoList::linkScrolled()
{
    if (m_busy.Updating())
        return;
    selectByKey();
}

void TDBTodoList::linkRecordChanged()
{
    if (m_busy.Updating() || !canLocate())
        return;
    TTodoItem* item = selectByKey();
    TDataSet& data = dataSet();
    // A record another control posted that no item has yet gets one; a record still being
    // typed (edit or insert state) only refreshes an item that already has its key.
    const bool posted = data.State() == TDataSetState::dsBrowse;
    if (!item && (!posted || data.IsEmpty()))
        return;
    try {
        const TTodoRecordFields fields(*m_todoFields, data);
        const TTodoRecordValues values = ReadTodoRecord(fields);
        if (!item) {
            if (values.Key.isEmpty())
                return;
            item = &Items().Add();
            ApplyTodoRecord(fields, values, *item);
            SetItemIndex(item->Index());
            return;
        }
        ApplyTodoRecord(fields, values, *item);
    } catch (const Exception&) {
        // A record the map cannot read keeps its item as it was; the load told the user.
    }
}

TTodoItem* TDBTodoList::FindKey(const QString& key)
{
    if (key.isEmpty())
        return nullptr;
    for (int i = 0; i < Items().Count(); ++i)
        if (Items()[i].DBKey() == key)
            return &Items()[i];
    return nullptr;
}

TTodoItem* TDBTodoList::selectByKey()
{
    if (!canLocate() || dataSet().IsEmpty())
        return nullptr;
    const TField* keyField = dataSet().FindField(m_todoFields->KeyField());
    if (!keyField)
        return nullptr;
    TTodoItem* item = FindKey(keyField->AsString());
    if (item)
        SetItemIndex(item->Index());
    return item;
}

// ---- writing -----------------------------------------------------------------------------

bool TDBTodoList::locateKey(const QString& key)
{
    return dataSet().Locate(m_todoFields->KeyField(), key);
}

void TDBTodoList::insertRecord(TTodoItem& item)
{
    if (!canLocate())
        return;
    if (item.DBKey().isEmpty()) {
        QString key;
        if (OnCreateDBKey)
            OnCreateDBKey(*this, item, key);
        else
            key = NewGuidString();
        item.SetDBKey(key);
    }
    TDataSet& data = dataSet();
    try {
        const TTodoRecordFields fields(*m_todoFields, data);
        const TUpdateScope quiet = busy();
        data.Insert();
        // A new record has no stored bytes to keep: every mapped field gets the item's value.
        WriteTodoItem(fields, item, true);
    } catch (const Exception&) {
        recover(item.DBKey(), &item);
        throw;
    }
}

bool TDBTodoList::deleteRecord(TTodoItem& item)
{
    if (!canLocate() || item.DBKey().isEmpty() || !dataSet().FindField(m_todoFields->KeyField()))
        return false;
    const QString key = item.DBKey();
    try {
        const TUpdateScope quiet = busy();
        if (!locateKey(key))
            return false;
        dataSet().Delete();
        return true;
    } catch (const Exception&) {
        recover(key, &item);
        throw;
    }
}

bool TDBTodoList::writeRecord(TTodoItem& item, const TTodoData* kind)
{
    if (!canLocate() || item.DBKey().isEmpty())
        return false;
    TDataSet& data = dataSet();
    const QString key = item.DBKey();
    try {
        const TTodoRecordFields fields(*m_todoFields, data);
        const TUpdateScope quiet = busy();
        if (!locateKey(key))
            return false;
        data.Edit();
        TTodoProperty property;
        if (!kind)
            WriteTodoItem(fields, item);
        else if (TodoPropertyOfKind(*kind, property))
            WriteTodoProperty(fields, property, item);
        data.Post();
        return true;
    } catch (const Exception&) {
        recover(key, nullptr);
        throw;
    }
}

void TDBTodoList::recover(const QString& key, const TTodoItem* spare)
{
    if (!LinkActive())
        return;
    TDataSet& data = dataSet();
    const TUpdateScope quiet = busy();
    QStringList keys{key};
    try {
        if (data.State() == TDataSetState::dsEdit || data.State() == TDataSetState::dsInsert) {
            // The record the file refused may be another item's pending insert.
            if (const TField* keyField = data.FindField(m_todoFields->KeyField()))
                keys << keyField->AsString();
            data.Cancel();
        }
    } catch (const Exception&) {
    }
    for (const QString& k : keys) {
        if (k.isEmpty())
            continue;
        for (int i = Items().Count() - 1; i >= 0; --i) {
            TTodoItem& item = Items()[i];
            if (item.DBKey() != k)
                continue;
            try {
                if (locateKey(k)) {
                    const TTodoRecordFields fields(*m_todoFields, data);
                    ApplyTodoRecord(fields, ReadTodoRecord(fields), item);
                } else if (&item != spare) {
                    Items().Delete(i);
                }
            } catch (const Exception&) {
                // The error being reported already says what is wrong; the item stays.
            }
        }
    }
}

// ---- operations --------------------------------------------------------------------------

TTodoItem& TDBTodoList::AddItem()
{
    TTodoItem& item = Items().Add();
    try {
        insertRecord(item);
    } catch (...) {
        Items().Delete(item.Index());
        throw;
    }
    return item;
}

bool TDBTodoList::UpdateItem(TTodoItem& item)
{
    return writeRecord(item, nullptr);
}

bool TDBTodoList::DeleteItem(TTodoItem& item)
{
    const bool deleted = deleteRecord(item);
    Items().Delete(item.Index());
    return deleted;
}

// ---- notifications -----------------------------------------------------------------------

bool TDBTodoList::DoItemInsert(TTodoItem& item)
{
    if (!TCustomTodoList::DoItemInsert(item))
        return false;
    bool inserted = false;
    HandleUserAction([&] {
        insertRecord(item);
        inserted = true;
    });
    // A refused insert: the list removes the item again.
    return inserted;
}

bool TDBTodoList::DoItemDelete(TTodoItem& item)
{
    if (!TCustomTodoList::DoItemDelete(item))
        return false;
    bool done = false;
    HandleUserAction([&] {
        deleteRecord(item);
        done = true;
    });
    // A refused delete keeps the item, as its record is kept.
    return done;
}

void TDBTodoList::DoItemSelect(TTodoItem* item)
{
    TCustomTodoList::DoItemSelect(item);
    if (!item || !canLocate() || item->DBKey().isEmpty())
        return;
    const QString key = item->DBKey();
    HandleUserAction([&] {
        try {
            const TUpdateScope quiet = busy();
            locateKey(key);
        } catch (const Exception&) {
            // Moving posts a pending record first, and that is what the file can refuse.
            recover(key, item);
            throw;
        }
    });
}

void TDBTodoList::DoEditDone(TTodoData kind, TTodoItem* item)
{
    TCustomTodoList::DoEditDone(kind, item);
    if (item)
        HandleUserAction([&] { writeRecord(*item, &kind); });
}
