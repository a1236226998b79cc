// The planner's in-place editors of item text: where each opens for each shape and layout,
// the text written back when the editor loses the focus (only what the user changed), Escape,
// the items that open nothing or an editor of their own, the clipboard event, rich text, the
// header, and an item freed under its open editor.
#include "EditFixture.h"
#include "comp/Planner/ItemTools.h"
#include "comp/Planner/PlannerParts.h"
#include "platform/gfx/Canvas.h"
#include "platform/gfx/ImageList.h"
#include "platform/gfx/Rtf.h"

#include <QClipboard>
#include <QImage>
#include <QScrollBar>
#include <QTextCursor>
#include <algorithm>
#include <stdexcept>

namespace {

class InplaceEditTest : public EditFixture
{
protected:
    int captionTextHeight(TPlannerItem& item)
    {
        QImage image(1, 1, QImage::Format_RGB32);
        TCanvas canvas(&image);
        canvas.Font().Assign(item.CaptionFont());
        return canvas.TextHeight(QStringLiteral("gh"));
    }
};

enum class Editor
{
    Memo,
    Edit,
    Rich,
    Custom
};

TEST_F(InplaceEditTest, EachEditorOpensAtItsPlaceOverTheItem)
{
    // Offsets from the item's first cell (L, T, width W) and from the height of its rows in
    // view (R x 3, every row of the test item being in view); g is the height of "gh" in the
    // caption font. Track 4, item gap 11.
    struct Case
    {
        const char* name;
        Editor editor;
        TPlannerShape shape;
        bool shadow;
        bool caption;
        bool horizontal;
        int left, top, width, height; // height offset for the vertical layout
        int topG, heightG;            // times g
    };
    const Case cases[] = {
        // track + shadow inset; text below the 4-pixel caption band + 2
        {"memo rect", Editor::Memo, TPlannerShape::psRect, true, false, false, 5, 6, -20, -13, 0,
         0},
        {"memo rect, no shadow", Editor::Memo, TPlannerShape::psRect, false, false, false, 4, 6,
         -19, -10, 0, 0},
        {"memo rounded", Editor::Memo, TPlannerShape::psRounded, true, false, false, 4, 8, -19, -19,
         0, 0},
        {"memo hexagon", Editor::Memo, TPlannerShape::psHexagon, false, false, false, 10, 10, -25,
         -16, 0, 0},
        {"memo below a caption", Editor::Memo, TPlannerShape::psRect, true, true, false, 5, 8, -20,
         -15, 1, -1},
        {"edit", Editor::Edit, TPlannerShape::psRect, true, false, false, 6, 6, -20, -8, 0, 0},
        {"mask edit rounded, caption", Editor::Edit, TPlannerShape::psRounded, false, true, false,
         4, 10, -20, -10, 1, -1},
        // The rich-text editor runs over all the item's rows below the caption band.
        {"rich", Editor::Rich, TPlannerShape::psRect, true, false, false, 6, 10, -20, -14, 0, 0},
        {"rich hexagon, caption", Editor::Rich, TPlannerShape::psHexagon, true, true, false, 12, 16,
         -36, -16, 1, -1},
        {"custom", Editor::Custom, TPlannerShape::psRect, true, false, false, 6, 6, -20, -14, 0, 0},
        // Side bar on top: below the track band, across the cells in view; the height is the
        // position row's (offset here from the row height, not from R x 3).
        {"turned memo", Editor::Memo, TPlannerShape::psRect, true, false, true, 4, 6, 0, -22, 0, 0},
        {"turned rich rounded, caption", Editor::Rich, TPlannerShape::psRounded, false, true, true,
         6, 9, 0, -26, 0, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        planner->Sidebar().SetPosition(c.horizontal ? TSideBarPosition::spTop
                                                    : TSideBarPosition::spLeft);
        items().Clear();
        TPlannerItem& item = add(2, 5, 1);
        item.SetName(QStringLiteral("it"));
        item.Text().SetText(QStringLiteral("text"));
        item.SetShape(c.shape);
        item.SetShadow(c.shadow);
        if (c.caption) {
            item.SetCaptionType(TCaptionType::ctText);
            item.SetCaptionText(QStringLiteral("Caption"));
        }
        const TPlannerItemEdit edit[] = {TPlannerItemEdit::peMemo, TPlannerItemEdit::peEdit,
                                         TPlannerItemEdit::peRichText, TPlannerItemEdit::peCustom};
        item.SetInplaceEdit(edit[int(c.editor)]);
        TRect custom;
        planner->OnCustomEdit = [&](TCustomPlanner&, const TRect& r, TPlannerItem&) { custom = r; };
        const TRect cell = firstCell(item);
        ASSERT_FALSE(cell.IsEmpty());
        const int g = captionTextHeight(item);
        log.clear();
        open(item);
        EXPECT_EQ(log, QStringList{QStringLiteral("start it")});

        TRect got;
        if (c.editor == Editor::Custom) {
            EXPECT_EQ(editor(), nullptr);
            got = custom;
        } else {
            ASSERT_NE(editor(), nullptr);
            EXPECT_TRUE(editor()->isVisible());
            EXPECT_TRUE(editor()->hasFocus() ||
                        editor()->isAncestorOf(QApplication::focusWidget()));
            EXPECT_EQ(editor()->parentWidget(), &grid());
            got = FromQRect(editor()->geometry());
        }
        const int top = cell.Top + c.top + c.topG * g;
        EXPECT_EQ(got.Left, cell.Left + c.left);
        EXPECT_EQ(got.Top, top);
        if (c.horizontal) {
            EXPECT_EQ(got.Right, cell.Left + 3 * cell.Width());
            EXPECT_EQ(got.Height(), cell.Height() + c.height + c.heightG * g);
        } else if (c.editor == Editor::Custom) {
            // OnCustomEdit's rectangle: a right edge and a bottom.
            EXPECT_EQ(got.Right, cell.Right + c.width);
            EXPECT_EQ(got.Bottom, cell.Top + 3 * cell.Height() + c.height);
        } else {
            EXPECT_EQ(got.Width(), cell.Width() + c.width);
            EXPECT_EQ(got.Height(), 3 * cell.Height() + c.height + c.heightG * g);
        }
        leaveEditor();
        EXPECT_EQ(editor(), nullptr);
    }
}

TEST_F(InplaceEditTest, PicturesPushTheEditorAside)
{
    TImageList images(16, 16);
    planner->SetPlannerImages(&images);
    TPlannerItem& item = textItem(QStringLiteral("text"));
    item.SetImageID(0);
    const TRect cell = firstCell(item);
    open(item);
    ASSERT_NE(editor(), nullptr);
    // Beside the picture: its width and 4 pixels.
    EXPECT_EQ(editor()->geometry().left(), cell.Left + 25);
    EXPECT_EQ(editor()->geometry().top(), cell.Top + 6);
    EXPECT_EQ(editor()->geometry().width(), cell.Width() - 40);
    leaveEditor();

    // With a caption the picture stands in the caption bar, at least its height + 6 high.
    item.SetCaptionType(TCaptionType::ctText);
    item.SetCaptionText(QStringLiteral("Caption"));
    open(item);
    ASSERT_NE(editor(), nullptr);
    const int band = std::max(captionTextHeight(item) + 6, 16 + 6);
    EXPECT_EQ(editor()->geometry().left(), cell.Left + 5);
    EXPECT_EQ(editor()->geometry().top(), cell.Top + band + 2);
    EXPECT_EQ(editor()->geometry().width(), cell.Width() - 20);
    leaveEditor();
    planner->SetPlannerImages(nullptr);
}

TEST_F(InplaceEditTest, AnItemBesideAnotherIsEditedInItsOwnSlot)
{
    TPlannerItem& first = add(2, 5, 1);
    TPlannerItem& second = add(3, 6, 1);
    ASSERT_EQ(second.Conflicts(), 2);
    ASSERT_EQ(second.ConflictPos(), 1);
    const TRect cell = firstCell(second);
    open(second);
    ASSERT_NE(editor(), nullptr);
    const int slot = grid().PositionExtent(1) / 2;
    EXPECT_EQ(editor()->geometry().left(), cell.Left + slot + 5);
    EXPECT_EQ(editor()->geometry().width(), slot - 20);
    (void)first;
}

TEST_F(InplaceEditTest, LeavingWritesTheTextBackAndEndsTheEdit)
{
    TPlannerItem& memoItem = textItem(QStringLiteral("Call Ann"));
    memoItem.SetName(QStringLiteral("memo"));
    open(memoItem);
    ASSERT_EQ(editor(), &grid().Memo());
    EXPECT_EQ(grid().EditedItem(), &memoItem);
    EXPECT_EQ(grid().InplaceEditOpener(), &grid());
    QTest::keyClick(&grid().Memo(), Qt::Key_End, Qt::ControlModifier);
    QTest::keyClicks(&grid().Memo(), QStringLiteral(" back"));
    QTest::keyClick(&grid().Memo(), Qt::Key_Return);
    QTest::keyClicks(&grid().Memo(), QStringLiteral("today"));
    // Nothing reaches the item while the editor is open.
    EXPECT_EQ(lines(memoItem), QStringList{QStringLiteral("Call Ann")});
    leaveEditor();
    EXPECT_EQ(lines(memoItem),
              (QStringList{QStringLiteral("Call Ann back"), QStringLiteral("today")}));
    EXPECT_EQ(log, (QStringList{QStringLiteral("start memo"), QStringLiteral("end memo")}));
    EXPECT_TRUE(grid().Memo().isHidden());
    EXPECT_TRUE(grid().hasFocus());
    EXPECT_EQ(grid().EditedItem(), nullptr);
    EXPECT_EQ(grid().InplaceEditOpener(), nullptr);

    // The single-line edit changes the first line and keeps the others.
    items().Clear();
    TPlannerItem& editItem =
        textItem(QStringLiteral("Title\r\nsecond line"), TPlannerItemEdit::peEdit);
    open(editItem);
    ASSERT_EQ(editor(), &grid().MaskEdit());
    EXPECT_EQ(grid().MaskEdit().text(), QStringLiteral("Title"));
    grid().MaskEdit().selectAll();
    QTest::keyClicks(&grid().MaskEdit(), QStringLiteral("New title"));
    leaveEditor();
    EXPECT_EQ(lines(editItem),
              (QStringList{QStringLiteral("New title"), QStringLiteral("second line")}));
    EXPECT_TRUE(grid().MaskEdit().isHidden());
}

TEST_F(InplaceEditTest, EscapePutsTheItemTextBackAndStillEndsTheEdit)
{
    struct Case
    {
        const char* name;
        TPlannerItemEdit edit;
        const char* text;
    };
    const Case cases[] = {
        {"memo", TPlannerItemEdit::peMemo, "one\r\ntwo"},
        {"mask edit", TPlannerItemEdit::peEdit, "one\r\ntwo"},
        {"rich text", TPlannerItemEdit::peRichText, R"({\rtf1{\fonttbl{\f0 Arial;}}\f0 Plan\par})"},
        // Escape in the memo shows the item's markup, which then is the item's text unchanged.
        {"mini-HTML memo", TPlannerItemEdit::peMemo, "<b>Call</b> Ann"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        items().Clear();
        TPlannerItem& item = textItem(QString::fromLatin1(c.text), c.edit);
        item.SetName(QStringLiteral("it"));
        const QString before = item.Text().Text();
        log.clear();
        open(item);
        QWidget* w = editor();
        ASSERT_NE(w, nullptr);
        QWidget* typed = QApplication::focusWidget();
        ASSERT_NE(typed, nullptr);
        QTest::keyClicks(typed, QStringLiteral("xyz"));
        QTest::keyClick(typed, Qt::Key_Escape);
        EXPECT_EQ(item.Text().Text(), before);
        EXPECT_EQ(log, (QStringList{QStringLiteral("start it"), QStringLiteral("end it")}));
        EXPECT_FALSE(w->isVisible());
        EXPECT_EQ(editor(), nullptr);
        EXPECT_TRUE(grid().hasFocus());
    }
}

TEST_F(InplaceEditTest, AMiniHtmlItemEditedInTheMemoBecomesPlainText)
{
    TPlannerItem& item = textItem(QStringLiteral("<b>Call</b> Ann<BR>back"));
    open(item);
    EXPECT_EQ(grid().Memo().toPlainText(), QStringLiteral("Call Ann\nback"));
    // Only passing through keeps the markup: nothing was changed.
    leaveEditor();
    EXPECT_EQ(lines(item), QStringList{QStringLiteral("<b>Call</b> Ann<BR>back")});

    open(item);
    QTest::keyClick(&grid().Memo(), Qt::Key_End, Qt::ControlModifier);
    QTest::keyClicks(&grid().Memo(), QStringLiteral(" now"));
    leaveEditor();
    EXPECT_EQ(lines(item), (QStringList{QStringLiteral("Call Ann"), QStringLiteral("back now")}));
}

TEST_F(InplaceEditTest, AMaskEditTakesTheItemsDateMask)
{
    TPlannerItem& item = textItem(QStringLiteral("03/12/2026"), TPlannerItemEdit::peMaskEdit);
    item.SetEditMask(QStringLiteral("!99/99/0000;1;_"));
    open(item);
    ASSERT_EQ(editor(), &grid().MaskEdit());
    EXPECT_EQ(grid().MaskEdit().displayText(), QStringLiteral("03/12/2026"));
    grid().MaskEdit().setCursorPosition(0);
    QTest::keyClicks(&grid().MaskEdit(), QStringLiteral("24122027"));
    leaveEditor();
    EXPECT_EQ(lines(item), QStringList{QStringLiteral("24/12/2027")});

    // A peEdit item edits freely with the same editor.
    item.SetInplaceEdit(TPlannerItemEdit::peEdit);
    open(item);
    EXPECT_TRUE(grid().MaskEdit().inputMask().isEmpty());
    QTest::keyClicks(&grid().MaskEdit(), QStringLiteral(" or later"));
    leaveEditor();
    EXPECT_EQ(lines(item), QStringList{QStringLiteral("24/12/2027 or later")});
}

// An external editor that writes the item when its window says OK.
class TestItemEditor : public TCustomItemEditor
{
public:
    int runs = 0;

protected:
    void EditToItem(TPlannerItem& item) override
    {
        ++runs;
        item.Text().SetText(QStringLiteral("from the editor"));
    }
};

TEST_F(InplaceEditTest, ItemsThatOpenNothingOrAnEditorOfTheirOwn)
{
    TPlannerItem& item = textItem(QStringLiteral("text"));
    item.SetName(QStringLiteral("it"));

    planner->SetInplaceEdit(TInplaceEditType::ieNever);
    open(item);
    EXPECT_EQ(editor(), nullptr);
    EXPECT_TRUE(log.isEmpty());
    planner->SetInplaceEdit(TInplaceEditType::ieAlways);

    item.SetReadOnly(true);
    open(item);
    item.SetReadOnly(false);
    item.SetInplaceEdit(TPlannerItemEdit::peForm);
    open(item);
    EXPECT_EQ(editor(), nullptr);
    EXPECT_TRUE(log.isEmpty());
    item.SetInplaceEdit(TPlannerItemEdit::peMemo);

    // An editor used always replaces the in-place one, between the two edit events.
    TestItemEditor external;
    item.SetEditor(&external);
    open(item);
    EXPECT_EQ(external.runs, 1);
    EXPECT_EQ(editor(), nullptr);
    EXPECT_EQ(lines(item), QStringList{QStringLiteral("from the editor")});
    EXPECT_EQ(log, (QStringList{QStringLiteral("start it"), QStringLiteral("end it")}));

    // One used on double click is what a double click on the item opens (the in-place editor
    // asked for during that double click opens nothing); otherwise the memo opens.
    external.SetEditorUse(TEditorUse::euDblClick);
    log.clear();
    int doubleClicks = 0;
    grid().OnDblClick = [&](QWidget&) {
        ++doubleClicks;
        open(item);
    };
    const TRect cell = firstCell(item);
    QTest::mouseDClick(&grid(), Qt::LeftButton, {}, QPoint(cell.Left + 20, cell.Top + 10));
    EXPECT_EQ(doubleClicks, 1);
    EXPECT_EQ(editor(), nullptr);
    EXPECT_EQ(external.runs, 2);
    EXPECT_EQ(log, (QStringList{QStringLiteral("start it"), QStringLiteral("end it")}));
    QApplication::processEvents();
    open(item);
    EXPECT_EQ(editor(), &grid().Memo());
    EXPECT_EQ(external.runs, 2);
}

TEST_F(InplaceEditTest, TheClipboardHandlerMayChangeTheEditorsText)
{
    std::vector<TItemClipboardAction> seen;
    planner->OnItemClipboardAction = [&](TCustomPlanner& sender, TPlannerItem&,
                                         TItemClipboardAction action, QString& text) {
        EXPECT_EQ(&sender, planner.get());
        seen.push_back(action);
        if (action == TItemClipboardAction::itPaste)
            text = text.toUpper();
    };
    for (TPlannerItemEdit edit : {TPlannerItemEdit::peMemo, TPlannerItemEdit::peEdit}) {
        SCOPED_TRACE(int(edit));
        seen.clear();
        items().Clear();
        TPlannerItem& item = textItem(QStringLiteral("note"), edit);
        open(item);
        QWidget* w = QApplication::focusWidget();
        ASSERT_EQ(w, editor());
        QTest::keyClick(w, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(w, Qt::Key_C, Qt::ControlModifier);
        QTest::keyClick(w, Qt::Key_End);
        QApplication::clipboard()->setText(QStringLiteral(" pasted"));
        QTest::keyClick(w, Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(seen, (std::vector{TItemClipboardAction::itCopy, TItemClipboardAction::itPaste}));
        leaveEditor();
        EXPECT_EQ(lines(item), QStringList{QStringLiteral("NOTE PASTED")});
    }
}

TEST_F(InplaceEditTest, RichTextIsEditedAndStoredAsRichText)
{
    const QString rtf = QStringLiteral(R"({\rtf1{\fonttbl{\f0 Arial;}}\f0\fs20 Meeting\par})");
    TPlannerItem& item = textItem(rtf);
    open(item);
    TPlannerRichEdit& rich = planner->RichEdit();
    ASSERT_EQ(editor(), &rich);
    EXPECT_EQ(rich.parentWidget(), &grid());
    EXPECT_EQ(rich.PlannerItem(), &item);
    EXPECT_EQ(rich.PlainText(), QStringLiteral("Meeting"));
    // All text is selected on opening.
    EXPECT_EQ(rich.Editor().textCursor().selectedText(), QStringLiteral("Meeting"));
    // Passing through keeps the stored bytes.
    leaveEditor();
    EXPECT_EQ(item.Text().Text().trimmed(), rtf);
    EXPECT_EQ(rich.parentWidget(), planner.get());
    EXPECT_TRUE(rich.isHidden());

    open(item);
    QTest::keyClick(&rich.Editor(), Qt::Key_End, Qt::ControlModifier);
    QTest::keyClicks(&rich.Editor(), QStringLiteral(" moved"));
    leaveEditor();
    ASSERT_TRUE(IsRtf(item.NotesText()));
    EXPECT_EQ(RtfToPlainText(item.NotesText()), QStringLiteral("Meeting moved"));
    EXPECT_EQ(rich.PlannerItem(), nullptr);

    // Read again, the content is the same.
    open(item);
    EXPECT_EQ(rich.PlainText(), QStringLiteral("Meeting moved"));
    leaveEditor();
}

TEST_F(InplaceEditTest, EditScrollAndEditDirectShapeTheMemo)
{
    planner->SetEditScroll(TScrollStyle::ssVertical);
    planner->SetEditDirect(true);
    TPlannerItem& item = textItem(QStringLiteral("abcdefgh"));
    open(item);
    TPlannerMemo& memo = grid().Memo();
    EXPECT_EQ(memo.verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    EXPECT_EQ(memo.horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    // Where the fifth character stands, as a press on the grid.
    QTextCursor at(memo.document());
    at.setPosition(4);
    const QRect r = memo.cursorRect(at);
    const QPoint press = memo.viewport()->mapTo(&grid(), r.center() + QPoint(2, 0));
    leaveEditor();

    open(item, TPoint{press.x(), press.y()});
    EXPECT_EQ(memo.textCursor().position(), 4);
    EXPECT_FALSE(memo.textCursor().hasSelection());
    leaveEditor();

    // Without a press point (the keys) everything is selected.
    open(item);
    EXPECT_EQ(memo.textCursor().selectedText(), QStringLiteral("abcdefgh"));
}

TEST_F(InplaceEditTest, ADoubleClickInTheMemoIsTheItemsDoubleClick)
{
    TPlannerItem& item = textItem(QStringLiteral("word"));
    TPlannerItem* clicked = nullptr;
    planner->OnItemDblClick = [&](TCustomPlanner& sender, TPlannerItem& it) {
        EXPECT_EQ(&sender, planner.get());
        clicked = &it;
    };
    open(item);
    QTest::mouseDClick(grid().Memo().viewport(), Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(clicked, &item);
}

TEST_F(InplaceEditTest, AnItemFreedUnderItsEditorIsNeverWritten)
{
    TPlannerItem& item = textItem(QStringLiteral("going"));
    open(item);
    QTest::keyClicks(&grid().Memo(), QStringLiteral("typed"));
    items().Free(&item);
    EXPECT_EQ(editor(), nullptr);
    EXPECT_TRUE(grid().Memo().isHidden());
    leaveEditor();
    EXPECT_EQ(log.filter(QStringLiteral("end")), QStringList{});

    // An end handler that reloads (frees the item it was given) ends the edit cleanly.
    TPlannerItem& other = textItem(QStringLiteral("reloaded"));
    planner->OnItemEndEdit = [this](TCustomPlanner&, TPlannerItem& it) { items().Free(&it); };
    open(other);
    QTest::keyClicks(&grid().Memo(), QStringLiteral("x"));
    leaveEditor();
    EXPECT_EQ(items().Count(), 0);
    EXPECT_EQ(editor(), nullptr);
}

// A planner whose freeing hook does not pass the news on: the editor cannot hear of the
// item going, and must still not write into it.
class TDeafPlanner : public TPlanner
{
public:
    void ItemFreeing(TPlannerItem&) override {}
};

TEST(InplaceEditAlone, AnItemFreedUnheardIsNotWrittenEither)
{
    TDeafPlanner planner;
    planner.resize(600, 400);
    planner.show();
    planner.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&planner));
    int ended = 0;
    planner.OnItemEndEdit = [&](TCustomPlanner&, TPlannerItem&) { ++ended; };
    TPlannerItem& item = planner.Items().Add();
    item.SetItemPos(0);
    item.SetItemBegin(1);
    item.SetItemEnd(3);
    const int line = planner.Grid().PositionToLine(0);
    planner.Grid().StartInplaceEdit(item, planner.Grid().CellRect(line, 1), std::nullopt);
    ASSERT_EQ(planner.Grid().InplaceEditor(), &planner.Grid().Memo());
    QTest::keyClicks(&planner.Grid().Memo(), QStringLiteral("typed"));
    planner.Items().Free(&item);
    EXPECT_EQ(planner.Grid().EditedItem(), nullptr);
    planner.Grid().setFocus();
    QApplication::processEvents();
    EXPECT_EQ(ended, 0);
    EXPECT_EQ(planner.Grid().InplaceEditor(), nullptr);
}

TEST_F(InplaceEditTest, APlannerDestroyedWhileEditingTakesItsEditorsAlong)
{
    // Rich text in the grid: the planner's own editor is lent to the grid meanwhile.
    TPlannerItem& rich = textItem(QStringLiteral("plain"), TPlannerItemEdit::peRichText);
    open(rich);
    ASSERT_EQ(editor(), &planner->RichEdit());
    QTest::keyClicks(&planner->RichEdit().Editor(), QStringLiteral("typed"));
    planner.reset();

    // The memo lent to the header.
    planner = std::make_unique<TPlanner>();
    planner->resize(600, 300);
    planner->Header().SetAutoSize(true);
    planner->show();
    TPlannerItem& head = add(1, 2, 0);
    head.SetInHeader(true);
    QApplication::processEvents();
    planner->HeaderControl().EditHeaderItem(head);
    ASSERT_EQ(grid().InplaceEditor(), &grid().Memo());
    EXPECT_EQ(grid().Memo().parentWidget(), &planner->HeaderControl());
    planner.reset();
}

TEST_F(InplaceEditTest, AFailingHandlerIsShownAndTheEditorStillCloses)
{
    TPlannerItem& item = textItem(QStringLiteral("text"));
    planner->OnItemEndEdit = [](TCustomPlanner&, TPlannerItem&) {
        throw std::runtime_error("The notes cannot be stored.");
    };
    open(item);
    QTest::keyClicks(&grid().Memo(), QStringLiteral("new "));
    leaveEditor();
    EXPECT_EQ(errorBoxes(), 1);
    EXPECT_EQ(editor(), nullptr);
    EXPECT_TRUE(grid().Memo().isHidden());

    // A start handler that fails opens nothing.
    planner->OnItemStartEdit = [](TCustomPlanner&, TPlannerItem&) {
        throw std::runtime_error("Not now.");
    };
    open(item);
    EXPECT_EQ(errorBoxes(), 1);
    EXPECT_EQ(editor(), nullptr);
}

TEST_F(InplaceEditTest, TheHeaderEditsItsItemsWithTheGridsEditors)
{
    planner->Header().SetItemHeight(40);
    planner->Header().SetAutoSize(true);
    TPlannerItem& item = textItem(QStringLiteral("all day"));
    item.SetName(QStringLiteral("hd"));
    item.SetInHeader(true);
    QApplication::processEvents();
    TNuvHeader& header = planner->HeaderControl();
    QWidget* opener = nullptr;
    planner->OnItemStartEdit = [&](TCustomPlanner&, TPlannerItem&) {
        opener = grid().InplaceEditOpener();
    };
    TRect itemRect;
    const TRect section = header.ShownSectionRect(2);
    TPlannerItem* found = nullptr;
    for (int y = 0; y < header.height() && !found; ++y)
        found = header.HeaderItemAt(section.Left + 5, y, &itemRect);
    ASSERT_EQ(found, &item);
    header.EditHeaderItem(item);
    EXPECT_EQ(opener, &header);
    ASSERT_EQ(editor(), &grid().Memo());
    EXPECT_EQ(grid().Memo().parentWidget(), &header);
    // No caption, no pictures: the band is empty.
    EXPECT_EQ(FromQRect(grid().Memo().geometry()),
              Bounds(itemRect.Left + 1, itemRect.Top + 3, itemRect.Width() - 3, 40 - 6));
    QTest::keyClick(&grid().Memo(), Qt::Key_End, Qt::ControlModifier);
    QTest::keyClicks(&grid().Memo(), QStringLiteral(" event"));
    leaveEditor();
    EXPECT_EQ(lines(item), QStringList{QStringLiteral("all day event")});
    EXPECT_EQ(grid().Memo().parentWidget(), &grid());

    // Custom items report the header's rectangle.
    item.SetInplaceEdit(TPlannerItemEdit::peCustom);
    TRect custom;
    planner->OnCustomEdit = [&](TCustomPlanner&, const TRect& r, TPlannerItem&) { custom = r; };
    header.EditHeaderItem(item);
    EXPECT_EQ(custom,
              Rect(itemRect.Left + 3, itemRect.Top + 3, itemRect.Right - 3, itemRect.Top + 40 - 6));
}

} // namespace
