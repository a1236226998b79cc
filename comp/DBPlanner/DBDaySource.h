// The day source: fills a day planner from a table whose records carry a start and an end
// date-time. Each position of the planner is one day, one resource, or one day of one
// resource (Mode), counted from Day. It reads the records of the visible days into items,
// writes every user change back to the record with the item's key, makes the keys of new
// records, and follows records that other controls change.
//
// The visible window is [Day + first displayed time, Day + days shown + first displayed
// time); a record that starts and ends on one date is shown only when it touches the
// displayed hours (unless the display spans more than a day).
//
// A record whose fields cannot be read as the mapping needs (text in a date-time field, for
// one) is not shown and stays as it is in the file; the user is told once per read how
// many were left out and why.
#pragma once

#include "comp/DBPlanner/DBItemSource.h"

#include <QString>
#include <functional>

enum class TDBDayMode
{
    dmMultiDay,      // one position per day
    dmMultiResource, // one position per resource, one day
    dmMultiDayRes,   // per resource a group of day positions
    dmMultiResDay,   // per day a group of resource positions
};

class TDBDaySource : public TDBItemSource
{
public:
    TDBDaySource();
    ~TDBDaySource() override;

    TDBDayMode Mode() const { return m_mode; } // dmMultiDay
    void SetMode(TDBDayMode mode);
    // The first day shown; only the date is kept.
    TDateTime Day() const { return m_day; } // 0 (30 December 1899)
    void SetDay(TDateTime day);
    // Days the next and previous buttons move.
    int DayIncrement() const { return m_dayIncrement; } // 1
    void SetDayIncrement(int days) { m_dayIncrement = days; }
    // Values <= 0 or unchanged are ignored.
    int NumberOfDays() const { return m_numberOfDays; } // 7
    void SetNumberOfDays(int days);
    int NumberOfResources() const { return m_numberOfResources; } // 1
    void SetNumberOfResources(int resources);
    // Writes the days' dates and the resources' names into the header captions.
    bool AutoHeaderUpdate() const { return m_autoHeaderUpdate; } // false
    void SetAutoHeaderUpdate(bool on) { m_autoHeaderUpdate = on; }
    const QString& DateFormat() const { return m_dateFormat; } // "mm/dd/yyyy"
    void SetDateFormat(const QString& format) { m_dateFormat = format; }

    // The header text of resource ResourceIndex (1-based).
    std::function<void(TItemSource& sender, int resourceIndex, QString& resourceName)>
        OnGetResourceName;

    // Sets the planner's positions, groups, current positions and (with AutoHeaderUpdate)
    // header captions for the mode; returns the number of days shown.
    int ConfigurePlanner();
    int DayResourceToPosition(int day, int resource) const;
    TDateTime PositionToDay(int pos) override;
    int PositionToResource(int pos) override;

    void ReadItems() override;
    bool WriteRecord() override;
    void RefreshItem() override;
    void SynchItems() override;
    void InsertRecord() override;
    bool GotoRecord() override;
    bool DeleteRecord() override;
    void RecordChangedKey(const QString& key) override;
    void NextPeriod() override;
    void PrevPeriod() override;
    void PlannerAttached() override;
    // Options: 0x80 subject, 0x100 notes, 0x20 markup removed, 0x01 case-sensitive, then
    // the first of 0x02 (equal), 0x08 (starts with), 0x04 (filter pattern) decides.
    bool FindFirstText(const QString& pattern, int options, QString& key, TDateTime& start,
                       TDateTime& end) override;
    bool FindNextText(QString& key, TDateTime& start, TDateTime& end) override;
    void PlaceItem(TPlannerItem& item) override;
    void Resynchronize(const QString& key) override;

    // How many records the last read left out because they could not be read.
    int SkippedRecords() const { return m_skipped; }

private:
    // The visible window of a read: [From, To), the first displayed time of day and the end
    // of the last displayed cell in milliseconds, whether the display spans past midnight.
    struct TWindow
    {
        TDateTime From = 0;
        TDateTime To = 0;
        int NumDays = 0;
        long long StartMs = 0;
        long long EndMs = 0;
        bool LongDay = false;
    };
    struct TRecord
    {
        TDateTime Start = 0;
        TDateTime End = 0;
        int Day = 0;
        int Resource = 0;
        bool Accept = true;
        QString Key;
        QString Subject;
        QString Notes;
    };
    struct TFieldRefs
    {
        TField* Key = nullptr;
        TField* Subject = nullptr;
        TField* Notes = nullptr;
    };
    TFieldRefs fieldRefs(TDataSet& ds) const;
    void readTexts(const TFieldRefs& f, TRecord& r);
    bool resourceMode() const;
    TWindow window();
    bool meets(const TWindow& w, TDateTime start, TDateTime end) const;
    // The record's times and resource, and whether it is shown; its texts when it is.
    bool readRecord(TDataSet& ds, const TWindow& w, TRecord& r, bool checkHours);
    // exact: a read (the loaded times are kept exact), else a refresh.
    void placeItem(TPlannerItem& item, const TRecord& r, const TWindow& w, TDataSet& ds,
                   bool exact);
    void clipToDay(TPlannerItem& item) const;
    void addCopies(TPlannerItem& item, TDateTime start, TDateTime end, int day, int resource,
                   int numDays);
    void freeItem(TPlannerItem& item);
    bool locate(TDataSet& ds, const QString& key);
    bool matches(TDataSet& ds) const;
    bool findFrom(QString& key, TDateTime& start, TDateTime& end);
    QString resourceName(int r);
    void reload();
    QString headerDate(int day) const;

    TDBDayMode m_mode = TDBDayMode::dmMultiDay;
    TDateTime m_day = 0;
    int m_dayIncrement = 1;
    int m_numberOfDays = 7;
    int m_numberOfResources = 1;
    bool m_autoHeaderUpdate = false;
    QString m_dateFormat = QStringLiteral("mm/dd/yyyy");
    int m_skipped = 0;
    QString m_findPattern;
    int m_findOptions = 0;
    int m_findCount = 0;
};
