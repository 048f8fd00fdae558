/*
 * Opens, closes and stacks windows by class name and checks which calls the framework makes on
 * them, whether their roots exist and where they stand in depth. The test windows append their
 * calls to one static list, so a whole sequence can be compared at once. The fixture writes a
 * small prefab per class into the test's data folder and points the resource root there, so
 * opening a window loads a real file. Depth is read as the root's local z, where a lower value is
 * further in front.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <stdexcept>

#include "UiFixture.h"
#include "engine/io/Resources.h"
#include "ui/CWindowHost.h"
#include "ui/CWindowRegistry.h"
#include "toolkit/UIDragObject.h"
#include "toolkit/UIPanel.h"
#include "ui/CPanelRegistry.h"
#include "ui/CUiRegistries.h"
#include "ui/CWindowBase.h"

using namespace engine;

// Windows that record what the framework asks of them.
class TestWindowBase : public CWindowBase {
    ENGINE_COMPONENT(TestWindowBase, CWindowBase)
public:
    static std::vector<std::string> calls;
    void BindEvents() override {
        // TypeName gives the concrete class, so this one override logs WinA.Bind or WinB.Bind as
        // the case may be.
        calls.push_back(std::string(TypeName()) + ".Bind");
        CWindowBase::BindEvents();
    }
    void ApplyOpenMode(std::int32_t mode) override {
        // Only records the mode; unlike the other overrides it does not pass the call on to the
        // base.
        calls.push_back(std::string(TypeName()) + ".Mode" + std::to_string(mode));
    }
    void Show() override {
        calls.push_back(std::string(TypeName()) + ".Show");
        CWindowBase::Show();
    }
    void Close() override {
        calls.push_back(std::string(TypeName()) + ".Close");
        CWindowBase::Close();
    }
};
std::vector<std::string> TestWindowBase::calls;
ENGINE_REGISTER(TestWindowBase);

class WinA : public TestWindowBase {
    ENGINE_COMPONENT(WinA, TestWindowBase)
};
ENGINE_REGISTER(WinA);
class WinB : public TestWindowBase {
    ENGINE_COMPONENT(WinB, TestWindowBase)
};
ENGINE_REGISTER(WinB);
class WinC : public TestWindowBase {
    ENGINE_COMPONENT(WinC, TestWindowBase)
};
ENGINE_REGISTER(WinC);

// A window whose Show fails.
class BrokenWindow : public CWindowBase {
    ENGINE_COMPONENT(BrokenWindow, CWindowBase)
public:
    void Show() override { throw std::runtime_error("no widgets"); }
};
ENGINE_REGISTER(BrokenWindow);

namespace {

// Written into the prefabs as their z. The rearmost window keeps it, and each place further
// forward subtracts 2.
constexpr float kBaseZ = -20.0f;

class WindowRegistryTest : public UiFixture {
protected:
    // The resource root is saved in the initialiser list, before the body replaces it, so that the
    // destructor can put it back. The call list is static too and may still hold an earlier test's
    // entries.
    WindowRegistryTest() : savedRoot(Resources::root()) {
        TestWindowBase::calls.clear();
        std::filesystem::create_directories(dataDir.path() / "UI");
        for (const char* name : {"WinA", "WinB", "WinC", "BrokenWindow"}) WritePrefab(name, true);
        // Without the drag object a root can be shown but gets no place in the depth stack.
        WritePrefab("Loose", false);
        Resources::SetRoot(dataDir.path());
        hostObject = GameObject::Create("UI Root");
        hostObject->AddComponent<CWindowHost>();
        registry = AppGlobals::GetWindowRegistry();
    }
    ~WindowRegistryTest() override { Resources::SetRoot(savedRoot); }

    void WritePrefab(const std::string& name, bool draggable) {
        std::ofstream out(dataDir.path() / "UI" / (name + ".prefab"));
        out << R"({"name":")" << name << R"(","transform":{"position":[0,0,)" << kBaseZ
            << R"(]},"components":[{"type":"UIPanel"})" << (draggable ? R"(,{"type":"UIDragObject"})" : "")
            << "]}";
    }

    // Finds the first live window of the class anywhere in the world, or null. The list may
    // contain empty slots and destroyed objects, so both are skipped before a component is asked
    // for.
    template <class T>
    T* Window() const {
        for (const auto& go : world->objects())
            if (go && !go->IsDestroyed())
                if (T* w = go->GetComponent<T>()) return w;
        return nullptr;
    }
    // The window must have a root: after a destroying close GetRoot is null and this must not be
    // called.
    float Z(const CWindowBase* w) const { return w->GetRoot()->transform()->localPosition().z; }

    std::filesystem::path savedRoot;
    GameObject* hostObject = nullptr;
    CWindowRegistry* registry = nullptr;
};

TEST_F(WindowRegistryTest, WindowsOpenedByClassNameAreBoundShownAndStackedInTheOrderOpened) {
    ASSERT_NE(registry, nullptr);
    registry->Open("WinA");
    Frame();
    registry->Open("WinB");
    registry->Open("WinC");  // in the same frame as B: still in front of it
    auto* a = Window<WinA>();
    auto* b = Window<WinB>();
    auto* c = Window<WinC>();
    ASSERT_TRUE(a && b && c);
    for (CWindowBase* w : {static_cast<CWindowBase*>(a), static_cast<CWindowBase*>(b), static_cast<CWindowBase*>(c)}) {
        ASSERT_NE(w->GetRoot(), nullptr);
        EXPECT_TRUE(w->IsShown());
        EXPECT_EQ(w->GetRoot()->name(), w->TypeName());
        EXPECT_EQ(w->GetRoot()->transform()->parent(), hostObject->transform());
        EXPECT_EQ(w->GetHost(), w->gameObject());
    }
    EXPECT_EQ(Z(a), kBaseZ);
    EXPECT_EQ(Z(b), kBaseZ - 2.0f);
    EXPECT_EQ(Z(c), kBaseZ - 4.0f);
    const std::vector<std::string> opening = {"WinA.Bind", "WinA.Show", "WinB.Bind", "WinB.Show", "WinC.Bind",
                                              "WinC.Show"};
    EXPECT_EQ(TestWindowBase::calls, opening) << "bound once, shown by the stack's push, no mode";

    // Opening the first again brings it to the front.
    registry->Open("WinA");
    // A goes from -20 to the front at -24, and the others close the gap: B from -22 to -20, C from
    // -24 to -22.
    EXPECT_EQ(Z(a), kBaseZ - 4.0f);
    EXPECT_EQ(Z(b), kBaseZ);
    EXPECT_EQ(Z(c), kBaseZ - 2.0f);
}

TEST_F(WindowRegistryTest, ClosingPopsRunsTheCloseCallbackAndReleasesTheRoot) {
    registry->Open("WinA");
    registry->Open("WinB");
    auto* a = Window<WinA>();
    auto* b = Window<WinB>();
    GameObject* root = b->GetRoot();
    const auto rootId = root->GetInstanceID();
    // Tells whether the object still exists without touching it; the raw pointer must not be used
    // once the frame below has passed.
    Ref<GameObject> rootRef(root);
    TestWindowBase::calls.clear();

    registry->CloseWindow("WinB");
    EXPECT_EQ(TestWindowBase::calls, std::vector<std::string>{"WinB.Close"});
    // Only the root is given up. The window component sits on another object, so b stays valid and
    // can be opened again below.
    EXPECT_EQ(b->GetRoot(), nullptr) << "destroy-on-close";
    EXPECT_FALSE(b->IsShown());
    EXPECT_FALSE(registry->IsShown("WinB"));
    EXPECT_FALSE(root->activeSelf());
    Frame();
    EXPECT_FALSE(rootRef.get()) << "destroyed at the end of the frame";
    EXPECT_EQ(Z(a), kBaseZ - 0.0f) << "the other keeps its place";

    // The next open loads a fresh root and stacks it again.
    registry->Open("WinB");
    ASSERT_NE(b->GetRoot(), nullptr);
    // Compares ids, not addresses, because a new object may be placed where the old one was.
    EXPECT_NE(b->GetRoot()->GetInstanceID(), rootId);
    EXPECT_TRUE(b->IsShown());
    EXPECT_EQ(Z(b), kBaseZ - 2.0f);
}

TEST_F(WindowRegistryTest, AWindowKeptOnCloseIsOnlyHiddenAndItsBaseZRestored) {
    registry->Open("WinA");
    registry->Open("WinB");
    auto* b = Window<WinB>();
    b->SetDestroyOnClose(false);
    GameObject* root = b->GetRoot();
    registry->CloseAllShown();
    EXPECT_EQ(b->GetRoot(), root);
    EXPECT_FALSE(root->activeSelf());
    // B stood at -22 in front of A; closing puts the prefab's -20 back, so a later open does not
    // start from a shifted value.
    EXPECT_EQ(Z(b), kBaseZ);
    EXPECT_EQ(Window<WinA>()->GetRoot(), nullptr);
    b->Close();
    EXPECT_EQ(b->GetRoot(), root) << "a second close changes nothing";
}

TEST_F(WindowRegistryTest, AWindowTheHubHoldsStaysThroughTheCloseAllsAndClosesByName) {
    registry->Open("WinA");
    registry->Open("WinB");
    registry->SetHeldByHub("WinB");
    registry->SetHeldByHub("NoSuchWindow");  // names no entry: nothing happens
    auto* b = Window<WinB>();
    registry->CloseAllShown();
    EXPECT_EQ(Window<WinA>()->GetRoot(), nullptr);
    ASSERT_NE(b->GetRoot(), nullptr);
    EXPECT_TRUE(b->IsShown());
    EXPECT_TRUE(registry->IsShown("WinB"));
    registry->Open("WinC");
    // The exception names C's root, so B is spared by the hub's hold alone.
    registry->CloseAllShownExcept(Window<WinC>()->GetRoot());
    EXPECT_TRUE(b->IsShown()) << "another window's opening leaves it too";
    // The hold applies to the close-all calls; a close by name still goes through.
    registry->CloseWindow("WinB");
    EXPECT_EQ(b->GetRoot(), nullptr);
    EXPECT_FALSE(registry->IsShown("WinB"));
}

TEST_F(WindowRegistryTest, AnOpenModeIsAppliedOnceAfterBinding) {
    // The mode falls between binding and showing, so the window is already bound when it arrives
    // and not yet shown.
    registry->OpenWindow("WinA", 3);
    EXPECT_EQ(TestWindowBase::calls, (std::vector<std::string>{"WinA.Bind", "WinA.Mode3", "WinA.Show"}));
    EXPECT_EQ(Window<WinA>()->openMode, 3);
}

TEST_F(WindowRegistryTest, RequestOpenAsksTheRegistryOnlyWithoutRoot) {
    // The component exists before anything is opened. The registry has to find and use this one:
    // if it made a second WinA, the root would go there and a would stay without.
    auto* a = GameObject::Create("Carrier")->AddComponent<WinA>();
    a->RequestOpen();
    ASSERT_NE(a->GetRoot(), nullptr) << "loaded through the registry, found where it was";
    EXPECT_TRUE(a->IsShown());
    EXPECT_EQ(TestWindowBase::calls, (std::vector<std::string>{"WinA.Bind", "WinA.Show"}));

    // Hiding this way keeps the root, so the next request finds it and goes straight to Show, with
    // no second Bind.
    a->SetShown(false);
    TestWindowBase::calls.clear();
    a->RequestOpen();
    EXPECT_EQ(TestWindowBase::calls, std::vector<std::string>{"WinA.Show"}) << "shown directly";
    EXPECT_TRUE(a->IsShown());
}

TEST_F(WindowRegistryTest, AnErrorInAWindowIsLoggedOnceAndGoesNoFurther) {
    auto* w = GameObject::Create("Carrier")->AddComponent<BrokenWindow>();
    registry->Open("BrokenWindow");
    ASSERT_NE(w->GetRoot(), nullptr);
    // Opening may already have logged the failing Show, so the console is emptied and only the
    // request below is counted.
    console.clear();
    w->SetShown(false);
    w->RequestOpen();
    int lines = 0;
    for (const auto& line : console) lines += line.find("no widgets") != std::string::npos ? 1 : 0;
    EXPECT_EQ(lines, 1);
}

TEST_F(WindowRegistryTest, UnknownNamesAndRootlessWindowsAreReportedNotFatal) {
    registry->Open("NoSuchWindow");
    EXPECT_TRUE(ConsoleHas("NoSuchWindow"));
    EXPECT_FALSE(registry->IsShown("WinZ"));
    // There is nothing to compare for these two calls; they pass by returning without an exception
    // while no window is open.
    registry->CloseWindow("NoSuchWindow");
    registry->HideAll();
}

TEST_F(WindowRegistryTest, AWindowWithoutTheDragObjectIsShownButNeverPlacedInDepth) {
    registry->Open("WinA");
    // Loads the root through the host, past the registry, so no window class is involved and the
    // stack alone decides what happens to it.
    GameObject* loose = AppGlobals::GetWindowHost()->LoadRoot("Loose");
    ASSERT_NE(loose, nullptr);
    auto* panel = loose->GetComponent<UIPanel>();
    int shows = 0;
    panel->set_showCallback([&] { ++shows; });
    AppGlobals::AddToWindowStack(loose);
    EXPECT_TRUE(loose->activeSelf());
    EXPECT_EQ(shows, 1);
    // As a stacked window in front of A it would be at -22; it keeps -20 instead.
    EXPECT_EQ(loose->transform()->localPosition().z, kBaseZ);
    EXPECT_EQ(Z(Window<WinA>()), kBaseZ) << "alone in the stack";
}

TEST_F(WindowRegistryTest, ASecondWindowOfTheSameNameNeverMovesTheFirst) {
    auto make = [](float z) {
        GameObject* go = GameObject::Create("Popup");
        go->AddComponent<UIPanel>();
        go->AddComponent<UIDragObject>();
        go->transform()->set_localPosition(Vector3(0, 0, z));
        return go;
    };
    GameObject* first = make(-10.0f);
    GameObject* other = make(-30.0f);
    GameObject* third = make(-50.0f);
    CWindowDepthStack& stack = CUiRegistries::GetPanelRegistry().depthStack();
    stack.Add(first);
    stack.Add(third);
    AppGlobals::AddToWindowStack(first);
    AppGlobals::AddToWindowStack(third);
    EXPECT_EQ(first->transform()->localPosition().z, -10.0f);
    // The offset is taken from the window's own base: second place gives -50 - 2 = -52, regardless
    // of the first window's -10.
    EXPECT_EQ(third->transform()->localPosition().z, -52.0f);

    // `other` shares the name but was never registered: pushing it shows it
    // and leaves the registered windows where they are.
    AppGlobals::AddToWindowStack(other);
    EXPECT_TRUE(other->activeSelf());
    EXPECT_EQ(stack.GetEntry(other), nullptr);
    EXPECT_EQ(first->transform()->localPosition().z, -10.0f);
    EXPECT_EQ(third->transform()->localPosition().z, -52.0f);

    // Once it loses its drag-object component, a window drops out of the stack.
    Object::DestroyImmediate(third->GetComponent<UIDragObject>());
    // DestroyImmediate acts at once, and neither a frame nor another stack call lies in between,
    // so the entry must be gone by the time it is asked for.
    EXPECT_EQ(stack.GetEntry(third), nullptr);
    AppGlobals::RemoveFromWindowStack(first);
    // Removal hides the window and leaves it at its own base z.
    EXPECT_EQ(first->transform()->localPosition().z, -10.0f);
    EXPECT_FALSE(first->activeSelf());
}

}  // namespace
