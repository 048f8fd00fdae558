#pragma once
// Table 35: a few texts by a one-byte id no greater than the row count.

#include <boost/describe/class.hpp>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "data/CTableLoader.h"

struct TDataTable35Row {
    std::uint8_t id = 0;
    std::string text;
};
BOOST_DESCRIBE_STRUCT(TDataTable35Row, (), (id, text))

class CDataTable35Row {
public:
    void Set(std::uint8_t id, std::string text) {
        data_.id = id;
        data_.text = std::move(text);
    }
    void SetData(TDataTable35Row value) { data_ = std::move(value); }
    TDataTable35Row GetData() const { return data_; }
    const TDataTable35Row& Data() const noexcept { return data_; }

private:
    TDataTable35Row data_;
};

class CDataTable35 : public CTableLoader {
    ENGINE_COMPONENT(CDataTable35, CTableLoader)
public:
    static constexpr std::string_view kTableName = "design35";

    bool IsLoaded() const noexcept { return loaded_; }
    bool Load() override;
    void Clear();
    void ResetIndex();
    // 0, with the failure reported, for an id beyond the small index.
    std::uint16_t FindRowIndex(std::int32_t id) const;
    const CDataTable35Row* GetRow(std::int32_t id) const;

protected:
    void Awake() override;

private:
    bool loaded_ = false;
    std::vector<CDataTable35Row> rows_;
    std::vector<std::uint16_t> index_;
};
