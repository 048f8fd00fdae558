#pragma once
// The design table 29 ids the server lists with module 27 command 2, kept
// for the module 27 window. A component of the main controller.

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/objects/MonoBehaviour.h"

class CModule27IdList : public engine::MonoBehaviour {
    ENGINE_COMPONENT(CModule27IdList, engine::MonoBehaviour)
public:
    const std::vector<std::uint16_t>& GetIds() const noexcept { return ids_; }
    // An int32 count, then that many int16 ids: the ids with a real row of
    // table 29 are kept (0 is left out), and table 29 is asked to reload
    // when its row count differs (at most once a minute).
    void OnIdList(std::string_view message);

protected:
    void Awake() override;

private:
    std::vector<std::uint16_t> ids_;
};
