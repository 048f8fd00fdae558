/*
 * Keeps a formation's models in step with the item ids it is given. Show clears the old members,
 * works out a model name per slot and asks for each model; one already loaded is placed at once,
 * another is requested and placed when OnBundleLoaded reports it. The slot arrays share one index
 * from 1 to 5, with entry 0 unused, and modelNames_ is the record of what is wanted. Bundles whose
 * name has left that record are released.
 */
#include "widgets/CFormationDisplay.h"

#include <fmt/format.h>

#include "assets/CBundleCache.h"
#include "battle/CBattleController.h"
#include "core/AppGlobals.h"
#include "core/CManagerHub.h"
#include "core/CScreenLogger.h"
#include "data/CTableRegistry.h"
#include "data/tables/CItemTable.h"
#include "engine/objects/Transform.h"
#include "engine/objects/ResetRegistry.h"
#include "player/CInventory.h"
#include "player/CItemMarkLists.h"
#include "services/CCommonUtil.h"
#include "services/TSpawnOptions.h"
#include "toolkit/UIButtonMessage.h"
#include "toolkit/UILabel.h"
#include "toolkit/UISprite.h"
#include "toolkit/UITools.h"
#include "widgets/CSpriteBobAnimator.h"

ENGINE_REGISTER(CFormationDisplay, ENGINE_METHOD(KeepBundles));

namespace {

// A function-local static is built on first use, so it does not depend on the order in which
// source files are initialised.
engine::Ref<CFormationDisplay>& CurrentRef() {
    static engine::Ref<CFormationDisplay> current;
    return current;
}

}  // namespace

ENGINE_RESET_HOOK("current formation display", [] { CurrentRef() = nullptr; })

CFormationDisplay* CFormationDisplay::Current() { return CurrentRef().get(); }

// The latest display to start becomes the current one. The holder begins hidden, and while it is
// inactive OnBundleLoaded places nothing.
void CFormationDisplay::Start() {
    CurrentRef() = this;
    count_ = kSlots;
    secondCount_ = kSlots;
    memberIds_.assign(11, 0);
    holder_ = CCommonUtil::FindChild(gameObject(), kHolderName);
    if (engine::GameObject* holder = holder_.get()) holder->SetActive(false);
}

// Gives null when the slot is past the id list, when the inventory or table is absent, or when the
// bag lacks the item. A negative slot turns into a huge unsigned index and fails the same bounds
// check.
const CItemRow* CFormationDisplay::RowOfSlot(std::int32_t slot) const {
    const std::size_t i = static_cast<std::size_t>(slot);
    if (i >= memberIds_.size()) return nullptr;
    CInventory* inventory = AppGlobals::GetInventory();
    const CItemTable* items = CTableRegistry::GetItemTable();
    if (!inventory || !items) return nullptr;
    const TItemSlot found = inventory->FindByItemId(memberIds_[i]);
    return found.ItemId ? items->GetRow(found.ItemId) : nullptr;
}

// Works in three passes: clear the old members, request the new ones, then release what is no
// longer used. An exception ends the refresh where it stands and is logged, so it does not reach
// the caller.
void CFormationDisplay::Show(const std::vector<std::uint8_t>& skipFlags, const std::vector<std::uint16_t>& memberIds) {
    try {
        skipFlags_ = skipFlags;
        memberIds_ = memberIds;
        CManagerHub* hub = AppGlobals::GetHub();
        if (CItemMarkLists* lists = hub ? hub->GetItemMarkLists() : nullptr) lists->CopyPositions(positionIndex_);
        // A position outside the formation stands nowhere.
        for (std::int32_t& position : positionIndex_)
            if (position < 0 || position > count_) position = 0;
        // The old names are set aside for the last pass, and the current ones are emptied so that
        // RequestMember sees only slots already handled in this refresh.
        for (std::int32_t i = 1; i <= count_; ++i) {
            const auto s = static_cast<std::size_t>(i);
            previousNames_[s] = std::move(modelNames_[s]);
            modelNames_[s].clear();
            if (engine::GameObject* member = members_[s].get()) AppGlobals::DestroyUIObject(member, false);
            members_[s] = nullptr;
        }
        for (std::int32_t j = 1; j <= count_; ++j) {
            const auto s = static_cast<std::size_t>(j);
            // A flag list shorter than the formation hides nothing beyond its end.
            if (s < skipFlags_.size() && skipFlags_[s] == 1) continue;
            const CItemRow* row = RowOfSlot(j);
            if (!row || row->GetModelNumber() == 0) continue;
            const std::string name = fmt::format("{}{}", kModelPrefix, row->GetModelNumber());
            RequestMember(name, j);
            modelNames_[s] = name;
        }
        // Runs after the new names are complete, so a model that only changed slots survives:
        // formation_7 moving from slot 1 to slot 3 is still found and keeps its bundle.
        for (std::int32_t k = 1; k <= count_; ++k) {
            const std::string& previous = previousNames_[static_cast<std::size_t>(k)];
            if (previous.empty()) continue;
            if (std::find(modelNames_.begin(), modelNames_.end(), previous) == modelNames_.end()) ReleaseBundle(previous);
        }
    } catch (const std::exception& e) {
        CScreenLogger::LogException(this, e);
    }
}

engine::GameObject* CFormationDisplay::Spawn(std::string_view name) const {
    TSpawnOptions options;
    options.Init(true, 1, 0.0f, 0, 1);
    return AppGlobals::InstantiateUIAt(name, 0, options, false);
}

// Places the model at once if the cache can load its asset, otherwise requests the bundle. When
// two slots share a model, the first sends the request and the second returns early;
// OnBundleLoaded later fills both.
void CFormationDisplay::RequestMember(const std::string& name, std::int32_t slot) {
    CBundleCache* cache = CBundleCache::Get();
    if (!cache || !cache->LoadAsset(name, false)) {
        for (std::int32_t i = 1; i <= count_; ++i)
            if (i != slot && modelNames_[static_cast<std::size_t>(i)] == name) return;  // its request is under way
        AppGlobals::RequestBundle(name, kRequestKind, true, kRequestCode, true);
        return;
    }
    if (engine::GameObject* member = Spawn(name)) Place(member, slot);
}

// Goes through all slots without stopping at the first match, because several can wait for the
// same model.
void CFormationDisplay::OnBundleLoaded(std::string_view name) {
    try {
        bool wanted = false;
        for (std::int32_t i = 1; i <= count_; ++i) {
            if (modelNames_[static_cast<std::size_t>(i)] != name) continue;
            // Set before the holder is checked: a model that is wanted but hidden is not placed,
            // yet its bundle is kept.
            wanted = true;
            engine::GameObject* holder = holder_.get();
            if (!holder || !holder->activeSelf()) continue;
            if (engine::GameObject* member = Spawn(name)) {
                // The slot number is appended, so formation_7 in slot 2 is named formation_72 and
                // copies of one model differ.
                member->set_name(fmt::format("{}{}", name, i));
                Place(member, i);
            }
        }
        // The formation changed while the bundle was loading and no slot names it now, so it is
        // let go.
        if (!wanted) ReleaseBundle(name);
    } catch (const std::exception& e) {
        CScreenLogger::LogException(this, e);
    }
}

// Parents the member, puts it at its position, fits its sprite and adds the animator, label and
// badge. Expects a slot from 1 to 5, since the arrays are indexed unchecked.
void CFormationDisplay::Place(engine::GameObject* member, std::int32_t slot) {
    const auto s = static_cast<std::size_t>(slot);
    engine::GameObject* holder = holder_.get();
    engine::GameObject* parent = holder ? CCommonUtil::FindChild(holder, kMembersName) : nullptr;
    // Passing false keeps the member's local transform instead of its world placement; the local
    // position is then set below.
    if (parent) member->transform()->SetParent(parent->transform(), false);
    members_[s] = member;
    member->transform()->set_localPosition(kPositions[static_cast<std::size_t>(positionIndex_[s])]);
    if (UISprite* sprite = CCommonUtil::FindChildComponent<UISprite>(member, kMemberSpriteName)) {
        sprite->MarkAsChanged();
        engine::Transform* t = sprite->transform();
        const engine::Vector3 scale = t->localScale();
        float f = 1.0f, dy = 0.0f;
        // Sprites taller than 200 are shrunk to a height of 128 with their proportions kept, and
        // moved up in part for the lost height. A height of 256 gives f = 0.5 and dy = 41.
        if (scale.y > 200.0f) {
            f = 128.0f / scale.y;
            dy = (1.0f - f) * 82.0f;
        }
        engine::Vector3 p = t->localPosition();
        p.y += dy;
        t->set_localPosition(p);
        t->set_localScale(engine::Vector3(f * scale.x, f * scale.y, 1.0f));
    }
    auto* bob = member->AddComponent<CSpriteBobAnimator>();
    const CItemRow* row = RowOfSlot(slot);
    // Without an item row there is no name or motion type, so the member stays without label and
    // badge.
    if (!row) return;
    UILabel* label = UITools::AddChild<UILabel>(member);
    label->gameObject()->set_name(fmt::format("{}{}", kLabelPrefix, slot));
    label->transform()->set_localPosition(engine::Vector3(60.0f, 200.0f, -5.0f));
    label->transform()->set_localScale(engine::Vector3(24.0f, 24.0f, 0.0f));
    label->set_text(row->Data().name);
    UISprite* badge = UITools::AddChild<UISprite>(member);
    badge->gameObject()->set_name(fmt::format("{}{}", kBadgePrefix, slot));
    // The badge borrows its atlas from a child of this display; position 3 then selects the sprite
    // pos_3. If that source or its atlas is absent, the badge gets neither sprite nor position.
    if (UISprite* source = CCommonUtil::FindChildComponent<UISprite>(gameObject(), kBadgeSourceName))
        if (source->atlasAsset()) {
            badge->set_atlas(source->atlasAsset());
            CCommonUtil::SetSpriteName(badge, fmt::format("{}{}", kBadgeSpritePrefix, positionIndex_[s]));
            badge->transform()->set_localPosition(engine::Vector3(-60.0f, 200.0f, -5.0f));
        }
    // Motion type 2 selects mode 2; any other value falls back to mode 1.
    bob->SetMode(row->GetMotionType() == 2 ? 2 : 1);
}

namespace {
CBattleController* Battle() {
    CManagerHub* hub = AppGlobals::GetHub();
    return hub ? hub->GetBattleController() : nullptr;
}
}  // namespace

// Records the name with the battle controller as a bundle to drop before unloading it. Either step
// is skipped if its object is absent.
void CFormationDisplay::ReleaseBundle(std::string_view name) {
    if (name.empty()) return;
    if (CBattleController* battle = Battle()) battle->TrackBundleName(CBattleController::kDropBundle, name);
    if (CBundleCache* cache = CBundleCache::Get()) cache->UnloadBundle(name);
}

// Reports the models now wanted to the battle controller as bundles to keep, the counterpart of
// the drop record in ReleaseBundle. Empty slots are left out.
void CFormationDisplay::KeepBundles() {
    CBattleController* battle = Battle();
    if (!battle) return;
    for (std::int32_t i = 1; i <= count_; ++i)
        if (const std::string& name = modelNames_[static_cast<std::size_t>(i)]; !name.empty())
            battle->TrackBundleName(CBattleController::kKeepBundle, name);
}

// Returns the slot, not the position, under the pointer, or 0 for none.
std::int32_t CFormationDisplay::HitTest() const {
    const engine::Vector3 p = CCommonUtil::GetMouseLocalPoint();
    for (std::int32_t i = 1; i <= count_; ++i) {
        const engine::Vector3& pos = kPositions[static_cast<std::size_t>(i)];
        // The box is 120 wide and 100 high and starts 60 above the position's origin. Position 1
        // at (103, -81) covers x from 43 to 163 and y from -21 to 79, edges excluded.
        if (!(pos.x - 60.0f < p.x && p.x < pos.x + 60.0f && pos.y + 60.0f < p.y && p.y < pos.y + 160.0f)) continue;
        // Translates the position back to the slot assigned to it; a position nobody holds gives
        // no hit.
        for (std::int32_t j = 1; j <= count_; ++j)
            if (positionIndex_[static_cast<std::size_t>(j)] == i) return j;
    }
    return 0;
}

void CFormationDisplay::AddButtonMessage(engine::GameObject* object, std::int32_t value, engine::GameObject* target,
                                         std::string_view method, std::int32_t trigger) {
    if (!object) return;
    auto* message = object->AddComponent<UIButtonMessage>();
    message->value = value;
    message->target = target;
    message->functionName = std::string(method);
    message->set_trigger(trigger);
}
