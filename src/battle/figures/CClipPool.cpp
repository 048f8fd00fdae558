#include "battle/figures/CClipPool.h"

#include <memory>

#include "battle/figures/CClipTable.h"
#include "battle/figures/CSceneObjectController.h"

CClipPtr CClipPool::Spare(std::string_view name, bool joined) {
    TKept* free = nullptr;
    for (TKept& kept : kept_) {
        if (kept.clip.use_count() != 1) continue;
        if (kept.joined) kept.clip->frames.clear();
        if (kept.joined != joined) continue;
        if (!free || (free->clip->name != name && kept.clip->name == name)) free = &kept;
    }
    if (free) return free->clip;
    auto clip = std::make_shared<CClip>();
    if (kept_.size() < kMaxKept) kept_.push_back({clip, joined});
    return clip;
}

CClipPtr CClipPool::Take(const CClipTable& table, std::string_view name) {
    const CClip* row = table.FindRow(name);
    if (!row) return table.GetClip(name);
    CClipPtr clip = Spare(name, false);
    clip->CopyFrom(*row);
    return clip;
}

CClipPtr CClipPool::Join(const CClip& first, const CClip& second) {
    CClipPtr clip = Spare({}, true);
    CSceneObjectController::JoinClips(*clip, first, second);
    return clip;
}

CClipPtr CClipPool::TakeEmpty() {
    CClipPtr clip = Spare({}, false);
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
