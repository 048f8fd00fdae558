#pragma once
// The received payloads waiting for dispatch, oldest first, their bytes side
// by side in one kept store: a payload is handed out as a view, and emptying
// the queue keeps the storage for the next frames, so a steady stream of
// messages is queued and dispatched without allocating.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class CPayloadQueue {
public:
    std::size_t size() const noexcept { return spans_.size() - head_; }
    bool empty() const noexcept { return head_ == spans_.size(); }
    // The i-th payload from the front; valid until the queue is next changed.
    std::string_view operator[](std::size_t i) const noexcept {
        const TSpan& span = spans_[head_ + i];
        return {bytes_.data() + span.offset, span.length};
    }
    std::string_view Front() const noexcept { return (*this)[0]; }

    void Push(std::string_view payload);
    // Room for `count` more payloads of `bytes` bytes in all, so that pushing
    // them moves nothing already queued.
    void Reserve(std::size_t count, std::size_t bytes);
    // Lets go of the first `count` payloads (all, when there are fewer).
    void DropFront(std::size_t count) noexcept;
    // Appends `other`'s payloads from its `from`-th on, in order.
    void Append(const CPayloadQueue& other, std::size_t from = 0);
    void clear() noexcept;
    void swap(CPayloadQueue& other) noexcept;

private:
    struct TSpan {
        std::size_t offset;
        std::size_t length;
    };
    void Compact() noexcept;

    // The spans and the head first: an empty queue is told from them alone.
    std::vector<TSpan> spans_;
    std::size_t head_ = 0;  // the spans before it are let go
    std::string bytes_;
};
