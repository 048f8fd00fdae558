/*
 * Fills an item widget from a slot record: SetItem copies the values it needs into members, then
 * writes the labels, icon, frame, markers and corner from them and from the item's table row.
 * Child parts are looked up by name and cached, and a missing one is skipped. Icons come from
 * bundles that may not be there yet, so LoadIcon shows a default, puts the slot on the shared icon
 * list and asks for the bundle; a later LoadIcon call completes the picture. Exceptions in
 * SetItem, LoadIcon, LoadSecondIcon and Clear are logged and go no further.
 */
#include "widgets/CItemSlot.h"

#include <fmt/format.h>

#include "assets/CBundleObjectCache.h"
#include "assets/COneDownloadRec.h"
#include "core/AppGlobals.h"
#include "core/CMainController.h"
#include "core/CScreenLogger.h"
#include "data/CTableRegistry.h"
#include "data/CTextManager.h"
#include "data/tables/CDataTable12.h"
#include "data/tables/CItemTable.h"
#include "engine/bundles/AssetBundle.h"
#include "engine/bundles/Prefab.h"
#include "engine/io/WWW.h"
#include "engine/objects/Errors.h"
#include "engine/objects/Transform.h"
#include "feedback/CScreenMarker.h"
#include "player/CInventory.h"
#include "player/CItemIconList.h"
#include "player/CPlayerInfo.h"
#include "screens/inventory/CBagWindow.h"
#include "services/CCommonUtil.h"
#include "services/CGameFormula.h"
#include "toolkit/UIAtlas.h"
#include "toolkit/UILabel.h"
#include "toolkit/UIPanel.h"
#include "toolkit/UISprite.h"
#include "widgets/CPrefabTemplates.h"

ENGINE_REGISTER(CItemSlot, ENGINE_METHOD(InitParts), ENGINE_METHOD(Clear), ENGINE_METHOD(UpdateBadgeSprite),
                ENGINE_METHOD(RefreshFrame));

// Record fields as the widget reads them: the link id is RefId (the record is
// linked above 0) and its list flag RefIdKnown, the two stats shown are Stat2
// (with Stat2Bonus) and Stat1 (with Stat1Bonus), the rank is Grade, the
// marker value MarkBits and the highlight flag Locked.

namespace {

// A null result means an id outside 1 to 65535 or one the table gives no row for, while a missing
// table throws. The range check comes before the narrowing cast because 65537 would otherwise wrap
// to 1 and return another item's row.
const CItemRow* RowOf(std::int32_t itemId) {
    const CItemTable* items = CTableRegistry::GetItemTable();
    if (!items) throw engine::NullReferenceError("item slot: no item table");
    return itemId > 0 && itemId <= 0xFFFF ? items->GetRow(static_cast<std::uint16_t>(itemId)) : nullptr;
}

// For steps that cannot go on without the list; the callers catch the exception and log it.
// Unregister and UpdateBadgeSprite use Find instead, as they can simply do nothing.
CItemIconList& RequireIconList() {
    CItemIconList* icons = CItemIconList::Find();
    if (!icons) throw engine::NullReferenceError("item slot: no item icon list");
    return *icons;
}

void SetActive(engine::Component* c, bool on) {
    if (c) c->gameObject()->SetActive(on);
}

void SetText(UILabel* label, std::string text) {
    if (label) label->set_text(std::move(text));
}

bool HasSprites(const UIAtlas* atlas) { return atlas && !atlas->spriteList().empty(); }

// The icon prefab's sprite of that name, off the prefab's inactive copy.
UISprite* PrefabSprite(const std::shared_ptr<engine::Prefab>& prefab, std::string_view name) {
    engine::GameObject* look = CPrefabTemplates::Of(prefab);
    return look ? CCommonUtil::FindChildComponent<UISprite>(look, name) : nullptr;
}

}  // namespace

// Members not listed here start from their default initializers: no item id, no cached parts, no
// pending bundles. Copying the cached parts would make the new slot draw into the children of the
// old one. A new setting that copies should keep has to be added to this list.
CItemSlot::CItemSlot(const CItemSlot& other)
    : MonoBehaviour(other),
      CornerShift(other.CornerShift),
      CornerBasePosition(other.CornerBasePosition),
      ClipRange(other.ClipRange),
      requestOnMiss_(other.requestOnMiss_),
      cornerAllowed_(other.cornerAllowed_),
      showMarker_(other.showMarker_),
      useSlotClass_(other.useSlotClass_),
      showBar_(other.showBar_) {}

// The cache has three states. A part never looked up is searched for, first by name and then by
// alt; a part looked up and not found stays null without another search; a part found and since
// destroyed is searched for again. A child added after a failed lookup is therefore not noticed
// until Set is called on that part.
template <class T>
T* CItemSlot::Named(TPart<T>& part, std::string_view name, std::string_view alt) {
    if (part.looked && (part.ref.get() || !part.found)) return part.ref.get();
    T* found = CCommonUtil::FindChildComponent<T>(gameObject(), name);
    if (!found && !alt.empty()) found = CCommonUtil::FindChildComponent<T>(gameObject(), alt);
    part.Set(found);
    return found;
}

engine::GameObject* CItemSlot::Child(TPart<engine::GameObject>& part, std::string_view path) {
    if (part.looked && (part.ref.get() || !part.found)) return part.ref.get();
    part.Set(CCommonUtil::FindChild(gameObject(), path));
    return part.ref.get();
}

engine::Transform* CItemSlot::DirectChild(TPart<engine::Transform>& part, std::string_view path) {
    if (part.looked && (part.ref.get() || !part.found)) return part.ref.get();
    part.Set(transform()->Find(path));
    return part.ref.get();
}

// SetActive is called only on a real change, so repeated calls with the same value do not touch
// the object.
void CItemSlot::SetMarkShown(bool on) {
    if (engine::Transform* mark = DirectChild(selectMark_, kSelectMarkPath))
        if (mark->gameObject()->activeSelf() != on) mark->gameObject()->SetActive(on);
}

// A slot without a mark counts as not shown, so ToggleMark has no effect there.
bool CItemSlot::IsMarkShown() {
    engine::Transform* mark = DirectChild(selectMark_, kSelectMarkPath);
    return mark && mark->gameObject()->activeSelf();
}

void CItemSlot::ToggleMark() { SetMarkShown(!IsMarkShown()); }

// Fills the part cache in one pass. Most parts would also be found on first use through Named,
// Child or DirectChild, but clipPanel_, barFillSprite_ and highlightSprite_ are set nowhere else,
// so clipping, the bar fill and the highlight scaling depend on this having run.
void CItemSlot::InitParts() {
    partsFound_ = true;
    if (UISprite* frame = Named(frameSprite_, kFrameName)) frameDefaultAtlas_ = frame->atlasAsset();
    clipPanel_.Set(GetComponent<UIPanel>());
    DirectChild(iconHolder_, kIconHolderPath);
    Named(statALabel_, kStatAName);
    Named(levelCapLabel_, kLevelCapName);
    Named(statBLabel_, kStatBName);
    Named(levelLabel_, kLevelName);
    Named(numberLabel_, kNumberName);
    Named(expPercentLabel_, kExpPercentName);
    Named(maxLevelSprite_, kMaxLevelName);
    UIPanel* bar = Named(barPanel_, kBarPanelName);
    // The fill is searched for below the bar and not below the whole slot; without a bar it is
    // recorded as not found.
    barFillSprite_.Set(bar ? CCommonUtil::FindChildComponent<UISprite>(bar->gameObject(), kBarFillName) : nullptr);
    Named(nameLabel_, kNameLabelName);
    Named(rowValueLabel_, kRowValueName);
    Named(kindSprite_, kKindName);
    Named(tableNameLabel_, kTableNameName);
    Named(starLabel_, kStarName);
    Named(badgeSprite_, kBadgeName);
    Named(iconSprite_, kIconName1, kIconName2);
    Named(rankLabel_, kRankName);
    Named(secondIconSprite_, kSecondIconName1, kSecondIconName2);
    Named(markerASprite_, kMarkerAName);
    Named(markerBSprite_, kMarkerBName);
    if (engine::GameObject* highlight = Child(highlightObject_, kHighlightPath))
        highlightSprite_.Set(CCommonUtil::FindChildComponent<UISprite>(highlight, kHighlightSpriteName));
    Child(cornerObject_, kCornerPath);
    Child(cornerExtraObject_, kCornerExtraPath);
    Child(rowFlagObject_, kRowFlagPath);
    DirectChild(markerTransform_, kMarkerPath);
}

// SetItem can come before Start and run InitParts itself, in which case the search is not
// repeated.
void CItemSlot::Start() {
    if (!partsFound_) InitParts();
}

// A slot that is disabled or destroyed must leave the shared icon list, which was given a pointer
// to it. A missing list is accepted here, since there is then nothing to leave.
void CItemSlot::Unregister() {
    if (CItemIconList* icons = CItemIconList::Find()) icons->RemoveIfPresent(this);
    pendingIconBundle_.clear();
    pendingSecondIconBundle_.clear();
}

void CItemSlot::OnDisable() { Unregister(); }
void CItemSlot::OnDestroy() { Unregister(); }

UISprite* CItemSlot::GetIconSprite() const { return iconSprite_.ref.get(); }
UISprite* CItemSlot::GetFrameSprite() const { return frameSprite_.ref.get(); }
// The given sprite counts as looked up, so Named returns it in place of the prefab's own frame for
// as long as it lives. Passing null marks the frame as absent, and the frame steps are then
// skipped.
void CItemSlot::SetFrameSprite(UISprite* sprite) {
    frameSprite_.Set(sprite);
}

void CItemSlot::SetItemById(std::uint16_t itemId) {
    CInventory* inventory = AppGlobals::GetInventory();
    if (!inventory) {
        gameObject()->SetActive(false);
        return;
    }
    SetItem(inventory->FindByItemId(itemId));
}

// The class comes from the table row, not from the record, so callers need a row before they can
// ask for progress.
float CItemSlot::ProgressPercent(const TItemSlot& record, const CItemRow& row) const {
    return CGameFormula::LevelProgressPercent(record.Experience, record.Level, row.Data().itemClass);
}

void CItemSlot::SetItem(TItemSlot record) {
    try {
        // Item id 0 stands for an empty slot: the object is hidden and its parts keep their old
        // contents until the next filled record.
        if (record.ItemId == 0) {
            gameObject()->SetActive(false);
            return;
        }
        gameObject()->SetActive(true);
        // Covers a call that arrives before Start; the parts that only InitParts fills are needed
        // below.
        if (!frameSprite_.looked) InitParts();
        if (!AppGlobals::GetMainController()) throw engine::NullReferenceError("item slot: no main controller");
        // These three members are set before any drawing step because RefreshFrame, ApplyCorner
        // and UpdateBadgeSprite read them instead of the record.
        cornerShifted_ = record.Locked;
        isLinked_ = record.RefId > 0;
        itemId_ = record.ItemId;
        const CItemRow* row = RowOf(itemId_);
        // The stat is cast to unsigned so that a sum beyond the int32 range wraps instead of being
        // undefined: 2147483647 plus a bonus of 1 is shown as -2147483648. The other stat below is
        // added the same way.
        SetText(Named(statALabel_, kStatAName),
                fmt::format("{}", static_cast<std::int32_t>(static_cast<std::uint32_t>(record.Stat2) + record.Stat2Bonus)));
        SetText(Named(statBLabel_, kStatBName),
                fmt::format("{}", static_cast<std::int32_t>(static_cast<std::uint32_t>(record.Stat1) + record.Stat1Bonus)));
        if (UILabel* level = Named(levelLabel_, kLevelName)) {
            level->set_text(fmt::format("{}", record.Level));
            // Decided before LoadIcon is called below, because this flag selects which of the
            // row's two icon ids is loaded.
            usesAltIcon_ = record.Level >= CGameFormula::ClassLevelCode(record.GetItemClass(), 0);
        }
        if (row) {
            const std::int32_t cap = CGameFormula::SlotClassLevelCode(record);
            UISprite* maxLevel = Named(maxLevelSprite_, kMaxLevelName);
            UILabel* percent = Named(expPercentLabel_, kExpPercentName);
            // The sprite replaces the percentage only when the prefab has it. With a cap of 50, a
            // level 50 record shows the sprite and hides the percentage, but on a prefab without
            // the sprite it still shows the percentage.
            if (record.Level >= cap && maxLevel) {
                SetActive(percent, false);
                SetActive(maxLevel, true);
            } else {
                SetActive(maxLevel, false);
                if (percent) {
                    percent->gameObject()->SetActive(true);
                    percent->set_text(fmt::format("{}{}", ProgressPercent(record, *row), kPercentSuffix));
                }
            }
        }
        SetText(Named(nameLabel_, kNameLabelName), record.Name);
        const std::int32_t shown = row ? row->GetShownValue() : 0;
        // A linked record is shown three above the row's value, so 5 appears as 8.
        SetText(Named(rowValueLabel_, kRowValueName), fmt::format("{}", isLinked_ ? shown + 3 : shown));
        if (UISprite* kind = Named(kindSprite_, kKindName)) {
            const std::uint8_t k = row ? row->GetItemKind() : 0;
            // Kinds 1 to 4 index the array as 0 to 3, so kind 3 takes "kind_3". The range check
            // keeps the index inside the array, and a linked record also needs a valid kind before
            // its own sprite is shown.
            if (row && k >= 1 && k <= 4) {
                kind->gameObject()->SetActive(true);
                CCommonUtil::SetSpriteName(kind, isLinked_ ? kLinkedKindSprite : kKindSprites[k - 1]);
            } else {
                kind->gameObject()->SetActive(false);
            }
        }
        if (UILabel* tableName = Named(tableNameLabel_, kTableNameName)) {
            std::string text(kNoTableNameText);
            if (row) {
                // The fallback id is used only when the first is 0. If both are 0, or the row or
                // the table is missing, the placeholder text stays.
                const std::uint16_t id = row->Data().linkedId != 0 ? row->Data().linkedId : row->Data().linkedIdFallback;
                if (id != 0)
                    if (const CDataTable12* table = CTableRegistry::GetTable12()) text = table->GetName(id);
            }
            tableName->set_text(std::move(text));
        }
        if (UILabel* stars = Named(starLabel_, kStarName)) {
            std::string text;
            // A row of class 0 gets no stars even when the record's class is the one counted.
            // Otherwise the star text is repeated once per class step, so class 3 gives "***".
            if (row && row->Data().itemClass != 0) {
                const std::int32_t n = useSlotClass_ ? record.GetItemClass() : row->Data().itemClass;
                for (std::int32_t i = 0; i < n; ++i) text += kStarText;
            }
            stars->set_text(std::move(text));
        }
        // Has to run before ApplyCorner below, since it finds out whether the icon has a second
        // sprite. It catches its own exceptions, so a failed icon does not stop the rest of the
        // slot from being filled.
        LoadIcon(itemId_, nullptr);
        if (row && Named(barPanel_, kBarPanelName)) {
            // The fill amount is a fraction, so 45 percent becomes 0.45. It is left alone while
            // the bar is switched off, because the bar is hidden just below.
            if (showBar_)
                if (UISprite* fill = barFillSprite_.ref.get()) fill->set_fillAmount(ProgressPercent(record, *row) / 100.0f);
            barPanel_.ref->gameObject()->SetActive(showBar_);
        }
        RefreshFrame();
        // Both markers are switched off first so that none remains from the previous record. A
        // linked record then shows at most one: marker A once the session lists 30 ids or more,
        // otherwise marker B if its own flag is set. Without a session the count is 0.
        SetActive(Named(markerASprite_, kMarkerAName), false);
        SetActive(Named(markerBSprite_, kMarkerBName), false);
        if (isLinked_) {
            const CPlayerInfo* session = AppGlobals::GetSession();
            const std::size_t links = session ? session->GetListedIds().size() : 0;
            if (links >= kLinkListFull)
                SetActive(markerASprite_.ref.get(), true);
            else if (record.RefIdKnown)
                SetActive(markerBSprite_.ref.get(), true);
        }
        SetToggleSprite(false);
        ApplyHighlight(record.Locked);
        ApplyCorner();
        if (row)
            if (engine::GameObject* flag = Child(rowFlagObject_, kRowFlagPath)) flag->SetActive(row->GetRowFlag() == 1);
        if (engine::Transform* marker = DirectChild(markerTransform_, kMarkerPath))
            marker->gameObject()->SetActive(record.MarkBits != 0 && showMarker_);
    } catch (const std::exception& e) {
        // Parts written before the failure keep the new record's values, and later ones still show
        // the old.
        CScreenLogger::LogException(this, e);
    }
}

void CItemSlot::ApplyHighlight(bool on) {
    engine::GameObject* highlight = Child(highlightObject_, kHighlightPath);
    if (!highlight) return;
    highlight->SetActive(on);
    UISprite* sprite = highlightSprite_.ref.get();
    if (!on || !sprite) return;
    // This comes before the doubling, which multiplies whatever scale the sprite has at that
    // point.
    sprite->MakePixelPerfect();
    // While the bag window is shown the highlight is twice as large.
    if (CBagWindow* bag = AppGlobals::GetBagWindow(); bag && bag->IsShown()) {
        engine::Transform* t = sprite->transform();
        const engine::Vector3 s = t->localScale();
        t->set_localScale({s.x * 2.0f, s.y * 2.0f, s.z});
    }
}

// The corner needs three things at once: the setting, an icon with a second sprite, and a record
// that is not linked. It is called from SetItem and again from LoadIcon, as the second sprite may
// become known only when the bundle arrives. With the default vectors, a locked record moves the
// corner from x 68 to 53.
void CItemSlot::ApplyCorner() {
    engine::GameObject* corner = Child(cornerObject_, kCornerPath);
    engine::GameObject* extra = Child(cornerExtraObject_, kCornerExtraPath);
    const bool show = cornerAllowed_ && hasSecondSprite_ && !isLinked_;
    if (corner) corner->SetActive(show);
    if (extra) extra->SetActive(show);
    if (show && corner)
        corner->transform()->set_localPosition(cornerShifted_ ? CornerBasePosition + CornerShift : CornerBasePosition);
}

// Picks the frame in a fixed order: linked record first, then an item with an active parent, then
// the default. The first two take their atlas from a cached bundle object; if that object or its
// sprite is absent, the frame keeps its present look, so this can be called again later.
void CItemSlot::RefreshFrame() {
    UISprite* frame = Named(frameSprite_, kFrameName);
    if (!frame) return;
    // The prefab's atlas is remembered before the first switch, or the default branch would have
    // no way back from a bundle atlas.
    if (!frameDefaultAtlas_) frameDefaultAtlas_ = frame->atlasAsset();
    const auto fromObject = [&](std::string_view objectName, std::string_view spriteName) {
        CBundleObjectCache* cache = CBundleObjectCache::Get();
        auto* object = cache ? dynamic_cast<engine::GameObject*>(cache->GetObject(objectName)) : nullptr;
        // The model is found by the frame sprite's own name, so the cached object must contain a
        // child of the same name.
        UISprite* model = object ? CCommonUtil::FindChildComponent<UISprite>(object, frame->name()) : nullptr;
        if (!model || !model->atlasAsset()) return;
        frame->set_atlas(model->atlasAsset());
        frame->set_spriteName(std::string(spriteName));
    };
    const CItemTable* items = CTableRegistry::GetItemTable();
    if (isLinked_) {
        fromObject(kLinkedFrameObject, kLinkedFrameSprite);
    } else if (items && items->HasActiveParent(itemId_)) {
        fromObject(kParentFrameObject, kParentFrameSprite);
    } else {
        frame->set_atlas(frameDefaultAtlas_);
        frame->set_spriteName(std::string(kDefaultFrameSprite));
    }
}

// The bundle name is not read: the icon is derived again from the current item id.
void CItemSlot::LoadIcon(std::string_view) { LoadIcon(itemId_, nullptr); }

// Tries the request's bundle first and the general asset loader second. If both give nothing, the
// default icon is shown, the slot stays on the waiting list and the bundle is asked for unless it
// was already pending. On success the icon is applied and the slot leaves the list.
void CItemSlot::LoadIcon(std::int32_t itemId, COneDownloadRec* request) {
    try {
        hasSecondSprite_ = false;
        const CItemRow* row = RowOf(itemId);
        if (!row) return;
        CItemIconList& icons = RequireIconList();
        const std::int32_t iconId = usesAltIcon_ ? row->GetValueB() : row->GetValueA();
        iconBundleName_ = fmt::format("{}{}", CItemIconList::kIconPrefix, iconId);
        // Read before this call adds its own entry, so it tells whether the icon was already
        // awaited earlier; the miss path uses it to avoid asking twice.
        const bool wasPending = icons.Contains(iconId);
        if (!request)
            icons.RegisterSlot(this, iconId);
        else
            icons.AddBundleNumber(iconId);
        icons.AddWaitingSlot(this);
        std::shared_ptr<engine::Prefab> prefab;
        if (request && request->GetRequest()) {
            // A failure in the request's bundle is caught separately so that the general loader
            // below still gets its turn.
            try {
                if (std::shared_ptr<engine::AssetBundle> bundle = request->GetRequest()->assetBundle())
                    prefab = bundle->Load<engine::Prefab>(iconBundleName_);
            } catch (const std::exception& e) {
                CScreenLogger::LogException(this, e);
            }
        }
        if (!prefab) {
            std::int32_t source = 0;
            prefab = AppGlobals::LoadUIAsset(iconBundleName_, true, true, source);
        }
        if (!prefab) {
            ApplyIconAtlas(icons.GetDefaultIconAtlas(), {});
            if (wasPending) return;
            if (requestOnMiss_) {
                // The name is kept as pending only when the request was accepted. With
                // requestOnMiss_ off, the bundle is handed to the icon list's queue instead.
                if (AppGlobals::RequestBundle(iconBundleName_, kRequestKind, true, kRequestCode, true))
                    pendingIconBundle_ = iconBundleName_;
            } else {
                icons.QueueBundle(iconBundleName_);
            }
            return;
        }
        if (UISprite* sprite = PrefabSprite(prefab, kIconName2))
            ApplyIconFrom(sprite);
        else
            ApplyIconAtlas(icons.GetDefaultIconAtlas(), {});
        // The corner is applied again after this because its visibility depends on the flag, which
        // was reset to false at the start.
        hasSecondSprite_ = PrefabSprite(prefab, kSecondIconName1) != nullptr;
        ApplyCorner();
        icons.RemoveIfPresent(this);
        pendingIconBundle_.clear();
        UpdateBadgeSprite();
    } catch (const std::exception& e) {
        CScreenLogger::LogException(this, e);
    }
}

// An atlas that is null or has no sprites changes nothing, which also makes the front() call below
// valid. An empty sprite name selects the atlas's first sprite.
void CItemSlot::ApplyIconAtlas(const std::shared_ptr<UIAtlas>& atlas, std::string_view spriteName) {
    if (!HasSprites(atlas.get())) return;
    if (UIPanel* clip = clipPanel_.ref.get()) {
        clip->set_clipping(2);
        engine::Vector4 range = ClipRange;
        // The frame's local scale serves as its width and height, so a frame scaled to 173 by 243
        // gives the range 0, 0, 173, 243. ClipRange is used only when there is no frame.
        if (UISprite* frame = frameSprite_.ref.get()) {
            const engine::Vector3 s = frame->transform()->localScale();
            range = engine::Vector4(0.0f, 0.0f, s.x, s.y);
        }
        clip->set_clipRange(range);
    }
    UISprite* icon = Named(iconSprite_, kIconName1, kIconName2);
    if (!icon) return;
    icon->set_atlas(atlas);
    CCommonUtil::SetSpriteName(icon, spriteName.empty() ? std::string_view(atlas->spriteList().front().name) : spriteName);
    icon->transform()->set_localPosition(engine::Vector3(0.0f, 0.0f, -0.5f));
    icon->transform()->set_localRotation(engine::Quaternion(0.0f, 0.0f, 0.0f, 0.0f));
}

// Copies the look and the placement of the prefab's sprite. ApplyIconAtlas must come first,
// because it sets a position and rotation of its own that the lines below replace.
void CItemSlot::ApplyIconFrom(UISprite* sprite) {
    UISprite* icon = Named(iconSprite_, kIconName1, kIconName2);
    if (!sprite || !HasSprites(sprite->atlas()) || !icon) return;
    ApplyIconAtlas(sprite->atlasAsset(), sprite->spriteName());
    engine::Transform* from = sprite->transform();
    UISprite* badge = Named(badgeSprite_, kBadgeName);
    // The icon is placed relative to the badge when there is one: a badge at z -1 gives -1.02.
    // Without a badge the prefab sprite's own z is lowered by 0.5.
    const float z = badge ? badge->transform()->localPosition().z - 0.02f : from->localPosition().z - 0.5f;
    // The prefab sprite's parent may carry a scale too, so it is passed on to the holder; copying
    // the sprite's scale alone would lose that factor.
    if (engine::Transform* holder = DirectChild(iconHolder_, kIconHolderPath))
        if (engine::Transform* parent = from->parent()) holder->set_localScale(parent->localScale());
    icon->transform()->set_localPosition(engine::Vector3(from->localPosition().x, from->localPosition().y, z));
    icon->transform()->set_localRotation(from->localRotation());
    icon->transform()->set_localScale(from->localScale());
}

// Draws the prefab's second sprite but returns the marker component of the main icon, adding one
// if needed. Null comes back for an item without a row, a prefab not yet loaded, a slot without a
// main icon, or an exception. A prefab that lacks a second sprite still gives a marker.
CScreenMarker* CItemSlot::LoadSecondIcon(std::int32_t itemId) {
    try {
        const CItemRow* row = RowOf(itemId);
        if (!row) return nullptr;
        CItemIconList& icons = RequireIconList();
        const std::int32_t iconId = usesAltIcon_ ? row->GetValueB() : row->GetValueA();
        const std::string name = fmt::format("{}{}", CItemIconList::kIconPrefix, iconId);
        const bool wasPending = icons.Contains(iconId);
        icons.AddBundleNumber(iconId);
        icons.AddWaitingSlot(this);
        std::int32_t source = 0;
        std::shared_ptr<engine::Prefab> prefab = AppGlobals::LoadUIAsset(name, true, true, source);
        UISprite* second = Named(secondIconSprite_, kSecondIconName1, kSecondIconName2);
        if (!prefab) {
            // Clears the second icon while its bundle is missing, so that the previous item's
            // picture does not remain.
            if (second) {
                second->set_atlas(nullptr);
                second->set_spriteName({});
            }
            if (wasPending) return nullptr;
            if (requestOnMiss_) {
                if (AppGlobals::RequestBundle(name, kRequestKind, true, kRequestCode, true)) pendingSecondIconBundle_ = name;
            } else {
                icons.QueueBundle(name);
            }
            return nullptr;
        }
        UISprite* model = PrefabSprite(prefab, kSecondIconName1);
        if (second) {
            if (model && HasSprites(model->atlas())) {
                second->set_atlas(model->atlasAsset());
                CCommonUtil::SetSpriteName(second, model->spriteName());
                const engine::Transform* from = model->transform();
                second->transform()->set_localPosition(
                    engine::Vector3(from->localPosition().x, from->localPosition().y, from->localPosition().z - 0.01f));
                second->transform()->set_localRotation(from->localRotation());
                second->transform()->set_localScale(from->localScale());
            } else {
                second->set_atlas(nullptr);
                second->transform()->set_localPosition(engine::Vector3(0.0f, 0.0f, -0.01f));
            }
        }
        pendingSecondIconBundle_.clear();
        UISprite* icon = Named(iconSprite_, kIconName1, kIconName2);
        if (!icon) return nullptr;
        CScreenMarker* marker = icon->gameObject()->GetComponent<CScreenMarker>();
        return marker ? marker : icon->gameObject()->AddComponent<CScreenMarker>();
    } catch (const std::exception& e) {
        CScreenLogger::LogException(this, e);
        return nullptr;
    }
}

// Does nothing without an item, a badge part or the icon list. When no atlas holds the row's badge
// sprite, the fallback sprite is tried the same way, and if that is missing too the badge is left
// without an atlas.
void CItemSlot::UpdateBadgeSprite() {
    UISprite* badge = Named(badgeSprite_, kBadgeName);
    const CItemRow* row = itemId_ ? RowOf(itemId_) : nullptr;
    if (!row || !badge) return;
    CItemIconList* icons = CItemIconList::Find();
    if (!icons) return;
    badge->set_atlas(icons->FindAtlasWithSprite(row->GetBadgeSpriteName()));
    if (badge->atlas()) {
        CCommonUtil::SetSpriteName(badge, row->GetBadgeSpriteName());
        return;
    }
    std::shared_ptr<UIAtlas> fallback = icons->FindAtlasWithSprite(kBadgeFallbackSprite);
    badge->set_atlas(fallback);
    if (fallback) CCommonUtil::SetSpriteName(badge, kBadgeFallbackSprite);
}

// Only the icon and the item id are reset; labels, frame and markers keep their contents. The id
// becomes 0 even when the icon list is missing, because the catch block sets it as well.
void CItemSlot::Clear() {
    try {
        CItemIconList& icons = RequireIconList();
        ApplyIconAtlas(icons.GetDefaultIconAtlas(), {});
        itemId_ = 0;
        icons.RemoveIfPresent(this);
    } catch (const std::exception& e) {
        itemId_ = 0;
        CScreenLogger::LogException(this, e);
    }
}

// Reads the cached part without searching for it, so the answer is false until InitParts or
// ApplyCorner has looked the corner up.
bool CItemSlot::IsCornerShown() const {
    const engine::GameObject* corner = cornerObject_.ref.get();
    return corner && corner->activeSelf();
}

void CItemSlot::SetToggleSprite(bool on) {
    if (UISprite* toggle = Named(toggleSprite_, kToggleName)) toggle->gameObject()->SetActive(on);
}

void CItemSlot::FlipToggleSprite() {
    if (UISprite* toggle = Named(toggleSprite_, kToggleName))
        toggle->gameObject()->SetActive(!toggle->gameObject()->activeSelf());
}

// The shift adds up over calls: two calls take an icon from z -0.5 to -0.52. The next icon applied
// sets the position anew.
void CItemSlot::NudgeIconForward() {
    if (UISprite* icon = Named(iconSprite_, kIconName1, kIconName2)) {
        engine::Vector3 p = icon->transform()->localPosition();
        p.z -= 0.01f;
        icon->transform()->set_localPosition(p);
    }
}

void CItemSlot::ShowLevelCap(const TItemSlot& record) {
    UILabel* cap = Named(levelCapLabel_, kLevelCapName);
    if (!cap) return;
    cap->set_text(fmt::format("{}", CGameFormula::SlotClassLevelCode(record)));
    // Sets the same flag as SetItem by the same rule. The icon already shown does not change until
    // LoadIcon or LoadSecondIcon runs again.
    usesAltIcon_ = record.Level >= CGameFormula::ClassLevelCode(record.GetItemClass(), 0);
}

void CItemSlot::ShowNumber(std::int32_t value) { SetText(Named(numberLabel_, kNumberName), fmt::format("{}", value)); }

void CItemSlot::ShowRankText(const TItemSlot& record) {
    UILabel* rank = Named(rankLabel_, kRankName);
    if (!rank) return;
    const CItemRow* row = RowOf(record.ItemId);
    const std::int32_t rankValue = row ? record.Grade : 0;
    const std::int32_t itemClass = row ? row->Data().itemClass : 0;
    // Placeholder substitution only: the localized text is never a format.
    std::string text = CTextManager::GetText(kRankTextId);
    // Replaces every occurrence of a token, so "{0}/{1}" with rank 3 and class 5 becomes "3/5".
    // The search resumes at the inserted number, which cannot contain a token, so the loop ends.
    const auto replace = [&text](std::string_view token, std::int32_t value) {
        for (std::size_t at = text.find(token); at != std::string::npos; at = text.find(token, at))
            text.replace(at, token.size(), fmt::format("{}", value));
    };
    replace("{0}", rankValue);
    replace("{1}", itemClass);
    rank->set_text(std::move(text));
}

void CItemSlot::SetObjectActive(engine::Component* component, bool active) {
    if (component) component->gameObject()->SetActive(active);
}

// A scale of zero or below is ignored, as it would flatten or mirror the object; a NaN fails the
// comparison and is ignored too.
void CItemSlot::SetUniformScale(engine::Component* component, float s) {
    if (component && s > 0.0f) component->transform()->set_localScale(engine::Vector3(s, s, s));
}

void CItemSlot::SetLocalPosition(engine::Component* component, float x, float y, float z) {
    if (component) component->transform()->set_localPosition(engine::Vector3(x, y, z));
}
