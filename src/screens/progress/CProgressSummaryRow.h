#pragma once
// One progress record on the progress list's summary page: the item, a
// percentage bar, eight chapter marks 60 units apart, the current chapter's
// title and a claim button while the record's chapter is finished.

#include <array>
#include <cstdint>
#include <string_view>

#include "screens/progress/CListRowBase.h"

class CItemRow;
class UILabel;
class UISprite;
namespace engine {
class GameObject;
}

class CProgressSummaryRow : public CListRowBase {
    ENGINE_COMPONENT(CProgressSummaryRow, CListRowBase)
public:
    static constexpr std::size_t kChapterMarks = 8;
    static constexpr float kMarkSpacing = 60.0f;
    static constexpr std::string_view kNameLabel = "Name";
    static constexpr std::string_view kTitleLabel = "Text";
    static constexpr std::string_view kPercentBar = "PercentBar";
    static constexpr std::string_view kMarks = "Marks";
    static constexpr std::string_view kFirstMark = "Mark";
    static constexpr std::string_view kClaimObject = "ClaimButton";

    void Init();
    void Fill(const CItemRow* item, bool claimable, float percent);
    void SetPercent(float percent);
    UISprite* GetMark(std::size_t k) const { return k < kChapterMarks ? marks_[k].get() : nullptr; }
    engine::GameObject* GetClaimObject() const { return claimObject_.get(); }

private:
    engine::Ref<UILabel> nameLabel_;
    engine::Ref<UILabel> titleLabel_;
    engine::Ref<UISprite> percentBar_;
    std::array<engine::Ref<UISprite>, kChapterMarks> marks_{};
    engine::Ref<engine::GameObject> claimObject_;
};
