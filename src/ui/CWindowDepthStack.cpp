/*
 * Keeps windows in front of each other by the order of their last push. BringToFront stamps an
 * entry and lays out the pushed ones again, while SendBack puts one back at its base z and leaves
 * the others where they are. Entries of destroyed objects are dropped at the next lookup.
 */
#include "ui/CWindowDepthStack.h"

#include <algorithm>

#include "core/AppGlobals.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Transform.h"
#include "services/CListUtil.h"
#include "toolkit/UIDragObject.h"
#include "toolkit/UIPanel.h"

CWindowDepthStack::CWindowDepthStack() {
    entries_.reserve(16);
    pushed_.reserve(16);
}

void CWindowDepthStack::Add(engine::GameObject* go) {
    if (!go || go->IsDestroyed()) return;
    if (!go->GetComponent<UIPanel>() || !go->GetComponent<UIDragObject>()) return;
    // Compared by object, not by name, so two windows with the same name each get an entry.
    for (const CWindowDepthEntry& e : entries_)
        if (e.window.get() == go) return;
    CWindowDepthEntry entry;
    entry.window = go;
    entry.baseZ = go->transform()->localPosition().z;
    entry.name = go->name();
    entries_.push_back(std::move(entry));
}

void CWindowDepthStack::PurgeDead() {
    std::erase_if(entries_, [](const CWindowDepthEntry& e) { return !e.window; });
}

CWindowDepthEntry* CWindowDepthStack::GetEntry(engine::GameObject* go) {
    // Purging and adding can move the entries, so a returned pointer holds only until the next
    // GetEntry or Add.
    PurgeDead();
    if (!go || entries_.empty()) return nullptr;
    for (auto it = entries_.begin(); it != entries_.end(); ++it) {
        if (it->window.get() != go) continue;
        if (!go->GetComponent<UIDragObject>()) {
            entries_.erase(it);
            return nullptr;
        }
        return &*it;
    }
    return nullptr;
}

void CWindowDepthStack::BringToFront(engine::GameObject* go) {
    CWindowDepthEntry* entry = GetEntry(go);
    if (!entry) return;
    entry->stamp = AppGlobals::GetGameClock();
    entry->pushOrder = ++pushCount_;
    entry->inStack = true;
    Relayout();
}

void CWindowDepthStack::SendBack(engine::GameObject* go) {
    CWindowDepthEntry* entry = GetEntry(go);
    if (!entry) return;
    entry->RestoreZ();
    entry->inStack = false;
}

void CWindowDepthStack::Relayout() {
    // Rebuilt on each layout, because its pointers into entries_ do not survive a change of that
    // vector.
    pushed_.clear();
    for (CWindowDepthEntry& e : entries_)
        if (e.inStack) pushed_.push_back(&e);
    // A single pushed window has nothing to be ordered against and keeps its z.
    if (pushed_.size() < 2) return;
    static const ItemComparison<CWindowDepthEntry*> before = [](CWindowDepthEntry* const& a,
                                                               CWindowDepthEntry* const& b) {
        // Stamps 5, 9 and 9 with push orders 1, 2 and 3 sort in that order and get the offsets 0,
        // -2 and -4. The push order settles equal stamps.
        if (a->stamp != b->stamp) return a->stamp < b->stamp;
        return a->pushOrder < b->pushOrder;
    };
    CListUtil::QuickSortList(pushed_, before, 0, static_cast<int>(pushed_.size()) - 1);
    for (std::size_t i = 0; i < pushed_.size(); ++i) pushed_[i]->OffsetZ(static_cast<float>(i) * kStepZ);
}
