// A clicked control plays the sound its window and its name (without digits
// and copy marker) are given in the click sound table.

#include <gtest/gtest.h>

#include "../core/CoreFixture.h"
#include "assets/CBundleCache.h"
#include "assets/sound/CAudioClipStore.h"
#include "assets/sound/CSoundManager.h"
#include "assets/sound/CUiClickSounds.h"
#include "engine/bundles/BundleWriter.h"
#include "data/CTableRegistry.h"
#include "data/tables/CClickSoundTable.h"
#include "engine/objects/GameObject.h"
#include "player/CUIClickSound.h"
#include "support/PumpRequests.h"
#include "support/SilentWave.h"
#include "support/TableBundles.h"
#include "toolkit/UIButtonMessage.h"
#include "toolkit/UIEventListener.h"

namespace {

class UIClickSoundTest : public CoreFixture {
protected:
    void SetUp() override {
        mc = MakeMainController();
        ASSERT_NE(mc->GetTableRegistry(), nullptr);
        table = mc->GetTableRegistry()->gameObject()->AddComponent<CClickSoundTable>();
        sounds = engine::GameObject::Create("Sounds")->AddComponent<CUIClickSound>();
    }

    // A sound bundle of one clip of that name, kept as a finished download leaves it.
    void KeepClip(const std::string& name) {
        engine::BundleWriter writer;
        writer.Add(name, "AudioClip", testing_support::SilentWave(400));
        auto request = testing_support::LoadedBundle(writer, dataDir.path() / (name + ".bundle"));
        ASSERT_NE(request, nullptr);
        mc->GetBundleCache()->Add(name, request, CAudioClipStore::kKindSound);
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

TEST_F(UIClickSoundTest, AButtonClickPlaysTheTablesSoundThroughTheSoundManager) {
    table->SetSoundName("Shopbtn_buy", "coin");
    KeepClip("coin");
    CSoundManager* manager = mc->GetSoundManager();
    ASSERT_NE(manager, nullptr);

    ASSERT_TRUE(static_cast<bool>(UIButtonMessage::clickHook));
    engine::GameObject* button = Chain({"UI Root", "Shop", "btn_buy"});
    UIButtonMessage::clickHook(button);
    EXPECT_TRUE(manager->IsPlaying("coin"));

    // With its component gone a click plays nothing more.
    Seconds(1.0);
    ASSERT_FALSE(manager->IsPlaying("coin"));
    engine::Object::DestroyImmediate(sounds->gameObject());
    UIButtonMessage::clickHook(button);
    EXPECT_FALSE(manager->IsPlaying("coin"));
}

// The hub's click sounds play for elements of its screens, under the UI root only.
TEST_F(UIClickSoundTest, TheHubsClickSoundsPlayForElementsUnderTheUIRoot) {
    CManagerHub* hub = MakeHub();
    ASSERT_NE(hub->GetUiClickSounds(), nullptr);
    ASSERT_NE(hub->GetComponent<CUIClickSound>(), nullptr) << "the hub carries the click sound component";
    table->SetSoundName("Shopbtn_buy", "coin");
    table->SetSoundName("Topbtn_buy", "coin");
    KeepClip("coin");

    hub->GetUiClickSounds()->PlayFor(Chain({"Top", "Mid", "btn_buy"}));
    EXPECT_FALSE(mc->GetSoundManager()->IsPlaying("coin")) << "outside the UI root";
    hub->GetUiClickSounds()->PlayFor(Chain({"UI Root", "Shop", "Panel", "btn_buy2"}));
    EXPECT_TRUE(mc->GetSoundManager()->IsPlaying("coin"));
}

// The table's rows arrive with the table bundle.
TEST_F(UIClickSoundTest, TheTableReadsItsRowsFromTheTableBundle) {
    engine::Object::DestroyImmediate(table);
    CTableRegistry* registry = mc->GetTableRegistry();
    testing_support::DeliverTableBundle(
        registry, dataDir.path(), "tables",
        {{std::string(CClickSoundTable::kTableName),
          R"(3
[{"key":"Shopbtn_buy","sound":"coin"},{"key":"Shopbtn_buy","sound":"later"},{"key":"Bagbtn_","sound":"tick"}])"}});
    CClickSoundTable* loaded = CUIClickSound::GetSoundTable();
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->GetSoundName("Shopbtn_buy"), "coin") << "the first row of a key is kept";
    EXPECT_EQ(loaded->GetSoundName("Bagbtn_"), "tick");
    EXPECT_EQ(loaded->GetSoundName("Elsewhere"), "");
}

// The second click component plays through the same static hook, and a
// component given this one's callback plays on its own clicks; a listener on
// an object with a button message keeps its own callback.
TEST_F(UIClickSoundTest, ListenersAndAttachedComponentsPlayTheTablesSound) {
    table->SetSoundName("Shopbtn_buy", "coin");
    KeepClip("coin");
    CSoundManager* manager = mc->GetSoundManager();
    engine::GameObject* button = Chain({"UI Root", "Shop", "btn_buy"});
    auto clickAndStop = [&](auto&& click) {
        click();
        const bool played = manager->IsPlaying("coin");
        Seconds(1.0);
        return played;
    };
    UIEventListener* listener = UIEventListener::Get(button);
    EXPECT_TRUE(clickAndStop([&] { listener->OnClick(); }));

    const auto hook = UIButtonMessage::clickHook;
    const auto listenerHook = UIEventListener::clickHook;
    UIButtonMessage::clickHook = nullptr;
    UIEventListener::clickHook = nullptr;
    auto* message = button->AddComponent<UIButtonMessage>();
    EXPECT_FALSE(clickAndStop([&] { message->OnClick(); })) << "no hook, no callback";
    sounds->AttachTo(message);
    EXPECT_TRUE(clickAndStop([&] { message->OnClick(); }));
    sounds->AttachTo(listener);
    EXPECT_FALSE(clickAndStop([&] { listener->OnClick(); })) << "the button message plays for this object";
    engine::Object::DestroyImmediate(message);
    sounds->AttachTo(listener);
    EXPECT_TRUE(clickAndStop([&] { listener->OnClick(); }));
    UIButtonMessage::clickHook = hook;
    UIEventListener::clickHook = listenerHook;
}

}  // namespace
