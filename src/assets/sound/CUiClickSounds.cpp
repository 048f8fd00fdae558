#include "assets/sound/CUiClickSounds.h"

ENGINE_REGISTER(CUiClickSounds);

void CUiClickSounds::PlayFor(engine::GameObject* element) {
    lastElement_ = element;
    ++requests_;
}
