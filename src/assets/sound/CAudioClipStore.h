#pragma once
// Finds audio clips by name among the built-in resources, the bundle cache's
// sound bundles and its own clip bundles; remembers the clips it could not
// find and requests the bundles that should hold them.

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "assets/CBundleRec.h"
#include "engine/objects/MonoBehaviour.h"

namespace engine {
class AudioClip;
class WWW;
}  // namespace engine

// A clip asked for and not found. Type 0: a sound bundle of the clip's own
// name; 1: one of the three group bundles, by the name's prefix; 2: never
// downloaded.
struct TClipRequest {
    std::string name;
    std::int32_t type = 0;
};

class CAudioClipStore : public engine::MonoBehaviour {
    ENGINE_COMPONENT(CAudioClipStore, engine::MonoBehaviour)
public:
    static constexpr std::int32_t kKindSound = 4;
    static constexpr std::int32_t kKindClips = 8;
    static constexpr std::int32_t kParam = 1;
    static constexpr std::string_view kResourcePrefixes[] = {"Sounds/", "Music/"};
    static constexpr std::array<std::string_view, 3> kGroupNames = {"sound_group_ui", "sound_group_fx",
                                                                    "sound_group_ambient"};
    static constexpr std::array<std::string_view, 3> kGroupPrefixes = {"ui_", "fx_", "amb_"};
    static constexpr std::string_view kNumberedPrefix = "sound_event_";
    // The protocol scramble that turns the server's number into a table key.
    static constexpr std::string_view kKeyScramble = "soundBundleKey";
    static constexpr std::int32_t kAlreadyKeptTextId = 501011;

    std::shared_ptr<engine::AudioClip> GetClip(std::string_view name, std::int32_t type, bool request);
    void RequestFor(std::string_view name, std::int32_t type);
    void RequestAllGroups();
    bool HasBundle(std::string_view name) const;
    void OnClipBundleLoaded(std::string_view name, std::shared_ptr<engine::WWW> request, std::int32_t kind);
    bool Remove(std::string_view name);
    void AddUse(std::string_view name);
    void ReleaseOtherUses(std::string_view name);
    void ReleaseUse(std::string_view name);
    void RequestNumbered(std::int32_t number);
    // The name the event conditions use for it: the sound bundle of a clip id.
    void RequestClipBundle(std::int32_t clipId) { RequestNumbered(clipId); }
    void ReleaseNumberedFromServer(std::string_view packetText);
    // An event's sound: the sound id design table 7 gives the token's event,
    // whose numbered bundle holds a clip of the bundle's own name. A kept
    // bundle plays at once; otherwise it is requested and plays on arrival.
    // A token that does not decode is logged.
    void PlayEventSound(std::string_view token);
    // The sound id of an event: the first member of its table 7 row; 0 without one.
    static std::int32_t EventSoundId(std::int32_t eventId);
    const std::string& GetWaitingEventSound() const noexcept { return waitingEventSound_; }
    void RequestTableBundle(std::int32_t id);
    void ReleaseTableBundle();
    void ReleaseBundle(std::string_view name);
    bool Unload(std::string_view name);
    int IndexOfPending(std::string_view name) const;
    int IndexOfUse(std::string_view name) const;
    TClipRequest FindPending(std::string_view name) const;

    // The table key of a scrambled number for a session's account and player id.
    static std::int32_t MixKey(std::int32_t number, std::string_view account, std::int32_t playerId);

    const std::vector<TClipRequest>& GetPending() const noexcept { return pending_; }
    const std::vector<TClipRequest>& GetUses() const noexcept { return uses_; }
    const std::string& GetNumberedBundle() const noexcept { return numberedBundle_; }
    const std::string& GetTableBundle() const noexcept { return tableBundle_; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    std::map<std::string, CBundleRec, std::less<>> bundles_;
    std::vector<TClipRequest> pending_;
    std::vector<TClipRequest> uses_;
    std::string numberedBundle_;
    std::string tableBundle_;
    std::string waitingEventSound_;
};
