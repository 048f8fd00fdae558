/*
 * Shows one item as a small picture, turning a slot, table row or item id into an icon id, a
 * bundle name and finally a sprite under the widget. A slot or row goes through UpdateIcon to
 * LoadIcon, which either applies the loaded atlas or falls back to the placeholder while the
 * bundle is requested; the frame sprite is chosen last. BindParts has to run first, because the
 * setters work mostly on the references it fills and do nothing for a part that is absent. The
 * current icon name and the icon object belong together: the name is the key under which the
 * object returns to the asset store.
 */
#include "widgets/CItemIcon.h"

#include <fmt/format.h>

#include "assets/CAssetStore.h"
#include "assets/CBundleCache.h"
#include "core/AppGlobals.h"
#include "core/CScreenLogger.h"
#include "data/CTableRegistry.h"
#include "data/tables/CItemTable.h"
#include "engine/bundles/Prefab.h"
#include "engine/math/Color.h"
#include "engine/objects/Transform.h"
#include "player/CInventory.h"
#include "player/CPlayerInfo.h"
#include "services/CCommonUtil.h"
#include "services/CGameFormula.h"
#include "toolkit/TweenColor.h"
#include "toolkit/UIAtlas.h"
#include "toolkit/UILabel.h"
#include "toolkit/UIPanel.h"
#include "toolkit/UISprite.h"
#include "toolkit/UITools.h"
#include "widgets/CAssetRequestList.h"
#include "widgets/CPrefabTemplates.h"

ENGINE_REGISTER(CItemIcon, ENGINE_METHOD(BindParts), ENGINE_METHOD(Clear), ENGINE_METHOD(ResetFrameSprite));

namespace {

constexpr std::string_view kLogNoSprite = "item icon: no sprite in ";
constexpr std::string_view kLogNoAtlas = "item icon: no atlas in ";
constexpr std::string_view kLogPooledBroken = "item icon: a pooled icon without sprite or atlas was replaced";
constexpr std::string_view kLogNoPlaceholder = "item icon: no placeholder, the icon child takes the atlas";
constexpr std::string_view kLogAtlasFailed = "item icon: the atlas could not be applied: ";
constexpr std::string_view kNoAtlasName = "(none)";
constexpr float kHighlightSeconds = 0.5f;

// Table keys are 16 bits wide, so the range is checked before the cast: 65537 gives null here
// instead of wrapping to item 1. Zero, negative ids and a missing table also give null.
const CItemRow* RowOf(std::int32_t itemId) {
    const CItemTable* items = CTableRegistry::GetItemTable();
    return items && itemId > 0 && itemId <= 0xFFFF ? items->GetRow(static_cast<std::uint16_t>(itemId)) : nullptr;
}

// Guards the calls to front() on the sprite list, which would be undefined on an empty one.
bool HasSprites(const UIAtlas* atlas) { return atlas && !atlas->spriteList().empty(); }

}  // namespace

void CItemIcon::Awake() { BindParts(); }

engine::GameObject* CItemIcon::FindPart(std::string_view name) const {
    engine::Transform* t = transform()->Find(name);
    return t ? t->gameObject() : nullptr;
}

UILabel* CItemIcon::FindLabel(std::string_view name) const {
    return CCommonUtil::FindChildComponent<UILabel>(gameObject(), name);
}

// Accepts null, so callers can pass an unbound reference or a failed lookup directly.
void CItemIcon::Switch(engine::GameObject* part, bool show) {
    if (part) part->SetActive(show);
}

// Finds the child parts by name and puts the widget in its neutral state, with labels, markers,
// lock and highlight off. It can run again on a bound widget: icon art already held is left in
// place.
void CItemIcon::BindParts() {
    // Unlike the parts below, the two labels are assigned even when the lookup fails, so a missing
    // label clears the reference.
    levelLabel_ = FindLabel(kLevelLabelName);
    requirementLabel_ = FindLabel(kRequirementLabelName);
    if (UILabel* l = levelLabel_.get()) l->gameObject()->SetActive(false);
    if (UILabel* l = requirementLabel_.get()) l->gameObject()->SetActive(false);
    // A part not found keeps a reference held from before.
    const std::pair<engine::Ref<engine::GameObject>*, std::string_view> hidden[] = {
        {&requirementBackdrop_, kRequirementBackdropName}, {&markerA_, kMarkerAName}, {&overlay_, kOverlayName},
        {&markerC_, kMarkerCName}, {&markerB_, kMarkerBName}, {&markerD_, kMarkerDName},
        {&markerE_, kMarkerEName}, {&highlight_, kHighlightName}};
    for (const auto& [ref, name] : hidden) {
        if (engine::GameObject* found = FindPart(name)) *ref = found;
        Switch(ref->get(), false);
    }
    if (engine::GameObject* frame = FindPart(kFrameName)) {
        frame_ = frame;
        frameSprite_ = frame->GetComponent<UISprite>();
    }
    if (engine::GameObject* lock = FindPart(kLockName)) lock_ = lock;
    // Comes after the lock and the requirement label are bound, since SetLocked uses both and
    // would return early without the lock.
    SetLocked(false);
    SetCountLabel(0, false);
    SetTextLabel({}, false);
    SetValuePair(0, 0, false);
    for (auto [ref, name] : {std::pair{&markerF_, kMarkerFName}, std::pair{&markerG_, kMarkerGName}}) {
        if (engine::GameObject* found = FindPart(name)) *ref = found;
        Switch(ref->get(), false);
    }
    // The placeholder must be settled before the icon child is cleared below. If there is no child
    // of the placeholder's name, the icon child is renamed to serve as one, which also saves it
    // from being destroyed there and frees its name for the art added later.
    if (!placeholder_.get()) {
        if (engine::GameObject* found = FindPart(kPlaceholderName)) {
            placeholder_ = found;
        } else if (engine::GameObject* icon = FindPart(kIconChildName)) {
            icon->set_name(std::string(kPlaceholderName));
            placeholder_ = icon;
        }
    }
    if (engine::GameObject* p = placeholder_.get()) {
        p->SetActive(true);
        p->transform()->set_localPosition(engine::Vector3(0.0f, 0.0f, -1.1f));
    }
    // With no icon object held, a child still bearing the icon name is leftover art, for example
    // in a copy of a widget that was already showing an icon. It is removed so that name lookups
    // find only the art this widget adds.
    if (!iconObject_.get()) {
        if (engine::GameObject* icon = FindPart(kIconChildName)) {
            icon->SetActive(false);
            CCommonUtil::DestroyObject(icon);
        }
        iconObject_ = nullptr;
    }
    // Only bound, not switched off like the other markers, so it keeps whatever state it already
    // has.
    if (engine::GameObject* found = FindPart(kMarkerHName)) markerH_ = found;
}

// Returns null when there is no request list or it has no icon. The two output vectors are written
// only when a background is given, so the caller must initialise them.
engine::GameObject* CItemIcon::FetchBeside(std::string_view name, const UISprite* background,
                                           engine::Vector3& baseScale, engine::Vector3& basePosition) {
    CAssetRequestList* requests = CAssetRequestList::Find();
    engine::GameObject* icon = requests ? requests->Fetch(name) : nullptr;
    if (!icon) return nullptr;
    if (UIPanel* panel = icon->GetComponent<UIPanel>()) CCommonUtil::DestroyObject(panel);
    if (background) {
        // The icon becomes a sibling of the background, which is why the background's local
        // position can be copied unchanged.
        icon->transform()->SetParent(background->transform()->parent(), false);
        icon->transform()->set_localPosition(background->transform()->localPosition());
        baseScale = background->transform()->localScale();
        basePosition = background->transform()->localPosition();
    }
    return icon;
}

CItemIcon* CItemIcon::ShowLeftOf(engine::GameObject* icon, const UISprite* background, std::int32_t itemId,
                                 float scale, float iconWidth) {
    if (!icon) return nullptr;
    CItemIcon* widget = CCommonUtil::GetOrAddComponent<CItemIcon>(icon);
    // The scale has to be set before the position, because the offset below reads it back from the
    // same transform.
    widget->transform()->set_localScale({scale, scale, scale});
    if (background) {
        const engine::Vector3 b = background->transform()->localPosition();
        // The background's local scale serves as its width. With the background at x 100 and 200
        // wide, and an icon 80 wide at scale 0.5, x is 100 - 100 - 20 = -20, so the icon's right
        // edge touches the background's left edge. Both are local positions, so this holds when
        // the two share a parent.
        const float x = b.x - background->transform()->localScale().x * 0.5f -
                        iconWidth * icon->transform()->localScale().x * 0.5f;
        widget->transform()->set_localPosition({x, b.y, b.z});
    }
    TItemSlot slot{};
    slot.ItemId = static_cast<std::uint16_t>(itemId);
    widget->SetSlot(slot);
    return widget;
}

// Order matters: the lock goes off and linked_ is set before ShowRequirement, which depends on
// both, and linked_ and itemId_ are set before the frame is chosen. The slot is taken by value.
void CItemIcon::SetSlot(TItemSlot slot) {
    SetHighlight(false);
    Switch(lock_.get(), false);
    // SetHighlight(false) returns early on a widget without a highlight child, so the frame is
    // switched on here as well.
    Switch(frame_.get(), true);
    SetMarkVisible(false);
    linked_ = slot.RefId > 0;
    itemId_ = slot.ItemId;
    // Only an empty slot replaces the second id. A nonzero value makes UpdateIcon keep the present
    // icon id instead of looking up an item.
    if (slot.ItemId == 0) secondId_ = slot.Reserved;
    SetLevelLabel(slot.Level);
    ShowRequirement(slot.ItemId);
    UpdateIcon(slot);
    ApplyFrameSprite();
}

// A null row changes nothing. The link state, requirement label, lock and highlight stay as the
// last calls left them, so a frame chosen for a linked slot remains linked.
void CItemIcon::ShowItemRow(const CItemRow* row) {
    if (!row) return;
    itemId_ = row->Data().id;
    SetLevelLabel(0);
    TItemSlot slot;
    slot.InitFromItem(row);
    UpdateIcon(slot);
    ApplyFrameSprite();
}

void CItemIcon::ShowItemId(std::int32_t itemId) {
    if (const CItemRow* row = RowOf(itemId)) {
        ShowItemRow(row);
        return;
    }
    // An id without a row resets the item id first, so the frame is not chosen by the previous
    // item.
    itemId_ = 0;
    ShowPlaceholder();
    ApplyFrameSprite();
}

void CItemIcon::Clear() { ShowItemId(0); }

void CItemIcon::ShowInventoryItem(std::int32_t itemId) {
    CInventory* inventory = AppGlobals::GetInventory();
    if (!inventory) return;
    SetSlot(inventory->FindByItemId(itemId));
}

// Changes the art alone: itemId_ and linked_ are not taken from the slot, and the frame still
// follows the values held before.
void CItemIcon::ShowIconOf(const TItemSlot& slot) {
    UpdateIcon(slot);
    ApplyFrameSprite();
}

void CItemIcon::UpdateIcon(const TItemSlot& slot) {
    // An empty slot with a nonzero second id skips the lookup and reuses iconId_. When both are
    // zero, the lookup finds no row and the current art is given back.
    if (slot.ItemId != 0 || secondId_ == 0) {
        const CItemRow* row = RowOf(slot.ItemId);
        if (!row) {
            SetIconName({});
            return;
        }
        const std::int32_t threshold = CGameFormula::ClassLevelCode(row->Data().itemClass, 0);
        // The advanced art starts at the threshold itself: with a threshold of 20, level 19 shows
        // the normal icon and level 20 the advanced one.
        iconId_ = slot.Level < threshold ? row->GetIconId() : row->GetAdvancedIconId();
    }
    wantedIconName_ = fmt::format("{}{}", kIconNamePrefix, iconId_);
    // The name alone is not enough: if the icon object has been destroyed meanwhile, the art must
    // be loaded again.
    if (wantedIconName_ == currentIconName_ && iconObject_.get()) return;
    LoadIcon(iconId_);
}

// The asset is looked up by wantedIconName_, while the parameter only marks the id as requested.
// The name must therefore already match the id, as UpdateIcon ensures.
void CItemIcon::LoadIcon(std::int32_t iconId) {
    CAssetRequestList* requests = CAssetRequestList::Find();
    // Read before the id is added below; afterwards the answer would no longer tell whether an
    // earlier icon had asked, and the bundle request would be skipped.
    const bool alreadyRequested = requests && requests->HasRequestedId(iconId);
    if (requests) requests->AddRequestedId(iconId);
    std::int32_t source = 0;
    std::shared_ptr<engine::Prefab> asset = AppGlobals::LoadUIAsset(wantedIconName_, true, true, source);
    if (!asset) {
        // Each widget registers itself, even when the bundle was already requested, so several
        // icons can wait on one request.
        if (requests) requests->RegisterWaitingIcon(this);
        ShowPlaceholder();
        if (!alreadyRequested) AppGlobals::RequestBundle(wantedIconName_, kRequestKind, true, kRequestCode, false);
        return;
    }
    engine::GameObject* look = CPrefabTemplates::Of(asset);
    UISprite* sprite = look ? look->GetComponentInChildren<UISprite>(true) : nullptr;
    if (sprite && sprite->atlas()) {
        // The name is set first because ApplyIconAtlas fetches the pooled object by it, and
        // because this hands the previous object back under its old name.
        SetIconName(wantedIconName_);
        ApplyIconAtlas(sprite->atlasAsset());
        // Applying can end without an icon object, for instance when icon art is disabled or there
        // is no placeholder. The name is then dropped, so that it is not held without an object.
        if (!iconObject_.get()) SetIconName({});
        return;
    }
    ShowPlaceholder();
    CScreenLogger::Log(fmt::format("{}{}", sprite ? kLogNoAtlas : kLogNoSprite, asset->name()));
}

void CItemIcon::SetIconName(std::string_view name) {
    if (name == currentIconName_) return;
    if (!currentIconName_.empty()) {
        // The object goes back under the old name, so this must precede the assignment below;
        // otherwise it would be pooled as a different icon.
        if (CAssetStore* store = CAssetStore::Find()) store->Return(currentIconName_, iconObject_.get());
        iconObject_ = nullptr;
    }
    currentIconName_ = name;
}

// With a placeholder, that is hidden and a pooled or new child shows the art. Without one, the
// atlas goes straight onto the existing icon child and iconObject_ stays null. Standard exceptions
// are logged and do not reach the caller.
void CItemIcon::ApplyIconAtlas(const std::shared_ptr<UIAtlas>& atlas) {
    try {
        if (!atlas || iconArtDisabled_ || !gameObject() || gameObject()->IsDestroyed()) return;
        if (engine::GameObject* placeholder = placeholder_.get()) {
            placeholder->SetActive(false);
            CAssetStore* store = CAssetStore::Find();
            engine::GameObject* pooled = store ? store->Get(currentIconName_) : nullptr;
            bool usable = false;
            if (pooled) {
                pooled->transform()->SetParent(transform(), false);
                UISprite* sprite = pooled->GetComponent<UISprite>();
                if (sprite && sprite->atlas()) {
                    sprite->MakePixelPerfect();
                    iconObject_ = pooled;
                    usable = true;
                } else {
                    CScreenLogger::Log(kLogPooledBroken);
                    CCommonUtil::DestroyObject(pooled);
                    iconObject_ = nullptr;
                }
            }
            if (!usable) CreateIconSprite(atlas);
            if (engine::GameObject* icon = iconObject_.get()) {
                icon->SetActive(true);
                // Pooled and new objects get the same name, since SetBackground finds the art by
                // it.
                icon->set_name(std::string(kIconChildName));
                icon->transform()->set_localPosition(engine::Vector3(0.0f, 0.0f, -1.0f));
            }
            return;
        }
        CScreenLogger::Log(kLogNoPlaceholder);
        if (UISprite* own = CCommonUtil::FindChildComponent<UISprite>(gameObject(), kIconChildName)) {
            own->transform()->set_localPosition(engine::Vector3(0.0f, 0.0f, -1.0f));
            own->set_atlas(atlas);
            if (HasSprites(atlas.get())) own->set_spriteName(atlas->spriteList().front().name);
        }
    } catch (const std::exception& e) {
        CScreenLogger::LogError(
            fmt::format("{}{} {}", kLogAtlasFailed, atlas ? std::string_view(atlas->name()) : kNoAtlasName, e.what()));
    }
}

// The new child is neither named nor positioned here; ApplyIconAtlas does both for new and pooled
// objects alike.
void CItemIcon::CreateIconSprite(const std::shared_ptr<UIAtlas>& atlas) {
    engine::GameObject* child = UITools::AddChild(gameObject());
    auto* sprite = child->AddComponent<UISprite>();
    sprite->set_atlas(atlas);
    if (HasSprites(atlas.get())) CCommonUtil::SetSpriteName(sprite, atlas->spriteList().front().name);
    iconObject_ = child;
}

void CItemIcon::ShowPlaceholder() {
    if (engine::GameObject* placeholder = placeholder_.get()) {
        // Gives the current art back before the placeholder appears, so the two are not shown
        // together.
        SetIconName({});
        placeholder->SetActive(true);
        return;
    }
    CBundleCache* cache = CBundleCache::Get();
    std::shared_ptr<engine::Prefab> prefab = cache ? cache->LoadAsset(kWidgetPrefabName, false) : nullptr;
    // Without a placeholder child, the icon child borrows the atlas of the widget's own prefab. If
    // the prefab or either sprite is missing, the picture stays as it is.
    engine::GameObject* look = CPrefabTemplates::Of(prefab);
    UISprite* model = look ? CCommonUtil::FindChildComponent<UISprite>(look, kIconChildName) : nullptr;
    UISprite* own = CCommonUtil::FindChildComponent<UISprite>(gameObject(), kIconChildName);
    if (!model || !own) return;
    own->transform()->set_localPosition(engine::Vector3(0.0f, 0.0f, -1.0f));
    own->set_atlas(model->atlasAsset());
    const UIAtlas* atlas = model->atlas();
    if (atlas && atlas->spriteList().size() >= 2 && atlas->GetSprite(kBackground1Sprite))
        CCommonUtil::SetSpriteName(own, kBackground1Sprite);
}

// The linked frame takes precedence over the parent frame. Both depend on members, so callers
// update linked_ and itemId_ first.
void CItemIcon::ApplyFrameSprite() {
    UISprite* frame = frameSprite_.get();
    if (!frame) return;
    const CItemTable* items = CTableRegistry::GetItemTable();
    if (linked_)
        frame->set_spriteName(std::string(kLinkedFrameSprite));
    else if (items && items->HasActiveParent(itemId_))
        frame->set_spriteName(std::string(kParentFrameSprite));
    else
        frame->set_spriteName(std::string(kFrameName));
}

void CItemIcon::ResetFrameSprite() {
    if (UISprite* frame = frameSprite_.get()) frame->set_spriteName(std::string(kFrameName));
}

void CItemIcon::SetLevelLabel(std::uint8_t level) {
    if (UILabel* label = levelLabel_.get()) label->set_text(fmt::format("{}{}", kLevelPrefix, level));
}

void CItemIcon::ShowRequirement(std::int32_t itemId) {
    // A linked item needs 3 more: a row value of 40 is passed on as 43. The link state is that of
    // the last slot set, whatever id is given here.
    if (const CItemRow* row = RowOf(itemId)) SetRequirementLabel(row->GetRequirementValue() + (linked_ ? 3 : 0));
}

void CItemIcon::SetRequirementLabel(std::int32_t value) {
    UILabel* label = requirementLabel_.get();
    if (!label) return;
    CPlayerInfo* player = AppGlobals::GetSession();
    const bool locked = lock_.get() && lock_->activeSelf();
    // The number appears only if the player meets it and the lock is off: for 43, a stat of 43
    // shows "43" and 42 shows the dashes. Without a session the dashes show too.
    if (player && player->GetStat4() >= value && !locked)
        label->set_text(fmt::format("{}", value));
    else
        label->set_text(std::string(kRequirementText));
}

void CItemIcon::SetLocked(bool show) {
    engine::GameObject* lock = lock_.get();
    if (!lock) return;
    lock->SetActive(show);
    UILabel* label = requirementLabel_.get();
    if (!label) return;
    if (show) {
        // Saves only a real text. Locking twice would otherwise store the dashes over it: "43" is
        // saved by the first call, survives the second and returns on unlocking.
        if (label->text() != kRequirementText) savedRequirementText_ = label->text();
        label->set_text(std::string(kRequirementText));
    } else if (label->text() == kRequirementText) {
        label->set_text(savedRequirementText_);
    }
}

void CItemIcon::SetHighlightFlag(bool on) {
    // Remembers the owner's wish separately from what is visible, so SetOverlayVisible can bring
    // the highlight back after the overlay has hidden it.
    highlightWanted_ = on;
    SetHighlight(on);
}

void CItemIcon::SetHighlight(bool on) {
    engine::GameObject* highlight = highlight_.get();
    if (!highlight) return;
    if (on) {
        // A highlight already showing is left running, so repeated calls do not restart its colour
        // change.
        if (!highlight->activeSelf()) {
            TweenColor* tween = TweenColor::Begin(highlight, kHighlightSeconds, engine::Color(1.0f, 1.0f, 1.0f, 1.0f));
            if (tween) {
                // The start colour is set after Begin, so the change runs from red to white
                // whatever colour the object had.
                tween->from = engine::Color(1.0f, 0.0f, 0.0f, 1.0f);
                tween->set_style(2);
            }
            highlight->SetActive(true);
        }
        // Frame and highlight replace each other: one is switched off whenever the other is
        // switched on here.
        Switch(frame_.get(), false);
    } else {
        highlight->SetActive(false);
        Switch(frame_.get(), true);
    }
}

void CItemIcon::SetOverlayVisible(bool show) {
    Switch(overlay_.get(), show);
    SetHighlight(show ? false : highlightWanted_);
}

void CItemIcon::SetMarkVisible(bool show) { Switch(FindPart(kMarkName), show); }

void CItemIcon::SetVisible(bool show) { gameObject()->SetActive(show); }

void CItemIcon::SetLevelLabelVisible(bool show) {
    if (UILabel* label = levelLabel_.get()) label->gameObject()->SetActive(show);
}

void CItemIcon::SetRequirementVisible(bool show) {
    if (UILabel* label = requirementLabel_.get()) label->gameObject()->SetActive(show);
    Switch(requirementBackdrop_.get(), show);
}

// The label is looked up on every call, and its text is written even when it is being hidden.
void CItemIcon::SetCountLabel(std::uint8_t value, bool show) {
    if (UILabel* label = FindLabel(kCountLabelName)) {
        label->gameObject()->SetActive(show);
        label->set_text(fmt::format("{}", value));
    }
}

void CItemIcon::SetTextLabel(std::string_view text, bool show) {
    if (UILabel* label = FindLabel(kTextLabelName)) {
        label->gameObject()->SetActive(show);
        label->set_text(std::string(text));
    }
}

void CItemIcon::SetValuePair(std::int32_t first, std::int32_t second, bool show) {
    if (UISprite* pair = CCommonUtil::FindChildComponent<UISprite>(gameObject(), kPairSpriteName))
        pair->gameObject()->SetActive(show);
    const std::pair<std::string_view, std::int32_t> labels[] = {{kPairFirstName, first}, {kPairSecondName, second}};
    for (const auto& [name, value] : labels) {
        if (UILabel* label = FindLabel(name)) {
            label->gameObject()->SetActive(show);
            label->set_text(fmt::format("{}", value));
        }
    }
}

void CItemIcon::SetBackground(std::int32_t type) {
    if (type != 1 && type != 2) return;
    UISprite* sprite = CCommonUtil::FindChildComponent<UISprite>(gameObject(), kIconChildName);
    if (!sprite) return;
    // The scale is put back after the sprite change, so the picture keeps its size whatever
    // setting the name does to it.
    const engine::Vector3 scale = sprite->transform()->localScale();
    sprite->set_spriteName(std::string(type == 2 ? kBackground2Sprite : kBackground1Sprite));
    sprite->transform()->set_localScale(scale);
}

void CItemIcon::SetScale(float s) {
    // Zero and negative scales are ignored, as is NaN, for which the comparison is false.
    if (s > 0.0f) transform()->set_localScale(engine::Vector3(s, s, s));
}

void CItemIcon::SetLocalPosition(float x, float y, float z) {
    transform()->set_localPosition(engine::Vector3(x, y, z));
}
