#pragma once
// The hub's scripted-scene objects by name: the server's events show an
// object with a frame, animate it, move it, let it speak a dialogue line,
// switch its children and hide it. One record per name (at most four), the
// object made from the prefab of that name (its bundle asked for with the
// wait indicator when it is not loaded), and the event tokens reported when
// each action ends so that the server's sequence goes on. While an object is
// shown or a token pends the hub keeps the game interface hidden.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/math/Vector3.h"
#include "engine/objects/MonoBehaviour.h"
#include "scenes/CNamedObjectRecord.h"

class CDialogueWindow;
class CRequestThrottle;
class TEventContent;

// What the registry reads of an event: the object's name, the event token,
// two values and four texts (the event's first text names the object, its
// following texts are the command's texts).
struct TNamedObjectContent {
    std::string ObjectName;
    std::int32_t Token = 0;
    std::int32_t ValueA = 0;
    std::int32_t ValueB = 0;
    std::string Text1;
    std::string Text2;
    std::string Text3;
    std::string Text4;

    static TNamedObjectContent FromEvent(const TEventContent& event);
    static TNamedObjectContent NamedOnly(std::string_view name) {
        TNamedObjectContent content;
        content.ObjectName = std::string(name);
        return content;
    }
};

class CNamedObjectRegistry : public engine::MonoBehaviour {
    ENGINE_COMPONENT(CNamedObjectRegistry, engine::MonoBehaviour)
public:
    static constexpr std::size_t kMaxRecords = 4;
    static constexpr float kSweepInterval = 10.0f;
    static constexpr float kAutoWaitWithoutWindow = 1.5f;
    static constexpr float kMarkerDelay = 1.0f;
    static constexpr engine::Vector3 kMarkerPosition{232.0f, -163.0f, 0.0f};
    static constexpr float kObjectZ = -52.0f;
    // The bundle of a missing prefab: completion code 3, wait mode 4.
    static constexpr std::int32_t kBundleCode = 3;
    static constexpr std::int32_t kBundleWaitMode = 4;
    static constexpr float kHighlightScale = 1.1f;
    static constexpr std::int32_t kHighlightMode = 6;
    static constexpr std::string_view kMoveFinishedMethod = "OnMoveFinished";
    static constexpr std::string_view kSoundPrefix = "obj_";
    static constexpr std::string_view kFrameSeparator = "_";
    static constexpr std::string_view kPointSeparator = ",";
    static constexpr std::string_view kNoneText = "none";
    static constexpr std::string_view kTrueText = "true";
    // Children whose names hold either part stay when the object is hidden.
    static constexpr std::string_view kKeptChildPart1 = "Frame";
    static constexpr std::string_view kKeptChildPart2 = "Keep";
    static constexpr std::string_view kRecordCountText = "named objects: ";

    CNamedObjectRegistry() = default;
    // A copy starts without records.
    CNamedObjectRegistry(const CNamedObjectRegistry& other) : MonoBehaviour(other) {}

    // The hub's registry; none without it.
    static CNamedObjectRegistry* Find();

    bool Contains(std::string_view name) const;
    void Add(const TEventContent& event, std::int32_t mode, bool visible) {
        Add(TNamedObjectContent::FromEvent(event), mode, visible);
    }
    void Update(const TEventContent& event, std::int32_t mode, bool visible) {
        Update(TNamedObjectContent::FromEvent(event), mode, visible);
    }
    void Hide(const TEventContent& event, std::int32_t mode = 0) { Hide(TNamedObjectContent::FromEvent(event), mode); }
    void Add(const TNamedObjectContent& content, std::int32_t mode, bool visible);
    void Update(const TNamedObjectContent& content, std::int32_t mode, bool visible);
    void Hide(const TNamedObjectContent& content, std::int32_t mode);
    void HideAll();
    // Every record's object takes its recorded state again (shown or hidden,
    // its frame and scale), as after windows that hid the scene close.
    void RefreshAll();

    void SetPendingToken(std::int32_t token) noexcept {
        pendingToken_ = token;
        if (token > 0) WakeLateUpdate();
    }
    std::int32_t GetPendingToken() const noexcept { return pendingToken_; }
    bool HasVisibleObject() const;
    // A tap: the pending token and every shown line's token are reported.
    void Flush();

    void OnObjectBundleLoaded(std::string_view bundleName);
    void OnObjectBundleFailed(std::string_view bundleName);

    void PlayObjectSound(std::string_view objectName, std::string_view part);
    static void PlayObjectSoundStatic(std::string_view objectName, std::string_view part);
    void StopObjectSound();
    const std::string& GetObjectSoundName() const noexcept { return objectSoundName_; }
    void HideMarker();
    bool IsMarkerArmed() const noexcept { return markerArmed_; }
    void OnMoveFinished();

    // Fills the record from the content by the record's mode; throws
    // FormatError when a frame text of modes 2 and 3 lacks its number.
    void ApplyParams(CNamedObjectRecord& record, const TNamedObjectContent& content);
    // The record of the content's object with its shown flag set and, for a
    // mode other than 0, that mode's parameters; none when the record or its
    // object is missing.
    CNamedObjectRecord* Restate(const TNamedObjectContent& content, std::int32_t mode, bool visible);
    static void ApplyRecord(CNamedObjectRecord* record);

    // The record of that name; none when there is none.
    const CNamedObjectRecord* Find(std::string_view name) const;
    std::size_t GetRecordCount() const noexcept { return records_.size(); }

protected:
    // The engine's per-frame message stays the base's: Update is the name of
    // the object command above, and the per-frame step runs as the late update.
    using engine::MonoBehaviour::Update;
    void Awake() override;
    void LateUpdate() override { FrameUpdate(); }
    void OnDestroy() override;

private:
    void FrameUpdate();
    CRequestThrottle* ModeController() const;
    float AutoWait() const;
    void EnforceLimit();
    engine::GameObject* InstantiateObject(std::string_view name);
    void OnObjectReady(CNamedObjectRecord& record);
    CNamedObjectRecord* FindRecord(std::string_view name);
    void StartMove(CNamedObjectRecord& record);
    void ToggleChildren(CNamedObjectRecord& record);
    void HideChildren(CNamedObjectRecord& record);
    void ShowPendingLine(CNamedObjectRecord& record);
    void ReportPendingTokenIfDue();
    void ReportPendingToken();
    void CheckObjectTokens(bool force);
    void ReportLineToken(CNamedObjectRecord& record);
    void UpdateMarker();
    void SweepHidden();
    void AnimateFrames();
    void ReleaseAll(bool unregister);

    std::map<std::string, std::unique_ptr<CNamedObjectRecord>, std::less<>> records_;
    std::int32_t pendingToken_ = 0;
    float lastSweepTime_ = 0.0f;
    std::string objectSoundName_;
    bool markerArmed_ = false;
    std::string markerObjectName_;
};
