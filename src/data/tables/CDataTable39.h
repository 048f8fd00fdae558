/*
 * Declares a loader that keeps its records only as a map from string to integer, which GetValue
 * searches without building a string.
 */
#pragma once
// Table 39: an integer by a text key; no rows are kept.

#include <boost/describe/class.hpp>

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>

#include "data/CTableLoader.h"

struct TDataTable39Row {
    std::string key;
    std::int32_t value = 0;
};
BOOST_DESCRIBE_STRUCT(TDataTable39Row, (), (key, value))

class CDataTable39 : public CTableLoader {
    ENGINE_COMPONENT(CDataTable39, CTableLoader)
public:
    static constexpr std::string_view kTableName = "design39";

    bool IsLoaded() const noexcept { return loaded_; }
    bool Load() override;
    void Clear() { valuesByKey_.clear(); }
    // 0 for a key the table lacks.
    std::int32_t GetValue(std::string_view key) const;

protected:
    void Awake() override;

private:
    // Both this hash and std::equal_to<> must be transparent, or find wouldn't accept a
    // string_view. Stored strings convert to string_view and pass through the same operator, so
    // equal text hashes alike.
    struct THash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const noexcept { return std::hash<std::string_view>{}(s); }
    };

    bool loaded_ = false;
    std::unordered_map<std::string, std::int32_t, THash, std::equal_to<>> valuesByKey_;
};
