// The frame around the planner's grid: the caption strip (gradient, OnPlannerCaptionDraw,
// mini-HTML anchors with the hand cursor and their enter, exit and click events), the
// navigator buttons (arrows, hints, clicks reaching the period events) and where caption,
// header, buttons, footer and grid are placed.
#include "PlannerFixture.h"
#include "comp/NuvEdBtn/NuvSpeedButton.h"
#include "comp/Planner/PlannerParts.h"
#include "platform/gfx/Canvas.h"

#include <QApplication>
#include <QImage>
#include <QTest>
#include <stdexcept>
#include <vector>

namespace {

class Caption : public PlannerFixture
{
protected:
    Caption()
    {
        // The planner is shown at 400 × 300; the placement test reckons every rectangle from these
        // numbers.
        planner->resize(400, 300);
        planner->show();
    }

    TPlannerPanel& strip() { return planner->CaptionPanel(); }
    static TColor at(const QImage& image, int x, int y)
    {
        return FromQColor(image.pixelColor(x, y));
    }
    // The x range of the strip's middle line that hits the anchor.
    std::pair<int, int> anchorSpan()
    {
        // The scan walks the middle row one pixel at a time and returns (-1, -1) when no pixel
        // hits an anchor.
        const int y = strip().height() / 2;
        int first = -1;
        int last = -1;
        for (int x = 0; x < strip().width(); ++x) {
            if (!strip().AnchorAt(x, y).isEmpty()) {
                if (first < 0)
                    first = x;
                last = x;
            }
        }
        return {first, last};
    }

    struct Seen
    {
        QString what;
        QString anchor;
    };
    std::vector<Seen> events;
    void listen()
    {
        // Each handler appends its event kind and anchor string in order, so tests can check both
        // the sequence and the count.
        planner->OnCaptionAnchorEnter = [this](TCustomPlanner&, int, int, const QString& a) {
            events.push_back({"enter", a});
        };
        planner->OnCaptionAnchorExit = [this](TCustomPlanner&, int, int, const QString& a) {
            events.push_back({"exit", a});
        };
        planner->OnCaptionAnchorClick = [this](TCustomPlanner&, int, int, const QString& a) {
            events.push_back({"click", a});
        };
    }
};

// Ink of a button picture: pixels darker than the face.
int darkPixels(const QImage& image, int x0, int x1)
{
    // Counts pixels with lightness below 60 in columns x0 to x1 - 1, over the full height of the
    // image.
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = x0; x < x1; ++x)
            n += image.pixelColor(x, y).lightness() < 60;
    return n;
}

} // namespace

TEST_F(Caption, GradientRunsFromBackgroundToBackgroundTo)
{
    // An empty title leaves only the background in row 5, where the colours are sampled.
    planner->Caption().SetTitle(QString());
    planner->Caption().SetBackground(clRed);
    planner->Caption().SetBackgroundTo(clBlue);
    QImage image;
    strip().PaintTo(image);
    const QColor left = image.pixelColor(0, 5);
    const QColor right = image.pixelColor(image.width() - 1, 5);
    // The left edge is nearly pure red and the right edge nearly pure blue, with red at about half
    // (128 ± 20) in the middle, so the strip blends between the two.
    EXPECT_GT(left.red(), 240);
    EXPECT_LT(left.blue(), 15);
    EXPECT_GT(right.blue(), 240);
    EXPECT_LT(right.red(), 15);
    const QColor middle = image.pixelColor(image.width() / 2, 5);
    EXPECT_NEAR(middle.red(), 128, 20);

    // Without an end colour the strip is plain.
    planner->Caption().SetBackgroundTo(clNone);
    strip().PaintTo(image);
    // With clNone as the end colour, the right edge equals Background exactly.
    EXPECT_EQ(at(image, image.width() - 1, 5), clRed);
}

TEST_F(Caption, TitleIsDrawnInTheCaptionFontUnlessTheEventSaysNo)
{
    planner->Caption().SetTitle(QStringLiteral("Planner"));
    planner->Caption().SetBackground(clBlack);
    planner->Caption().SetBackgroundTo(clNone);
    planner->Caption().Font().SetColor(clWhite);
    QImage image;
    strip().PaintTo(image);
    // White text on black: more than 20 pixels brighter than 200 show that the title was drawn.
    int bright = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            bright += image.pixelColor(x, y).lightness() > 200;
    EXPECT_GT(bright, 20);

    // The handler fills the rectangle with lime and sets doDraw to false. Lime at both the corner
    // and the centre shows that neither background nor title was drawn over it.
    planner->OnPlannerCaptionDraw = [](TCustomPlanner&, TCanvas& canvas, const TRect& r,
                                       bool& doDraw) {
        canvas.Brush().SetColor(clLime);
        canvas.FillRect(r);
        doDraw = false;
    };
    strip().PaintTo(image);
    EXPECT_EQ(at(image, 0, 0), clLime);
    EXPECT_EQ(at(image, image.width() / 2, image.height() / 2), clLime);
}

TEST_F(Caption, AnchorHoverGivesTheHandAndEventsAndAClick)
{
    listen();
    planner->Caption().SetTitle(QStringLiteral("Go to <a href=\"today\">today</a> now"));
    const auto [first, last] = anchorSpan();
    // "Go to " comes before the anchor, so the anchor cannot start at x 0, and it must span more
    // than 5 pixels.
    ASSERT_GT(first, 0);
    ASSERT_GT(last, first + 5);
    const int y = strip().height() / 2;
    // Plain text before the anchor is not one.
    EXPECT_TRUE(strip().AnchorAt(first - 3, y).isEmpty());

    // first + 2 lies inside the anchor, so the cursor turns to the hand and one enter is raised.
    QTest::mouseMove(&strip(), QPoint(first + 2, y));
    EXPECT_EQ(strip().Cursor(), crHandPoint);
    QTest::mouseMove(&strip(), QPoint(first + 4, y));
    ASSERT_EQ(events.size(), 1u) << "moving within the anchor raises no second enter";
    EXPECT_EQ(events[0].what, "enter");
    EXPECT_EQ(events[0].anchor, "today");

    // A press and release inside the anchor make exactly one click event.
    QTest::mousePress(&strip(), Qt::LeftButton, {}, QPoint(first + 4, y));
    QTest::mouseRelease(&strip(), Qt::LeftButton, {}, QPoint(first + 4, y));
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[1].what, "click");
    EXPECT_EQ(events[1].anchor, "today");

    // x 2 lies left of the anchor, so the default cursor returns and one exit is raised.
    QTest::mouseMove(&strip(), QPoint(2, y));
    EXPECT_EQ(strip().Cursor(), crDefault);
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[2].what, "exit");
    EXPECT_EQ(events[2].anchor, "today");

    // A press beside the anchor clicks nothing.
    QTest::mousePress(&strip(), Qt::LeftButton, {}, QPoint(2, y));
    EXPECT_EQ(events.size(), 3u);
}

TEST_F(Caption, LeavingTheStripExitsTheAnchorAndHandlersCannotEscape)
{
    listen();
    planner->Caption().SetTitle(QStringLiteral("<a href=\"x\">here</a>"));
    const auto [first, last] = anchorSpan();
    ASSERT_GE(first, 0);
    const int y = strip().height() / 2;
    QTest::mouseMove(&strip(), QPoint(first + 2, y));
    // Leave is sent while the mouse is still over the anchor, so the recorded events are enter and
    // then exit.
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(&strip(), &leave);
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[1].what, "exit");
    EXPECT_EQ(strip().Cursor(), crDefault);

    // The throwing handler checks that a failure inside the click event does not escape the mouse
    // press.
    planner->OnCaptionAnchorClick = [](TCustomPlanner&, int, int, const QString&) {
        throw std::runtime_error("handler failed");
    };
    EXPECT_NO_THROW(QTest::mousePress(&strip(), Qt::LeftButton, {}, QPoint(first + 2, y)));
}

TEST_F(Caption, NavigatorButtonsCallThePeriodEventsAndShowArrows)
{
    int prev = 0;
    int next = 0;
    planner->OnPlannerPrev = [&prev](TCustomPlanner&) { ++prev; };
    planner->OnPlannerNext = [&next](TCustomPlanner&) { ++next; };
    QTest::mouseClick(&planner->PrevButton(), Qt::LeftButton);
    EXPECT_EQ(prev, 1);
    EXPECT_EQ(next, 0);
    QTest::mouseClick(&planner->NextButton(), Qt::LeftButton);
    EXPECT_EQ(next, 1);

    // The arrows: the previous one is broad at its right, the next one at its left.
    planner->Header().SetHeight(20);
    for (bool isNext : {false, true}) {
        SCOPED_TRACE(isNext ? "next" : "previous");
        TNuvSpeedButton& button = isNext ? planner->NextButton() : planner->PrevButton();
        QImage image;
        button.PaintTo(image);
        const int w = image.width();
        ASSERT_GT(darkPixels(image, 0, w), 8);
        int leftmost = w;
        int rightmost = -1;
        for (int x = 0; x < w; ++x)
            if (darkPixels(image, x, x + 1) > 0 && darkPixels(image, x, x + 1) < 9) {
                leftmost = std::min(leftmost, x);
                rightmost = std::max(rightmost, x);
            }
        ASSERT_LT(leftmost, rightmost);
        const int atLeft = darkPixels(image, leftmost, leftmost + 1);
        const int atRight = darkPixels(image, rightmost, rightmost + 1);
        if (isNext)
            EXPECT_GT(atLeft, atRight);
        else
            EXPECT_LT(atLeft, atRight);
    }

    // A failing period handler does not escape the click.
    planner->OnPlannerNext = [](TCustomPlanner&) { throw std::runtime_error("no next"); };
    EXPECT_NO_THROW(QTest::mouseClick(&planner->NextButton(), Qt::LeftButton));
}

TEST_F(Caption, NavigatorHintsFollowShowHint)
{
    TNavigatorButtons& nav = planner->NavigatorButtons();
    nav.SetPrevHint(QStringLiteral("Previous week"));
    nav.SetNextHint(QStringLiteral("Next week"));
    // Hints are set, but no tooltip appears until ShowHint is turned on.
    EXPECT_TRUE(planner->PrevButton().toolTip().isEmpty());
    nav.SetShowHint(true);
    EXPECT_EQ(planner->PrevButton().toolTip(), "Previous week");
    EXPECT_EQ(planner->NextButton().toolTip(), "Next week");
}

TEST_F(Caption, PartsArePlacedAroundTheGrid)
{
    planner->Header().SetHeight(20);
    planner->Header().SetFlat(true);
    planner->Footer().SetVisible(true);
    planner->Footer().SetHeight(18);
    struct Case
    {
        const char* what;
        bool caption;
        bool navigator;
    };
    const Case cases[] = {
        {"caption and buttons", true, true},
        {"no caption: the header starts at the top", false, true},
        {"no buttons: the header spans the width", true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        planner->Caption().SetVisible(c.caption);
        planner->NavigatorButtons().SetVisible(c.navigator);
        // The caption is above everything when it is visible, so the header and buttons start at
        // its height.
        const int top = c.caption ? planner->Caption().Height() : 0;
        EXPECT_EQ(planner->CaptionPanel().isVisible(), c.caption);
        const QRect header = planner->HeaderControl().geometry();
        EXPECT_EQ(header.top(), top);
        EXPECT_EQ(header.height(), 20);
        // The header begins after the 16-pixel previous button and is 366 wide, ending at 382. The
        // next button starts at 384.
        EXPECT_EQ(header.left(), c.navigator ? 16 : 0);
        EXPECT_EQ(header.width(), c.navigator ? 400 - 34 : 400);
        EXPECT_EQ(planner->PrevButton().isVisible(), c.navigator);
        EXPECT_EQ(planner->NextButton().isVisible(), c.navigator);
        if (c.navigator) {
            EXPECT_EQ(planner->PrevButton().geometry(), QRect(0, top, 16, 20));
            EXPECT_EQ(planner->NextButton().geometry(), QRect(400 - 16, top, 16, 20));
        }
        // The footer sits at the bottom edge: 300 - 18 = 282.
        EXPECT_EQ(planner->FooterControl().geometry(), QRect(0, 300 - 18, 400, 18));
        // The grid fills the space between header and footer. With no caption that is from y 20
        // down to 282, a height of 262.
        EXPECT_EQ(planner->Grid().geometry(), QRect(0, top + 20, 400, 300 - top - 20 - 18));
    }
}
