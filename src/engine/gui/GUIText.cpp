/*
 * Copies the text component and makes its material on demand.
 */
#include "engine/gui/GUIText.h"

#include "engine/media/Material.h"
#include "engine/objects/MonoBehaviour.h"
#include "engine/media/Shader.h"

namespace engine {

ENGINE_REGISTER(GUIText);

// The copy shares the material and the font, so once a material exists, setting the colour through
// one object shows on the other. If none was made yet, each makes its own.
GUIText::GUIText(const GUIText& other)
    : Behaviour(other),
      text_(other.text_),
      material_(other.material_),
      font_(other.font_),
      fontSize_(other.fontSize_),
      fontStyle_(other.fontStyle_),
      pixelOffset_(other.pixelOffset_),
      anchor_(other.anchor_),
      alignment_(other.alignment_),
      lineSpacing_(other.lineSpacing_) {}

Material* GUIText::material() {
    if (!material_) {
        material_ = std::make_shared<Material>(Shader::Find("GUI/Text Shader"));
        material_->set_name("Font Material");
    }
    return material_.get();
}

// Even reading the colour makes the material if there is none.
Color GUIText::color() { return material()->color(); }
void GUIText::set_color(const Color& value) { material()->set_color(value); }

}  // namespace engine
