#pragma once
// A figure's copies of the clip table's rows and its joined clips, kept once
// nothing else holds them, so that the next copy of a row overwrites a kept
// one's frames and texts in place instead of allocating a new clip. A pool
// that goes with its figure leaves its clips to the next pool that starts
// copying, so that the figures of the next battle fill the clips of the last.

#include <string_view>
#include <vector>

#include "battle/figures/CClip.h"

class CClipTable;

class CClipPool {
public:
    // The most clips kept; past it a copy is made as a plain new one.
    static constexpr std::size_t kMaxKept = 16;
    // The most pools' clips left waiting for a new pool.
    static constexpr std::size_t kMaxLeft = 32;

    CClipPool() = default;
    ~CClipPool();
    CClipPool(const CClipPool&) = delete;
    CClipPool& operator=(const CClipPool&) = delete;

    // A copy of the named row, equal to what the table's GetClip makes; none
    // (the table logs it) for an unknown name.
    CClipPtr Take(const CClipTable& table, std::string_view name);
    // first's frames then second's (the very frame objects), as
    // CSceneObjectController::ConcatClips joins them.
    CClipPtr Join(const CClip& first, const CClip& second);
    // A clip as a new one stands.
    CClipPtr TakeEmpty();

    std::size_t KeptCount() const noexcept { return kept_.size(); }
    // How many gone pools' clips wait for a new pool; ClearLeft lets them go.
    static std::size_t LeftCount() noexcept;
    static void ClearLeft() noexcept;

private:
    struct TKept {
        CClipPtr clip;
        bool joined = false;
    };
    // A kept clip nothing else holds, preferring one last filled from the
    // same row, then the one holding the most frames of its own (the fewest
    // when `fewestFrames`); a new one, kept while there is room, when none
    // is free or the best holds fewer than `frames`. Free joined clips let go
    // of the frames they share first, so that those frames' own clips can be
    // refilled in place.
    CClipPtr Spare(std::string_view name, bool joined, bool fewestFrames, std::size_t frames);
    static std::vector<std::vector<TKept>>& Left();

    std::vector<TKept> kept_;
};
