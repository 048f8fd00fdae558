#pragma once
// Base of everything the UI draws: a depth among the widgets of its panel,
// a colour with alpha, a pivot, and its size as the local scale of its
// object. Widgets report to the nearest panel above them while enabled; the
// panel refreshes the ones marked changed once per frame.

#include "engine/math/Color.h"
#include "engine/objects/MonoBehaviour.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"

namespace engine {
class Material;
class Texture;
}  // namespace engine

class UIPanel;

class UIWidget : public engine::MonoBehaviour {
    ENGINE_COMPONENT(UIWidget, engine::MonoBehaviour)
public:
    enum class Pivot {
        TopLeft = 0, Top = 1, TopRight = 2,
        Left = 3, Center = 4, Right = 5,
        BottomLeft = 6, Bottom = 7, BottomRight = 8,
    };

    UIWidget() = default;
    UIWidget(const UIWidget& other);
    ~UIWidget() override;

    int depth() const noexcept { return depth_; }
    void set_depth(int value);
    const engine::Color& color() const noexcept { return color_; }
    void set_color(const engine::Color& value);
    float alpha() const noexcept { return color_.a; }
    // Clamped to 0..1.
    void set_alpha(float value);
    // The alpha times the panel's.
    float finalAlpha() const;
    Pivot pivot() const noexcept { return pivot_; }
    void set_pivot(Pivot value);
    void set_pivot(int value) { set_pivot(static_cast<Pivot>(value < 0 || value > 8 ? 4 : value)); }

    // A value the game's screens bind to the widget; the widget does not read it.
    int visibleFlag() const noexcept { return visibleFlag_; }
    void set_visibleFlag(int value) noexcept { visibleFlag_ = value; }

    engine::Transform* cachedTransform() const { return transform(); }
    UIPanel* panel() const { return panel_.get(); }
    // Looks for the panel again (after the widget moved to another parent).
    void CheckParent();

    // The changed mark: set by every change of what the widget shows, cleared
    // by the panel after the refresh.
    bool isChanged() const noexcept { return changed_; }
    void MarkAsChanged();
    // Whether the panel's clip area shows any of the widget (set by the panel).
    bool isVisible() const noexcept { return visible_; }

    // The widget's extent in units of its local scale (1 × 1 for most).
    virtual engine::Vector2 relativeSize() const { return engine::Vector2(1.0f, 1.0f); }
    // The extent in the object's own space, placed by the pivot.
    engine::Rect localRect() const;
    // The pivot's place within the extent: x 0 left … 1 right, y 0 top … 1 bottom.
    engine::Vector2 pivotOffset() const;

    virtual engine::Texture* mainTexture() const { return nullptr; }
    virtual engine::Material* material() const { return nullptr; }
    // Resizes to the pixel size of what it shows and rounds its position.
    virtual void MakePixelPerfect();

    // Run by the panel for a changed widget, before the mark is cleared.
    virtual void OnRefresh() {}

    // For the panel.
    void SetVisibleByPanel(bool value) noexcept { visible_ = value; }
    void ClearChanged() noexcept { changed_ = false; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class UIPanel;
    void Register();
    void Unregister();

    // Its index in its panel's list, kept by the panel.
    std::size_t panelPlace_ = static_cast<std::size_t>(-1);

    engine::Ref<UIPanel> panel_;
    engine::Color color_ = engine::Color::white;
    int depth_ = 0;
    int visibleFlag_ = 0;
    Pivot pivot_ = Pivot::Center;
    bool changed_ = true;
    bool visible_ = true;
};
