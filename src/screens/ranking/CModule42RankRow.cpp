/*
 * Fills and wires one row of a ranked list, using child objects that it looks up by name. Bind has
 * to come first, because Set writes through the references it stores; a label that was not found
 * is skipped. PlaceIcon must also precede Set for the icon to appear. Set remembers the player and
 * rank, which OnClick later hands to the shared player link.
 */
#include "screens/ranking/CModule42RankRow.h"

#include "core/AppGlobals.h"
#include "core/CManagerHub.h"
#include "core/CScreenLogger.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Transform.h"
#include "screens/ranking/CModule42ListRow.h"
#include "screens/ranking/CModule42Window.h"
#include "screens/ranking/CRankingPlayerLink.h"
#include "services/CCommonUtil.h"
#include "toolkit/UILabel.h"
#include "toolkit/UIPanel.h"
#include "ui/CImageButton.h"
#include "widgets/CAssetRequestList.h"
#include "widgets/CItemIcon.h"

ENGINE_REGISTER(CModule42RankRow, ENGINE_METHOD(OnClick));

// The label and icon references stay empty in a copy, so a cloned row cannot write into its
// source's children before its own Bind.
CModule42RankRow::CModule42RankRow(const CModule42RankRow& other)
    : MonoBehaviour(other), iconPosition(other.iconPosition), iconScale(other.iconScale) {}

CItemIcon* CModule42RankRow::GetIconPanel() const { return iconPanel_.get(); }

void CModule42RankRow::Bind() {
    engine::GameObject* view = gameObject();
    rankLabel_ = CCommonUtil::FindChildComponent<UILabel>(view, CModule42ListRow::kRankLabelName);
    nameLabel_ = CCommonUtil::FindChildComponent<UILabel>(view, CModule42ListRow::kNameLabelName);
    valueLabel_ = CCommonUtil::FindChildComponent<UILabel>(view, CModule42ListRow::kValueLabelName);
    if (auto* button = CCommonUtil::FindChildComponent<CImageButton>(view, CModule42ListRow::kButtonName)) {
        const engine::Ref<CModule42RankRow> self(this);
        button->SetClickAction([self] {
            if (CModule42RankRow* row = self.get()) row->OnClick();
        });
    }
}

void CModule42RankRow::Set(std::int32_t rank, std::int32_t playerId, const std::string& name, std::int32_t value,
                           std::uint16_t iconId) {
    playerId_ = playerId;
    rank_ = rank;
    if (UILabel* label = rankLabel_.get()) label->set_text(std::to_string(rank));
    if (UILabel* label = nameLabel_.get()) label->set_text(name);
    if (UILabel* label = valueLabel_.get()) label->set_text(std::to_string(value));
    if (CItemIcon* panel = iconPanel_.get()) panel->ShowItemId(iconId);
}

void CModule42RankRow::PlaceIcon() {
    if (iconPanel_) return;
    engine::GameObject* view = gameObject();
    engine::GameObject* icon = CCommonUtil::FindChild(view, CModule42ListRow::kItemViewName);
    // The request goes by the view's name, so a clone must have its final name before this runs.
    if (!icon)
        if (CAssetRequestList* requests = CAssetRequestList::Find()) icon = requests->Fetch(view->name());
    if (!icon) return;
    iconPanel_ = icon->GetComponent<CItemIcon>();
    if (UIPanel* panel = icon->GetComponent<UIPanel>()) CCommonUtil::DestroyObject(panel, true);
    // Reparenting with false keeps the local values, so place and scale are set afterwards,
    // relative to the row.
    icon->transform()->SetParent(view->transform(), false);
    icon->transform()->set_localPosition(iconPosition);
    icon->transform()->set_localScale(iconScale);
}

// Without a hub the link receives a null window. Standard exceptions end here in the log.
void CModule42RankRow::OnClick() {
    try {
        CManagerHub* hub = AppGlobals::GetHub();
        CRankingPlayerLink::Tap(hub ? hub->GetModule42Window() : nullptr, playerId_, rank_, kModule23Mode);
    } catch (const std::exception& e) {
        CScreenLogger::LogException(this, e);
    }
}
