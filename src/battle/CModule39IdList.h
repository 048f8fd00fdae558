#pragma once
// The module 39 ids the server offers (39/2), kept only where design table 37
// has a row for them; the module 27 window reads them when it builds its
// entries. A component of the main controller.

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/objects/MonoBehaviour.h"

class CModule39IdList : public engine::MonoBehaviour {
    ENGINE_COMPONENT(CModule39IdList, engine::MonoBehaviour)
public:
    // The accepted ids in message order (the list itself, for reading).
    const std::vector<std::uint16_t>& GetIds() const noexcept { return ids_; }

    // 39/2: an int32 count, then that many uint16 ids. The list is replaced;
    // id 0 and ids without a table 37 row are dropped. A message that ends
    // early throws after keeping the ids read so far.
    void OnMessage(std::string_view message);

protected:
    void Awake() override;

private:
    std::vector<std::uint16_t> ids_;
};
