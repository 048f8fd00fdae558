#include "player/TGroupMemberRow.h"

#include "core/AppGlobals.h"
#include "core/CScreenLogger.h"
#include "engine/objects/Errors.h"
#include "engine/objects/GameObject.h"
#include "player/CGroupInfo.h"
#include "services/CCommonUtil.h"
#include "toolkit/UILabel.h"
#include "toolkit/UISprite.h"

namespace {

void MoveForward(UILabel* label) {
    if (!label) return;
    engine::Vector3 p = label->transform()->localPosition();
    p.z -= 1.0f;
    label->transform()->set_localPosition(p);
}

}  // namespace

void TGroupMemberRow::Bind(engine::GameObject* rowRoot, std::int32_t slotValue,
                           std::shared_ptr<TGroupMember> shown) {
    if (!rowRoot) return;
    Reset();
    root = rowRoot;
    SetSlotValue(slotValue);
    SetMember(std::move(shown));
    BindWidgets();
    Refresh();
}

void TGroupMemberRow::Reset() {
    root.reset();
    selectionSprite.reset();
    nameLabel.reset();
    rankLabel.reset();
    valueLabel.reset();
    badge.reset();
    if (engine::GameObject* panel = itemPanelObject.get())
        AppGlobals::DestroyUIObject(panel, false);
    itemPanelObject.reset();
    SlotValue = 0;
    member.reset();
}

void TGroupMemberRow::BindWidgets() {
    engine::GameObject* rowRoot = root.get();
    if (!rowRoot) return;
    if (!selectionSprite)
        selectionSprite = CCommonUtil::FindChildComponent<UISprite>(rowRoot, kSelectionSpriteName);
    if (selectionSprite) ShowSelected(false);
    for (auto [label, name] :
         {std::pair{&nameLabel, kNameLabelName}, std::pair{&rankLabel, kRankLabelName},
          std::pair{&valueLabel, kValueLabelName}}) {
        if (!*label) *label = CCommonUtil::FindChildComponent<UILabel>(rowRoot, name);
        MoveForward(label->get());
    }
    if (engine::GameObject* panel = itemPanelObject.get())
        AppGlobals::DestroyUIObject(panel, false);
    itemPanelObject.reset();
    if (!AppGlobals::GetHub()) throw engine::NullReferenceError("group member row: no manager hub");
    // The item panel comes from the hub's asset request list by its name;
    // until the list is built none arrives.
    // joins: CAssetRequestList (Fetch with CGroupInfo::kItemPanelName)
    if (!itemPanelObject) CScreenLogger::Log(kNoPanelText);
}

void TGroupMemberRow::Refresh() {
    if (!member) throw engine::NullReferenceError("group member row: no member");
    if (!nameLabel || !rankLabel || !valueLabel)
        throw engine::NullReferenceError("group member row: a label is missing");
    nameLabel->set_text(member->Name);
    rankLabel->set_text(std::to_string(member->RankValue));
    valueLabel->set_text(std::to_string(member->Value2));
    // The panel shows the item table row of the member's item.
    // joins: CItemInfoPanel (ShowItem)
}

void TGroupMemberRow::ShowSelected(bool selected) {
    UISprite* sprite = selectionSprite.get();
    if (!sprite || !sprite->gameObject()) return;
    sprite->set_spriteName(
        std::string(selected ? CGroupInfo::kSelectedSprite : CGroupInfo::kNormalSprite));
}

void TGroupMemberRow::SetBadgeVisible(bool visible) {
    if (engine::GameObject* go = badge.get()) go->SetActive(visible);
}

void TGroupMemberRow::SetMember(std::shared_ptr<TGroupMember> shown) {
    if (!shown) throw engine::NullReferenceError("group member row: no member");
    if (shown->ItemId == 0) shown->ItemId = kDefaultItemId;
    member = std::move(shown);
}
