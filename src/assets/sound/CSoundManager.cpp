/*
 * Runs all game sound from one component: a looping music source, plus short sounds split into
 * effects and tagged sounds by markers in their names. A short sound passes through Play or
 * PlayTagged to StartPlayer, which takes its clip from the clip store, reuses or adds a source and
 * records a player under that source's instance id. Update ticks the players and hands finished
 * ones to ReleasePlayer, which returns source and player to the free lists and may end the store's
 * use of the clip. Specs waiting for a clip are retried by timer, while music starts again from
 * OnAudioBundleLoaded when its bundle arrives. Awake must come first, since it attaches the store
 * without which nothing starts.
 */
#include "assets/sound/CSoundManager.h"

#include <algorithm>
#include <charconv>
#include <cctype>

#include <fmt/format.h>

#include "assets/CResourcePreloader.h"
#include "assets/sound/CAudioClipStore.h"
#include "core/AppGlobals.h"
#include "core/CMainController.h"
#include "core/GameClockDue.h"
#include "core/CScreenLogger.h"
#include "engine/lib/TextCompare.h"
#include "engine/media/AudioClip.h"
#include "engine/media/AudioSource.h"
#include "engine/objects/World.h"
#include "engine/platform/PlayerPrefs.h"
#include "scenes/CDialogueWindow.h"
#include "services/CStringUtil.h"

// Update schedules the retry pass through Invoke by its text name, so the method registered here
// and kRetryMethod must stay spelled alike.
ENGINE_REGISTER(CSoundManager, ENGINE_METHOD(RetryPending), ENGINE_METHOD(StopAllTagged));

namespace {

// The next token of a spec text; the rest keeps what follows its separator,
// or the token itself once nothing follows.
std::string_view TakeToken(std::string_view& rest) {
    // Without a separator, cut is npos and substr takes the whole remaining text as the token.
    const std::size_t cut = rest.find(CSoundManager::kSpecSeparator);
    const std::string_view token = CStringUtil::Trim(rest.substr(0, cut));
    rest = cut == std::string_view::npos ? std::string_view{} : rest.substr(cut + 1);
    // Because the last token is handed back again, "fx_hit" yields "fx_hit" on every further call.
    // A caller cannot use an empty result to detect the end of the text.
    if (rest.empty()) rest = token;
    return token;
}

// Calls `fn` for every audio source of the scene, in scene order.
template <class Fn>
void ForEachSceneSource(Fn&& fn) {
    // The walk covers the whole scene and not just this object's sources, so sounds played by
    // other components are reached too. Without a current world it does nothing.
    engine::World* world = engine::World::Current();
    if (!world) return;
    for (const auto& go : world->objects())
        for (const auto& component : go->components())
            if (auto* source = dynamic_cast<engine::AudioSource*>(component.get())) fn(source);
}

// The sources of an object and its children, inactive ones included.
template <class Fn>
void ForEachSourceUnder(engine::Transform* transform, Fn&& fn) {
    for (const auto& component : transform->gameObject()->components())
        if (auto* source = dynamic_cast<engine::AudioSource*>(component.get())) fn(source);
    // The object's own sources come before those of its children, depth first. SweepSources relies
    // on this order when it spares the first two sources it meets.
    for (int i = 0; i < transform->childCount(); ++i) ForEachSourceUnder(transform->GetChild(i), fn);
}

}  // namespace

// Returns null while there is no main controller, so callers have to check the result.
CSoundManager* CSoundManager::Get() {
    CMainController* mc = AppGlobals::GetMainController();
    return mc ? mc->GetSoundManager() : nullptr;
}

// The marker may stand anywhere in the name, not just at the start: "npc_voice_01" is tagged,
// "fx_hit" is not. The comparison is case-sensitive.
bool CSoundManager::IsTaggedName(std::string_view name) {
    return std::any_of(std::begin(kTaggedMarkers), std::end(kTaggedMarkers),
                       [&](std::string_view marker) { return name.find(marker) != std::string_view::npos; });
}

CAudioClipStore* CSoundManager::GetClipStore() const { return clipStore_.get(); }
engine::AudioSource* CSoundManager::GetMusicSource() const { return musicSource_.get(); }
void CSoundManager::SetMusicSource(engine::AudioSource* source) { musicSource_ = engine::Ref<engine::AudioSource>(source); }

void CSoundManager::Awake() {
    // Registering with the main controller is what Get relies on to hand out this manager.
    CMainController::RegisterPart(CMainController::EPart::SoundManager, this);
    players_.clear();
    players_.reserve(32);
    pendingSpecs_.clear();
    taggedNames_.clear();
    releaseScratch_.reserve(32);
    // A store already attached to the object is reused, so a second one is added only when there
    // is none.
    CAudioClipStore* store = GetComponent<CAudioClipStore>();
    if (!store) store = gameObject()->AddComponent<CAudioClipStore>();
    clipStore_ = engine::Ref<CAudioClipStore>(store);
}

void CSoundManager::Start() { LoadSettings(); }

void CSoundManager::OnDestroy() {
    // Settings are written first, while the manager's state is still whole; the setters change
    // only memory, so this is where their latest values reach the preferences.
    SaveSettings();
    musicSource_.reset();
    players_.clear();
    pendingSpecs_.clear();
    clipStore_.reset();
}

void CSoundManager::LoadSettings() {
    using engine::PlayerPrefs;
    if (PlayerPrefs::HasKey(kMusicVolumeKey)) SetMusicVolume(PlayerPrefs::GetFloat(kMusicVolumeKey));
    if (PlayerPrefs::HasKey(kEffectVolumeKey)) SetEffectVolume(PlayerPrefs::GetFloat(kEffectVolumeKey));
    if (PlayerPrefs::HasKey(kTaggedVolumeKey)) SetTaggedVolume(PlayerPrefs::GetFloat(kTaggedVolumeKey));
    if (PlayerPrefs::HasKey(kMusicOnKey)) {
        const std::uint8_t on = PlayerPrefs::GetInt(kMusicOnKey) != 0 ? 1 : 0;
        if (on != musicOn_) {
            musicOn_ = on;
            // The switch alone is silent bookkeeping; a music source that already exists has to be
            // muted or unmuted to match it.
            SetMusicMute(on == 0);
        }
    }
    if (PlayerPrefs::HasKey(kEffectsOnKey)) effectsOn_ = PlayerPrefs::GetInt(kEffectsOnKey) != 0 ? 1 : 0;
    if (PlayerPrefs::HasKey(kTaggedOnKey)) taggedOn_ = PlayerPrefs::GetInt(kTaggedOnKey) != 0 ? 1 : 0;
}

void CSoundManager::SaveSettings() {
    using engine::PlayerPrefs;
    PlayerPrefs::SetFloat(kMusicVolumeKey, musicVolume_);
    PlayerPrefs::SetFloat(kEffectVolumeKey, effectVolume_);
    PlayerPrefs::SetFloat(kTaggedVolumeKey, taggedVolume_);
    PlayerPrefs::SetInt(kMusicOnKey, musicOn_ ? 1 : 0);
    PlayerPrefs::SetInt(kEffectsOnKey, effectsOn_ ? 1 : 0);
    PlayerPrefs::SetInt(kTaggedOnKey, taggedOn_ ? 1 : 0);
    PlayerPrefs::Save();
}

void CSoundManager::SetMusicOn(bool on) {
    if (on == IsMusicOn()) return;
    musicOn_ = on ? 1 : 0;
    SetMusicMute(!on);
}

void CSoundManager::SetMusicMute(bool mute) {
    if (engine::AudioSource* source = musicSource_.get()) source->set_mute(mute);
}

void CSoundManager::SetMusicVolume(float volume) {
    if (volume == musicVolume_) return;
    musicVolume_ = volume;
    // The new value is remembered in any case, but the source is touched only while it plays.
    if (engine::AudioSource* source = musicSource_.get(); source && source->isPlaying()) source->set_volume(volume);
}

void CSoundManager::SetEffectVolume(float volume) {
    if (volume == effectVolume_) return;
    effectVolume_ = volume;
    engine::AudioSource* music = musicSource_.get();
    // Only sources playing now are adjusted, since idle pooled ones get their volume in
    // StartPlayer. The music source is left out, and a source without a clip counts as an effect.
    ForEachSceneSource([&](engine::AudioSource* source) {
        if (source != music && source->isPlaying() && !(source->clip() && IsTaggedName(source->clip()->name())))
            source->set_volume(volume);
    });
}

void CSoundManager::SetTaggedVolume(float volume) {
    if (volume == taggedVolume_) return;
    taggedVolume_ = volume;
    engine::AudioSource* music = musicSource_.get();
    ForEachSceneSource([&](engine::AudioSource* source) {
        if (source != music && source->isPlaying() && source->clip() && IsTaggedName(source->clip()->name()))
            source->set_volume(volume);
    });
}

void CSoundManager::Play(const TSoundSpec& spec) {
    if (spec.name.empty()) return;
    // Play and PlayTagged pass a spec to each other by the same name test, so either may be called
    // with any name and the hand-over happens at most once.
    if (IsTaggedName(spec.name)) {
        PlayTagged(spec);
        return;
    }
    if (!IsEffectsOn()) {
        MuteNonMusic(true);
        return;
    }
    // Counts the watched players of this name, including repeating ones that are silent between
    // two plays. With kMaxInstances at 2, a third "fx_hit" is dropped while two are still held.
    int active = 0;
    for (const auto& [id, player] : players_)
        if (const CSoundPlayer* p = player.get(); p && p->GetSpec().name == spec.name) ++active;
    if (active >= kMaxInstances) return;
    StartPlayer(spec, false);
}

void CSoundManager::PlayByName(std::string_view name) {
    TSoundSpec spec;
    spec.name = name;
    Play(spec);
}

void CSoundManager::PlayTagged(const TSoundSpec& spec) {
    if (spec.name.empty()) return;
    if (!IsTaggedName(spec.name)) {
        Play(spec);
        return;
    }
    if (CMainController* mc = AppGlobals::GetMainController(); mc && mc->soundDebug)
        CScreenLogger::Log(fmt::format("tagged sound: {}", spec.name));
    if (!IsTaggedOn()) {
        MuteNonMusic(true);
        return;
    }
    // The name is listed only once the sound has started, one entry per instance, so that
    // StopAllTagged can find it and ReleasePlayer can strike it off.
    if (StartPlayer(spec, true)) taggedNames_.push_back(spec.name);
}

// Returns false without queueing the spec when the clip is not there; a caller that wants the
// sound later has to use AddPending.
bool CSoundManager::StartPlayer(const TSoundSpec& spec, bool tagged) {
    CAudioClipStore* store = clipStore_.get();
    if (!store) return false;
    try {
        std::shared_ptr<engine::AudioClip> clip =
            store->GetClip(spec.name, tagged ? kCategoryTagged : kCategoryEffect, true);
        if (!clip) return false;
        engine::AudioSource* source = nullptr;
        // Pooled references may have outlived their component and then yield null. Such entries
        // are discarded until a live source turns up or the list is empty.
        while (!source && !freeSources_.empty()) {
            source = freeSources_.front().get();
            freeSources_.erase(freeSources_.begin());
        }
        if (!source) source = gameObject()->AddComponent<engine::AudioSource>();
        // A pooled source may last have served the other kind of sound, so volume, clip and loop
        // are all set anew.
        source->set_volume(tagged ? taggedVolume_ : effectVolume_);
        source->set_clip(std::move(clip));
        source->set_loop(false);
        if (source->clip()) source->Play();
        if (!source->clip()) return false;
        CSoundPlayer* player = nullptr;
        while (!player && !freePlayers_.empty()) {
            player = freePlayers_.front().get();
            freePlayers_.erase(freePlayers_.begin());
        }
        if (!player) player = gameObject()->AddComponent<CSoundPlayer>();
        player->Set(source, spec);
        // The source's instance id is the key by which Update, StopByName and the sweep later
        // release this player.
        players_.emplace_back(source->GetInstanceID(), engine::Ref<CSoundPlayer>(player));
        // Update goes to sleep when nothing is watched or pending; without this call the new
        // sound's end would go unnoticed until the next sweep is due.
        WakeUpdate();
        return true;
    } catch (const std::exception&) {
        // A sound that cannot start is left silent.
        return false;
    }
}

// Asking for the track that is already current, in any letter case, does not restart it but only
// resumes it if it has stopped. An empty name or "none" leaves the music alone.
void CSoundManager::PlayMusic(std::string_view name) {
    if (name.empty() || name == kNoMusic) return;
    if (!engine::text::EqualsIgnoreCase(name, currentMusicName_)) {
        // The name is stored before the clip is known to exist, so that OnAudioBundleLoaded can
        // recognise the awaited track later.
        currentMusicName_ = name;
        PlayMusicNow();
        return;
    }
    if (engine::AudioSource* source = musicSource_.get(); source && !source->isPlaying()) source->Play();
}

void CSoundManager::PlayMusicNow() {
    engine::AudioSource* source = musicSource_.get();
    if (source && source->isPlaying() && source->clip() &&
        engine::text::EqualsIgnoreCase(source->clip()->name(), currentMusicName_))
        return;
    // Music that is switched off is still started, only muted, so switching it on later lets the
    // current track be heard at once.
    if (!IsMusicOn()) SetMusicMute(true);
    if (!source) {
        source = gameObject()->AddComponent<engine::AudioSource>();
        source->set_loop(true);
        source->set_volume(musicVolume_);
        source->set_mute(!IsMusicOn());
        musicSource_ = engine::Ref<engine::AudioSource>(source);
    }
    CAudioClipStore* store = clipStore_.get();
    if (!store) return;
    std::shared_ptr<engine::AudioClip> clip = store->GetClip(currentMusicName_, kCategoryMusic, true);
    // With no clip yet, the previous track keeps playing, because the source is not touched until
    // the new clip is in hand.
    if (!clip) return;
    source->set_clip(std::move(clip));
    source->Play();
    // Comes last, after the source has let go of the old clip and taken the new one.
    store->ReleaseOtherUses(currentMusicName_);
}

void CSoundManager::OnAudioBundleLoaded(std::string_view bundleName) {
    if (engine::text::EqualsIgnoreCase(bundleName, currentMusicName_)) PlayMusicNow();
}

void CSoundManager::StopMusicNamed(std::string_view name) {
    engine::AudioSource* source = musicSource_.get();
    // Unlike PlayMusic, this compares the name exactly. The current music name is kept, so a later
    // PlayMusic with the same name resumes the track.
    if (!name.empty() && source && source->clip() && source->clip()->name() == name) source->Stop();
}

// Stops every source in the scene whose clip has this exact name, the music source included.
// Sources without a player entry are just stopped, as ReleasePlayer ignores unknown ids.
void CSoundManager::StopByName(std::string_view name) {
    if (name.empty()) return;
    try {
        engine::World* world = engine::World::Current();
        if (!world) return;
        const auto& objects = world->objects();
        for (auto go = objects.rbegin(); go != objects.rend(); ++go) {
            const auto& components = (*go)->components();
            for (auto it = components.rbegin(); it != components.rend(); ++it) {
                auto* source = dynamic_cast<engine::AudioSource*>(it->get());
                if (!source || !source->clip() || source->clip()->name() != name) continue;
                if (source->isPlaying()) source->Stop();
                ReleasePlayer(source->GetInstanceID());
            }
        }
    } catch (const std::exception& e) {
        CScreenLogger::LogException(this, e);
    }
}

void CSoundManager::StopAllTagged() {
    while (!taggedNames_.empty()) {
        // The name is taken out and popped before StopByName, because ReleasePlayer erases from
        // the same list. With "talk_a" listed twice, the first pass pops one entry and releasing
        // the two sources removes the other, so the loop ends after one pass.
        const std::string name = std::move(taggedNames_.back());
        taggedNames_.pop_back();
        if (!name.empty()) StopByName(name);
    }
}

void CSoundManager::MuteNonMusic(bool mute) {
    engine::AudioSource* music = musicSource_.get();
    ForEachSceneSource([&](engine::AudioSource* source) {
        if (source != music) source->set_mute(mute);
    });
}

// Can return null even for a listed id, when the player component itself is gone.
CSoundPlayer* CSoundManager::FindPlayer(std::int32_t sourceId) const {
    for (const auto& [id, player] : players_)
        if (id == sourceId) return player.get();
    return nullptr;
}

bool CSoundManager::IsPlaying(std::string_view name) const {
    for (const auto& [id, ref] : players_) {
        const CSoundPlayer* player = ref.get();
        if (!player || player->GetSpec().name != name) continue;
        if (const engine::AudioSource* source = player->GetSource(); source && source->isPlaying()) return true;
    }
    return false;
}

// Wider than IsPlaying: a spec still waiting for its clip counts, and so does a repeating sound in
// the gap between two plays.
bool CSoundManager::IsActive(std::string_view name) const {
    for (const TSoundSpec& spec : pendingSpecs_)
        if (spec.name == name) return true;
    for (const auto& [id, ref] : players_) {
        const CSoundPlayer* player = ref.get();
        if (!player || player->GetSpec().name != name) continue;
        if (player->GetSpec().repeat) return true;
        if (const engine::AudioSource* source = player->GetSource(); source && source->isPlaying()) return true;
    }
    return false;
}

void CSoundManager::ReleasePlayer(std::int32_t sourceId) {
    auto entry = std::find_if(players_.begin(), players_.end(), [&](const auto& p) { return p.first == sourceId; });
    if (entry == players_.end()) return;
    CSoundPlayer* player = entry->second.get();
    // The entry goes first so that the IsActive check at the end no longer counts this player.
    players_.erase(entry);
    if (!player) return;
    // A copy is needed because the name is used after the player has been cleared.
    const std::string name = player->GetSpec().name;
    // The dialogue window's voice counts as not started once its clip is let go.
    if (CDialogueWindow* dialogue = AppGlobals::GetDialogueWindow();
        dialogue && !dialogue->GetVoiceName().empty() && dialogue->GetVoiceName() == name)
        dialogue->ClearVoiceStarted();
    if (CResourcePreloader* preloader = CResourcePreloader::Get()) preloader->ClearLabelFor(name);
    if (engine::AudioSource* source = player->GetSource()) freeSources_.emplace_back(source);
    player->Clear();
    freePlayers_.emplace_back(player);
    // Removes a single entry, so another instance of the same tagged sound stays listed.
    if (auto tagged = std::find(taggedNames_.begin(), taggedNames_.end(), name); tagged != taggedNames_.end())
        taggedNames_.erase(tagged);
    // The store's use is shared by all sounds of one name. If two "fx_hit" play, the end of the
    // first leaves the use in place and the end of the second releases it.
    if (!IsActive(name))
        if (CAudioClipStore* store = clipStore_.get()) store->ReleaseUse(name);
}

void CSoundManager::Update() {
    for (const auto& [id, player] : players_)
        if (CSoundPlayer* p = player.get()) p->Tick();
    // Finished ids are collected first and released afterwards, since ReleasePlayer erases from
    // players_ and would invalidate the loop over it.
    releaseScratch_.clear();
    for (const auto& [id, ref] : players_) {
        const CSoundPlayer* player = ref.get();
        const engine::AudioSource* source = player ? player->GetSource() : nullptr;
        if (source && !source->isPlaying() && !player->GetSpec().repeat) releaseScratch_.push_back(id);
    }
    for (std::int32_t id : releaseScratch_) ReleasePlayer(id);
    if (AppGlobals::HasElapsed(lastSweepTime_, kSweepInterval)) {
        lastSweepTime_ = AppGlobals::GetGameClock();
        SweepSources();
    }
    // The IsInvoking check keeps a single retry scheduled; without it every frame would add
    // another.
    if (!pendingSpecs_.empty() && !IsInvoking(kRetryMethod)) Invoke(kRetryMethod, kRetryDelay);
    // With no sound watched and none waiting for its clip only the sweep is
    // left: the update sleeps until it is due or a sound starts.
    if (players_.empty() && pendingSpecs_.empty())
        SleepUpdate(engine::kWakeNone, GameClockDue(lastSweepTime_, kSweepInterval));
}

// Stray sources are collected; a repeating sound that waits between two
// plays keeps its source, or it would never play again.
void CSoundManager::SweepSources() {
    // Shares the scratch list with Update, which is safe to clear here because Update has finished
    // its own releases before it calls the sweep.
    releaseScratch_.clear();
    int index = 0;
    ForEachSourceUnder(transform(), [&](engine::AudioSource* source) {
        // The index counts every source met, so the first two in walk order are spared whatever
        // their state.
        if (index++ < 2 || source->isPlaying()) return;
        const CSoundPlayer* player = FindPlayer(source->GetInstanceID());
        if (player && player->GetSpec().repeat) return;
        releaseScratch_.push_back(source->GetInstanceID());
    });
    if (index < 2) return;
    // An idle pooled source may be in this list too, but it has no entry in players_, so
    // ReleasePlayer returns at once and it is not pooled twice.
    for (std::int32_t id : releaseScratch_) ReleasePlayer(id);
}

void CSoundManager::AddPending(TSoundSpec spec) {
    pendingSpecs_.push_back(std::move(spec));
    // A sleeping Update would never schedule the retry for this spec.
    WakeUpdate();
}

void CSoundManager::RetryPending() {
    CAudioClipStore* store = clipStore_.get();
    for (std::size_t i = 0; i < pendingSpecs_.size();) {
        TSoundSpec& spec = pendingSpecs_[i];
        // A spec added with attempts at 0 is dropped on its tenth failed try, roughly three
        // seconds later at 0.3 seconds a pass.
        ++spec.attempts;
        const bool tagged = IsTaggedName(spec.name);
        // Passes false for the request argument, so the lookup asks for no bundle on each pass.
        const bool ready = !spec.name.empty() && store &&
                           store->GetClip(spec.name, tagged ? kCategoryTagged : kCategoryEffect, false);
        if (ready) {
            // The spec is copied because erasing invalidates the reference. It leaves the list
            // before Play runs, so it is gone even if Play turns it down. The index stays put, as
            // the next spec has moved into its place.
            const TSoundSpec play = spec;
            pendingSpecs_.erase(pendingSpecs_.begin() + static_cast<std::ptrdiff_t>(i));
            Play(play);
        } else if (spec.name.empty() || spec.attempts >= kMaxAttempts) {
            pendingSpecs_.erase(pendingSpecs_.begin() + static_cast<std::ptrdiff_t>(i));
        } else {
            ++i;
        }
    }
}

// Traced for "repeat, fx_rain, delay:2.5": the first token sets repeat, the second becomes the
// name, and the text after the colon in the third gives a delay of 2.5. The word before the colon
// is not checked. Empty text gives a default spec.
TSoundSpec CSoundManager::ParseSoundSpec(std::string_view text) {
    TSoundSpec spec;
    if (text.empty()) return spec;
    std::string_view rest = CStringUtil::Trim(text);
    std::string_view token = TakeToken(rest);
    if (token == kRepeatKeyword) {
        spec.repeat = 1;
        token = TakeToken(rest);
    }
    spec.name = token;
    // For a bare "fx_hit" this returns the name again; having no colon, it ends the parse with the
    // delay untouched.
    token = TakeToken(rest);
    if (token.empty()) return spec;
    const std::size_t cut = token.find(kDelaySeparator);
    if (cut == std::string_view::npos) return spec;
    const std::string_view delayText = CStringUtil::Trim(token.substr(cut + 1));
    if (delayText.empty()) return spec;
    float delay = 0.0f;
    const char* end = delayText.data() + delayText.size();
    auto [ptr, ec] = std::from_chars(delayText.data(), end, delay);
    // The whole text has to be a number: "1.5s" stops at the "s" and is logged. The spec is still
    // returned with its name and repeat flag, so the sound can play without the delay.
    if (ec != std::errc() || ptr != end) {
        CScreenLogger::LogError(fmt::format("sound spec delay not a number: {:?} in {:?}", std::string(delayText),
                                            std::string(text)));
        return spec;
    }
    spec.delay = delay;
    return spec;
}
