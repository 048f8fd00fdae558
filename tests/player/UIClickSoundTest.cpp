// A clicked control plays the sound its window and its name (without digits
// and copy marker) are given in the click sound table.

#include <gtest/gtest.h>

#include "../core/CoreFixture.h"
#include "data/CTableRegistry.h"
#include "data/tables/CClickSoundTable.h"
#include "engine/objects/GameObject.h"
#include "player/CUIClickSound.h"
#include "toolkit/UIButtonMessage.h"

namespace {

class UIClickSoundTest : public CoreFixture {
protected:
    void SetUp() override {
        mc = MakeMainController();
        ASSERT_NE(mc->GetTableRegistry(), nullptr);
        table = mc->GetTableRegistry()->gameObject()->AddComponent<CClickSoundTable>();
        sounds = engine::GameObject::Create("Sounds")->AddComponent<CUIClickSound>();
    }

    // Each name a child of the one before; returns the last.
    static engine::GameObject* Chain(std::initializer_list<const char*> names) {
        engine::GameObject* parent = nullptr;
        for (const char* name : names) {
            engine::GameObject* go = engine::GameObject::Create(name);
            if (parent) go->transform()->SetParent(parent->transform());
            parent = go;
        }
        return parent;
    }

    CMainController* mc = nullptr;
    CClickSoundTable* table = nullptr;
    CUIClickSound* sounds = nullptr;
};

TEST_F(UIClickSoundTest, ControlsThatDifferInDigitsShareAKeyAndItsSound) {
    table->SetSoundName("Shopbtn_buy", "coin");
    table->SetSoundName("Topbtn_", "tick");
    struct TCase {
        engine::GameObject* clicked;
        const char* key;
        const char* sound;
    } const cases[] = {
        {Chain({"UI Root", "Shop", "Panel", "btn_buy3(Clone)"}), "Shopbtn_buy", "coin"},
        {Chain({"UI Root", "Shop", "btn_buy12"}), "Shopbtn_buy", "coin"},
        {Chain({"UI Root", "Shop", "btn_buy_"}), "Shopbtn_buy", "coin"},
        {Chain({"Top", "Mid", "btn_7_"}), "Topbtn_", "tick"},  // outside the container: the topmost ancestor
        {Chain({"UI Root", "Bag", "btn_buy"}), "Bagbtn_buy", ""},
        {Chain({"Alone1"}), "Alone1Alone", ""},  // its own root; only the control part loses digits
    };
    for (const TCase& c : cases) {
        EXPECT_EQ(CUIClickSound::KeyOf(c.clicked), c.key);
        EXPECT_EQ(sounds->OnClick(c.clicked), c.sound) << c.key;
    }
    EXPECT_EQ(sounds->OnClick(nullptr), "");
}

TEST_F(UIClickSoundTest, EveryButtonClickReachesTheComponent) {
    EXPECT_TRUE(static_cast<bool>(UIButtonMessage::clickHook));
    engine::Object::DestroyImmediate(sounds->gameObject());
    engine::GameObject* button = Chain({"UI Root", "Shop", "btn_buy"});
    UIButtonMessage::clickHook(button);  // its component is gone: nothing happens
}

}  // namespace
