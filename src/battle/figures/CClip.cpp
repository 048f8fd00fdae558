#include "battle/figures/CClip.h"

#include "engine/objects/Errors.h"

void CClip::CopyFrom(const CClip& source) {
    const std::int32_t count = source.frameCount;
    if (count < 0 || static_cast<std::size_t>(count) > source.frames.size())
        throw engine::IndexOutOfRangeError("Clip " + source.name + " counts " + std::to_string(count) +
                                           " frames but holds " + std::to_string(source.frames.size()));
    std::vector<CClipFramePtr> copies;
    copies.reserve(static_cast<std::size_t>(count));
    for (std::int32_t i = 0; i < count; ++i) {
        auto frame = std::make_shared<CClipFrame>();
        if (const CClipFramePtr& from = source.frames[static_cast<std::size_t>(i)]) frame->CopyFrom(*from);
        copies.push_back(std::move(frame));
    }
    name = source.name;
    secondName = source.secondName;
    effectNames = source.effectNames;
    flash = source.flash;
    value = source.value;
    frameCount = count;
    frames = std::move(copies);
}

CClip::TEffectNames CClip::SplitEffectNames() const {
    TEffectNames out;
    const std::size_t cut = effectNames.find(';');
    if (cut == std::string::npos) {
        out.first = effectNames;
        return out;
    }
    out.first = effectNames.substr(0, cut);
    const std::size_t next = effectNames.find(';', cut + 1);
    out.second = effectNames.substr(cut + 1, next == std::string::npos ? std::string::npos : next - cut - 1);
    out.hasSecond = true;
    return out;
}
