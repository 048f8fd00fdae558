#pragma once
// Switches a widget the module 21 screens may or may not have.

#include "engine/objects/GameObject.h"
#include "engine/objects/Object.h"

namespace module21 {

template <class T>
void SetPartActive(const engine::Ref<T>& part, bool active) {
    if (T* p = part.get()) p->gameObject()->SetActive(active);
}

}  // namespace module21
