#include "net/CPayloadQueue.h"

#include <algorithm>
#include <utility>

namespace {

// The let-go front is moved out once it outweighs the rest and is this long,
// so a queue taken one payload at a time while it fills stays bounded.
constexpr std::size_t kCompactAfter = 256;

}  // namespace

void CPayloadQueue::Push(std::string_view payload) {
    spans_.push_back({bytes_.size(), payload.size()});
    bytes_.append(payload);
}

void CPayloadQueue::Reserve(std::size_t count, std::size_t bytes) {
    // Grown at least twofold, so that a queue a little fuller each time
    // settles at a size instead of growing by a step every time.
    if (spans_.capacity() - spans_.size() < count)
        spans_.reserve(std::max(spans_.size() + count, 2 * spans_.capacity()));
    if (bytes_.capacity() - bytes_.size() < bytes) bytes_.reserve(std::max(bytes_.size() + bytes, 2 * bytes_.capacity()));
}

void CPayloadQueue::DropFront(std::size_t count) noexcept {
    head_ += std::min(count, size());
    if (empty()) clear();
    else if (head_ >= kCompactAfter && head_ >= size()) Compact();
}

void CPayloadQueue::Append(const CPayloadQueue& other, std::size_t from) {
    for (std::size_t i = from; i < other.size(); ++i) Push(other[i]);
}

void CPayloadQueue::clear() noexcept {
    bytes_.clear();
    spans_.clear();
    head_ = 0;
}

void CPayloadQueue::swap(CPayloadQueue& other) noexcept {
    bytes_.swap(other.bytes_);
    spans_.swap(other.spans_);
    std::swap(head_, other.head_);
}

void CPayloadQueue::Compact() noexcept {
    const std::size_t start = spans_[head_].offset;
    bytes_.erase(0, start);
    spans_.erase(spans_.begin(), spans_.begin() + static_cast<std::ptrdiff_t>(head_));
    for (TSpan& span : spans_) span.offset -= start;
    head_ = 0;
}
