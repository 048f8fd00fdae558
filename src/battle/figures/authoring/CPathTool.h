#pragma once
// The clip authoring tool of the authoring scene: a clip is laid out as a
// chain of node objects, each carrying one frame's settings and showing its
// sprite. The tool turns the nodes into a clip and plays it at once on a
// preview figure against a target figure, loads clips of a clip table text
// back into nodes, and draws a Play button and information lines. Only the
// authoring scene has it; the game never creates one. Its object carries the
// name CSceneObjectController::kPathToolObjectName, by which clip playback
// finds it to show hits and shakes.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "battle/figures/CClip.h"
#include "battle/figures/authoring/CPathEditorBase.h"
#include "toolkit/UIAtlas.h"

class CSceneObjectController;
class UISprite;

class CPathTool : public CPathEditorBase {
    ENGINE_COMPONENT(CPathTool, CPathEditorBase)
public:
    static constexpr std::string_view kActorName = "Actor";
    static constexpr std::string_view kTargetName = "Target";
    // Put away while the tool runs (the scene's backdrop of the last session).
    static constexpr std::string_view kHiddenObjectName = "Backdrop";
    static constexpr std::string_view kReferenceSpriteName = "reference";
    static constexpr std::string_view kFrameNodePrefix = "Frame";
    static constexpr std::string_view kMarkerAtlasPath = "Atlases/PathMarkers";
    static constexpr std::string_view kPlayCaption = "Play";
    static constexpr std::string_view kLabelB = "B";
    static constexpr std::string_view kLabelSpeed = "Speed";
    static constexpr std::string_view kLabelA = "A";
    static constexpr std::string_view kLabelTime = "Time";
    static constexpr std::string_view kLabelC = "C";
    static constexpr std::string_view kLabelLeft = "Left";
    static constexpr std::string_view kLabelRight = "Right";
    static constexpr std::string_view kLabelTop = "Top";
    static constexpr std::string_view kLabelBottom = "Bottom";
    static constexpr std::string_view kFewNodesText = "Clip tool: the path has one node or none";
    static constexpr std::string_view kNoNodesText = "Clip tool: there are no nodes to play";
    static constexpr std::string_view kNoActorText = "Clip tool: there is no actor or it has no sprite";
    static constexpr std::string_view kNoAtlasText = "Clip tool: the actor's sprite has no atlas";
    static constexpr std::string_view kLoadedText = " loaded into the clip tool";
    static constexpr std::string_view kNoEntryText = ": the node's sprite is not in the actor's atlas";
    // The Play button: 80 x 26, 46 above the bottom, centred.
    static constexpr int kButtonWidth = 80;
    static constexpr int kButtonHeight = 26;
    static constexpr int kButtonRise = 46;
    // Loaded node sprites stand this far below their node.
    static constexpr float kSpriteDrop = -82.0f;
    // The base's switch that turns the information lines on.
    static constexpr int kShowInfoSwitch = 2;

    CPathTool() = default;

    float GetDisplayA() const noexcept { return displayA_; }
    void SetDisplayA(float value) noexcept { displayA_ = value; }
    float GetDisplayB() const noexcept { return displayB_; }
    void SetDisplayB(float value) noexcept { displayB_ = value; }
    float GetDisplayC() const noexcept { return displayC_; }
    void SetDisplayC(float value) noexcept { displayC_ = value; }
    const CClipPtr& GetClip() const noexcept { return clip_; }

    void Play();
    CClipPtr BuildClip();
    void LoadClips(std::string_view path);
    void SetAtlas(const std::shared_ptr<UIAtlas>& atlas);
    bool Validate(bool log);
    engine::Vector3 GetSpriteOffset(engine::GameObject* node);
    void SnapNodes(std::int32_t mode);
    // Clip playback in the authoring scene: a frame with a share makes the
    // target react, a shaking frame shakes the tool's view.
    void MarkHit();
    void Shake();
    std::vector<engine::Vector3> GetOffsetPoints(float ox, float oy, float oz, float divisor);
    engine::MonoBehaviour* InitNode(engine::GameObject* node) override;

    // Whether a's name sorts after b's (ordinal).
    static bool CompareSpritesByName(const UIAtlasSprite& a, const UIAtlasSprite& b);

protected:
    void Start() override;
    void Update() override;
    void OnGUI() override;
    std::vector<engine::Vector3> GetPathPoints(float ox, float oy, float oz, float divisor) override;

private:
    engine::GameObject* FoundActor();
    UISprite* PreviewSprite();
    const UIAtlasSprite* ReferenceSprite();
    static engine::GameObject* TargetObject();
    static CSceneObjectController* RequireController(engine::GameObject* figure);
    void DrawInfoLines();

    float displayA_ = 0.0f;
    float displayB_ = 0.0f;
    float displayC_ = 0.0f;
    std::optional<UIAtlasSprite> infoSprite_;
    CClipPtr clip_;
    engine::Ref<engine::GameObject> foundActor_;
    engine::Ref<engine::GameObject> previewSpriteObject_;
    engine::Ref<UISprite> previewSprite_;
    std::optional<UIAtlasSprite> referenceSprite_;
    bool actorLookedUp_ = false;
    bool previewLookedUp_ = false;
    bool referenceLookedUp_ = false;
};
