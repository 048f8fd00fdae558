#pragma once
// The developer id overlay: shows the numeric ids behind what the screens
// show. It keeps a template of labels and buttons, clones id buttons for the
// windows that ask, and makes a count label and four id labels under two
// scene anchors. Its switch is AppGlobals' second debug flag, which only
// changes while the debug flag is on; windows read it through IsShowingIds.

#include <array>
#include <string_view>

#include "engine/math/Vector3.h"
#include "engine/objects/MonoBehaviour.h"

class UILabel;

class CIdOverlay : public engine::MonoBehaviour {
    ENGINE_COMPONENT(CIdOverlay, engine::MonoBehaviour)
public:
    static constexpr std::string_view kTemplateName = "IdOverlayTemplate";
    static constexpr std::string_view kIdButtonName = "IdButton";
    static constexpr std::string_view kCountAnchorName = "IdCountAnchor";
    static constexpr std::string_view kIdAnchorName = "IdListAnchor";
    // The count label's template under its anchor: A/B/C, or A/C when A/B has no C.
    static constexpr std::string_view kCountTemplateA = "Panel";
    static constexpr std::string_view kCountTemplateB = "Texts";
    static constexpr std::string_view kCountTemplateC = "LabelTemplate";
    static constexpr std::string_view kCountLabelName = "IdCountLabel";
    static constexpr std::string_view kCountPrefix = "ID ";
    static constexpr std::string_view kIdLabelTemplate = "LabelTemplate";
    static constexpr std::string_view kIdLabelPrefix = "IdLabel";
    static constexpr engine::Vector3 kTemplatePosition{-800.0f, -300.0f, 10.0f};
    static constexpr engine::Vector3 kCountPosition{310.0f, -51.0f, 0.0f};
    static constexpr engine::Vector3 kCountScale{24.0f, 24.0f, 0.0f};

    static bool IsShowingIds();
    // Nothing without the debug flag or the template.
    void SetShowIds(bool value);
    // A clone of the template's id button under the parent; none when
    // either is missing. The caller places and names it.
    engine::GameObject* CloneIdButton(engine::Transform* parent);
    void UpdateCountLabel();
    // Label i shows the event choice window's caption at position i + 1.
    void UpdateIdLabels();
    // While ids show, the module 31 window (when shown) takes up the rows
    // the unlock tree has just opened.
    void RefreshShown();

    engine::GameObject* GetTemplate() const { return template_.get(); }
    UILabel* GetCountLabel() const { return countLabel_.get(); }
    const std::array<engine::Ref<UILabel>, 4>& GetIdLabels() const noexcept { return idLabels_; }

protected:
    void Awake() override;
    void Start() override;

private:
    engine::GameObject* CountAnchor();
    engine::GameObject* IdAnchor();

    engine::Ref<engine::GameObject> template_;
    engine::Ref<UILabel> countLabel_;
    std::array<engine::Ref<UILabel>, 4> idLabels_;
    std::array<engine::Vector3, 4> idLabelPositions_{engine::Vector3(-500, 7, 0), engine::Vector3(450, 7, 0),
                                                     engine::Vector3(-500, -40, 0), engine::Vector3(450, -40, 0)};
    engine::Vector3 idLabelScale_{18.0f, 18.0f, 0.0f};
    engine::Ref<engine::GameObject> countAnchor_;
    engine::Ref<engine::GameObject> idAnchor_;
};
