#pragma once
// A widget showing a whole texture (or the part uvRect selects).

#include <memory>

#include "engine/math/Rect.h"
#include "toolkit/UIWidget.h"

class UITexture : public UIWidget {
    ENGINE_COMPONENT(UITexture, UIWidget)
public:
    UITexture() = default;

    engine::Texture* mainTexture() const override;
    void set_mainTexture(std::shared_ptr<engine::Texture> texture);
    engine::Material* material() const override { return material_.get(); }
    void set_material(std::shared_ptr<engine::Material> material);
    const engine::Rect& uvRect() const noexcept { return uvRect_; }
    void set_uvRect(const engine::Rect& value);

    // Takes the texture's pixel size (of the uvRect part).
    void MakePixelPerfect() override;

private:
    std::shared_ptr<engine::Texture> texture_;
    std::shared_ptr<engine::Material> material_;
    engine::Rect uvRect_{0.0f, 0.0f, 1.0f, 1.0f};
};
