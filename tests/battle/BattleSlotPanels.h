#pragma once
// The battle screen's slot panels as a test builds them, each with every part
// its overlay finds, and a battle controller of the test's own.

#include <string>
#include <string_view>

#include "battle/CBattleController.h"
#include "battle/CBattleSlotHud.h"
#include "core/CManagerHub.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Transform.h"
#include "toolkit/UILabel.h"
#include "toolkit/UISprite.h"
#include "ui/CImageButton.h"

namespace battle_test {

template <class T>
T* Child(engine::GameObject* parent, std::string name) {
    auto* go = engine::GameObject::Create(std::move(name));
    go->transform()->SetParent(parent->transform(), false);
    return go->AddComponent<T>();
}

inline void MakeSlotPanel(int slot) {
    auto* root = engine::GameObject::Create(std::string(CBattleSlotHud::kRootPrefix) + std::to_string(slot));
    for (std::string_view name : {CBattleSlotHud::kBackName, CBattleSlotHud::kFaceName, CBattleSlotHud::kHpFillName,
                                  CBattleSlotHud::kTrailingFillName, CBattleSlotHud::kValue2FillName,
                                  CBattleSlotHud::kStatusIconName})
        Child<UISprite>(root, std::string(name));
    for (std::string_view name : {CBattleSlotHud::kLevelLabelName, CBattleSlotHud::kHpTextName,
                                  CBattleSlotHud::kValue2TextName, CBattleSlotHud::kDebugAName,
                                  CBattleSlotHud::kDebugBName})
        Child<UILabel>(root, std::string(name));
    Child<CImageButton>(root, std::string(CBattleSlotHud::kButtonName));
    Child<UISprite>(root, std::string(CBattleSlotHud::kHighlightName));
}

// The hub makes a controller of its own, which starts before a test has set
// up its screen: the test's controller takes its place and starts once the
// screen parts the test makes exist.
inline CBattleController* FreshController(CManagerHub* hub) {
    if (CBattleController* made = hub->GetBattleController()) engine::Object::DestroyImmediate(made);
    return hub->gameObject()->AddComponent<CBattleController>();
}

}  // namespace battle_test
