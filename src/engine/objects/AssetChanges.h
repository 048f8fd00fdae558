#pragma once
// Counts, process-wide, the objects outside the scene (assets, bundles)
// destroyed. What keeps an answer drawn from one (a clip's length, say)
// compares the count it was drawn at.

#include <cstdint>

namespace engine {

class AssetChanges {
public:
    static std::uint64_t destroyed() noexcept { return destroyed_; }
    static void NoteDestroyed() noexcept { ++destroyed_; }

private:
    static inline std::uint64_t destroyed_ = 0;
};

}  // namespace engine
