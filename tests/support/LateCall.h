#pragma once
// A script that runs a call once in its LateUpdate, after every Update of
// the frame: a change made after another script's turn.

#include <functional>

#include "engine/objects/MonoBehaviour.h"

namespace testing_support {

class LateCall : public engine::MonoBehaviour {
    ENGINE_COMPONENT(LateCall, engine::MonoBehaviour)
public:
    std::function<void()> call;

protected:
    void LateUpdate() override;
};

}  // namespace testing_support
