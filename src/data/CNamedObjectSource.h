#pragma once
// The last source the application's object-exists test asks (while a main
// controller switch is on): it keeps a list of names and never finds anything.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/objects/MonoBehaviour.h"

class CNamedObjectSource : public engine::MonoBehaviour {
    ENGINE_COMPONENT(CNamedObjectSource, engine::MonoBehaviour)
public:
    static constexpr std::size_t kInitialCapacity = 10;

    void Init();
    engine::GameObject* FindObject(std::string_view name) const {
        (void)name;
        return nullptr;
    }
    bool IsInitialized() const noexcept { return names_.has_value(); }

protected:
    void Awake() override;

private:
    std::optional<std::vector<std::string>> names_;
};
