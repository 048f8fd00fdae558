/*
 * Pins down the rules by which events and handlers meet: which actions run locally, which
 * successor a branch code selects, and which numbers the runner's two arrays accept. The first two
 * rules read an event's fields alone and need no world. The third needs a manager, whose runner
 * owns the arrays and is linked both ways with its handler table.
 */
#include <gtest/gtest.h>

#include "events/CEventManager.h"
#include "events/CEventRunner.h"
#include "events/CMessageHandlerTable.h"
#include "events/TEventContent.h"
#include "support/WorldFixture.h"

namespace {

using HandlerTableTest = testing_support::WorldFixture;

TEST(HandlerTableRules, LocalActionsAreTheListedNumbersWithoutACondition) {
    struct Case {
        std::int32_t condition;
        std::int32_t action;
        bool local;
    };
    const Case cases[] = {
        {0, 0, true},    {0, 1, true},    {0, 3, true},    {0, 4, false},   {0, 52, true},  {0, 60, false},
        {0, 61, true},   {0, 63, true},   {0, 64, false},  {0, 70, true},   {0, 80, false}, {0, 81, true},
        {0, 93, true},   {0, 94, false},  {0, 210, false}, {0, 211, true},  {0, 222, true}, {0, 223, false},
        {1, 1, false},   {5, 211, false}, {-1, 0, false},  {300, 52, false},
    };
    for (const Case& c : cases) {
        TEventContent e;
        e.ConditionNo = c.condition;
        e.Action1No = c.action;
        EXPECT_EQ(CMessageHandlerTable::IsLocalAction(e), c.local) << c.condition << "/" << c.action;
    }
    std::int32_t count = 0;
    // The cases above sample the list; the count over -5 to 700 catches a number added or dropped
    // elsewhere. ConditionNo stays at its default, which counts as no condition.
    for (std::int32_t action = -5; action <= 700; ++action) {
        TEventContent e;
        e.Action1No = action;
        if (CMessageHandlerTable::IsLocalAction(e)) ++count;
    }
    EXPECT_EQ(count, 34);
}

TEST(HandlerTableRules, NextForBranchFollowsTheBranchCode) {
    TEventContent e;
    e.Next1 = 11;
    e.Next2 = 22;
    // Codes 1 and 3 lead to Next1, 2 and 4 to Next2. The other codes tried, among them the waiting
    // code 5, give 0, which means no successor.
    const std::pair<std::int32_t, std::int32_t> cases[] = {{1, 11}, {3, 11}, {2, 22}, {4, 22},
                                                           {5, 0},  {0, 0},  {-1, 0}, {6, 0}};
    for (auto [branch, next] : cases) EXPECT_EQ(CMessageHandlerTable::NextForBranch(e, branch), next) << branch;
}

TEST_F(HandlerTableTest, RunnerArraysTakeHandlersOnlyInsideTheirBounds) {
    engine::GameObject* go = engine::GameObject::Create(std::string(CEventManager::kObjectName));
    CEventManager* manager = go->AddComponent<CEventManager>();
    CEventRunner* runner = manager->GetRunner();
    ASSERT_NE(runner, nullptr);
    ASSERT_NE(runner->GetHandlerTable(), nullptr);
    EXPECT_EQ(runner->GetHandlerTable()->GetRunner(), runner);
    EXPECT_EQ(runner->GetConditionHandlers().size(), 301u);
    EXPECT_EQ(runner->GetActionHandlers().size(), 601u);

    auto condition = EventConditionHandler([](TEventContent&) { return 1; });
    auto action = EventContentHandler([](TEventContent&, std::int32_t) { return 0; });
    runner->SetConditionHandler(300, condition);
    // 301 entries run from 0 to 300, so 301 is one past the end and -1 lies before the start. Both
    // must be dropped without touching the array.
    runner->SetConditionHandler(301, condition);
    runner->SetConditionHandler(-1, condition);
    runner->SetActionHandler(600, action);
    runner->SetActionHandler(601, action);
    runner->SetActionHandler(7, EventContentHandler());
    EXPECT_TRUE(runner->GetConditionHandlers()[300]);
    EXPECT_TRUE(runner->GetActionHandlers()[600]);
    EXPECT_FALSE(runner->GetActionHandlers()[7]);

    // Every bound handler sits at its own number, none above the highest.
    for (const auto& row : CMessageHandlerTable::ConditionBindings()) {
        EXPECT_GE(row.number, 0);
        EXPECT_LE(row.number, CMessageHandlerTable::kHighestNumber);
    }
    for (const auto& row : CMessageHandlerTable::ActionBindings()) {
        EXPECT_GE(row.number, 0);
        EXPECT_LE(row.number, CMessageHandlerTable::kHighestNumber);
    }
    // No action is bound from 301 to 599. 600 is left out of the loop because it was filled above.
    for (std::size_t n = 301; n < 600; ++n) EXPECT_FALSE(runner->GetActionHandlers()[n]) << n;
}

}  // namespace
