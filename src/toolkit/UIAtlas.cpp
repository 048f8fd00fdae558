/*
 * Builds sprite atlases from JSON descriptions. The asset reader, registered at static
 * initialisation, takes the texture's name from the description, loads that texture and passes
 * both to FromDescription, which checks the values and fills in the sprites and the material.
 * Malformed input raises FormatError, so a caller gets a complete atlas or none. Afterwards
 * sprites are looked up by name, while the texture and material setters keep the two joined.
 */
#include "toolkit/UIAtlas.h"

#include <boost/json.hpp>
#include <fmt/format.h>

#include "engine/bundles/AssetBundle.h"
#include "engine/bundles/AssetReaders.h"
#include "engine/objects/Errors.h"
#include "engine/media/Material.h"
#include "engine/io/Resources.h"
#include "engine/media/Shader.h"
#include "engine/media/Texture2D.h"

using namespace engine;
namespace json = boost::json;

namespace {

// The size limit is tested before parsing, so an oversized text costs no parse. The root must be
// an object; a list or a bare value is refused.
json::object ParseDescription(std::string_view name, std::string_view text) {
    if (text.size() > UIAtlas::kMaxDescriptionBytes)
        throw FormatError(fmt::format("atlas '{}': description of {} bytes is too large", name, text.size()));
    boost::system::error_code ec;
    json::value v = json::parse(text, ec);
    if (ec) throw FormatError(fmt::format("atlas '{}': {}", name, ec.message()));
    if (!v.is_object()) throw FormatError(fmt::format("atlas '{}': the description is not an object", name));
    return std::move(v.as_object());
}

// Only a missing key gives the fallback; a key with a string, null or other non-number throws. The
// parser keeps 3 as an integer and 3.0 as a double, so each kind is converted.
float Number(const json::object& o, std::string_view key, float fallback, std::string_view atlas) {
    const json::value* v = o.if_contains(key);
    if (!v) return fallback;
    if (v->is_int64()) return static_cast<float>(v->as_int64());
    if (v->is_uint64()) return static_cast<float>(v->as_uint64());
    if (v->is_double()) return static_cast<float>(v->as_double());
    throw FormatError(fmt::format("atlas '{}': '{}' is not a number", atlas, key));
}

// Unlike Number, a value of the wrong type counts as missing, so a sprite whose name is 5 fails as
// one without a name.
std::string Text(const json::object& o, std::string_view key) {
    const json::value* v = o.if_contains(key);
    if (!v || !v->is_string()) return {};
    return std::string(v->as_string());
}

// Resources find their texture by path; a bundle by the asset's name.
std::shared_ptr<Object> ReadAtlas(AssetSource& source) {
    // The description is parsed here for the name and again in FromDescription; a parse error at
    // this point carries an empty atlas name.
    const std::string textureName = UIAtlas::TextureNameOf(source.bytes);
    std::shared_ptr<Texture2D> texture;
    if (!textureName.empty()) {
        texture = source.bundle ? source.bundle->Load<Texture2D>(textureName)
                                : Resources::Load<Texture2D>(textureName);
        // A description may name no texture, but one that it names must load.
        if (!texture)
            throw FormatError(fmt::format("atlas '{}': texture '{}' not found", source.name, textureName));
    }
    return UIAtlas::FromDescription(source.name, source.bytes, std::move(texture));
}

const bool registered = [] {
    AssetReaders::Register(UIAtlas::kTypeName, ReadAtlas);
    AssetReaders::RegisterExtension(UIAtlas::kExtension, UIAtlas::kTypeName);
    return true;
}();

}  // namespace

UIAtlas::UIAtlas() { (void)registered; }
UIAtlas::UIAtlas(std::string name) : Object(std::move(name)) {}
UIAtlas::~UIAtlas() = default;

// A linear search for the exact name, in which the first of two equal names wins. The pointer
// refers into the atlas's own list, so it must not outlive the atlas.
const UIAtlasSprite* UIAtlas::GetSprite(std::string_view name) const {
    if (name.empty()) return nullptr;
    for (const UIAtlasSprite& s : sprites_)
        if (s.name == name) return &s;
    return nullptr;
}

std::vector<std::string> UIAtlas::GetListOfSprites() const {
    std::vector<std::string> names;
    names.reserve(sprites_.size());
    for (const UIAtlasSprite& s : sprites_) names.push_back(s.name);
    return names;
}

void UIAtlas::set_texture(std::shared_ptr<Texture2D> texture) {
    texture_ = std::move(texture);
    // An existing material is kept and only its main texture is replaced.
    if (!material_) material_ = std::make_shared<Material>(Shader::Find(kDefaultShader));
    material_->set_mainTexture(texture_);
}

void UIAtlas::set_spriteMaterial(std::shared_ptr<Material> material) {
    material_ = std::move(material);
    // A material that brings its own main texture keeps it; the atlas's texture only fills an
    // empty place. A null material is accepted, and the next set_texture then makes a default one.
    if (material_ && texture_ && !material_->mainTexture()) material_->set_mainTexture(texture_);
}

std::string UIAtlas::TextureNameOf(std::string_view description) {
    return Text(ParseDescription("", description), "texture");
}

std::shared_ptr<UIAtlas> UIAtlas::FromDescription(std::string_view name, std::string_view description,
                                                  std::shared_ptr<Texture2D> texture) {
    const json::object root = ParseDescription(name, description);
    auto atlas = std::make_shared<UIAtlas>(std::string(name));
    atlas->pixelSize_ = Number(root, "pixelSize", 1.0f, name);
    const std::string coords = Text(root, "coordinates");
    // An absent or empty entry leaves the member's default, as "pixels" does; any other unknown
    // word is an error rather than a silent misreading of the rectangles.
    if (coords == "uv" || coords == "texcoords") atlas->coordinates_ = Coordinates::TexCoords;
    else if (!coords.empty() && coords != "pixels")
        throw FormatError(fmt::format("atlas '{}': unknown coordinates '{}'", name, coords));

    // Without a list the atlas is valid and has no sprites.
    if (const json::value* list = root.if_contains("sprites")) {
        if (!list->is_array()) throw FormatError(fmt::format("atlas '{}': 'sprites' is not a list", name));
        const json::array& items = list->as_array();
        // Checked before the reserve, so the list's length cannot ask for more room than the limit
        // allows.
        if (items.size() > kMaxSprites)
            throw FormatError(fmt::format("atlas '{}': {} sprites is more than {}", name, items.size(), kMaxSprites));
        atlas->sprites_.reserve(items.size());
        for (const json::value& item : items) {
            if (!item.is_object()) throw FormatError(fmt::format("atlas '{}': a sprite is not an object", name));
            const json::object& o = item.as_object();
            UIAtlasSprite s;
            s.name = Text(o, "name");
            if (s.name.empty()) throw FormatError(fmt::format("atlas '{}': a sprite has no name", name));
            const float x = Number(o, "x", 0, name), y = Number(o, "y", 0, name);
            const float w = Number(o, "w", 0, name), h = Number(o, "h", 0, name);
            if (w < 0 || h < 0) throw FormatError(fmt::format("atlas '{}': sprite '{}' has a negative size", name, s.name));
            s.outer = Rect(x, y, w, h);
            const float bl = Number(o, "borderLeft", 0, name), br = Number(o, "borderRight", 0, name);
            const float bt = Number(o, "borderTop", 0, name), bb = Number(o, "borderBottom", 0, name);
            // Borders are widths inward from each edge: x 10, w 40, left 4 and right 6 give an
            // inner span from 14 to 44. The top border is added to y, so y grows downward here.
            s.inner = Rect::MinMaxRect(x + bl, y + bt, x + w - br, y + h - bb);
            s.paddingLeft = Number(o, "paddingLeft", 0, name);
            s.paddingRight = Number(o, "paddingRight", 0, name);
            s.paddingTop = Number(o, "paddingTop", 0, name);
            s.paddingBottom = Number(o, "paddingBottom", 0, name);
            atlas->sprites_.push_back(std::move(s));
        }
    }
    // Both branches leave a material in place: set_texture makes one because a new atlas has none
    // yet, and the other makes it without a texture.
    if (texture) atlas->set_texture(std::move(texture));
    else atlas->material_ = std::make_shared<Material>(Shader::Find(kDefaultShader));
    return atlas;
}
