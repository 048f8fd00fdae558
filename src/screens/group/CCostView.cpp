/*
 * Writes the two cost sums into labels and puts a prefix on a sum that the player's count does not
 * cover. Bind must have found the labels first, as a missing label shows nothing.
 */
#include "screens/group/CCostView.h"

#include <fmt/format.h>

#include "core/AppGlobals.h"
#include "core/CManagerHub.h"
#include "engine/objects/GameObject.h"
#include "player/CPlayerInfo.h"
#include "screens/group/CGroupWindow.h"
#include "services/CCommonUtil.h"
#include "toolkit/UILabel.h"

namespace {

std::int32_t CostViewPlayerCount() {
    const CPlayerInfo* player = AppGlobals::GetSession();
    return player ? player->GetStat3() : 0;
}

// The prefix goes directly in front of the number, with no space between them.
void CostViewShowMarked(UILabel* label, bool uncovered, std::int32_t cost) {
    if (label)
        label->set_text(uncovered ? fmt::format("{}{}", CCostView::kUncoveredPrefix, cost) : std::to_string(cost));
}

}  // namespace

void CCostView::Bind(engine::GameObject* panel) {
    if (!panel) return;
    for (std::size_t i = 0; i < kLabelNames.size(); ++i)
        labels_[i] = kLabelNames[i].empty() ? nullptr : CCommonUtil::FindChildComponent<UILabel>(panel, kLabelNames[i]);
}

UILabel* CCostView::FindLabel(std::string_view name) const {
    if (name.empty()) return nullptr;
    for (std::size_t i = 1; i < labels_.size(); ++i)
        if (UILabel* label = labels_[i].get(); label && label->gameObject()->name() == name) return label;
    return nullptr;
}

// A cost equal to the count is covered: 50 against 50 stays plain, 51 is marked.
void CCostView::ShowCost1(std::int32_t cost) { CostViewShowMarked(FindLabel(kLabelNames[1]), CostViewPlayerCount() < cost, cost); }

void CCostView::ShowCost2(std::int32_t cost) {
    CManagerHub* hub = AppGlobals::GetHub();
    CGroupWindow* window = hub ? hub->GetGroupWindow() : nullptr;
    const std::int32_t first = window ? window->GetCostRelay().GetCost1() : 0;
    // The second sum has to fit what the first leaves: with a count of 100 and sums of 70 and 40,
    // 30 < 40 marks it. The subtraction is done in 64 bits so it cannot overflow.
    CostViewShowMarked(FindLabel(kLabelNames[2]), std::int64_t{CostViewPlayerCount()} - first < cost, cost);
}
