// The effect spot of the hub: named prefab copies placed on the UI layer
// (from the resources or, fetched first, from their bundle) and removed, and
// the weather holder's particle presets an event key chooses.

#include <string>

#include "ArcadeFixture.h"
#include "engine/media/ParticleAnimator.h"
#include "engine/media/ParticleEmitter.h"
#include "engine/media/ParticleRenderer.h"
#include "engine/objects/Transform.h"
#include "events/TEventContent.h"
#include "minigames/CEffectSpot.h"
#include "minigames/CParticlePreset.h"
#include "ui/CWindowHost.h"

// Covers the two jobs of the effect spot. Event records choose a particle preset: PlayEffect reads
// a verb and a key, writes the preset's numbers into the particle components of the holder's child
// and shows or hides the holder. Named prefabs are placed and removed: a loaded one appears within
// the call, one that has to be fetched some frames later, and the spot keeps one copy per name.
// MakeHolder must run before the preset tests play anything, because the holder is something the
// spot finds and does not make.
class EffectSpotTest : public ArcadeFixture {
protected:
    void SetUp() override {
        ArcadeFixture::SetUp();
        spot = hub->GetEffectSpot();
        ASSERT_NE(spot, nullptr) << "the hub's creation rows make the spot";
        host = engine::GameObject::Create("WindowHost")->AddComponent<CWindowHost>();
        Frame();
    }
    // The window host's weather holder, with or without its effect child.
    engine::GameObject* MakeHolder(bool withEffect) {
        auto* holder = engine::GameObject::Create(std::string(CParticlePresetBase::kHolderName));
        holder->transform()->SetParent(host->transform(), false);
        if (withEffect) {
            auto* effect = engine::GameObject::Create(std::string(CParticlePresetBase::kEffectName));
            effect->transform()->SetParent(holder->transform(), false);
            // The preset tests read their values back from these three components.
            effect->AddComponent<engine::ParticleAnimator>();
            effect->AddComponent<engine::ParticleRenderer>();
            effect->AddComponent<engine::ParticleEmitter>();
        }
        // Starts hidden, so a holder that is active later was shown by the effect.
        holder->SetActive(false);
        return holder;
    }
    // The verb travels in Text3 and the key in Text4; the other fields keep their defaults.
    static TEventContent Record(std::string verb, std::string key) {
        TEventContent record;
        record.Text3 = std::move(verb);
        record.Text4 = std::move(key);
        return record;
    }

    CEffectSpot* spot = nullptr;
    CWindowHost* host = nullptr;
};

TEST_F(EffectSpotTest, AKeyPlaysItsPresetAndTheRemoveVerbHidesIt) {
    engine::GameObject* holder = MakeHolder(true);
    engine::GameObject* effect = holder->transform()->Find(CParticlePresetBase::kEffectName)->gameObject();

    // The remove verb first: the holder is hidden though nothing ran yet.
    spot->PlayEffect(Record("off", "storm"));
    EXPECT_FALSE(holder->activeSelf());
    // Even a hide as the very first call leaves a preset behind.
    ASSERT_NE(spot->GetLastPreset(), nullptr);

    struct Case {
        const char* verb;
        const char* key;
        float sizeGrow;
        float maxEmission;
        float x;
    };
    // Any verb but the remove verb shows the holder, as "whatever" does. An unknown key and an
    // empty one end with the same default numbers. Storm comes again last to prove that a preset
    // is written in full over the one before it, not just on first use.
    const Case cases[] = {
        {"on", "storm", 1.2f, 1000.0f, -283.93f}, {"on", "breeze", 1.0f, 500.0f, -0.5f},
        {"on", "unknown", -0.2f, 400.0f, -0.5f},  {"whatever", "", -0.2f, 400.0f, -0.5f},
        {"on", "storm", 1.2f, 1000.0f, -283.93f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.verb) + " " + c.key);
        spot->PlayEffect(Record(c.verb, c.key));
        EXPECT_TRUE(holder->activeSelf());
        EXPECT_FLOAT_EQ(effect->GetComponent<engine::ParticleAnimator>()->sizeGrow(), c.sizeGrow);
        EXPECT_FLOAT_EQ(effect->GetComponent<engine::ParticleEmitter>()->maxEmission(), c.maxEmission);
        EXPECT_FLOAT_EQ(effect->transform()->localPosition().x, c.x);
        // The same for each preset, so it is not part of the table.
        EXPECT_FLOAT_EQ(effect->transform()->localScale().y, 0.0f);
    }
    EXPECT_FLOAT_EQ(effect->GetComponent<engine::ParticleRenderer>()->lengthScale(), 10.0f);
    EXPECT_EQ(holder->GetComponents<CParticlePreset>().size(), 1u) << "one preset component, applied again";
    // Hiding needs no key: the verb alone decides.
    spot->PlayEffect(Record("off", ""));
    EXPECT_FALSE(holder->activeSelf());
}

TEST_F(EffectSpotTest, AHolderWithoutItsEffectStillShowsAndHides) {
    engine::GameObject* holder = MakeHolder(false);
    // There are no particle components to write to, yet the holder must still be switched on and
    // off.
    spot->PlayEffect(Record("on", "breeze"));
    EXPECT_TRUE(holder->activeSelf());
    spot->PlayEffect(Record("off", ""));
    EXPECT_FALSE(holder->activeSelf());
    // A missing record has to pass without an error being logged.
    spot->PlayEffect(nullptr);
    EXPECT_EQ(errors.size(), 0u);
}

TEST_F(EffectSpotTest, PlacingRemovingAndPlacingAgainLeavesOneCopy) {
    spot->RemoveObject("SparkleSpot");  // never placed: nothing
    spot->PlaceObject("SparkleSpot");
    // Looked up with no frame in between: a prefab found in the resources is placed within the
    // call.
    engine::GameObject* first = spot->GetPlaced("SparkleSpot");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->name(), "SparkleSpot");
    EXPECT_FLOAT_EQ(first->transform()->localPosition().x, 120.0f);
    EXPECT_FLOAT_EQ(first->transform()->localScale().x, 2.0f);
    spot->RemoveObject("SparkleSpot");
    EXPECT_EQ(spot->GetPlaced("SparkleSpot"), nullptr);
    spot->PlaceObject("SparkleSpot");
    // Placing a placed name replaces its copy.
    spot->PlaceObject("SparkleSpot");
    // Lets the objects of the removed and replaced copies go before the world's roots are counted.
    Frame();
    EXPECT_EQ(spot->GetPlacedCount(), 1u);
    int copies = 0;
    // Counted in the world and not just in the spot's own list, which would not show a copy left
    // behind by the replacement.
    for (engine::GameObject* go : world->RootObjects())
        if (go->name() == "SparkleSpot") ++copies;
    EXPECT_EQ(copies, 1);
}

TEST_F(EffectSpotTest, AMissingPrefabComesFromItsBundleAndUnsafeNamesAreRefused) {
    // Written before the request, so that the server has the bundle when the spot asks for it.
    WritePrefabBundle("GlowSpot", R"({"name": "GlowSpot"})");
    spot->PlaceObject("GlowSpot");
    // The call only starts the fetch; the copy appears in a later frame.
    EXPECT_EQ(spot->GetPlaced("GlowSpot"), nullptr);
    ASSERT_TRUE(FramesUntil([&] { return spot->GetPlaced("GlowSpot") != nullptr; }));

    // Names with a path separator and the empty name are turned down. The count stays at 1, which
    // is the GlowSpot placed above.
    for (const char* name : {"../UI/SparkleSpot", "a/b", ""}) {
        SCOPED_TRACE(name);
        spot->PlaceObject(name);
        EXPECT_EQ(spot->GetPlacedCount(), 1u);
    }
    EXPECT_TRUE(HasLine(std::string(CEffectSpot::kUnsafeNameLine) + "../UI/SparkleSpot"));
}
