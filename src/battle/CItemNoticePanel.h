#pragma once
// The animated notice of a gained item: an icon, two text lines (the item
// with its amount, and a second value) and decorations whose tweens play
// together. The module 19 window keeps one and shows, fills and hides it.

#include <array>
#include <cstdint>
#include <string_view>

#include "engine/math/Vector3.h"
#include "engine/objects/MonoBehaviour.h"

class CLabelGroup;
class UISprite;
struct TNoticeEntry;

class CItemNoticePanel : public engine::MonoBehaviour {
    ENGINE_COMPONENT(CItemNoticePanel, engine::MonoBehaviour)
public:
    static constexpr std::string_view kRootName = "Root";
    // Numbered parts are kPartPrefix + 1 to 4.
    static constexpr std::string_view kPartPrefix = "Part";
    static constexpr std::string_view kFirstExtraName = "Glow";
    static constexpr std::string_view kSecondExtraName = "RayLeft";
    static constexpr std::string_view kThirdExtraName = "RayRight";
    static constexpr std::string_view kIconName = "Icon";
    static constexpr std::string_view kLabelsName = "Labels";
    static constexpr std::string_view kLabelPrefix = "Line";
    // Line 1: item, kAmountOpenText, kAmountText with the amount, kAmountCloseText.
    static constexpr std::int32_t kAmountOpenText = 1000016;
    static constexpr std::int32_t kAmountText = 1000006;
    static constexpr std::int32_t kAmountCloseText = 1000017;
    // Line 2: kValueText, then the value.
    static constexpr std::int32_t kValueText = 100101;
    static constexpr float kIconLift = 3.0f;

    CItemNoticePanel() = default;
    CItemNoticePanel(const CItemNoticePanel& other);

    void SetLines(const TNoticeEntry& entry);
    // The icon takes the source's atlas (and its first sprite) unless it has it already.
    void CopySprite(const UISprite* source);
    void ShowAndPlay();
    void HideAndReset();
    void LiftIcon();
    void ShowLabels(bool shown);
    void Clear();

    bool GetShownMark() const noexcept { return shownMark_; }
    void SetShownMark(bool shown) noexcept { shownMark_ = shown; }

    engine::GameObject* GetRoot() const { return root_.get(); }
    UISprite* GetIcon() const { return icon_.get(); }
    CLabelGroup* GetLabelGroup() const { return labels_.get(); }
    const engine::Vector3& GetIconHome() const noexcept { return iconHome_; }

protected:
    void Start() override;

private:
    void Bind();
    void PlayAll();
    void ResetAll();

    engine::Ref<engine::GameObject> root_;
    // Slot 0 stays empty.
    std::array<engine::Ref<engine::GameObject>, 5> parts_{};
    engine::Ref<engine::GameObject> firstExtra_;
    engine::Ref<engine::GameObject> secondExtra_;
    engine::Ref<engine::GameObject> thirdExtra_;
    engine::Ref<UISprite> icon_;
    engine::Vector3 iconHome_;
    engine::Ref<CLabelGroup> labels_;
    bool shownMark_ = false;
};
