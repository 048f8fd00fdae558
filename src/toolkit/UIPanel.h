#pragma once
// Gathers the widgets under it, fades them together (alpha) and clips them
// to an area (clipRange: centre x, centre y, width, height in the panel's
// local units; a width or height of 0 is the whole screen that way). It
// takes the camera that draws its layer when it starts. The game adds
// callback hooks, show and close callbacks, event subscriptions and a start
// hook that the window framework binds. Documents set clipping, clipRange
// and clipSoftness by those names.

#include <any>
#include <array>
#include <cstdint>
#include <exception>
#include <functional>
#include <vector>

#include "engine/objects/MonoBehaviour.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"
#include "toolkit/UIEventList.h"

namespace engine {
class Camera;
}

class UIWidget;

class UIPanel : public engine::MonoBehaviour {
    ENGINE_COMPONENT(UIPanel, engine::MonoBehaviour)
public:
    // Clipping kinds. Kinds 1, 2, 3 and the game's kind 7 draw what lies
    // within the clip range (only the soft clip fades its edges by the
    // softness). The game's kinds 4 and 8 each draw one half of the clip
    // range: a line through its centre divides it, meeting the left edge at
    // the clip parameter's share of its height (from the bottom) and the
    // right edge at the rest, so 0.5 cuts it level; kind 4 draws the part
    // below the line (the line included), kind 8 the part above. A range
    // that spans the whole screen in either direction is cut level through
    // its centre. Hits are clipped as the content is drawn.
    enum Clipping : int {
        kNone = 0,
        kHardClip = 1,
        kAlphaClip = 2,
        kSoftClip = 3,
        kLowerHalfClip = 4,
        kRangeClip = 7,
        kUpperHalfClip = 8,
    };
    static constexpr float kDefaultClipParameter = 0.5f;
    static constexpr int kCallbackHookCount = 6;

    using Callback = std::function<void()>;

    UIPanel() = default;
    UIPanel(const UIPanel& other);
    ~UIPanel() override;

    float alpha() const noexcept { return alpha_; }
    void set_alpha(float value);
    int clipping() const noexcept { return clipping_; }
    void set_clipping(int value);
    const engine::Vector4& clipRange() const noexcept { return clipRange_; }
    // Re-culls the widgets at the next refresh.
    void set_clipRange(const engine::Vector4& value);
    const engine::Vector2& clipSoftness() const noexcept { return clipSoftness_; }
    void set_clipSoftness(const engine::Vector2& value);
    // The extra value the game's clip kinds hand to their draw calls: the
    // slant of the dividing line of kinds 4 and 8.
    float clipParameter() const noexcept { return clipParameter_; }
    void SetClipParameter(float value);

    // The layer and camera taken at start.
    int layer() const noexcept { return layer_; }
    engine::Camera* camera() const;
    void set_camera(engine::Camera* camera);

    // Whether the panel draws at a world point (always without clipping).
    bool IsVisible(const engine::Vector3& worldPosition) const;
    // Whether it draws any of the widget.
    bool IsVisible(const UIWidget* widget) const;

    const std::vector<UIWidget*>& widgets() const {
        CloseGaps();
        return widgets_;
    }
    void AddWidget(UIWidget* widget);
    void RemoveWidget(UIWidget* widget);
    // Refreshes changed widgets and re-culls now (otherwise done once per frame).
    void Refresh();
    void MarkWidgetsChanged() noexcept { NoteChanged(); }
    // For a widget of the panel that was marked changed: the next refresh
    // looks for the marked ones.
    void NoteWidgetMarked() noexcept {
        widgetMarked_ = true;
        WakeLateUpdate();
    }

    // The nearest panel on the object or above it.
    static UIPanel* Find(const engine::Transform* transform);

    // Six settable callback hooks (0..5); what they mean is up to their users.
    void SetCallbackHook(int index, Callback callback);
    const Callback& GetCallbackHook(int index) const;
    // Runs the hook when set; false when it is empty.
    bool RunCallbackHook(int index);
    void SetCallbackHook0(Callback c) { SetCallbackHook(0, std::move(c)); }
    void SetCallbackHook1(Callback c) { SetCallbackHook(1, std::move(c)); }
    void SetCallbackHook2(Callback c) { SetCallbackHook(2, std::move(c)); }
    void SetCallbackHook3(Callback c) { SetCallbackHook(3, std::move(c)); }
    void SetCallbackHook4(Callback c) { SetCallbackHook(4, std::move(c)); }
    void SetCallbackHook5(Callback c) { SetCallbackHook(5, std::move(c)); }

    // The show and close callbacks: one each; an assignment replaces the one held.
    const Callback& showCallback() const noexcept { return showCallback_; }
    void set_showCallback(Callback c) { showCallback_ = std::move(c); }
    const Callback& closeCallback() const noexcept { return closeCallback_; }
    void set_closeCallback(Callback c) { closeCallback_ = std::move(c); }
    // Runs the close callback: the message a button of the panel's own
    // document sends to close the window bound to it; nothing when none is.
    void RequestClose();

    // The window event subscriptions: show, close, a third, and the press of a panel area.
    UIEventList<> showEvent;
    UIEventList<> closeEvent;
    UIEventList<> thirdEvent;
    UIEventList<> areaPressEvent;

    // A slot for the game's window-depth registry; the panel never reads it.
    std::any depthRegistry;

    // Run at the end of every panel's start (the game hands panels to its
    // event manager here). An error of the start goes to the error hook when
    // one is set, else to the engine.
    static std::function<void(UIPanel&)> startHook;
    static std::function<void(UIPanel&, const std::exception&)> startErrorHook;

protected:
    void Start() override;
    void LateUpdate() override;

private:
    // A refresh that finds nothing to do leaves the panel asleep until a
    // widget is marked, added or dropped, the panel itself changes, or, when
    // it clips, something moves.
    void NoteChanged() noexcept {
        changed_ = true;
        WakeLateUpdate();
    }
    void Cull(const engine::Matrix4x4& worldToLocal);
    bool Holds(const UIWidget* widget) const noexcept;
    // Drops the places removed widgets left, the others keeping their order.
    void CloseGaps() const noexcept;
    bool InsideClip(const engine::Vector3& local) const;
    bool IsHalfClip() const noexcept { return clipping_ == kLowerHalfClip || clipping_ == kUpperHalfClip; }
    // For kinds 4 and 8: whether a panel-space point lies in the drawn half.
    bool InDrawnHalf(float x, float y) const;
    // Whether the panel draws any of a panel-space box.
    bool DrawsAnyOf(float minX, float minY, float maxX, float maxY) const;

    // A removed widget leaves a gap (null) until the next refresh closes
    // them all in one pass, so that dropping many widgets costs each one step.
    mutable std::vector<UIWidget*> widgets_;
    mutable std::size_t gaps_ = 0;
    // What every frame's refresh reads, beside the list.
    int clipping_ = kNone;
    bool changed_ = true;
    bool widgetMarked_ = true;
    bool sortNeeded_ = true;
    // The transforms' change count at the last cull: a clipped panel culls
    // again only after it, a widget or anything between them has moved.
    std::uint64_t culledAt_ = 0;
    // The sort's keys, kept so that a sort allocates nothing.
    struct TSortKey {
        int depth;
        std::size_t place;
        UIWidget* widget;
    };
    std::vector<TSortKey> sortKeys_;
    std::array<Callback, kCallbackHookCount> hooks_;
    Callback showCallback_;
    Callback closeCallback_;
    engine::Ref<engine::Camera> camera_;
    engine::Vector4 clipRange_;
    engine::Vector2 clipSoftness_{40.0f, 40.0f};
    float alpha_ = 1.0f;
    float clipParameter_ = kDefaultClipParameter;
    int layer_ = 0;
};
