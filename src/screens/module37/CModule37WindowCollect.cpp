// The module 37 window's collect button for the selected entry's results,
// and the level-up button and dialog that raise the player's module 37 level.

#include "core/AppGlobals.h"
#include "core/CManagerHub.h"
#include "data/CTextManager.h"
#include "engine/objects/GameObject.h"
#include "feedback/CTipManager.h"
#include "player/CPlayerInfo.h"
#include "player/CProgressController.h"
#include "screens/module37/CModule37Window.h"
#include "services/CCommonUtil.h"
#include "services/TextPlaceholders.h"
#include "toolkit/UILabel.h"
#include "toolkit/UISprite.h"
#include "ui/CImageButton.h"

namespace {

// The three names are stored on the button for its later state changes, but they draw nothing by
// themselves, so the normal one is also written to the sprite at once. Hover shares the normal
// picture.
void SetLook(CImageButton* button, std::string_view normal, std::string_view selected, std::string_view disabled) {
    button->normalSprite = button->hoverSprite = std::string(normal);
    button->pressedSprite = std::string(selected);
    button->disabledSprite = std::string(disabled);
    UISprite* sprite = button->targetSprite.get();
    // A button without an assigned target sprite usually draws through a sprite on its own object,
    // so that one is used instead.
    if (!sprite) sprite = button->gameObject()->GetComponent<UISprite>();
    if (sprite) sprite->set_spriteName(button->normalSprite);
}

}  // namespace

// Returns early when the root or the button object is missing. The two references then stay as
// they were, and RefreshCollectButton does nothing while either is empty.
void CModule37Window::BindCollectButton() {
    engine::GameObject* root = GetRoot();
    engine::GameObject* object = root ? CCommonUtil::FindChild(root, kCollectButton) : nullptr;
    if (!object) return;
    BindClick(root, kCollectButton, &CModule37Window::OnCollect);
    collectButton_ = object->GetComponent<CImageButton>();
    collectLabel_ = CCommonUtil::FindChildComponent<UILabel>(object, kCollectLabel);
}

// The number a for the entry's kind drives everything here. At 0 the button is hidden, at 1 it
// shows without a text, and from 2 on the label shows actionAllowed and a. With no hub or progress
// controller a is 0, so the button is hidden.
void CModule37Window::RefreshCollectButton(const TModule37Entry& entry) {
    CManagerHub* hub = AppGlobals::GetHub();
    const CProgressController* progress = hub ? hub->GetProgressController() : nullptr;
    const std::int32_t a = progress ? progress->GetBestChapterByGroup(entry.kind) : 0;
    CImageButton* button = collectButton_.get();
    UILabel* label = collectLabel_.get();
    if (!button || !label) return;
    button->gameObject()->SetActive(a != 0);
    if (a != 0) {
        // These are the same two conditions OnCollect tests before it sends a request, so keep
        // them in step. The other look uses one picture for every state and leaves the button
        // enabled, so a click still reaches OnCollect, which answers with a tip.
        if (entry.actionAllowed != 0 && entry.queue[1] != 0) SetLook(button, kCollectActive, kCollectSelected, kCollectInactive);
        else SetLook(button, kCollectInactive, kCollectInactive, kCollectInactive);
    }
    // With actionAllowed 2 and a 3 the text is "2", the separator and "3".
    label->set_text(a < 2 ? std::string()
                          : std::to_string(entry.actionAllowed) + std::string(kSeparator) + std::to_string(a));
}

// An entry of kind 0 is ignored without a tip. Otherwise a click either sends the request or
// explains itself: one tip when actionAllowed is set but queue[1] is 0, another when actionAllowed
// is 0.
void CModule37Window::OnCollect() {
    const TModule37Entry& entry = SelectedEntry();
    if (entry.kind == 0) return;
    CTipManager* tips = AppGlobals::GetMessageUI();
    if (entry.actionAllowed != 0) {
        if (entry.queue[1] != 0) Controller().RequestCmd14(static_cast<std::uint8_t>(selectedIndex_));
        else if (tips) tips->ShowTipById(kCollectEmptyText);
        return;
    }
    const UILabel* caption = entryCaption_.get();
    // The refusal text is appended to the entry's caption as shown on screen, and stands alone
    // when there is no caption label.
    if (tips) tips->ShowPlainTip((caption ? caption->text() : std::string()) + CTextManager::GetText(kCollectRefusedText));
}

void CModule37Window::SetLevelUpButtonVisible(bool visible) {
    if (CImageButton* button = levelUpButton_.get()) button->gameObject()->SetActive(visible);
}

void CModule37Window::SetLevelUpDialogVisible(bool visible) {
    if (engine::GameObject* dialog = levelUpDialog_.get()) dialog->SetActive(visible);
}

// Cost and currency are written again on each opening, so the dialog doesn't keep figures from an
// earlier one. A missing label is skipped, and with no session the currency reads 0.
void CModule37Window::OpenLevelUpDialog() {
    SetLevelUpDialogVisible(true);
    engine::GameObject* dialog = levelUpDialog_.get();
    if (!dialog) return;
    if (UILabel* cost = CCommonUtil::FindChildComponent<UILabel>(dialog, kCostText))
        cost->set_text(FillPlaceholders(CTextManager::GetText(kLevelUpCostText),
                                        {std::to_string(CModule37Controller::GetTierUpCost())}) +
                       CTextManager::GetText(kLevelUpCostTail));
    const CPlayerInfo* player = AppGlobals::GetSession();
    if (UILabel* currency = CCommonUtil::FindChildComponent<UILabel>(dialog, kCurrencyText))
        currency->set_text(FillPlaceholders(CTextManager::GetText(kLevelUpCurrencyText),
                                            {std::to_string(player ? player->GetCurrency1() : 0u)}));
}

// The dialog closes straight after the request goes out and doesn't wait for its outcome.
void CModule37Window::ConfirmLevelUp() {
    CModule37Controller::RequestTierUp();
    CloseLevelUpDialog();
}

void CModule37Window::CloseLevelUpDialog() { SetLevelUpDialogVisible(false); }

// The last steps of the start: the level-up controls, the tier parts from
// the player's level, and the auto button.
void CModule37Window::BindLevelUp(engine::GameObject* root) {
    if (engine::GameObject* button = CCommonUtil::FindChild(root, kLevelUpButton)) {
        BindClick(root, kLevelUpButton, &CModule37Window::OpenLevelUpDialog);
        levelUpButton_ = button->GetComponent<CImageButton>();
    }
    // Throwing here stops the start before the dialog is bound and the auto button is refreshed.
    if (!CModule37Controller::Find()) throw engine::NullReferenceError("module 37 window: no module 37 controller");
    CModule37Controller::UpdateTierParts();
    engine::GameObject* dialog = CCommonUtil::FindChild(root, kLevelUpDialog);
    // Stored even when null, which turns the later show and hide calls into no-ops.
    levelUpDialog_ = dialog;
    if (dialog) {
        BindClick(dialog, kConfirmButton, &CModule37Window::ConfirmLevelUp);
        BindClick(dialog, kCancelButton, &CModule37Window::CloseLevelUpDialog);
        dialog->SetActive(false);
    }
    // Refreshing the auto button can click the remembered item, and that click is dropped unless
    // the item's row is already in itemRows_, so the lists have to be built earlier.
    RefreshAutoButton();
}
