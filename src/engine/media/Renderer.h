#pragma once
// Draws its object with a list of materials. `material` and `materials`
// give this renderer its own copies on first use (named "... (Instance)");
// the shared ones are left as they are.

#include <memory>
#include <vector>

#include "engine/objects/Component.h"

namespace engine {

class Material;

class Renderer : public Component {
    ENGINE_COMPONENT(Renderer, Component)
public:
    Renderer() = default;
    Renderer(const Renderer& other);

    bool enabled() const noexcept { return enabled_; }
    void set_enabled(bool value) noexcept { enabled_ = value; }

    Material* sharedMaterial() const;
    void set_sharedMaterial(std::shared_ptr<Material> material);
    const std::vector<std::shared_ptr<Material>>& sharedMaterials() const noexcept { return materials_; }
    void set_sharedMaterials(std::vector<std::shared_ptr<Material>> materials);
    // This renderer's own first material; null when it has none.
    Material* material();
    void set_material(std::shared_ptr<Material> material);
    // Its own copies of every material, in order.
    std::vector<Material*> materials();
    int materialCount() const noexcept { return static_cast<int>(materials_.size()); }

    int sortingOrder() const noexcept { return sortingOrder_; }
    void set_sortingOrder(int value) noexcept { sortingOrder_ = value; }

private:
    Material* Instance(std::size_t index);

    std::vector<std::shared_ptr<Material>> materials_;
    std::vector<bool> owned_;  // the slot holds this renderer's own copy
    bool enabled_ = true;
    int sortingOrder_ = 0;
};

}  // namespace engine
