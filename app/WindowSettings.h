// The stored configuration of the window's to-do list, planner and day source: what each
// component gets between its construction (defaults) and its load-completion step. Kept
// apart from the window's layout so that the values read as one table each.
#pragma once

class TDBDaySource;
class TDBPlanner;
class TDBTodoList;
class TImageList;
class TItemSource;

// Columns Handle, Subject, Notes, Priority; the field map of tododb.db; editing, automatic
// row dragging, sorting, preview, date and value texts, and the blue header look with
// headerImages. Ends with the list's Loaded().
void ApplyTodoListSettings(TDBTodoList& list, TImageList* headerImages);

// Seven day positions of half-hour cells (0:00 to 24:00, 8:00 to 20:00 active), the
// "MON".."SUN" header, the left side bar, the caption strip with the usage hint, the look
// of new items and the one stored item "New task" (which the first read of the table
// discards), fed by source. Ends with the planner's Loaded().
void ApplyPlannerSettings(TDBPlanner& planner, TItemSource* source);

// One position per day from 30 December 1899, over the fields of plandb.db.
void ApplyDaySourceSettings(TDBDaySource& source);
