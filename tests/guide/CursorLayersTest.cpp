// The cursor layers: of the requested cursors the deepest shows and the
// system cursor hides while one does; a release brings the next one back;
// names never registered change nothing; while the UI manager's editor is
// docked in mode 1 a request is stored as a release.

#include <gtest/gtest.h>

#include "core/AppGlobals.h"
#include "engine/objects/Errors.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Transform.h"
#include "engine/platform/Screen.h"
#include "events/CEventEditorPanel.h"
#include "events/CEventManager.h"
#include "guide/CCursorLayers.h"
#include "guide/CPointerFollow.h"
#include "support/WorldFixture.h"
#include "toolkit/UISprite.h"
#include "ui/CWindowHost.h"

using engine::GameObject;

namespace {

// Each test starts with cleared globals, a window host and a cursor layers component that have
// been through one frame. The host is kept because registered cursors are expected to hang below
// it.
class CursorLayersTest : public testing_support::WorldFixture {
  protected:
    void SetUp() override {
        // Cleared before any object is made and again in TearDown, so that neither an earlier test
        // nor this one leaves its globals to the next.
        AppGlobals::Clear();
        host = GameObject::Create("UI Root")->AddComponent<CWindowHost>();
        layers = GameObject::Create("Hub")->AddComponent<CCursorLayers>();
        Frame();
    }
    void TearDown() override { AppGlobals::Clear(); }

    // The object gets its sprite and depth before it is registered. Its name is the key that Show,
    // SetRequested and FindLayer take afterwards.
    GameObject* MakeCursor(const std::string& name, int depth) {
        GameObject* go = GameObject::Create(name);
        go->AddComponent<UISprite>()->set_depth(depth);
        layers->Register(go);
        return go;
    }

    CWindowHost* host = nullptr;
    CCursorLayers* layers = nullptr;
};

TEST_F(CursorLayersTest, TheDeepestRequestedCursorShowsAndReleasingItShowsTheNext) {
    GameObject* low = MakeCursor("Low", 5);
    GameObject* high = MakeCursor("High", 9);
    EXPECT_FALSE(low->activeSelf()) << "a registered cursor starts hidden";
    EXPECT_EQ(low->transform()->parent(), host->transform());
    EXPECT_EQ(low->transform()->localPosition().z, CCursorLayers::kCursorZ);
    EXPECT_NE(low->GetComponent<CPointerFollow>(), nullptr);
    EXPECT_TRUE(engine::Screen::showCursor());

    struct Step {
        const char* name;
        bool request;
        bool lowShown, highShown, systemShown;
    };
    // The rows run in order on the same two cursors, each starting from what the row before left.
    // With depths 5 and 9, requesting Low and then High shows High alone. Releasing High brings
    // Low back without a new request, because Low's own request was kept while it was covered.
    const Step steps[] = {
        {"Low", true, true, false, false},
        {"High", true, false, true, false},
        {"High", false, true, false, false},
        {"Low", false, false, false, true},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(std::string(s.name) + (s.request ? " requested" : " released"));
        layers->SetRequested(s.name, s.request);
        EXPECT_EQ(low->activeSelf(), s.lowShown);
        EXPECT_EQ(high->activeSelf(), s.highShown);
        EXPECT_EQ(engine::Screen::showCursor(), s.systemShown);
    }

    layers->Show("Low");
    layers->Show("High");
    // Both cursors are requested here, though High alone is visible. HideAll has to withdraw the
    // requests as well as hide the objects; a request left behind on Low would bring Low up.
    layers->HideAll();
    EXPECT_FALSE(low->activeSelf());
    EXPECT_FALSE(high->activeSelf());
    EXPECT_FALSE(CCursorLayers::FindLayer("High")->requested);
    EXPECT_TRUE(engine::Screen::showCursor());
}

TEST_F(CursorLayersTest, UnknownNamesChangeNothingAndANameRegistersOnce) {
    GameObject* cursor = MakeCursor("Hand", 3);
    layers->Show("Hand");
    // Asked for while Hand is showing, so any effect of the unknown name would be seen as Hand
    // hidden or the system cursor back.
    layers->Show("Never registered");
    EXPECT_TRUE(cursor->activeSelf());
    EXPECT_FALSE(engine::Screen::showCursor());
    EXPECT_THROW(layers->Register(GameObject::Create("Hand")), engine::ArgumentError);
    EXPECT_TRUE(cursor->activeSelf()) << "the refused copy leaves the first alone";
    // Neither a name without an object nor a null object is an error: these two calls pass by
    // returning without an exception.
    layers->RegisterByName("nothing of that name");
    layers->Register(nullptr);
}

TEST_F(CursorLayersTest, WhileTheEditorIsDockedInModeOneARequestHidesTheCursor) {
    GameObject* cursor = MakeCursor("Hand", 3);
    auto* manager =
        GameObject::Create(std::string(CEventManager::kObjectName))->AddComponent<CEventManager>();
    Frame();
    manager->gameObject()->AddComponent<CEventEditorPanel>()->SetDock(1);
    // The mode has to be in force before Show, since outside it the same call makes the cursor
    // visible.
    ASSERT_TRUE(AppGlobals::IsUIModeOne());
    layers->Show("Hand");
    EXPECT_FALSE(cursor->activeSelf());
    // The request is not put off until the editor is undocked: the layer itself is stored as not
    // requested.
    EXPECT_FALSE(CCursorLayers::FindLayer("Hand")->requested);
    EXPECT_TRUE(engine::Screen::showCursor());
}

}  // namespace
