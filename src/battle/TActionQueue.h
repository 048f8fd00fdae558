#pragma once
// The battle's playback queue: actions are appended as their lists arrive
// and taken from the front one by one as they are shown. The front is a
// head index into one vector, so taking an action moves nothing and a
// battle of n actions costs n steps; the storage is reused once the queue
// runs empty.

#include <cstddef>
#include <iterator>
#include <vector>

#include "battle/TBattleAction.h"

class TActionQueue {
public:
    using const_iterator = std::vector<TBattleAction>::const_iterator;

    bool empty() const noexcept { return head_ == actions_.size(); }
    std::size_t size() const noexcept { return actions_.size() - head_; }
    const TBattleAction& front() const { return actions_.at(head_); }
    const TBattleAction& back() const { return actions_.at(actions_.size() - 1); }
    const TBattleAction& operator[](std::size_t i) const { return actions_.at(head_ + i); }
    const_iterator begin() const noexcept { return actions_.begin() + static_cast<std::ptrdiff_t>(head_); }
    const_iterator end() const noexcept { return actions_.end(); }

    void push_back(const TBattleAction& action) { actions_.push_back(action); }
    void push_back(TBattleAction&& action) { actions_.push_back(std::move(action)); }
    template <class It>
    void append(It first, It last) {
        actions_.insert(actions_.end(), first, last);
    }
    // Takes the front action; nothing on an empty queue.
    void pop_front() noexcept {
        if (empty()) return;
        if (++head_ == actions_.size()) clear();
    }
    // Keeps only the last action.
    void keep_last() {
        if (size() <= 1) return;
        actions_.erase(actions_.begin(), actions_.end() - 1);
        head_ = 0;
    }
    void clear() noexcept {
        actions_.clear();
        head_ = 0;
    }

private:
    std::vector<TBattleAction> actions_;
    std::size_t head_ = 0;
};
