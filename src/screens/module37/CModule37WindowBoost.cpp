// The refill dialog of the selected entry and the boost panel, a page of its
// own that shows one entry with its third gauge and boost countdown, pages
// through the entries, uses boost items and refills one or every entry.

#include <fmt/format.h>

#include <cmath>

#include "core/AppGlobals.h"
#include "core/CMainController.h"
#include "data/CTextManager.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Transform.h"
#include "features/module3/CModule3Cmd69List.h"
#include "assets/CBundleObjectCache.h"
#include "player/CPlayerInfo.h"
#include "screens/module37/CModule37Window.h"
#include "screens/module37/Module37WindowParts.h"
#include "services/CCommonUtil.h"
#include "services/TextPlaceholders.h"
#include "toolkit/UILabel.h"
#include "toolkit/UISprite.h"
#include "ui/CImageButton.h"
#include "ui/GaugeFill.h"
#include "widgets/CStateBadge.h"

namespace m37 = module37_parts;

namespace {

// Without a session the amount counts as 0: the dialogs show 0, and a refill of one or more points
// is refused.
std::uint32_t Currency1() {
    const CPlayerInfo* player = AppGlobals::GetSession();
    return player ? player->GetCurrency1() : 0;
}

// The currency a refill of `missing` gauge points costs, as the dialog shows it.
std::int32_t RefillCost(std::int32_t missing) {
    // Rounds to the nearest whole number under the default rounding mode, where a plain cast would
    // cut off: 1 missing point gives 1.8 and shows 2, 3 points give 5.4 and show 5.
    return static_cast<std::int32_t>(std::nearbyint(static_cast<float>(missing) * CModule37Window::kRefillRate));
}

bool CannotPay(std::int32_t missing) {
    // The test is strict, so holding exactly the price is enough: 40 missing points cost 72, and
    // 72 held is accepted. With nothing missing the price is 0 and even an empty purse passes.
    return static_cast<float>(missing) * CModule37Window::kRefillRate > static_cast<float>(Currency1());
}

// Meant for texts with a single placeholder, since just one value is handed over.
std::string Formatted(std::int32_t textId, const std::string& value) {
    return FillPlaceholders(CTextManager::GetText(textId), {value});
}

std::int32_t ItemCount(std::int32_t itemId) {
    const CModule3Cmd69List* list = CModule3Cmd69List::Find();
    // A list that does not exist counts as none held, which in the boost panel also hides the part
    // for item 10012.
    return list ? list->SumCount(itemId) : 0;
}

}  // namespace

// ---- set-up of the detail panel and the two dialogs

void CModule37Window::BindDialogs(engine::GameObject* root) {
    // The panel and the dialog are bound independently; if one is not in the prefab, the other is
    // still set up.
    if (engine::GameObject* detail = CCommonUtil::FindChild(root, kDetailPanel)) {
        detailPanel_ = detail;
        detailBackground_ = CCommonUtil::FindChildComponent<UISprite>(detail, kBackground);
        // The labels must be listed in the order of the m37 index constants, because the lines
        // below and later writers pick them by those constants.
        detailLabels_ = {CCommonUtil::FindChildComponent<UILabel>(detail, kDetailTitle),
                         CCommonUtil::FindChildComponent<UILabel>(detail, kDetailRequirement),
                         CCommonUtil::FindChildComponent<UILabel>(detail, kDetailPrice),
                         CCommonUtil::FindChildComponent<UILabel>(detail, kDetailDuration),
                         CCommonUtil::FindChildComponent<UILabel>(detail, kDetailNote),
                         CCommonUtil::FindChildComponent<UILabel>(detail, kDetailName)};
        m37::SetText(detailLabels_[m37::kTitle], CTextManager::GetText(kDetailTitleText));
        m37::SetText(detailLabels_[m37::kNote], CTextManager::GetText(kDetailNoteText));
        m37::SetText(detailLabels_[m37::kRequirement], Formatted(kRequirementText, "0"));
        m37::SetText(detailLabels_[m37::kPrice], Formatted(kPriceText, "0"));
        m37::SetText(detailLabels_[m37::kDuration], Formatted(kDurationText, "0"));
        m37::SetText(detailLabels_[m37::kName], {});
        detail->SetActive(false);
    }
    if (engine::GameObject* dialog = CCommonUtil::FindChild(root, kRefillDialog)) {
        refillDialog_ = dialog;
        refillCurrencyLabel_ = CCommonUtil::FindChildComponent<UILabel>(dialog, kCurrencyText);
        refillCostLabel_ = CCommonUtil::FindChildComponent<UILabel>(dialog, kCostText);
        if (UILabel* third = CCommonUtil::FindChildComponent<UILabel>(dialog, kThirdText)) third->set_text({});
        BindClick(dialog, kConfirmButton, &CModule37Window::ConfirmRefill);
        BindClick(dialog, kCancelButton, &CModule37Window::CloseRefillDialog);
        // Gives the label a sensible first text; OpenRefillDialog writes it again, as the amount
        // held can change in between.
        m37::SetText(refillCurrencyLabel_, Formatted(kCurrencyHeldText, std::to_string(Currency1())));
        m37::SetText(refillCostLabel_, Formatted(kRefillCostText, "0"));
        dialog->SetActive(false);
    }
}

void CModule37Window::BindBoostPanel(engine::GameObject* root) {
    engine::GameObject* panel = CCommonUtil::FindChild(root, kBoostPanel);
    boostPanel_ = panel;
    // Leaves every other boost reference as it was. OpenBoostPanel and CloseBoostPanel then return
    // early because boostPanel_ is empty.
    if (!panel) return;
    BindClick(panel, kBoostClose1, &CModule37Window::CloseBoostPanel);
    BindClick(panel, kBoostClose2, &CModule37Window::CloseBoostPanel);
    BindClick(panel, kBoostRefillButton, &CModule37Window::OpenBoostRefillDialog);
    BindClick(panel, kBoostRefillAllButton, &CModule37Window::OnRefillAll);
    // The callbacks hold this reference instead of a bare this pointer and test it on each call,
    // so a press that arrives after the window is gone does nothing.
    engine::Ref<CModule37Window> self(this);
    // The 2 comes back as the callback's value and is the one value for which OnUseBoostItem uses
    // the item.
    if (engine::GameObject* item = CCommonUtil::FindChild(panel, kBoostItemButton))
        CCommonUtil::BindImageButton(item, 2, [self](int value) {
            if (CModule37Window* w = self.get()) w->Guard([w, value] { w->OnUseBoostItem(value); });
        }, {}, {}, {});
    // The number paired with each name serves twice: it is the direction passed to
    // ShowBoostNeighbour and it selects the element of pagingButtons_.
    const std::pair<std::string_view, std::int32_t> neighbours[] = {{kPreviousButton, -1}, {kNextButton, 1}};
    for (const auto& [name, direction] : neighbours) {
        engine::GameObject* button = CCommonUtil::FindChild(panel, name);
        if (!button) continue;
        CCommonUtil::BindImageButton(button, direction, [self](int d) {
            if (CModule37Window* w = self.get()) w->Guard([w, d] { w->ShowBoostNeighbour(d); });
        }, {}, {}, {});
        // Direction -1 goes to element 2 and direction 1 to element 3.
        pagingButtons_[direction == -1 ? 2 : 3] = button;
    }
    boostCountdownLabel_ = CCommonUtil::FindChildComponent<UILabel>(panel, kBoostCountdown);
    boostGaugeValueLabel_ = CCommonUtil::FindChildComponent<UILabel>(panel, kBoostGaugeValue);
    boostGaugeMaxLabel_ = CCommonUtil::FindChildComponent<UILabel>(panel, kBoostGaugeMax);
    boostCaptionLabel_ = CCommonUtil::FindChildComponent<UILabel>(panel, kBoostCaption);
    boostCount10012Label_ = CCommonUtil::FindChildComponent<UILabel>(panel, kBoostCount10012);
    boostCount20005Label_ = CCommonUtil::FindChildComponent<UILabel>(panel, kBoostCount20005);
    if (engine::GameObject* area = CCommonUtil::FindChild(panel, kPageArea)) {
        // Reacts to the press and not to a finished click, because a swipe has to be followed from
        // the moment it begins. The button component is added if the area has none.
        CCommonUtil::GetOrAddComponent<CImageButton>(area)->SetPressHandler([self](engine::GameObject*) {
            if (CModule37Window* w = self.get()) w->OnBoostAreaPress();
        });
        boostPageSprite_ = CCommonUtil::FindChildComponent<UISprite>(area, kPageSprite);
    }
    // Read at binding, before a slide can have moved the sprite, so that it is the resting
    // position.
    if (UISprite* page = boostPageSprite_.get()) boostPageBasePosition_ = page->transform()->localPosition();
    boostGaugeBar_ = CCommonUtil::FindChildComponent<UISprite>(panel, kBoostGaugeBar);
    CMainController* mc = AppGlobals::GetMainController();
    // The badges are optional: without a main controller or a cache, the panel works on without
    // them.
    if (CBundleObjectCache* cache = mc ? mc->GetBundleObjectCache() : nullptr) {
        // Points at the label references bound above, so this block has to stay below those
        // lookups; earlier, the labels would still be empty and no badge would be made.
        const std::pair<engine::Ref<UILabel>*, std::int32_t> badges[] = {{&boostCaptionLabel_, kBoostItemB},
                                                                         {&boostCount20005Label_, kBoostItem}};
        for (const auto& [label, item] : badges) {
            UILabel* l = label->get();
            // The badge is cloned under the label's parent, beside the label, so it moves and
            // hides together with that item's part.
            engine::Transform* parent = l ? l->transform()->parent() : nullptr;
            if (!parent) continue;
            if (engine::GameObject* badge = cache->CloneObject(kBadgeObject, parent->gameObject())) {
                badge->transform()->set_localPosition(badgePosition_);
                // The argument is the item id, 10012 or 20005, and not the number held.
                if (CStateBadge* state = badge->GetComponent<CStateBadge>()) state->SetCount(item);
            }
        }
    }
    // Searched below the boost panel, which makes the dialog part of the panel. Its buttons are
    // then found from the dialog, as the names are also used by the refill dialog.
    if (engine::GameObject* dialog = CCommonUtil::FindChild(panel, kBoostRefillDialog)) {
        boostRefillDialog_ = dialog;
        boostRefillCostLabel_ = CCommonUtil::FindChildComponent<UILabel>(dialog, kCostText);
        boostRefillCurrencyLabel_ = CCommonUtil::FindChildComponent<UILabel>(dialog, kCurrencyText);
        BindClick(dialog, kConfirmButton, &CModule37Window::ConfirmBoostRefill);
        BindClick(dialog, kCancelButton, &CModule37Window::CloseBoostRefillDialog);
        dialog->SetActive(false);
    }
}

// ---- the refill dialog

void CModule37Window::OnRefillButton() {
    // An entry that is not filled gets a tip here, whereas OpenRefillDialog called directly checks
    // only the kind and the grade.
    if (SelectedEntry().filled) OpenRefillDialog();
    else ShowTip(kNoDataText);
}

void CModule37Window::OpenRefillDialog() {
    const TModule37Entry& entry = SelectedEntry();
    // An entry of kind 0 has nothing to refill and is passed over without a tip.
    if (entry.kind == 0) return;
    if (entry.grade == CModule37Controller::kFullGrade) {
        ShowTip(kGaugeFullText);
        return;
    }
    // The price is that of the points missing to 100: grade 75 lacks 25 points and shows 45. Both
    // labels are written before the dialog becomes visible, so old numbers do not flash up.
    m37::SetText(refillCostLabel_, Formatted(kRefillCostText, std::to_string(RefillCost(100 - entry.grade))));
    m37::SetText(refillCurrencyLabel_, Formatted(kCurrencyHeldText, std::to_string(Currency1())));
    if (engine::GameObject* dialog = refillDialog_.get()) dialog->SetActive(true);
    dialogOpen_ = true;
}

void CModule37Window::ConfirmRefill() {
    const TModule37Entry& entry = SelectedEntry();
    if (entry.kind != 0) {
        // The money is tested here and not on opening, so the dialog can be opened and its price
        // read without having enough.
        if (CannotPay(100 - entry.grade)) ShowTip(kCurrency1ShortText);
        else Controller().SendCmd7(static_cast<std::uint8_t>(selectedIndex_));
    }
    // Closes in every case, whether the request was sent, the currency was short or the entry has
    // kind 0.
    CloseRefillDialog();
}

void CModule37Window::CloseRefillDialog() {
    if (engine::GameObject* dialog = refillDialog_.get()) dialog->SetActive(false);
    dialogOpen_ = false;
}

// ---- the boost panel

void CModule37Window::OpenBoostPanel() {
    // Comes before the early returns, so a request to open the panel at start is not repeated
    // after a failed attempt.
    openBoostOnStart_ = 0;
    engine::GameObject* panel = boostPanel_.get();
    if (!panel) return;
    // Checks the selected entry only; entries reached later by paging inside the panel do not pass
    // this test.
    if (!SelectedEntry().filled) {
        ShowTip(kNoDataText);
        return;
    }
    panel->SetActive(true);
    dialogOpen_ = true;
    ShowBoostEntry(selectedIndex_);
}

void CModule37Window::CloseBoostPanel() {
    engine::GameObject* panel = boostPanel_.get();
    // Without a panel dialogOpen_ is left alone, since it may then stand for the refill dialog.
    if (!panel) return;
    panel->SetActive(false);
    dialogOpen_ = false;
}

void CModule37Window::ShowBoostEntry(std::int32_t index) {
    if (index < 1 || index > kEntryCount) return;
    boostEntryIndex_ = index;
    // A copy, so the gauge, the price and the full test in the panel agree with each other until
    // the entry is shown again.
    boostEntry_ = EntryAt(index);
    SetSprite(boostPageSprite_.get(), kPagePrefix, boostEntry_.kind);
    m37::SetText(boostGaugeValueLabel_, std::to_string(boostEntry_.grade));
    m37::SetText(boostGaugeMaxLabel_, fmt::format("{}{}", kSeparator, boostEntry_.gradeLimit));
    if (UISprite* bar = boostGaugeBar_.get())
        bar->set_fillAmount(gauge::Fill(static_cast<float>(boostEntry_.grade), static_cast<float>(boostEntry_.gradeLimit)));
    m37::SetText(boostCountdownLabel_, FormatCountdownText(boostEntryIndex_));
    m37::SetText(boostCaptionLabel_, CTextManager::GetText(kBoostCaptionText));
    // Both counts are read again for each entry shown, and before the layout call, which depends
    // on the second one.
    boostItemCount_ = ItemCount(kBoostItem);
    boostItemCountB_ = ItemCount(kBoostItemB);
    m37::SetText(boostCount20005Label_, Formatted(kItemCountText, std::to_string(boostItemCount_)));
    m37::SetText(boostCount10012Label_, Formatted(kItemCountText, std::to_string(boostItemCountB_)));
    LayoutBoostItemButtons(boostItemCountB_);
}

std::string CModule37Window::FormatCountdownText(std::int32_t index) {
    const std::int32_t s = Controller().GetEntryTimer(index);
    // An empty text instead of "0 minutes 0 seconds" when no countdown runs; the opening words are
    // left out too.
    if (s == 0) return {};
    std::string text = CTextManager::GetText(kBoostTimeText);
    const auto hours = static_cast<std::uint16_t>(s / 3600);
    // Hours appear only when there is at least one, while minutes and seconds are written even at
    // 0. A timer of 3725 gives 1, 2 and 5; a timer of 125 gives just 2 and 5.
    if (hours != 0) text += std::to_string(hours) + CTextManager::GetText(kHoursText);
    text += std::to_string((s % 3600) / 60) + CTextManager::GetText(kMinutesText);
    text += std::to_string(s % 60) + CTextManager::GetText(kSecondsText);
    return text;
}

void CModule37Window::LayoutBoostItemButtons(std::int32_t count10012) {
    if (UILabel* count = boostCount20005Label_.get())
        if (engine::Transform* button = count->transform()->parent())
            button->set_localPosition(count10012 != 0 ? engine::Vector3(208.0f, 19.0f, -1.0f)
                                                      : engine::Vector3(103.5f, 19.0f, -1.0f));
    if (UILabel* caption = boostCaptionLabel_.get())
        if (engine::Transform* part = caption->transform()->parent()) part->gameObject()->SetActive(count10012 != 0);
}

void CModule37Window::OnUseBoostItem(std::int32_t value) {
    // Tested before the value, so an item is not spent on a gauge that is already at its limit.
    if (boostEntry_.grade == boostEntry_.gradeLimit) {
        ShowTip(kGaugeFullText);
        return;
    }
    if (value == 2) UseBoostItem();
}

void CModule37Window::UseBoostItem() {
    // Returns without a tip when none is held. The count is the one from the last ShowBoostEntry.
    if (boostItemCount_ < 1) return;
    // The entry shown in the panel is addressed, not the selected one. The sound follows at once
    // and does not wait for an answer.
    Controller().SendSlotCommand(static_cast<std::uint8_t>(boostEntryIndex_), 10);
    AppGlobals::PlaySound(kBoostSound, false);
}

void CModule37Window::OnRefillAll() {
    CModule37Controller& controller = Controller();
    // The order matters: first all gauges full, where a request would be pointless, then the case
    // that needs the player's consent, and only then the direct request.
    if (controller.AreAllGradesFull()) {
        ShowTip(kGaugeFullText);
        return;
    }
    if (controller.IsAnyGradeStarted()) {
        // The callback captures nothing and looks the controller up again, because the answer
        // comes after this method has returned. Until then no request is sent.
        AppGlobals::ShowMessageBox(GetRoot(), CTextManager::GetText(kRefillAllAskText), [] {
            if (CModule37Controller* c = CModule37Controller::Find()) c->SendCmd11();
        }, 0);
        return;
    }
    controller.SendCmd11();
}

void CModule37Window::OpenBoostRefillDialog() {
    if (boostEntry_.grade == boostEntry_.gradeLimit) {
        ShowTip(kGaugeFullText);
        return;
    }
    // Uses the entry's own limit where the other dialog uses a fixed 100: grade 150 of 200 lacks
    // 50 points and costs 90.
    m37::SetText(boostRefillCostLabel_,
            Formatted(kBoostRefillCostText, std::to_string(RefillCost(boostEntry_.gradeLimit - boostEntry_.grade))));
    m37::SetText(boostRefillCurrencyLabel_, Formatted(kCurrencyHeldText, std::to_string(Currency1())));
    // dialogOpen_ is not set here, since opening the panel around this dialog has already done so.
    if (engine::GameObject* dialog = boostRefillDialog_.get()) dialog->SetActive(true);
}

void CModule37Window::ConfirmBoostRefill() {
    // When the currency is short, the dialog stays open after the tip, unlike ConfirmRefill, which
    // closes in that case as well.
    if (CannotPay(boostEntry_.gradeLimit - boostEntry_.grade)) {
        ShowTip(kCurrency1ShortText);
        return;
    }
    Controller().SendSlotCommand(static_cast<std::uint8_t>(boostEntryIndex_), 7);
    AppGlobals::PlaySound(kBoostSound, false);
    CloseBoostRefillDialog();
}

void CModule37Window::CloseBoostRefillDialog() {
    // Leaves dialogOpen_ true because the boost panel is still open behind it.
    if (engine::GameObject* dialog = boostRefillDialog_.get()) dialog->SetActive(false);
}

void CModule37Window::LayoutBoostButtons(bool levelAbove9) {
    engine::GameObject* panel = boostPanel_.get();
    if (!panel || !levelAbove9) return;
    // The second number is the side of the parent's origin: -1 puts the refill button to the left,
    // 1 the close button to the right.
    const std::pair<std::string_view, float> buttons[] = {{kBoostRefillButton, -1.0f}, {kBoostClose1, 1.0f}};
    for (const auto& [name, side] : buttons) {
        CImageButton* button = CCommonUtil::FindChildComponent<CImageButton>(panel, name);
        UISprite* back = button ? CCommonUtil::FindChildComponent<UISprite>(button->gameObject(), kButtonBackground) : nullptr;
        if (!back) continue;
        engine::Transform* t = button->transform();
        // The background's local scale serves as its width and is multiplied by the button's own
        // scale, since the background is inside the button. A width of 160 at button scale 1 gives
        // a half of 80.
        const float half = back->transform()->localScale().x * t->localScale().x * 0.5f;
        engine::Vector3 at = t->localPosition();
        // Places the button so that a centred background ends 20 units from the origin: with a
        // half width of 80, x becomes -100 or 100, leaving a gap of 40 between the two buttons.
        // Height and depth are kept.
        at.x = side * (half + 20.0f);
        t->set_localPosition(at);
    }
}
