#pragma once
// The module 19 window. Only what other windows call of it so far: whether
// it is shown (the base's) and its loaded scene object's activity.
// joins: CModule19Window

#include <string_view>

#include "ui/CWindowBase.h"

class CModule19Window : public CWindowBase {
    ENGINE_COMPONENT(CModule19Window, CWindowBase)
public:
    // Sets the loaded scene object active; the text is not used. Nothing
    // while no scene object is loaded.
    void SetSceneActive(bool active, std::string_view text = {});
    engine::GameObject* GetSceneObject() const { return sceneObject_.get(); }

private:
    engine::Ref<engine::GameObject> sceneObject_;
};
