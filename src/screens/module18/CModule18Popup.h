#pragma once
// The module 18 choice popup: one entry's picture, name and text over a
// faded screen, with three buttons whose callbacks the module 18 window
// gives (send the choice, cancel, take the entry). A hub member, opened per
// selection and closed by any of its buttons.

#include <cstdint>
#include <string>
#include <string_view>

#include "core/CallbackChain.h"
#include "engine/objects/Object.h"
#include "ui/CWindowBase.h"

class CImageButton;
class UILabel;
class UISprite;

class CModule18Popup : public CWindowBase {
    ENGINE_COMPONENT(CModule18Popup, CWindowBase)
public:
    static constexpr std::string_view kWindowName = "CModule18Popup";
    static constexpr std::string_view kPictureChild = "Picture";
    static constexpr std::string_view kFirstButtonChild = "FirstButton";
    static constexpr std::string_view kSecondButtonChild = "SecondButton";
    static constexpr std::string_view kThirdButtonChild = "ThirdButton";
    static constexpr std::string_view kNameLabelChild = "NameLabel";
    static constexpr std::string_view kTextLabelChild = "TextLabel";
    static constexpr float kRootZ = -58.0f;
    static constexpr float kFadeDepth = -25.0f;
    static constexpr std::uint16_t kFirstPictureId = 10000;

    // Only these entry ids (10000 + 0, 2, 16 or 30) have a picture.
    static bool IsPictureId(std::uint16_t id) noexcept;

    void ShowPopup(std::uint16_t id, std::string text, VoidCallback first, VoidCallback second, VoidCallback third);
    void Show() override;
    void SetPicture();
    void CloseAndRefresh();
    void OnFirstButton();
    void OnSecondButton();
    void OnThirdButton();

    std::uint16_t GetEntryId() const noexcept { return entryId_; }
    const std::string& GetText() const noexcept { return text_; }

protected:
    void Awake() override;

private:
    std::string NameOf(std::uint16_t id) const;
    void Press(VoidCallback& callback);

    engine::Ref<UISprite> picture_;
    engine::Ref<CImageButton> firstButton_;
    engine::Ref<CImageButton> secondButton_;
    engine::Ref<CImageButton> thirdButton_;
    engine::Ref<UILabel> nameLabel_;
    engine::Ref<UILabel> textLabel_;
    VoidCallback first_;
    VoidCallback second_;
    VoidCallback third_;
    std::uint16_t entryId_ = kFirstPictureId;
    std::string text_;
};
