/*
 * Checks the CCommonUtil helpers that give an object an image button, bind handlers to it and turn
 * a click into a message with one argument. MessageSink writes that argument down as text tagged
 * with its type, so one string comparison covers both which source was chosen and its value.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "services/CCommonUtil.h"
#include "ui/CImageButton.h"

using namespace engine;

namespace {

// Keeps what the button messages hand to it.
class MessageSink : public MonoBehaviour {
    ENGINE_COMPONENT(MessageSink, MonoBehaviour)
public:
    std::vector<std::string> got;
    void OnPick(MessageArg arg) {
        // The type is compared first because any_cast by value throws on a mismatch; an int 5
        // becomes "id 5".
        if (arg.type() == typeid(int)) got.push_back("id " + std::to_string(std::any_cast<int>(arg)));
        else if (arg.type() == typeid(GameObject*)) got.push_back("object " + std::any_cast<GameObject*>(arg)->name());
        else got.push_back("other");
    }
};

class ImageButtonHelpersTest : public UiFixture {};

TEST_F(ImageButtonHelpersTest, SetupAndBindGiveTheButtonItsIdAndHandlers) {
    GameObject* go = GameObject::Create("Ok");
    int plain = 0;
    CImageButton* button = CCommonUtil::SetupImageButton(go, [&] { ++plain; });
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->id, 0);
    std::vector<int> ids;
    // Binding returns the button made above instead of adding a second one, and the click below
    // still runs the plain handler too.
    EXPECT_EQ(CCommonUtil::BindImageButton(go, 12, [&](int id) { ids.push_back(id); }), button);
    button->OnClick();
    EXPECT_EQ(plain, 1);
    EXPECT_EQ(ids, std::vector<int>{12});
    EXPECT_EQ(CCommonUtil::SetupImageButton(nullptr, nullptr), nullptr);
}

TEST_F(ImageButtonHelpersTest, AButtonMessageSendsTheImageButtonsIdElseItsValueElseTheObject) {
    GameObject* sinkObject = GameObject::Create("Sink");
    auto* sink = sinkObject->AddComponent<MessageSink>();
    struct Case {
        int buttonId;  // -2: no image button
        int value;
        std::string expected;
    };
    // An id of -1 counts as unset, so {-1, 9} sends the value 9; with the value at -1 as well, the
    // object itself is sent.
    const Case cases[] = {{5, 9, "id 5"}, {-1, 9, "id 9"}, {-2, 3, "id 3"}, {-1, -1, "object Tab"}};
    for (const Case& c : cases) {
        GameObject* go = GameObject::Create("Tab");
        if (c.buttonId != -2) {
            GameObject* child = GameObject::Create("Icon");
            // The button sits on a child, so the helper has to look below the object it is given.
            child->transform()->SetParent(go->transform());
            child->AddComponent<CImageButton>()->id = c.buttonId;
        }
        CCommonUtil::SetButtonMessage(go, c.value, sinkObject, "OnPick", 0);
        sink->got.clear();
        go->SendMessage("OnClick");
        EXPECT_EQ(sink->got, std::vector<std::string>{c.expected}) << c.buttonId << " " << c.value;
    }
}

}  // namespace

ENGINE_REGISTER(MessageSink, ENGINE_METHOD(OnPick));
