// The to-do list bound to a table: every record of the dataset behind DataSource becomes one
// item, which remembers the record's key in DBKey, and every change made in the list (an
// in-place edit, the Insert and Delete keys, AddItem, UpdateItem, DeleteItem) is written
// back to the record with that key. A record changed elsewhere on the same data source (a
// grid, say) is mirrored into the item with its key. TodoFields says which field holds which
// property; a property without a field is not stored.
//
// Records are found by locating the item's key in KeyField (exact, case-sensitive); with
// KeyField empty, or while the dataset is closed, nothing is written, deleted or located, and
// items without a key (pasted ones) are never written.
//
// The list's own dataset work runs while it is busy (a TUpdateCounter), during which the
// link's notifications are ignored, so none of it feeds back into the items.
//
// Failures. A write the file refuses (a lock of another program, a read-only file, a field
// the table lacks) leaves the list showing what the table holds: the record in edit or insert
// state is cancelled, and the item concerned is read again from its record, or removed when
// it has none. What the user did (a key, an edit) gets the error as one message box; the
// public operations raise it to their caller. A record whose values cannot be read as the
// map needs (text in a date-time column, say) gets no item and is left as it is in the file;
// each load tells the user once how many were left out and why.
#pragma once

#include "comp/DBTodoList/TodoFields.h"
#include "comp/TodoList/TodoList.h"
#include "platform/core/UpdateScope.h"

#include <QString>
#include <functional>
#include <memory>

class TDataSet;
class TDataSource;
class TDBTodoListDataLink;
class TTodoRecordFields;

class TDBTodoList : public TCustomTodoList
{
public:
    explicit TDBTodoList(QWidget* parent = nullptr);
    ~TDBTodoList() override;

    // ---- binding -------------------------------------------------------------------------
    // The data source to bind to; not owned, nullptr by default. Binding to an open dataset
    // loads the items; a source that is destroyed unbinds itself and empties the list.
    TDataSource* DataSource() const;
    void SetDataSource(TDataSource* source);
    // Which field holds which property; every name "" by default.
    TTodoFields& TodoFields() { return *m_todoFields; }
    const TTodoFields& TodoFields() const { return *m_todoFields; }
    // Whether the link is active: a data source with a dataset that is open.
    bool LinkActive() const;

    // Gives a new record's key in place of a new GUID; called with dbKey empty, and whatever
    // it leaves there is used, even "".
    std::function<void(QWidget& sender, TTodoItem& item, QString& dbKey)> OnCreateDBKey;

    // ---- operations ----------------------------------------------------------------------
    // A new item at the end, with a record inserted for it (pending in the dataset until
    // the next locate or move posts it). OnItemInsert is not asked. A refused write removes
    // the item again and raises.
    TTodoItem& AddItem();
    // Writes every mapped property of the item into its record (only the values that
    // differ). Returns false when nothing could be written: the link is inactive, KeyField
    // is empty, the item has no key, or no record carries the key (then no record at all is
    // changed). A refused write re-reads the item from its record and raises.
    bool UpdateItem(TTodoItem& item);
    // Deletes the item's record, then frees the item. OnItemDelete is not asked. Returns
    // whether a record was deleted (false as for UpdateItem; the item is freed all the same).
    // A refused delete keeps the item, re-read from its record, and raises.
    bool DeleteItem(TTodoItem& item);
    // The item whose DBKey is key; null for an empty key or when none has it.
    TTodoItem* FindKey(const QString& key);
    // Run whenever the dataset opens or closes. With the link inactive it empties the list;
    // otherwise it adds one item per readable record, in table order, after the items already
    // there, and tells the user once about records it left out. A mapped field the table
    // lacks raises EDatabaseError before anything is added.
    void ReloadItems();

    // ---- notifications ---------------------------------------------------------------------
    bool DoItemDelete(TTodoItem& item) override;
    bool DoItemInsert(TTodoItem& item) override;
    void DoItemSelect(TTodoItem* item) override;
    void DoEditDone(TTodoData kind, TTodoItem* item) override;

private:
    friend class TDBTodoListDataLink;

    // From the link.
    void linkActiveChanged();
    void linkScrolled();
    void linkRecordChanged();

    TDataSet& dataSet() const;
    bool canLocate() const;
    TUpdateScope busy();
    // The record of the item's key made current; false (and nothing moved) when none has it.
    bool locateKey(const QString& key);
    // Selects the first item whose key is the current record's; null when none.
    TTodoItem* selectByKey();
    // Inserts the item's record, giving the item a key first when it has none.
    void insertRecord(TTodoItem& item);
    bool deleteRecord(TTodoItem& item);
    // Writes one property of the item (one edit's) or all of them into its record.
    bool writeRecord(TTodoItem& item, const TTodoData* kind);
    // After a refused write: drops the record being edited or inserted and puts the items of
    // the keys involved back in line with the table (spare, which the caller disposes of, is
    // re-read but never removed).
    void recover(const QString& key, const TTodoItem* spare);
    void appendItems();

    std::unique_ptr<TTodoFields> m_todoFields;
    std::unique_ptr<TDBTodoListDataLink> m_link;
    TUpdateCounter m_busy;
};
