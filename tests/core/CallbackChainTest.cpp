/*
 * Checks the order in which a chain runs its delegates, which result it returns, and what happens
 * when a target dies or a delegate edits the chain. The delegates append to a local vector that is
 * compared whole, so a wrong order, a repeat or an omission shows.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/CallbackChain.h"
#include "CoreFixture.h"

namespace {

class Callbacks : public CoreFixture {};

TEST_F(Callbacks, AChainRunsEveryDelegateInOrderAndAnswersTheLast) {
    std::vector<std::string> ran;
    VoidCallback onClose;
    onClose.Add([&] { ran.push_back("first"); });
    onClose.Add([&] { ran.push_back("second"); });
    onClose.Invoke();
    EXPECT_EQ(ran, (std::vector<std::string>{"first", "second"}));

    IndexResultHandler handler;
    EXPECT_EQ(handler.Invoke(4), 0);  // nobody answers
    handler.Add([](std::int32_t i) { return i * 2; });
    handler.Add([](std::int32_t i) { return i + 100; });
    // For 4 the delegates give 8 and 104; both run, but 8 is dropped because the later result
    // replaces it.
    EXPECT_EQ(handler.Invoke(4), 104);
}

TEST_F(Callbacks, ADestroyedTargetIsSkippedAndRemoveDropsItsDelegates) {
    auto* window = engine::GameObject::Create("window");
    auto* other = engine::GameObject::Create("other");
    std::vector<std::string> ran;
    ObjectIntHandler onIcon;
    onIcon.Add(window, [&](const engine::MessageArg& name, std::int32_t ok) {
        ran.push_back(std::any_cast<std::string>(name) + " " + std::to_string(ok));
    });
    onIcon.Add(other, [&](const engine::MessageArg&, std::int32_t) { ran.push_back("other"); });
    onIcon.Invoke(std::string("icons_3"), 1);
    engine::Object::DestroyImmediate(window);
    onIcon.Invoke(std::string("icons_4"), 0);
    EXPECT_EQ(ran, (std::vector<std::string>{"icons_3 1", "other", "other"}));
    EXPECT_EQ(onIcon.size(), 1u);
    onIcon.Remove(other);
    EXPECT_TRUE(onIcon.empty());
}

TEST_F(Callbacks, ADelegateMayChangeTheChainWhileItRuns) {
    std::vector<std::string> ran;
    auto* owner = engine::GameObject::Create("owner");
    VoidCallback chain;
    chain.Add(owner, [&] {
        ran.push_back("once");
        // This drops the delegate now running, yet its captures are still used on the next line,
        // so they must outlive the removal.
        chain.Remove(owner);
        chain.Add([&] { ran.push_back("added"); });
    });
    chain.Add([&] { ran.push_back("later"); });
    chain.Invoke();
    chain.Invoke();
    // "added" is missing from the first pass: a delegate appended during a pass waits for the next
    // Invoke.
    EXPECT_EQ(ran, (std::vector<std::string>{"once", "later", "later", "added"}));
}

}  // namespace
