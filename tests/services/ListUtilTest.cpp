#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <random>
#include <string>
#include <vector>

#include "engine/objects/Errors.h"
#include "services/CListUtil.h"

namespace {

struct Entry {
    int stamp;
    std::string name;
};

const ItemComparison<int> kLess = [](const int& a, const int& b) { return a < b; };
const ItemComparison<int> kEqual = [](const int& a, const int& b) { return a == b; };
const ItemComparison<int> kGreater = [](const int& a, const int& b) { return a > b; };

TEST(ListUtil, QuickSortSortsTheGivenRangeOnly) {
    struct Case {
        const char* name;
        std::vector<int> list;
        int first;
        int last;
        std::vector<int> sorted;
    };
    const Case cases[] = {
        {"whole list", {5, 3, 9, 1, 7}, 0, 4, {1, 3, 5, 7, 9}},
        {"middle part", {9, 8, 7, 6, 5, 4}, 1, 4, {9, 5, 6, 7, 8, 4}},
        {"duplicates", {2, 1, 2, 1, 2, 1}, 0, 5, {1, 1, 1, 2, 2, 2}},
        {"already sorted", {1, 2, 3, 4}, 0, 3, {1, 2, 3, 4}},
        {"reversed", {4, 3, 2, 1}, 0, 3, {1, 2, 3, 4}},
        {"two elements", {2, 1}, 0, 1, {1, 2}},
        {"single position", {3, 1, 2}, 1, 1, {3, 1, 2}},
        {"empty range", {3, 1, 2}, 2, 0, {3, 1, 2}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<int> list = c.list;
        CListUtil::QuickSortList(list, kLess, c.first, c.last);
        EXPECT_EQ(list, c.sorted);
    }
}

TEST(ListUtil, QuickSortOfRecordsByTheirStamp) {
    std::vector<Entry> entries = {{30, "c"}, {10, "a"}, {20, "b"}, {40, "d"}};
    const ItemComparison<Entry> byStamp = [](const Entry& a, const Entry& b) { return a.stamp < b.stamp; };
    CListUtil::QuickSortList(entries, byStamp, 0, static_cast<int>(entries.size()) - 1);
    std::string order;
    for (const auto& e : entries) order += e.name;
    EXPECT_EQ(order, "abcd");
}

TEST(ListUtil, QuickSortOfALargeShuffledList) {
    std::vector<int> list(5000);
    std::iota(list.begin(), list.end(), 0);
    std::mt19937 random(7);
    std::shuffle(list.begin(), list.end(), random);
    CListUtil::QuickSortList(list, kLess, 0, static_cast<int>(list.size()) - 1);
    EXPECT_TRUE(std::is_sorted(list.begin(), list.end()));
}

TEST(ListUtil, QuickSortRefusesARangeOutsideTheList) {
    std::vector<int> empty;
    CListUtil::QuickSortList(empty, kLess, 0, 10);  // nothing for an empty list

    std::vector<int> list = {3, 1, 2};
    EXPECT_THROW(CListUtil::QuickSortList(list, kLess, 0, 3), engine::IndexOutOfRangeError);
    EXPECT_THROW(CListUtil::QuickSortList(list, kLess, -1, 2), engine::IndexOutOfRangeError);
    EXPECT_EQ(list, (std::vector<int>{3, 1, 2}));
}

TEST(ListUtil, QuickSortWithAComparisonThatIsNotAnOrderStaysInTheList) {
    std::vector<int> list = {3, 1, 2, 5, 4};
    const ItemComparison<int> always = [](const int&, const int&) { return true; };
    EXPECT_THROW(CListUtil::QuickSortList(list, always, 0, 4), engine::IndexOutOfRangeError);
}

TEST(ListUtil, BinarySearchFindsThePositionOrMinusOne) {
    const std::vector<int> list = {2, 4, 6, 8, 10, 12, 14};
    struct Case {
        int probe;
        int position;
    };
    const Case cases[] = {{2, 0}, {4, 1}, {8, 3}, {12, 5}, {14, 6}, {1, -1}, {7, -1}, {15, -1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.probe);
        EXPECT_EQ(CListUtil::BinarySearchList(list, c.probe, kEqual, kGreater), c.position);
    }
    EXPECT_EQ(CListUtil::BinarySearchList(std::vector<int>{}, 1, kEqual, kGreater), -1);
    EXPECT_EQ(CListUtil::BinarySearchList(std::vector<int>{5}, 5, kEqual, kGreater), 0);
}

TEST(ListUtil, BinarySearchChecksPositionZeroFirst) {
    // An unsorted list: position 0 is found even where halving would miss it.
    const std::vector<int> list = {9, 1, 2, 3};
    EXPECT_EQ(CListUtil::BinarySearchList(list, 9, kEqual, kGreater), 0);
}

}  // namespace
