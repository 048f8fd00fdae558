/*
 * Supplies item slots with their icons and lets the icon bundles go again once nothing shows them.
 * Slots register with the number of the icon they show; a loaded bundle is then matched back to
 * the registered slots by that number, unless a one-shot callback is waiting for its name. Queued
 * names are opened from the per-frame update, which holds them back while an open item list is
 * still moving. The list of known numbers drives a timed sweep that unloads each bundle no slot,
 * held asset, queue entry or recent request still needs. The same object also owns the shared slot
 * template and the atlas list, each requested once on first use.
 */
#include "player/CItemIconList.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>

#include "assets/CBundleCache.h"
#include "assets/CDownloadManager.h"
#include "core/AppGlobals.h"
#include "core/CMainController.h"
#include "core/CManagerHub.h"
#include "core/CScreenLogger.h"
#include "core/GameClockDue.h"
#include "data/CTableRegistry.h"
#include "data/tables/CItemTable.h"
#include "engine/bundles/Prefab.h"
#include "engine/objects/Errors.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/RefList.h"
#include "engine/objects/Time.h"
#include "screens/inventory/CItemGridWindow.h"
#include "screens/inventory/CSlotListWindow.h"
#include "screens/main/CItemDetailWindow.h"
#include "screens/main/CScratchItemWindow.h"
#include "services/CCommonUtil.h"
#include "services/TSpawnOptions.h"
#include "toolkit/UIAtlas.h"
#include "toolkit/UISprite.h"
#include "toolkit/UITools.h"
#include "widgets/CItemSlot.h"
#include "widgets/CPrefabTemplates.h"

ENGINE_REGISTER(CItemIconList, ENGINE_METHOD(ClearPending), ENGINE_METHOD(SweepIconBundles));

namespace {

constexpr std::string_view kUnloadedText = " unloaded";

// Null both when the item table is not there and when the item has no row, so callers treat the
// two cases alike.
const CItemRow* RowOf(std::int32_t itemId) {
    const CItemTable* items = CTableRegistry::GetItemTable();
    return items ? items->GetRow(itemId) : nullptr;
}

template <class List, class Value>
bool Has(const List& list, const Value& value) {
    return std::find(list.begin(), list.end(), value) != list.end();
}

// Linear search by name over a list of pairs; it serves pending_ and held_, const or not, and
// returns the list's end when the name is absent.
template <class Pairs>
auto FindKey(Pairs& pairs, std::string_view key) {
    return std::find_if(pairs.begin(), pairs.end(), [key](const auto& p) { return p.first == key; });
}

// The reverse of IconNumberOf: 12 becomes the prefix followed by "12", which IconNumberOf reads
// back as 12.
std::string IconName(std::int32_t number) { return fmt::format("{}{}", CItemIconList::kIconPrefix, number); }

// The number after the prefix, trimmed; 0 when it does not parse.
std::int32_t IconNumberOrZero(std::string_view name) {
    try {
        return CItemIconList::IconNumberOf(name);
    } catch (const engine::FormatError&) {
        return 0;
    }
}

}  // namespace

CItemIconList* CItemIconList::Find() {
    CMainController* mc = AppGlobals::GetMainController();
    return mc ? mc->GetComponent<CItemIconList>() : nullptr;
}

std::int32_t CItemIconList::IconNumberOf(std::string_view name) {
    // Only the length of the prefix is skipped; its characters are not compared. A name no longer
    // than the prefix leaves nothing to parse and ends in the throw below.
    std::string_view rest = name.size() > kIconPrefix.size() ? name.substr(kIconPrefix.size()) : std::string_view{};
    while (!rest.empty() && rest.front() == ' ') rest.remove_prefix(1);
    while (!rest.empty() && rest.back() == ' ') rest.remove_suffix(1);
    std::int32_t number = 0;
    const char* end = rest.data() + rest.size();
    const auto [at, error] = std::from_chars(rest.data(), end, number);
    // The whole rest must be digits: "12" gives 12, while "12a" stops at the "a" short of the end
    // and throws. A number too large for 32 bits sets the error and throws as well.
    if (rest.empty() || error != std::errc{} || at != end)
        throw engine::FormatError(fmt::format("icon lists: no icon number in \"{}\"", name));
    return number;
}

bool CItemIconList::Contains(std::int32_t number) const { return Has(numbers_, number); }

// Keeps numbers_ free of duplicates, so the sweep can drop a number by erasing a single entry.
void CItemIconList::AddBundleNumber(std::int32_t number) {
    if (!Contains(number)) numbers_.push_back(number);
}

// A slot is listed once however often it registers, but the number is added on every path, even
// for a null or already known slot, since a slot may come back with another icon.
void CItemIconList::RegisterSlot(CItemSlot* slot, std::int32_t number) {
    if (slot && std::none_of(slots_.begin(), slots_.end(), [slot](const auto& s) { return s.get() == slot; })) {
        engine::DropGoneBeforeGrowth(slots_, [](const auto& s) -> const auto& { return s; });
        slots_.emplace_back(slot);
        RequestAtlasBundle();
    }
    AddBundleNumber(number);
}

void CItemIconList::QueueBundle(std::string_view name) {
    // A name waits in the queue once; asking again before it is processed changes nothing.
    if (Has(queue_, name)) return;
    queue_.emplace_back(name);
    // Update puts itself to sleep when it has no work, so new work has to wake it or the name
    // would wait for the next sweep.
    WakeUpdate();
}

void CItemIconList::AddWaitingSlot(CItemSlot* slot) {
    if (slot && std::none_of(waitingSlots_.begin(), waitingSlots_.end(), [slot](const auto& s) { return s.get() == slot; })) {
        waitingSlots_.emplace_back(slot);
        WakeUpdate();
    }
}

void CItemIconList::RemoveIfPresent(CItemSlot* slot) {
    // Touches the waiting list only; the slot stays registered in slots_.
    std::erase_if(waitingSlots_, [slot](const auto& s) { return s.get() == slot; });
}

// ReleaseAsset removes an entry together with its last asset, so a name found here has at least
// one asset held.
bool CItemIconList::IsHeld(std::string_view name) const { return FindKey(held_, name) != held_.end(); }

// Waiting callbacks are dropped without being called, not even with the failure flag.
void CItemIconList::ClearPending() {
    pending_.clear();
    waitingSlots_.clear();
}

void CItemIconList::RequestAtlasBundle() {
    if (atlasRequested_) return;
    // Set before the request so that later registrations do not ask again; the sweep resets it
    // after unloading the atlas bundle.
    atlasRequested_ = true;
    AppGlobals::RequestBundle(kAtlasBundle, kRequestKind, true, kRequestParam, true);
}

// Null until the template bundle has arrived. The first call only starts the request, so a caller
// has to ask again later.
engine::GameObject* CItemIconList::GetSlotTemplate() {
    if (!slotTemplate_.get()) RequestTemplateBundle();
    return slotTemplate_.get();
}

void CItemIconList::RequestTemplateBundle() {
    if (templateRequested_) return;
    templateRequested_ = true;
    if (!slotTemplate_.get()) AppGlobals::RequestBundle(kTemplateBundle, kRequestKind, true, kRequestParam, true);
}

void CItemIconList::CreateTemplate() {
    TSpawnOptions options;
    options.Init(true, 1, 0.0f, 0, 1);
    engine::GameObject* made = AppGlobals::InstantiateUIAt(kTemplateBundle, 1, options, false);
    if (!made) return;
    slotTemplate_ = made;
    // The template and its copies carry the bundle's name, and FindSlot and GetOrCreateSlot look
    // for a parent's slot by exactly that name.
    made->set_name(std::string(kTemplateBundle));
    made->transform()->SetParent(transform(), false);
    CItemSlot* slot = made->GetComponent<CItemSlot>();
    // The prefab may come without the component, so it is added before its parts are set up.
    if (!slot) slot = made->AddComponent<CItemSlot>();
    slot->InitParts();
    UISprite* icon = CCommonUtil::FindChildComponent<UISprite>(made, CItemSlot::kIconName1);
    if (!icon) icon = CCommonUtil::FindChildComponent<UISprite>(made, CItemSlot::kIconName2);
    if (icon) defaultIconAtlas_ = icon->atlasAsset();
    // The template stays switched off and serves only as the model for copies; GetOrCreateSlot
    // switches each copy on.
    made->SetActive(false);
}

engine::GameObject* CItemIconList::AddSlotInstance(engine::GameObject* parent) {
    engine::GameObject* model = slotTemplate_.get();
    if (!model) return nullptr;
    engine::GameObject* copy = UITools::AddChild(parent, model);
    if (copy) copy->set_name(std::string(kTemplateBundle));
    return copy;
}

CItemSlot* CItemIconList::FindSlot(engine::GameObject* parent) const {
    if (!parent) return nullptr;
    engine::GameObject* child = CCommonUtil::FindChild(parent, kTemplateBundle);
    return child ? child->GetComponent<CItemSlot>() : nullptr;
}

// Reuses the child that already carries the template's name, so repeated calls on one parent do
// not pile up slots. Null while there is no template to copy.
CItemSlot* CItemIconList::GetOrCreateSlot(engine::GameObject* parent) {
    if (!parent) return nullptr;
    engine::GameObject* child = CCommonUtil::FindChild(parent, kTemplateBundle);
    if (!child) child = AddSlotInstance(parent);
    if (!child) return nullptr;
    child->SetActive(true);
    return child->GetComponent<CItemSlot>();
}

// With the sprite in several atlases, the first one in list order wins.
std::shared_ptr<UIAtlas> CItemIconList::FindAtlasWithSprite(std::string_view spriteName) const {
    for (const std::shared_ptr<UIAtlas>& atlas : atlases_)
        if (atlas && atlas->GetSprite(spriteName)) return atlas;
    return nullptr;
}

void CItemIconList::OnAtlasBundleLoaded() {
    std::int32_t source = 0;
    std::shared_ptr<engine::Prefab> prefab = AppGlobals::LoadUIAsset(kAtlasBundle, true, false, source);
    engine::GameObject* object = CPrefabTemplates::Of(prefab);
    // A prefab without the default frame is ignored before the list is cleared, so the atlases
    // already known stay in use.
    if (!object || !CCommonUtil::FindChild(object, kDefaultFrameName)) return;
    atlases_.clear();
    for (UISprite* sprite : object->GetComponentsInChildren<UISprite>(true)) {
        std::shared_ptr<UIAtlas> atlas = sprite ? sprite->atlasAsset() : nullptr;
        // Many sprites share an atlas; each atlas is listed once, which matters because the sweep
        // counts the entries.
        if (atlas && !Has(atlases_, atlas)) atlases_.push_back(std::move(atlas));
    }
    // Slots registered before the atlases arrived get their badge now.
    for (const auto& ref : slots_)
        if (CItemSlot* slot = ref.get()) slot->UpdateBadgeSprite();
}

// An item without a row gives an empty name, which RequestItemIcon takes as nothing to request.
std::string CItemIconList::FormatItemValue(std::int32_t itemId, bool second) {
    const CItemRow* row = RowOf(itemId);
    if (!row) return {};
    return IconName(second ? row->GetValueB() : row->GetValueA());
}

// The number a slot shows now: value B while it is usable, value A otherwise. False means the item
// has no row, and number is left untouched.
bool CItemIconList::SlotNumber(const CItemSlot& slot, std::int32_t& number) {
    const CItemRow* row = RowOf(slot.GetItemId());
    if (!row) return false;
    number = slot.IsUsable() ? row->GetValueB() : row->GetValueA();
    return true;
}

void CItemIconList::LogInfo(const std::string& text) const {
    if (AppGlobals::IsFlagB()) CScreenLogger::Log(text);
}

void CItemIconList::RequestIcon(std::string_view name, ObjectIntHandler callback) {
    if (name.empty() || !callback) return;
    // A true result means the answer comes later, through OnBundleLoaded or OnBundleFailed. One
    // callback is kept per name: the first stays and a later one is not stored.
    if (AppGlobals::RequestBundle(name, kRequestKind, true, kRequestParam, true)) {
        if (FindKey(pending_, name) == pending_.end()) pending_.emplace_back(std::string(name), std::move(callback));
        return;
    }
    // The callback is copied here, not moved, because the last step still needs it after a cache
    // miss. On a hit the waiting callback runs before this call returns.
    if (TryLoadCached(name, callback)) return;
    CMainController* mc = AppGlobals::GetMainController();
    CDownloadManager* downloads = mc ? mc->GetComponent<CDownloadManager>() : nullptr;
    // Flag 0 reports that no icon came. A name the download manager does not know gets no call at
    // all.
    if (downloads && downloads->IsKnown(name)) callback(std::string(name), 0);
}

void CItemIconList::RequestItemIcon(std::int32_t itemId, bool second, ObjectIntHandler callback) {
    const std::string name = FormatItemValue(itemId, second);
    if (!name.empty()) RequestIcon(name, std::move(callback));
}

bool CItemIconList::TryLoadCached(std::string_view name, ObjectIntHandler callback) {
    CBundleCache* cache = CBundleCache::Get();
    std::shared_ptr<engine::Prefab> asset = cache ? cache->LoadAsset(name, false) : nullptr;
    if (!asset) return false;
    // Held before any callback runs, so a sweep started from inside the callback finds the name in
    // use and leaves its bundle loaded.
    HoldAsset(name, asset);
    AddBundleNumber(IconNumberOrZero(name));
    LogInfo(fmt::format("icon from the cache: {}", name));
    if (callback && FindKey(pending_, name) == pending_.end()) pending_.emplace_back(std::string(name), std::move(callback));
    InvokePending(name, 1);
    return true;
}

void CItemIconList::InvokePending(std::string_view name, std::int32_t flag) {
    if (name.empty()) return;
    auto it = FindKey(pending_, name);
    if (it == pending_.end()) return;
    // The callback and its key are moved out and the entry erased before the call: a callback may
    // request another icon, which changes pending_ and would invalidate the iterator. Flag 1 means
    // loaded, 0 failed.
    ObjectIntHandler callback = std::move(it->second);
    const std::string key = std::move(it->first);
    pending_.erase(it);
    if (callback) callback(key, flag);
}

void CItemIconList::HoldAsset(std::string_view name, std::shared_ptr<engine::Prefab> asset) {
    if (name.empty() || !asset) return;
    auto it = FindKey(held_, name);
    if (it == held_.end()) {
        held_.emplace_back(std::string(name), std::vector<std::shared_ptr<engine::Prefab>>{});
        it = std::prev(held_.end());
    }
    // The same asset is listed once, so this is no reference count: one release undoes any number
    // of holds of that asset.
    if (!Has(it->second, asset)) it->second.push_back(std::move(asset));
}

void CItemIconList::ReleaseAsset(std::string_view name, std::shared_ptr<engine::Prefab> asset) {
    if (name.empty()) return;
    // A null asset is looked up by name only while ReleaseAssetForced has the mode on; otherwise a
    // null asset releases nothing.
    if (!asset && lookUpMode_)
        if (CBundleCache* cache = CBundleCache::Get()) asset = cache->LoadAsset(name, false);
    if (!asset) return;
    auto it = FindKey(held_, name);
    if (it == held_.end()) return;
    auto& list = it->second;
    auto found = std::find(list.begin(), list.end(), asset);
    if (found == list.end()) return;
    list.erase(found);
    // An empty entry would make IsHeld true for good and keep the bundle from being swept.
    if (list.empty()) held_.erase(it);
}

void CItemIconList::ReleaseAssetForced(std::string_view name) {
    lookUpMode_ = true;
    try {
        ReleaseAsset(name, nullptr);
    } catch (...) {
        // The mode must not outlast this call, even when the look-up throws; otherwise a later
        // plain release with a null asset would start looking assets up.
        lookUpMode_ = false;
        throw;
    }
    lookUpMode_ = false;
}

void CItemIconList::ReleaseIconBundle(std::string_view name) {
    // A number still listed keeps its bundle. A name without a number throws to the caller here,
    // unlike on the load and failure paths, which read it as 0.
    if (Contains(IconNumberOf(name))) return;
    if (CBundleCache* cache = CBundleCache::Get()) cache->UnloadBundle(name);
}

// True means a callback was waiting and has been answered, with or without an icon; both callers
// then leave the registered slots alone.
bool CItemIconList::DeliverPending(std::string_view name, bool load) {
    if (pending_.empty() || FindKey(pending_, name) == pending_.end()) return false;
    if (load) {
        CBundleCache* cache = CBundleCache::Get();
        if (std::shared_ptr<engine::Prefab> asset = cache ? cache->LoadAsset(name, false) : nullptr) {
            HoldAsset(name, asset);
            AddBundleNumber(IconNumberOrZero(name));
            LogInfo(fmt::format("icon for a caller: {}", name));
            InvokePending(name, 1);
            return true;
        }
    }
    // Reached on a failed download and also when the bundle loaded but the cache yields no asset;
    // either way the callback gets flag 0.
    ReleaseAssetForced(name);
    InvokePending(name, 0);
    return true;
}

void CItemIconList::OnBundleLoaded(std::string_view name, COneDownloadRec* record) {
    try {
        if (name.empty()) return;
        if (name == kTemplateBundle) {
            CreateTemplate();
            return;
        }
        if (name == kAtlasBundle) {
            OnAtlasBundleLoaded();
            return;
        }
        if (!DeliverPending(name, true)) OnIconBundleLoaded(name, record);
    } catch (const std::exception& e) {
        // Exceptions end here in the log, so one bad bundle does not reach the code that reported
        // it.
        CScreenLogger::LogException(this, e);
    }
}

void CItemIconList::OnIconBundleLoaded(std::string_view name, COneDownloadRec* record) {
    const std::int32_t number = IconNumberOrZero(name);
    for (std::size_t i = 0; i <= kSlotWalkLimit && i < slots_.size();) {
        CItemSlot* slot = slots_[i].get();
        std::int32_t shown = 0;
        if (!slot || !SlotNumber(*slot, shown)) {
            // Gone slots and those whose item has no row are dropped along the way. The index
            // stays put after an erase because the next slot has moved into this place.
            slots_.erase(slots_.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        if (shown == number) {
            const std::uint16_t itemId = slot->GetItemId();
            slot->LoadIcon(itemId, record);
            // The item detail window showing that item shows it again, its pictures with it.
            CManagerHub* hub = AppGlobals::GetHub();
            if (CItemDetailWindow* detail = hub ? hub->GetItemDetailWindow() : nullptr) detail->RefreshItem(itemId);
            if (CScratchItemWindow* scratch = hub ? hub->GetScratchItemWindow() : nullptr) scratch->OnItemIconReady(itemId);
        }
        ++i;
    }
    // The test is for equality, so a list already past the mark does not sweep on every load; the
    // timer in Tick covers that case.
    if (numbers_.size() == kSweepAtNumbers) SweepIconBundles();
}

void CItemIconList::OnBundleFailed(std::string_view name, std::int32_t param) {
    try {
        // Failures of requests made with another parameter are not this object's business.
        if (param != kRequestParam) return;
        if (name == kAtlasBundle) {
            CScreenLogger::Log(fmt::format("icon lists: the atlas bundle {} failed", name));
            return;
        }
        if (DeliverPending(name, false)) return;
        const std::int32_t number = IconNumberOrZero(name);
        for (std::size_t i = 0; i <= kSlotWalkLimit && i < slots_.size();) {
            CItemSlot* slot = slots_[i].get();
            const CItemRow* row = slot ? RowOf(slot->GetItemId()) : nullptr;
            // A slot stays when its item has a row whose value A is a different number; the others
            // leave the list, a live one being cleared first.
            if (slot && row && row->GetValueA() != number) {
                ++i;
                continue;
            }
            if (slot) slot->Clear();
            slots_.erase(slots_.begin() + static_cast<std::ptrdiff_t>(i));
        }
    } catch (const std::exception& e) {
        CScreenLogger::LogException(this, e);
    }
}

void CItemIconList::MarkRequested(std::string_view name) {
    if (Has(requested_, name)) return;
    // While a name is listed here the sweep spares its bundle, which may still be on its way.
    // Beyond kRequestedKept names the oldest loses that protection.
    requested_.emplace_back(name);
    WakeUpdate();
    if (requested_.size() > kRequestedKept) requested_.erase(requested_.begin());
}

void CItemIconList::ProcessQueue(bool onlyShown) {
    if (queue_.empty()) return;
    CMainController* mc = AppGlobals::GetMainController();
    for (const std::string& name : queue_) {
        if (onlyShown) {
            const bool shown = std::any_of(slots_.begin(), slots_.end(), [&name](const auto& ref) {
                std::int32_t number = 0;
                return ref.get() && SlotNumber(*ref.get(), number) && IconName(number) == name;
            });
            if (!shown) {
                // No registered slot shows this icon any more, perhaps because the list scrolled
                // on. The name is not opened and its number is forgotten; it leaves the queue with
                // the rest below.
                std::erase(numbers_, IconNumberOf(name));
                continue;
            }
        }
        if (mc) mc->OpenWaitingBundle(name, kRequestParam, kWaitingMode, 0);
        MarkRequested(name);
    }
    queue_.clear();
}

void CItemIconList::SweepIconBundles() {
    // Stamped before the early return, so a sweep with nothing to do also restarts the interval
    // that Tick and the sleep in Update count from.
    lastSweep_ = engine::Time::realtimeSinceStartup();
    if (numbers_.empty() || preloadView_.get()) return;
    CBundleCache* cache = CBundleCache::Get();
    bool unloaded = false;
    // Both loops run backwards so that erasing an entry does not shift those still to be visited.
    for (std::size_t n = numbers_.size(); n-- > 0;) {
        const std::int32_t number = numbers_[n];
        bool kept = false;
        for (std::size_t s = slots_.size(); s-- > 0 && !kept;) {
            CItemSlot* slot = slots_[s].get();
            if (!slot) {
                slots_.erase(slots_.begin() + static_cast<std::ptrdiff_t>(s));
                continue;
            }
            const CItemRow* row = RowOf(slot->GetItemId());
            if (!row) {
                // Without a row the slot shows no icon, so it leaves the waiting list as well as
                // the registered one.
                RemoveIfPresent(slot);
                slots_.erase(slots_.begin() + static_cast<std::ptrdiff_t>(s));
                continue;
            }
            // A usable slot protects both of its icons. With value A 12 and value B 34 it keeps 12
            // and 34; when not usable it keeps only 12.
            kept = number == row->GetValueA() || (slot->IsUsable() && number == row->GetValueB());
        }
        if (kept) continue;
        const std::string name = IconName(number);
        if (IsHeld(name) || Has(queue_, name) || Has(requested_, name)) continue;
        LogInfo(fmt::format("{}{}", name, kUnloadedText));
        if (cache && cache->UnloadBundle(name)) unloaded = true;
        // The number goes even when the cache had nothing to unload; only a successful unload
        // counts towards the asset sweep.
        numbers_.erase(numbers_.begin() + static_cast<std::ptrdiff_t>(n));
    }
    // The atlas bundle goes only when no slot is registered and at least two atlases are listed.
    // The checks come before the unload call, which therefore runs only when they all hold.
    if (slots_.empty() && atlases_.size() >= 2 && cache && cache->UnloadBundle(kAtlasBundle)) {
        atlases_.clear();
        // Lets the next slot that registers request the atlas bundle again.
        atlasRequested_ = false;
        sweepCounter_ = static_cast<std::int16_t>(sweepCounter_ + kAtlasUnloadWeight);
    } else if (unloaded) {
        // Counts sweeps, not bundles: three icons unloaded in one pass add 1. An atlas unload adds
        // its own weight instead, and a pass that unloads nothing leaves the counter alone.
        sweepCounter_ = static_cast<std::int16_t>(sweepCounter_ + 1);
    } else {
        return;
    }
    // Freeing unused assets is put off until enough unloads have built up, then the count starts
    // over.
    if (sweepCounter_ >= kAssetSweepAt) {
        CCommonUtil::SweepUnusedAssets();
        sweepCounter_ = 0;
    }
}

void CItemIconList::PruneWaitingSlots() {
    for (std::size_t i = waitingSlots_.size(); i-- > 0;) {
        CItemSlot* slot = waitingSlots_[i].get();
        // A slot that is gone or switched off no longer waits. Update stays awake while this list
        // has entries, so stale ones would keep it running every frame.
        if (!slot || !slot->enabled()) waitingSlots_.erase(waitingSlots_.begin() + static_cast<std::ptrdiff_t>(i));
    }
}

void CItemIconList::Tick() {
    CManagerHub* hub = AppGlobals::GetHub();
    CSlotListWindow* slots = hub ? hub->GetSlotListWindow() : nullptr;
    CItemGridWindow* grid = hub ? hub->GetItemGridWindow() : nullptr;
    const bool slotsOpen = slots && slots->GetRoot();
    if (slotsOpen || (grid && grid->GetRoot())) {
        if (!queue_.empty()) {
            // The slot list decides when both windows are open. The grid pointer is valid in the
            // other case, because this branch was then entered through the grid.
            const float motion = slotsOpen ? slots->GetPageDragOffset() : grid->GetListMotion();
            // The motion can be negative, hence the absolute value. Until the list settles the
            // names stay queued, so icons merely scrolled past are not requested.
            if (std::abs(motion) < kSettledMotion) ProcessQueue(true);
        }
    } else {
        ProcessQueue(false);
        // Cleared after the queue is processed, so the names just marked are forgotten too; with
        // no list open they need no protection from the sweep.
        requested_.clear();
    }
    if (CCommonUtil::IsTimeElapsed(lastSweep_, kSweepInterval)) SweepIconBundles();
    PruneWaitingSlots();
}

void CItemIconList::Update() {
    try {
        Tick();
        // A queue waits for the open list to settle, and a waiting slot may be
        // switched off: both are looked at every frame. Otherwise only the
        // sweep timer runs, and the names requested for an open list are
        // forgotten once its root is gone, a scene change.
        if (!queue_.empty() || !waitingSlots_.empty()) return;
        // Sleeps until the next sweep is due; QueueBundle, AddWaitingSlot and MarkRequested wake
        // it earlier. An exception in Tick skips this line, so Update does not go to sleep on that
        // pass.
        SleepUpdate(requested_.empty() ? engine::kWakeNone : engine::kWakeOnScene,
                    GameClockDue(lastSweep_, kSweepInterval));
    } catch (const std::exception& e) {
        CScreenLogger::LogException(this, e);
    }
}
