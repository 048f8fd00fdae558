#pragma once
// The authoring scene's tool for effect groups: holds the settings of the
// row being edited, creates element objects and applies its settings to
// them, builds a row file into scene objects and exports them back into a
// row, previews the row through the effect table, lists the elements on
// screen and hands a set of keys to the effect test panel. No scene of the
// game uses it; the element objects find it by its object's name.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Rect.h"
#include "engine/objects/MonoBehaviour.h"
#include "scenes/TEffectRow.h"

class CShaderFxPanel;

class CEffectEditorTool : public engine::MonoBehaviour {
    ENGINE_COMPONENT(CEffectEditorTool, engine::MonoBehaviour)
public:
    static constexpr std::string_view kPanelObjectName = "ShaderFxPanel";
    static constexpr std::string_view kTableObjectName = "SceneBuilder";
    static constexpr std::string_view kPreviewCaption = "Preview";
    static constexpr std::string_view kListSeparator = " : ";
    static constexpr std::string_view kListValueSeparator = "= ";
    static constexpr std::string_view kLoadedText = ": effect row file read";
    static constexpr std::string_view kUnknownSettingText = "effect tool: no setting of that kind";
    static constexpr std::size_t kListValueChars = 5;
    static constexpr float kButtonWidth = 100.0f;
    static constexpr float kButtonHeight = 26.0f;

    engine::Ref<engine::Object> target;
    bool spareSetting = false;
    bool rangeModeSetting = false;
    bool displayFlagA = false;
    bool displayFlagB = false;
    float GetNodeSpeed() const noexcept { return nodeSpeed_; }
    void SetNodeSpeed(float v) noexcept { nodeSpeed_ = v < 0.0f ? 0.0f : v; }
    float GetSpareValue() const noexcept { return spareValue_; }
    void SetSpareValue(float v) noexcept { spareValue_ = v < 0.0f ? 0.0f : v; }
    float GetDelaySetting() const noexcept { return delaySetting_; }
    void SetDelaySetting(float v) noexcept { delaySetting_ = v < 0.0f ? 0.0f : v; }
    float GetScaleSetting() const noexcept { return scaleSetting_; }
    void SetScaleSetting(float v) noexcept { scaleSetting_ = v < 0.0f ? 0.0f : v; }
    std::string key;
    std::string title;
    std::int32_t GetPositionMode() const noexcept { return positionMode_; }
    void SetPositionMode(std::int32_t v) noexcept { positionMode_ = v; }
    bool flag = false;

    const std::vector<engine::Ref<engine::GameObject>>& GetElementObjects() const noexcept { return elementObjects_; }
    const std::vector<engine::Ref<engine::GameObject>>& GetPreviewCopies() const noexcept { return previewCopies_; }
    CShaderFxPanel* GetPanel() const noexcept { return panel_.get(); }

    engine::GameObject* AddElementObject();
    void ApplyAllSettings();
    void ApplySetting(std::int32_t kind);
    TEffectRow ExportRow();
    void LoadRowFile(std::string_view path);
    void BuildFromRow(const TEffectRow& row, std::vector<engine::Ref<engine::GameObject>>& objects,
                      engine::Transform* parent);
    void BuildNodeObject(const TEffectNode& node, std::int32_t& counter,
                         std::vector<engine::Ref<engine::GameObject>>& nodes, engine::Transform* parent);
    void Preview();
    void RegisterPreviewCopy(engine::GameObject* copy);

    // The preview button's rectangle on the current screen.
    static engine::Rect PreviewButtonRect();
    // An element's list line: name, separators, the value's first characters.
    static std::string ListLine(std::string_view name, float value);

protected:
    void Start() override;
    void Update() override;
    void OnGUI() override;

private:
    float nodeSpeed_ = 10.0f;
    float spareValue_ = 0.0f;
    float delaySetting_ = 0.0f;
    float scaleSetting_ = 1.0f;
    std::int32_t positionMode_ = 0;
    std::vector<engine::Ref<engine::GameObject>> elementObjects_;
    std::vector<engine::Ref<engine::GameObject>> previewCopies_;
    engine::Ref<CShaderFxPanel> panel_;
};
