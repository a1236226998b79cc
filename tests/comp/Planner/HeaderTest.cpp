// The position header and footer on a shown planner: sections lined up with the grid's
// position lines in both layouts, merged and scrolled captions, the draw events, the
// line-break escape, zooming, clicks, section dragging, caption editing, items placed in
// the header and the footer's completion bars. Mouse and keys go through QTest to the real
// controls.
#include "PlannerFixture.h"
#include "comp/Planner/PlannerParts.h"
#include "platform/gfx/Canvas.h"

#include <QApplication>
#include <QHelpEvent>
#include <QImage>
#include <QTest>
#include <vector>

namespace {

// Fixture with a shown 600 by 300 planner, seven positions and one caption per day. Section 0 is
// the corner and section k is position k - 1, which is why the tests pass pos + 1 to the header
// and expect ItemPos one lower than the section.
class HeaderTest : public PlannerFixture
{
protected:
    HeaderTest()
    {
        // Each test builds its own planner. It must be shown and exposed before QTest events are
        // sent or widget coordinates are mapped.
        planner = std::make_unique<TPlanner>();
        planner->resize(600, 300);
        planner->SetPositions(7);
        TStringList captions;
        // Eight captions for seven positions: the empty first string goes to the corner section,
        // so MON lands on section 1.
        for (const char* day : {"", "MON", "TUE", "WED", "THU", "FRI", "SAT", "SUN"})
            captions.Add(QString::fromLatin1(day));
        planner->Header().SetCaptions(captions);
        planner->show();
        // EXPECT rather than ASSERT: a window that never appears records a failure without cutting
        // the constructor short.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(planner.get()));
    }

    // Shortcuts to the header and footer controls, the widgets that paint and take the mouse.
    // planner->Header() and planner->Footer() are the settings objects behind them.
    TNuvHeader& header() { return planner->HeaderControl(); }
    TNuvFooter& footer() { return planner->FooterControl(); }

    // Midpoint of a section as currently shown, in header widget coordinates, used as the QTest
    // click point. Integer division rounds down, so a section from 100 to 185 gives x 142. Call it
    // again after anything that resizes sections.
    QPoint center(int section)
    {
        const TRect r = header().ShownSectionRect(section);
        return {(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2};
    }
    // Paints the control off screen. Pixel coordinates in the image are the control's own
    // coordinates, so section rectangles index it directly.
    static QImage render(TCustomControl& control)
    {
        QImage image;
        control.PaintTo(image);
        return image;
    }
    // Converts to TColor so pixels compare directly with clRed, clWhite and the like.
    static TColor at(const QImage& image, int x, int y)
    {
        return FromQColor(image.pixelColor(x, y));
    }
    // Whether any pixel of the rows [top, bottom) between left and right is dark.
    static bool inked(const QImage& image, int left, int right, int top, int bottom)
    {
        // A pixel counts as ink when its lightness is below 80 on the 0 to 255 scale. The scan
        // stops at the first dark pixel. false means every pixel was light, or the range was
        // empty.
        for (int y = top; y < bottom; ++y) {
            for (int x = left; x < right; ++x) {
                if (image.pixelColor(x, y).lightness() < 80)
                    return true;
            }
        }
        return false;
    }
    // The sections the last paint drew, with their rectangles.
    std::vector<std::pair<int, TRect>> drawnSections()
    {
        // A recording draw handler is installed just for this paint. It leaves doDraw alone, so
        // the built-in drawing still runs. The handler is cleared afterwards so later renders
        // don't write into the dead vector. Entries come in paint order, and the tests index them
        // as corner first.
        std::vector<std::pair<int, TRect>> drawn;
        planner->OnPlannerHeaderDraw = [&](TCustomPlanner&, TCanvas&, const TRect& r, int index,
                                           bool&) { drawn.emplace_back(index, r); };
        render(header());
        planner->OnPlannerHeaderDraw = nullptr;
        return drawn;
    }
};

} // namespace

// Both layouts are checked. With the side bar on top the positions run as rows and the header
// turns vertical, so section tops are compared with row tops; with it on the left, lefts are
// compared with column lefts.
TEST_F(HeaderTest, SectionsLineUpWithThePositionLines)
{
    for (TSideBarPosition side : {TSideBarPosition::spLeft, TSideBarPosition::spTop}) {
        SCOPED_TRACE(side == TSideBarPosition::spTop ? "side bar on top" : "side bar left");
        planner->Sidebar().SetPosition(side);
        const bool upright = side == TSideBarPosition::spTop;
        EXPECT_EQ(header().Orientation(),
                  upright ? THeaderOrientation::hoVertical : THeaderOrientation::hoHorizontal);
        for (int pos = 0; pos < planner->Positions(); ++pos) {
            const int line = planner->Grid().PositionToLine(pos);
            const TRect cell =
                upright ? planner->Grid().CellRect(0, line) : planner->Grid().CellRect(line, 0);
            // Grid and header are different widgets, so both start points are mapped into the
            // planner before comparing. The 3-pixel slack allows for borders.
            const QPoint cellStart =
                planner->Grid().mapTo(planner.get(), QPoint(cell.Left, cell.Top));
            const TRect section = header().ShownSectionRect(pos + 1);
            const QPoint sectionStart =
                header().mapTo(planner.get(), QPoint(section.Left, section.Top));
            SCOPED_TRACE(pos);
            if (upright)
                EXPECT_NEAR(sectionStart.y(), cellStart.y(), 3);
            else
                EXPECT_NEAR(sectionStart.x(), cellStart.x(), 3);
            // The hit test must agree with the shown rectangle: a point 4 pixels inside returns
            // the same section.
            EXPECT_EQ(header().ShownSectionAt(section.Left + 4, section.Top + 4), pos + 1);
        }
    }
}

// A "#" caption joins the section before it. Mon, # and # draw as one section with index 1, from
// section 1's left edge to section 3's right edge, and the next drawn section is 4 (Thu).
TEST_F(HeaderTest, HashCaptionsMergeIntoTheSectionBefore)
{
    TStringList captions;
    for (const char* text : {"", "Mon", "#", "#", "Thu"})
        captions.Add(QString::fromLatin1(text));
    planner->Header().SetCaptions(captions);
    const auto drawn = drawnSections();
    ASSERT_GE(drawn.size(), 3u);
    EXPECT_EQ(drawn[1].first, 1);
    EXPECT_EQ(drawn[1].second.Left, header().ShownSectionRect(1).Left);
    EXPECT_EQ(drawn[1].second.Right, header().ShownSectionRect(3).Right);
    EXPECT_EQ(drawn[2].first, 4);
}

// Seven positions at 150 pixels cannot fit in 600, so the grid scrolls. With LeftCol 4 the header
// offset is 3, and after the corner the first section drawn is 4. It starts exactly where the
// corner ends, with no gap for the scrolled-off sections.
TEST_F(HeaderTest, ScrolledGridShowsTheCornerThenTheFirstVisiblePosition)
{
    planner->SetPositionWidth(150);
    planner->Grid().SetLeftCol(4);
    ASSERT_EQ(planner->Grid().LeftCol(), 4);
    EXPECT_EQ(header().ScrollOffset(), 3);
    const auto drawn = drawnSections();
    ASSERT_GE(drawn.size(), 2u);
    EXPECT_EQ(drawn[0].first, 0);
    EXPECT_EQ(drawn[1].first, 4);
    EXPECT_EQ(drawn[1].second.Left, header().Section(0).Width());
}

// Only section 2 is taken over. Clearing doDraw skips the built-in caption and edge, so every
// pixel of that section stays red, while section 3 still gets its caption.
TEST_F(HeaderTest, DrawEventCanTakeOverASection)
{
    planner->Header().SetColorTo(clNone);
    planner->OnPlannerHeaderDraw = [](TCustomPlanner&, TCanvas& canvas, const TRect& r, int index,
                                      bool& doDraw) {
        if (index != 2)
            return;
        canvas.Brush().SetColor(clRed);
        canvas.FillRect(r);
        doDraw = false;
    };
    const QImage image = render(header());
    const TRect taken = header().ShownSectionRect(2);
    const TRect drawn = header().ShownSectionRect(3);
    // Neither caption nor raised edge on the taken section; both on its neighbour.
    for (int x = taken.Left; x < taken.Right; ++x)
        for (int y = taken.Top; y < taken.Bottom; ++y)
            ASSERT_EQ(at(image, x, y), clRed) << x << "," << y;
    EXPECT_TRUE(inked(image, drawn.Left + 2, drawn.Right - 2, 2, 30));
}

// The source text holds a backslash followed by n, not a newline character; the header turns that
// pair into a line break.
TEST_F(HeaderTest, LineBreakEscapeDrawsTwoLinesFromTheTop)
{
    planner->Header().SetHeight(48);
    planner->Header().SetTextHeight(48);
    planner->Header().Captions().Put(1, QStringLiteral("AB\\nCD"));
    planner->Header().Captions().Put(2, QStringLiteral("AB"));
    const QImage image = render(header());
    const TRect two = header().ShownSectionRect(1);
    const TRect one = header().ShownSectionRect(2);
    // Two lines start at the top and reach below the middle; one line sits in the middle.
    EXPECT_TRUE(inked(image, two.Left + 3, two.Right - 3, 2, 10));
    // In a 48-pixel section, two lines start near the top and reach past row 22. A single line is
    // centred: nothing in rows 2 to 12, ink in rows 18 to 30.
    EXPECT_TRUE(inked(image, two.Left + 3, two.Right - 3, 22, 34));
    EXPECT_FALSE(inked(image, one.Left + 3, one.Right - 3, 2, 12));
    EXPECT_TRUE(inked(image, one.Left + 3, one.Right - 3, 18, 30));
}

// Zoom is on because the zoom width differs from the position width. A click on section 2 widens
// position 1 from 50 to 120 in both grid and header and sets ZoomCol 2. A second click restores 50
// and resets ZoomCol to -1. The events get the position, one less than the section.
TEST_F(HeaderTest, ZoomWidensAndRestoresAPosition)
{
    planner->SetPositionWidth(50);
    planner->SetPositionZoomWidth(120);
    ASSERT_TRUE(header().Zoom());
    std::vector<std::pair<int, bool>> before, after;
    bool allow = true;
    planner->OnPlannerBeforePositionZoom = [&](TCustomPlanner&, int pos, bool in, bool& ok) {
        before.emplace_back(pos, in);
        ok = allow;
    };
    planner->OnPlannerPositionZoom = [&](TCustomPlanner&, int pos, bool in) {
        after.emplace_back(pos, in);
    };

    QTest::mouseClick(&header(), Qt::LeftButton, {}, center(2));
    EXPECT_EQ(planner->Grid().PositionExtent(1), 120);
    EXPECT_EQ(header().Section(2).Width(), 120);
    EXPECT_EQ(header().ZoomCol(), 2);
    // The zoom survives the grid laying out its positions again.
    planner->resize(620, 300);
    EXPECT_EQ(planner->Grid().PositionExtent(1), 120);

    QTest::mouseClick(&header(), Qt::LeftButton, {}, center(2));
    EXPECT_EQ(planner->Grid().PositionExtent(1), 50);
    EXPECT_EQ(header().ZoomCol(), -1);
    ASSERT_EQ(after.size(), 2u);
    EXPECT_EQ(after[0], std::make_pair(1, true));
    EXPECT_EQ(after[1], std::make_pair(1, false));

    // With the before-event refusing, the third click still asks (before has 3 entries) but
    // nothing widens and no after-event fires.
    allow = false;
    QTest::mouseClick(&header(), Qt::LeftButton, {}, center(3));
    EXPECT_EQ(planner->Grid().PositionExtent(2), 50);
    EXPECT_EQ(header().ZoomCol(), -1);
    EXPECT_EQ(before.size(), 3u);
    EXPECT_EQ(after.size(), 2u);
}

// Each button reaches its own event with the section index. A double click may also report a
// single click on section 2, so counts are taken per kind and section rather than in total. A
// right click must not count as a left click on section 5.
TEST_F(HeaderTest, ClicksReachThePlannerWithTheSection)
{
    std::vector<std::pair<const char*, int>> calls;
    planner->OnHeaderClick = [&](TCustomPlanner& s, int i) {
        EXPECT_EQ(&s, planner.get());
        calls.emplace_back("click", i);
    };
    planner->OnHeaderRightClick = [&](TCustomPlanner&, int i) { calls.emplace_back("right", i); };
    planner->OnHeaderDblClick = [&](TCustomPlanner&, int i) { calls.emplace_back("double", i); };

    QTest::mouseClick(&header(), Qt::LeftButton, {}, center(3));
    QTest::mouseClick(&header(), Qt::RightButton, {}, center(5));
    QTest::mouseDClick(&header(), Qt::LeftButton, {}, center(2));
    auto count = [&](const char* kind, int section) {
        int n = 0;
        for (const auto& [k, s] : calls)
            n += QByteArray(k) == kind && s == section;
        return n;
    };
    EXPECT_EQ(count("click", 3), 1);
    EXPECT_EQ(count("right", 5), 1);
    EXPECT_EQ(count("double", 2), 1);
    EXPECT_EQ(count("click", 5), 0);
}

TEST_F(HeaderTest, ThrowingHandlerStaysInTheHeader)
{
    // An exception from the click handler must be caught inside the header's mouse handling and
    // not escape the event.
    planner->OnHeaderClick = [](TCustomPlanner&, int) { throw std::runtime_error("handler"); };
    EXPECT_NO_THROW(QTest::mouseClick(&header(), Qt::LeftButton, {}, center(1)));
}

TEST_F(HeaderTest, DraggingASectionMovesThePosition)
{
    // The item sits at position 0, which is section 1, the section that gets dragged.
    planner->Header().SetDragDrop(true);
    TPlannerItem& item = add(2, 4, 0);
    std::vector<std::pair<int, int>> drops;
    planner->OnHeaderDragDrop = [&](TCustomPlanner&, int from, int to) {
        drops.emplace_back(from, to);
    };

    // Onto itself: nothing happens.
    QTest::mousePress(&header(), Qt::LeftButton, {}, center(1));
    // The press alone records the dragged section; releasing on the same section reports no drop.
    EXPECT_EQ(header().DragSection(), 1);
    QTest::mouseRelease(&header(), Qt::LeftButton, {}, center(1));
    EXPECT_TRUE(drops.empty());

    QTest::mousePress(&header(), Qt::LeftButton, {}, center(1));
    QTest::mouseMove(&header(), center(3));
    QTest::mouseRelease(&header(), Qt::LeftButton, {}, center(3));
    ASSERT_EQ(drops.size(), 1u);
    EXPECT_EQ(drops[0], std::make_pair(1, 3));
    // Dropping section 1 on section 3 moves position 0 to position 2 and takes its items along.
    // Captions move like a list entry: MON goes to 3 and TUE shifts down to 1, so this is not a
    // swap.
    EXPECT_EQ(item.ItemPos(), 2);
    EXPECT_EQ(planner->Header().Captions()[3], QStringLiteral("MON"));
    EXPECT_EQ(planner->Header().Captions()[1], QStringLiteral("TUE"));
    EXPECT_EQ(header().Section(3).Text(), QStringLiteral("MON"));
    EXPECT_EQ(header().DragSection(), -1);
}

TEST_F(HeaderTest, CaptionEditing)
{
    struct Case
    {
        const char* name;
        bool readOnly;
        Qt::Key key;
        const char* expected;
        int endEdits;
    };
    // Enter commits the typed text and fires the end-edit event once. Escape drops it without that
    // event. A read-only header opens no editor at all.
    const Case cases[] = {
        {"Enter takes the text", false, Qt::Key_Return, "Xyz", 1},
        {"Escape drops it", false, Qt::Key_Escape, "TUE", 0},
        {"read-only opens no editor", true, Qt::Key_Return, "TUE", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Caption 2 is reset each round because the Enter case leaves "Xyz" behind.
        planner->Header().Captions().Put(2, QStringLiteral("TUE"));
        planner->Header().SetReadOnly(c.readOnly);
        int starts = 0;
        int ends = 0;
        planner->OnHeaderStartEdit = [&](TCustomPlanner&, int section, QString& text) {
            EXPECT_EQ(section, 2);
            EXPECT_EQ(text, QStringLiteral("TUE"));
            ++starts;
        };
        planner->OnHeaderEndEdit = [&](TCustomPlanner&, int section, QString&) {
            EXPECT_EQ(section, 2);
            ++ends;
        };
        QTest::mouseClick(&header(), Qt::LeftButton, {}, center(2));
        QWidget* editor = header().CaptionEditor();
        if (c.readOnly) {
            EXPECT_EQ(editor, nullptr);
            EXPECT_EQ(starts, 0);
        } else {
            ASSERT_NE(editor, nullptr);
            EXPECT_TRUE(editor->isVisible());
            EXPECT_EQ(starts, 1);
            QTest::keyClicks(editor, QStringLiteral("Xyz"));
            QTest::keyClick(editor, c.key);
            // In both editing cases the key closes the editor: the header no longer returns it and
            // the widget is hidden.
            EXPECT_EQ(header().CaptionEditor(), nullptr);
            EXPECT_FALSE(editor->isVisible());
        }
        EXPECT_EQ(planner->Header().Captions()[2], QString::fromLatin1(c.expected));
        EXPECT_EQ(header().Section(2).Text(), QString::fromLatin1(c.expected));
        EXPECT_EQ(ends, c.endEdits);
    }
}

TEST_F(HeaderTest, ItemsInTheHeaderArePaintedAndSelected)
{
    // Items in the header sit below the 32-pixel caption band. With a 20-pixel item height this
    // header item spans rows 32 to 52, inset 2 pixels from the section's left. Row 56 is below it
    // and finds nothing.
    planner->Header().SetHeight(64);
    planner->Header().SetTextHeight(32);
    planner->Header().SetItemHeight(20);
    TPlannerItem& item = add(0, 1, 1);
    item.SetColor(clLime);
    item.SetColorTo(clNone);
    item.SetInHeader(true);

    TRect r;
    const TRect section = header().ShownSectionRect(2);
    TPlannerItem* found = header().HeaderItemAt(section.Left + 10, 40, &r);
    ASSERT_EQ(found, &item);
    EXPECT_EQ(r.Top, 32);
    EXPECT_EQ(r.Bottom, 52);
    EXPECT_EQ(r.Left, section.Left + 2);
    EXPECT_EQ(header().HeaderItemAt(section.Left + 10, 56), nullptr);

    const QImage image = render(header());
    EXPECT_EQ(at(image, (r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2), clLime);
    // Below the item the header's own background shows again.
    EXPECT_NE(at(image, (r.Left + r.Right) / 2, r.Bottom + 4), clLime);

    int clicked = 0;
    planner->OnItemLeftClick = [&](TCustomPlanner&, TPlannerItem& i) {
        EXPECT_EQ(&i, &item);
        ++clicked;
    };
    // A click on the header item fires the item click event and makes it the planner's selected
    // item.
    QTest::mouseClick(&header(), Qt::LeftButton, {}, QPoint(section.Left + 10, 40));
    EXPECT_EQ(clicked, 1);
    EXPECT_TRUE(item.Selected());
    EXPECT_EQ(planner->Items().Selected(), &item);
}

TEST_F(HeaderTest, FooterShowsCompletionBarsAndIgnoresTheMouse)
{
    TPlannerFooter& f = planner->Footer();
    f.SetVisible(true);
    f.SetHeight(30);
    // With custom completion values, each footer caption is read as a percentage. "75" draws a bar
    // three quarters across section 1 and "10" a tenth across section 2.
    f.SetCustomCompletionValue(true);
    f.SetShowCompletion(true);
    f.SetColorTo(clNone);
    f.Completion().SetShowGradient(false);
    f.Completion().SetShowPercentage(false);
    f.Completion().SetCompletionSmooth(true);
    f.Completion().SetBackgroundColor(clWhite);
    f.Captions().Put(1, QStringLiteral("75"));
    f.Captions().Put(2, QStringLiteral("10"));

    const QImage image = render(footer());
    const TRect s1 = footer().ShownSectionRect(1);
    const TRect s2 = footer().ShownSectionRect(2);
    const int y = (s1.Top + s1.Bottom) / 2;
    // Maps a share of the bar to an x inside 6-pixel margins. For a 112-wide section starting at
    // 0, share 0.5 gives 6 + 50 = 56.
    auto across = [](const TRect& s, double share) {
        return s.Left + 6 + int((s.Width() - 12) * share);
    };
    // 75 lies above Level1Perc (70): level 1's colour up to three quarters.
    EXPECT_EQ(at(image, across(s1, 0.5), y), clYellow);
    EXPECT_EQ(at(image, across(s1, 0.9), y), clWhite);
    EXPECT_EQ(at(image, across(s2, 0.05), y), clLime);
    EXPECT_EQ(at(image, across(s2, 0.5), y), clWhite);

    // Zoom and caption editing are both set up so a footer click could trigger them, yet the
    // footer must do neither.
    planner->SetPositionWidth(50);
    planner->SetPositionZoomWidth(120);
    planner->Header().SetReadOnly(false);
    bool zoomed = false;
    planner->OnPlannerPositionZoom = [&](TCustomPlanner&, int, bool) { zoomed = true; };
    const TRect s = footer().ShownSectionRect(2);
    QTest::mouseClick(&footer(), Qt::LeftButton, {},
                      QPoint((s.Left + s.Right) / 2, (s.Top + s.Bottom) / 2));
    EXPECT_FALSE(zoomed);
    EXPECT_EQ(footer().CaptionEditor(), nullptr);
}

TEST_F(HeaderTest, GroupCaptionsSpanTheirPositions)
{
    planner->Header().SetColorTo(clNone);
    planner->Header().SetHeight(48);
    planner->Header().SetTextHeight(32);
    // Groups of two positions: Week A covers sections 1 and 2, Week B sections 3 and 4.
    planner->SetPositionGroup(2);
    TStringList groups;
    groups.Add(QStringLiteral("Week A"));
    groups.Add(QStringLiteral("Week B"));
    planner->Header().SetGroupCaptions(groups);
    const QImage image = render(header());
    // ColorToRGB turns a system colour into plain RGB so it compares with rendered pixels.
    const TColor face = ColorToRGB(header().Color());
    const TRect first = header().ShownSectionRect(1);
    const TRect second = header().ShownSectionRect(2);
    // Inside a group's box the border between its positions is not drawn; the box ends
    // with the group's last position.
    EXPECT_EQ(at(image, first.Right - 1, 8), face);
    EXPECT_NE(at(image, second.Right - 1, 8), face);
    EXPECT_NE(at(image, first.Right - 1, 24), face);
    // The group caption is written in the upper band, the position captions below it.
    EXPECT_TRUE(inked(image, first.Left + 2, second.Right - 2, 2, 14));
    EXPECT_TRUE(inked(image, first.Left + 2, first.Right - 2, 18, 46));
}

TEST_F(HeaderTest, FixedStripUnderThePositionSections)
{
    planner->Header().SetColorTo(clNone);
    header().SetFixedColor(clRed);
    header().SetFixedHeight(5);
    // The 5-pixel strip runs along the bottom of position sections only, never the corner, and
    // goes away with SetShowFixed(false).
    QImage image = render(header());
    const TRect corner = header().ShownSectionRect(0);
    const TRect position = header().ShownSectionRect(2);
    EXPECT_EQ(at(image, (position.Left + position.Right) / 2, position.Bottom - 2), clRed);
    EXPECT_NE(at(image, (corner.Left + corner.Right) / 2, corner.Bottom - 2), clRed);

    header().SetShowFixed(false);
    image = render(header());
    EXPECT_NE(at(image, (position.Left + position.Right) / 2, position.Bottom - 2), clRed);
}

TEST_F(HeaderTest, HintsComeFromTheHeaderHintEvent)
{
    std::vector<int> asked;
    planner->OnHeaderHint = [&](TCustomPlanner&, int section, QString& hint) {
        asked.push_back(section);
        if (section == 3)
            hint = QStringLiteral("Wednesday");
    };
    for (int section : {3, 4}) {
        // A tooltip event is sent straight to the header for each section. The hint event is asked
        // every time, in that order, even when it leaves the hint empty.
        QHelpEvent help(QEvent::ToolTip, center(section), header().mapToGlobal(center(section)));
        QApplication::sendEvent(&header(), &help);
    }
    EXPECT_EQ(asked, (std::vector<int>{3, 4}));
}

TEST_F(HeaderTest, ZoomCursorsFollowThePositionWidth)
{
    planner->SetPositionWidth(50);
    planner->SetPositionZoomWidth(120);
    QTest::mouseMove(&header(), center(2));
    // Over an unzoomed position the cursor offers zoom in. Once that position is zoomed it offers
    // zoom out, and the corner, which cannot zoom, keeps the default.
    EXPECT_EQ(header().ShownCursor(), crZoomIn);
    QTest::mouseClick(&header(), Qt::LeftButton, {}, center(2));
    QTest::mouseMove(&header(), center(2) + QPoint(1, 0));
    EXPECT_EQ(header().ShownCursor(), crZoomOut);
    QTest::mouseMove(&header(), center(0));
    EXPECT_EQ(header().ShownCursor(), crDefault);
}

TEST_F(HeaderTest, DroppingThePlannersItemPlacesItInTheHeader)
{
    // The drop moves the planner's selected item, so it is selected first.
    TPlannerItem& item = add(2, 4, 0);
    planner->Items().SetSelected(&item);
    std::vector<int> overs;
    std::vector<int> drops;
    std::vector<bool> offered;
    planner->OnDragOverHeader = [&](TCustomPlanner&, QWidget*, int section, TDragState,
                                    bool& accept) {
        overs.push_back(section);
        offered.push_back(accept);
    };
    planner->OnDragDropHeader = [&](TCustomPlanner&, QWidget*, int section) {
        drops.push_back(section);
    };
    // The drag handlers are called directly with the planner as source. The drag-over event sees
    // accept as offered (true). The drop on section 4 puts the item into the header at position 3.
    TControlDragSupport& target = header().DragSupport();
    ASSERT_TRUE(target.OnDragOver && target.OnDragDrop);
    const QPoint p = center(4);
    bool accept = true;
    target.OnDragOver(header(), planner.get(), p.x(), p.y(), TDragState::dsDragMove, accept);
    EXPECT_TRUE(accept);
    target.OnDragDrop(header(), planner.get(), p.x(), p.y());
    EXPECT_EQ(overs, std::vector<int>{4});
    EXPECT_EQ(offered, std::vector<bool>{true});
    EXPECT_EQ(drops, std::vector<int>{4});
    EXPECT_TRUE(item.InHeader());
    EXPECT_EQ(item.ItemPos(), 3);

    // Anything else is refused, and the footer takes no drops.
    QWidget stranger;
    accept = true;
    target.OnDragOver(header(), &stranger, p.x(), p.y(), TDragState::dsDragMove, accept);
    EXPECT_FALSE(accept);
    EXPECT_FALSE(footer().DragSupport().OnDragOver);
}

TEST_F(HeaderTest, OuterEdgeSizesTheHeaderWhenAllowed)
{
    // The edge point is the header's bottom pixel row. Dragging it down to row 49 gives height 50,
    // row 49 plus one, only when resizing is allowed; otherwise the height stays 32. The height is
    // reset each round.
    const int bottom = header().height() - 1;
    const QPoint edge(center(2).x(), bottom);
    for (bool allowed : {false, true}) {
        SCOPED_TRACE(allowed);
        planner->Header().SetHeight(32);
        planner->Header().SetAllowResize(allowed);
        QTest::mousePress(&header(), Qt::LeftButton, {}, edge);
        QTest::mouseMove(&header(), QPoint(edge.x(), 49));
        QTest::mouseRelease(&header(), Qt::LeftButton, {}, QPoint(edge.x(), 49));
        EXPECT_EQ(planner->Header().Height(), allowed ? 50 : 32);
    }
    EXPECT_EQ(header().height(), 50);
}
