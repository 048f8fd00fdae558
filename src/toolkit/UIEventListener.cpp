/*
 * Passes each notification a listener receives on to the matching callback, with the listener's
 * own game object as the first argument. A callback that is unset is skipped, so subscribers fill
 * in only those they need. Get is the usual way in: it finds or adds the component, and the caller
 * then assigns callbacks to its fields.
 */
#include "toolkit/UIEventListener.h"

using namespace engine;

ENGINE_REGISTER(UIEventListener, ENGINE_METHOD(OnSubmit), ENGINE_METHOD(OnClick), ENGINE_METHOD(OnDoubleClick),
                ENGINE_METHOD(OnHover), ENGINE_METHOD(OnPress), ENGINE_METHOD(OnSelect), ENGINE_METHOD(OnScroll),
                ENGINE_METHOD(OnDrag), ENGINE_METHOD(OnDrop), ENGINE_METHOD(OnInput), ENGINE_METHOD(OnKey));

// A null object yields null, so a caller that chains onto the result must rule that out first.
UIEventListener* UIEventListener::Get(GameObject* go) {
    if (!go) return nullptr;
    UIEventListener* l = go->GetComponent<UIEventListener>();
    return l ? l : go->AddComponent<UIEventListener>();
}

void UIEventListener::OnSubmit() { if (onSubmit) onSubmit(gameObject()); }
std::function<void(engine::GameObject*)> UIEventListener::clickHook;

void UIEventListener::OnClick() {
    // The shared hook runs before the object's own callback and does not depend on it: a click
    // with no onClick set still reaches the hook.
    if (clickHook) clickHook(gameObject());
    if (onClick) onClick(gameObject());
}
void UIEventListener::OnDoubleClick() { if (onDoubleClick) onDoubleClick(gameObject()); }
void UIEventListener::OnHover(bool isOver) { if (onHover) onHover(gameObject(), isOver); }
void UIEventListener::OnPress(bool isPressed) { if (onPress) onPress(gameObject(), isPressed); }
void UIEventListener::OnSelect(bool selected) { if (onSelect) onSelect(gameObject(), selected); }
void UIEventListener::OnScroll(float delta) { if (onScroll) onScroll(gameObject(), delta); }
void UIEventListener::OnDrag(Vector2 delta) { if (onDrag) onDrag(gameObject(), delta); }
void UIEventListener::OnDrop(GameObject* go) { if (onDrop) onDrop(gameObject(), go); }
void UIEventListener::OnInput(std::string text) { if (onInput) onInput(gameObject(), text); }
void UIEventListener::OnKey(KeyCode key) { if (onKey) onKey(gameObject(), key); }
