#pragma once
// One row of the module 26 result list: the drawn item's icon, its stats,
// level and progress, its name and stars, marked when its entry carries a
// value; a press opens the item information.

#include <cstdint>
#include <string_view>

#include "data/TItemSlot.h"
#include "engine/math/Vector3.h"
#include "engine/objects/MonoBehaviour.h"

class CModule26ResultEntry;

class CModule26ResultRow : public engine::MonoBehaviour {
    ENGINE_COMPONENT(CModule26ResultRow, engine::MonoBehaviour)
public:
    static constexpr engine::Vector3 kIconOffset{-150.0f, -4.5f, -1.0f};
    static constexpr float kStarSpacing = 15.0f;
    // The key under which the row takes its icon widget from the hub's asset request list.
    static constexpr std::string_view kIconRequestName = "Module26ResultRow";
    static constexpr std::string_view kNoteText = "+";
    static constexpr std::string_view kNoteLabelName = "Note";
    static constexpr std::string_view kStatALabelName = "StatA";
    static constexpr std::string_view kStatBLabelName = "StatB";
    static constexpr std::string_view kLevelLabelName = "Level";
    static constexpr std::string_view kProgressLabelName = "Progress";
    static constexpr std::string_view kNameLabelName = "Name";
    static constexpr std::string_view kStatCLabelName = "StatC";
    static constexpr std::string_view kStarName = "Star";
    static constexpr std::string_view kStarPrefix = "Star";
    static constexpr std::string_view kRowValueLabelName = "RowValue";
    static constexpr std::string_view kClickButtonName = "ClickButton";

    CModule26ResultRow() = default;
    CModule26ResultRow(const CModule26ResultRow& other);

    // Shows the entry's item: its inventory slot (up to 200) or a fresh item
    // of that id; the first row of an entry whose value is below its count
    // leaves its note empty.
    void SetData(const CModule26ResultEntry& entry, bool firstOfShortEntry);
    void OnClick();

    const TItemSlot& GetSlot() const noexcept { return slot_; }

private:
    TItemSlot slot_;
    engine::Vector3 iconOffset_ = kIconOffset;
    float starSpacing_ = kStarSpacing;
};
