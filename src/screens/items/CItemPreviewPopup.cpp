/*
 * Builds one reusable item slot under the scene root, then positions and fills it beside a given
 * widget. Build creates and measures the slot, and the measured size_ drives the placement sums in
 * ShowAt. Start builds it up front, while ShowAt builds it on demand if that has not succeeded
 * yet. Hide empties the slot but keeps the object for the next use.
 */
#include "screens/items/CItemPreviewPopup.h"

#include <cmath>

#include "core/AppGlobals.h"
#include "core/CScreenLogger.h"
#include "engine/media/Camera.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/platform/Screen.h"
#include "player/CItemIconList.h"
#include "screens/inventory/CBagWindow.h"
#include "services/CCommonUtil.h"
#include "toolkit/UIPanel.h"
#include "toolkit/UISprite.h"
#include "ui/CWindowHost.h"
#include "widgets/CItemSlot.h"

ENGINE_REGISTER(CItemPreviewPopup, ENGINE_METHOD(OnClick));

void CItemPreviewPopup::Start() {
    try {
        Build();
    } catch (const std::exception& e) {
        CScreenLogger::LogException(this, e);
    }
}

void CItemPreviewPopup::Build() {
    CItemIconList* icons = AppGlobals::GetMainController() ? CItemIconList::Find() : nullptr;
    engine::GameObject* prefab = icons ? icons->GetSlotTemplate() : nullptr;
    // Without a slot template, Build leaves popup_ empty and raises no error, so the next ShowAt
    // can try again.
    if (!prefab) return;
    CWindowHost* host = AppGlobals::GetWindowHost();
    engine::Transform* sceneRoot = host ? host->transform()->root() : nullptr;
    if (!sceneRoot) throw engine::NullReferenceError("item preview popup: no window host");
    auto* popup = engine::Object::Instantiate(prefab);
    if (!popup) throw engine::NullReferenceError("item preview popup: the item slot prefab made nothing");
    popup->set_name(prefab->name());
    popup->transform()->SetParent(transform(), false);
    popup->transform()->SetParent(sceneRoot, false);
    // Position and scale are set after the last reparenting, so they apply relative to the scene
    // root. ShowAt changes x and y later and carries this depth over.
    popup->transform()->set_localPosition({0.0f, 0.0f, kDepth});
    popup->transform()->set_localScale({1.0f, 1.0f, 1.0f});
    popup->SetActive(false);
    popup_ = popup;
    CItemSlot* slot = popup->GetComponent<CItemSlot>();
    if (!slot) slot = popup->AddComponent<CItemSlot>();
    slot->InitParts();
    // The background's scale is used as its size: a scale of 200 by 300 makes size_ 200 by 300.
    // Without a background size_ is left unchanged, zero on a first build.
    if (const UISprite* background = CCommonUtil::FindChildComponent<UISprite>(popup, kBackgroundName)) {
        const engine::Vector3 scale = background->transform()->localScale();
        size_ = {scale.x, scale.y};
    }
    UIPanel* panel = CCommonUtil::GetComponentSafe<UIPanel>(popup);
    // popup_ is already stored here, so a popup without a panel can still be placed and filled; it
    // just gets no collider or click message.
    if (!panel) return;
    engine::GameObject* clickable = panel->gameObject();
    auto* collider = clickable->GetComponent<engine::BoxCollider>();
    if (!collider) collider = clickable->AddComponent<engine::BoxCollider>();
    collider->set_size({size_.x, size_.y, 1.0f});
    CCommonUtil::SetButtonMessage(clickable, 0, gameObject(), kClickMethod, 0);
}

// A null argument or an item id of 0 changes nothing, so a popup already in place keeps its item.
// Otherwise the popup goes left of the widget with their top edges level, and the screen checks
// may then move it.
void CItemPreviewPopup::ShowAt(const engine::Component* anchor, const engine::Component* widget,
                               const TItemSlot& record, float dx, float dy) {
    if (!anchor || !widget || record.ItemId == 0) return;
    if (!popup_) Build();
    engine::GameObject* popup = popup_.get();
    if (!popup) return;
    engine::Transform* parent = widget->transform()->parent();
    if (!parent) return;
    const engine::Vector3 scale = widget->transform()->localScale();
    const float sw = std::trunc(scale.x);
    const float sh = std::trunc(scale.y);
    const engine::Vector3 a = anchor->transform()->localPosition();
    const engine::Vector3 p = parent->localPosition();
    const float w = size_.x;
    const float h = size_.y;
    // With all offsets 0, a 64 by 64 widget and a 200 by 300 popup, x is -32 - 100 = -132 and y is
    // 32 - 150 = -118.
    float x = p.x + a.x + dx - sw / 2.0f - w / 2.0f;
    float y = p.y + a.y + dy + sh / 2.0f - h / 2.0f;
    const float z = popup->transform()->localPosition().z;
    engine::Camera* camera = AppGlobals::GetMainCamera();
    const engine::Vector3 s = camera ? camera->WorldToScreenPoint(parent->position()) : engine::Vector3{};
    const float screenW = static_cast<float>(engine::Screen::width());
    const float screenH = static_cast<float>(engine::Screen::height());
    // On a 1024 wide screen the visible part starts at 256. With s.x at 400 the popup's left edge
    // would be 400 - 32 - 200 = 168, so x flips to the right side, +132.
    if (s.x - sw / 2.0f - w < (screenW - kSafeWidth) / 2.0f) x = p.x + a.x + dx + sw / 2.0f + w / 2.0f;
    // On a 768 high screen the limit is 192. With s.y at 400 the bottom edge would be 400 + 32 -
    // 300 = 132, so the top edge is pinned at 120, giving y = -30.
    if (s.y + sh / 2.0f - h < (screenH - kSafeHeight) / 2.0f) y = kPinnedTop - h / 2.0f;
    popup->transform()->set_localPosition({x, y, z});
    if (CItemSlot* slot = popup->GetComponent<CItemSlot>()) slot->SetItem(record);
}

void CItemPreviewPopup::Hide() {
    engine::GameObject* popup = popup_.get();
    if (!popup) return;
    popup->SetActive(false);
    if (CItemSlot* slot = popup->GetComponent<CItemSlot>()) slot->Clear();
}

// Build wires this method to the popup's click by name, so it must stay registered under
// kClickMethod.
void CItemPreviewPopup::OnClick() {
    try {
        Hide();
        if (CBagWindow* bag = AppGlobals::GetBagWindow()) bag->SelectCell(0);
    } catch (const std::exception& e) {
        CScreenLogger::LogException(this, e);
    }
}
