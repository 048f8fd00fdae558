// The world marker list binds to a target's root widget and its marker
// sprites, places the root under another object and shows one marker.

#include <gtest/gtest.h>

#include "../core/CoreFixture.h"
#include "toolkit/UISprite.h"
#include "toolkit/UIWidget.h"
#include "widgets/CPairQueue.h"
#include "widgets/CSlotTriple.h"
#include "widgets/CWorldMarkerList.h"

namespace {

// Most of these tests bind a CWorldMarkerList to a target built by Target and then read the active
// flags, parent and position of the target's own objects. Bind has to come first, because the show
// and place calls act on the root and markers it found. Markers are numbered from 1, and 0 stands
// for none. The last test needs no target: it checks how CPairQueue packs and orders its pairs and
// what CSlotTriple stores.
class WorldMarkerListTest : public CoreFixture {
protected:
    // A target with its root widget and the listed markers under the path prefix.
    engine::GameObject* Target(std::initializer_list<const char*> markers) {
        engine::GameObject* target = engine::GameObject::Create("Target");
        target->AddComponent<UIWidget>();
        // The tests bind without setting a path, so this name has to agree with the list's default
        // path prefix.
        engine::GameObject* folder = engine::GameObject::Create("Markers");
        folder->transform()->SetParent(target->transform(), false);
        for (const char* name : markers) {
            engine::GameObject* marker = engine::GameObject::Create(name);
            marker->transform()->SetParent(folder->transform(), false);
            marker->AddComponent<UISprite>();
        }
        return target;
    }
    // Reads the object's own flag, which does not tell whether the root above it is hidden.
    static bool Active(const UISprite* s) { return s->gameObject()->activeSelf(); }
};

TEST_F(WorldMarkerListTest, BindIsTrueOnlyWhenTheLastMarkerIsFound) {
    auto* list = engine::GameObject::Create("List")->AddComponent<CWorldMarkerList>();
    EXPECT_FALSE(list->Bind(nullptr));
    EXPECT_FALSE(list->Bind(Target({"Selected"}))) << "the last marker child is missing";
    // A failed Bind still keeps what it found: marker 1 is set although the result was false.
    EXPECT_NE(list->GetMarker(1), nullptr);
    EXPECT_EQ(list->GetMarker(2), nullptr);

    // A new list, so that success cannot rest on the marker kept from the failed Bind above.
    auto* fresh = engine::GameObject::Create("List2")->AddComponent<CWorldMarkerList>();
    EXPECT_TRUE(fresh->Bind(Target({"Selected", "Locked"})));
    engine::GameObject* bare = engine::GameObject::Create("Bare");
    auto* noRoot = engine::GameObject::Create("List3")->AddComponent<CWorldMarkerList>();
    EXPECT_FALSE(noRoot->Bind(bare));
}

TEST_F(WorldMarkerListTest, SetShownShowsOneMarkerAndNumberZeroHidesThemAllYetSetsTheRoot) {
    auto* list = engine::GameObject::Create("List")->AddComponent<CWorldMarkerList>();
    engine::GameObject* target = Target({"Selected", "Locked"});
    ASSERT_TRUE(list->Bind(target));
    struct TCase {
        bool shown;
        int number;
        bool first, second;
    };
    // The cases run in order on one list, so each also checks that the one before is undone:
    // showing marker 2 must hide marker 1. The last two differ only in the root, which follows the
    // shown flag even when no marker is chosen.
    for (const TCase c : {TCase{true, 1, true, false}, {true, 2, false, true}, {false, 0, false, false},
                          {true, 0, false, false}}) {
        SCOPED_TRACE(c.number);
        list->SetShown(c.shown, c.number);
        EXPECT_EQ(Active(list->GetMarker(1)), c.first);
        EXPECT_EQ(Active(list->GetMarker(2)), c.second);
        EXPECT_EQ(target->activeSelf(), c.shown);
    }
    list->ShowFirst(true);
    EXPECT_TRUE(Active(list->GetMarker(1)));
    list->SetVisible(false);
    EXPECT_FALSE(target->activeSelf());
}

TEST_F(WorldMarkerListTest, PlaceMovesTheRootUnderTheParentKeepingItsDepth) {
    auto* list = engine::GameObject::Create("List")->AddComponent<CWorldMarkerList>();
    engine::GameObject* target = Target({"Selected", "Locked"});
    target->transform()->set_localPosition({12, 34, -7});
    ASSERT_TRUE(list->Bind(target));
    engine::GameObject* parent = engine::GameObject::Create("Slot");
    // A parent away from the origin shows that the root takes the parent's place instead of
    // keeping its own world position: x and y become 0 locally, and only z stays at -7.
    parent->transform()->set_localPosition({100, 50, 0});
    list->Place(nullptr);
    EXPECT_EQ(target->transform()->parent(), nullptr);
    list->Place(parent);
    EXPECT_EQ(target->transform()->parent(), parent->transform());
    EXPECT_EQ(target->transform()->localPosition(), engine::Vector3(0, 0, -7));
}

TEST_F(WorldMarkerListTest, PrefixesKeepTheirTextAgainstAnEmptyOne) {
    auto* list = engine::GameObject::Create("List")->AddComponent<CWorldMarkerList>();
    list->SetPrefix("");
    EXPECT_EQ(list->GetPrefix(), CWorldMarkerList::kDefaultPrefix);
    list->SetPrefix("Pin");
    EXPECT_EQ(list->GetPrefix(), "Pin");
    list->SetPathPrefix("");
    // The prefix is "Pin" by now and both markers are still found, so that prefix takes no part in
    // the lookup.
    EXPECT_TRUE(list->Bind(Target({"Selected", "Locked"}))) << "the path prefix is kept";
}

TEST_F(WorldMarkerListTest, ThePairQueuePacksTheFirstValueLowAndTheSecondHigh) {
    auto* queue = engine::GameObject::Create("Queue")->AddComponent<CPairQueue>();
    EXPECT_FALSE(queue->HasAny());
    // An empty queue peeks as 0, the same value a pair of zeros would pack to, so HasAny is the
    // way to test for emptiness. Popping it does nothing.
    EXPECT_EQ(queue->PeekFront(), 0u);
    queue->PopFront();
    queue->Push(5, 2);
    queue->Push(0xFFFF, 1);
    Frame();
    ASSERT_TRUE(queue->HasAny()) << "pairs pushed before the start are kept";
    // The pair (5, 2) packs as 2 * 65536 + 5, or 0x00020005. It was pushed first and comes out
    // first.
    EXPECT_EQ(queue->PeekFront() >> 16, 2u);
    EXPECT_EQ(queue->PeekFront() & 0xFFFFu, 5u);
    queue->PopFront();
    EXPECT_EQ(queue->PeekFront(), 0x0001FFFFu);
    queue->PopFront();
    EXPECT_FALSE(queue->HasAny());

    CSlotTriple triple;
    triple.Set(3, 65535, -9);
    EXPECT_EQ(triple.GetSlotNumber(), 3);
    // 65535 comes back as itself and not as -1, so this value is read as unsigned, while the
    // 32-bit one keeps its sign.
    EXPECT_EQ(triple.GetValue16(), 65535);
    EXPECT_EQ(triple.GetValue32(), -9);
    triple.Clear();
    EXPECT_EQ(triple.GetValue32(), 0);
}

}  // namespace
