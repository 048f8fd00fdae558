#pragma once
// A script that follows values of the toolkit (a slider's value, a text
// list's scroll: UISlider::valueWatcher, UITextList::scrollWatcher) and may
// leave the Update pass until one changes. Each change reported wakes its
// Update and marks it here, beside the script's own state, so that while it
// is awake for another reason it tells from the mark alone that no value it
// follows changed since it last looked.

#include "engine/objects/MonoBehaviour.h"

class UIValueWatcher : public engine::MonoBehaviour {
    ENGINE_COMPONENT(UIValueWatcher, engine::MonoBehaviour)
public:
    void ReportValue() noexcept {
        valueReported_ = true;
        WakeUpdate();
    }
    // A value was reported since the watcher last took the mark off.
    bool valueReported() const noexcept { return valueReported_; }

protected:
    // Before the watcher looks at the values it follows.
    void TakeValueMarkOff() noexcept { valueReported_ = false; }

private:
    bool valueReported_ = false;
};
