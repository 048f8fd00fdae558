/*
 * Shows one progress record in a list row: item, bar, claim button and chapter marks. Fill binds
 * the row on first use, writes what it knows itself and leaves the marks and chapter title to the
 * progress controller. The marks are cloned from a single one in the layout.
 */
#include "screens/progress/CProgressSummaryRow.h"

#include "core/AppGlobals.h"
#include "core/CManagerHub.h"
#include "data/tables/CItemRow.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Transform.h"
#include "player/CProgressController.h"
#include "services/CCommonUtil.h"
#include "toolkit/UILabel.h"
#include "toolkit/UISprite.h"
#include "toolkit/UITools.h"
#include "widgets/CItemIcon.h"

ENGINE_REGISTER(CProgressSummaryRow);

void CProgressSummaryRow::Init() {
    panelPosition = engine::Vector3(-204.0f, 123.0f, -1.0f);
    engine::GameObject* row = gameObject();
    nameLabel_ = CCommonUtil::FindChildComponent<UILabel>(row, kNameLabel);
    titleLabel_ = CCommonUtil::FindChildComponent<UILabel>(row, kTitleLabel);
    percentBar_ = CCommonUtil::FindChildComponent<UISprite>(row, kPercentBar);
    claimObject_ = CCommonUtil::FindChild(row, kClaimObject);
    // Drops marks from an earlier binding, so a slot that is not filled below stays empty.
    marks_ = {};
    if (engine::GameObject* container = CCommonUtil::FindChild(row, kMarks))
        if (UISprite* first = CCommonUtil::FindChildComponent<UISprite>(container, kFirstMark)) {
            marks_[0] = first;
            const engine::Vector3 at = first->transform()->localPosition();
            for (std::size_t k = 1; k < kChapterMarks; ++k) {
                engine::GameObject* copy = UITools::AddChild(row, first->gameObject());
                if (!copy) continue;
                // The local position is relative to the parent, so the copy moves into the
                // container before it is placed.
                copy->transform()->SetParent(container->transform(), false);
                // Spacing is counted from the first mark: k = 1 lands 60 units to its right and k
                // = 7 lands 420.
                copy->transform()->set_localPosition(
                    engine::Vector3(at.x + kMarkSpacing * static_cast<float>(k), at.y, at.z));
                marks_[k] = copy->GetComponent<UISprite>();
            }
            // Hiding comes after the cloning, so it covers the first mark and its copies.
            for (const auto& mark : marks_)
                if (UISprite* m = mark.get()) m->gameObject()->SetActive(false);
        }
    AttachItemPanel();
}

void CProgressSummaryRow::SetPercent(float percent) {
    // The bar takes a fraction: 45 percent becomes a fill of 0.45. The value is not clamped here.
    if (UISprite* bar = percentBar_.get()) bar->set_fillAmount(percent / 100.0f);
}

void CProgressSummaryRow::Fill(const CItemRow* item, bool claimable, float percent) {
    if (!nameLabel_) Init();
    UILabel* name = nameLabel_.get();
    if (!name || !item) return;
    name->set_text(item->Data().name);
    if (CItemIcon* panel = itemPanel_.get()) panel->ShowItem(item);
    SetPercent(percent);
    if (engine::GameObject* claim = claimObject_.get()) claim->SetActive(claimable);
    CManagerHub* hub = AppGlobals::GetHub();
    CProgressController* progress = hub ? hub->GetProgressController() : nullptr;
    // Without a controller the marks and the title keep their state, but the item, bar and claim
    // button are already up to date.
    if (!progress) return;
    // The controller gets plain pointers, with null in the slot of a mark that is missing.
    std::array<UISprite*, kChapterMarks> marks{};
    for (std::size_t k = 0; k < kChapterMarks; ++k) marks[k] = marks_[k].get();
    progress->ShowChapterMarks(item->Data().id, marks, titleLabel_.get());
}
