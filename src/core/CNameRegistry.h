#pragma once
// Where each named object or bundle came from: 0 for the built-in resources
// (and for names never entered), 1 for a downloaded bundle.

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>

class CNameRegistry {
public:
    static constexpr std::int32_t kSourceResources = 0;
    static constexpr std::int32_t kSourceBundle = 1;

    // 0 for a name that was never entered.
    std::int32_t GetKind(std::string_view name) const;
    void SetKind(std::string_view name, std::int32_t kind);
    bool Contains(std::string_view name) const;
    // Forgets the name (its object or bundle is gone).
    void Remove(std::string_view name);
    void Clear() { kinds_.clear(); }

private:
    struct Hash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const noexcept { return std::hash<std::string_view>{}(s); }
    };
    std::unordered_map<std::string, std::int32_t, Hash, std::equal_to<>> kinds_;
};
