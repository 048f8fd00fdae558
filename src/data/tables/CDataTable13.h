#pragma once
// Table 13: the layouts of the layout grid panel by key, reached by their
// names; only complete rows are kept, and a key keeps its first row.

#include <boost/describe/class.hpp>

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "core/CCallRows.h"
#include "data/CTableLoader.h"

// The text's rows map onto this record directly: one cell of a layout of
// the layout grid panel.
struct CDataTable13Row {
    std::int32_t key = 0;
    std::int32_t unlockId = 0;
    // Stage values joined by the panel's separator.
    std::string stageList;
    std::int32_t iconNumber = 0;
    // The layout the cell belongs to.
    std::string name;
    // x, the panel's separator, y.
    std::string position;
    std::int32_t rotationY = 0;
    std::int32_t rotationZ = 0;
};
BOOST_DESCRIBE_STRUCT(CDataTable13Row, (),
                      (key, unlockId, stageList, iconNumber, name, position, rotationY, rotationZ))

class CDataTable13 : public CTableLoader {
    ENGINE_COMPONENT(CDataTable13, CTableLoader)
public:
    static constexpr std::string_view kTableName = "design13";
    // Localized text of the repeated-key warning; "{0}" takes the row's position.
    static constexpr std::int32_t kRepeatedKeyTextId = 800001;

    using TRowsByKey = std::map<std::int32_t, CDataTable13Row>;

    bool IsLoaded() const noexcept { return loaded_; }
    bool Load() override;
    // None before the first load.
    const TRowsByKey* GetRowsByKey() const noexcept { return rowsByKey_ ? &*rowsByKey_ : nullptr; }
    void EnsureRowsByKey();
    void ClearRows();
    // Loads again, then runs the reload rows (the layout grid panel
    // rebuilds its layouts).
    void Reload();
    static CCallRows<void()>& ReloadRows();

protected:
    void Awake() override;

private:
    bool loaded_ = false;
    std::optional<TRowsByKey> rowsByKey_;
};
