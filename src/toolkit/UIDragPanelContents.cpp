/*
 * Passes pointer messages on to a draggable panel, dropping them while this component is disabled
 * or has no panel.
 */
#include "toolkit/UIDragPanelContents.h"

#include "toolkit/UITools.h"
#include "toolkit/UIDraggablePanel.h"

using namespace engine;

ENGINE_REGISTER(UIDragPanelContents, ENGINE_METHOD(OnPress), ENGINE_METHOD(OnDrag), ENGINE_METHOD(OnScroll));

void UIDragPanelContents::Start() {
    if (!draggablePanel) draggablePanel = UITools::FindInParents<UIDraggablePanel>(gameObject());
}

void UIDragPanelContents::OnPress(bool pressed) {
    // A press can come before Start has run, so the lookup is repeated here; drags and scrolls
    // rely on it.
    if (!draggablePanel) Start();
    if (enabled() && draggablePanel) draggablePanel->Press(pressed);
}

void UIDragPanelContents::OnDrag(Vector2 delta) {
    if (enabled() && draggablePanel) draggablePanel->Drag(delta);
}

void UIDragPanelContents::OnScroll(float delta) {
    if (enabled() && draggablePanel) draggablePanel->Scroll(delta);
}
