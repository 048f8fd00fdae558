/*
 * Wraps one row object of a choice list: Bind looks up the parts by child name, and the other
 * calls work on those stored references, so Bind comes first. The icon is the exception: SetItem
 * and Clear search the slot holder for it by name on each call, so it can be added or replaced
 * after Bind.
 */
#include "screens/module3/CModule3Sub69Row.h"

#include "core/AppGlobals.h"
#include "engine/objects/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "services/CCommonUtil.h"
#include "toolkit/UILabel.h"
#include "ui/CImageButton.h"
#include "widgets/CItemSlot.h"

namespace {

void ScaleBy(engine::Transform* t, float f) {
    const engine::Vector3 s = t->localScale();
    t->set_localScale({s.x * f, s.y * f, s.z * f});
}

}  // namespace

void CModule3Sub69Row::Bind(engine::GameObject* object) {
    if (!object) return;
    root_ = object;
    pickButton_ = CCommonUtil::FindChildComponent<CImageButton>(object, kPickButtonName);
    // Id 0 stands for no choice: the window's OnChoiceClicked returns on 0. SetItem later writes
    // the real number, from 1 up.
    if (CImageButton* b = pickButton_.get()) b->id = 0;
    slotHolder_ = CCommonUtil::FindChild(object, kSlotHolderName);
    if (engine::GameObject* holder = slotHolder_.get()) {
        highlight_ = CCommonUtil::FindChild(holder, kHighlightName);
        SetHighlight(false);
    }
    infoObject_ = CCommonUtil::FindChild(object, kInfoObjectName);
    if (engine::GameObject* info = infoObject_.get()) {
        infoChild_ = CCommonUtil::FindChild(info, kInfoChildName);
        requirementLabel_ = CCommonUtil::FindChildComponent<UILabel>(info, kRequirementLabelName);
    }
}

void CModule3Sub69Row::SetHighlight(bool shown) {
    if (engine::GameObject* h = highlight_.get()) h->SetActive(shown);
}

void CModule3Sub69Row::SetItem(std::int32_t choice, const TItemSlot& item) {
    if (CImageButton* b = pickButton_.get()) b->id = choice;
    CItemSlot* icon = CCommonUtil::FindChildComponent<CItemSlot>(slotHolder_.get(), kIconName);
    // Without an icon the button already has its number, but item_ keeps its earlier value.
    if (!icon) return;
    icon->SetItem(item);
    item_ = item;
}

void CModule3Sub69Row::Clear() {
    if (engine::GameObject* icon = CCommonUtil::FindChild(slotHolder_.get(), kIconName))
        AppGlobals::DestroyUIObject(icon, false);
    item_.Clear();
}

void CModule3Sub69Row::Scale(float factor) {
    // All parts are tested before the first one is scaled, so a missing part throws without
    // leaving the row half scaled.
    if (!highlight_ || !infoChild_ || !requirementLabel_ || !slotHolder_ || !pickButton_)
        throw engine::NullReferenceError("module 3/69 row: a part to scale is missing");
    ScaleBy(highlight_.get()->transform(), factor);
    ScaleBy(infoChild_.get()->transform(), factor);
    ScaleBy(requirementLabel_.get()->transform(), factor);
    // The holder's transform keeps its scale; only its collider shrinks or grows. At factor 0.8 a
    // side of 100 becomes 80.
    if (auto* box = slotHolder_.get()->GetComponent<engine::BoxCollider>()) {
        const engine::Vector3 s = box->size();
        box->set_size({s.x * factor, s.y * factor, s.z * factor});
    }
    ScaleBy(pickButton_.get()->transform(), factor);
}
