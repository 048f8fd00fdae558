#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

#include "net/CPayloadQueue.h"

namespace {

std::vector<std::string> Contents(const CPayloadQueue& queue) {
    std::vector<std::string> out;
    for (std::size_t i = 0; i < queue.size(); ++i) out.emplace_back(queue[i]);
    return out;
}

std::vector<std::string> Contents(const std::deque<std::string>& model) { return {model.begin(), model.end()}; }

// Payloads of varied lengths and bytes, so that a view cut at a
// wrong offset after the front was moved out shows as wrong bytes.
std::string PayloadNumber(int n) {
    return std::string(static_cast<std::size_t>(n % 7), static_cast<char>('a' + n % 26)) + std::to_string(n);
}

// Pushes and drops of a queue read one at a time while it fills, past the
// point where its let-go front is moved out, against a plain deque.
TEST(PayloadQueue, KeepsOrderAndBytesAcrossDropsPushesAndAppends) {
    struct TStep {
        int push;
        std::size_t drop;
    };
    const TStep steps[] = {{3, 1}, {0, 0}, {300, 1}, {1, 250}, {600, 400}, {2, 1}, {0, 253}, {10, 5}, {0, 3}};
    CPayloadQueue queue;
    std::deque<std::string> model;
    int next = 0;
    for (const TStep& step : steps) {
        for (int i = 0; i < step.push; ++i) {
            queue.Push(PayloadNumber(next));
            model.push_back(PayloadNumber(next++));
        }
        for (std::size_t i = 0; i < step.drop && !model.empty(); ++i) model.pop_front();
        queue.DropFront(step.drop);
        ASSERT_EQ(Contents(queue), Contents(model)) << "after pushing " << step.push << " and dropping " << step.drop;
        ASSERT_EQ(queue.empty(), model.empty());
        if (!model.empty()) {
            EXPECT_EQ(queue.Front(), model.front());
        }
    }

    // What a pass leaves goes ahead of what arrived meanwhile.
    CPayloadQueue arrived;
    arrived.Push("late1");
    arrived.Push("");
    CPayloadQueue rest;
    rest.Push("handled");
    rest.Push("left");
    rest.DropFront(1);
    rest.Append(arrived);
    rest.Append(queue, queue.size() - 1);
    EXPECT_EQ(Contents(rest), (std::vector<std::string>{"left", "late1", "", model.back()}));

    rest.swap(queue);
    EXPECT_EQ(Contents(rest), Contents(model));
    EXPECT_EQ(queue.size(), 4u);
    queue.clear();
    EXPECT_TRUE(queue.empty());
    queue.Push("again");
    EXPECT_EQ(Contents(queue), std::vector<std::string>{"again"});
}

}  // namespace
