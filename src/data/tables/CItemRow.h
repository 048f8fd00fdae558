#pragma once
// One row of the item table: the record the table text maps onto, by field
// name, and the few tests its users make of it.

#include <boost/describe/class.hpp>

#include <cstdint>
#include <string>

#include "services/CJsonCodec.h"

// Fields without a rule of their own in the client are carried all the same.
struct TItemRow {
    std::string name;
    std::uint16_t id = 0;
    std::uint8_t category = 0;
    std::uint8_t useType = 0;
    std::uint8_t battleKind = 0;
    std::uint8_t mode = 0;
    std::uint8_t itemClass = 0;
    std::uint16_t group = 0;
    std::uint16_t listValue = 0;
    std::uint8_t parentStatus = 0;
    std::uint16_t parentId = 0;
    std::int32_t flags = 0;
    std::uint8_t extra13 = 0;
    std::uint16_t linkedIdFallback = 0;
    std::uint16_t linkedId = 0;
    std::uint16_t battleValueA = 0;
    std::uint16_t battleValueB = 0;
    std::uint8_t battleByteA = 0;
    std::uint8_t battleByteB = 0;
    std::int32_t slotNumber = 0;
    std::uint16_t windowValueA = 0;
    std::uint16_t slotValueA = 0;
    std::uint16_t windowValueB = 0;
    std::uint16_t slotValueB = 0;
    std::int32_t slotValue = 0;
    std::uint8_t widgetValue = 0;
    std::uint16_t extra27 = 0;
    std::uint16_t windowValueC = 0;
    std::string excludedGroups;
    std::uint16_t listByte = 0;
    // 1 for a bag item that may stand in a line-up; any non-zero value for
    // an item a module 24 entry brings to one.
    std::uint16_t lineupKind = 0;
    std::int32_t extra32 = 0;
    std::int32_t valueA = 0;
    std::int32_t valueB = 0;
    std::int32_t valueAOverride = 0;
    std::int32_t extra36 = 0;
    std::int32_t extra37 = 0;
    std::int32_t extra38 = 0;
    std::string extraText39;
    std::string widgetText;
    std::string prefabSpec;
    std::string extraText42;
    std::string listText;
};
BOOST_DESCRIBE_STRUCT(TItemRow, (),
                      (name, id, category, useType, battleKind, mode, itemClass, group, listValue, parentStatus,
                       parentId, flags, extra13, linkedIdFallback, linkedId, battleValueA, battleValueB,
                       battleByteA, battleByteB, slotNumber, windowValueA, slotValueA, windowValueB, slotValueB,
                       slotValue, widgetValue, extra27, windowValueC, excludedGroups, listByte, lineupKind, extra32,
                       valueA, valueB, valueAOverride, extra36, extra37, extra38, extraText39, widgetText,
                       prefabSpec, extraText42, listText))

class CItemRow {
public:
    CItemRow() = default;
    explicit CItemRow(const TItemRow& data) : data_(data) {}
    explicit CItemRow(TItemRow&& data) noexcept : data_(std::move(data)) {}

    void SetData(TItemRow value) { data_ = std::move(value); }
    TItemRow GetData() const { return data_; }
    // The record in place, for readers that need no copy.
    const TItemRow& Data() const noexcept { return data_; }

    bool HasFlag(std::int32_t mask) const noexcept { return (data_.flags & mask) != 0; }
    bool IsModeNot4() const noexcept { return data_.mode != 4; }
    std::int32_t GetValueA() const noexcept { return data_.valueA; }
    std::int32_t GetValueB() const noexcept { return data_.valueB; }
    std::int32_t GetEffectiveValueA() const noexcept {
        return data_.valueAOverride != 0 ? data_.valueAOverride : data_.valueA;
    }
    const std::string& GetPrefabSpec() const noexcept { return data_.prefabSpec; }

    // What the item widgets read, under the names they use: the first icon,
    // the advanced icon (its own when set, else the first), the level the
    // player needs, the kind sprite (1 to 4), the shown value, the widget
    // flag, the badge sprite name, the prefab name (a name, optionally a
    // comma and a child name), and the display model number with its motion.
    std::int32_t GetIconId() const noexcept { return data_.valueA; }
    std::int32_t GetAdvancedIconId() const noexcept { return GetEffectiveValueA(); }
    std::int32_t GetRequirementValue() const noexcept { return data_.extra32; }
    std::uint8_t GetItemKind() const noexcept { return data_.category; }
    std::int32_t GetShownValue() const noexcept { return data_.slotValue; }
    std::uint8_t GetRowFlag() const noexcept { return data_.widgetValue; }
    const std::string& GetBadgeSpriteName() const noexcept { return data_.widgetText; }
    const std::string& GetName() const noexcept { return data_.prefabSpec; }
    std::uint16_t GetModelNumber() const noexcept { return data_.battleValueA; }
    std::uint8_t GetMotionType() const noexcept { return data_.battleByteA; }

private:
    friend struct TJsonRecordIn<CItemRow>;
    TItemRow data_;
};

// The table text is read straight into the rows.
template <>
struct TJsonRecordIn<CItemRow> {
    static TItemRow& Record(CItemRow& row) noexcept { return row.data_; }
};
