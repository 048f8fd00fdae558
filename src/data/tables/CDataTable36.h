#pragma once
// Table 36: each row has a mode, a second byte and up to six groups of four
// small values, kept in order up to the first incomplete group.

#include <boost/describe/class.hpp>

#include <cstdint>
#include <string_view>
#include <vector>

#include "data/TIndexedTable.h"

struct TDataTable36TextRow {
    std::uint16_t id = 0;
    std::uint8_t mode = 0;
    std::uint8_t byte3 = 0;
    std::uint8_t kind1 = 0;
    std::uint16_t a1 = 0;
    std::uint16_t b1 = 0;
    std::uint8_t c1 = 0;
    std::uint8_t kind2 = 0;
    std::uint16_t a2 = 0;
    std::uint16_t b2 = 0;
    std::uint8_t c2 = 0;
    std::uint8_t kind3 = 0;
    std::uint16_t a3 = 0;
    std::uint16_t b3 = 0;
    std::uint8_t c3 = 0;
    std::uint8_t kind4 = 0;
    std::uint16_t a4 = 0;
    std::uint16_t b4 = 0;
    std::uint8_t c4 = 0;
    std::uint8_t kind5 = 0;
    std::uint16_t a5 = 0;
    std::uint16_t b5 = 0;
    std::uint8_t c5 = 0;
    std::uint8_t kind6 = 0;
    std::uint16_t a6 = 0;
    std::uint16_t b6 = 0;
    std::uint8_t c6 = 0;
};
BOOST_DESCRIBE_STRUCT(TDataTable36TextRow, (),
                      (id, mode, byte3, kind1, a1, b1, c1, kind2, a2, b2, c2, kind3, a3, b3, c3, kind4, a4, b4, c4,
                       kind5, a5, b5, c5, kind6, a6, b6, c6))

struct TDataTable36Group {
    std::uint8_t kind = 0;
    std::uint16_t a = 0;
    std::uint16_t b = 0;
    std::uint16_t c = 0;
};

struct TDataTable36Row {
    std::uint16_t id = 0;
    std::uint8_t mode = 0;
    std::uint8_t byte3 = 0;
    // Element 0 is the empty group; 1 to 7 elements after a load.
    std::vector<TDataTable36Group> groups;
};

class CDataTable36Row {
public:
    void SetData(TDataTable36Row value) { data_ = std::move(value); }
    TDataTable36Row GetData() const { return data_; }
    const TDataTable36Row& Data() const noexcept { return data_; }

private:
    TDataTable36Row data_;
};

class CDataTable36 : public TIndexedTable<CDataTable36Row, TDataTable36TextRow, std::int32_t> {
    using TBase = TIndexedTable<CDataTable36Row, TDataTable36TextRow, std::int32_t>;
    ENGINE_COMPONENT(CDataTable36, TBase)
public:
    static constexpr std::string_view kTableName = "design36";
    static constexpr std::int32_t kGroupCount = 6;
    static constexpr std::string_view kNoGroupTextBefore = "Table 36 row ";
    static constexpr std::string_view kNoGroupTextAfter = " has no complete first group";

    CDataTable36();

    void Clear();
    // Mode 2: yes; mode 1: yes unless a group is of kind 1; otherwise (and
    // without a row) no.
    bool IsModeSatisfied(std::int32_t id) const;

    // Group g (1 to 6) of a text row.
    static TDataTable36Group TakeGroup(const TDataTable36TextRow& text, std::int32_t g);

protected:
    void Awake() override;
    // An id outside the index is reported and gives 0.
    std::uint16_t OnIdOutOfRange(const engine::IndexOutOfRangeError& e) const override;
    void FillRows(std::vector<TDataTable36TextRow>& records, int count) override;

private:
    static TDataTable36Row Convert(const TDataTable36TextRow& text);

};
