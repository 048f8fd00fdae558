/*
 * Turns a click on a UI control into a sound. RegisterHooks and AttachTo hand out the callback
 * from ClickCallback, which leads to OnClick; that builds a key with KeyOf, looks the sound up in
 * the table and either hands it to the session information window or plays it at once.
 */
#include "player/CUIClickSound.h"

#include <algorithm>

#include "core/AppGlobals.h"
#include "core/CMainController.h"
#include "core/CManagerHub.h"
#include "data/CTableRegistry.h"
#include "data/tables/CClickSoundTable.h"
#include "engine/objects/GameObject.h"
#include "screens/player/CSessionInfoWindow.h"
#include "services/CCommonUtil.h"
#include "toolkit/UIButtonMessage.h"
#include "toolkit/UIEventListener.h"

ENGINE_REGISTER(CUIClickSound, ENGINE_METHOD(RegisterHooks));

void CUIClickSound::RegisterHooks() {
    UIButtonMessage::clickHook = ClickCallback();
    UIEventListener::clickHook = ClickCallback();
}

std::function<void(engine::GameObject*)> CUIClickSound::ClickCallback() {
    // The callback holds a Ref instead of a bare pointer and asks it at each click, so a click
    // does nothing once the Ref gives null.
    engine::Ref<CUIClickSound> self(this);
    return [self](engine::GameObject* clicked) {
        if (CUIClickSound* sound = self.get()) sound->OnClick(clicked);
    };
}

void CUIClickSound::AttachTo(UIButtonMessage* component) {
    if (component) component->onClickCallback = ClickCallback();
}

void CUIClickSound::AttachTo(UIEventListener* component) {
    // An object with a button message plays its sound through that one.
    if (!component || component->gameObject()->GetComponent<UIButtonMessage>()) return;
    component->onClick = ClickCallback();
}

CClickSoundTable* CUIClickSound::GetSoundTable() {
    CMainController* mc = AppGlobals::GetMainController();
    CTableRegistry* registry = mc ? mc->GetTableRegistry() : nullptr;
    return registry ? registry->GetClickSoundTable() : nullptr;
}

bool CUIClickSound::TryDeferSound(std::string_view key, std::string_view sound) {
    if (key != kDeferredKey || sound.empty()) return false;
    CManagerHub* hub = AppGlobals::GetHub();
    CSessionInfoWindow* window = hub ? hub->GetSessionInfoWindow() : nullptr;
    // True means that the window took the sound over, and OnClick then does not play it. Without a
    // hub or window the result is false and the sound plays at once.
    return window && window->SetPendingSound(sound);
}

// Under a root "Shop", the control "_item_12(Clone)" becomes "_item_12", then "_item_", then
// "_item", and the key is "Shop_item". The separator goes last because the digits may stand behind
// it, and only one is dropped. Digits in the root's name stay.
std::string CUIClickSound::KeyOf(engine::GameObject* clicked) {
    engine::GameObject* root = CCommonUtil::FindAncestorNamed(clicked, kContainerName);
    std::string control(clicked->name());
    for (std::size_t at = control.find(kMarker); at != std::string::npos; at = control.find(kMarker))
        control.erase(at, kMarker.size());
    std::erase_if(control, [](char c) { return c >= '0' && c <= '9'; });
    if (!control.empty() && control.back() == kSeparator) control.pop_back();
    return std::string(root->name()) + control;
}

std::string CUIClickSound::OnClick(engine::GameObject* clicked) {
    if (!clicked) return {};
    // The table is looked up again at each click until it is found, then kept in table_.
    if (!table_.get()) table_ = GetSoundTable();
    const CClickSoundTable* table = table_.get();
    if (!table) return {};
    const std::string key = KeyOf(clicked);
    const std::string sound = table->GetSoundName(key);
    if (sound.empty()) return {};
    if (!TryDeferSound(key, sound)) AppGlobals::PlaySound(sound, false);
    return sound;
}
