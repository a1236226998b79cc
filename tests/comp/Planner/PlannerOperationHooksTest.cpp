// The planner's operations seen through its hooks: a derived planner that records every hook
// shows which hooks each operation runs, in which order and with which arguments, and what
// the model holds afterwards (groups of copies moved, sized and freed together, the lead
// handed over when it has to go, the checker applied at the end of an edit).
#include "PlannerFixture.h"
#include "comp/plancheck/PlanCheck.h"

#include <QStringList>

namespace {

// Records each hook as "Name arg arg ..." (items by their DBKey) and then does what the
// planner itself does.
class RecordingPlanner : public TCustomPlanner
{
public:
    QStringList log;
    // The time services run all the time; their calls are counted apart.
    int timeCalls = 0;

    // Each override logs its entry before delegating to the base, so a hook's line comes before
    // the lines of any hooks the base calls in turn. GetVersionString, for example, logs itself
    // and then its base logs GetVersionNr, which is the order the version test expects.
    void NextPeriod() override
    {
        log << "NextPeriod";
        TCustomPlanner::NextPeriod();
    }
    void PrevPeriod() override
    {
        log << "PrevPeriod";
        TCustomPlanner::PrevPeriod();
    }
    void ItemMoved(int fromBegin, int fromEnd, int fromPos, int toBegin, int toEnd,
                   int toPos) override
    {
        log << QStringLiteral("ItemMoved %1 %2 %3 %4 %5 %6")
                   .arg(fromBegin)
                   .arg(fromEnd)
                   .arg(fromPos)
                   .arg(toBegin)
                   .arg(toEnd)
                   .arg(toPos);
        TCustomPlanner::ItemMoved(fromBegin, fromEnd, fromPos, toBegin, toEnd, toPos);
    }
    void ItemSized(int fromBegin, int fromEnd, int toBegin, int toEnd) override
    {
        log << QStringLiteral("ItemSized %1 %2 %3 %4")
                   .arg(fromBegin)
                   .arg(fromEnd)
                   .arg(toBegin)
                   .arg(toEnd);
        TCustomPlanner::ItemSized(fromBegin, fromEnd, toBegin, toEnd);
    }
    void ItemEndEdit(TPlannerItem& item) override
    {
        log << "ItemEndEdit " + item.DBKey();
        TCustomPlanner::ItemEndEdit(item);
    }
    void ItemSelected(TPlannerItem& item) override
    {
        log << "ItemSelected " + item.DBKey();
        TCustomPlanner::ItemSelected(item);
    }
    void PlaceFromSource(TPlannerItem& item) override
    {
        log << "PlaceFromSource " + item.DBKey();
        TCustomPlanner::PlaceFromSource(item);
    }
    unsigned GetVersionNr() override
    {
        log << "GetVersionNr";
        return TCustomPlanner::GetVersionNr();
    }
    QString GetVersionString() override
    {
        log << "GetVersionString";
        return TCustomPlanner::GetVersionString();
    }
    // The three time services are counted, not logged, so the many lookups an operation makes do
    // not get into the log comparisons.
    TDateTime PositionToDay(int pos) override
    {
        ++timeCalls;
        return TCustomPlanner::PositionToDay(pos);
    }
    TDateTime IndexToTime(int index) override
    {
        ++timeCalls;
        return TCustomPlanner::IndexToTime(index);
    }
    int TimeToIndex(TDateTime value) override
    {
        ++timeCalls;
        return TCustomPlanner::TimeToIndex(value);
    }
    TPlannerItem* CreateItem() override
    {
        log << "CreateItem";
        return TCustomPlanner::CreateItem();
    }
    TPlannerItem* CreateCopy(TPlannerItem& item) override
    {
        log << "CreateCopy " + item.DBKey();
        return TCustomPlanner::CreateCopy(item);
    }
    TPlannerItem* CreateItemAtSelection() override
    {
        log << "CreateItemAtSelection";
        return TCustomPlanner::CreateItemAtSelection();
    }
    TPlannerItem* CreateCopyAtSelection(TPlannerItem& item) override
    {
        log << "CreateCopyAtSelection " + item.DBKey();
        return TCustomPlanner::CreateCopyAtSelection(item);
    }
    void ItemUpdated(TPlannerItem& item) override
    {
        log << "ItemUpdated " + item.DBKey();
        TCustomPlanner::ItemUpdated(item);
    }
    void ItemRefresh(TPlannerItem& item) override
    {
        log << "ItemRefresh " + item.DBKey();
        TCustomPlanner::ItemRefresh(item);
    }
    void FreeItem(TPlannerItem& item) override
    {
        log << "FreeItem " + item.DBKey();
        TCustomPlanner::FreeItem(item);
    }
    void SourceRefresh() override
    {
        log << "SourceRefresh";
        TCustomPlanner::SourceRefresh();
    }
    void ItemFreeing(TPlannerItem& item) override
    {
        log << "ItemFreeing " + item.DBKey();
        TCustomPlanner::ItemFreeing(item);
    }
};

// Each test gets a fresh RecordingPlanner. The clock is declared before the planner, so it is
// built first and destroyed last, and it exists for the planner's whole lifetime.
class PlannerOperationHooks : public ::testing::Test
{
protected:
    PlannerOperationHooks() : clock(EncodeDateTime(2026, 3, 11, 10, 0, 0, 0)) {}

    TPlannerItems& items() { return planner.Items(); }

    // Adds straight to the item collection and sets the position before the cells. The key is what
    // the recording hooks, byKey and place() identify the item by.
    TPlannerItem& add(const char* key, int begin, int end, int pos)
    {
        TPlannerItem& item = items().Add();
        item.SetDBKey(QString::fromLatin1(key));
        item.SetItemPos(pos);
        item.SetItemBegin(begin);
        item.SetItemEnd(end);
        return item;
    }

    // A lead with a copy at each further position, all on the same cells.
    TPlannerItem& group(int begin, int end, int positions)
    {
        // The lead always takes position 0, and each copy made from it takes the next position.
        // For example, group(4, 6, 3) gives lead 4..6@0, copy1 4..6@1 and copy2 4..6@2.
        TPlannerItem& lead = add("lead", begin, end, 0);
        for (int pos = 1; pos < positions; ++pos) {
            // Copies go through the planner's CreateCopy so that they join the lead's group, as
            // the CreateCopyAtSelection test shows through GroupID and ParentItem.
            TPlannerItem* copy = planner.CreateCopy(lead);
            copy->SetDBKey(QStringLiteral("copy%1").arg(pos));
            copy->SetItemPos(pos);
        }
        // Clears the log after the setup so that the setup's CreateCopy entries never show up in a
        // test's expected log.
        planner.log.clear();
        return lead;
    }

    TPlannerItem* byKey(const char* key) { return items().FindKey(QString::fromLatin1(key)); }

    // Formats an item as "begin..end@pos lead" or "begin..end@pos copy", with ItemEnd as stored; a
    // key that no item has any more reads "freed".
    QString place(const char* key)
    {
        TPlannerItem* item = byKey(key);
        if (!item)
            return QStringLiteral("freed");
        return QStringLiteral("%1..%2@%3%4")
            .arg(item->ItemBegin())
            .arg(item->ItemEnd())
            .arg(item->ItemPos())
            .arg(item->IsCopy() ? " copy" : " lead");
    }

    TFixedClock clock;
    RecordingPlanner planner;
};

TEST_F(PlannerOperationHooks, CreateItemAtSelectionTakesTheSelectedCellsAndPosition)
{
    // The default item's colour must carry over to items made by both CreateItemAtSelection and
    // CreateItem.
    planner.DefaultItem().SetColor(clLime);
    planner.SelectCells(4, 7, 1);
    TPlannerItem* item = planner.CreateItemAtSelection();
    EXPECT_EQ(planner.log, QStringList{"CreateItemAtSelection"});
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(items().Count(), 1);
    EXPECT_EQ(item->ItemBegin(), 4);
    // Cells 4 to 7 are selected, but the item ends at 8: the selection's last cell is inclusive,
    // while ItemEnd is one past the item.
    EXPECT_EQ(item->ItemEnd(), 8);
    EXPECT_EQ(item->ItemPos(), 1);
    EXPECT_EQ(item->Color(), clLime);

    planner.log.clear();
    TPlannerItem* plain = planner.CreateItem();
    EXPECT_EQ(planner.log, QStringList{"CreateItem"});
    EXPECT_EQ(plain->Color(), clLime);
    EXPECT_EQ(items().Count(), 2);
}

TEST_F(PlannerOperationHooks, CreateCopyAtSelectionMakesAGroupThroughCreateCopy)
{
    TPlannerItem& lead = add("lead", 0, 2, 0);
    lead.SetCaptionText(QStringLiteral("Meeting"));
    lead.SetIsCopy(true); // whatever it was, the original leads its group afterwards
    planner.log.clear();

    planner.SelectCells(6, 9, 2);
    TPlannerItem* copy = planner.CreateCopyAtSelection(lead);
    // CreateCopyAtSelection makes its copy through the overridable CreateCopy, so an override of
    // CreateCopy also shapes copies placed at the selection.
    EXPECT_EQ(planner.log, (QStringList{"CreateCopyAtSelection lead", "CreateCopy lead"}));
    ASSERT_NE(copy, nullptr);
    EXPECT_TRUE(copy->IsCopy());
    EXPECT_FALSE(lead.IsCopy());
    // The group is identified by the lead's index, and every member carries it.
    EXPECT_EQ(lead.GroupID(), lead.Index());
    EXPECT_EQ(copy->GroupID(), lead.Index());
    EXPECT_EQ(copy->CaptionText(), QStringLiteral("Meeting"));
    EXPECT_EQ(copy->ItemBegin(), 6);
    // The selection 6..9 becomes cells 6..10, as it does for CreateItemAtSelection.
    EXPECT_EQ(copy->ItemEnd(), 10);
    EXPECT_EQ(copy->ItemPos(), 2);
    // Placing the copy did not move the lead.
    EXPECT_EQ(lead.ItemBegin(), 0);
    EXPECT_EQ(lead.ItemPos(), 0);
    EXPECT_EQ(copy->ParentItem(), &lead);
}

TEST_F(PlannerOperationHooks, FreeItemOfACopyFreesTheWholeGroupAndClearsTheSelection)
{
    add("other", 20, 22, 1);
    group(2, 4, 3);
    TPlannerItem* copy = byKey("copy2");
    items().SelectItem(copy);
    planner.log.clear();

    planner.FreeItem(*copy);
    // The lead is freed, and it takes its copies with it, the copies first.
    ASSERT_GE(planner.log.size(), 4);
    EXPECT_EQ(planner.log[0], QStringLiteral("FreeItem copy2"));
    EXPECT_EQ(planner.log.last(), QStringLiteral("ItemFreeing lead"));
    EXPECT_TRUE(planner.log.contains("ItemFreeing copy1"));
    EXPECT_TRUE(planner.log.contains("ItemFreeing copy2"));
    // Only "other" is left, because all three members of the group are gone.
    EXPECT_EQ(items().Count(), 1);
    EXPECT_NE(byKey("other"), nullptr);
    // The selected copy was freed, so the selection must be cleared rather than left pointing at
    // it.
    EXPECT_EQ(items().Selected(), nullptr);
}

TEST_F(PlannerOperationHooks, RemoveCopiesKeepsTheLeadAndOtherGroups)
{
    TPlannerItem& lead = group(2, 4, 3);
    TPlannerItem& other = add("other", 8, 9, 0);
    planner.CreateCopy(other)->SetDBKey(QStringLiteral("othercopy"));
    // RemoveCopies must free only the copies in the lead's own group, leaving the lead and the
    // copy of "other".
    planner.RemoveCopies(lead);
    EXPECT_EQ(place("lead"), QStringLiteral("2..4@0 lead"));
    EXPECT_EQ(place("copy1"), QStringLiteral("freed"));
    EXPECT_EQ(place("copy2"), QStringLiteral("freed"));
    EXPECT_NE(byKey("othercopy"), nullptr);
}

// One row of the move table. The to fields give where the user dropped the moved member, and the
// three strings are place() results expected for each member afterwards.
struct GroupMoveCase
{
    const char* name;
    const char* moved; // the selected member, moved by the user
    int toBegin, toEnd, toPos;
    const char* lead; // where each member ends up
    const char* copy1;
    const char* copy2;
};

TEST_F(PlannerOperationHooks, ItemMovedShiftsTheGroupAndFreesMembersThatLeave)
{
    // The group: lead at position 0, copies at 1 and 2, all on cells 4..6.
    const GroupMoveCase cases[] = {
        {"down two cells", "copy1", 6, 8, 1, "6..8@0 lead", "6..8@1 copy", "6..8@2 copy"},
        {"one position on: the last copy leaves the positions", "copy1", 4, 6, 2, "4..6@1 lead",
         "4..6@2 copy", "freed"},
        {"one position back: the lead leaves, the moved copy leads", "copy1", 4, 6, 0, "freed",
         "4..6@0 lead", "4..6@1 copy"},
        {"the lead moved past the last position by its copy", "copy2", 4, 6, 0, "freed", "freed",
         "4..6@0 lead"},
        {"above the first displayed cell", "copy2", 0, 2, 2, "0..2@0 lead", "0..2@1 copy",
         "0..2@2 copy"},
    };
    // Each case rebuilds the group on cells 4..6 over positions 0 to 2. In "one position on",
    // copy1 goes from 1 to 2, a shift of +1: the lead goes 0 to 1, copy1 to 2, and copy2 would go
    // to 3, which the case expects to be freed.
    for (const GroupMoveCase& c : cases) {
        SCOPED_TRACE(c.name);
        items().Clear();
        group(4, 6, 3);
        TPlannerItem* moved = byKey(c.moved);
        items().SelectItem(moved);
        // Read before the position is overwritten, because ItemMoved needs the position the drag
        // started from.
        const int fromPos = moved->ItemPos();
        // The user's drag has put the item in its new place already.
        moved->SetItemPos(c.toPos);
        moved->SetItemBegin(c.toBegin);
        moved->SetItemEnd(c.toEnd);
        QStringList events;
        // The handler records every raised move event. Exactly one is expected, for the moved
        // member only, so the members moved along with it must not raise the event.
        planner.OnItemMove = [&](TCustomPlanner&, TPlannerItem& item, int fb, int fe, int fp,
                                 int tb, int te, int tp) {
            events << QStringLiteral("%1 %2 %3 %4 %5 %6 %7")
                          .arg(item.DBKey())
                          .arg(fb)
                          .arg(fe)
                          .arg(fp)
                          .arg(tb)
                          .arg(te)
                          .arg(tp);
        };
        // The from cells are the group's cells before the drag, 4 and 6 in every case.
        planner.ItemMoved(4, 6, fromPos, c.toBegin, c.toEnd, c.toPos);
        EXPECT_EQ(events, QStringList{QStringLiteral("%1 4 6 %2 %3 %4 %5")
                                          .arg(c.moved)
                                          .arg(fromPos)
                                          .arg(c.toBegin)
                                          .arg(c.toEnd)
                                          .arg(c.toPos)});
        EXPECT_EQ(place("lead"), QString::fromLatin1(c.lead));
        EXPECT_EQ(place("copy1"), QString::fromLatin1(c.copy1));
        EXPECT_EQ(place("copy2"), QString::fromLatin1(c.copy2));
        // The selection must stay on the dragged member, even when that member has taken over the
        // lead.
        EXPECT_EQ(items().Selected(), moved);
        // The planner must have finished propagating the change to the group by the time ItemMoved
        // returns.
        EXPECT_FALSE(items().Propagating());
    }
}

TEST_F(PlannerOperationHooks, ItemMovedFreesAMemberMovedAboveTheDisplayStart)
{
    // Two positions: the lead on 0 and copy1 on 1, both on cells 4..6.
    TPlannerItem& lead = group(4, 6, 2);
    // The copy starts two cells before its lead.
    TPlannerItem* copy = byKey("copy1");
    copy->SetItemBegin(2);
    items().SelectItem(&lead);
    lead.SetItemBegin(1);
    lead.SetItemEnd(3);
    // The lead moves from 4 to 1, a shift of -3 cells, so the copy's begin would go from 2 to -1,
    // above the display start. The copy is freed while the lead stays.
    planner.ItemMoved(4, 6, 0, 1, 3, 0);
    EXPECT_EQ(place("copy1"), QStringLiteral("freed"));
    EXPECT_EQ(place("lead"), QStringLiteral("1..3@0 lead"));
}

TEST_F(PlannerOperationHooks, MembersStillInViewStayWhenTheDisplayStartsLater)
{
    // From 08:00 to midnight: cells 0 .. 31, item cells counted from 08:00.
    planner.Display().SetDisplayStart(16);
    // The whole case relies on 32 cells when the display starts at 16.
    ASSERT_EQ(planner.Grid().CellCount(), 32);
    TPlannerItem& lead = group(0, 2, 2);
    TPlannerItem* copy = byKey("copy1");
    // The copy now stretches from cell 0 to 31.
    copy->SetItemEnd(31);
    items().SelectItem(&lead);
    lead.SetItemBegin(1);
    lead.SetItemEnd(3);
    // A shift of +1 puts the copy on 1..32. Its end is one past the last cell, 31, so it is still
    // in full view and is kept.
    planner.ItemMoved(0, 2, 0, 1, 3, 0);
    // The copy now ends on the last cell, in full view.
    EXPECT_EQ(place("copy1"), QStringLiteral("1..32@1 copy"));
    lead.SetItemBegin(2);
    lead.SetItemEnd(4);
    // One more shift would put the copy on 2..33, past the grid, so this time it is freed.
    planner.ItemMoved(1, 3, 0, 2, 4, 0);
    EXPECT_EQ(place("copy1"), QStringLiteral("freed"));
}

TEST_F(PlannerOperationHooks, ItemMovedAndItemSizedDoNothingWithoutAChangeOrASelection)
{
    group(4, 6, 2);
    int moves = 0;
    int sizes = 0;
    planner.OnItemMove = [&](TCustomPlanner&, TPlannerItem&, int, int, int, int, int, int) {
        ++moves;
    };
    planner.OnItemSize = [&](TCustomPlanner&, TPlannerItem&, int, int, int, int, int) { ++sizes; };
    // Nothing is selected, so no event is raised even though the cells differ.
    planner.ItemMoved(4, 6, 0, 8, 10, 1); // nothing selected
    planner.ItemSized(4, 6, 4, 9);
    items().SelectItem(byKey("lead"));
    // With the lead selected but the place unchanged, neither call raises an event.
    planner.ItemMoved(4, 6, 0, 4, 6, 0); // the same place
    planner.ItemSized(4, 6, 4, 6);
    EXPECT_EQ(moves, 0);
    EXPECT_EQ(sizes, 0);
    // The copy must not have been touched by any of the four calls.
    EXPECT_EQ(place("copy1"), QStringLiteral("4..6@1 copy"));
}

TEST_F(PlannerOperationHooks, ItemSizedSizesTheGroupAndHandsTheLeadOver)
{
    struct Case
    {
        const char* name;
        const char* sized;
        int toBegin, toEnd;
        const char* lead;
        const char* copy1;
    };
    const Case cases[] = {
        {"longer at both ends", "lead", 3, 8, "3..8@0 lead", "3..8@1 copy"},
        {"the copy sized past the last cell: the lead goes, the copy leads", "copy1", 4, 60,
         "freed", "4..60@1 lead"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        items().Clear();
        group(4, 6, 2);
        TPlannerItem* sized = byKey(c.sized);
        items().SelectItem(sized);
        // The new cells are set on the member before the call, as the user's drag would have done.
        sized->SetItemBegin(c.toBegin);
        sized->SetItemEnd(c.toEnd);
        QStringList events;
        // The size event also carries the member's position. The expectation reads it after the
        // call, so in the second case it is still position 1 after copy1 has taken the lead.
        planner.OnItemSize = [&](TCustomPlanner&, TPlannerItem& item, int pos, int fb, int fe,
                                 int tb, int te) {
            events << QStringLiteral("%1 %2 %3 %4 %5 %6")
                          .arg(item.DBKey())
                          .arg(pos)
                          .arg(fb)
                          .arg(fe)
                          .arg(tb)
                          .arg(te);
        };
        planner.log.clear();
        // In the second case copy1 goes from 4..6 to 4..60. The lead is freed, and copy1 becomes
        // the lead while keeping position 1.
        planner.ItemSized(4, 6, c.toBegin, c.toEnd);
        EXPECT_EQ(events, QStringList{QStringLiteral("%1 %2 4 6 %3 %4")
                                          .arg(c.sized)
                                          .arg(sized->ItemPos())
                                          .arg(c.toBegin)
                                          .arg(c.toEnd)});
        EXPECT_EQ(place("lead"), QString::fromLatin1(c.lead));
        EXPECT_EQ(place("copy1"), QString::fromLatin1(c.copy1));
    }
}

// A checker that shouts its corrections and brackets its marks, and says when it ran.
class ShoutingChecker : public TPlannerCheck
{
public:
    // Both overrides write through this pointer, so it must be set before the checker is used.
    QStringList* log = nullptr;
    QString Correct(const QString& text) override
    {
        // The text arrives as the item's lines, each ended by a line break.
        *log << "Correct " + text.trimmed();
        // Upper-cases the whole text, line breaks included; only the log entry is trimmed.
        return text.toUpper();
    }
    QString MarkError(const QString& text) override
    {
        *log << "MarkError " + text.trimmed();
        // Returns the bracketed text without its trailing line break. The test compares trimmed
        // text anyway.
        return "[" + text.trimmed() + "]";
    }
};

TEST_F(PlannerOperationHooks, ItemEndEditAppliesTheCheckerThenRaisesTheEvent)
{
    struct Case
    {
        const char* name;
        bool autoCorrect, autoMarkError;
        const char* text;
        QStringList calls;
    };
    // When both options are on, Correct runs first and MarkError sees its output. OnItemEndEdit
    // always runs last and sees the checked text.
    const Case cases[] = {
        {"neither", false, false, "meet bob", {"OnItemEndEdit meet bob"}},
        {"correct", true, false, "MEET BOB", {"Correct meet bob", "OnItemEndEdit MEET BOB"}},
        {"mark", false, true, "[meet bob]", {"MarkError meet bob", "OnItemEndEdit [meet bob]"}},
        {"both: the marks go on the corrected text",
         true,
         true,
         "[MEET BOB]",
         {"Correct meet bob", "MarkError MEET BOB", "OnItemEndEdit [MEET BOB]"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QStringList calls;
        ShoutingChecker checker;
        checker.log = &calls;
        checker.SetAutoCorrect(c.autoCorrect);
        checker.SetAutoMarkError(c.autoMarkError);
        // The checker is local to each iteration and is destroyed at its end, so every round
        // installs a new one.
        planner.SetItemChecker(&checker);
        // Clears the items so that "a" is the only item in each round.
        items().Clear();
        TPlannerItem& item = add("a", 1, 2, 0);
        item.Text().SetText(QStringLiteral("meet bob"));
        planner.OnItemEndEdit = [&](TCustomPlanner&, TPlannerItem& edited) {
            calls << "OnItemEndEdit " + edited.Text().Text().trimmed();
        };
        planner.ItemEndEdit(item);
        EXPECT_EQ(item.Text().Text().trimmed(), QString::fromLatin1(c.text));
        EXPECT_EQ(calls, c.calls);
    }
    // The checker is gone: the reference with it, and nothing is checked.
    EXPECT_EQ(planner.ItemChecker(), nullptr);
    TPlannerItem& item = add("b", 1, 2, 0);
    item.Text().SetText(QStringLiteral("left alone"));
    // The handler is reset because it captured the loop's calls list, which no longer exists.
    planner.OnItemEndEdit = nullptr;
    planner.ItemEndEdit(item);
    EXPECT_EQ(item.Text().Text().trimmed(), QStringLiteral("left alone"));
}

TEST_F(PlannerOperationHooks, TheBaseCheckerReturnsTextsUnchanged)
{
    TPlannerCheck checker;
    // Every flag is off by default, and Correct and MarkError return their input unchanged, markup
    // included.
    EXPECT_FALSE(checker.AutoCorrect());
    EXPECT_FALSE(checker.AutoMarkError());
    EXPECT_FALSE(checker.GotoItem());
    EXPECT_FALSE(checker.UseCorrect());
    EXPECT_FALSE(checker.UseMarkError());
    EXPECT_EQ(checker.Correct(QStringLiteral("teh <b>cat</b>")), QStringLiteral("teh <b>cat</b>"));
    EXPECT_EQ(checker.MarkError(QStringLiteral("teh")), QStringLiteral("teh"));
}

TEST_F(PlannerOperationHooks, PeriodHooksRaiseTheNavigatorEvents)
{
    QStringList events;
    planner.OnPlannerNext = [&](TCustomPlanner& sender) {
        // Checks that the sender passed to the event is the planner itself.
        events << (&sender == &planner ? "next" : "?");
    };
    planner.OnPlannerPrev = [&](TCustomPlanner&) { events << "prev"; };
    planner.NextPeriod();
    planner.PrevPeriod();
    EXPECT_EQ(events, (QStringList{"next", "prev"}));
    // Only the two navigation hooks were logged, so navigating runs no other recorded hook.
    EXPECT_EQ(planner.log, (QStringList{"NextPeriod", "PrevPeriod"}));
}

TEST_F(PlannerOperationHooks, TheVersionPacksFourNumbersAndReadsThemBack)
{
    EXPECT_EQ(planner.GetVersionNr(), 0x01000000u);
    const QString text = planner.GetVersionString();
    EXPECT_TRUE(text.startsWith(QStringLiteral("1.0.0.0 "))) << text.toStdString();
    // Something must follow the number and its space.
    EXPECT_GT(text.size(), 8);
    // The text is built from the overridable number.
    EXPECT_EQ(planner.log, (QStringList{"GetVersionNr", "GetVersionString", "GetVersionNr"}));
}

} // namespace
