#pragma once
// Textures kept in the order they were added and found by name; nothing is
// taken out one by one, a clear destroys them all.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Object;
class Texture;
}

class CTextureList {
public:
    // A clear gives up after this many rounds on an entry it cannot take out.
    static constexpr int kMaxClearRounds = 3000;

    CTextureList();
    ~CTextureList();
    CTextureList(const CTextureList&) = delete;
    CTextureList& operator=(const CTextureList&) = delete;

    // The position of the key's texture; a new key appends the texture.
    std::int32_t Add(std::string_view key, std::shared_ptr<engine::Object> texture);
    // -1 for a key not held.
    std::int32_t IndexOf(std::string_view key) const;
    // None for an empty key, a key not held, a stale position or an entry
    // that is not a texture.
    std::shared_ptr<engine::Texture> Get(std::string_view key) const;
    // Destroys the textures from the front, then forgets every entry.
    void Clear();
    // Clear, then the name and the entries are dropped.
    void Release();

    std::int32_t GetAddedCount() const noexcept { return added_; }
    std::size_t GetCount() const noexcept { return textures_.size(); }
    const std::string& GetName() const noexcept { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }

private:
    std::string name_;
    std::int32_t added_ = 0;
    std::vector<std::shared_ptr<engine::Object>> textures_;
    std::map<std::string, std::int32_t, std::less<>> indices_;
};
