#pragma once
// A small text box showing the latest few lines given to it: its background
// grows with the lines, and it hides five seconds after the last text or at
// the first event of its button. It lives on its own object, which showing
// and hiding switch on and off.

#include <string>
#include <string_view>
#include <vector>

#include "ui/CWindowBase.h"

class UILabel;
class UISprite;

class CTimedTextPopup : public CWindowBase {
    ENGINE_COMPONENT(CTimedTextPopup, CWindowBase)
public:
    static constexpr std::string_view kBackgroundName = "Background";
    static constexpr std::string_view kTextLabelName = "Text";
    static constexpr std::size_t kMaxLines = 5;
    static constexpr int kMaxLineBytes = 24;
    static constexpr float kDisplaySeconds = 5.0f;

    CTimedTextPopup() = default;
    CTimedTextPopup(const CTimedTextPopup& other);

    void Bind();
    void BindEvents() override { Bind(); }
    void Show() override;
    void Close() override;
    void AddText(std::string_view text);
    void AppendText(std::string_view text);
    void ClearText();
    void HideIfShown();
    bool IsPopupShown() const noexcept { return shown_; }
    const std::vector<std::string>& GetLines() const noexcept { return lines_; }

protected:
    void Update() override { CheckTimeout(); }
    void OnDestroy() override;

private:
    UILabel& Label() const;
    UISprite& Background() const;
    void CheckTimeout();
    void RebuildLabel();
    void FitBackground();

    engine::Ref<UISprite> background_;
    engine::Ref<UILabel> textLabel_;
    bool shown_ = false;
    std::vector<std::string> lines_;
    float lastTextTime_ = 0.0f;
};
