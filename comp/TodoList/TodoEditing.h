// The set of in-place editors a to-do list makes when it is built: one of each, hidden,
// owned (as Qt children) by the inner list. The drop-down host is the borderless pop-up
// that carries the notes memo and the lists while they are open; the other editors sit on
// the inner list over the cell. At most one editor is open at a time.
#pragma once

class TInplaceEdit;
class TInplaceSpinEdit;
class TInplaceMemo;
class TInplaceODListBox;
class TInplaceListBox;
class TInplaceFloatSpinEdit;
class TTodoDateTimePicker;
class TPlannerDatePicker;
class TPopupWindow;

struct TTodoEditors
{
    TPopupWindow* DropDown = nullptr;
    TInplaceEdit* Text = nullptr;            // subject, resource, project
    TInplaceEdit* Number = nullptr;          // completion with the bar, from the keyboard
    TInplaceSpinEdit* IntegerSpin = nullptr; // completion without the bar
    TInplaceMemo* Memo = nullptr;            // notes, in a cell or over the preview line
    TInplaceODListBox* PriorityList = nullptr;
    TInplaceListBox* ChoiceList = nullptr;     // statuses and categories
    TInplaceFloatSpinEdit* RealSpin = nullptr; // total time
    TTodoDateTimePicker* DefaultDate = nullptr;
    TPlannerDatePicker* PlannerDate = nullptr; // dates with the month calendar
};
