#pragma once
// A script that follows values of the toolkit (a slider's value, a text
// list's scroll: UISlider::valueWatcher, UITextList::scrollWatcher) and may
// leave the Update pass until one changes. Each change reported wakes its
// Update and counts here, beside the script's own state, so that while it is
// awake for another reason it tells from the count alone that no value it
// follows changed since its last look.

#include <cstdint>

#include "engine/objects/MonoBehaviour.h"

class UIValueWatcher : public engine::MonoBehaviour {
    ENGINE_COMPONENT(UIValueWatcher, engine::MonoBehaviour)
public:
    std::uint64_t valueReports() const noexcept { return valueReports_; }
    void ReportValue() noexcept {
        ++valueReports_;
        WakeUpdate();
    }

private:
    std::uint64_t valueReports_ = 0;
};
