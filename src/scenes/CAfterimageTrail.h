#pragma once
// The fading copies a moving battle model leaves behind. So far it keeps
// where its copies go; the copies come with their owner.
// joins: CAfterimageTrail

#include "engine/objects/GameObject.h"
#include "engine/objects/MonoBehaviour.h"
#include "engine/objects/Transform.h"

class CAfterimageTrail : public engine::MonoBehaviour {
    ENGINE_COMPONENT(CAfterimageTrail, engine::MonoBehaviour)
public:
    CAfterimageTrail() = default;
    CAfterimageTrail(const CAfterimageTrail& other) : MonoBehaviour(other) {}

    void SetCloneParent(engine::Transform* parent) { cloneParent_ = parent; }
    engine::Transform* GetCloneParent() const noexcept { return cloneParent_.get(); }

private:
    engine::Ref<engine::Transform> cloneParent_;
};
