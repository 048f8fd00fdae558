// The main window's values, badges and actions.

#include <charconv>
#include <optional>
#include <string>

#include <fmt/format.h>

#include "assets/CAccountSettings.h"
#include "battle/CDailyFlag.h"
#include "core/AppGlobals.h"
#include "core/CMainController.h"
#include "core/CManagerHub.h"
#include "screens/module31/CModule31Window.h"
#include "core/CScreenLogger.h"
#include "data/CTextManager.h"
#include "engine/objects/Transform.h"
#include "features/module24/CModule24Controller.h"
#include "features/module40/CModule40Controller.h"
#include "guide/CGuideController.h"
#include "player/CNetMsgHandlers.h"
#include "player/CInventory.h"
#include "player/CPlayerInfo.h"
#include "screens/group/CGroupWindow.h"
#include "screens/inventory/CBagWindow.h"
#include "screens/main/CMainWindow.h"
#include "screens/module10/CModule10Window.h"
#include "screens/module14/CModule14Window.h"
#include "screens/module19/CModule19Window.h"
#include "screens/module26/CModule26Window.h"
#include "screens/module27/CModule27Window.h"
#include "screens/module29/CModule29Window.h"
#include "screens/module23/CModule23Window.h"
#include "screens/module24/CModule24Window.h"
#include "screens/module3/CModule3Cmd103Window.h"
#include "screens/module3/CModule3SubWindow.h"
#include "screens/module43/CModule43Window.h"
#include "screens/ranking/CModule42ListWindow.h"
#include "screens/module21/CModule21Window.h"
#include "screens/ranking/CModule42Window.h"
#include "services/CCommonUtil.h"
#include "services/CGameFormula.h"
#include "services/TextPlaceholders.h"
#include "toolkit/UILabel.h"
#include "toolkit/UISlider.h"
#include "toolkit/UISprite.h"
#include "ui/CImageButton.h"
#include "ui/CWindowRegistry.h"
#include "screens/module33/CModule33Window.h"
#include "screens/items/CCollectionWindow.h"
#include "ui/GaugeFill.h"
#include "features/module3/CModule3EntryStore.h"

namespace {

// Does nothing for a missing label, so the value methods can be called before the prefab's parts
// are bound. The text is taken by value and moved into the label.
void SetText(UILabel* label, std::string text) {
    if (label) label->set_text(std::move(text));
}

// The local player's record; none while the main controller or its
// handlers are missing.
CPlayerInfo* LocalRecord() { return CNetMsgHandlers::FindLocalSession(); }

// The number a label shows, read back as the class library reads a float.
std::optional<float> ParsedNumber(const UILabel* label) {
    // Yields nothing unless the whole text is one number, apart from blanks at the ends and a
    // leading plus: " +120 " gives 120, while "120/300" or an empty text gives no value, and the
    // callers then leave their gauge as it was.
    if (!label) return std::nullopt;
    const std::string& text = label->text();
    float value = 0.0f;
    const char* begin = text.data();
    const char* end = text.data() + text.size();
    while (begin < end && *begin == ' ') ++begin;
    // std::from_chars skips no leading blanks and rejects a leading plus, so both are stepped over
    // by hand before the call.
    if (begin < end && *begin == '+') ++begin;
    auto [ptr, ec] = std::from_chars(begin, end, value);
    if (ec != std::errc() || ptr == begin) return std::nullopt;
    while (ptr < end && *ptr == ' ') ++ptr;
    // from_chars stops quietly at the first character it can't use, so a text with anything left
    // over has to be refused here.
    if (ptr != end) return std::nullopt;
    return value;
}

// A missing slider is skipped, as a missing label is in SetText.
void SetGauge(UISlider* gauge, float fill) {
    if (gauge) gauge->set_sliderValue(fill);
}

}  // namespace

// ---- values

void CMainWindow::ShowCurrency1(std::uint32_t amount) { SetText(currency1Label_.get(), std::to_string(amount)); }

void CMainWindow::ShowCurrency2(std::uint32_t amount) { SetText(currency2Label_.get(), std::to_string(amount)); }

void CMainWindow::ShowName(std::string_view name) { SetText(nameLabel_.get(), std::string(name)); }

// std::to_string promotes the 8-bit level to int, so 65 is written as "65" and not as a character.
void CMainWindow::ShowLevel(std::uint8_t level) { SetText(levelLabel_.get(), std::to_string(level)); }

// Fills the gauge from the new value over the local record's stat 2. The maximum can't be read
// back from its own label, because ShowStat2 writes a text prefix in front of the number. Without
// a local record only the label changes.
void CMainWindow::ShowStat1(std::uint16_t value) {
    SetText(statLabels_[0].get(), std::to_string(value));
    if (CPlayerInfo* local = LocalRecord()) SetGauge(gauge1_.get(), gauge::Fill(value, local->GetStat2()));
}

// The counterpart of ShowStat1: here the maximum is new, and the current value is read back from
// the first stat label, which holds a bare number. That label must keep its plain format, or the
// gauge stops following changes of the maximum.
void CMainWindow::ShowStat2(std::uint16_t value) {
    SetText(statLabels_[1].get(), CTextManager::GetText(kMaximumPrefixText) + std::to_string(value));
    if (std::optional<float> current = ParsedNumber(statLabels_[0].get()))
        SetGauge(gauge1_.get(), gauge::Fill(*current, value));
}

// Works as ShowStat1 does, for the second gauge: the new value over the local record's stat 4.
void CMainWindow::ShowStat3(std::uint16_t value) {
    SetText(statLabels_[2].get(), std::to_string(value));
    if (CPlayerInfo* local = LocalRecord()) SetGauge(gauge2_.get(), gauge::Fill(value, local->GetStat4()));
}

void CMainWindow::ShowStat4(std::uint16_t value) {
    if (!GetRoot()) return;
    SetText(statLabels_[3].get(), CTextManager::GetText(kMaximumPrefixText) + std::to_string(value));
    // Relies on ShowStat3 having left a bare number in the third label; when the label is missing
    // or holds other text, the gauge keeps its last fill.
    if (std::optional<float> current = ParsedNumber(statLabels_[2].get()))
        SetGauge(gauge2_.get(), gauge::Fill(*current, value));
}

void CMainWindow::ShowExpGauge() {
    if (!GetRoot()) return;
    if (CPlayerInfo* local = LocalRecord())
        SetGauge(expGauge_.get(),
                 gauge::Fill(static_cast<float>(local->GetExp()), static_cast<float>(local->GetExpToNextLevel())));
}

// Shows how much experience is still missing, as the summed step costs up to the next level minus
// what the local player has. With 500 needed and 380 earned, the placeholder receives 120.
void CMainWindow::ShowExpToNextLevel() {
    if (!GetRoot()) return;
    CPlayerInfo* local = LocalRecord();
    UILabel* label = expTextLabel_.get();
    if (!local || !label) return;
    const std::uint32_t exp = local->GetExp();
    const std::int32_t level = local->GetLevel();
    engine::Transform* t = label->transform();
    // The label's depth scale is read first and put back in both branches, so only its width and
    // height change.
    const float z = t->localScale().z;
    // At the maximum level a fixed text replaces the number, at the smaller scale. Returning here
    // also keeps the cost formula from being asked for level 151.
    if (level == kMaximumLevel) {
        t->set_localScale({smallLabelScale_, smallLabelScale_, z});
        label->set_text(CTextManager::GetText(kExpTextAtMaximum));
        return;
    }
    // The normal scale is set on each call because an earlier one may have left the label at the
    // small scale.
    t->set_localScale({normalLabelScale_, normalLabelScale_, z});
    const auto needed = static_cast<std::uint32_t>(CGameFormula::SumStepCosts(level + 1));
    // The subtraction is unsigned, so it is clamped: with 500 needed and 620 earned it would wrap
    // to 4294967176 instead of giving 0.
    const std::uint32_t rest = needed < exp ? 0 : needed - exp;
    label->set_text(FillPlaceholders(CTextManager::GetText(kExpTextFormat), {std::to_string(rest)}));
}

void CMainWindow::ShowPercent(std::uint8_t value) {
    if (!GetRoot()) return;
    SetText(percentLabel_.get(), fmt::format("{}{}100", value, kSeparator));
    // Dividing by 100.0 keeps the fraction, which integer division would drop: 45 shows "45/100"
    // and fills the gauge to 0.45.
    SetGauge(percentGauge_.get(), static_cast<float>(value / 100.0));
}

// Looks its label up by name on each call instead of using a cached reference; without a root the
// lookup gives null and nothing is written.
void CMainWindow::ShowBagCount() {
    UILabel* label = ChildComponent<UILabel>(kBagCountLabelName);
    if (!label) return;
    CInventory* inventory = AppGlobals::GetInventory();
    if (!inventory) return;
    label->set_text(fmt::format("{}{}{}", static_cast<std::uint16_t>(inventory->CountUsedSlots()), kSeparator,
                                static_cast<std::uint16_t>(inventory->GetCapacity())));
}

// Copies the record into the labels, but not everything comes from the argument: the gauges'
// maxima, both experience displays and the bag count are read from the local session and the
// inventory. The record passed in should therefore be the local player's.
void CMainWindow::ShowRecord(const CPlayerInfo& record) {
    ShowName(record.GetName());
    ShowLevel(record.GetLevel());
    ShowCurrency1(record.GetCurrency1());
    ShowCurrency2(record.GetCurrency2());
    // Each maximum goes before its current value. ShowStat2 may still compute a fill from the old
    // text of the first label; ShowStat1 then sets the gauge again with the new value, and stats 4
    // and 3 follow the same pattern.
    ShowStat2(record.GetStat2());
    ShowStat1(record.GetStat1());
    ShowStat4(record.GetStat4());
    ShowStat3(record.GetStat3());
    ShowExpGauge();
    ShowExpToNextLevel();
    ShowBagCount();
}

std::string CMainWindow::DescribeValues() const {
    // Reads what the labels hold and not the player data, with "-" standing for a label that isn't
    // bound.
    auto text = [](const engine::Ref<UILabel>& label) { return label ? label.get()->text() : std::string("-"); };
    return fmt::format("{}, level {}, amounts {} and {}", text(nameLabel_), text(levelLabel_), text(currency1Label_),
                       text(currency2Label_));
}

// ---- badges

bool CMainWindow::HasControllerNews() {
    CMainController* mc = AppGlobals::GetMainController();
    if (!mc) return false;
    if (CModule24Controller* c = mc->GetModule24Controller(); c && c->HasUnseen()) return true;
    if (CModule40Controller* c = mc->GetModule40Controller(); c && c->HasOpenEntries()) return true;
    return false;
}

// Recounts the news badge. The number is of sources with something new, not of items, so it runs
// from 0 to 6: seven unseen entries in module 14 plus a pending daily flag show "2".
void CMainWindow::Refresh() {
    CMainController* mc = AppGlobals::GetMainController();
    CManagerHub* hub = AppGlobals::GetHub();
    CModule14Window* module14 = hub ? hub->GetModule14Window() : nullptr;
    CPlayerInfo* session = LocalRecord();
    // With any of these three missing the count would be incomplete, so the badge is left in its
    // present state and not hidden.
    if (!mc || !module14 || !session) return;
    int count = HasControllerNews() ? 1 : 0;
    if (session->GetStat5() != 0) ++count;
    // Both checks stand for one source and add at most 1. UpdateBadgeCount runs only when
    // CountUnseen reports nothing.
    if (module14->CountUnseen() > 0 || module14->UpdateBadgeCount()) ++count;
    if (CMainController::GetPrefInt(kNewsPrefKey) >= 1) ++count;
    // The extra count matters only while the extra flag is still 0.
    if (session->GetExtraCount() >= 1 && session->GetExtraFlag() == 0) ++count;
    if (CDailyFlag* daily = mc->GetDailyFlag(); daily && daily->IsPending()) ++count;
    engine::GameObject* badge = Child(kNewsBadgeName);
    if (!badge) return;
    // Zero hides the whole badge and leaves the old number in its label; the next positive count
    // activates the badge and rewrites it.
    if (count == 0) {
        badge->SetActive(false);
        return;
    }
    badge->SetActive(true);
    if (UILabel* label = CCommonUtil::FindChildComponent<UILabel>(badge, kNewsCountName))
        label->set_text(std::to_string(count));
}

// Shows the count button only while the entry store holds something and neither the module 19
// window is shown nor the module 10 window has its open flag set. The window checks come first, so
// an open window hides the button whatever the count is.
void CMainWindow::RefreshCountButton() {
    CImageButton* button = countButton_.get();
    if (!button) return;
    engine::GameObject* go = button->gameObject();
    if (CManagerHub* hub = AppGlobals::GetHub()) {
        if (CModule19Window* w = hub->GetModule19Window(); w && w->IsShown()) {
            go->SetActive(false);
            return;
        }
        if (CModule10Window* w = hub->GetModule10Window(); w && w->GetOpenFlag()) {
            go->SetActive(false);
            return;
        }
    }
    CMainController* mc = AppGlobals::GetMainController();
    CModule3EntryStore* store = mc ? mc->GetModule3EntryStore() : nullptr;
    // A missing controller or store counts as an empty one, which hides the button below.
    const std::size_t count = store ? store->GetEntries().size() : 0;
    if (count < 1) {
        go->SetActive(false);
        return;
    }
    go->SetActive(true);
    // Every refresh that ends with the button shown grants the full number of attention plays
    // again, even if it was visible already. The paths that hide it leave these two fields alone.
    attentionPlaysLeft_ = kAttentionPlays;
    attentionPlaying_ = false;
    WakeUpdate();
    // The number appears only from 50 entries on: 50 gives "50/100", while 49 clears the label and
    // leaves the bare button.
    if (UILabel* label = countLabel_.get())
        label->set_text(count >= 50 ? fmt::format("{}{}100", count, kSeparator) : std::string());
}

// Zero and negative counts hide the sprite and the label; the label's text is written only when it
// is shown. A standard exception is logged here and doesn't reach the caller.
void CMainWindow::SetFirstBadgeCount(int count) {
    try {
        const bool shown = count > 0;
        if (UISprite* sprite = firstBadgeSprite_.get()) sprite->gameObject()->SetActive(shown);
        if (UILabel* label = firstBadgeLabel_.get()) {
            label->gameObject()->SetActive(shown);
            if (shown) label->set_text(std::to_string(count));
        }
    } catch (const std::exception& e) {
        CScreenLogger::LogException(this, e);
    }
}

// The notices of kinds 1 and 5 decide whether the badge shows; kind 2 has a say only in the choice
// of sprite. Without a group window both counts are 0 and the badge is hidden.
void CMainWindow::RefreshGroupBadge() {
    try {
        CManagerHub* hub = AppGlobals::GetHub();
        CGroupWindow* group = hub ? hub->GetGroupWindow() : nullptr;
        const int kind1 = group ? group->CountGroupNotices(1) : 0;
        const int kind5 = group ? group->CountGroupNotices(5) : 0;
        UISprite* sprite = groupBadgeSprite_.get();
        UILabel* label = groupBadgeLabel_.get();
        if (kind1 + kind5 <= 0) {
            if (sprite) sprite->gameObject()->SetActive(false);
            if (label) label->gameObject()->SetActive(false);
            return;
        }
        std::string_view spriteName = kGroupBadgeSprites[0];
        // The waiting sprite needs three things: no notice of kind 5, neither kind 1 nor kind 2 in
        // state 1, and at least one of them in state 2. States 2 and 0 give "badge_group_wait";
        // states 2 and 1 give "badge_group".
        if (kind5 == 0 && group) {
            const int s1 = group->GetGroupNoticeState(1);
            const int s2 = group->GetGroupNoticeState(2);
            if (s1 != 1 && s2 != 1 && (s1 == 2 || s2 == 2)) spriteName = kGroupBadgeSprites[1];
        }
        if (sprite) {
            sprite->gameObject()->SetActive(true);
            sprite->set_spriteName(std::string(spriteName));
        }
        if (label) {
            label->gameObject()->SetActive(true);
            // The label is a fixed mark and not a count: three notices show "1" too.
            label->set_text("1");
        }
    } catch (const std::exception& e) {
        CScreenLogger::LogException(this, e);
    }
}

// Counts kinds and not notices, so the result is 0 to 3: four notices of kind 1 and two of kind 5
// give 2.
int CMainWindow::CountGroupNoticeKinds() {
    CManagerHub* hub = AppGlobals::GetHub();
    CGroupWindow* group = hub ? hub->GetGroupWindow() : nullptr;
    if (!group) return 0;
    int kinds = 0;
    for (int kind : {1, 2, 5})
        if (group->CountGroupNotices(kind) > 0) ++kinds;
    return kinds;
}

// ---- actions

namespace {

// Shared by the two mode actions, which differ only in the first value they hand over; the second
// is 0 for both. Without the hub or its window the click has no effect.
void OpenModule3Cmd103(std::int32_t mode) {
    CManagerHub* hub = AppGlobals::GetHub();
    CModule3Cmd103Window* window = hub ? hub->GetModule3Cmd103Window() : nullptr;
    if (!window) return;
    window->SetFlag(true);
    window->SetValues(mode, 0);
}

// Goes through the window registry by class name, so the caller needs no window pointer from the
// hub. Without a registry nothing happens.
void OpenByClass(std::string_view className) {
    if (CWindowRegistry* registry = AppGlobals::GetWindowRegistry()) registry->Open(className);
}

}  // namespace

void CMainWindow::OpenModule3Cmd103Mode1() { OpenModule3Cmd103(1); }

void CMainWindow::OpenModule3Cmd103Mode2() { OpenModule3Cmd103(2); }

void CMainWindow::OpenWindowA() { OpenByClass(kWindowA); }

void CMainWindow::OpenWindowB() { OpenByClass(kWindowB); }

void CMainWindow::OpenOptionsWindow() { OpenByClass(kOptionsWindow); }

void CMainWindow::OpenSettingsWindow() { OpenByClass(kSettingsWindow); }

void CMainWindow::OpenPreviewWindow() { OpenByClass(kPreviewWindow); }

void CMainWindow::OpenWindowC() {
    try {
        CManagerHub* hub = AppGlobals::GetHub();
        // Unlike the other openings by class name, this one first requires the hub to have the
        // window. A standard exception on the way ends in a fixed log line and doesn't leave the
        // click handler.
        if (hub && hub->GetModule29Window()) OpenByClass(kWindowC);
    } catch (const std::exception&) {
        CScreenLogger::LogError(kWindowCError);
    }
}

void CMainWindow::ToggleModule14Window() {
    CManagerHub* hub = AppGlobals::GetHub();
    CModule14Window* window = hub ? hub->GetModule14Window() : nullptr;
    if (!window) return;
    // The window's own shown state picks the direction, so no separate flag has to be kept in step
    // with it.
    if (window->IsShown())
        window->RequestClose();
    else
        window->RequestOpen();
}

void CMainWindow::OpenModule10Window() {
    CManagerHub* hub = AppGlobals::GetHub();
    if (CModule10Window* map = hub ? hub->GetModule10Window() : nullptr) map->RequestOpen();
}

void CMainWindow::OpenBagWindow() {
    if (CBagWindow* bag = AppGlobals::GetBagWindow()) bag->RequestOpen();
}

void CMainWindow::OpenModule24Window() {
    CManagerHub* hub = AppGlobals::GetHub();
    if (CModule24Window* window = hub ? hub->GetModule24Window() : nullptr) window->RequestOpen();
}

void CMainWindow::OpenOwnProfile() {
    CManagerHub* hub = AppGlobals::GetHub();
    CModule23Window* window = hub ? hub->GetModule23Window() : nullptr;
    if (!window) return;
    // The reset comes before the request, so the window opens on the player's own profile and not
    // on one it was showing before.
    window->ResetToOwn();
    window->RequestOpen();
}

void CMainWindow::OpenModule42ListWindow() { OpenByClass(CModule42ListWindow::kClassName); }

void CMainWindow::OpenModule42Window() { OpenByClass(CModule42Window::kClassName); }

void CMainWindow::OpenModule21Window() { OpenByClass(CModule21Window::kClassName); }

void CMainWindow::OpenEntryWindow() {
    CManagerHub* hub = AppGlobals::GetHub();
    if (CModule3SubWindow* window = hub ? hub->GetModule3SubWindow() : nullptr) window->RequestOpen();
}

void CMainWindow::OpenModule26Window() {
    if (CModule26Window* window = CModule26Window::Find()) window->RequestOpen();
}

void CMainWindow::OpenModule33Window() {
    CManagerHub* hub = AppGlobals::GetHub();
    if (CModule33Window* window = hub ? hub->GetModule33Window() : nullptr) window->RequestOpen();
}

void CMainWindow::OpenCollectionWindow() {
    CManagerHub* hub = AppGlobals::GetHub();
    if (CCollectionWindow* window = hub ? hub->GetCollectionWindow() : nullptr) window->RequestOpen();
}

void CMainWindow::OpenModule27Window() {
    if (CModule27Window* window = CModule27Window::Find()) window->RequestOpen();
}

void CMainWindow::OpenModule31Window() {
    CManagerHub* hub = AppGlobals::GetHub();
    if (CModule31Window* window = hub ? hub->GetModule31Window() : nullptr) window->RequestOpen();
}

void CMainWindow::OpenGroupWindow() {
    CManagerHub* hub = AppGlobals::GetHub();
    if (CGroupWindow* group = hub ? hub->GetGroupWindow() : nullptr) group->RequestOpen();
}

void CMainWindow::OpenModule19Window() {
    CManagerHub* hub = AppGlobals::GetHub();
    if (CModule19Window* window = hub ? hub->GetModule19Window() : nullptr) window->RequestOpen();
}

void CMainWindow::OpenModule43Window() {
    CAccountSettings* data = AppGlobals::GetAccountSettings();
    // The action is refused in auto mode, and also when the account settings are missing and the
    // mode can't be known.
    if (!data || data->IsAutoMode()) return;
    CManagerHub* hub = AppGlobals::GetHub();
    if (!hub) return;
    if (CModule43Window* shop = hub->GetModule43Window()) shop->RequestOpen();
    if (CModule19Window* module19 = hub->GetModule19Window()) module19->SetBackgroundVisible(false);
}

void CMainWindow::ShowBagCapacityNotice() {
    // The argument tells the notice whether any slot is left: three free slots pass true, none
    // passes false.
    if (CInventory* inventory = AppGlobals::GetInventory()) inventory->ShowFullNotice(inventory->CountFreeSlots() != 0);
}

void CMainWindow::AllowGroupButtonInGuide() {
    CManagerHub* hub = AppGlobals::GetHub();
    CGuideController* guide = hub ? hub->GetGuideController() : nullptr;
    // The button reference is tested before it is followed, since the guide can ask before the
    // window's parts are bound.
    if (guide && groupButton_) guide->AllowObject(groupButton_.get()->gameObject());
}
