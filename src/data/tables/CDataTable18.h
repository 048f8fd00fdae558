#pragma once
// Table 18: rows by id with their semicolon-separated number lists, and the
// store of values that a window and a scene tool register at run time:
// records under a byte key, and positions, partner objects and decimal
// values under engine objects.

#include <boost/describe/class.hpp>

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "data/TIndexedTable.h"
#include "engine/objects/Object.h"

struct TDataTable18Row {
    std::uint16_t id = 0;
    std::uint8_t windowByte = 0;
    std::string numberList;
    std::string text;
    std::string text5;
    float windowValueA = 0.0f;
    float windowValueB = 0.0f;
    std::uint8_t extra8 = 0;
};
BOOST_DESCRIBE_STRUCT(TDataTable18Row, (),
                      (id, windowByte, numberList, text, text5, windowValueA, windowValueB, extra8))

class CDataTable18Row {
public:
    void SetData(TDataTable18Row value) { data_ = std::move(value); }
    TDataTable18Row GetData() const { return data_; }
    const TDataTable18Row& Data() const noexcept { return data_; }

    bool mark = false;
    std::vector<std::int32_t> numbers;

private:
    TDataTable18Row data_;
};

// The rows run from 0, each id pointing at its place through a map beside
// them that refuses a repeated id; the base's id index stays empty.
class CDataTable18 : public TIndexedTable<CDataTable18Row, TDataTable18Row> {
    using TBase = TIndexedTable<CDataTable18Row, TDataTable18Row>;
    ENGINE_COMPONENT(CDataTable18, TBase)
public:
    static constexpr std::string_view kTableName = "design18";
    static constexpr std::string_view kMissingByteEntryText = "Table 18 has no entry for this key";
    static constexpr std::string_view kDeadObjectText = "Table 18 was asked for the value of a destroyed object";
    static constexpr float kDeadObjectValue = 9999.0f;

    using TPosition = std::array<float, 3>;
    // The registered objects, in registration order (the layout dump pairs neighbours).
    struct TPositionEntry {
        engine::Ref<engine::Object> object;
        int id = 0;
        TPosition position{};
    };
    struct TPartnerEntry {
        engine::Ref<engine::Object> object;
        int id = 0;
        engine::Ref<engine::Object> partner;
    };

    const std::vector<CDataTable18Row>& GetRows() const noexcept { return rows_; }
    void ResetIndex() override;
    void ResetRows() { ResetIndex(); }
    const CDataTable18Row* GetRow(std::uint16_t id) const;
    // The row of that id whose active mark may change; none for an unknown id.
    CDataTable18Row* FindRowState(std::uint16_t id);

    TDataTable18Row GetByteEntry(std::uint8_t key) const;
    std::string GetByteEntryText(std::uint8_t key) const;
    // An existing key raises ArgumentError.
    void AddByteEntry(std::uint8_t key, const TDataTable18Row& record);
    const std::map<std::uint8_t, TDataTable18Row>& GetByteEntries() const noexcept { return byteEntries_; }
    void ClearByteEntries() { byteEntries_.clear(); }
    void RemoveByteEntry(std::uint8_t key) { byteEntries_.erase(key); }

    // Objects that are not alive are passed over; an existing key raises
    // ArgumentError.
    void AddPosition(const engine::Ref<engine::Object>& object, float x, float y, float z);
    const std::vector<TPositionEntry>& GetPositions() const noexcept { return positions_; }
    void ClearPositions() { positions_.clear(); }
    void AddPartner(const engine::Ref<engine::Object>& object, const engine::Ref<engine::Object>& partner);
    const std::vector<TPartnerEntry>& GetPartners() const noexcept { return partners_; }
    void ClearPartners() { partners_.clear(); }
    void AddObjectValue(const engine::Ref<engine::Object>& object, float value);
    // A live object that was never added raises ArgumentError.
    float GetObjectValue(const engine::Ref<engine::Object>& object) const;
    void ClearObjectValues() { objectValues_.clear(); }

protected:
    void Awake() override;
    void FillRows(std::vector<TDataTable18Row>& records, int count) override;

private:
    static void ParseNumbers(std::string_view text, std::vector<std::int32_t>& numbers);

    std::unordered_map<std::uint16_t, std::size_t> idMap_;
    std::map<std::uint8_t, TDataTable18Row> byteEntries_;
    // Engine objects are keyed by their instance id, which no other object
    // ever takes, so a destroyed key never aliases a new object.
    std::vector<TPositionEntry> positions_;
    std::vector<TPartnerEntry> partners_;
    std::unordered_map<int, float> objectValues_;
};
