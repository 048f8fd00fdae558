#pragma once
// A pin of the pin board: carries the name of its sound and passes its
// presses to its board.

#include <string>

#include "engine/objects/MonoBehaviour.h"

class CPinBoard;

class CBoardPin : public engine::MonoBehaviour {
    ENGINE_COMPONENT(CBoardPin, engine::MonoBehaviour)
public:
    CBoardPin() = default;
    CBoardPin(const CBoardPin& other);

    std::string soundName;
    engine::Ref<CPinBoard> board;

    // The toolkit's press notification.
    void OnPress(bool pressed);
};
