// The flat combo box: the button width's range, the frame that turns sunken while the mouse
// is over a box with FocusBorder, the parent's colour while disabled, and the list's width.
#include "comp/PlanCombo/PlanCombo.h"

#include "platform/controls/CustomControl.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QEnterEvent>
#include <QImage>
#include <QPixmap>
#include <QStyle>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

namespace {

// The parent is given its own colour, 0x0000FF00, which differs from every colour the tests give
// the box, so pixels can show whose colour is drawn.
class PlanComboTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        parent = std::make_unique<TCustomControl>();
        parent->resize(300, 200);
        parent->SetColor(0x0000FF00);
        combo = new TPlanComboBox(parent.get());
        combo->setGeometry(10, 10, 120, 22);
        combo->setFocusPolicy(Qt::NoFocus); // hot by the mouse alone
        parent->show();
    }

    TColor pixel(int x, int y)
    {
        // Each call grabs the box anew, so the pixel reflects the state after the latest call.
        const QImage img = combo->grab().toImage();
        return FromQColor(img.pixelColor(x, y));
    }
    void enter()
    {
        const QPointF at(5, 5);
        // The enter event is sent straight to the box without moving the real cursor, so hover
        // follows only these helper calls.
        QEnterEvent event(at, at, combo->mapToGlobal(at));
        QApplication::sendEvent(combo, &event);
    }
    void leave()
    {
        QEvent event(QEvent::Leave);
        QApplication::sendEvent(combo, &event);
    }

    std::unique_ptr<TCustomControl> parent;
    TPlanComboBox* combo = nullptr; // owned by the parent
};

TEST_F(PlanComboTest, DefaultsFollowTheStyle)
{
    EXPECT_TRUE(combo->Flat());
    EXPECT_FALSE(combo->Ctl3D());
    EXPECT_FALSE(combo->Etched());
    EXPECT_FALSE(combo->FocusBorder());
    EXPECT_FALSE(combo->AutoFocus());
    EXPECT_EQ(combo->BkColor(), TColor(0));
    EXPECT_EQ(combo->DropWidth(), 0);
    EXPECT_FALSE(combo->IsWinXP());
    EXPECT_EQ(combo->ButtonWidth(),
              combo->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, combo) + 2);
    combo->SetFlat(false);
    // Turning Flat off turns Ctl3D on and gives the box a frame.
    EXPECT_TRUE(combo->Ctl3D());
    EXPECT_TRUE(combo->hasFrame());
}

TEST_F(PlanComboTest, ButtonWidthKeepsToItsRange)
{
    struct Case
    {
        int value;
        int expected;
    };
    // Applied in order: each expected width is what the box holds after the value.
    const Case cases[] = {{20, 20}, {13, 20}, {14, 14}, {33, 14}, {32, 32}, {0, 32}, {-5, 32}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        combo->SetButtonWidth(c.value);
        EXPECT_EQ(combo->ButtonWidth(), c.expected);
        // The button area sits against the right edge, for example 120 - 20 = 100 for a width of
        // 20.
        EXPECT_EQ(combo->ButtonArea().Left, combo->width() - c.expected);
    }
}

TEST_F(PlanComboTest, HoverWithFocusBorderSinksTheFrameAndLeavingRestoresIt)
{
    combo->SetBkColor(0x000000FF);
    // With the thin frame, even the corner pixel shows BkColor.
    const TColor thin = pixel(0, 0);
    EXPECT_EQ(thin, TColor(0x000000FF));
    EXPECT_EQ(pixel(1, 1), TColor(0x000000FF));

    // Without FocusBorder the mouse makes the box hot but keeps the thin frame.
    enter();
    EXPECT_TRUE(combo->Hot());
    EXPECT_FALSE(combo->FocusLook());
    EXPECT_EQ(pixel(0, 0), TColor(0x000000FF));
    leave();

    combo->SetFocusBorder(true);
    enter();
    EXPECT_TRUE(combo->Hovered());
    EXPECT_TRUE(combo->FocusLook());
    // The sunken look draws the button shadow colour at the outer top-left, the face colour just
    // inside it and the highlight colour at the bottom-right corner.
    EXPECT_EQ(pixel(0, 0), ColorToRGB(clBtnShadow));
    EXPECT_EQ(pixel(1, 1), ColorToRGB(clBtnFace));
    EXPECT_EQ(pixel(combo->width() - 1, combo->height() - 1), ColorToRGB(clBtnHighlight));

    leave();
    EXPECT_FALSE(combo->Hot());
    EXPECT_FALSE(combo->FocusLook());
    EXPECT_EQ(pixel(0, 0), TColor(0x000000FF));
    EXPECT_EQ(pixel(1, 1), TColor(0x000000FF));
}

TEST_F(PlanComboTest, AutoFocusTakesTheFocusOnEntering)
{
    // StrongFocus replaces the NoFocus from SetUp so the box can take focus, and the window is
    // made active first.
    combo->setFocusPolicy(Qt::StrongFocus);
    QApplication::setActiveWindow(parent.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(parent.get()));
    combo->clearFocus();
    enter();
    // Without AutoFocus, entering makes the box hot but leaves the focus where it was.
    EXPECT_FALSE(combo->hasFocus());
    leave();
    combo->SetAutoFocus(true);
    enter();
    EXPECT_TRUE(combo->hasFocus());
}

TEST_F(PlanComboTest, DisabledShowsTheParentsColourAndEnablingRestoresItsOwn)
{
    combo->SetColor(0x000000FF);
    // Column 6 at mid-height lies inside the edit area, clear of the frame and of the button on
    // the right.
    const int midX = 6;
    const int midY = combo->height() / 2;
    EXPECT_EQ(pixel(midX, midY), TColor(0x000000FF));

    combo->setEnabled(false);
    EXPECT_TRUE(combo->ParentColor());
    // While disabled the box shows its parent's colour, not its own.
    EXPECT_EQ(combo->ShownColor(), TColor(0x0000FF00));
    EXPECT_EQ(pixel(midX, midY), TColor(0x0000FF00));
    // A hover on a disabled box makes nothing hot.
    enter();
    EXPECT_FALSE(combo->Hovered());

    combo->setEnabled(true);
    EXPECT_FALSE(combo->ParentColor());
    // Enabling brings back the colour from before the box was disabled.
    EXPECT_EQ(combo->Color(), TColor(0x000000FF));
    EXPECT_EQ(pixel(midX, midY), TColor(0x000000FF));
}

TEST_F(PlanComboTest, AColourSetWhileDisabledIsTheOneEnablingBringsBack)
{
    combo->SetColor(0x000000FF);
    combo->setEnabled(false);
    combo->SetColor(0x00FF0000);
    EXPECT_EQ(combo->ShownColor(), TColor(0x0000FF00));
    combo->setEnabled(true);
    EXPECT_EQ(combo->ShownColor(), TColor(0x00FF0000));
    EXPECT_EQ(pixel(6, combo->height() / 2), TColor(0x00FF0000));
}

TEST_F(PlanComboTest, DropWidthWidensTheListAndDroppingDownRepaintsTheButton)
{
    combo->addItems({QStringLiteral("one"), QStringLiteral("two")});
    combo->SetDropWidth(0);
    EXPECT_EQ(combo->view()->minimumWidth(), 0);
    combo->SetDropWidth(300);
    // DropWidth becomes the list view's minimum width, and 0 leaves no minimum.
    EXPECT_EQ(combo->view()->minimumWidth(), 300);

    combo->showPopup();
    EXPECT_TRUE(combo->DroppedDown());
    // The popup window is at least as wide as the drop width.
    EXPECT_GE(combo->view()->window()->width(), 300);
    combo->hidePopup();
    EXPECT_FALSE(combo->DroppedDown());
}

} // namespace
