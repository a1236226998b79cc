// The day source's reads and writes: which records fall in the visible days, how a record
// becomes an item (and its copies along the header), and how an item's change goes back to
// its record. Header captions and position mapping live in DBDaySourceLayout.cpp.
#include "comp/DBPlanner/DBDaySource.h"

#include "comp/DBPlanner/DBPlanner.h"
#include "platform/core/Exceptions.h"
#include "platform/core/Math.h"
#include "platform/core/RaiseEvent.h"
#include "platform/db/DataSet.h"
#include "platform/db/DatabaseError.h"
#include "platform/db/Field.h"

#include <cmath>
#include <set>

TDBDaySource::TDBDaySource() = default;
TDBDaySource::~TDBDaySource() = default;

namespace {

// Milliseconds since midnight, so that times read back from the file compare exactly with
// whole minutes.
long long msOfDay(TDateTime value)
{
    // Frac keeps only the time of day, and fabs turns the negative fraction of a date before day
    // zero into a positive one; for example, 0.375 × 86400000 = 32400000, which is 09:00.
    return std::llround(std::fabs(Frac(value)) * 86400000.0);
}

} // namespace

bool TDBDaySource::meets(const TWindow& w, TDateTime start, TDateTime end) const
{
    // The overlap is half-open. A record that ends exactly at From still meets the window, but one
    // that starts exactly at To does not.
    return end >= w.From && start < w.To;
}

bool TDBDaySource::readRecord(TDataSet& ds, const TWindow& w, TRecord& r, bool checkHours)
{
    // This can throw for an unreadable field. ReadItems and RecordChangedKey catch EDatabaseError
    // and EConvertError; RefreshItem lets the exception reach its caller.
    FieldsToTime(ds, r.Start, r.End);
    r.Accept = true;
    r.Resource = 0;
    // Day counts whole days from m_day, and a start on or before m_day gives day 0. With m_day 100
    // and NumDays 7, a start of 107.2 gives day 7, which is dropped below even though it meets the
    // window.
    bool inWindow = meets(w, r.Start, r.End);
    // A record on the day after the last one shown, before the first displayed time, meets
    // the window but has no position of its own.
    r.Day = r.Start > m_day ? int(Int(r.Start - m_day)) : 0;
    if (r.Day >= w.NumDays)
        inWindow = false;
    // The resource lookup runs only for records already in the window, and it may clear Accept.
    if (inWindow && resourceMode() && !ResourceField().isEmpty())
        ResourceToPosition(ds, r.Resource, r.Accept);
    // Only a record that starts and ends on one date is checked against the hours. With display
    // 08:00 to 18:00 (EndMs 18:00), a record from 18:00 to 19:00 is dropped, but one from 07:00 to
    // 08:00 is kept because its end is not below StartMs.
    if (checkHours && Int(r.Start) == Int(r.End) && !w.LongDay) {
        if (msOfDay(r.End) < w.StartMs || msOfDay(r.Start) >= w.EndMs)
            r.Accept = false;
    }
    // OnAccept is raised only for records that would otherwise be shown, and the handler can still
    // reject the record.
    if (inWindow && r.Accept)
        Raise(OnAccept, *this, ds, r.Accept);
    return inWindow && r.Accept;
}

void TDBDaySource::readTexts(const TFieldRefs& f, TRecord& r)
{
    // The key field is always dereferenced. A missing subject or notes field gives an empty
    // string.
    r.Key = f.Key->AsString();
    r.Subject = f.Subject ? f.Subject->AsString() : QString();
    r.Notes = f.Notes ? f.Notes->AsString() : QString();
}

TDBDaySource::TFieldRefs TDBDaySource::fieldRefs(TDataSet& ds) const
{
    TFieldRefs f;
    // KeyField is looked up without a check, unlike the two optional fields below.
    f.Key = ds.FieldByName(KeyField());
    if (!SubjectField().isEmpty())
        f.Subject = ds.FieldByName(SubjectField());
    if (!NotesField().isEmpty())
        f.Notes = ds.FieldByName(NotesField());
    return f;
}

void TDBDaySource::clipToDay(TPlannerItem& item) const
{
    // The part of the item before midnight moves into BeginOffset. With 30-minute cells (48 per
    // day), b = 40, e = 50 and o = 0, BeginOffset becomes 8 and ItemEnd becomes 50 − 40 − 8 = 2
    // cells after midnight.
    const int b = item.ItemBegin();
    const int e = item.ItemEnd();
    const int o = item.EndOffset();
    item.SetBeginOffset(1440 / Planner()->Display().DisplayUnit() - b);
    item.SetItemBegin(0);
    item.SetEndOffset(0);
    item.SetItemEnd(e + o - b - item.BeginOffset());
}

void TDBDaySource::placeItem(TPlannerItem& item, const TRecord& r, const TWindow& w, TDataSet& ds,
                             bool exact)
{
    TDBPlanner& planner = *Planner();
    // Old header copies are removed first, so placing the item again never leaves copies from its
    // previous span.
    planner.RemoveCopies(item);
    item.SetExactStart(r.Start);
    item.SetExactEnd(r.End);
    item.SetItemStartTime(r.Start);
    item.SetItemEndTime(r.End);
    // Only a span longer than one whole day goes to the header; a span of exactly 1.0 stays in the
    // cells.
    item.SetInHeader(r.End - r.Start > 1);
    if (exact)
        item.SetHasExactTimes(true);
    // An item that starts on an earlier date and is not in the header is cut to start at the top
    // of the first shown day.
    if (Int(r.Start) < Int(m_day) && !item.InHeader())
        clipToDay(item);
    item.SetItemPos(DayResourceToPosition(r.Day, r.Resource));
    item.SetDBKey(r.Key);
    item.SetCaptionText(r.Subject);
    TStringList lines;
    lines.SetText(r.Notes);
    item.SetText(lines);
    if (ReadOnly()) {
        item.SetFixedPos(true);
        item.SetFixedSize(true);
        item.SetReadOnly(true);
    }
    // On a read, OnFieldsToItem runs before the copies are made. On a refresh it runs after them
    // (see below).
    if (exact)
        Raise(OnFieldsToItem, *this, ds, item);
    if (item.InHeader())
        addCopies(item, r.Start, r.End, r.Day, r.Resource, w.NumDays);
    if (!exact)
        Raise(OnFieldsToItem, *this, ds, item);
}

void TDBDaySource::addCopies(TPlannerItem& item, TDateTime start, TDateTime end, int day,
                             int resource, int numDays)
{
    TDBPlanner& planner = *Planner();
    // s is the start clamped to the first shown day, and n counts the date changes from s to the
    // end. For start 98.5, end 102.25 and m_day 100: s = 100, n = 2, so copies go to days 1 and 2.
    const TDateTime s = start < m_day ? m_day : start;
    const long long n = Round(Int(end) - Int(s));
    for (long long k = 1; k <= n; ++k) {
        // Both tests only grow with k, so once a copy is skipped all later ones are skipped too,
        // and day keeps step with the copies made.
        if (item.ItemPos() + k >= planner.Positions() || s + double(k) >= m_day + numDays)
            continue;
        TPlannerItem* copy = planner.CreateCopy(item);
        ++day;
        copy->SetItemPos(DayResourceToPosition(day, resource));
    }
}

void TDBDaySource::freeItem(TPlannerItem& item)
{
    TPlannerItems& items = Planner()->Items();
    // The selection is cleared before the item is freed, so it never points at a freed item.
    if (items.Selected() == &item)
        items.SetSelected(nullptr);
    items.Free(&item);
}

bool TDBDaySource::locate(TDataSet& ds, const QString& key)
{
    // An empty key never locates; the dataset is not searched for it.
    return !key.isEmpty() && ds.Locate(KeyField(), key);
}

// --- Reading --------------------------------------------------------------------------------

void TDBDaySource::ReadItems()
{
    // IsUpdating stops a read from starting while this source is already working, for example from
    // an event raised inside another call.
    if (IsUpdating() || !CanAccess())
        return;
    TDataSet& ds = *DataSet();
    TDBPlanner& planner = *Planner();
    int skipped = 0;
    QString reason;
    {
        TUpdateScope busy(*this);
        // OnSetFilter is raised before the scan, and OnResetFilter only after the cursor is back
        // on the bookmarked record.
        Raise(OnSetFilter, *this);
        {
            const TUpdateScope quiet = DisabledControls(ds);
            const TBookmark mark = ds.GetBookmark();
            ds.First();
            // window() calls ConfigurePlanner, so positions and captions match the mode before any
            // item is placed.
            const TWindow w = window();
            const TFieldRefs f = fieldRefs(ds);
            TUpdateScope batch(planner.Items());
            for (; !ds.Eof(); ds.Next()) {
                TRecord r;
                try {
                    if (!readRecord(ds, w, r, true))
                        continue;
                    readTexts(f, r);
                } catch (const EDatabaseError& e) {
                    // Every failure is counted, but only the first message is kept for the notice
                    // below.
                    if (++skipped == 1)
                        reason = e.Message();
                    continue;
                } catch (const EConvertError& e) {
                    if (++skipped == 1)
                        reason = e.Message();
                    continue;
                }
                // An item with the same key is reused, otherwise one is added. A read itself frees
                // no item; reload clears them first.
                TPlannerItem* item = planner.Items().FindKey(r.Key);
                if (!item)
                    item = &planner.Items().Add();
                placeItem(*item, r, w, ds, true);
            }
            if (!mark.IsEmpty() && ds.BookmarkValid(mark))
                ds.GotoBookmark(mark);
        }
        Raise(OnResetFilter, *this);
    }
    // m_skipped is set only after the busy scope ends, and before OnItemsRead, so handlers see
    // this read's count.
    m_skipped = skipped;
    Raise(OnItemsRead, *this);
    if (planner.Header().AutoSize())
        planner.HeaderAutoSize();
    if (skipped > 0)
        ShowMessage(QStringLiteral("%1 record(s) of %2 could not be read and are not shown; "
                                   "they are left as they are in the file. %3")
                        .arg(skipped)
                        .arg(ds.DisplayName(), reason));
}

void TDBDaySource::RefreshItem()
{
    if (!CanAccess())
        return;
    // Only the planner's current DB item is refreshed; with none, nothing happens.
    TPlannerItem* item = Planner()->Items().DBItem();
    if (!item)
        return;
    TDataSet& ds = *DataSet();
    TUpdateScope busy(*this);
    const TFieldRefs f = fieldRefs(ds);
    // Only the item's own record is read into it.
    if (ds.IsEmpty() || f.Key->AsString() != item->DBKey())
        return;
    // The copies go before the record is checked, so an item that is then freed leaves none
    // behind.
    Planner()->RemoveCopies(*item);
    const TWindow w = window();
    TRecord r;
    // checkHours is false here, so a refreshed one-date record stays even outside the displayed
    // hours. A record outside the window frees the item.
    if (!readRecord(ds, w, r, false)) {
        freeItem(*item);
        return;
    }
    readTexts(f, r);
    placeItem(*item, r, w, ds, false);
    if (Planner()->Header().AutoSize())
        Planner()->HeaderAutoSize();
}

void TDBDaySource::RecordChangedKey(const QString& key)
{
    // When there is no planner, or the source is busy, the change is ignored.
    if (IsUpdating() || key.isEmpty() || !Planner())
        return;
    TUpdateScope busy(*this);
    TPlannerItems& items = Planner()->Items();
    if (TPlannerItem* item = items.FindKey(key)) {
        // RefreshItem may free the item, so it is looked up again before it is selected.
        items.SetDBItem(item);
        RefreshItem();
        if (items.FindKey(key) == item)
            items.SelectItem(item);
        return;
    }
    if (!CanAccess())
        return;
    // A record that a read would show becomes an item, and no other. One that cannot be
    // read was told about when the table was read; the cursor passing over it says nothing.
    const TWindow w = window();
    TRecord r;
    try {
        // The same test a read makes (hours included) decides whether a new item is made.
        if (!readRecord(*DataSet(), w, r, true))
            return;
    } catch (const EDatabaseError&) {
        return;
    } catch (const EConvertError&) {
        return;
    }
    // The new item only gets its key and the exact flag; RefreshItem reads the rest from the
    // record.
    TPlannerItem& item = items.Add();
    item.SetDBKey(key);
    item.SetHasExactTimes(true);
    items.SetDBItem(&item);
    RefreshItem();
}

void TDBDaySource::SynchItems()
{
    if (IsUpdating() || !CanAccess() || !Planner())
        return;
    TDataSet& ds = *DataSet();
    TPlannerItems& items = Planner()->Items();
    TUpdateScope busy(*this);
    Raise(OnSetFilter, *this);
    {
        const TUpdateScope quiet = DisabledControls(ds);
        const TBookmark mark = ds.GetBookmark();
        const TWindow w = window();
        const TFieldRefs f = fieldRefs(ds);
        std::set<QString> found;
        // Only EDatabaseError is caught here. A record whose times fail to read is left out of
        // found, so its item is freed below.
        for (ds.First(); !ds.Eof(); ds.Next()) {
            TDateTime start = 0, end = 0;
            try {
                FieldsToTime(ds, start, end);
            } catch (const EDatabaseError&) {
                continue;
            }
            // Only window overlap counts here. Unlike a read, there is no day, hour or OnAccept
            // test, so items of such records are kept.
            if (meets(w, start, end))
                found.insert(f.Key->AsString());
        }
        TUpdateScope batch(items);
        // The list is walked from the end, and the index is checked again in case freeing shrank
        // it by more than one.
        for (int i = items.Count() - 1; i >= 0; --i) {
            if (i >= items.Count())
                continue;
            TPlannerItem& item = items.Items(i);
            // Items marked NotDBItem are never freed here.
            if (!item.NotDBItem() && !found.count(item.DBKey()))
                freeItem(item);
        }
        if (!mark.IsEmpty() && ds.BookmarkValid(mark))
            ds.GotoBookmark(mark);
    }
    Raise(OnResetFilter, *this);
}

void TDBDaySource::PlaceItem(TPlannerItem& item)
{
    if (!Planner())
        return;
    // The item's exact times are taken as its true times from this point on.
    item.SetHasExactTimes(true);
    const TDateTime start = item.ExactStart();
    const TDateTime end = item.ExactEnd();
    if (Int(start) < Int(m_day))
        clipToDay(item);
    item.SetInHeader(end - start > 1);
    item.SetItemPos(DayResourceToPosition(int(Round(Int(start - m_day))), item.ItemPos()));
    if (!item.InHeader())
        return;
    // Here the copies go to the positions right after the item, not through DayResourceToPosition.
    const long long n = Round(Int(end) - Int(start));
    for (long long k = 1; k <= n && item.ItemPos() + k < Planner()->Positions(); ++k) {
        TPlannerItem* copy = Planner()->CreateCopy(item);
        copy->SetItemPos(item.ItemPos() + int(k));
    }
}

// --- Writing --------------------------------------------------------------------------------

bool TDBDaySource::WriteRecord()
{
    if (IsUpdating() || !CanAccess())
        return true;
    TPlannerItem* item = Planner()->Items().DBItem();
    if (!item)
        return true;
    // With OnUpdateItem set, the record is written as well only when UpdateByQuery is true;
    // otherwise the handler's work is all that happens.
    if (OnUpdateItem) {
        {
            TUpdateScope busy(*this);
            OnUpdateItem(*this, *item);
        }
        if (!UpdateByQuery())
            return true;
    }
    TDataSet& ds = *DataSet();
    TUpdateScope busy(*this);
    const TBookmark mark = ds.GetBookmark();
    // Without the item's record the dataset keeps its current one, which is not this item's.
    if (!locate(ds, item->DBKey()))
        return false;
    // Exact times are stored as they are; without the flag the item's cell times are used.
    const TDateTime start = item->HasExactTimes() ? item->ExactStart() : item->ItemStartTime();
    const TDateTime end = item->HasExactTimes() ? item->ExactEnd() : item->ItemEndTime();
    ds.Edit();
    try {
        TimeToFields(ds, start, end);
        if (resourceMode() && !ResourceField().isEmpty())
            WriteResource(ds, PositionToResource(item->ItemPos()));
        if (!SubjectField().isEmpty()) {
            TField* subject = ds.FieldByName(SubjectField());
            // Subject and notes are written only when their fields can be modified.
            if (subject->CanModify())
                subject->SetAsString(item->CaptionText());
        }
        if (!NotesField().isEmpty()) {
            TField* notes = ds.FieldByName(NotesField());
            if (notes->CanModify())
                notes->SetAsString(item->NotesText());
        }
        Raise(OnItemToFields, *this, ds, *item);
        ds.Post();
    } catch (...) {
        // The file keeps what it had, and so does the dataset.
        if (ds.State() != TDataSetState::dsBrowse)
            ds.Cancel();
        throw;
    }
    // What the record now holds is exact: a second write of the unmoved item stores the
    // same times, not the ones rounded to its cells. A move clears the flag.
    item->SetExactStart(start);
    item->SetExactEnd(end);
    item->SetHasExactTimes(true);
    if (!mark.IsEmpty() && ds.BookmarkValid(mark))
        ds.GotoBookmark(mark);
    return true;
}

void TDBDaySource::InsertRecord()
{
    if (!CanAccess())
        return;
    TPlannerItem* item = Planner()->Items().DBItem();
    if (!item)
        return;
    TUpdateScope busy(*this);
    // OnInsertItem takes the place of the whole insert, so no record is appended here.
    if (OnInsertItem) {
        OnInsertItem(*this, *item);
        return;
    }
    TDataSet& ds = *DataSet();
    const TBookmark mark = ds.GetBookmark();
    ds.Append();
    try {
        TField* key = ds.FieldByName(KeyField());
        // With an auto-increment key, the key is read back only after Post, below.
        if (!AutoIncKey()) {
            key->SetAsString(CreateKey());
            item->SetDBKey(key->AsString());
        }
        // The cell times become the item's exact times, because they are what the new record
        // holds.
        const TDateTime start = item->ItemStartTime();
        const TDateTime end = item->ItemEndTime();
        item->SetExactStart(start);
        item->SetExactEnd(end);
        TimeToFields(ds, start, end);
        if (resourceMode() && !ResourceField().isEmpty())
            WriteResource(ds, PositionToResource(item->ItemPos()));
        if (!SubjectField().isEmpty())
            ds.FieldByName(SubjectField())->SetAsString(item->CaptionText());
        if (!NotesField().isEmpty())
            ds.FieldByName(NotesField())->SetAsString(item->NotesText());
        Raise(OnItemToFields, *this, ds, *item);
        ds.Post();
        if (AutoIncKey())
            item->SetDBKey(key->AsString());
    } catch (...) {
        if (ds.State() != TDataSetState::dsBrowse)
            ds.Cancel();
        throw;
    }
    if (!mark.IsEmpty() && ds.BookmarkValid(mark))
        ds.GotoBookmark(mark);
}

bool TDBDaySource::DeleteRecord()
{
    if (!CanAccess())
        return true;
    TPlannerItem* item = Planner()->Items().DBItem();
    if (!item)
        return true;
    TUpdateScope busy(*this);
    // OnDeleteItem takes the place of the delete; true is returned whatever the handler did.
    if (OnDeleteItem) {
        OnDeleteItem(*this, *item);
        return true;
    }
    TDataSet& ds = *DataSet();
    // When the record cannot be located, false is returned and the item is left alone.
    if (!locate(ds, item->DBKey()))
        return false;
    ds.Delete();
    return true;
}

bool TDBDaySource::GotoRecord()
{
    if (IsUpdating() || !CanAccess() || !Planner())
        return true;
    TPlannerItem* item = Planner()->Items().DBItem();
    if (!item)
        return true;
    TUpdateScope busy(*this);
    // The result is whether the dataset now sits on the item's record.
    return locate(*DataSet(), item->DBKey());
}

void TDBDaySource::Resynchronize(const QString& key)
{
    try {
        if (!CanAccess())
            return;
        TDataSet& ds = *DataSet();
        // A pending edit or insert is dropped before the search.
        if (ds.State() != TDataSetState::dsBrowse)
            ds.Cancel();
        bool found = false;
        {
            TUpdateScope busy(*this);
            found = locate(ds, key);
        }
        TPlannerItems& items = Planner()->Items();
        TPlannerItem* item = items.FindKey(key);
        // A key the dataset no longer holds loses its item.
        if (!found) {
            if (item)
                freeItem(*item);
            return;
        }
        // A found record without an item gets one, filled by RefreshItem.
        if (!item) {
            item = &items.Add();
            item->SetDBKey(key);
            item->SetHasExactTimes(true);
        }
        items.SetDBItem(item);
        RefreshItem();
    } catch (const Exception&) {
        // The record cannot be read back either: rather than show a change the file may
        // lack, the item goes until the next read.
        if (Planner())
            if (TPlannerItem* item = Planner()->Items().FindKey(key))
                freeItem(*item);
    }
}

// --- Searching ------------------------------------------------------------------------------

bool TDBDaySource::FindFirstText(const QString& pattern, int options, QString& key,
                                 TDateTime& start, TDateTime& end)
{
    if (IsUpdating() || !CanAccess())
        return false;
    // The pattern and options are kept for FindNextText, and the count restarts from the first
    // record.
    m_findPattern = pattern;
    m_findOptions = options;
    m_findCount = 0;
    return findFrom(key, start, end);
}

bool TDBDaySource::FindNextText(QString& key, TDateTime& start, TDateTime& end)
{
    if (IsUpdating() || !CanAccess())
        return false;
    return findFrom(key, start, end);
}

bool TDBDaySource::findFrom(QString& key, TDateTime& start, TDateTime& end)
{
    TDataSet& ds = *DataSet();
    TUpdateScope busy(*this);
    const TUpdateScope quiet = DisabledControls(ds);
    const TBookmark mark = ds.GetBookmark();
    bool found = false;
    ds.First();
    // m_findCount records were already tested, so the search resumes after them. A match at index
    // 2 leaves the count at 3, so the next call starts at index 3.
    if (m_findCount > 0)
        ds.MoveBy(m_findCount);
    for (; !ds.Eof() && !found; ds.Next()) {
        // The matching record is counted too, so the next search never returns it again.
        ++m_findCount;
        if (!matches(ds))
            continue;
        FieldsToTime(ds, start, end);
        key = ds.FieldByName(KeyField())->AsString();
        found = true;
        break;
    }
    // The cursor goes back to where it was, whether or not a match was found.
    if (!mark.IsEmpty() && ds.BookmarkValid(mark))
        ds.GotoBookmark(mark);
    return found;
}
