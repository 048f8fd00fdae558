/*
 * Shows a player's reserve and the number held of one item, and acts on that item when clicked.
 * Start finds the labels and the sprite once and fills them; later calls of the two refresh
 * methods read the current values again. HeldCount supplies both the shown number and the check on
 * a click, so a click does not depend on how old the label is. Exceptions are logged in each entry
 * point instead of reaching the caller.
 */
#include "widgets/CStatusBadge.h"

#include <string>

#include "core/AppGlobals.h"
#include "core/CMainController.h"
#include "core/CScreenLogger.h"
#include "data/CTextManager.h"
#include "engine/objects/GameObject.h"
#include "features/module3/CModule3Cmd69List.h"
#include "feedback/CTipManager.h"
#include "player/CPlayerInfo.h"
#include "services/CCommonUtil.h"
#include "services/TextPlaceholders.h"
#include "toolkit/UILabel.h"
#include "toolkit/UISprite.h"
#include "ui/CImageButton.h"

ENGINE_REGISTER(CStatusBadge);

void CStatusBadge::Start() {
    try {
        button_ = GetComponent<CImageButton>();
        if (CImageButton* button = button_.get()) button->SetClickAction([this] { OnClick(); });
        valueLabel_ = CCommonUtil::FindChildComponent<UILabel>(gameObject(), kValueLabelName);
        stateSprite_ = CCommonUtil::FindChildComponent<UISprite>(gameObject(), kStateSpriteName);
        // Catches its own exceptions, so a failure there does not keep the count label below from
        // being set up.
        RefreshValue();
        countLabel_ = CCommonUtil::FindChildComponent<UILabel>(gameObject(), kCountLabelName);
        RefreshItemCount();
    } catch (const std::exception& e) {
        CScreenLogger::LogException(this, e);
    }
}

void CStatusBadge::RefreshValue() {
    try {
        CPlayerInfo* session = AppGlobals::GetSession();
        if (!session) return;
        // The reserve (18th value of the player information) against its maximum (20th).
        const std::uint16_t current = session->GetReserve();
        const std::uint16_t maximum = session->GetReserveMax();
        // Compares the undivided values. With 999 of 1000 the text shows 99 and the badge still
        // counts as partly filled; 0 of 0 counts as full.
        const bool full = current == maximum;
        if (UILabel* label = valueLabel_.get())
            label->set_text(
                FillPlaceholders(CTextManager::GetText(full ? kFullText : kPartText), {std::to_string(current / 10)}));
        if (UISprite* sprite = stateSprite_.get()) {
            sprite->set_spriteName(std::string(full ? kFullSprite : kPartSprite));
            sprite->MakePixelPerfect();
        }
    } catch (const std::exception& e) {
        CScreenLogger::LogException(this, e);
    }
}

// A missing controller or list counts as holding none, so a click then leads to the tip.
std::int32_t CStatusBadge::HeldCount() {
    CMainController* mc = AppGlobals::GetMainController();
    CModule3Cmd69List* list = mc ? mc->GetModule3Cmd69List() : nullptr;
    return list ? list->SumCount(kItemId) : 0;
}

void CStatusBadge::RefreshItemCount() {
    try {
        // The label is set only by Start, so an earlier call does nothing.
        UILabel* label = countLabel_.get();
        if (!label) return;
        const std::int32_t n = HeldCount();
        // Caps the number to keep the text short: with a limit of 100, 99 is shown plainly, and
        // 100 or more becomes 99 with the suffix.
        label->set_text(n >= kCountLimit ? std::to_string(kCountLimit - 1) + CTextManager::GetText(kManySuffixText)
                                         : std::to_string(n));
    } catch (const std::exception& e) {
        CScreenLogger::LogException(this, e);
    }
}

void CStatusBadge::OnClick() {
    try {
        if (HeldCount() <= 0) {
            if (CTipManager* tips = AppGlobals::GetMessageUI()) tips->ShowPlainTip(CTextManager::GetText(kNoItemTip));
            return;
        }
        CMainController* mc = AppGlobals::GetMainController();
        // Reached only with at least one item held; the controller and the list are still fetched
        // and tested again, as HeldCount passes on only the number.
        if (CModule3Cmd69List* list = mc ? mc->GetModule3Cmd69List() : nullptr) list->SetValue(kItemId, 1);
    } catch (const std::exception& e) {
        CScreenLogger::LogException(this, e);
    }
}
