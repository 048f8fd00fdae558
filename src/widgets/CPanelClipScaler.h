#pragma once
// Scales a clipped panel's clip rectangle around its centre, on both axes
// together or on each axis alone, and puts it back; it remembers the
// rectangle it found and the one it last set.

#include "engine/math/Vector4.h"
#include "engine/objects/Object.h"

class UIPanel;
namespace engine {
class GameObject;
}

class CPanelClipScaler {
public:
    bool perAxis = false;

    void Attach(engine::GameObject* go);
    // Takes the panel's clip range; a panel that does not clip is dropped.
    void Capture();
    bool HasNoPanel() const noexcept;
    void ScaleBoth(float factor);
    void ScaleWidth(float factor);
    void ScaleHeight(float factor);
    void RestoreHeight();
    void Restore();

    UIPanel* GetPanel() const noexcept { return panel_.get(); }
    const engine::Vector4& GetInitial() const noexcept { return initial_; }
    const engine::Vector4& GetCurrent() const noexcept { return current_; }

private:
    void SetRange(const engine::Vector4& range);

    engine::Ref<UIPanel> panel_;
    engine::Vector4 initial_;
    engine::Vector4 current_;
};
