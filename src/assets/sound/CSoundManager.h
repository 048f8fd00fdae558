#pragma once
// Plays the background music on its own source and the sound effects and
// tagged sounds on pooled sources, each watched by a sound player; keeps the
// three volumes and switches in the device's preferences.

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "assets/sound/CSoundPlayer.h"
#include "engine/objects/MonoBehaviour.h"

class CAudioClipStore;
namespace engine {
class AudioSource;
}

class CSoundManager : public engine::MonoBehaviour {
    ENGINE_COMPONENT(CSoundManager, engine::MonoBehaviour)
public:
    // A name holding one of these is a tagged sound; any other is an effect.
    static constexpr std::string_view kTaggedMarkers[] = {"voice_", "talk_"};
    // The music name that means "no music change".
    static constexpr std::string_view kNoMusic = "none";
    static constexpr std::string_view kMusicVolumeKey = "sound.musicVolume";
    static constexpr std::string_view kEffectVolumeKey = "sound.effectVolume";
    static constexpr std::string_view kTaggedVolumeKey = "sound.taggedVolume";
    static constexpr std::string_view kMusicOnKey = "sound.musicOn";
    static constexpr std::string_view kEffectsOnKey = "sound.effectsOn";
    static constexpr std::string_view kTaggedOnKey = "sound.taggedOn";
    // Spec texts: "[repeat,]name[,delay:seconds]".
    static constexpr char kSpecSeparator = ',';
    static constexpr std::string_view kRepeatKeyword = "repeat";
    static constexpr char kDelaySeparator = ':';
    static constexpr int kMaxInstances = 2;
    static constexpr float kSweepInterval = 10.0f;
    static constexpr float kRetryDelay = 0.3f;
    static constexpr std::int32_t kMaxAttempts = 10;
    static constexpr std::string_view kRetryMethod = "RetryPending";
    // Clip categories asked of the clip store.
    static constexpr std::int32_t kCategoryMusic = 0;
    static constexpr std::int32_t kCategoryEffect = 1;
    static constexpr std::int32_t kCategoryTagged = 2;

    static CSoundManager* Get();
    static bool IsTaggedName(std::string_view name);

    void LoadSettings();
    void SaveSettings();

    bool IsMusicOn() const noexcept { return musicOn_ != 0; }
    void SetMusicOn(bool on);
    void SetMusicMute(bool mute);
    bool IsEffectsOn() const noexcept { return effectsOn_ != 0; }
    void SetEffectsOn(bool on) noexcept { effectsOn_ = on ? 1 : 0; }
    bool IsTaggedOn() const noexcept { return taggedOn_ != 0; }
    void SetTaggedOn(bool on) noexcept { taggedOn_ = on ? 1 : 0; }
    float GetMusicVolume() const noexcept { return musicVolume_; }
    void SetMusicVolume(float volume);
    float GetEffectVolume() const noexcept { return effectVolume_; }
    void SetEffectVolume(float volume);
    float GetTaggedVolume() const noexcept { return taggedVolume_; }
    void SetTaggedVolume(float volume);

    CAudioClipStore* GetClipStore() const;
    const std::string& GetCurrentMusicName() const noexcept { return currentMusicName_; }
    void SetCurrentMusicName(std::string name) { currentMusicName_ = std::move(name); }
    engine::AudioSource* GetMusicSource() const;
    void SetMusicSource(engine::AudioSource* source);

    void Play(const TSoundSpec& spec);
    void PlayByName(std::string_view name);
    void PlayTagged(const TSoundSpec& spec);
    void PlayMusic(std::string_view name);
    void OnAudioBundleLoaded(std::string_view bundleName);
    void StopMusicNamed(std::string_view name);
    // The name the event actions use for it.
    void StopMusicIfPlaying(std::string_view name) { StopMusicNamed(name); }
    void StopByName(std::string_view name);
    void StopAllTagged();
    void MuteNonMusic(bool mute);
    bool IsPlaying(std::string_view name) const;
    bool IsActive(std::string_view name) const;
    void ReleasePlayer(std::int32_t sourceId);
    // The retry pass over the pending specs (by name, 0.3 s after it is asked for).
    void RetryPending();
    void AddPending(TSoundSpec spec);

    static TSoundSpec ParseSoundSpec(std::string_view text);

    std::size_t GetPlayerCount() const noexcept { return players_.size(); }
    std::size_t GetFreeSourceCount() const noexcept { return freeSources_.size(); }
    const std::vector<std::string>& GetTaggedNames() const noexcept { return taggedNames_; }

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void PlayMusicNow();
    // Plays a spec whose clip the store has: false when it has none.
    bool StartPlayer(const TSoundSpec& spec, bool tagged);
    CSoundPlayer* FindPlayer(std::int32_t sourceId) const;
    void SweepSources();

    engine::Ref<engine::AudioSource> musicSource_;
    float musicVolume_ = 0.5f;
    float effectVolume_ = 0.5f;
    float taggedVolume_ = 0.8f;
    float lastSweepTime_ = 0.0f;
    std::uint8_t musicOn_ = 1;
    std::uint8_t effectsOn_ = 1;
    std::uint8_t taggedOn_ = 1;
    engine::Ref<CAudioClipStore> clipStore_;
    std::vector<TSoundSpec> pendingSpecs_;
    // By the instance id of their source; few at a time, kept flat.
    std::vector<std::pair<std::int32_t, engine::Ref<CSoundPlayer>>> players_;
    std::vector<std::string> taggedNames_;
    std::string currentMusicName_;
    std::vector<engine::Ref<engine::AudioSource>> freeSources_;
    std::vector<engine::Ref<CSoundPlayer>> freePlayers_;
    std::vector<std::int32_t> releaseScratch_;
};
