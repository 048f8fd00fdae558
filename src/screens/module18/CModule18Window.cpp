/*
 * Shows up to four entries of the current table row as badges and turns a tap into a request. Show
 * builds the badges from a template, ShowRow loads the row's entries and the taken mask, and
 * RefreshBadges decides which badges are visible. SelectEntry records the tapped index and opens
 * the popup, whose callbacks come back to SendChoice, CancelChoice or SendTaken. These three work
 * from selected_, so it must stay set while the popup is open, and each of them leaves it at
 * kNoSelection.
 */
#include "screens/module18/CModule18Window.h"

#include <string>

#include "core/AppGlobals.h"
#include "core/CLoadingController.h"
#include "core/CLoadingRoute.h"
#include "core/CManagerHub.h"
#include "core/CScreenLogger.h"
#include "data/CTableRegistry.h"
#include "data/tables/CDataTable05.h"
#include "data/tables/CDataTable20.h"
#include "engine/objects/GameObject.h"
#include "features/module18/CModule18State.h"
#include "player/CPlayerInfo.h"
#include "screens/module18/CModule18Popup.h"
#include "services/CCommonUtil.h"
#include "toolkit/UISprite.h"
#include "toolkit/UITools.h"
#include "ui/CImageButton.h"
#include "ui/CWindowRegistry.h"

ENGINE_REGISTER(CModule18Window, ENGINE_METHOD(SendChoice), ENGINE_METHOD(CancelChoice), ENGINE_METHOD(SendTaken));

namespace {

CModule18State* LocalModule18State() {
    CPlayerInfo* player = AppGlobals::GetSession();
    return player ? &player->GetModule18State() : nullptr;
}

// The search resumes behind the inserted text, so a replacement that itself contains the pattern
// is not expanded again and the loop ends. An empty pattern is returned early because it would
// match at every position.
std::string ReplaceAllOf(std::string text, std::string_view from, std::string_view to) {
    if (from.empty()) return text;
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

}  // namespace

void TModule18Badge::Init(engine::GameObject* go) {
    object = go;
    number = CCommonUtil::FindChildComponent<UISprite>(go, kNumberChild);
}

void TModule18Badge::SetNumber(std::uint16_t n) {
    if (UISprite* sprite = number.get()) sprite->set_spriteName(std::string(kNumberPrefix) + std::to_string(n));
}

void TModule18Badge::Show(std::uint16_t id) {
    engine::GameObject* go = object.get();
    if (!go) return;
    const std::string name = std::string(CModule18Window::kPicturePrefix) + std::to_string(id);
    // A badge's button shows its sprite per state: each state shows the picture.
    if (CImageButton* button = go->GetComponent<CImageButton>()) {
        button->normalSprite = button->hoverSprite = button->pressedSprite = name;
        button->UpdateStateSprite();
    }
    if (UISprite* sprite = go->GetComponent<UISprite>()) sprite->set_spriteName(name);
    go->SetActive(true);
}

void TModule18Badge::Hide() {
    if (engine::GameObject* go = object.get()) go->SetActive(false);
}

// Drops both references too, so a second call finds no object and does nothing.
void TModule18Badge::Destroy() {
    if (engine::GameObject* go = object.get()) AppGlobals::DestroyUIObject(go, true);
    object.reset();
    number.reset();
}

void CModule18Window::Awake() {
    if (CManagerHub* hub = AppGlobals::GetHub()) hub->SetSlot(CManagerHub::ESlot::Module18Window, this);
}

bool CModule18Window::ShouldShow() {
    CModule18State* state = LocalModule18State();
    const CDataTable20Row* row = state ? state->GetCurrentRow() : nullptr;
    if (!row || row->IsEmpty()) return false;
    CManagerHub* hub = AppGlobals::GetHub();
    CLoadingController* loading = hub ? hub->GetLoadingController() : nullptr;
    const CLoadingRoute* route = loading ? loading->GetRoute() : nullptr;
    return route && route->GetName() == kMainRouteName;
}

void CModule18Window::Show() {
    Guard([this] {
        engine::GameObject* root = GetRoot();
        if (!root) return;
        if (CWindowRegistry* registry = AppGlobals::GetWindowRegistry()) registry->SetWindowFlag(root->name(), false);
        BuildBadges();
        CModule18State* state = LocalModule18State();
        if (const CDataTable20Row* row = state ? state->GetCurrentRow() : nullptr) ShowRow(*row);
        else RequestClose();
    });
    if (GetRoot()) CWindowBase::Show();
}

// Expects a root, which Show has checked. The template itself becomes badge 0, and each further
// badge is cloned from the one before it, then given its own name, id and place. All start hidden;
// RefreshBadges turns on those in use.
void CModule18Window::BuildBadges() {
    engine::GameObject* root = GetRoot();
    engine::Transform* rootTransform = root->transform();
    const engine::Vector3 at = rootTransform->localPosition();
    rootTransform->set_localPosition({450.0f, 180.0f, at.z});
    entryCount_ = 0;
    engine::GameObject* badgeTemplate = nullptr;
    for (int i = 0, n = rootTransform->childCount(); i < n && !badgeTemplate; ++i)
        if (engine::GameObject* child = rootTransform->GetChild(i)->gameObject(); child->name() == kBadgeTemplate)
            badgeTemplate = child;
    if (!badgeTemplate) return;
    const engine::Vector3 start = badgeTemplate->transform()->localPosition();
    for (int i = 0; i < kMaxEntries; ++i) {
        engine::GameObject* badge = i == 0 ? badgeTemplate : UITools::AddChild(root, badges_[i - 1].object.get());
        if (!badge) continue;
        badge->set_name(std::string(kBadgeTemplate) + std::to_string(i));
        if (CImageButton* button = badge->GetComponent<CImageButton>()) {
            // The id is the badge's index and comes back as the argument of SelectEntry, where it
            // also indexes entries_.
            button->id = i;
            button->SetOnClick([this](std::int32_t id) { SelectEntry(id); });
        }
        // Badges run downwards by 105 units each: badge 2 stands 210 below the template's place.
        badge->transform()->set_localPosition({start.x, start.y - kBadgeSpacing * static_cast<float>(i), start.z});
        badge->SetActive(false);
        badges_[static_cast<std::size_t>(i)].Init(badge);
    }
}

void CModule18Window::ShowRow(const CDataTable20Row& row) {
    Guard([this, &row] {
        CManagerHub* hub = AppGlobals::GetHub();
        if (!hub || !hub->IsUIShown()) {
            RequestClose();
            return;
        }
        // Loading comes first, so the entries and the mask are up to date even when ShouldShow
        // then leaves the badges untouched.
        if (LoadEntries(row) && ShouldShow()) RefreshBadges();
    });
}

bool CModule18Window::LoadEntries(const CDataTable20Row& row) {
    const CModule18State* state = LocalModule18State();
    takenMask_ = state ? state->GetData().TakenMask : 0;
    const TDataTable20Row& d = row.Data();
    const std::array<TEntry, 4> rowEntries{TEntry{d.groupValue1, d.groupA1}, TEntry{d.groupValue2, d.groupA2},
                                           TEntry{d.groupValue3, d.groupA3}, TEntry{d.groupValue4, d.groupA4}};
    std::int32_t count = 0;
    for (const TEntry& entry : rowEntries) {
        // The first zero id ends the list: ids 10000, 10002, 0, 10016 give a count of 2 and the
        // fourth is not reached. Slots past the count keep their old values, so readers must stop
        // at entryCount_.
        if (entry.id == 0) break;
        entries_[static_cast<std::size_t>(count++)] = entry;
    }
    entryCount_ = count;
    return count != 0;
}

// Shows first and hides after, since Show activates a badge whatever the mask says. Bit i stands
// for entry i: mask 5 hides badges 0 and 2. The selected badge is hidden as well.
void CModule18Window::RefreshBadges() {
    for (std::int32_t i = 0; i < entryCount_; ++i)
        badges_[static_cast<std::size_t>(i)].Show(static_cast<std::uint16_t>(entries_[static_cast<std::size_t>(i)].id));
    for (std::int32_t i = 0; i < entryCount_; ++i)
        if (takenMask_ & (1u << i)) badges_[static_cast<std::size_t>(i)].Hide();
    if (selected_ < kNoSelection) badges_[selected_].Hide();
}

void CModule18Window::SelectEntry(std::int32_t index) {
    Guard([this, index] {
        if (index < 0 || index >= entryCount_) return;
        // Set before the refresh, so that the tapped badge leaves the column, and before the popup
        // opens, since the popup's callbacks read it.
        selected_ = static_cast<std::uint16_t>(index);
        RefreshBadges();
        const TEntry& entry = entries_[static_cast<std::size_t>(index)];
        const CDataTable05* texts = CTableRegistry::GetTable05();
        const CDataTable05Row* textRow = texts ? texts->GetRow(entry.textId) : nullptr;
        if (!textRow) return;
        const CPlayerInfo* player = AppGlobals::GetSession();
        if (!player || textRow->Data().text.empty()) return;
        std::string text = ReplaceAllOf(textRow->Data().text, kNamePlaceholder, player->GetName());
        CManagerHub* hub = AppGlobals::GetHub();
        if (CModule18Popup* popup = hub ? hub->GetModule18Popup() : nullptr)
            popup->ShowPopup(static_cast<std::uint16_t>(entry.id), std::move(text), VoidCallback([this] { SendChoice(); }),
                             VoidCallback([this] { CancelChoice(); }), VoidCallback([this] { SendTaken(); }));
    });
}

void CModule18Window::SendChoice() {
    // kNoSelection is 4, one past the last index, so this test also keeps the access to entries_
    // in range.
    if (selected_ >= kNoSelection) return;
    CModule18State::SendChoice(static_cast<std::uint16_t>(entries_[selected_].id));
    selected_ = kNoSelection;
}

void CModule18Window::CancelChoice() {
    // The reset has to precede the refresh, or the badge would stay hidden.
    selected_ = kNoSelection;
    RefreshBadges();
}

void CModule18Window::SendTaken() {
    if (selected_ >= kNoSelection) return;
    const CModule18State* state = LocalModule18State();
    const std::uint8_t mask = state ? state->GetData().TakenMask : 0;
    // Sends the whole new mask, not the index: with entry 2 selected and mask 3 it is 4 + 3 = 7.
    // Adding equals setting the bit as long as the entry is not yet taken.
    CModule18State::SendTaken(static_cast<std::uint8_t>(((1u << selected_) + mask) & 0xFFu));
    selected_ = kNoSelection;
}

// Destroys the clones before the template's badge. With a count of 0 SelectEntry refuses further
// taps, while entries_ and selected_ are kept, so a popup that is still open can send its choice.
void CModule18Window::RequestClose() {
    if (!GetRoot()) return;
    for (int i = kMaxEntries - 1; i >= 0; --i) badges_[static_cast<std::size_t>(i)].Destroy();
    entryCount_ = 0;
    CWindowBase::RequestClose();
}

void CModule18Window::ApplyUIShown(bool shown) {
    if (shown && ShouldShow()) CWindowBase::RequestOpen();
    else CWindowBase::RequestClose();
}
