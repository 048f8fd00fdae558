#pragma once
// The chat window's hint bubble: a label on a background sized to the text,
// shown at one of three places by the window's buttons.

#include <string_view>

#include "engine/objects/MonoBehaviour.h"

class UILabel;

class CChatHintBubble : public engine::MonoBehaviour {
    ENGINE_COMPONENT(CChatHintBubble, engine::MonoBehaviour)
public:
    static constexpr std::string_view kRootName = "ChatHintRoot";
    static constexpr std::string_view kBackgroundName = "ChatHintBackground";
    static constexpr std::string_view kLabelName = "ChatHintLabel";
    static constexpr std::string_view kHint1 = "Resize the chat";
    static constexpr std::string_view kHint2 = "Pick the channel";
    static constexpr std::string_view kHint3 = "Clear the chat";

    void ShowHintAt(std::string_view text, float x, float y);
    void ShowHint1();
    void ShowHint2();
    void ShowHint3();
    void HideHint();

protected:
    void Start() override;

private:
    engine::Ref<engine::GameObject> bubbleRoot_;
    engine::Ref<engine::GameObject> background_;
    engine::Ref<UILabel> label_;
};
