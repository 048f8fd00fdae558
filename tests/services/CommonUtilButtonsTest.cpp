/*
 * Configures a UIButtonMessage through CCommonUtil::SetButtonMessage, presses it by a direct call,
 * and reads what the receiver recorded.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/objects/MonoBehaviour.h"
#include "services/CCommonUtil.h"
#include "support/WorldFixture.h"
#include "toolkit/UIButtonMessage.h"

using engine::GameObject;

namespace {

class ButtonReceiver : public engine::MonoBehaviour {
    ENGINE_COMPONENT(ButtonReceiver, engine::MonoBehaviour)
public:
    std::vector<std::string> calls;
    // Records the value with the name, so the test can tell which of the two configurations was
    // sent.
    void OnChosen(int value) { calls.push_back("OnChosen " + std::to_string(value)); }
};
ENGINE_REGISTER(ButtonReceiver, ENGINE_METHOD(OnChosen));

class CommonUtilButtonsTest : public testing_support::WorldFixture {};

TEST_F(CommonUtilButtonsTest, SetButtonMessageSendsTheValueToTheTargetOnItsTrigger) {
    auto* receiver = GameObject::Create("window")->AddComponent<ButtonReceiver>();
    GameObject* button = GameObject::Create("button");
    CCommonUtil::SetButtonMessage(button, 7, receiver->gameObject(), "OnChosen", 0);
    CCommonUtil::SetButtonMessage(button, 8, receiver->gameObject(), "OnChosen", 3);  // the same component, changed
    auto messages = button->GetComponents<UIButtonMessage>();
    ASSERT_EQ(messages.size(), 1u);
    // Trigger number 3 from the second call stands for OnPress; the 0 from the first call is
    // overwritten.
    EXPECT_EQ(messages[0]->trigger, UIButtonMessage::Trigger::OnPress);
    Frame();
    messages[0]->OnPress(true);
    // Only the 8 arrives, once: the second call replaced the 7 instead of adding a second message.
    EXPECT_EQ(receiver->calls, (std::vector<std::string>{"OnChosen 8"}));
    // A null button must be ignored; the check is that this returns.
    CCommonUtil::SetButtonMessage(nullptr, 1, receiver->gameObject(), "OnChosen", 0);
}

}  // namespace
