// The number entry popup: Open and Hide, the digit limit of the increment,
// the floor of the decrement, texts that do not parse, and the callbacks.

#include <gtest/gtest.h>

#include <string>

#include "engine/objects/GameObject.h"
#include "engine/objects/Transform.h"
#include "support/WorldFixture.h"
#include "toolkit/UIInput.h"
#include "toolkit/UILabel.h"
#include "ui/CImageButton.h"
#include "widgets/CNumberEntryPopup.h"

namespace {

using engine::GameObject;
using P = CNumberEntryPopup;

// Builds the popup's object by hand, with four buttons, a value label and an input as named
// children, and then works it through the buttons' own click actions. The value lives in the
// label's text: the step buttons read and rewrite it, and GetValue parses it. Tests can therefore
// set any starting value by writing the label.
class NumberEntryPopupTest : public testing_support::WorldFixture {
protected:
    void SetUp() override {
        GameObject* go = GameObject::Create("NumberPopup");
        for (std::string_view name :
             {P::kCancelButtonName, P::kConfirmButtonName, P::kIncrementButtonName, P::kDecrementButtonName})
            Child(go, name)->AddComponent<CImageButton>();
        label = Child(go, P::kValueLabelName)->AddComponent<UILabel>();
        input = Child(go, P::kInputName)->AddComponent<UIInput>();
        // The popup is added after its children and then given a frame, so they are all in place
        // whenever it looks them up by name.
        popup = go->AddComponent<CNumberEntryPopup>();
        Frame();
    }
    static GameObject* Child(GameObject* parent, std::string_view name) {
        GameObject* go = GameObject::Create(std::string(name));
        go->transform()->SetParent(parent->transform(), false);
        return go;
    }
    // Runs the stored click action directly, without any pointer input. The name must be that of a
    // child made in SetUp, as the lookup is not checked.
    void Press(std::string_view button) {
        GameObject* go = popup->transform()->Find(button)->gameObject();
        go->GetComponent<CImageButton>()->GetClickAction()();
    }

    P* popup = nullptr;
    UILabel* label = nullptr;
    UIInput* input = nullptr;
};

TEST_F(NumberEntryPopupTest, OpenStartsAt1AndHideLeaves0) {
    EXPECT_EQ(label->text(), "0");
    EXPECT_EQ(input->maxChars, 8);
    // Switched off first, so that the active state seen below can only come from Open.
    popup->gameObject()->SetActive(false);
    popup->Open({}, {});
    EXPECT_TRUE(popup->gameObject()->activeSelf());
    EXPECT_EQ(popup->GetValue(), 1);
    popup->Hide();
    EXPECT_FALSE(popup->gameObject()->activeSelf());
    EXPECT_EQ(label->text(), "0");
}

TEST_F(NumberEntryPopupTest, TheButtonsStepWithinEightDigitsAndNeverBelow0) {
    struct TCase {
        const char* before;
        std::string_view button;
        const char* after;
    };
    // A text that is not wholly a number counts as 0: "abc" steps up to "1", while "12x" is
    // already at the floor, so its text stays as it is. "-5" is likewise left alone and not raised
    // to 0. The limit is eight digits, so 99999999 stays, and so does the largest 32-bit value.
    const TCase cases[] = {
        {"41", P::kIncrementButtonName, "42"},
        {"99999998", P::kIncrementButtonName, "99999999"},
        {"99999999", P::kIncrementButtonName, "99999999"},  // nine digits would follow
        {"4294967295", P::kIncrementButtonName, "4294967295"},  // does not wrap to 0
        {"abc", P::kIncrementButtonName, "1"},
        {"1", P::kDecrementButtonName, "0"},
        {"0", P::kDecrementButtonName, "0"},
        {"-5", P::kDecrementButtonName, "-5"},
        {"12x", P::kDecrementButtonName, "12x"},
    };
    for (const TCase& c : cases) {
        label->set_text(c.before);
        Press(c.button);
        EXPECT_EQ(label->text(), c.after) << c.before << " " << c.button;
    }
    // The leading 7 is not taken on its own; the text has to be a number as a whole.
    label->set_text("7 apples");
    EXPECT_EQ(popup->GetValue(), 0);
}

TEST_F(NumberEntryPopupTest, ConfirmAndCancelCallTheirCallbackAndHide) {
    int confirmed = 0;
    int cancelled = 0;
    int valueSeen = -1;
    for (std::string_view button : {P::kConfirmButtonName, P::kCancelButtonName}) {
        // Both rounds pass both callbacks, so the final counts of one each show that a button
        // calls its own callback and not the other's.
        popup->Open(VoidCallback([&] {
                        ++confirmed;
                        valueSeen = popup->GetValue();
                    }),
                    VoidCallback([&] { ++cancelled; }));
        Press(P::kIncrementButtonName);
        Press(button);
        EXPECT_FALSE(popup->gameObject()->activeSelf());
        EXPECT_EQ(label->text(), "0");
    }
    EXPECT_EQ(confirmed, 1);
    EXPECT_EQ(cancelled, 1);
    // Open starts at 1 and one increment makes 2. The callback still reads 2, so it runs before
    // the popup puts its label back to 0.
    EXPECT_EQ(valueSeen, 2);
}

}  // namespace
