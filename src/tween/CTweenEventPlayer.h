#pragma once
// A tween described in the scene instead of in code: which tween operation to
// launch on its own object, with which stored arguments, after which delay
// and under which name. It launches at start or on request and can stop what
// it launched.

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/math/Color.h"
#include "engine/objects/MonoBehaviour.h"
#include "engine/math/Vector3.h"
#include "tween/CTweenArgs.h"
#include "tween/TweenParamTable.h"

namespace engine {
class AudioClip;
class AudioSource;
}  // namespace engine

// A stored list of indices into one of the event's value arrays.
struct CIndexList {
    std::vector<int> indices;
};

// The event's arguments as the run time uses them, in their order.
using TweenEventArguments = std::vector<std::pair<std::string, TweenValue>>;

class CTweenEventPlayer : public engine::MonoBehaviour {
    ENGINE_COMPONENT(CTweenEventPlayer, engine::MonoBehaviour)
  public:
    static constexpr std::string_view kVectorTag = "vector";
    static constexpr std::string_view kTransformTag = "transform";
    static constexpr std::string_view kPathNameTag = "pathname";
    static constexpr std::string_view kIconFile = "TweenEventIcon.png";
    static constexpr std::string_view kErrUnknownMethod = "Tween event: no tween operation has the number ";
    static constexpr std::string_view kErrFindStart = "Tween event: no event named '";
    static constexpr std::string_view kErrFindMiddle = "' on the object '";
    static constexpr std::string_view kErrFindEnd = "'";

    CTweenEventPlayer() = default;

    std::string eventName;
    bool playOnStart = true;
    float startDelay = 0.0f;
    TweenEventMethod method = TweenEventMethod::TweenPositionTo;
    bool showIcon = true;
    std::vector<std::string> storedKeys;
    std::vector<int> storedIndices;
    // Per key its choice tag; empty for plain types.
    std::vector<std::optional<std::string>> storedTags;
    std::vector<int> storedInts;
    std::vector<float> storedFloats;
    std::vector<bool> storedBools;
    std::vector<std::string> storedTexts;
    std::vector<engine::Vector3> storedVectors;
    std::vector<engine::Color> storedColors;
    std::vector<engine::Space> storedSpaces;
    std::vector<CTweenEasing::EaseKind> storedEases;
    std::vector<TweenLoopMode> storedLoops;
    std::vector<engine::Ref<engine::GameObject>> storedGameObjects;
    std::vector<engine::Ref<engine::Transform>> storedTransforms;
    std::vector<std::shared_ptr<engine::AudioClip>> storedAudioClips;
    std::vector<engine::Ref<engine::AudioSource>> storedAudioSources;
    std::vector<CIndexList> storedVectorLists;
    std::vector<CIndexList> storedTransformLists;
    std::optional<TweenEventArguments> arguments;
    bool stopped = false;
    std::string runningName;

    // The object's first event of that name; ArgumentError when there is none.
    static CTweenEventPlayer* Find(engine::GameObject* object, std::string_view name);

    void Play();
    void Stop();
    const TweenEventArguments& GetArguments();
    void SetArguments(TweenEventArguments values);
    void LoadArguments();
    void StoreArguments();
    // The gizmo drawing message.
    void DrawGizmo();

  protected:
    void Start() override;

  private:
    engine::Routine PlayRoutine();
    void Launch(const TweenArgsRef& table);
};
