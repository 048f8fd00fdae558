#pragma once
// A figure's clip: a named list of frames, read from the clip table or joined
// at run time. Frames are shared objects: a joined clip holds the very frames
// of its two parts.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "battle/figures/CClipFrame.h"

class CClip;
using CClipPtr = std::shared_ptr<CClip>;
using CClipFramePtr = std::shared_ptr<CClipFrame>;

class CClip {
public:
    // Copies the fields and a new copy of each of the source's first
    // frameCount frames. A frameCount beyond the source's list (a table row
    // that claims more than it holds) throws IndexOutOfRangeError before
    // anything changes.
    void CopyFrom(const CClip& source);

    // The effect names of the clip: the text before the first ';' and the one
    // after it; `hasSecond` tells whether there was a ';' at all.
    struct TEffectNames {
        std::string first;
        std::string second;
        bool hasSecond = false;
    };
    TEffectNames SplitEffectNames() const;

    std::string name;
    std::string secondName;
    // The loss and gain effect names joined by ';'.
    std::string effectNames;
    bool flash = false;
    std::int32_t frameCount = 0;
    float value = 0.0f;
    std::vector<CClipFramePtr> frames;
};
