#pragma once
// Plays animation clips on named scene objects for the event engine: the
// event names a target (optionally a child of it), a clip, how many times
// to play it, a sound and an event token. The viewer finds the object under
// the window host (retrying every frame until it appears), gives it an
// animation component when it has none, plays the clip the asked number of
// times (or forever), plays the sound once, and reports the token when the
// plays are over. Targets holding one of two markers also go to the loading
// controller or the named-object registry.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "assets/sound/CSoundPlayer.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/objects/MonoBehaviour.h"
#include "engine/objects/Object.h"

class TEventContent;
namespace engine {
class Animation;
class AnimationClip;
class GameObject;
}

class CModelEntry {
public:
    bool AddedAnimation = false;
    engine::Ref<engine::GameObject> Target;
    std::string ObjectName;
    std::string ChildPath;
    engine::Vector3 SavedPosition{0, 0, 0};
    engine::Quaternion SavedRotation;
    engine::Vector3 SavedScale{1, 1, 1};
    std::shared_ptr<engine::AnimationClip> Clip;
    engine::Ref<engine::Animation> Anim;
    std::int16_t RepeatCount = 0;
    TSoundSpec Sound;
    std::int32_t EventToken = 0;

    bool GetBusy() const noexcept { return busy_; }
    // Not busy any more: the target gets its saved pose back.
    void SetBusy(bool busy);
    void RestorePose();

private:
    bool busy_ = true;
};

class CModelViewer : public engine::MonoBehaviour {
    ENGINE_COMPONENT(CModelViewer, engine::MonoBehaviour)
public:
    static constexpr std::int16_t LoopMarker = -1;
    // Target texts: the name, then after the separator the child path.
    static constexpr std::string_view kSeparator = ",";
    // A name holding the first marker changes the area; the second shows a
    // named scene object.
    static constexpr std::string_view kAreaMarker = "@area";
    static constexpr std::string_view kNamedObjectMarker = "@named";
    static constexpr std::string_view kClipFolder = "Animations/";
    static constexpr std::int32_t kNamedObjectMode = 6;

    CModelViewer() = default;
    // A copy starts without entries.
    CModelViewer(const CModelViewer& other) : MonoBehaviour(other) {}

    // 1, or -1 when a target marker diverted the event.
    std::int32_t ShowModel(const TEventContent& event);
    void StopModel(std::string_view targetText);
    engine::GameObject* Play(std::string_view name, std::string_view childPath, std::string_view clipName,
                             const TEventContent& event);
    bool IsAnyBusy();
    bool HasEntry(std::string_view name) const { return Entries.find(name) != Entries.end(); }
    CModelEntry* GetEntry(std::string_view name);
    const std::vector<std::string>& GetPendingNames() const noexcept { return PendingNames; }


protected:
    void Awake() override;
    void Update() override;

private:
    static std::shared_ptr<engine::AnimationClip> LoadClip(std::string_view name);
    engine::GameObject* Attach(CModelEntry& entry);
    static void BindClip(CModelEntry& entry);
    static void Start(CModelEntry& entry);

    std::map<std::string, std::unique_ptr<CModelEntry>, std::less<>> Entries;
    std::vector<std::string> PendingNames;
};
