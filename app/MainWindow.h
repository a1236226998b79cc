// The main window: a strip with the preview switch and a usage hint, the to-do tab set
// above the planner tab set. Each tab set has a second tab with the raw table in a data
// grid: the to-do table read-only, the planner table editable. FormCreate opens both tables
// from the working directory, creating them on first start.
//
// Records: a new record posted to either table without a key gets a fresh braced GUID, the
// key the bindings find records by, and a new record left entirely empty is dropped instead
// of saved. Closing the window saves a record still being edited (and the text of a cell
// editor still open); when that fails the user is told why and chooses to retry, to discard
// the record and close, or to go back to the window. The question comes through
// AskRetryDiscardCancel and does not block.
//
// The to-do list and the planner on the first tabs are joined by drag and drop: a to-do
// dropped on a planner cell becomes a one-hour appointment there and leaves the list; an
// appointment dragged onto the list with Ctrl becomes a to-do as well, with Alt it moves.
// A move writes the new record before it deletes the old one, so that a program killed in
// between leaves both and never neither; a write the file refuses undoes the move, and the
// user is told once (WindowHandlers.cpp).
//
// The window starts with the focus on its first control; Tab follows the screen from the
// check box through each tab bar to the page below it.
#pragma once

#include "platform/controls/Keys.h"
#include "platform/db/DataSource.h"
#include "platform/db/Table.h"
#include "platform/gfx/ImageList.h"

#include <QStringList>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>

class TCustomPlanner;
class TDBDaySource;
class TDBGrid;
class TDBPlanner;
class TDBTodoList;
class TPlannerItem;
class TTodoItem;
enum class TDragState;

class QCheckBox;
class QFrame;
class QLabel;
class QTabWidget;

class TForm1 : public QWidget
{
    Q_OBJECT

public:
    explicit TForm1(QWidget* parent = nullptr);
    ~TForm1() override;

    // Reopens both tables from the process's current working directory (an absolute path);
    // a table file that is missing is created first with the fields the window needs, once
    // the files that exist are known to open. Raises EDatabaseError, naming the file and the
    // reason, when one cannot be opened; no file is made then.
    void FormCreate();

    // Where the window's frame goes on a screen with that available area: the stored outer
    // size, cut to the area when it is larger, centred, and never beyond the area's edges.
    static QRect FramePlacement(const QSize& outer, const QRect& available);

    // The table files and the fields their bindings read and write.
    static const QString TodoTableName;    // "tododb.db"
    static const QString PlannerTableName; // "plandb.db"
    static TFieldDefs TodoFieldDefs();
    static TFieldDefs PlannerFieldDefs();

    // The size of the whole window, frame included, that the client area is derived from.
    static constexpr int OuterWidth = 607;
    static constexpr int OuterHeight = 652;

    QFrame* Panel1() const { return m_panel1; }
    QCheckBox* CheckBox1() const { return m_checkBox1; }
    QLabel* Label1() const { return m_label1; }
    QTabWidget* PageControl1() const { return m_pageControl1; }
    QWidget* TabSheet1() const { return m_tabSheet1; }
    QWidget* TabSheet2() const { return m_tabSheet2; }
    QTabWidget* PageControl2() const { return m_pageControl2; }
    QWidget* TabSheet3() const { return m_tabSheet3; }
    QWidget* TabSheet4() const { return m_tabSheet4; }
    const TImageList& ImageList1() const { return *m_imageList1; }
    TDBGrid* DBGrid1() const { return m_dbGrid1; }
    TDBGrid* DBGrid2() const { return m_dbGrid2; }
    TDBTodoList* DBTodoList1() const { return m_dbTodoList1; }
    TDBPlanner* DBPlanner1() const { return m_dbPlanner1; }
    TDBDaySource& DBDaySource1() { return *m_dbDaySource1; }
    TTable& Table1() { return *m_table1; }
    TTable& Table2() { return *m_table2; }
    TDataSource& DataSource1() { return *m_dataSource1; }
    TDataSource& DataSource2() { return *m_dataSource2; }

    // --- Handlers, assigned to the components' events ----------------------------------
    // Drops on the planner: only rows dragged out of the to-do list's inner list.
    void Planner1DragOver(TCustomPlanner& sender, QWidget* source, int x, int y, TDragState state,
                          bool& accept);
    // The selected to-do becomes an appointment on cells y and y + 1 of position x; nothing
    // happens without a selected to-do or outside the cells.
    void Planner1DragDropCell(TCustomPlanner& sender, QWidget* source, int x, int y);
    // Drops on the to-do list: only appointments dragged out of the planner.
    void DBTodoList1DragOver(QWidget& sender, QWidget* source, int x, int y, TDragState state,
                             bool& accept);
    // The selected appointment becomes a to-do; with Alt held at the drop it leaves the
    // planner. Nothing happens without a selected appointment.
    void DBTodoList1DragDrop(QWidget& sender, QWidget* source, int x, int y);
    // Insert in the planner: an appointment "Untitled" on the selected cells.
    void DBPlanner1ItemInsert(TCustomPlanner& sender, int position, int fromSel, int fromSelPrecise,
                              int toSel, int toSelPrecise);
    // Right click on an appointment: asks for a new title ("Title", "New title") through
    // InputQuery; a cancelled box changes nothing.
    void DBPlanner1ItemRightClick(TCustomPlanner& sender, TPlannerItem& item);
    // Delete in the planner: the appointment and its record go.
    void DBPlanner1ItemDelete(TCustomPlanner& sender, TPlannerItem& item);
    // "Show preview": ticked shows the notes under each row and drops the last column,
    // cleared hides them and appends a Notes column of width 250.
    void CheckBox1Click();
    // F2 makes the list editable with no focused column; other keys pass untouched.
    void DBTodoList1KeyDown(QWidget& sender, int& key, TShiftState shift);
    // Nothing to do when an edit ends: the binding has written it.
    void DBTodoList1EditDone(QWidget& sender);

    // --- Replaceable for tests ---------------------------------------------------------
    // The title box of a right click; by default the platform's InputQuery.
    std::function<bool(const QString& caption, const QString& prompt, QString& value)> InputQuery;
    // How the window tells the user what failed; by default an error box over the window.
    std::function<void(const QString& message)> ShowMessage;
    // Raised during a drop on the planner once the appointment's record is complete in
    // plandb.db and before the to-do's record is deleted (a crash test stops there).
    std::function<void()> OnDropWritten;

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void createPanel();
    void createPageControls();
    void createDataAccess();
    void createViews();
    void connectHandlers();
    void orderFocusChain();
    void fitFrameAndCentre();
    // Writes open cell editors and posts both tables' pending records; raises what fails.
    void savePending();
    void discardPending();
    // Runs a handler's work: nothing it raises reaches Qt's event loop; the user is told.
    void guarded(const std::function<void()>& action);
    void tell(const QString& message);
    // Frees the appointment with that key, if it is still there; raises nothing.
    void dropAppointment(const QString& key);
    // Deletes the to-do with that key, if it is still there; raises nothing.
    void dropTodo(const QString& key);

    bool m_asking = false; // the question about an unsaved record is open

    // Children are owned by the window through Qt's parent chain.
    QFrame* m_panel1 = nullptr;
    QCheckBox* m_checkBox1 = nullptr;
    QLabel* m_label1 = nullptr;
    QTabWidget* m_pageControl1 = nullptr;
    QWidget* m_tabSheet1 = nullptr;
    QWidget* m_tabSheet2 = nullptr;
    QTabWidget* m_pageControl2 = nullptr;
    QWidget* m_tabSheet3 = nullptr;
    QWidget* m_tabSheet4 = nullptr;
    TDBTodoList* m_dbTodoList1 = nullptr;
    TDBGrid* m_dbGrid1 = nullptr;
    TDBPlanner* m_dbPlanner1 = nullptr;
    TDBGrid* m_dbGrid2 = nullptr;

    // Freed by hand in the destructor, in the order it gives (views, day source, sources,
    // tables, images), before Qt frees the child widgets that are left.
    std::unique_ptr<TImageList> m_imageList1;
    std::unique_ptr<TTable> m_table1;
    std::unique_ptr<TTable> m_table2;
    std::unique_ptr<TDataSource> m_dataSource1;
    std::unique_ptr<TDataSource> m_dataSource2;
    std::unique_ptr<TDBDaySource> m_dbDaySource1;

    // While a move runs, the day source's messages are gathered here instead of shown, so
    // that a failed move is told once, with its cause.
    std::optional<QStringList> m_sourceMessages;

    bool m_placed = false;
};
