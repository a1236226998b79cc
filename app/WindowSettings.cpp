// The values the window's components are stored with.
#include "app/WindowSettings.h"

#include "comp/DBPlanner/DBDaySource.h"
#include "comp/DBPlanner/DBPlanner.h"
#include "comp/DBTodoList/DBTodoList.h"
#include "platform/core/Color.h"

namespace {

// One row of the to-do list's column table. setColumns turns each row into a new column in array
// order, so a row's position in the array is its column index.
struct TColumnSetting
{
    TTodoData Data;
    const char* Caption;
    int Width;
    bool Editable;
    int ImageIndex;
};

void setColumns(TDBTodoList& list)
{
    // ImageIndex values index the image list that setLook hands to the list as its header images.
    // The handle column, with an empty caption and a width of 32, gets -1.
    static const TColumnSetting columns[] = {
        {TTodoData::tdHandle, "", 32, false, -1},
        {TTodoData::tdSubject, "Subject", 100, true, 2},
        {TTodoData::tdNotes, "Notes", 300, true, 0},
        {TTodoData::tdPriority, "Priority", 100, true, 1},
    };
    // Cleared first, so applying the settings again replaces the four columns instead of appending
    // four more.
    list.Columns().Clear();
    for (const TColumnSetting& c : columns) {
        TTodoColumnItem& column = list.Columns().Add();
        column.SetTodoData(c.Data);
        column.SetCaption(QString::fromLatin1(c.Caption));
        column.SetWidth(c.Width);
        column.SetEditable(c.Editable);
        column.SetImageIndex(c.ImageIndex);
    }
}

// Maps each to-do attribute to a column name of the table, and these names must match the table's
// columns. The key column is named KEY here, while the day source uses PLANNERKEY.
void setFields(TTodoFields& fields)
{
    fields.SetSubjectField(QStringLiteral("SUBJECT"));
    fields.SetNotesField(QStringLiteral("NOTES"));
    fields.SetCompletionDateField(QStringLiteral("COMPLETIONDATE"));
    fields.SetPriorityField(QStringLiteral("PRIORITY"));
    fields.SetKeyField(QStringLiteral("KEY"));
}

void setTexts(TDBTodoList& list)
{
    TPriorityStrings& priority = list.PriorityStrings();
    priority.SetLowest(QStringLiteral("Lowest"));
    priority.SetLow(QStringLiteral("Low"));
    priority.SetNormal(QStringLiteral("Normal"));
    priority.SetHigh(QStringLiteral("High"));
    priority.SetHighest(QStringLiteral("Highest"));
    TStatusStrings& status = list.StatusStrings();
    status.SetNotStarted(QStringLiteral("Not started"));
    status.SetCompleted(QStringLiteral("Completed"));
    status.SetInProgress(QStringLiteral("In progress"));
    status.SetDeferred(QStringLiteral("Deferred"));
}

void setLook(TDBTodoList& list, TImageList* headerImages)
{
    list.SetItemHeight(22);
    list.SetHeaderHeight(22);
    list.SetHeaderImages(headerImages);
    list.SetGridLineColor(clSilver);
    list.SetHeaderColor(0x00FCE1CB);
    list.SetHeaderColorTo(0x00E0A57D);
    list.SetHeaderActiveColor(0x0094E6FB);
    list.SetHeaderActiveColorTo(0x001595EE);
    list.SetSelectionColor(0x00FFD9B3);
    list.SetSelectionColorTo(0x00FFEEDD);
    list.SetSelectionFontColor(clHighlightText);
    list.SetActiveColumnColor(clWhite);
    // Completed items are drawn gray and struck out. Priority text is drawn red, and it shows
    // because SetShowPriorityText is on.
    list.CompletionFont().SetColor(clGray);
    list.CompletionFont().SetStyle({TFontStyle::fsStrikeOut});
    list.PriorityFont().SetColor(clRed);
    list.SetStretchLastColumn(true);
    list.SetShowSelection(true);
    list.SetShowPriorityText(true);
    list.SetTabStop(false);
    list.CompleteCheck().SetCheckType(TCheckType::ctCheckBox);
}

void setHeader(TDBPlanner& planner)
{
    TPlannerHeader& header = planner.Header();
    header.SetVisible(true);
    header.SetHeight(16);
    // Eight captions for seven day positions, with the leading empty caption placed before MON.
    TStringList captions;
    for (const char* caption : {"", "MON", "TUE", "WED", "THU", "FRI", "SAT", "SUN"})
        captions.Add(QString::fromLatin1(caption));
    header.SetCaptions(captions);
    header.SetColor(clBtnFace);
    header.SetColorTo(clWhite);
}

void setSideBarAndCaption(TDBPlanner& planner)
{
    TPlannerSideBar& side = planner.Sidebar();
    side.SetPosition(TSideBarPosition::spLeft);
    side.SetWidth(40);
    side.Font().SetName(QStringLiteral("Arial"));
    side.SetBackground(clBtnFace);
    side.SetBackgroundTo(clWhite);
    side.SetAMPMPos(TAMPMPos::apUnderTime);

    TPlannerCaption& caption = planner.Caption();
    // The strip draws its title with prefix processing: "&&" shows as one ampersand.
    caption.SetTitle(QStringLiteral(
        "Use Ins / Del to create / delete items. Use Ctrl or Alt item move to drag && drop"));
    caption.SetHeight(32);
    caption.Font().SetHeight(-13);
    caption.Font().SetColor(clWhite);
    caption.Font().SetStyle({TFontStyle::fsBold});
    caption.SetBackground(clGray);
    caption.SetAlignment(TAlignment::taLeftJustify);

    planner.Footer().SetVisible(false);
}

void setDisplay(TDBPlanner& planner)
{
    planner.Mode().SetPlannerType(TPlannerType::plDay);
    // Seven positions, one per day of the week that the planner shows at once.
    planner.SetPositions(7);
    planner.SetPositionWidth(0);
    planner.SetPositionGap(0);
    planner.SetItemGap(11);

    // Cells 0 to 47 at 30 units each give 48 half-hour cells, covering 0:00 to 24:00. The active
    // span runs from cell 16 to cell 40, which is 16 × 30 min = 8:00 to 40 × 30 min = 20:00.
    // Active cells are drawn white and the rest silver.
    TPlannerDisplay& display = planner.Display();
    display.SetDisplayStart(0);
    display.SetDisplayEnd(47);
    display.SetDisplayUnit(30);
    display.SetDisplayOffset(0);
    display.SetDisplayScale(24);
    display.SetActiveStart(16);
    display.SetActiveEnd(40);
    display.SetColorActive(clWhite);
    display.SetColorNonActive(clSilver);
    display.SetShowCurrent(false);

    planner.SetHourType(THourType::ht24hrs);
    // The day names start on Sunday, while the header captions start on MON.
    TStringList days;
    for (const char* day : {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"})
        days.Add(QString::fromLatin1(day));
    planner.SetDayNames(days);
    TWeekDays inactive;
    // All seven days are cleared explicitly, so the result does not depend on the defaults of
    // TWeekDays. Only Saturday and Sunday are then marked inactive.
    for (auto set : {&TWeekDays::SetSun, &TWeekDays::SetMon, &TWeekDays::SetTue, &TWeekDays::SetWed,
                     &TWeekDays::SetThu, &TWeekDays::SetFri, &TWeekDays::SetSat})
        (inactive.*set)(false);
    inactive.SetSat(true);
    inactive.SetSun(true);
    planner.SetInActiveDays(inactive);
}

void setBehaviour(TDBPlanner& planner)
{
    planner.SetInsertAlways(true);
    planner.SetInplaceEdit(TInplaceEditType::ieAlways);
    planner.SetDragItem(true);
    planner.SetDirectMove(false);
    planner.SetMultiSelect(false);
    planner.SetFlat(true);
    planner.SetEnableAlarms(false);
    planner.SetEnableFlashing(false);
    planner.ItemSelection().SetAutoUnSelect(true);
    planner.ItemSelection().SetButton(TSelectButton::sbLeft);
}

void setItems(TDBPlanner& planner)
{
    // DefaultItem holds the look and editing mode for items the planner creates, such as those
    // inserted by the Ins key the caption mentions. The item added below is set one field at a
    // time instead.
    TPlannerItem& item = planner.DefaultItem();
    item.SetAllowOverlap(true);
    item.SetColor(clWhite);
    item.SetColorTo(clBtnFace);
    item.SetCaptionType(TCaptionType::ctText);
    item.SetInplaceEdit(TPlannerItemEdit::peMemo);
    item.SetShadow(true);
    item.SetSelectColor(clInfoBk);
    item.SetSelectFontColor(clRed);
    item.SetTrackColor(clBlack);
    item.SetTrackSelectColor(clBlue);

    // A stored item at position index 4, spanning cells 2 to 7. Its caption and one line of text
    // are set directly, not read from the source.
    TPlannerItem& stored = planner.Items().Add();
    stored.SetCaptionText(QStringLiteral("New task"));
    TStringList text;
    text.Add(QStringLiteral("Create Todo application for Velko"));
    stored.SetText(text);
    stored.SetItemPos(4);
    stored.SetItemBegin(2);
    stored.SetItemEnd(7);
}

} // namespace

// Columns are built before the sort settings, so SetSortColumn(0) refers to the first row of the
// column table, the handle column. Loaded() comes last, after every value below is in place.
void ApplyTodoListSettings(TDBTodoList& list, TImageList* headerImages)
{
    setColumns(list);
    setFields(list.TodoFields());
    list.SetEditable(true);
    list.SetEditSelectAll(true);
    list.SetDragMode(TDragMode::dmAutomatic);
    list.SetDragCursor(crDrag);
    list.SetSorted(true);
    list.SetSortColumn(0);
    list.SetSortDirection(TSortDirection::sdAscending);
    list.SetPreview(false);
    list.SetPreviewHeight(64);
    list.PreviewFont().SetColor(clBlue);
    list.SetDateFormat(QStringLiteral("d/MM/yyyy"));
    list.SetNullDate(QStringLiteral("None"));
    setTexts(list);
    setLook(list, headerImages);
    list.Loaded();
}

void ApplyPlannerSettings(TDBPlanner& planner, TItemSource* source)
{
    // BeginLoad and Loaded bracket every setting. The item source is attached first, and the
    // stored item is added last, just before Loaded().
    planner.BeginLoad();
    planner.SetItemSource(source);
    setDisplay(planner);
    setHeader(planner);
    setSideBarAndCaption(planner);
    setBehaviour(planner);
    setItems(planner);
    planner.Loaded();
}

void ApplyDaySourceSettings(TDBDaySource& source)
{
    // Multi-day mode over the planner table's columns: STARTTIME and ENDTIME bound each item, and
    // PLANNERKEY identifies its record. The source does not generate keys itself (SetAutoIncKey is
    // false), and it writes without update queries (SetUpdateByQuery is false).
    source.SetMode(TDBDayMode::dmMultiDay);
    source.SetStartTimeField(QStringLiteral("STARTTIME"));
    source.SetEndTimeField(QStringLiteral("ENDTIME"));
    source.SetKeyField(QStringLiteral("PLANNERKEY"));
    source.SetSubjectField(QStringLiteral("SUBJECT"));
    source.SetNotesField(QStringLiteral("NOTES"));
    source.SetAutoIncKey(false);
    source.SetReadOnly(false);
    source.SetUpdateByQuery(false);
    source.SetDateFormat(QStringLiteral("mm/dd/yyyy"));
    source.SetResourceMap(TResourceMap());
}
