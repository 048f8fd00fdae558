/*
 * Creates the material slots, ties them to the numbered children of a root object and passes the
 * window's calls on to them. Index 0 stays null, so that array index, slot number and child number
 * agree, which is why loops over the whole array test for null. Init has to run before
 * BindObjects, which otherwise just stores the root.
 */
#include "screens/inventory/CModule17MaterialSet.h"

#include <fmt/format.h>

#include <exception>

#include "core/CScreenLogger.h"
#include "engine/objects/GameObject.h"
#include "screens/inventory/CModule17ItemWindow.h"
#include "services/CCommonUtil.h"

void CModule17MaterialSet::Init(CModule17ItemWindow* window) {
    if (!window) return;
    window_ = window;
    if (!created_) {
        for (std::size_t i = 1; i < kSlots; ++i)
            slots_[i] = std::make_unique<CModule17MaterialSlot>(static_cast<std::int32_t>(i));
        created_ = true;
    }
    // Runs on a repeated Init too: existing slots are kept and get the new window.
    for (auto& slot : slots_)
        if (slot) slot->SetOwner(window);
}

CModule17MaterialSlot* CModule17MaterialSet::GetSlot(std::int32_t index) const {
    return IsValidIndex(index) ? slots_[static_cast<std::size_t>(index)].get() : nullptr;
}

void CModule17MaterialSet::BindObjects(engine::GameObject* root) {
    if (!root) return;
    root_ = root;
    if (!created_) return;
    for (std::size_t i = 1; i < kSlots; ++i) {
        CModule17MaterialSlot* slot = slots_[i].get();
        if (!slot) continue;
        if (engine::GameObject* child = CCommonUtil::FindChild(root, fmt::format(fmt::runtime(kChildPattern), i))) {
            slot->BindObject(child);
            slot->SetState(CModule17MaterialSlot::kStateEmpty);
        }
    }
}

void CModule17MaterialSet::ShowPlaceholders() {
    for (auto& slot : slots_)
        if (slot) slot->ShowPlaceholder();
}

void CModule17MaterialSet::RefreshAll() {
    for (auto& slot : slots_)
        if (slot) slot->OnSetRefresh(1);
}

void CModule17MaterialSet::OnMainSlotChanged(CModule17ItemWindow* window, std::int32_t flag) {
    if (window && flag == 1) RefreshAll();
}

void CModule17MaterialSet::SendAdds() const {
    for (const auto& slot : slots_)
        if (slot && slot->GetSlot().ItemId != 0) CModule17MaterialSlot::SendAdd(slot->GetSlot().UniqueId);
}

std::string CModule17MaterialSet::EncodePositions() const {
    if (!created_) return {};
    std::string positions;
    std::uint8_t count = 0;
    for (std::size_t i = 1; i < kSlots; ++i)
        if (const CModule17MaterialSlot* slot = slots_[i].get()) {
            positions += slot->EncodePosition();
            ++count;
        }
    // The count byte comes first, then the positions in slot order. Slots without an item are
    // included, unlike in SendAdds, so three existing slots give a count of 3 even if one is
    // empty.
    return std::string(1, static_cast<char>(count)) + positions;
}

void CModule17MaterialSet::Release() {
    try {
        for (auto& slot : slots_) {
            if (slot) slot->Release();
            slot.reset();
        }
    } catch (const std::exception& e) {
        // After a failure created_ stays true, so a later Init won't build the slots already
        // dropped.
        CScreenLogger::LogException(window_.get(), e);
        return;
    }
    created_ = false;
    window_ = nullptr;
    root_ = nullptr;
}
