#pragma once
// A view of the scene: orthographic or perspective, drawn into a part of the
// screen (rect, in viewport units). Converts between world, viewport
// (0..1 from the bottom-left of its rect) and screen pixels, and casts rays
// through screen points. Cameras draw in depth order.

#include <vector>

#include "engine/objects/Behaviour.h"
#include "engine/objects/FrameCounts.h"
#include "engine/math/Color.h"
#include "engine/math/Ray.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector3.h"

namespace engine {

class WorldSystems;

enum class CameraClearFlags { Skybox = 1, SolidColor = 2, Depth = 3, Nothing = 4 };

class Camera : public Behaviour {
    ENGINE_COMPONENT(Camera, Behaviour)
public:
    Camera() = default;
    Camera(const Camera& other);
    ~Camera() override;

    // The enabled camera on an active object tagged "MainCamera", else the
    // first such camera of all; null without one.
    static Camera* main();
    // Enabled cameras on active objects, lowest depth first (registration
    // order among equals). The list is reused by the next call.
    static const std::vector<Camera*>& allCameras();
    static int allCamerasCount();
    // Counts the changes of any camera's settings, for what follows a camera's view.
    static std::uint64_t settingsChanges() noexcept { return detail::g_frameCounts.cameraSettings; }

    bool orthographic() const noexcept { return orthographic_; }
    void set_orthographic(bool value) noexcept { orthographic_ = value; NoteSettingsChange(); }
    // Half the view's height in world units.
    float orthographicSize() const noexcept { return orthographicSize_; }
    void set_orthographicSize(float value) noexcept { orthographicSize_ = value; NoteSettingsChange(); }
    // Vertical, in degrees.
    float fieldOfView() const noexcept { return fieldOfView_; }
    void set_fieldOfView(float value) noexcept { fieldOfView_ = value; NoteSettingsChange(); }
    float nearClipPlane() const noexcept { return near_; }
    void set_nearClipPlane(float value) noexcept { near_ = value; NoteSettingsChange(); }
    float farClipPlane() const noexcept { return far_; }
    void set_farClipPlane(float value) noexcept { far_ = value; NoteSettingsChange(); }
    float depth() const noexcept { return depth_; }
    void set_depth(float value) noexcept { depth_ = value; NoteSettingsChange(); }
    int cullingMask() const noexcept { return cullingMask_; }
    void set_cullingMask(int value) noexcept { cullingMask_ = value; NoteSettingsChange(); }
    CameraClearFlags clearFlags() const noexcept { return clearFlags_; }
    void set_clearFlags(CameraClearFlags value) noexcept { clearFlags_ = value; NoteSettingsChange(); }
    const Color& backgroundColor() const noexcept { return backgroundColor_; }
    void set_backgroundColor(const Color& value) noexcept { backgroundColor_ = value; NoteSettingsChange(); }

    // The part of the screen drawn into, in viewport units and in pixels.
    const Rect& rect() const noexcept { return rect_; }
    void set_rect(const Rect& value) noexcept { rect_ = value; NoteSettingsChange(); }
    Rect pixelRect() const;
    void set_pixelRect(const Rect& value);
    float pixelWidth() const { return pixelRect().width; }
    float pixelHeight() const { return pixelRect().height; }
    // Width over height of the pixel rect, unless set.
    float aspect() const;
    void set_aspect(float value) noexcept { aspect_ = value; NoteSettingsChange(); }
    void ResetAspect() noexcept {
        aspect_ = 0.0f;
        NoteSettingsChange();
    }

    // Screen and viewport points carry in z the distance in front of the camera.
    Vector3 WorldToScreenPoint(const Vector3& position) const;
    Vector3 WorldToViewportPoint(const Vector3& position) const;
    Vector3 ScreenToWorldPoint(const Vector3& position) const;
    Vector3 ViewportToWorldPoint(const Vector3& position) const;
    Vector3 ScreenToViewportPoint(const Vector3& position) const;
    Vector3 ViewportToScreenPoint(const Vector3& position) const;
    // From the near plane through the point.
    Ray ScreenPointToRay(const Vector3& position) const;
    Ray ViewportPointToRay(const Vector3& position) const;

protected:
    void OnAttached() override;

private:
    static void NoteSettingsChange() noexcept { ++detail::g_frameCounts.cameraSettings; }
    WorldSystems* systems_ = nullptr;
    bool orthographic_ = false;
    float orthographicSize_ = 5.0f;
    float fieldOfView_ = 60.0f;
    float near_ = 0.3f;
    float far_ = 1000.0f;
    float depth_ = 0.0f;
    int cullingMask_ = -1;
    float aspect_ = 0.0f;
    Rect rect_{0.0f, 0.0f, 1.0f, 1.0f};
    CameraClearFlags clearFlags_ = CameraClearFlags::Skybox;
    Color backgroundColor_{0.192156866f, 0.301960796f, 0.474509805f, 0.0f};
};

}  // namespace engine
