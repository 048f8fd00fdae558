#pragma once
// A window without behaviour of its own that stands 20 units in front of
// the object it is shown at; its content lives in its prefab.

#include "engine/objects/Object.h"
#include "ui/CWindowBase.h"

class CAnchoredWindow : public CWindowBase {
    ENGINE_COMPONENT(CAnchoredWindow, CWindowBase)
public:
    static constexpr float kInFront = 20.0f;

    CAnchoredWindow();

    void Init() override;
    // Stores the anchor and opens the window; none does nothing.
    void ShowAt(engine::GameObject* anchor);
    engine::GameObject* GetAnchor() const { return anchor_.get(); }

private:
    void Setup();

    engine::Ref<engine::GameObject> anchor_;
};
