/*
 * Manages a renderer's material slots and makes private copies on demand. Each slot has a flag in
 * owned_ saying whether its material is already this renderer's own, so the two vectors must keep
 * the same length. The shared setters clear flags, and Instance sets one after copying.
 */
#include "engine/media/Renderer.h"

#include "engine/media/Material.h"
#include "engine/objects/MonoBehaviour.h"

namespace engine {

ENGINE_REGISTER(Renderer);

// The new renderer points at the same materials as the source, so its flags all start false, even
// for slots the source owned.
Renderer::Renderer(const Renderer& other)
    : Component(other),
      materials_(other.materials_),
      owned_(other.materials_.size(), false),
      enabled_(other.enabled_),
      sortingOrder_(other.sortingOrder_) {}

Material* Renderer::sharedMaterial() const { return materials_.empty() ? nullptr : materials_.front().get(); }

void Renderer::set_sharedMaterial(std::shared_ptr<Material> material) {
    if (materials_.empty()) {
        materials_.push_back(std::move(material));
        owned_.push_back(false);
    } else {
        materials_.front() = std::move(material);
        owned_.front() = false;
    }
}

void Renderer::set_sharedMaterials(std::vector<std::shared_ptr<Material>> materials) {
    materials_ = std::move(materials);
    owned_.assign(materials_.size(), false);
}

// The index must be below the slot count. A null slot stays null, and an owned slot returns the
// same pointer on repeated calls.
Material* Renderer::Instance(std::size_t index) {
    auto& slot = materials_[index];
    if (!slot) return nullptr;
    if (!owned_[index]) {
        auto copy = std::make_shared<Material>(*slot);
        copy->set_name(slot->name() + " (Instance)");
        slot = std::move(copy);
        owned_[index] = true;
    }
    return slot.get();
}

Material* Renderer::material() { return materials_.empty() ? nullptr : Instance(0); }

void Renderer::set_material(std::shared_ptr<Material> material) {
    set_sharedMaterial(std::move(material));
    // The call above guarantees a first slot, so front() is valid even if the list was empty.
    owned_.front() = true;
}

std::vector<Material*> Renderer::materials() {
    std::vector<Material*> out;
    out.reserve(materials_.size());
    for (std::size_t i = 0; i < materials_.size(); ++i) out.push_back(Instance(i));
    return out;
}

}  // namespace engine
