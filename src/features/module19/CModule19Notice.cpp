/*
 * Looks up the won item's text and icon name in the data tables, writes the text to the window's
 * panel at once and waits for the icon list to deliver the picture. Both halves report through
 * SetTextReady and SetIconReady into Evaluate, which picks the window's follow-up action on the
 * second report. Show starts a round by zeroing both flags and the counter; Release gives the icon
 * bundle back and forgets the item.
 */
#include "features/module19/CModule19Notice.h"

#include <fmt/format.h>

#include "assets/CBundleCache.h"
#include "battle/CItemNoticePanel.h"
#include "core/AppGlobals.h"
#include "core/CManagerHub.h"
#include "data/CTableRegistry.h"
#include "data/tables/CDataTable03.h"
#include "data/tables/CDataTable04.h"
#include "data/tables/CItemTable.h"
#include "engine/bundles/Prefab.h"
#include "engine/objects/Debug.h"
#include "engine/objects/Errors.h"
#include "engine/objects/GameObject.h"
#include "player/CItemIconList.h"
#include "screens/module19/CModule19Window.h"
#include "services/CCommonUtil.h"
#include "toolkit/UISprite.h"

namespace {

// Throws when the hub or the window is missing, so callers use the reference without a check of
// their own.
CModule19Window& RequireNoticeWindow() {
    CManagerHub* hub = AppGlobals::GetHub();
    CModule19Window* window = hub ? hub->GetModule19Window() : nullptr;
    if (!window) throw engine::NullReferenceError("module 19 notice: no module 19 window");
    return *window;
}

}  // namespace

void CModule19Notice::RunWindowAction(std::int32_t action) { RequireNoticeWindow().RunAction(action); }

void CModule19Notice::Show(const CDataTable03Row* row, std::int32_t number, std::int32_t amount) {
    textReady_ = 0;
    iconReady_ = 0;
    reports_ = 0;
    // Without a row, or further down without a table 04 row, the call ends with no report and no
    // window action.
    if (!row) return;
    entry_.Reset();
    entry_.entryId = row->Data().GetSelectedEntry();
    entry_.value = number;
    entry_.amount = amount;
    const CDataTable04* table04 = CTableRegistry::GetTable04();
    const CDataTable04Row* row04 = table04 ? table04->GetRow(static_cast<std::uint16_t>(entry_.entryId)) : nullptr;
    if (!row04) return;
    const std::uint16_t itemKey = row04->Data().word2;
    const CItemTable* items = CTableRegistry::GetItemTable();
    const CItemRow* item = items ? items->GetRow(itemKey) : nullptr;
    entry_.itemText = item ? item->Data().name : std::string();
    entry_.iconBundle = CItemIconList::FormatItemValue(itemKey, false);
    // An invalid entry fails straight away: no report is counted and no icon is requested.
    if (!entry_.IsValid()) {
        RunWindowAction(kActionFailed);
        return;
    }
    CItemNoticePanel* panel = RequireNoticeWindow().GetResultPanel();
    if (!panel) throw engine::NullReferenceError("module 19 notice: no notice panel");
    panel->SetLines(entry_);
    // Reported before the icon is requested, so the icon's answer is the second report even if it
    // came within the request call.
    SetTextReady(1);
    CItemIconList* icons = CItemIconList::Find();
    if (!icons) throw engine::NullReferenceError("module 19 notice: no icon list");
    // The icon list may answer after the controller and its notice are gone.
    std::weak_ptr<CModule19Notice> self = weak_from_this();
    icons->RequestIcon(entry_.iconBundle, [self](const std::string& name, std::int32_t success) {
        if (std::shared_ptr<CModule19Notice> notice = self.lock()) notice->OnIconLoaded(name, success);
    });
}

void CModule19Notice::OnIconLoaded(const std::string& name, std::int32_t success) {
    if (debugLog_ != 0) {
        if (success != 0) {
            engine::Debug::LogWarning("module 19 notice: icon loaded");
            engine::Debug::LogWarning(fmt::format("  item {} {}", entry_.entryId, entry_.itemText));
            engine::Debug::LogWarning(fmt::format("  number {} amount {}", entry_.value, entry_.amount));
            engine::Debug::LogWarning(fmt::format("  icon {}", entry_.iconBundle));
        } else {
            engine::Debug::LogError("module 19 notice: the icon failed to load");
        }
    }
    if (name == entry_.iconBundle && success != 0) {
        CBundleCache* cache = CBundleCache::Get();
        std::shared_ptr<engine::Prefab> asset = cache ? cache->LoadAsset(name, false) : nullptr;
        if (asset) {
            // The copy serves only to read the sprite child and is destroyed at once whether or
            // not the child is found, so none stays behind.
            engine::GameObject* copy = engine::Object::Instantiate(asset.get());
            UISprite* sprite = copy ? CCommonUtil::FindChildComponent<UISprite>(copy, kIconChildName) : nullptr;
            if (sprite) {
                if (CItemNoticePanel* panel = RequireNoticeWindow().GetResultPanel()) panel->CopySprite(sprite);
                engine::Object::DestroyImmediate(copy);
                SetIconReady(1);
                return;
            }
            if (copy) engine::Object::DestroyImmediate(copy);
        }
    }
    SetIconReady(0);
}

void CModule19Notice::SetTextReady(std::uint8_t value) {
    textReady_ = value;
    Evaluate();
}

void CModule19Notice::SetIconReady(std::uint8_t value) {
    iconReady_ = value;
    Evaluate();
}

// Counts the reports since Show. Text ready makes it 1 and runs nothing; a ready icon then finds
// before == 1 and runs action 6, while a failed icon brings the count to 2 and runs action 3.
// Success is tied to exactly the second report, so a further one runs action 3 even with both
// flags set.
void CModule19Notice::Evaluate() {
    const std::int32_t before = reports_;
    reports_ = before + 1;
    if (textReady_ != 0 && iconReady_ != 0 && before == 1) {
        RunWindowAction(kActionShown);
        return;
    }
    if (reports_ >= 2) RunWindowAction(kActionFailed);
}

void CModule19Notice::Release() {
    // The bundle name is read from the entry, so the release has to come before the entry is
    // reset.
    if (!entry_.iconBundle.empty())
        if (CItemIconList* icons = CItemIconList::Find()) icons->ReleaseIconBundle(entry_.iconBundle);
    owner_ = engine::Ref<engine::Object>();
    entry_.Reset();
}
