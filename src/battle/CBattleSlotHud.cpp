/*
 * Drives the scene objects of one battle slot from the unit view bound to it. The constructor
 * finds the parts by name and hides most of them; BindUnitView then fills them from the unit, and
 * narrower setters update single values afterwards. The item icon, once fetched, takes the place
 * of the face and back sprites, so visibility and highlight depend on whether it exists. Most
 * methods catch and log their own errors, while the fill setters and DestroyItemIcon let them
 * reach the caller.
 */
#include "battle/CBattleSlotHud.h"

#include <string>

#include "battle/CBattleUnitView.h"
#include "battle/RequirePart.h"
#include "core/AppGlobals.h"
#include "core/CScreenLogger.h"
#include "data/CTextManager.h"
#include "engine/objects/Errors.h"
#include "engine/objects/Time.h"
#include "services/CCommonUtil.h"
#include "services/TextPlaceholders.h"
#include "toolkit/UILabel.h"
#include "toolkit/UIMath.h"
#include "toolkit/UISprite.h"
#include "ui/CImageButton.h"
#include "widgets/CAssetRequestList.h"
#include "widgets/CItemIcon.h"
#include "engine/objects/Transform.h"
#include "data/TItemSlot.h"

namespace {

using battle_parts::Require;

// For objects that may be absent: null is ignored, where ShowPart treats a missing part as an
// error.
void Show(engine::GameObject* go, bool on) {
    if (go) go->SetActive(on);
}
template <class T>
void ShowPart(const engine::Ref<T>& part, bool on, std::string_view what) {
    Require(part, what)->gameObject()->SetActive(on);
}

// Looks up the text by id and puts the number in as its single placeholder value.
std::string Formatted(std::int32_t id, std::int32_t value) {
    return FillPlaceholders(CTextManager::GetText(id), {std::to_string(value)});
}

CItemIcon* ItemIconOf(engine::GameObject* icon) { return icon ? icon->GetComponent<CItemIcon>() : nullptr; }

}  // namespace

// Slot 7 looks for "BattleSlot7" and belongs to side 2. Without that root the references stay
// empty and the side stays 0. All lookups come before the first required part, so a missing one is
// logged but the references already found remain usable.
CBattleSlotHud::CBattleSlotHud(std::int32_t slotNumber) {
    try {
        engine::GameObject* root = CCommonUtil::FindGameObject(std::string(kRootPrefix) + std::to_string(slotNumber));
        if (!root) return;
        root_ = root;
        side_ = slotNumber < 6 ? 1 : 2;
        back_ = CCommonUtil::FindChildComponent<UISprite>(root, kBackName);
        face_ = CCommonUtil::FindChildComponent<UISprite>(root, kFaceName);
        hpFill_ = CCommonUtil::FindChildComponent<UISprite>(root, kHpFillName);
        value2Fill_ = CCommonUtil::FindChildComponent<UISprite>(root, kValue2FillName);
        trailingFill_ = CCommonUtil::FindChildComponent<UISprite>(root, kTrailingFillName);
        button_ = CCommonUtil::FindChildComponent<CImageButton>(root, kButtonName);
        levelLabel_ = CCommonUtil::FindChildComponent<UILabel>(root, kLevelLabelName);
        hpText_ = CCommonUtil::FindChildComponent<UILabel>(root, kHpTextName);
        value2Text_ = CCommonUtil::FindChildComponent<UILabel>(root, kValue2TextName);
        debugA_ = CCommonUtil::FindChildComponent<UILabel>(root, kDebugAName);
        debugB_ = CCommonUtil::FindChildComponent<UILabel>(root, kDebugBName);
        highlightObject_ = CCommonUtil::FindChild(root, kHighlightName);
        statusIcon_ = CCommonUtil::FindChildComponent<UISprite>(root, kStatusIconName);

        CImageButton* button = Require(button_, kButtonName);
        button->SetFirstCallback([] {});
        button->gameObject()->SetActive(false);
        ShowPart(levelLabel_, false, kLevelLabelName);
        Require(hpText_, kHpTextName)->set_text("");
        Require(value2Text_, kValue2TextName)->set_text("");
        Require(debugA_, kDebugAName)->set_text("");
        Require(debugB_, kDebugBName)->set_text("");
        Require(highlightObject_, kHighlightName)->SetActive(false);
        // The status icon is optional, unlike the parts above.
        if (UISprite* icon = statusIcon_.get()) icon->gameObject()->SetActive(false);
        // No unit is bound yet, so this also keeps the level label hidden. The back sprite is not
        // touched and remains as the empty slot's look.
        SetVisible(false);
    } catch (const std::exception& e) {
        CScreenLogger::LogException("CBattleSlotHud", e);
    }
}

// Keeps a plain pointer without owning it, so the view must outlive the binding. Null only drops
// the pointer; Unbind also brings the panel back to its empty look.
void CBattleSlotHud::BindUnitView(CBattleUnitView* view) {
    unitView_ = view;
    if (view) Refresh();
}

void CBattleSlotHud::Unbind() {
    try {
        // Dropped first, because SetVisible reads the bound unit.
        unitView_ = nullptr;
        ShowPart(back_, true, kBackName);
        SetVisible(false);
    } catch (const std::exception& e) {
        CScreenLogger::LogException("CBattleSlotHud", e);
    }
}

void CBattleSlotHud::Refresh() {
    CBattleUnitView* unit = unitView_;
    if (!unit) return;
    try {
        // The unit view works out the fill and returns it. Both hit point fills get the same
        // value, so a full refresh shows no trailing gap.
        const float hp = unit->RefreshHpBar();
        Require(hpFill_, kHpFillName)->set_fillAmount(hp);
        Require(trailingFill_, kTrailingFillName)->set_fillAmount(hp);
        Require(value2Fill_, kValue2FillName)->set_fillAmount(unit->RefreshValue2Bar());
        Require(levelLabel_, kLevelLabelName)->set_text(Formatted(kLevelText, unit->GetLevel()));
        // The text methods catch their own errors, so a failure in one does not stop the remaining
        // steps.
        RefreshHpText();
        RefreshValue2Text();
        if (AppGlobals::DebugFlag) RefreshDebugStats();
        ShowItemIcon();
    } catch (const std::exception& e) {
        CScreenLogger::LogException("CBattleSlotHud", e);
    }
}

// Moves only the main fill; the trailing one keeps its old value, and UpdateTrailingFill closes
// the gap over the next frames.
void CBattleSlotHud::SetHpFill(float fill) {
    Require(hpFill_, kHpFillName)->set_fillAmount(fill);
    RefreshHpText();
}

void CBattleSlotHud::SetValue2Fill(float fill) {
    Require(value2Fill_, kValue2FillName)->set_fillAmount(fill);
    RefreshValue2Text();
}

void CBattleSlotHud::RefreshHpText() {
    try {
        UILabel* text = hpText_.get();
        // A missing label ends the call quietly, while a missing unit is raised and logged below.
        if (!text) return;
        if (!unitView_) throw engine::NullReferenceError("unit view");
        text->set_text(std::to_string(unitView_->GetHp()) + std::string(CBattleUnitView::kValueSeparator) +
                       std::to_string(unitView_->GetMaxHp()));
    } catch (const std::exception& e) {
        CScreenLogger::LogException("CBattleSlotHud", e);
    }
}

void CBattleSlotHud::RefreshValue2Text() {
    try {
        UILabel* text = value2Text_.get();
        if (!text) return;
        if (!unitView_) throw engine::NullReferenceError("unit view");
        text->set_text(std::to_string(unitView_->GetValue2()) + std::string(CBattleUnitView::kValueSeparator) +
                       std::to_string(unitView_->GetMaxValue2()));
    } catch (const std::exception& e) {
        CScreenLogger::LogException("CBattleSlotHud", e);
    }
}

void CBattleSlotHud::RefreshDebugStats() {
    // Tested here as well as in Refresh, since this method can be called directly.
    if (!AppGlobals::DebugFlag) return;
    try {
        if (!unitView_) throw engine::NullReferenceError("unit view");
        Require(debugA_, kDebugAName)->set_text(Formatted(kDebugAText, unitView_->GetShownStatA()));
        Require(debugB_, kDebugBName)->set_text(Formatted(kDebugBText, unitView_->GetShownStatB()));
    } catch (const std::exception& e) {
        CScreenLogger::LogException("CBattleSlotHud", e);
    }
}

void CBattleSlotHud::SetVisible(bool on) {
    try {
        ShowPart(face_, on, kFaceName);
        ShowPart(hpFill_, on, kHpFillName);
        ShowPart(value2Fill_, on, kValue2FillName);
        ShowPart(trailingFill_, on, kTrailingFillName);
        // The level shows only for a bound boss, even when the panel is turned on.
        ShowPart(levelLabel_, on && unitView_ && unitView_->IsBoss(), kLevelLabelName);
        ShowPart(hpText_, on, kHpTextName);
        ShowPart(value2Text_, on, kValue2TextName);
        // With an item icon the face, shown a few lines above, is hidden again whatever the
        // argument. The back is its opposite: on shows the icon without the back, off shows the
        // back without the icon. This must follow the general switching to win over it.
        if (engine::GameObject* icon = itemIcon_.get()) {
            icon->SetActive(on);
            ShowPart(face_, false, kFaceName);
            ShowPart(back_, !on, kBackName);
        }
        // Brings a remembered highlight back once the back sprite is visible. It must come after
        // the icon step, which may have just changed the back, and it never turns the highlight
        // off.
        if (highlight_ && Require(back_, kBackName)->gameObject()->activeSelf()) Show(highlightObject_.get(), true);
    } catch (const std::exception& e) {
        CScreenLogger::LogException("CBattleSlotHud", e);
    }
}

void CBattleSlotHud::OnStatus0(bool on) {
    if (UISprite* icon = statusIcon_.get()) icon->gameObject()->SetActive(on);
}

// The mark goes to the highlight object while the back sprite is active, otherwise to the item
// icon if there is one. The flag is stored even if neither could show it, so SetVisible can apply
// it later; an exception leaves the old flag.
void CBattleSlotHud::SetHighlight(bool on) {
    try {
        if (UISprite* back = back_.get(); back && back->gameObject()->activeSelf())
            Show(highlightObject_.get(), on);
        else if (CItemIcon* icon = ItemIconOf(itemIcon_.get()))
            icon->SetHighlight(on);
        highlight_ = on;
    } catch (const std::exception& e) {
        CScreenLogger::LogException("CBattleSlotHud", e);
    }
}

// Meant for every frame: eases the trailing fill toward the main one by the frame's time, whether
// that lies above or below. Equal fills or a missing sprite end the call without work.
void CBattleSlotHud::UpdateTrailingFill() {
    UISprite* trailing = trailingFill_.get();
    UISprite* hp = hpFill_.get();
    if (!trailing || !hp || trailing->fillAmount() == hp->fillAmount()) return;
    trailing->set_fillAmount(UIMath::SpringLerp(trailing->fillAmount(), hp->fillAmount(), kTrailRate,
                                                engine::Time::deltaTime()));
}

// View slot 3 gives "BattleSlot3". Fetching and removing both use this name, so the unit's view
// slot must not change in between.
std::string CBattleSlotHud::ItemIconName() const {
    if (!unitView_) throw engine::NullReferenceError("unit view");
    return std::string(kRootPrefix) + std::to_string(unitView_->GetViewSlot());
}

void CBattleSlotHud::ShowItemIcon() {
    if (!unitView_) return;
    try {
        engine::GameObject* icon = itemIcon_.get();
        // Fetched once and then reused by later calls. If there is no request list or it returns
        // nothing, the face and back stay as they are and the next Refresh tries again.
        if (!icon) {
            CAssetRequestList* requests = CAssetRequestList::Find();
            icon = requests ? requests->Fetch(ItemIconName()) : nullptr;
            if (!icon) return;
            itemIcon_ = icon;
        }
        UISprite* face = Require(face_, kFaceName);
        // Parented first, because the position and scale set next are local to the parent.
        icon->transform()->SetParent(face->transform()->parent(), false);
        icon->transform()->set_localPosition(kItemIconPosition);
        icon->transform()->set_localScale(kItemIconScale);
        icon->SetActive(true);
        if (CItemIcon* widget = ItemIconOf(icon)) {
            TItemSlot slot;
            slot.ItemId = unitView_->GetTypeId();
            slot.Level = static_cast<std::uint8_t>(unitView_->GetLevel());
            widget->SetSlot(slot);
        }
        // The icon is ready by now, so the sprites it replaces can go. The highlight object is
        // hidden too, but the highlight flag is kept.
        face->gameObject()->SetActive(false);
        ShowPart(back_, false, kBackName);
        Show(highlightObject_.get(), false);
    } catch (const std::exception& e) {
        CScreenLogger::LogException("CBattleSlotHud", e);
    }
}

// Empties the widget's content but keeps the icon object and its reference, so ShowItemIcon can
// fill it again.
void CBattleSlotHud::ClearItemIcon() {
    CItemIcon* icon = ItemIconOf(itemIcon_.get());
    if (!icon) return;
    icon->SetItemId(0);
    icon->ShowIconOf(TItemSlot{});
}

// Needs the unit still bound while an icon exists, since the name comes from its view slot and is
// not caught here if it throws. Call it before Unbind.
void CBattleSlotHud::DestroyItemIcon() {
    engine::GameObject* icon = itemIcon_.get();
    if (!icon) {
        itemIcon_ = nullptr;
        return;
    }
    const std::string name = ItemIconName();
    // Taken out of the request list before the object is destroyed, so the list no longer holds an
    // entry under this name.
    if (CAssetRequestList* requests = CAssetRequestList::Find()) requests->RemoveByName(name);
    AppGlobals::DestroyUIObject(icon, false);
    itemIcon_ = nullptr;
}

// Switches the labels alone, without the fills; a later SetVisible overrides it. Missing labels
// are skipped.
void CBattleSlotHud::ShowLabels(bool on) {
    if (UILabel* hp = hpText_.get()) hp->gameObject()->SetActive(on);
    if (UILabel* value2 = value2Text_.get()) value2->gameObject()->SetActive(on);
}
