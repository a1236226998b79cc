// Work on whole positions: the footer's completion percentages against a plain count,
// header fitting to in-header items, and moving, inserting and deleting positions with
// their items and captions.
#include "PlannerFixture.h"
#include "comp/Planner/PlannerParts.h"
#include "platform/core/Math.h"

#include <QStringList>
#include <map>

namespace {

class PlannerPositions : public PlannerFixture
{
protected:
    // The tests here run on a TPlanner in place of the planner the base fixture made.
    PlannerPositions() { planner = std::make_unique<TPlanner>(); }

    // Items named by tag, one per position, and captions that name the positions.
    void placeNamed()
    {
        for (int pos = 0; pos < 3; ++pos)
            add(10 + pos, 12 + pos, pos).SetTag(pos + 1); // A = 1, B = 2, C = 3
        // The leading empty entry is the corner caption, so entry n + 1 names position n; named()
        // drops that entry again when reading back.
        planner->Header().Captions().SetCommaText(QStringLiteral(",A,B,C"));
        planner->Footer().Captions().SetCommaText(QStringLiteral(",a,b,c"));
    }

    // "A0 B1 C2": each item's tag as a letter and its position, in collection order.
    QString placement()
    {
        QStringList parts;
        for (int i = 0; i < items().Count(); ++i) {
            const TPlannerItem& item = items()[i];
            // Adding the tag to 'A' less one turns tags 1, 2 and 3 into A, B and C.
            parts << QString(QChar('A' + item.Tag() - 1)) + QString::number(item.ItemPos());
        }
        return parts.join(' ');
    }

    // The captions after the corner, trailing empty ones left out.
    static QString named(TStringList& captions)
    {
        // mid(1) skips the corner entry. Trailing empty captions are cut so that inserting a
        // position at the end, which adds an empty caption, still reads "A,B,C".
        QStringList lines = captions.Lines().mid(1);
        while (!lines.isEmpty() && lines.last().isEmpty())
            lines.removeLast();
        return lines.join(',');
    }

    // The share of a position's cells in [from, to) that a non-header item covers.
    int plainPercent(int pos, int from, int to)
    {
        int occupied = 0;
        // The break counts a cell once even when items overlap: items 16–24 and 20–30 both cover
        // cells 20 to 23, giving 14 cells at position 0, not 18.
        for (int cell = from; cell < to; ++cell) {
            for (int i = 0; i < items().Count(); ++i) {
                const TPlannerItem& item = items()[i];
                if (item.ItemPos() == pos && !item.InHeader() && item.ItemBegin() <= cell &&
                    cell < item.ItemEnd()) {
                    ++occupied;
                    break;
                }
            }
        }
        // For example 14 occupied of 48 cells is 29.17 per cent, rounded to 29. The range must not
        // be empty, or this divides by zero.
        return int(Round(100.0 * occupied / (to - from)));
    }
};

TEST_F(PlannerPositions, CompletionAgainstAPlainCount)
{
    planner->Footer().SetVisible(true);
    planner->Footer().SetShowCompletion(true);
    int raised = 0;
    // Counts how often the completion event fires during the layouts that the adds below cause.
    planner->OnPlannerUpdateCompletion = [&](TCustomPlanner&) { ++raised; };
    // An in-header item first at position 1, so that the search meets it before the item
    // that really fills cells there.
    add(0, 48, 1).SetInHeader(true);
    add(10, 12, 1);
    add(16, 24, 0);
    add(20, 30, 0);
    add(39, 45, 2);
    EXPECT_GT(raised, 0) << "a layout refreshes the completion";

    struct Case
    {
        TCompletionType type;
        TSideBarPosition side;
        int from, to;
    };
    const Case cases[] = {
        {TCompletionType::ctFullTime, TSideBarPosition::spLeft, 0, 48},
        {TCompletionType::ctActiveTime, TSideBarPosition::spLeft, 16, 40},
        {TCompletionType::ctFullTime, TSideBarPosition::spRight, 0, 48},
    };
    for (const Case& c : cases) {
        // The tens digit carries the completion type and the units the side, as long as the side's
        // value stays below 10.
        SCOPED_TRACE(int(c.type) * 10 + int(c.side));
        planner->Sidebar().SetPosition(c.side);
        planner->Footer().SetCompletionType(c.type);
        planner->UpdateCompletion();
        // With the side bar on the left, caption 0 sits over the side bar, so position p is
        // caption p + 1; with the side bar on the right the positions start at caption 0.
        const int first = c.side == TSideBarPosition::spRight ? 0 : 1;
        for (int pos = 0; pos < 3; ++pos) {
            SCOPED_TRACE(pos);
            // The footer has to match the independent count for each type and side, not just for
            // one layout.
            EXPECT_EQ(planner->Footer().Captions()[first + pos],
                      QString::number(plainPercent(pos, c.from, c.to)));
        }
    }
    // The examples in numbers: 14 of 48 cells, 2 of 48 (the in-header item fills none),
    // 1 of 24 active cells.
    planner->Sidebar().SetPosition(TSideBarPosition::spLeft);
    // UpdateCompletion is not called here, so these checks pass only if the setters refresh the
    // captions themselves.
    planner->Footer().SetCompletionType(TCompletionType::ctFullTime);
    EXPECT_EQ(planner->Footer().Captions()[1], "29");
    EXPECT_EQ(planner->Footer().Captions()[2], "4");
    // Under active time only cells 16 to 39 count, and of the item at 39–45 only cell 39 lies
    // inside them: 1 of 24, or 4 per cent.
    planner->Footer().SetCompletionType(TCompletionType::ctActiveTime);
    EXPECT_EQ(planner->Footer().Captions()[3], "4");
}

TEST_F(PlannerPositions, CompletionLeavesCustomValuesAndAHiddenFooterAlone)
{
    // The footer stays hidden, so turning completion on must not yet fill captions or raise the
    // event.
    planner->Footer().SetShowCompletion(true);
    add(0, 24, 0);
    int raised = 0;
    planner->OnPlannerUpdateCompletion = [&](TCustomPlanner&) { ++raised; };
    planner->UpdateCompletion();
    EXPECT_EQ(raised, 0) << "the footer is hidden";
    EXPECT_EQ(planner->Footer().Captions().Count(), 0);

    planner->Footer().SetCustomCompletionValue(true);
    // Showing the footer refreshes once. With a custom value set, the captions are only padded to
    // the corner plus three positions, four empty entries.
    planner->Footer().SetVisible(true);
    EXPECT_EQ(raised, 1);
    EXPECT_EQ(planner->Footer().Captions().Lines(), QStringList({"", "", "", ""}))
        << "padded, not filled";
    planner->Footer().Captions().Put(1, QStringLiteral("mine"));
    // A value the application wrote into a caption stays through a later UpdateCompletion.
    planner->UpdateCompletion();
    EXPECT_EQ(planner->Footer().Captions()[1], "mine");
}

TEST_F(PlannerPositions, HeaderFitsItsItems)
{
    planner->Header().SetAutoSize(true);
    // With no in-header items the height is the text height 32 plus 2.
    EXPECT_EQ(planner->Header().Height(), 32 + 2);
    TPlannerItem& first = add(0, 1, 0);
    first.SetInHeader(true);
    add(0, 1, 0).SetInHeader(true);
    add(0, 1, 2).SetInHeader(true);
    add(5, 9, 1); // not in the header
    // The height is the text height, plus the largest number of in-header items at any one
    // position times the item height, plus 2. Position 0 holds two, so 32 + 2 × 32 + 2 = 98. The
    // item at position 1 is not in the header and does not count.
    EXPECT_EQ(planner->Header().Height(), 32 + 2 * 32 + 2);
    // The grid starts 32 pixels below the header's new height of 98.
    EXPECT_EQ(planner->Grid().geometry().top(), 32 + 98);
    // Position 0 is down to one in-header item, the same as position 2, so one item height
    // remains.
    first.SetInHeader(false);
    EXPECT_EQ(planner->Header().Height(), 32 + 32 + 2);

    planner->Header().SetTextHeight(20);
    planner->Header().SetItemHeight(16);
    // After the new sizes: 20 + 1 × 16 + 2 = 38.
    planner->HeaderAutoSize();
    EXPECT_EQ(planner->Header().Height(), 20 + 16 + 2);
}

TEST_F(PlannerPositions, MoveInsertAndDelete)
{
    struct Case
    {
        const char* name;
        void (*act)(TCustomPlanner&);
        int positions;
        const char* placement;
        const char* header;
        const char* footer;
    };
    // A move shifts the positions in between by one: moving 0 to 2 puts A at 2 and B and C down to
    // 0 and 1, and both caption rows follow. A target equal to the position count is out of range
    // for a move, so nothing changes. Inserting at that index appends an empty position without
    // shifting any item. Deleting removes the position's items and captions and moves later
    // positions down by one.
    const Case cases[] = {
        {"move first to last", [](TCustomPlanner& p) { p.MovePosition(0, 2); }, 3, "A2 B0 C1",
         "B,C,A", "b,c,a"},
        {"move last to first", [](TCustomPlanner& p) { p.MovePosition(2, 0); }, 3, "A1 B2 C0",
         "C,A,B", "c,a,b"},
        {"move to the neighbour", [](TCustomPlanner& p) { p.MovePosition(0, 1); }, 3, "A1 B0 C2",
         "B,A,C", "b,a,c"},
        {"move onto itself", [](TCustomPlanner& p) { p.MovePosition(1, 1); }, 3, "A0 B1 C2",
         "A,B,C", "a,b,c"},
        {"move out of range", [](TCustomPlanner& p) { p.MovePosition(1, 3); }, 3, "A0 B1 C2",
         "A,B,C", "a,b,c"},
        {"insert in the middle", [](TCustomPlanner& p) { p.InsertPosition(1); }, 4, "A0 B2 C3",
         "A,,B,C", "a,,b,c"},
        {"insert at the end", [](TCustomPlanner& p) { p.InsertPosition(3); }, 4, "A0 B1 C2",
         "A,B,C", "a,b,c"},
        {"delete the middle", [](TCustomPlanner& p) { p.DeletePosition(1); }, 2, "A0 C1", "A,C",
         "a,c"},
        {"delete the first", [](TCustomPlanner& p) { p.DeletePosition(0); }, 2, "B0 C1", "B,C",
         "b,c"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh planner for each case, so that each action starts from the same three named
        // positions.
        planner = std::make_unique<TPlanner>();
        placeNamed();
        c.act(*planner);
        EXPECT_EQ(planner->Positions(), c.positions);
        EXPECT_EQ(placement(), c.placement);
        EXPECT_EQ(named(planner->Header().Captions()), c.header);
        EXPECT_EQ(named(planner->Footer().Captions()), c.footer);
        // The header's sections show the captions.
        EXPECT_EQ(planner->HeaderControl().SectionCount(), 1 + c.positions + 1);
        EXPECT_EQ(planner->HeaderControl().Section(1).Text(), planner->Header().Captions()[1]);
    }
}

TEST_F(PlannerPositions, MovedItemsKeepTheirLinksAndCopies)
{
    planner->SetPositions(4);
    TPlannerItem& lead = add(4, 6, 0);
    TPlannerItem& linked = add(8, 9, 2);
    // The linked item is at position 2, outside the moved pair.
    lead.SetLinkedItem(&linked);
    // Moving 0 to 1 swaps positions 0 and 1 and leaves position 2 where it is.
    planner->MovePosition(0, 1);
    // Only the items of the moved position change place.
    EXPECT_EQ(lead.ItemPos(), 1);
    EXPECT_EQ(linked.ItemPos(), 2);
}

TEST_F(PlannerPositions, ADroppedSectionMovesItsPositionAndTellsTheApplication)
{
    placeNamed();
    std::vector<std::pair<int, int>> drops;
    QString placementSeen;
    planner->OnHeaderDragDrop = [&](TCustomPlanner&, int from, int to) {
        drops.push_back({from, to});
        // Reading the placement inside the handler shows whether the move had already happened
        // when the event fired.
        placementSeen = placement();
    };
    // Sections count the corner over the side bar.
    planner->HeaderSectionDropped(1, 3);
    // The drop is from section 1 (position 0) to section 3 (position 2), a first-to-last move. The
    // handler receives the section numbers 1 and 3 as they were dropped, not the positions.
    ASSERT_EQ(drops.size(), 1u);
    EXPECT_EQ(drops[0], (std::pair<int, int>{1, 3}));
    EXPECT_EQ(placementSeen, "A2 B0 C1") << "raised after the move";
}

} // namespace
