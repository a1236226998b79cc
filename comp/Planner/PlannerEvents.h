// The planner's published events: what an application hears of the planner without deriving
// from it. TCustomPlanner inherits them from TPlannerEvents, so its own header stays about
// behaviour. Each event is a std::function named after the event, raised with Raise() only
// when assigned, the planner as Sender first; a by-reference argument lets the handler change
// a value or refuse an action.
//
// Each moment raises its event where the planner reaches it: items, time services and the
// timer here; the mouse, keyboard, drag, header, caption and painting events where those
// parts of the planner act. The planner does not print, so it has no print events.
#pragma once

#include "platform/controls/BalloonHint.h"
#include "platform/controls/DragDrop.h"
#include "platform/controls/Keys.h"
#include "platform/controls/Mouse.h"
#include "platform/core/Color.h"
#include "platform/core/DateTime.h"
#include "platform/core/Rect.h"

#include <QChar>
#include <QString>
#include <functional>

// Only declared here: each is taken by reference or pointer in a std::function signature, which
// needs no complete type.
class QObject;
class QWidget;
class TBrush;
class TCanvas;
class TCustomPlanner;
class TDragObject;
class TFont;
class TPen;
class TPlannerItem;
class TPlannerItems;
class TPopupMenu;
class TStringList;

// What the in-place editor did with the clipboard.
enum class TItemClipboardAction
{
    // Passed to OnItemClipboardAction by the planner's memo and mask edit once the editor has
    // carried out the matching key or context-menu entry.
    itCut,
    itCopy,
    itPaste
};

using TNotifyEvent = std::function<void(TCustomPlanner& sender)>;
using TPlannerBtnEvent = TNotifyEvent;
using TItemEvent = std::function<void(TCustomPlanner& sender, TPlannerItem& item)>;
using TStartDragEvent = std::function<void(TCustomPlanner& sender, TDragObject*& dragObject)>;
using TEndDragEvent = std::function<void(TCustomPlanner& sender, QWidget* target, int x, int y)>;
using TPlannerAnchorEvent =
    std::function<void(TCustomPlanner& sender, int x, int y, const QString& anchor)>;
using TCustomEditEvent =
    std::function<void(TCustomPlanner& sender, const TRect& r, TPlannerItem& item)>;
using TCustomITEvent = std::function<void(TCustomPlanner& sender, int index, TDateTime& dt)>;
using TCustomTIEvent = std::function<void(TCustomPlanner& sender, TDateTime dt, int& index)>;
using TItemAnchorEvent =
    std::function<void(TCustomPlanner& sender, TPlannerItem& item, const QString& anchor)>;
using TItemControlEvent = std::function<void(
    TCustomPlanner& sender, int x, int y, TPlannerItem& item, const QString& controlID,
    const QString& controlType, const QString& controlValue)>;
using TItemControlListEvent = std::function<void(
    TCustomPlanner& sender, TPlannerItem& item, const QString& controlID,
    const QString& controlValue, bool& edit, TStringList& values, int& dropHeight)>;
using TItemComboControlEvent = std::function<void(
    TCustomPlanner& sender, int x, int y, TPlannerItem& item, const QString& controlID,
    const QString& controlValue, int comboIdx, QObject* comboObject)>;
using TItemClipboardEvent = std::function<void(TCustomPlanner& sender, TPlannerItem& item,
                                               TItemClipboardAction action, QString& text)>;
using TItemDragEvent = std::function<void(TCustomPlanner& sender, TPlannerItem& item, bool& allow)>;
using TItemImageEvent =
    std::function<void(TCustomPlanner& sender, TPlannerItem& item, int imageIndex)>;
using TItemLinkEvent = std::function<void(TCustomPlanner& sender, TPlannerItem& item,
                                          const QString& link, bool& autoHandle)>;
using TItemBalloonEvent = std::function<void(TCustomPlanner& sender, TPlannerItem& item,
                                             QString& title, QString& text, TBalloonIcon& icon)>;
using TItemSizeEvent = std::function<void(TCustomPlanner& sender, TPlannerItem& item, int position,
                                          int fromBegin, int fromEnd, int toBegin, int toEnd)>;
using TItemMoveEvent =
    std::function<void(TCustomPlanner& sender, TPlannerItem& item, int fromBegin, int fromEnd,
                       int fromPos, int toBegin, int toEnd, int toPos)>;
using TItemSizingEvent = std::function<void(TCustomPlanner& sender, TPlannerItem& item,
                                            int deltaBegin, int deltaEnd, bool& allow)>;
using TItemMovingEvent = std::function<void(TCustomPlanner& sender, TPlannerItem& item,
                                            int deltaBegin, int deltaPos, bool& allow)>;
using TPlannerEvent = std::function<void(TCustomPlanner& sender, int position, int fromSel,
                                         int fromSelPrecise, int toSel, int toSelPrecise)>;
using TItemHintEvent =
    std::function<void(TCustomPlanner& sender, TPlannerItem& item, QString& hint)>;
using TItemUpdateEvent = std::function<void(TCustomPlanner& sender, TPlannerItem& item,
                                            int& newBegin, int& newEnd, int& newPos)>;
using TItemPopupPrepareEvent =
    std::function<void(TCustomPlanner& sender, TPopupMenu& popupMenu, TPlannerItem& item)>;
using TPlannerItemText =
    std::function<void(TCustomPlanner& sender, TPlannerItem& item, QString& text)>;
using TKeyEvent = std::function<void(TCustomPlanner& sender, int& key, TShiftState shift)>;
using TPlannerKeyEvent =
    std::function<void(TCustomPlanner& sender, QChar& key, int position, int fromSel,
                       int fromSelPrecis, int toSel, int toSelPrecis)>;
using TPlannerKeyDownEvent =
    std::function<void(TCustomPlanner& sender, int& key, TShiftState shift, int position,
                       int fromSel, int fromSelPrecis, int toSel, int toSelPrecis)>;
using TPlannerItemDraw = std::function<void(TCustomPlanner& sender, TPlannerItem& item,
                                            TCanvas& canvas, const TRect& rect, bool selected)>;
using TPlannerBottomLineEvent =
    std::function<void(TCustomPlanner& sender, int index, int pos, TPen& pen)>;
using TPlannerSideDraw =
    std::function<void(TCustomPlanner& sender, TCanvas& canvas, const TRect& rect, int index)>;
using TPlannerSideProp = std::function<void(TCustomPlanner& sender, int index, TBrush& brush,
                                            TFont& font, TColor& colorTo)>;
using TPlannerGetSideBarLines =
    std::function<void(TCustomPlanner& sender, int index, int position, QString& hourString,
                       QString& minuteString, QString& amPmString)>;
using TPlannerBkgDraw = std::function<void(TCustomPlanner& sender, TCanvas& canvas,
                                           const TRect& rect, int index, int position)>;
using TPlannerHeaderDraw = std::function<void(TCustomPlanner& sender, TCanvas& canvas,
                                              const TRect& rect, int index, bool& doDraw)>;
using TPlannerCaptionDraw =
    std::function<void(TCustomPlanner& sender, TCanvas& canvas, const TRect& rect, bool& doDraw)>;
using TPlannerSelectCellEvent =
    std::function<void(TCustomPlanner& sender, int index, int pos, bool& canSelect)>;
using TMouseMoveEvent =
    std::function<void(TCustomPlanner& sender, TShiftState shift, int x, int y)>;
using TMouseEvent = std::function<void(TCustomPlanner& sender, TMouseButton button,
                                       TShiftState shift, int x, int y)>;
using TPlannerPositionZoom = std::function<void(TCustomPlanner& sender, int pos, bool zoomIn)>;
using TPlannerBeforePositionZoom =
    std::function<void(TCustomPlanner& sender, int pos, bool zoomIn, bool& allow)>;
using TPlannerPlanTimeToStrings =
    std::function<void(TCustomPlanner& sender, unsigned minutesValue, QString& hoursString,
                       QString& minutesString, QString& amPmString)>;
using TPlannerBalloonEvent = std::function<void(TCustomPlanner& sender, int x, int y,
                                                QString& title, QString& text, TBalloonIcon& icon)>;
using TPlannerPositionToDay = std::function<void(TCustomPlanner& sender, int pos, TDateTime& day)>;
using THeaderClickEvent = std::function<void(TCustomPlanner& sender, int sectionIndex)>;
using THeaderHintEvent =
    std::function<void(TCustomPlanner& sender, int sectionIndex, QString& hint)>;
using THeaderDragDropEvent =
    std::function<void(TCustomPlanner& sender, int fromSection, int toSection)>;
using THeaderEditEvent =
    std::function<void(TCustomPlanner& sender, int sectionIndex, QString& text)>;
using TDragOverEvent = std::function<void(TCustomPlanner& sender, QWidget* source, int x, int y,
                                          TDragState state, bool& accept)>;
using TDragOverHeaderEvent = std::function<void(TCustomPlanner& sender, QWidget* source,
                                                int position, TDragState state, bool& accept)>;
using TDragOverItemEvent = std::function<void(TCustomPlanner& sender, QWidget* source, int x, int y,
                                              TPlannerItem& item, TDragState state, bool& accept)>;
using TDragDropEvent = std::function<void(TCustomPlanner& sender, QWidget* source, int x, int y)>;
using TDragDropHeaderEvent =
    std::function<void(TCustomPlanner& sender, QWidget* source, int position)>;
using TDragDropItemEvent =
    std::function<void(TCustomPlanner& sender, QWidget* source, int x, int y, TPlannerItem& item)>;
using TGetCurrentTimeEvent = std::function<void(TCustomPlanner& sender, TDateTime& currentTime)>;
using TCellActiveEvent =
    std::function<void(TCustomPlanner& sender, int index, bool& active, int position)>;
using TItemsEvent = std::function<void(TPlannerItems& sender)>;

// A plain aggregate of std::function members, each empty until assigned; several events share one
// signature type, so the type tells what is passed and the member's name tells when.
struct TPlannerEvents
{
    // Drag and focus of the planner as a whole (the control's own events of the same names
    // give way to these).
    TStartDragEvent OnStartDrag;
    // Gets the target widget and the x and y of the point where the drag ended.
    TEndDragEvent OnEndDrag;
    TNotifyEvent OnEnter;
    TNotifyEvent OnExit;
    TDragOverEvent OnDragOver;
    // Shares OnDragOver's signature, so one handler can be assigned to both.
    TDragOverEvent OnDragOverCell;
    TDragOverHeaderEvent OnDragOverHeader;
    // Adds the item under the point to OnDragOver's arguments.
    TDragOverItemEvent OnDragOverItem;
    TDragDropEvent OnDragDrop;
    // X and Y are the CellAtPixel coordinates of the drop point.
    TDragDropEvent OnDragDropCell;
    TDragDropHeaderEvent OnDragDropHeader;
    // Gets the item the drop landed on as well as the point.
    TDragDropItemEvent OnDragDropItem;

    // Caption anchors.
    TPlannerAnchorEvent OnCaptionAnchorEnter;
    // Exit and click share the enter event's signature: the point and the anchor's text.
    TPlannerAnchorEvent OnCaptionAnchorExit;
    TPlannerAnchorEvent OnCaptionAnchorClick;

    // Time services.
    TCustomITEvent OnCustomIndexToTime;
    // The converse of OnCustomIndexToTime: given a time, the handler sets index through its
    // reference, while the index-to-time event is given an index and sets dt.
    TCustomTIEvent OnCustomTimeToIndex;
    // The handler writes the day for a position into day.
    TPlannerPositionToDay OnPositionToDay;
    // Given a count of minutes, the handler fills the hour, minute and am/pm strings through
    // references.
    TPlannerPlanTimeToStrings OnPlanTimeToStrings;
    // The handler can replace currentTime through its reference.
    TGetCurrentTimeEvent OnGetCurrentTime;
    // The handler sets active for the cell at index and position.
    TCellActiveEvent OnCellActive;

    // Items.
    TItemsEvent OnItemsChange;
    // Both item-collection events get the collection as sender, not the planner, unlike every
    // other event here.
    TItemsEvent OnItemsLayout;
    // Gets the item and a rectangle by const reference, so the handler cannot change the
    // rectangle.
    TCustomEditEvent OnCustomEdit;
    TItemAnchorEvent OnItemAnchorClick;
    TItemAnchorEvent OnItemAnchorEnter;
    TItemAnchorEvent OnItemAnchorExit;
    // Start, done and click share one signature: the point, the item, and the control's ID, type
    // and value as strings.
    TItemControlEvent OnItemControlEditStart;
    TItemControlEvent OnItemControlEditDone;
    TItemControlEvent OnItemControlClick;
    // Through references the handler fills values, sets whether the combo's text may be edited and
    // sets its drop-down height.
    TItemControlListEvent OnItemControlComboList;
    // Gets the chosen index comboIdx and the combo itself as a QObject pointer.
    TItemComboControlEvent OnItemControlComboSelect;
    // Raised after the action with the editor's current text in text; if the handler changes it
    // the editor shows the new text, and an unchanged text leaves the editor as it was.
    TItemClipboardEvent OnItemClipboardAction;
    TItemEvent OnItemLeftClick;
    TItemEvent OnItemRightClick;
    // The memo raises this on a double click while it edits an item, after its own double-click
    // handling.
    TItemEvent OnItemDblClick;
    TItemEvent OnItemAlarm;
    TItemEvent OnItemDelete;
    TItemEvent OnItemDeleted;
    TItemEvent OnItemCreated;
    TItemEvent OnItemStartEdit;
    TItemEvent OnItemEndEdit;
    TItemEvent OnItemSelect;
    TItemEvent OnItemEnter;
    TItemEvent OnItemExit;
    TItemEvent OnItemSelChange;
    TItemEvent OnItemActivate;
    TItemEvent OnItemDeActivate;
    TItemDragEvent OnItemDrag;
    // Gets the index of the clicked image.
    TItemImageEvent OnItemImageClick;
    // Shared with OnItemAttachementClick: the link text, plus autoHandle, which the handler can
    // set.
    TItemLinkEvent OnItemURLClick;
    TItemLinkEvent OnItemAttachementClick;
    // Title, text and icon are all references, so the handler shapes the balloon.
    TItemBalloonEvent OnItemBalloon;
    // Gets the item's old begin and end and its new ones, plus a position.
    TItemSizeEvent OnItemSize;
    // The argument order differs from OnItemSize: here each from and to group holds begin, end and
    // position together.
    TItemMoveEvent OnItemMove;
    // Unlike OnItemSize and OnItemMove these get deltas and an allow flag; sizing's deltas are of
    // begin and end, moving's of begin and position.
    TItemSizingEvent OnItemSizing;
    TItemMovingEvent OnItemMoving;
    // TPlannerEvent carries the position and the selection's from and to, each also as a precise
    // value.
    TPlannerEvent OnItemInsert;
    TItemHintEvent OnItemHint;
    // The handler can rewrite newBegin, newEnd and newPos through references.
    TItemUpdateEvent OnItemPlaceUpdate;
    TItemPopupPrepareEvent OnItemPopupPrepare;
    // The handler can rewrite text through its reference.
    TPlannerItemText OnItemText;

    // Cells, keys and mouse.
    TPlannerEvent OnPlannerLeftClick;
    // Clicks, double click and selection change share OnItemInsert's signature.
    TPlannerEvent OnPlannerRightClick;
    TPlannerEvent OnPlannerDblClick;
    TPlannerEvent OnPlannerSelChange;
    TPlannerSelectCellEvent OnPlannerSelectCell;
    // Only key and shift, unlike OnPlannerKeyDown, which adds position and selection; both can
    // change key through its reference.
    TKeyEvent OnPlannerBeforeKeyDown;
    // key is a QChar by reference, so a handler can replace the character.
    TPlannerKeyEvent OnPlannerKeyPress;
    TPlannerKeyDownEvent OnPlannerKeyDown;
    // Key up shares the key-down signature.
    TPlannerKeyDownEvent OnPlannerKeyUp;
    TMouseMoveEvent OnPlannerMouseMove;
    TMouseEvent OnPlannerMouseUp;
    TMouseEvent OnPlannerMouseDown;
    TPlannerPositionZoom OnPlannerPositionZoom;
    TPlannerBeforePositionZoom OnPlannerBeforePositionZoom;
    TPlannerBalloonEvent OnPlannerBalloon;

    // Painting.
    TPlannerItemDraw OnPlannerItemDraw;
    // Bottom and right lines share a signature; the handler can change the pen through its
    // reference.
    TPlannerBottomLineEvent OnPlannerBottomLine;
    TPlannerBottomLineEvent OnPlannerRightLine;
    TPlannerSideDraw OnPlannerSideDraw;
    // Brush, font and colorTo are all references, so the handler sets the side bar's look for
    // index.
    TPlannerSideProp OnPlannerSideProp;
    // Fills the hour, minute and am/pm strings for an index and position.
    TPlannerGetSideBarLines OnPlannerGetSideBarLines;
    TPlannerBkgDraw OnPlannerBkgDraw;
    // Footer and header drawing share TPlannerHeaderDraw; doDraw is a reference the handler can
    // clear for a section.
    TPlannerHeaderDraw OnPlannerFooterDraw;
    TPlannerHeaderDraw OnPlannerHeaderDraw;
    // Like header drawing but with no index, since the caption is one strip.
    TPlannerCaptionDraw OnPlannerCaptionDraw;

    // Navigation, header and footer.
    TPlannerBtnEvent OnPlannerNext;
    // TPlannerBtnEvent is TNotifyEvent under another name, so Prev, like Next, carries only the
    // sender.
    TPlannerBtnEvent OnPlannerPrev;
    TPlannerBtnEvent OnTopLeftChanged;
    TNotifyEvent OnPlannerUpdateCompletion;
    // Click, right click and double click all get the section index.
    THeaderClickEvent OnHeaderClick;
    THeaderClickEvent OnHeaderRightClick;
    THeaderClickEvent OnHeaderDblClick;
    THeaderHintEvent OnHeaderHint;
    // Gets the section dragged from and the section dropped on.
    THeaderDragDropEvent OnHeaderDragDrop;
    // Start and end of header editing share one signature; text is a reference both times.
    THeaderEditEvent OnHeaderStartEdit;
    THeaderEditEvent OnHeaderEndEdit;
};
