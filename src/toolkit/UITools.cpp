/*
 * Helpers that create, switch and measure UI objects and play their sounds. They keep no state
 * except the master volume and the cached listener, which PlaySound uses and the reset hook puts
 * back. Both AddChild overloads finish in Place, so empty children and prefab copies end up with
 * the same local placement. SetActive relies on its two tree walks matching: switching off clears
 * the flag of every object, and switching on reads that pattern to decide how far down to go.
 */
#include "toolkit/UITools.h"

#include <algorithm>
#include <fmt/format.h>

#include "engine/media/AudioClip.h"
#include "engine/media/AudioListener.h"
#include "engine/media/AudioSource.h"
#include "engine/physics/BoxCollider.h"
#include "engine/media/Camera.h"
#include "engine/objects/Object.h"
#include "engine/objects/Transform.h"
#include "engine/objects/ResetRegistry.h"
#include "engine/objects/World.h"
#include "toolkit/UIMath.h"
#include "toolkit/UIFont.h"
#include "toolkit/UIWidget.h"

using namespace engine;

namespace {

float g_soundVolume = 1.0f;
Ref<AudioListener> g_listener;

}  // namespace

// Both values outlive a scene, so a reset has to drop them; otherwise a muted volume would carry
// over.
ENGINE_RESET_HOOK("toolkit sound", [] {
    g_soundVolume = 1.0f;
    g_listener.reset();
})

namespace {

void Place(GameObject* go, GameObject* parent) {
    Transform* t = go->transform();
    if (parent) {
        t->SetParent(parent->transform(), false);
        go->set_layer(parent->layer());
    }
    t->set_localPosition(Vector3::zero);
    t->set_localRotation(Quaternion::identity);
    t->set_localScale(Vector3::one);
}

void SetActiveTree(GameObject* go, bool state) {
    Transform* t = go->transform();
    for (int i = 0; i < t->childCount(); ++i) SetActiveTree(t->GetChild(i)->gameObject(), state);
    go->SetActive(state);
}

// Turns a tree back on. Children that are all off were turned off with the
// tree and come back with it; once one child is on, the children's own flags
// are their owner's layout (a window's hidden panels) and stay as they are.
void ActivateTree(GameObject* go) {
    go->SetActive(true);
    Transform* t = go->transform();
    // This check has to finish before any child is switched on, since activating one changes the
    // flags it reads. With panels A on and B off it returns and B stays hidden; with both off,
    // both come back.
    for (int i = 0; i < t->childCount(); ++i)
        if (t->GetChild(i)->gameObject()->activeSelf()) return;
    for (int i = 0; i < t->childCount(); ++i) ActivateTree(t->GetChild(i)->gameObject());
}

// Tries the cached listener, then a listener anywhere in the current world, and only then adds one
// to the main camera or a new object. The scan of all objects is not repeated while the cache
// holds.
AudioListener* FindListener() {
    if (AudioListener* l = g_listener.get()) return l;
    if (World* w = World::Current())
        for (const auto& go : w->objects())
            if (AudioListener* l = go->GetComponent<AudioListener>()) {
                g_listener = l;
                return l;
            }
    GameObject* host = nullptr;
    if (Camera* main = Camera::main()) host = main->gameObject();
    if (!host) host = GameObject::Create("UI Sound");
    AudioListener* l = host->AddComponent<AudioListener>();
    g_listener = l;
    return l;
}

}  // namespace

GameObject* UITools::AddChild(GameObject* parent) {
    GameObject* go = GameObject::Create();
    Place(go, parent);
    return go;
}

GameObject* UITools::AddChild(GameObject* parent, GameObject* prefab) {
    if (!prefab) return AddChild(parent);
    GameObject* go = Object::Instantiate(prefab);
    if (!go) return nullptr;
    Place(go, parent);
    return go;
}

void UITools::SetActive(GameObject* go, bool state) {
    if (!go) return;
    if (state) ActivateTree(go);
    else SetActiveTree(go, false);
}

void UITools::SetActiveSelfAndParents(GameObject* go) {
    for (Transform* t = go ? go->transform() : nullptr; t; t = t->parent())
        if (!t->gameObject()->activeSelf()) t->gameObject()->SetActive(true);
}

BoxCollider* UITools::AddWidgetCollider(GameObject* go) {
    if (!go) return nullptr;
    // Checked before the collider is added, so an object without widgets is left untouched.
    // Inactive widgets count.
    if (!go->GetComponentInChildren<UIWidget>(true)) return nullptr;
    BoxCollider* box = go->GetComponent<BoxCollider>();
    if (!box) box = go->AddComponent<BoxCollider>();
    const Bounds b = UIMath::CalculateRelativeWidgetBounds(go->transform(), go->transform());
    box->set_center(Vector3(b.center.x, b.center.y, 0.0f));
    box->set_size(Vector3(b.size().x, b.size().y, 0.0f));
    return box;
}

int UITools::CalculateNextDepth(const GameObject* go) {
    // Starting at -1 makes an object without widgets, or a null one, yield 0; depths 0 and 3 yield
    // 4.
    int depth = -1;
    if (go)
        for (UIWidget* w : go->GetComponentsInChildren<UIWidget>(true)) depth = std::max(depth, w->depth());
    return depth + 1;
}

std::string UITools::StripSymbols(std::string_view text) { return UIFont::StripSymbols(text); }

std::string UITools::EncodeColor(const Color& color) {
    // Alpha is left out; bytes 255, 128, 0 give FF8000.
    const Color32 c(color);
    return fmt::format("{:02X}{:02X}{:02X}", c.r, c.g, c.b);
}

AudioSource* UITools::PlaySound(std::shared_ptr<AudioClip> clip, float volume, float pitch) {
    volume *= g_soundVolume;
    // Tested after the master volume is applied: 0.02 at a master of 0.4 is 0.008 and returns
    // null. Leaving here also keeps an inaudible sound from creating a listener or source.
    if (!clip || volume <= 0.01f) return nullptr;
    AudioListener* listener = FindListener();
    GameObject* host = listener->gameObject();
    AudioSource* source = host->GetComponent<AudioSource>();
    if (!source) source = host->AddComponent<AudioSource>();
    source->set_pitch(pitch);
    source->PlayOneShot(std::move(clip), volume);
    return source;
}

float UITools::soundVolume() { return g_soundVolume; }
void UITools::set_soundVolume(float value) { g_soundVolume = Mathf::Clamp01(value); }

std::string UITools::GetHierarchy(const GameObject* go) {
    if (!go) return {};
    std::string path = go->name();
    for (const Transform* t = go->transform()->parent(); t; t = t->parent())
        path = t->gameObject()->name() + "/" + path;
    return path;
}

void UITools::CollectChildren(const Transform* parent, bool activeOnly, bool byName, std::vector<Transform*>& out) {
    out.clear();
    if (!parent) return;
    for (int i = 0; i < parent->childCount(); ++i) {
        Transform* child = parent->GetChild(i);
        if (!activeOnly || child->gameObject()->activeSelf()) out.push_back(child);
    }
    // Names compare character by character, so Item10 sorts before Item2.
    if (byName)
        std::stable_sort(out.begin(), out.end(),
                         [](const Transform* a, const Transform* b) { return a->gameObject()->name() < b->gameObject()->name(); });
}
