#pragma once
// The quit prompt: a panel below the main controller that asks whether to
// quit the game. Releasing the back key shows it while hidden and hides it
// while shown; its quit button ends the application, its cancel button hides
// it (both bound in the panel's own layout). Hiding moves the panel far out
// of view; it is never destroyed. It can show a progress bar in place of its
// buttons.

#include <cstdint>
#include <string_view>

#include "engine/math/Vector3.h"
#include "engine/objects/MonoBehaviour.h"

class CImageButton;
class UISlider;
class UISprite;

class CQuitOnKey : public engine::MonoBehaviour {
    ENGINE_COMPONENT(CQuitOnKey, engine::MonoBehaviour)
public:
    // The child of the main controller's object that holds the prompt.
    static constexpr std::string_view kObjectName = "QuitPrompt";
    static constexpr std::string_view kTitleName = "Title";
    static constexpr std::string_view kBackgroundName = "Background";
    static constexpr std::string_view kCancelName = "CancelButton";
    static constexpr std::string_view kQuitName = "QuitButton";
    static constexpr std::string_view kProgressBarName = "ProgressBar";
    static constexpr std::string_view kProgressSpriteName = "ProgressSprite";
    // The title pictures of modes 0 and 1.
    static constexpr std::string_view kTitleSprite0 = "quit_title";
    static constexpr std::string_view kTitleSprite1 = "quit_title_alt";
    static constexpr std::int32_t kBackKey = 27;
    static constexpr float kHiddenX = 10000.0f;
    static constexpr engine::Vector3 kCancelAt{90.0f, -50.0f, 0.0f};
    static constexpr engine::Vector3 kQuitAt{-90.0f, -50.0f, 0.0f};
    static constexpr engine::Vector3 kButtonsAwayAt{5000.0f, -50.0f, 0.0f};

    void Start() override;
    void Update() override;

    void SetPromptVisible(bool visible);
    // Mode 0 or 1 picks the title picture; any other mode keeps it.
    void ShowPrompt(std::int32_t mode);
    void HidePrompt();
    // The quit button's action: quits only while that button is shown.
    void ConfirmQuit();
    // A value above 0 shows the bar in place of the buttons.
    void SetProgress(float value);

    // The title's shown state is the panel's.
    bool IsShown() const;
    UISprite* GetTitle() const { return title_.get(); }
    CImageButton* GetCancelButton() const { return cancelButton_.get(); }
    CImageButton* GetQuitButton() const { return quitButton_.get(); }
    UISlider* GetProgressBar() const { return progressBar_.get(); }
    UISprite* GetProgressSprite() const { return progressSprite_.get(); }

private:
    void FindParts();

    engine::Ref<UISprite> title_;
    engine::Ref<UISprite> background_;
    engine::Ref<CImageButton> cancelButton_;
    engine::Ref<CImageButton> quitButton_;
    engine::Ref<UISlider> progressBar_;
    engine::Ref<UISprite> progressSprite_;
};
