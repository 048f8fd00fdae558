#pragma once
// The asset fixture with the main controller's own download callbacks, the
// start-up data kept away, and silent WAVE clips of a given length to put in
// bundles.

#include <cstdint>
#include <string>

#include "AssetsFixture.h"
#include "assets/CBundleCache.h"
#include "assets/CStartupDataSequence.h"
#include "assets/sound/CAudioClipStore.h"
#include "assets/sound/CSoundManager.h"
#include "engine/media/AudioSource.h"
#include "support/SilentWave.h"

class SoundFixture : public AssetsFixture {
protected:
    void SetUp() override {
        mc = MakeMainController();
        mc->GetStartupDataSequence()->SetStep(CStartupDataSequence::kDone);
        mc->GetDownloadManager()->SetBaseAddress(false, Base());
        sound = mc->GetSoundManager();
        ASSERT_NE(sound, nullptr);
        store = sound->GetClipStore();
        ASSERT_NE(store, nullptr);
    }

    // A mono 8-bit WAVE file of `millis` milliseconds at 1000 Hz.
    static std::string Wav(int millis) { return testing_support::SilentWave(millis); }
    // A bundle on the server holding clips (name, milliseconds).
    void WriteClipBundle(std::string_view bundle, const std::vector<std::pair<std::string, int>>& clips) {
        engine::BundleWriter writer;
        for (const auto& [name, millis] : clips) writer.Add(name, "AudioClip", Wav(millis));
        writer.WriteTo(site.path() / BundlePath(bundle).substr(1));
    }
    // A sound bundle of one clip fetched and kept by the bundle cache, as a
    // finished kind-4 download leaves it.
    void KeepSoundBundle(const std::string& name, int millis) {
        WriteClipBundle(name, {{name, millis}});
        auto request = std::make_shared<engine::WWW>(Base() + BundlePath(name).substr(1));
        ASSERT_TRUE(FramesUntil([&] { return request->isDone(); }));
        mc->GetBundleCache()->Add(name, request, CAudioClipStore::kKindSound);
    }
    TSoundSpec Spec(std::string name, bool repeat = false, float delay = 0.0f) {
        TSoundSpec spec;
        spec.name = std::move(name);
        spec.repeat = repeat ? 1 : 0;
        spec.delay = delay;
        return spec;
    }

    CMainController* mc = nullptr;
    CSoundManager* sound = nullptr;
    CAudioClipStore* store = nullptr;
};
