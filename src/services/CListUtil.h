#pragma once
// Sorting and searching of the game's lists by a comparison the caller gives.

#include <cstddef>
#include <functional>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/objects/Errors.h"

// The comparison the list routines take: "a before b" for sorting, "a equals
// b" or "a after b" for searching.
template <class T>
using ItemComparison = std::function<bool(const T& a, const T& b)>;

class CListUtil {
public:
    // Sorts positions first..last of the list in place by `before` (a strict
    // "a comes before b"), quicksort with the pivot at the middle position;
    // not stable. Nothing for an empty list or an empty range; a range
    // outside the list throws IndexOutOfRangeError.
    template <class T>
    static void QuickSortList(std::vector<T>& list, const ItemComparison<T>& before, int first, int last) {
        if (list.empty() || first >= last) return;
        if (first < 0) engine::ThrowIndexOutOfRange("QuickSortList first", first, list.size());
        if (static_cast<std::size_t>(last) >= list.size())
            engine::ThrowIndexOutOfRange("QuickSortList last", last, list.size());
        SortRange(list, before, first, last);
    }

    // Position of an element equal to the probe in a list sorted ascending,
    // or -1. `equal`(element, probe) and `greater`(element, probe) decide;
    // position 0 is checked first, then the range is halved.
    template <class T>
    static int BinarySearchList(const std::vector<T>& list, const T& probe, const ItemComparison<T>& equal,
                                const ItemComparison<T>& greater) {
        if (list.empty()) return -1;
        if (equal(list[0], probe)) return 0;
        int low = 0;
        int high = static_cast<int>(list.size()) - 1;
        while (low <= high) {
            const int middle = low + (high - low) / 2;
            const T& element = list[static_cast<std::size_t>(middle)];
            if (equal(element, probe)) return middle;
            if (greater(element, probe))
                high = middle - 1;
            else
                low = middle + 1;
        }
        return -1;
    }

    // Lists are not saved to files by this client; kept for its callers.
    template <class T>
    static void SaveListToFile(std::string_view /*path*/, const std::vector<T>& /*list*/,
                               const ItemComparison<T>& /*comparison*/, bool /*flag*/) {}

private:
    template <class T>
    static void SortRange(std::vector<T>& list, const ItemComparison<T>& before, int first, int last) {
        // Recurse into the smaller part and loop over the larger one, so that
        // the depth stays logarithmic whatever the order of the input.
        while (first < last) {
            const T pivot = list[static_cast<std::size_t>(first + (last - first) / 2)];
            int i = first;
            int j = last;
            while (i <= j) {
                // Checked: a comparison that is not a strict order must not
                // walk off the range.
                while (before(engine::At(list, i, "QuickSortList"), pivot)) ++i;
                while (before(pivot, engine::At(list, j, "QuickSortList"))) --j;
                if (i <= j) {
                    using std::swap;
                    swap(list[static_cast<std::size_t>(i)], list[static_cast<std::size_t>(j)]);
                    ++i;
                    --j;
                }
            }
            if (j - first < last - i) {
                if (first < j) SortRange(list, before, first, j);
                first = i;
            } else {
                if (i < last) SortRange(list, before, i, last);
                last = j;
            }
        }
    }
};
