/*
 * Registers GUITexture and hands out its texture, giving null once that texture is destroyed even
 * though texture_ still refers to it.
 */
#include "engine/GUITexture.h"

#include "engine/MonoBehaviour.h"
#include "engine/Texture.h"

namespace engine {

ENGINE_REGISTER(GUITexture);

Texture* GUITexture::texture() const {
    return texture_ && !texture_->IsDestroyed() ? texture_.get() : nullptr;
}

}  // namespace engine
