/*
 * Stores shader properties in three small tables, one each for colours, numbers and textures,
 * searched by name. Setters overwrite an entry or append a new one, so a name occurs once per
 * table, though the same name may stand in several. Getters fall back to a default for unknown
 * names.
 */
#include "engine/media/Material.h"

#include "engine/media/Shader.h"
#include "engine/media/Texture.h"

namespace engine {

namespace {

// Linear search that works on const and mutable tables alike. The returned pointer lasts only
// until the table grows.
template <class Table>
auto* FindEntry(Table& table, std::string_view name) {
    for (auto& entry : table)
        if (entry.first == name) return &entry;
    // The cast gives both returns the same type for auto; front() is not evaluated, so an empty
    // table is fine.
    return static_cast<decltype(&table.front())>(nullptr);
}

}  // namespace

Material::Material(Shader* shader) : Object(shader ? shader->name() : std::string()), shader_(shader) {
    colors_.emplace_back("_Color", Color::white);
}

// Values are copied, but the textures themselves and the shader are shared with the source.
Material::Material(const Material& other)
    : Object(other),
      shader_(other.shader_),
      colors_(other.colors_),
      floats_(other.floats_),
      textures_(other.textures_),
      mainTextureOffset_(other.mainTextureOffset_),
      mainTextureScale_(other.mainTextureScale_),
      renderQueue_(other.renderQueue_) {}

Color Material::GetColor(std::string_view property) const {
    const auto* entry = FindEntry(colors_, property);
    return entry ? entry->second : Color();
}

void Material::SetColor(std::string_view property, const Color& value) {
    if (auto* entry = FindEntry(colors_, property)) entry->second = value;
    else colors_.emplace_back(std::string(property), value);
}

float Material::GetFloat(std::string_view property) const {
    const auto* entry = FindEntry(floats_, property);
    return entry ? entry->second : 0.0f;
}

void Material::SetFloat(std::string_view property, float value) {
    if (auto* entry = FindEntry(floats_, property)) entry->second = value;
    else floats_.emplace_back(std::string(property), value);
}

Texture* Material::GetTexture(std::string_view property) const {
    const auto* entry = FindEntry(textures_, property);
    // A destroyed texture reads as null, though its entry stays and HasProperty() still finds it.
    if (!entry || !entry->second || entry->second->IsDestroyed()) return nullptr;
    return entry->second.get();
}

void Material::SetTexture(std::string_view property, std::shared_ptr<Texture> texture) {
    if (auto* entry = FindEntry(textures_, property)) entry->second = std::move(texture);
    else textures_.emplace_back(std::string(property), std::move(texture));
}

bool Material::HasProperty(std::string_view property) const {
    // The main texture counts as present even before one is set.
    return property == "_MainTex" || FindEntry(colors_, property) || FindEntry(floats_, property) ||
           FindEntry(textures_, property);
}

}  // namespace engine
