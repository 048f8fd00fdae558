#pragma once
// The module 19 window: the screen from which the player runs the entries of
// a feature group and follows their results. Only what other windows call
// of it is here so far: whether it is shown (the base's), its loaded scene
// object's activity and its end-of-wait step.
// joins: CModule19Window

#include <cstdint>
#include <string_view>

#include "ui/CWindowBase.h"

class CModule19Window : public CWindowBase {
    ENGINE_COMPONENT(CModule19Window, CWindowBase)
public:
    // Set when a start was refused because the game was busy in automatic
    // mode; the end of the wait runs the deferred start.
    std::int32_t refreshPending = 0;

    // The wait indicator became free.
    void OnWaitEnded();

    // Sets the loaded scene object active; the text is not used. Nothing
    // while no scene object is loaded.
    void SetSceneActive(bool active, std::string_view text = {});
    engine::GameObject* GetSceneObject() const { return sceneObject_.get(); }

protected:
    void Awake() override;

private:
    engine::Ref<engine::GameObject> sceneObject_;
};
