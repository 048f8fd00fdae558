#pragma once
// The battle screen's slot panels as a test builds them, each with every part
// its overlay finds, and a battle controller of the test's own.

#include <string>
#include <string_view>

#include "battle/CBattleController.h"
#include "battle/CBattleSlotHud.h"
#include "battle/TBattleUnit.h"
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

// A unit of type 301 in `slot` with the given life and second value 5 of 10.
inline TBattleUnit Unit(int slot, int hp, int maxHp = 100) {
    TBattleUnit unit;
    unit.typeId = 301;
    unit.kind = 1;
    unit.name = "Unit" + std::to_string(slot);
    unit.viewSlot = slot;
    unit.hp = hp;
    unit.maxHp = maxHp;
    unit.value2 = 5;
    unit.maxValue2 = 10;
    return unit;
}

// The hub makes a controller of its own, which starts before a test has set
// up its screen: the test's controller takes its place and starts once the
// screen parts the test makes exist.
inline CBattleController* FreshController(CManagerHub* hub) {
    if (CBattleController* made = hub->GetBattleController()) {
        // Its screen goes with it: the test's controller makes or finds its own.
        if (engine::GameObject* root = made->GetBattleRoot()) engine::Object::DestroyImmediate(root);
        engine::Object::DestroyImmediate(made);
    }
    return hub->gameObject()->AddComponent<CBattleController>();
}

}  // namespace battle_test
