/*
 * Shows one group member in a row of widgets. Bind drives the whole sequence: it clears the old
 * state, stores the root, slot value and member, looks up the widgets and then fills them. The
 * item panel is a separate object fetched through the hub and hung under the row, and the row
 * destroys it again when it is reset or bound anew. The member is shared with its other holders,
 * so a change made to it here is visible to them.
 */
#include "player/TGroupMemberRow.h"

#include "core/AppGlobals.h"
#include "core/CManagerHub.h"
#include "core/CScreenLogger.h"
#include "data/CTableRegistry.h"
#include "data/tables/CItemTable.h"
#include "engine/objects/Errors.h"
#include "engine/objects/GameObject.h"
#include "player/CGroupInfo.h"
#include "services/CCommonUtil.h"
#include "engine/objects/Transform.h"
#include "toolkit/UILabel.h"
#include "toolkit/UIPanel.h"
#include "toolkit/UISprite.h"
#include "widgets/CAssetRequestList.h"
#include "widgets/CItemIcon.h"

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
    // Must come first, as it clears the root and member set below and destroys the previous item
    // panel. A null member then throws from SetMember, leaving the row with a root but no member.
    Reset();
    root = rowRoot;
    // A slot value of 0 is ignored by the setter, so the 0 left by Reset stands.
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
    // The panel is destroyed while its reference is still held; dropping the reference first would
    // leave nothing to destroy it by.
    if (engine::GameObject* panel = itemPanelObject.get())
        AppGlobals::DestroyUIObject(panel, false);
    itemPanelObject.reset();
    itemPanel.reset();
    SlotValue = 0;
    member.reset();
}

void TGroupMemberRow::BindWidgets() {
    engine::GameObject* rowRoot = root.get();
    if (!rowRoot) return;
    // Widgets already found are kept, so the lookup by child name runs just for those still
    // missing.
    if (!selectionSprite)
        selectionSprite = CCommonUtil::FindChildComponent<UISprite>(rowRoot, kSelectionSpriteName);
    if (selectionSprite) ShowSelected(false);
    for (auto [label, name] :
         {std::pair{&nameLabel, kNameLabelName}, std::pair{&rankLabel, kRankLabelName},
          std::pair{&valueLabel, kValueLabelName}}) {
        if (!*label) *label = CCommonUtil::FindChildComponent<UILabel>(rowRoot, name);
        MoveForward(label->get());
    }
    // A repeated call replaces the item panel, so the previous one is destroyed before another is
    // fetched.
    if (engine::GameObject* panel = itemPanelObject.get())
        AppGlobals::DestroyUIObject(panel, false);
    itemPanelObject.reset();
    itemPanel.reset();
    CManagerHub* hub = AppGlobals::GetHub();
    if (!hub) throw engine::NullReferenceError("group member row: no manager hub");
    CAssetRequestList* requests = hub->GetAssetRequestList();
    engine::GameObject* object = requests ? requests->Fetch(CGroupInfo::kItemPanelName) : nullptr;
    // No panel is not an error: the row stays usable for its texts, with itemPanel and badge left
    // unset.
    if (!object) {
        CScreenLogger::Log(kNoPanelText);
        return;
    }
    itemPanelObject = object;
    itemPanel = object->GetComponent<CItemIcon>();
    object->transform()->SetParent(rowRoot->transform(), false);
    if (UIPanel* panel = object->GetComponent<UIPanel>()) CCommonUtil::DestroyObject(panel, true);
    object->transform()->set_localPosition(kItemPanelPosition);
    // The badge is a child of the item panel, so a row without a panel has none and
    // SetBadgeVisible does nothing.
    if (engine::Transform* child = object->transform()->Find(kBadgeChildName)) {
        badge = child->gameObject();
        child->gameObject()->set_name(std::string(kBadgeName));
    }
}

void TGroupMemberRow::Refresh() {
    if (!member) throw engine::NullReferenceError("group member row: no member");
    // All three labels are checked before the first text is set, so a failure leaves no row half
    // filled.
    if (!nameLabel || !rankLabel || !valueLabel)
        throw engine::NullReferenceError("group member row: a label is missing");
    nameLabel->set_text(member->Name);
    rankLabel->set_text(std::to_string(member->RankValue));
    valueLabel->set_text(std::to_string(member->Value2));
    // A row whose panel has not arrived goes without the item rather than
    // ending the member list the caller is building.
    if (CItemIcon* panel = itemPanel.get()) {
        const CItemTable* items = CTableRegistry::GetItemTable();
        // The table is looked up by the low 16 bits of the id: 10000 stays 10000, while 65537
        // would become 1. Without a table the panel is given a null row.
        panel->ShowItem(items ? items->GetRow(static_cast<std::uint16_t>(member->ItemId & 0xFFFF)) : nullptr);
    }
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
    // The default is written into the shared record itself, not just into what this row shows. The
    // widgets change at the next Refresh.
    if (shown->ItemId == 0) shown->ItemId = kDefaultItemId;
    member = std::move(shown);
}
