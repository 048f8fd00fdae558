#pragma once
// Lists of handles that outlive the objects they name: a screen's widgets
// recorded with a hub-wide list, say, go with the screen while their records
// stay. Before such a list grows, the records of objects gone are dropped,
// so that screens opened and closed leave the list the size of what lives.

#include <vector>

#include "engine/objects/Object.h"

namespace engine {

// `handleOf` gives an entry's Ref.
template <class T, class HandleOf>
void DropGoneBeforeGrowth(std::vector<T>& list, HandleOf handleOf) {
    if (list.size() < list.capacity()) return;
    std::erase_if(list, [&](const T& entry) { return handleOf(entry).get() == nullptr; });
}

}  // namespace engine
