#pragma once
// Table 38: pairs of numbers filed into a forward map (kind 0) and a
// backward map (kind 1); the first row of a number wins.

#include <boost/describe/class.hpp>

#include <cstdint>
#include <string_view>
#include <unordered_map>

#include "data/CTableLoader.h"

struct TDataTable38Row {
    std::int32_t a = 0;
    std::uint8_t kind = 0;
    std::int32_t b = 0;
};
BOOST_DESCRIBE_STRUCT(TDataTable38Row, (), (a, kind, b))

class CDataTable38 : public CTableLoader {
    ENGINE_COMPONENT(CDataTable38, CTableLoader)
public:
    static constexpr std::string_view kTableName = "design38";
    static constexpr std::string_view kRepeatedAText = "Table 38 repeats forward number ";
    static constexpr std::string_view kRepeatedBText = "Table 38 repeats backward number ";

    bool IsLoaded() const noexcept { return loaded_; }
    bool Load() override;
    // -1 for a number the map lacks.
    std::int32_t LookupA(std::int32_t a) const;
    std::int32_t LookupB(std::int32_t b) const;

protected:
    void Awake() override;

private:
    bool loaded_ = false;
    std::unordered_map<std::int32_t, std::int32_t> mapA_;
    std::unordered_map<std::int32_t, std::int32_t> mapB_;
};
