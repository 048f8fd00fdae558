// The camera fade: one full-screen overlay whose colour the fade tweens run.

#include <vector>

#include "engine/gui/GUITexture.h"
#include "engine/objects/GameObject.h"
#include "engine/platform/Screen.h"
#include "engine/media/Texture2D.h"
#include "tween/CTweenEngine.h"

using engine::GameObject;

GameObject* CTweenEngine::CreateFadeOverlay(std::shared_ptr<engine::Texture2D> texture, int depth) {
    // Only one overlay exists at a time. A second request returns null and leaves the first one as
    // it is.
    if (fadeOverlay) return nullptr;
    GameObject* overlay = GameObject::Create(std::string(kFadeOverlayName));
    fadeOverlay = overlay;
    // The depth is kept in the z coordinate, which is also where SetFadeDepth changes it.
    overlay->transform()->set_position(engine::Vector3(0.5f, 0.5f, static_cast<float>(depth)));
    // The cast is unchecked, so the component name must be that of a GUITexture.
    auto* gui = static_cast<engine::GUITexture*>(overlay->AddComponent(kFadeComponentName));
    if (!gui) throw engine::NullReferenceError("Tween: the fade overlay could not get its GUI texture");
    gui->set_texture(std::move(texture));
    // Alpha starts at zero, so the overlay stays invisible until something raises it.
    gui->set_color(engine::Color(0.5f, 0.5f, 0.5f, 0.0f));
    return overlay;
}

GameObject* CTweenEngine::CreateFadeOverlay(std::shared_ptr<engine::Texture2D> texture) {
    return CreateFadeOverlay(std::move(texture), CTweenDefaults::fadeDepth);
}

GameObject* CTweenEngine::CreateFadeOverlay() {
    // Checked here as well because the inner call would return null, which the lines below
    // dereference.
    if (fadeOverlay) return nullptr;
    GameObject* overlay = CreateFadeOverlay(nullptr, CTweenDefaults::fadeDepth);
    // The texture itself is opaque black; the component's colour decides how much of it shows.
    overlay->GetComponent<engine::GUITexture>()->set_texture(MakeScreenTexture(engine::Color(0, 0, 0, 1)));
    return overlay;
}

void CTweenEngine::SetFadeDepth(int depth) {
    if (!fadeOverlay) return;
    engine::Transform* t = fadeOverlay->transform();
    // Only z changes, so the overlay keeps its place on the screen.
    engine::Vector3 p = t->position();
    t->set_position(engine::Vector3(p.x, p.y, static_cast<float>(depth)));
}

void CTweenEngine::SetFadeTexture(std::shared_ptr<engine::Texture2D> texture) {
    if (!fadeOverlay) return;
    auto* gui = fadeOverlay->GetComponent<engine::GUITexture>();
    if (!gui) throw engine::NullReferenceError("Tween: the fade overlay has lost its GUI texture");
    gui->set_texture(std::move(texture));
}

void CTweenEngine::DestroyFadeOverlay() {
    if (fadeOverlay) Destroy(fadeOverlay.get());
}

std::shared_ptr<engine::Texture2D> CTweenEngine::MakeScreenTexture(engine::Color color) {
    const int width = engine::Screen::width();
    const int height = engine::Screen::height();
    auto texture = std::make_shared<engine::Texture2D>(width, height, engine::TextureFormat::ARGB32, false);
    // Negative sizes count as zero, since casting them to an unsigned type would ask for a huge
    // buffer. A 1920 by 1080 screen needs 2,073,600 pixels.
    const std::vector<engine::Color> pixels(static_cast<std::size_t>(width > 0 ? width : 0) *
                                                static_cast<std::size_t>(height > 0 ? height : 0),
                                            color);
    texture->SetPixels(pixels);
    // Has to follow SetPixels, so that the filled pixels are the ones applied.
    texture->Apply();
    return texture;
}
