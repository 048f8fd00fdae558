/*
 * Moves objects between two lists: TakeFree and CloneUsed hand one out and record it in Used, and
 * Return puts it back in Free. Dead objects are passed over, so what either method hands out was
 * live at that moment.
 */
#include "assets/CObjectPool.h"

#include <algorithm>

#include "services/CCommonUtil.h"

namespace {

bool IsLive(const engine::GameObject* object) { return object && !object->IsDestroyed(); }

}  // namespace

engine::GameObject* CObjectPool::TakeFree() {
    while (!Free.empty()) {
        engine::GameObject* last = Free.back().get();
        Free.pop_back();
        if (!IsLive(last)) continue;
        AddUsed(last);
        return last;
    }
    return nullptr;
}

void CObjectPool::AddUsed(engine::GameObject* object) {
    if (IsLive(object)) Used.emplace_back(object);
}

void CObjectPool::AddFree(engine::GameObject* object) {
    if (IsLive(object)) Free.emplace_back(object);
}

// Dead entries at the end of Used are removed first, so the copy comes from the latest live
// object.
engine::GameObject* CObjectPool::CloneUsed() {
    while (!Used.empty()) {
        engine::GameObject* last = Used.back().get();
        if (!IsLive(last)) {
            Used.pop_back();
            continue;
        }
        auto* copy = engine::Object::Instantiate(last);
        if (IsLive(copy)) {
            AddUsed(copy);
            return copy;
        }
        // The copy failed: the next earlier object is tried.
        for (std::size_t i = Used.size() - 1; i-- > 0;) {
            engine::GameObject* earlier = Used[i].get();
            if (!IsLive(earlier)) continue;
            auto* again = engine::Object::Instantiate(earlier);
            if (IsLive(again)) {
                AddUsed(again);
                return again;
            }
        }
        // Gives up instead of looping: the failed copies left Used unchanged, so another pass
        // would try the same objects.
        return nullptr;
    }
    return nullptr;
}

// An object that is not in Used still goes to Free. A destroyed one loses its Used entry and is
// not kept.
void CObjectPool::Return(engine::GameObject* object) {
    auto it = std::find_if(Used.begin(), Used.end(), [object](const auto& ref) { return ref.get() == object; });
    if (it != Used.end()) Used.erase(it);
    AddFree(object);
}

void CObjectPool::ReleaseAll() {
    for (auto* list : {&Free, &Used})
        for (std::size_t i = list->size(); i-- > 0;)
            if (engine::GameObject* object = (*list)[i].get(); IsLive(object)) CCommonUtil::DestroyObject(object);
    Free.clear();
    Used.clear();
}
