/*
 * Shows the player's count and limit as numbers with a bar for their ratio, and makes the panel a
 * button. Bind collects the widgets; the Show methods then write one number each and redraw the
 * bar. The bar takes both values from the player record and not from the arguments, so the record
 * must already hold the new values when a Show method is called.
 */
#include "screens/group/CCountView.h"

#include "core/AppGlobals.h"
#include "core/CManagerHub.h"
#include "core/CScreenLogger.h"
#include "engine/objects/GameObject.h"
#include "player/CPlayerInfo.h"
#include "screens/module3/CModule3Cmd103Window.h"
#include "services/CCommonUtil.h"
#include "toolkit/UILabel.h"
#include "toolkit/UISprite.h"
#include "ui/CImageButton.h"

void CCountView::Bind(engine::GameObject* panel) {
    if (!panel) return;
    try {
        // The button sits on the panel object itself, while labels and sprites are searched among
        // its children.
        button_ = panel->GetComponent<CImageButton>();
        if (CImageButton* button = button_.get())
            button->SetClickAction([] {
                // The hub and the window are looked up at the time of the click, so the action
                // captures nothing that could go stale.
                CManagerHub* hub = AppGlobals::GetHub();
                if (CModule3Cmd103Window* gauge = hub ? hub->GetModule3Cmd103Window() : nullptr) {
                    gauge->SetFlag(1);
                    gauge->SetValues(2, 0);
                }
            });
        for (std::size_t i = 0; i < kLabelNames.size(); ++i)
            labels_[i] = kLabelNames[i].empty() ? nullptr : CCommonUtil::FindChildComponent<UILabel>(panel, kLabelNames[i]);
        for (std::size_t i = 0; i < kSpriteNames.size(); ++i)
            sprites_[i] =
                kSpriteNames[i].empty() ? nullptr : CCommonUtil::FindChildComponent<UISprite>(panel, kSpriteNames[i]);
    } catch (const std::exception& e) {
        CScreenLogger::LogException("count view", e);
    }
}

UILabel* CCountView::FindLabel(std::string_view name) const {
    if (name.empty()) return nullptr;
    // The search starts at 1 because element 0 has an empty name and is bound to null. It compares
    // the object's present name, so renaming a label object at run time would hide it from this
    // lookup.
    for (std::size_t i = 1; i < labels_.size(); ++i)
        if (UILabel* label = labels_[i].get(); label && label->gameObject()->name() == name) return label;
    return nullptr;
}

UISprite* CCountView::FindSprite(std::string_view name) const {
    if (name.empty()) return nullptr;
    for (std::size_t i = 1; i < sprites_.size(); ++i)
        if (UISprite* sprite = sprites_[i].get(); sprite && sprite->gameObject()->name() == name) return sprite;
    return nullptr;
}

void CCountView::ShowCount(std::int32_t count) {
    UILabel* label = FindLabel(kLabelNames[1]);
    // Without the label the bar is not redrawn either.
    if (!label) return;
    label->set_text(std::to_string(count));
    UpdateBar();
}

void CCountView::ShowLimit(std::int32_t limit) {
    UILabel* label = FindLabel(kLabelNames[2]);
    if (!label) return;
    label->set_text(std::to_string(limit));
    UpdateBar();
}

void CCountView::UpdateBar() {
    UISprite* bar = FindSprite(kSpriteNames[1]);
    const CPlayerInfo* player = AppGlobals::GetSession();
    if (!bar || !player) return;
    // Without a limit the bar stays empty.
    const std::int32_t limit = player->GetStat4();
    // Both values are converted to float before the division, since integers would lose the
    // fraction: a count of 30 with a limit of 120 fills 0.25.
    bar->set_fillAmount(limit == 0 ? 0.0f : static_cast<float>(player->GetStat3()) / static_cast<float>(limit));
}
