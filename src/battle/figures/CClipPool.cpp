#include "battle/figures/CClipPool.h"

#include <algorithm>
#include <memory>

#include "battle/figures/CClipTable.h"
#include "battle/figures/CSceneObjectController.h"
#include "engine/objects/ResetRegistry.h"

ENGINE_RESET_HOOK("figures' left clips", [] { CClipPool::ClearLeft(); })

std::vector<std::vector<CClipPool::TKept>>& CClipPool::Left() {
    // Never destroyed: pools may go after the end of main.
    static auto* const left = new std::vector<std::vector<TKept>>();
    return *left;
}

std::size_t CClipPool::LeftCount() noexcept { return Left().size(); }

void CClipPool::ClearLeft() noexcept { Left().clear(); }

CClipPool::~CClipPool() {
    std::vector<std::vector<TKept>>& left = Left();
    if (kept_.empty() || left.size() >= kMaxLeft) return;
    // Reserved once, so that a pool's going takes nothing from the heap.
    if (left.capacity() < kMaxLeft) left.reserve(kMaxLeft);
    left.push_back(std::move(kept_));
}

CClipPtr CClipPool::Spare(std::string_view name, bool joined, bool fewestFrames, std::size_t frames) {
    if (kept_.empty() && !Left().empty()) {
        kept_ = std::move(Left().back());
        Left().pop_back();
    }
    // Best a clip last filled from the same row; else, by the frames it can
    // refill (those no joined clip still shares), the most for a row to be
    // copied or the fewest for an empty clip.
    const auto own = [](const CClip& clip) {
        std::size_t n = 0;
        for (const CClipFramePtr& frame : clip.frames) n += frame.use_count() == 1 ? 1 : 0;
        return n;
    };
    const auto better = [name, fewestFrames, &own](const CClip& a, const CClip& b) {
        if ((a.name == name) != (b.name == name)) return a.name == name;
        return fewestFrames ? own(a) < own(b) : own(a) > own(b);
    };
    TKept* free = nullptr;
    for (TKept& kept : kept_) {
        if (kept.clip.use_count() != 1) continue;
        if (kept.joined) kept.clip->frames.clear();
        if (kept.joined != joined) continue;
        if (!free || better(*kept.clip, *free->clip)) free = &kept;
    }
    // A free clip short of frames to refill gives way to a new one while
    // there is room, so that the next copy finds enough.
    if (free && (own(*free->clip) >= frames || kept_.size() >= kMaxKept)) return free->clip;
    auto clip = std::make_shared<CClip>();
    if (kept_.size() < kMaxKept) kept_.push_back({clip, joined});
    return clip;
}

CClipPtr CClipPool::Take(const CClipTable& table, std::string_view name) {
    const CClip* row = table.FindRow(name);
    if (!row) return table.GetClip(name);
    CClipPtr clip = Spare(name, false, false, static_cast<std::size_t>(std::max(row->frameCount, 0)));
    clip->CopyFrom(*row);
    return clip;
}

CClipPtr CClipPool::Join(const CClip& first, const CClip& second) {
    CClipPtr clip = Spare({}, true, false, 0);
    CSceneObjectController::JoinClips(*clip, first, second);
    return clip;
}

CClipPtr CClipPool::TakeEmpty() {
    CClipPtr clip = Spare({}, false, true, 0);
    CClip& c = *clip;
    c.name.clear();
    c.secondName.clear();
    c.effectNames.clear();
    c.flash = false;
    c.frameCount = 0;
    c.value = 0.0f;
    c.frames.clear();
    return clip;
}
