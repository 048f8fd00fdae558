#pragma once
// Model names to the codes the scene-object controller plays them by. So far
// it knows no names, so every name reads 0 (unknown).
// joins: CModelCodeTable

#include <cstdint>
#include <string_view>

class CModelCodeTable {
public:
    static std::int32_t GetCode(std::string_view modelName);
};
