/*
 * Copies clips and splits their effect names. A copy reuses the frames it alone owns and makes new
 * ones for the rest, so frames shared with a joined clip keep their content. The copy ends with
 * exactly frameCount frames.
 */
#include "battle/figures/CClip.h"

#include "engine/objects/Errors.h"

void CClip::CopyFrom(const CClip& source) {
    const std::int32_t count = source.frameCount;
    if (count < 0 || static_cast<std::size_t>(count) > source.frames.size())
        throw engine::IndexOutOfRangeError("Clip " + source.name + " counts " + std::to_string(count) +
                                           " frames but holds " + std::to_string(source.frames.size()));
    // A frame only this clip holds is overwritten in place: no one can tell
    // it from a new copy, and its texts keep their storage.
    if (frames.size() > static_cast<std::size_t>(count)) frames.resize(static_cast<std::size_t>(count));
    frames.reserve(static_cast<std::size_t>(count));
    for (std::int32_t i = 0; i < count; ++i) {
        const auto at = static_cast<std::size_t>(i);
        const CClipFramePtr& from = source.frames[at];
        // A use count above 1 means that another clip, such as a joined one, holds this frame too,
        // so it is replaced and not overwritten. The last test covers a clip copied onto itself.
        if (at < frames.size() && frames[at] && frames[at].use_count() == 1 && frames[at] != from) {
            if (from) frames[at]->CopyFrom(*from);
            else *frames[at] = CClipFrame();
            continue;
        }
        auto frame = std::make_shared<CClipFrame>();
        if (from) frame->CopyFrom(*from);
        if (at < frames.size()) frames[at] = std::move(frame);
        else frames.push_back(std::move(frame));
    }
    name = source.name;
    secondName = source.secondName;
    effectNames = source.effectNames;
    flash = source.flash;
    value = source.value;
    frameCount = count;
}

CClip::TEffectNames CClip::SplitEffectNames() const {
    TEffectNames out;
    const std::size_t cut = effectNames.find(';');
    if (cut == std::string::npos) {
        out.first = effectNames;
        return out;
    }
    out.first = effectNames.substr(0, cut);
    // Text after a second ';' is dropped: "a;b;c" gives "a" and "b", while "a;" gives an empty
    // second name with hasSecond true.
    const std::size_t next = effectNames.find(';', cut + 1);
    out.second = effectNames.substr(cut + 1, next == std::string::npos ? std::string::npos : next - cut - 1);
    out.hasSecond = true;
    return out;
}
