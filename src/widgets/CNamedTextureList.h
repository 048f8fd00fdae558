#pragma once
// Textures by name for screens that show pictures by name: entries are added
// by name and find their texture in the loaded bundles when first asked.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "widgets/CNamedTextureEntry.h"

class CNamedTextureList {
public:
    // None for an empty or known name.
    CNamedTextureEntry* Add(std::string_view name);
    CNamedTextureEntry* Find(std::string_view name);
    CNamedTextureEntry* GetAt(std::int32_t index);
    std::shared_ptr<engine::Texture> GetTextureAt(std::int32_t index);
    std::shared_ptr<engine::Texture> GetTextureByName(std::string_view name);
    void ReleaseAll();
    std::size_t Count() const noexcept { return entries_.size(); }

private:
    std::vector<std::unique_ptr<CNamedTextureEntry>> entries_;
    std::map<std::string, std::int32_t, std::less<>> indexByName_;
};
