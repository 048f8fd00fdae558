#pragma once
// The group window. Only its notice counts so far: how many group notices
// of a kind it holds and the pending state of a kind.
// joins: CGroupWindow

#include <array>
#include <cstdint>

#include "ui/CWindowBase.h"

class CGroupWindow : public CWindowBase {
    ENGINE_COMPONENT(CGroupWindow, CWindowBase)
public:
    static constexpr int kKinds = 5;
    // Kind 1 to 5; 0 for any other kind.
    int CountGroupNotices(int kind) const noexcept;
    // 0 no notice, 1 a pending entry of the special id range with a target,
    // 2 other entries pending.
    int GetGroupNoticeState(int kind) const noexcept;
    void SetNotices(int kind, int count, int state) noexcept;

private:
    std::array<int, kKinds + 1> counts_{};
    std::array<int, kKinds + 1> states_{};
};
