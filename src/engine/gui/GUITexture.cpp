/*
 * Registers the component and gives out its texture while that is alive.
 */
#include "engine/gui/GUITexture.h"

#include "engine/objects/MonoBehaviour.h"
#include "engine/media/Texture.h"

namespace engine {

ENGINE_REGISTER(GUITexture);

// The shared pointer can still hold a destroyed texture, which callers see as null.
Texture* GUITexture::texture() const {
    return texture_ && !texture_->IsDestroyed() ? texture_.get() : nullptr;
}

}  // namespace engine
