#pragma once
// Small helpers the module 37 window's sources share: writing a label or
// switching an object that may be missing, and the detail panel's labels.

#include <cstddef>
#include <string>

#include "engine/objects/GameObject.h"
#include "toolkit/UILabel.h"

namespace module37_parts {

enum EDetailLabel : std::size_t { kTitle, kRequirement, kPrice, kDuration, kNote, kName };

inline void SetText(const engine::Ref<UILabel>& label, std::string text) {
    if (UILabel* l = label.get()) l->set_text(std::move(text));
}

inline void SetActive(const engine::Ref<engine::GameObject>& object, bool active) {
    if (engine::GameObject* o = object.get()) o->SetActive(active);
}

}  // namespace module37_parts
