#include "screens/module19/CModule19Window.h"

#include "engine/objects/GameObject.h"

ENGINE_REGISTER(CModule19Window);

void CModule19Window::SetSceneActive(bool active, std::string_view /*text*/) {
    if (engine::GameObject* scene = sceneObject_.get()) scene->SetActive(active);
}
