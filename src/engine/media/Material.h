#pragma once
// How a renderer draws: a shader and the values of its properties by name
// (colours, numbers, textures). "_Color" is the main colour and starts white;
// "_MainTex" is the main texture.

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/math/Color.h"
#include "engine/objects/Object.h"
#include "engine/math/Vector2.h"

namespace engine {

class Shader;
class Texture;

class Material : public Object {
public:
    static constexpr const char* kTypeName = "Material";

    explicit Material(Shader* shader = nullptr);
    // A copy with the same shader and values (a renderer's own instance).
    Material(const Material& other);

    Shader* shader() const noexcept { return shader_; }
    void set_shader(Shader* value) noexcept { shader_ = value; }

    Color color() const { return GetColor("_Color"); }
    void set_color(const Color& value) { SetColor("_Color", value); }
    // An unknown colour property reads as (0, 0, 0, 0).
    Color GetColor(std::string_view property) const;
    void SetColor(std::string_view property, const Color& value);
    float GetFloat(std::string_view property) const;
    void SetFloat(std::string_view property, float value);
    Texture* GetTexture(std::string_view property) const;
    void SetTexture(std::string_view property, std::shared_ptr<Texture> texture);
    bool HasProperty(std::string_view property) const;

    Texture* mainTexture() const { return GetTexture("_MainTex"); }
    void set_mainTexture(std::shared_ptr<Texture> texture) { SetTexture("_MainTex", std::move(texture)); }
    const Vector2& mainTextureOffset() const noexcept { return mainTextureOffset_; }
    void set_mainTextureOffset(const Vector2& value) noexcept { mainTextureOffset_ = value; }
    const Vector2& mainTextureScale() const noexcept { return mainTextureScale_; }
    void set_mainTextureScale(const Vector2& value) noexcept { mainTextureScale_ = value; }
    int renderQueue() const noexcept { return renderQueue_; }
    void set_renderQueue(int value) noexcept { renderQueue_ = value; }

    const char* TypeName() const noexcept override { return kTypeName; }

private:
    Shader* shader_;
    std::vector<std::pair<std::string, Color>> colors_;
    std::vector<std::pair<std::string, float>> floats_;
    std::vector<std::pair<std::string, std::shared_ptr<Texture>>> textures_;
    Vector2 mainTextureOffset_{0.0f, 0.0f};
    Vector2 mainTextureScale_{1.0f, 1.0f};
    int renderQueue_ = 2000;
};

}  // namespace engine
