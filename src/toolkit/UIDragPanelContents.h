#pragma once
// Put on the colliders inside a draggable panel: their presses, drags and
// scrolls move the panel.

#include "engine/objects/MonoBehaviour.h"
#include "engine/math/Vector2.h"

class UIDraggablePanel;

class UIDragPanelContents : public engine::MonoBehaviour {
    ENGINE_COMPONENT(UIDragPanelContents, engine::MonoBehaviour)
public:
    UIDragPanelContents() = default;

    // Found above the object at start when not set.
    engine::Ref<UIDraggablePanel> draggablePanel;

    void OnPress(bool pressed);
    void OnDrag(engine::Vector2 delta);
    void OnScroll(float delta);

protected:
    void Start() override;
};
