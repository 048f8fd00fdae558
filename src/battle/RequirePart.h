#pragma once
// The battle views' parts that must be there: a missing one is the
// engine's null-reference error naming the part.

#include <string>
#include <string_view>

#include "engine/objects/Errors.h"
#include "engine/objects/Object.h"

namespace battle_parts {

template <class T>
T* Require(const engine::Ref<T>& ref, std::string_view what) {
    T* p = ref.get();
    if (!p) throw engine::NullReferenceError(std::string(what));
    return p;
}

}  // namespace battle_parts
