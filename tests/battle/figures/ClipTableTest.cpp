// The clip table: loading rows from a table text, the first of two rows of
// one name, independent copies, the effect lists per clip and rows that
// claim more frames than they hold.

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "battle/figures/CClipPool.h"
#include "battle/figures/CClipTable.h"
#include "battle/figures/CSceneObjectController.h"
#include "core/CManagerHub.h"
#include "data/DesignTablesFixture.h"
#include "engine/objects/GameObject.h"
#include "engine/platform/Application.h"
#include "support/AllocationCounter.h"

namespace {

const char* const kTable = R"(5
[
 {"name":"strike","secondName":"a","effectNames":"fx_cut;fx_heal","flash":true,"frameCount":2,"value":1.5,
  "frames":[{"x":10,"y":20,"z":1,"speed":4,"hold":0.5,"share":30,"spriteName":"s1","effectName":"fx_spark",
             "followMode":1,"anchor":1,"soundName":"snd","shake":true,"extraA":7,"extraB":-3},
            {"x":-4,"speed":2,"share":70,"effectName":"fx_spark"},
            {"x":99,"effectName":"fx_unused"}]},
 {"name":"strike","secondName":"b","frameCount":0,"frames":[]},
 {"name":"heal","effectNames":"none;fx_glow","frameCount":1,"frames":[{"x":1}]},
 {"name":"plain","effectNames":"","frameCount":1,"frames":[{"x":1}]},
 {"name":"long","effectNames":"fx_a","frameCount":9,"frames":[{"x":1},{"x":2}]}
])";

class ClipTableTest : public DesignTablesFixture {
protected:
    CClipTable* MakeTable() {
        CClipTable* table = engine::GameObject::Create("Clips")->AddComponent<CClipTable>();
        table->SetDefaultTableName();
        EXPECT_TRUE(table->LoadFromText(kTable));
        return table;
    }
};

TEST_F(ClipTableTest, RowsLoadByNameAndTheFirstOfTwoNamesWins) {
    CClipTable* table = MakeTable();
    EXPECT_EQ(table->Count(), 4u);
    CClipPtr strike = table->GetClip("strike");
    ASSERT_NE(strike, nullptr);
    EXPECT_EQ(strike->secondName, "a");
    EXPECT_TRUE(strike->flash);
    EXPECT_FLOAT_EQ(strike->value, 1.5f);
    EXPECT_EQ(strike->effectNames, "fx_cut;fx_heal");
    // frameCount 2 of 3 frames: only the first two are copied.
    ASSERT_EQ(strike->frames.size(), 2u);
    const CClipFrame& f = *strike->frames[0];
    EXPECT_EQ(f.GetOffset(), engine::Vector3(10.0f, 20.0f, 1.0f));
    EXPECT_EQ(f.extraA, 7);
    EXPECT_EQ(f.extraB, -3);
    EXPECT_FLOAT_EQ(f.speed, 4.0f);
    EXPECT_FLOAT_EQ(f.hold, 0.5f);
    EXPECT_FLOAT_EQ(f.share, 30.0f);
    EXPECT_EQ(f.spriteName, "s1");
    EXPECT_EQ(f.effectName, "fx_spark");
    EXPECT_EQ(f.followMode, 1);
    EXPECT_EQ(f.anchor, 1);
    EXPECT_EQ(f.soundName, "snd");
    EXPECT_TRUE(f.shake);
    EXPECT_TRUE(Logged("strike is used twice"));
}

TEST_F(ClipTableTest, CopiesAreIndependentOfEachOtherAndOfTheTable) {
    CClipTable* table = MakeTable();
    CClipPtr one = table->GetClip("strike");
    CClipPtr two = table->GetClip("strike");
    ASSERT_TRUE(one && two);
    one->frames[0]->SetOffset(-1.0f, -2.0f, -3.0f);
    one->frames[0]->anchor = 2;
    one->frames[1]->speed = 100.0f;
    one->frames.pop_back();
    one->name = "changed";
    EXPECT_EQ(two->frames.size(), 2u);
    EXPECT_EQ(two->frames[0]->GetOffset(), engine::Vector3(10.0f, 20.0f, 1.0f));
    EXPECT_EQ(two->frames[0]->anchor, 1);
    EXPECT_FLOAT_EQ(two->frames[1]->speed, 2.0f);
    CClipPtr three = table->GetClip("strike");
    EXPECT_EQ(three->name, "strike");
    EXPECT_EQ(three->frames[0]->GetOffset(), engine::Vector3(10.0f, 20.0f, 1.0f));
}

// A figure's pool hands out what the table's copies are, refilling a copy
// nothing holds any more in place, and never one still held or a frame a
// joined clip still shares.
TEST_F(ClipTableTest, APoolRefillsOnlyTheCopiesLetGoAndTheyReadAsNewCopies) {
    CClipTable* table = MakeTable();
    CClipPool pool;
    const auto same = [](const CClip& a, const CClip& b) {
        bool equal = a.name == b.name && a.secondName == b.secondName && a.effectNames == b.effectNames &&
                     a.flash == b.flash && a.frameCount == b.frameCount && a.value == b.value &&
                     a.frames.size() == b.frames.size();
        for (std::size_t i = 0; equal && i < a.frames.size(); ++i) {
            const CClipFrame& f = *a.frames[i];
            const CClipFrame& g = *b.frames[i];
            equal = f.GetOffset() == g.GetOffset() && f.extraA == g.extraA && f.extraB == g.extraB &&
                    f.speed == g.speed && f.hold == g.hold && f.share == g.share && f.spriteName == g.spriteName &&
                    f.effectName == g.effectName && f.followMode == g.followMode && f.anchor == g.anchor &&
                    f.soundName == g.soundName && f.shake == g.shake;
        }
        return equal;
    };

    CClipPtr held = pool.Take(*table, "strike");
    ASSERT_NE(held, nullptr);
    EXPECT_TRUE(same(*held, *table->GetClip("strike")));
    // One still held is not handed out again.
    CClipPtr second = pool.Take(*table, "strike");
    EXPECT_NE(second, held);
    // A copy changed and let go comes back as a new copy of its row, whichever row.
    held->frames[0]->SetOffset(-1.0f, -2.0f, -3.0f);
    held->frames[1]->spriteName = "a longer picture name than fits in place";
    held->name = "changed";
    const CClip* const was = held.get();
    held.reset();
    const long before = testing_support::HeapAllocations();
    CClipPtr again = pool.Take(*table, "strike");
    if (testing_support::CountsAllocations()) {
        EXPECT_EQ(testing_support::HeapAllocations() - before, 0);
    }
    EXPECT_EQ(again.get(), was);
    EXPECT_TRUE(same(*again, *table->GetClip("strike")));
    again.reset();
    CClipPtr heal = pool.Take(*table, "heal");
    EXPECT_TRUE(same(*heal, *table->GetClip("heal")));
    heal.reset();
    CClipPtr empty = pool.TakeEmpty();
    EXPECT_TRUE(same(*empty, CClip()));
    empty.reset();

    // A joined clip holds its parts' very frames: while it is held, taking
    // the part's row again copies into new frames and leaves it as it was.
    CClipPtr approach = pool.Take(*table, "plain");
    CClipPtr joined = pool.Join(*approach, *second);
    EXPECT_TRUE(same(*joined, *CSceneObjectController::ConcatClips(*approach, *second)));
    approach->frames[0]->SetOffset(5.0f, 5.0f, 5.0f);
    approach.reset();
    CClipPtr fresh = pool.Take(*table, "plain");
    EXPECT_EQ(joined->frames[0]->GetOffset(), engine::Vector3(5.0f, 5.0f, 5.0f));
    EXPECT_EQ(fresh->frames[0]->GetOffset(), engine::Vector3(1.0f, 0.0f, 0.0f));
    // Of two free copies of the row, the one whose frames the held joined
    // clip shares is passed over for the one holding frames of its own.
    const CClip* const own = fresh.get();
    fresh.reset();
    const long beforeRefill = testing_support::HeapAllocations();
    CClipPtr refilled = pool.Take(*table, "plain");
    if (testing_support::CountsAllocations()) {
        EXPECT_EQ(testing_support::HeapAllocations() - beforeRefill, 0);
    }
    EXPECT_EQ(refilled.get(), own);
    EXPECT_EQ(joined->frames[0]->GetOffset(), engine::Vector3(5.0f, 5.0f, 5.0f));
    // An unknown name gives none with the table's log line.
    EXPECT_EQ(pool.Take(*table, "missing"), nullptr);
    EXPECT_TRUE(Logged("there is no clip missing"));
}

// A pool that goes leaves its clips to the next pool that copies: the next
// battle's figure refills the last one's clips instead of allocating.
TEST_F(ClipTableTest, APoolGoneLeavesItsClipsToTheNextPool) {
    CClipTable* table = MakeTable();
    const CClip* was = nullptr;
    {
        CClipPool first;
        CClipPtr clip = first.Take(*table, "strike");
        ASSERT_NE(clip, nullptr);
        was = clip.get();
    }
    EXPECT_EQ(CClipPool::LeftCount(), 1u);
    CClipPool next;
    const long before = testing_support::HeapAllocations();
    CClipPtr again = next.Take(*table, "heal");
    if (testing_support::CountsAllocations()) {
        EXPECT_EQ(testing_support::HeapAllocations() - before, 0);
    }
    EXPECT_EQ(again.get(), was);
    EXPECT_EQ(again->name, "heal");
    EXPECT_EQ(CClipPool::LeftCount(), 0u);
    EXPECT_EQ(next.KeptCount(), 1u);
}

TEST_F(ClipTableTest, UnknownNameIsLoggedAndGivesNone) {
    CClipTable* table = MakeTable();
    EXPECT_EQ(table->GetClip("missing"), nullptr);
    EXPECT_TRUE(Logged("there is no clip missing"));
}

TEST_F(ClipTableTest, EffectListsPerClip) {
    CClipTable* table = MakeTable();
    const CClipTable::ResourceMap& map = table->GetResourceMap();
    // Both names in order, then every frame's effect (duplicates kept,
    // frames beyond the row's count included: the list reads the row).
    ASSERT_TRUE(map.contains("strike"));
    EXPECT_EQ(map.at("strike"), (std::vector<std::string>{"fx_cut", "fx_heal", "fx_spark", "fx_spark", "fx_unused"}));
    // The none-marker part is left out.
    ASSERT_TRUE(map.contains("heal"));
    EXPECT_EQ(map.at("heal"), (std::vector<std::string>{"fx_glow"}));
    // A clip without any effect name has no entry.
    EXPECT_FALSE(map.contains("plain"));
}

TEST_F(ClipTableTest, EffectNameSplits) {
    struct TCase {
        const char* text;
        std::vector<std::string> list;
    };
    const TCase cases[] = {
        {"one", {"one"}},
        {"one;two", {"one", "two"}},
        {";two", {"two"}},
        {"none;two", {"two"}},
        {"one;none", {"one"}},
        {"", {}},
    };
    for (const TCase& c : cases) {
        std::string text = "1\n{\"name\":\"c\",\"effectNames\":\"" + std::string(c.text) + "\",\"frames\":[]}";
        CClipTable* table = engine::GameObject::Create("Clips")->AddComponent<CClipTable>();
        ASSERT_TRUE(table->LoadFromText(text)) << c.text;
        auto it = table->GetResourceMap().find("c");
        if (c.list.empty()) EXPECT_EQ(it, table->GetResourceMap().end()) << c.text;
        else {
            ASSERT_NE(it, table->GetResourceMap().end()) << c.text;
            EXPECT_EQ(it->second, c.list) << c.text;
        }
    }
}

TEST_F(ClipTableTest, RowCountingMoreFramesThanItHoldsIsLoggedAndUsesWhatItHas) {
    CClipTable* table = MakeTable();
    EXPECT_TRUE(HasConsole("counts more frames than it holds: long (9 of 2)") ||
                HasLine("counts more frames than it holds: long (9 of 2)"));
    CClipPtr clip = table->GetClip("long");
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->frameCount, 2);
    ASSERT_EQ(clip->frames.size(), 2u);
    EXPECT_FLOAT_EQ(clip->frames[1]->x, 2.0f);
}

TEST_F(ClipTableTest, CopyingAClipThatCountsPastItsFramesThrowsBeforeChangingAnything) {
    CClip source;
    source.name = "bad";
    source.frameCount = 3;
    source.frames.push_back(std::make_shared<CClipFrame>());
    CClip target;
    target.name = "kept";
    EXPECT_THROW(target.CopyFrom(source), engine::IndexOutOfRangeError);
    EXPECT_EQ(target.name, "kept");
}

TEST_F(ClipTableTest, UnreadableTextKeepsTheEarlierRows) {
    CClipTable* table = MakeTable();
    EXPECT_FALSE(table->LoadFromText("2\n[{\"name\":5}]"));
    EXPECT_EQ(table->Count(), 4u);
}

TEST_F(ClipTableTest, ClampedAnchorAndFollowMode) {
    struct TCase {
        std::int32_t anchor, followMode, clampedAnchor, clampedFollow;
    };
    const TCase cases[] = {{0, 0, 0, 0}, {1, 1, 1, 1}, {2, 2, 2, 1}, {7, -1, 2, 1}, {-1, 5, 2, 1}};
    for (const TCase& c : cases) {
        CClipFrame f;
        f.anchor = c.anchor;
        f.followMode = c.followMode;
        EXPECT_EQ(f.GetClampedAnchor(), c.clampedAnchor) << c.anchor;
        EXPECT_EQ(f.GetClampedFollowMode(), c.clampedFollow) << c.followMode;
    }
}

TEST_F(ClipTableTest, HubGivesTheRegistrysTableLoadedFromTheTableBundle) {
    Registry();
    DeliverBundle(registry, "clips_bundle", {{std::string(CClipTable::kTableName), kTable}});
    CClipTable* table = CManagerHub::GetClipTable();
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->gameObject(), registry->gameObject());
    EXPECT_TRUE(table->IsLoaded());
    EXPECT_EQ(table->Count(), 4u);
    EXPECT_EQ(CManagerHub::GetClipTable(), table);
}

TEST_F(ClipTableTest, ATableMadeBeforeTheTableBundleReadsItsRowsInTheRegistrysLoadPass) {
    Registry();
    // At start-up the table finds no text yet.
    CClipTable* table = CManagerHub::GetClipTable();
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->Count(), 0u);
    DeliverBundle(registry, "clips_bundle", {{std::string(CClipTable::kTableName), kTable}});
    registry->LoadAll();
    EXPECT_EQ(table->Count(), 4u);
}

TEST_F(ClipTableTest, WithoutTheMainControllerTheTableIsReadFromTheDataFolder) {
    engine::Application::Configure(dataDir.path().string(), dataDir.path().string(), dataDir.path().string());
    std::filesystem::create_directories(dataDir.path() / "tables");
    std::ofstream(dataDir.path() / "tables" / (std::string(CClipTable::kTableName) + ".txt")) << kTable;
    // A table placed in a scene of its own knows its name without being told.
    CClipTable* table = engine::GameObject::Create("Clips")->AddComponent<CClipTable>();
    EXPECT_TRUE(table->Load());
    EXPECT_EQ(table->Count(), 4u);
    EXPECT_NE(table->GetClip("heal"), nullptr);
}

TEST_F(ClipTableTest, AFigureFindsTheRegistrysTableAndItsSpeedUpNeverReachesTheRows) {
    Registry();
    DeliverBundle(registry, "clips_bundle",
                  {{std::string(CClipTable::kTableName),
                    R"(2
[{"name":"return","frameCount":2,"frames":[{"speed":2},{"speed":4}]},
 {"name":"idle","frameCount":1,"frames":[{"anchor":2}]}])"}});
    auto* figure = engine::GameObject::Create("Figure")->AddComponent<CSceneObjectController>();
    for (int pass = 0; pass < 2; ++pass) {
        figure->ResolveServices();
        ASSERT_NE(figure->GetReturnClip(), nullptr);
        // The return move runs at three times the clip's speed, tripled once.
        EXPECT_FLOAT_EQ(figure->GetReturnClip()->frames[0]->speed, 6.0f);
        EXPECT_FLOAT_EQ(figure->GetReturnClip()->frames[1]->speed, 12.0f);
    }
    EXPECT_FLOAT_EQ(CManagerHub::GetClipTable()->GetClip("return")->frames[0]->speed, 2.0f);
}

}  // namespace
