#pragma once
// Table 37: rows by id, each with an id list and a limit measured against
// the local player's count of one kind.

#include <boost/describe/class.hpp>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "data/TIndexedTable.h"

struct TDataTable37Row {
    std::uint16_t id = 0;
    std::string idList;
    std::uint8_t byte3 = 0;
    std::uint16_t word4 = 0;
    std::string text5;
    std::uint8_t flag = 0;
    std::int32_t int7 = 0;
    std::uint8_t byte8 = 0;
    std::uint8_t limit = 0;
    std::uint16_t kind = 0;
    std::uint8_t byte11 = 0;
};
BOOST_DESCRIBE_STRUCT(TDataTable37Row, (),
                      (id, idList, byte3, word4, text5, flag, int7, byte8, limit, kind, byte11))

struct TDataTable37Data {
    std::uint16_t id = 0;
    std::vector<std::int32_t> idList;
    std::uint8_t byte3 = 0;
    std::uint16_t word4 = 0;
    std::string text5;
    std::uint8_t flag = 0;
    std::int32_t int7 = 0;
    std::uint8_t byte8 = 0;
    // 0: no limit.
    std::uint8_t limit = 0;
    std::uint16_t kind = 0;
    std::uint8_t byte11 = 0;

    void Init() { *this = TDataTable37Data(); }
};

class CDataTable37Row {
public:
    void SetData(TDataTable37Data value) { data_ = std::move(value); }
    TDataTable37Data GetData() const { return data_; }
    const TDataTable37Data& Data() const noexcept { return data_; }

private:
    TDataTable37Data data_;
};

class CDataTable37 : public TIndexedTable<CDataTable37Row, TDataTable37Row> {
    using TBase = TIndexedTable<CDataTable37Row, TDataTable37Row>;
    ENGINE_COMPONENT(CDataTable37, TBase)
public:
    static constexpr std::string_view kTableName = "design37";

    CDataTable37();

    // Never none: an empty row (id 0) for an id below 1 or without a row. An
    // id above 65,535 throws IndexOutOfRangeError.
    const CDataTable37Row& GetRowOrDefault(std::int32_t id) const;
    // Whether `extra` more uses stay within the row's limit, counted with the
    // local player's count of the row's kind (NullReferenceError without
    // the player's record).
    bool IsWithinLimit(std::int32_t id, std::int32_t extra) const;

protected:
    void Awake() override;
    void FillRows(std::vector<TDataTable37Row>& records, int count) override;
};
