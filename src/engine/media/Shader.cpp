/*
 * Keeps a process-wide table of shaders by name. Find looks a name up without adding it, while
 * Register adds it when absent; both share one table, filled with the built-in names on first use.
 */
#include "engine/media/Shader.h"

#include <map>
#include <memory>

namespace engine {

namespace {

// A function-local static, so it is ready even when another file's static initialiser asks for a
// shader.
std::map<std::string, std::unique_ptr<Shader>, std::less<>>& Registry() {
    static std::map<std::string, std::unique_ptr<Shader>, std::less<>> registry = [] {
        std::map<std::string, std::unique_ptr<Shader>, std::less<>> r;
        for (const char* name :
             {"Diffuse", "VertexLit", "Specular", "Bumped Diffuse", "Transparent/Diffuse",
              "Transparent/VertexLit", "Transparent/Cutout/Diffuse", "Unlit/Texture", "Unlit/Transparent",
              "Unlit/Transparent Cutout", "Unlit/Transparent Colored", "Unlit/Premultiplied Colored",
              "Unlit/Text", "Unlit/Depth", "GUI/Text Shader", "Particles/Additive",
              "Particles/Alpha Blended", "Particles/Multiply", "Self-Illumin/Diffuse", "Sprites/Default"})
            r.emplace(name, std::make_unique<Shader>(name));
        return r;
    }();
    return registry;
}

}  // namespace

Shader* Shader::Find(std::string_view name) {
    auto& registry = Registry();
    // The transparent comparator lets a string_view be looked up without building a string.
    auto it = registry.find(name);
    return it == registry.end() ? nullptr : it->second.get();
}

Shader* Shader::Register(std::string_view name) {
    auto& registry = Registry();
    auto it = registry.find(name);
    // Returning the existing entry keeps pointers handed out earlier valid and equal.
    if (it != registry.end()) return it->second.get();
    return registry.emplace(std::string(name), std::make_unique<Shader>(std::string(name))).first->second.get();
}

}  // namespace engine
