// The hub's prompt popup: its two modes, the button layouts, the balance
// line, the automatic dismissal under the module 19 automatic mode, the
// module 17 presenter taking the close action over, and the bag's notice
// through it.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "assets/CAccountSettings.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Transform.h"
#include "features/FeatureFixture.h"
#include "features/module19/CModule19Controller.h"
#include "screens/inventory/CPromptPopup.h"
#include "toolkit/UILabel.h"
#include "ui/CImageButton.h"

// Records the messages the popup sends.
class CPromptReceiver : public engine::MonoBehaviour {
    ENGINE_COMPONENT(CPromptReceiver, engine::MonoBehaviour)
  public:
    void First() { calls.push_back("first"); }
    void Second() { calls.push_back("second"); }
    std::vector<std::string> calls;
};
// The popup addresses its targets' methods by string, so First and Second are registered here to
// be found under those names.
ENGINE_REGISTER(CPromptReceiver, ENGINE_METHOD(First), ENGINE_METHOD(Second));

namespace prompt_popup_test {

using P = CPromptPopup;

// A test begins with the popup made and closed. Callbacks from Record write into calls, so an
// order such as confirm before close can be compared as one list.
class PromptPopupTest : public FeatureFixture {
  protected:
    void SetUp() override {
        FeatureFixture::SetUp();
        LoadTexts({{P::kTextBalance, "Balance: {0}"}});
        popup = hub->GetPromptPopup();
        ASSERT_NE(popup, nullptr) << "the hub's creation row makes it";
        // The popup builds its root when it starts, which takes a frame after its creation.
        Frames(1);
        ASSERT_NE(popup->GetRoot(), nullptr) << "made at its start";
        EXPECT_FALSE(popup->IsOpen());
    }
    engine::GameObject* Part(std::string_view name) const {
        engine::Transform* t = popup->GetRoot()->transform()->Find(name);
        return t ? t->gameObject() : nullptr;
    }
    // The name must belong to an existing child, since the null that Part gives for an unknown one
    // is dereferenced here.
    bool Active(std::string_view name) const { return Part(name)->activeSelf(); }
    // The text is copied into the callback but the fixture is held by pointer, so the callback
    // must not run after the test object is gone.
    P::TCallback Record(std::string what) {
        return [this, what] { calls.push_back(what); };
    }
    P* popup = nullptr;
    std::vector<std::string> calls;
};

TEST_F(PromptPopupTest, ConfirmRunsTheConfirmThenTheCloseActionAndCloseOnlyTheClose) {
    Session().SetCurrency1(640);
    popup->Show(nullptr, "Grow the bag?", Record("confirm"), Record("close"), 0);
    ASSERT_TRUE(popup->IsOpen());
    EXPECT_EQ(Part(P::kMessageLabelName)->GetComponent<UILabel>()->text(), "Grow the bag?");
    EXPECT_EQ(Part(P::kBalanceLabelName)->GetComponent<UILabel>()->text(), "Balance: 640");
    EXPECT_TRUE(Active(P::kConfirmButtonName));
    EXPECT_TRUE(Active(P::kCloseButtonName));
    // The first pair of parentheses fetches the button's action and the second runs it, so the
    // button's own wiring is tested without touch input.
    Part(P::kConfirmButtonName)->GetComponent<CImageButton>()->GetClickAction()();
    EXPECT_EQ(calls, (std::vector<std::string>{"confirm", "close"}));
    EXPECT_FALSE(popup->IsOpen());

    calls.clear();
    popup->Show(nullptr, "Again?", Record("confirm"), Record("close"), 0);
    Part(P::kCloseButtonName)->GetComponent<CImageButton>()->GetClickAction()();
    EXPECT_EQ(calls, std::vector<std::string>{"close"});
    // The popup is already hidden here, so the click finds no callback and calls keeps its one
    // entry from before.
    popup->OnCloseClick();
    EXPECT_EQ(calls.size(), 1u) << "the callbacks are gone with the hide";
}

TEST_F(PromptPopupTest, OneButtonIsTheConfirmButtonCentredAndAnAnchorSetsTheDepth) {
    engine::GameObject* anchor = engine::GameObject::Create("Anchor");
    anchor->transform()->set_localPosition({0.0f, 0.0f, -20.0f});
    // The last argument picks the layout: 1 leaves the confirm button alone at x 0, and 0 shows
    // both buttons.
    popup->Show(anchor, "Only confirm", nullptr, nullptr, 1);
    EXPECT_TRUE(Active(P::kConfirmButtonName));
    EXPECT_FALSE(Active(P::kCloseButtonName));
    EXPECT_FLOAT_EQ(Part(P::kConfirmButtonName)->transform()->localPosition().x, 0.0f);
    // The root is set 30 below the anchor's z: -20 - 30 = -50.
    EXPECT_FLOAT_EQ(popup->GetRoot()->transform()->localPosition().z, -50.0f);
    popup->Hide();
    // Hiding puts the default depth back, so a later Show without an anchor does not inherit the
    // old one.
    EXPECT_FLOAT_EQ(popup->GetRoot()->transform()->localPosition().z, P::kRootDepth);
    popup->Show(nullptr, "Both", nullptr, nullptr, 0);
    EXPECT_TRUE(Active(P::kCloseButtonName));
}

TEST_F(PromptPopupTest, MessageModeSendsTargetOnesMethodThenTargetTwos) {
    engine::GameObject* a = engine::GameObject::Create("A");
    auto* first = a->AddComponent<CPromptReceiver>();
    engine::GameObject* b = engine::GameObject::Create("B");
    auto* second = b->AddComponent<CPromptReceiver>();
    popup->ShowWithMessages("By message", a, "First", {}, P::kDefaultOptions, b, "Second", {}, P::kDefaultOptions);
    EXPECT_TRUE(popup->IsMessageMode());
    popup->OnConfirmClick();
    EXPECT_EQ(first->calls, std::vector<std::string>{"first"});
    EXPECT_EQ(second->calls, std::vector<std::string>{"second"});
    EXPECT_FALSE(popup->IsOpen());
    // A missing target or an empty method skips its message.
    popup->ShowWithMessage("One", a, "", {}, P::kDefaultOptions);
    popup->OnConfirmClick();
    EXPECT_EQ(first->calls.size(), 1u);
}

TEST_F(PromptPopupTest, TheModule19AutomaticModeDismissesItAfterASecond) {
    CModule19Controller* module19 = hub->GetModule19Controller();
    ASSERT_NE(module19, nullptr);
    CAccountSettings* data = module19->GetData();
    ASSERT_NE(data, nullptr);
    data->SetAutoMode(true, false);
    popup->Show(nullptr, "Automatic", nullptr, Record("close"), 0);
    EXPECT_TRUE(popup->GetAutoDismiss());
    EXPECT_FLOAT_EQ(popup->GetDismissDelay(), 1.0f);
    // 50 frames of 1/60 s make 0.83 s, short of the 1 s delay; the 15 after them bring it to
    // 65/60, about 1.08 s, which is past it.
    Frames(50, 1.0 / 60.0);
    EXPECT_TRUE(popup->IsOpen());
    Frames(15, 1.0 / 60.0);
    EXPECT_FALSE(popup->IsOpen());
    EXPECT_EQ(calls, std::vector<std::string>{"close"}) << "dismissed by its close";
    data->SetAutoMode(false, false);
    popup->Show(nullptr, "By hand", nullptr, nullptr, 0);
    EXPECT_FALSE(popup->GetAutoDismiss());
    EXPECT_FLOAT_EQ(popup->GetDismissDelay(), 0.0f);
}

TEST_F(PromptPopupTest, TheBagsNoticeAsksThroughThePopupAndItsConfirmBuysTheExpansion) {
    Session().SetCurrency1(100);
    std::vector<std::string> closes;
    // The callback holds closes by reference, so the list has to live until the confirm below has
    // run it.
    EXPECT_EQ(inventory->ShowNotice(false, nullptr, [&] { closes.push_back("closed"); }), 1);
    ASSERT_TRUE(popup->IsOpen());
    popup->OnConfirmClick();
    ASSERT_TRUE(FramesUntil([&] { return Sent(char(16)).size() == 1u; }, 0));
    // The braces make a string of two bytes, 16 and 2; round brackets would give sixteen
    // characters of value 2.
    EXPECT_EQ(Sent(char(16))[0], (std::string{16, 2}));
    EXPECT_EQ(closes, std::vector<std::string>{"closed"}) << "the caller's close runs after the confirm";
}

}  // namespace prompt_popup_test
