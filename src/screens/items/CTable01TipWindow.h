#pragma once
// A small tooltip for a row of design table 01: the row's name, its
// description wrapped into lines of at most 24 code-page bytes, its number
// and a fixed text over a background whose scale is the tooltip's size. The
// hub holds it and places it beside the object that asked for it.

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/math/Vector3.h"
#include "engine/objects/Object.h"
#include "ui/CWindowBase.h"

class UILabel;
class UISprite;

class CTable01TipWindow : public CWindowBase {
    ENGINE_COMPONENT(CTable01TipWindow, CWindowBase)
public:
    static constexpr std::string_view kBackground = "Background";
    static constexpr std::string_view kNameLabel = "NameLabel";
    static constexpr std::string_view kDescriptionLabel = "DescriptionLabel";
    static constexpr std::string_view kNumberLabel = "NumberLabel";
    static constexpr std::string_view kFixedLabel = "FixedLabel";
    static constexpr std::string_view kFixedText = "Tap to close";

    void ShowItem(std::int32_t id);
    void ShowAt(std::int32_t id, float x, float y);
    void ShowAt(std::int32_t id, float x, float y, float z);
    void MoveTo(float x, float y);
    void MoveTo(float x, float y, float z);
    engine::Vector3 GetSize() const;
    engine::Vector3 GetHeight() const;
    void Activate();
    void Deactivate();
    // The text cut into lines of at most lineBytes code-page bytes each.
    void SetDescription(std::string text);
    const UILabel* GetDescriptionLabel() const { return descriptionLabel_.get(); }

protected:
    void Awake() override;
    void Start() override;

private:
    // The parts are found under the window's object once it is there.
    void FindParts();

    std::uint8_t lineBytes_ = 24;
    engine::Ref<UISprite> background_;
    engine::Ref<UILabel> nameLabel_;
    engine::Ref<UILabel> descriptionLabel_;
    engine::Ref<UILabel> numberLabel_;
    engine::Ref<UILabel> fixedLabel_;
};
