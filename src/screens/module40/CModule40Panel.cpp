/*
 * Asks the player to confirm one of two commands, showing the player's currency and a time in
 * minutes. Open stores the kind and the seconds before it requests the opening, because Init
 * builds the texts from them. The kind then decides which countdown RefreshTime reads and which
 * command Confirm sends. Awake registers the panel in the hub's slot, and Close drops the labels
 * and may have the hub refresh the game state.
 */
#include "screens/module40/CModule40Panel.h"

#include <string>

#include "core/AppGlobals.h"
#include "core/CMainController.h"
#include "core/CManagerHub.h"
#include "data/CTextManager.h"
#include "engine/objects/GameObject.h"
#include "features/module40/CModule40Controller.h"
#include "feedback/CTipManager.h"
#include "player/CPlayerInfo.h"
#include "screens/module23/CModule23Window.h"
#include "services/CCommonUtil.h"
#include "services/TextPlaceholders.h"
#include "toolkit/UILabel.h"

ENGINE_REGISTER(CModule40Panel, ENGINE_METHOD(Confirm), ENGINE_METHOD(Cancel));

namespace {

// Whole minutes, rounded down: 125 seconds read as 2 and 59 as 0.
std::string Module40PanelMinutes(std::int32_t seconds) {
    return FillPlaceholders(CTextManager::GetText(CModule40Panel::kTimeFormat), {std::to_string(seconds / 60)});
}

// Without a session the amount is 0, which Confirm treats like an empty balance.
std::uint32_t Module40PanelAmount() {
    const CPlayerInfo* self = AppGlobals::GetSession();
    return self ? self->GetCurrency1() : 0;
}

}  // namespace

void CModule40Panel::Awake() {
    if (CManagerHub* hub = AppGlobals::GetHub()) hub->SetSlot(CManagerHub::ESlot::Module40Panel, this);
}

void CModule40Panel::Open(std::uint8_t kind, std::uint16_t seconds) {
    kind_ = kind;
    seconds_ = seconds;
    RequestOpen();
}

void CModule40Panel::Init() {
    Guard([this] {
        // Cleared first, so that if the content is missing RefreshTime finds no label left from an
        // earlier opening.
        titleLabel_.reset();
        amountLabel_.reset();
        timeLabel_.reset();
        engine::GameObject* content = CCommonUtil::FindChild(GetRoot(), kContent);
        if (!content) return;
        // Kind 1 has its own pair of title texts; the other kinds share the second pair.
        const bool first = kind_ == 1;
        const std::string partA = CTextManager::GetText(first ? kTitleAKind1 : kTitleA);
        const std::string partB = CTextManager::GetText(first ? kTitleBKind1 : kTitleB);
        titleLabel_ = CCommonUtil::FindChildComponent<UILabel>(content, kTitleLabel);
        if (UILabel* title = titleLabel_.get())
            title->set_text(partA + FillPlaceholders(CTextManager::GetText(kTitleTail), {partB, "1"}));
        amountLabel_ = CCommonUtil::FindChildComponent<UILabel>(content, kAmountLabel);
        if (UILabel* amount = amountLabel_.get())
            amount->set_text(
                FillPlaceholders(CTextManager::GetText(kAmountFormat), {std::to_string(Module40PanelAmount())}));
        timeLabel_ = CCommonUtil::FindChildComponent<UILabel>(content, kTimeLabel);
        // The first time shown is the one given to Open; RefreshTime later replaces it with the
        // controller's countdown.
        if (UILabel* time = timeLabel_.get()) time->set_text(Module40PanelMinutes(seconds_));
        // The click handlers hold a reference they check again on each click, not a bare pointer,
        // because the panel may be gone by then.
        engine::Ref<CModule40Panel> self(this);
        if (engine::GameObject* confirm = CCommonUtil::FindChild(content, kConfirmButton))
            CCommonUtil::SetupImageButton(confirm, [self] {
                if (CModule40Panel* panel = self.get()) panel->Confirm();
            });
        if (engine::GameObject* cancel = CCommonUtil::FindChild(content, kCancelButton))
            CCommonUtil::SetupImageButton(cancel, [self] {
                if (CModule40Panel* panel = self.get()) panel->Cancel();
            });
    });
}

// Does nothing while the panel has no root or time label. A kind other than 1 or 2 keeps the time
// from Init.
void CModule40Panel::RefreshTime() {
    Guard([this] {
        UILabel* time = timeLabel_.get();
        if (!GetRoot() || !time) return;
        const CModule40Controller* controller = CModule40Controller::Find();
        if (!controller) return;
        if (kind_ == 1) time->set_text(Module40PanelMinutes(controller->GetSlotCountdown()));
        else if (kind_ == 2) time->set_text(Module40PanelMinutes(controller->GetSlot2Countdown()));
    });
}

void CModule40Panel::Confirm() {
    Guard([this] {
        CModule40Controller* controller = CModule40Controller::Find();
        if (!controller) return;
        // With nothing to spend only a tip appears: no command is sent and the panel stays open.
        if (Module40PanelAmount() == 0) {
            if (CTipManager* tips = AppGlobals::GetMessageUI()) tips->ShowPlainTip(CTextManager::GetText(kNoAmountTip));
            return;
        }
        if (kind_ == 1) controller->SendCmd4();
        else if (kind_ == 2) controller->SendCmd5();
        // Closing is requested right after the command, without waiting for an answer. A kind
        // other than 1 or 2 closes without sending one.
        RequestClose();
    });
}

void CModule40Panel::Close() {
    Guard([this] {
        CWindowBase::Close();
        titleLabel_.reset();
        amountLabel_.reset();
        timeLabel_.reset();
        CManagerHub* hub = AppGlobals::GetHub();
        const CModule23Window* module23 = hub ? hub->GetModule23Window() : nullptr;
        // A module 23 window that is still shown holds the refresh back; one that doesn't exist
        // counts as not shown.
        if (hub && !(module23 && module23->IsShown())) hub->RefreshGameState();
    });
}
