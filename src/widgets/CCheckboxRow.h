#pragma once
// The checkboxes named Check1 to Check6 under the row's object, with the
// data object the window gives them.

#include <string_view>

#include "toolkit/UICheckbox.h"
#include "widgets/TNumberedRow.h"

class CCheckboxRow : public TNumberedRow<UICheckbox> {
    using TBase = TNumberedRow<UICheckbox>;
    ENGINE_COMPONENT(CCheckboxRow, TBase)
public:
    static constexpr std::string_view kPrefix = "Check";
    static constexpr std::int32_t kModeApply = 1;

    CCheckboxRow() { Prefix = kPrefix; }

    // Stores the data, then collects.
    void SetData(engine::Object* data) {
        Data = data;
        Collect();
    }
    engine::Object* GetData() const { return Data.get(); }

    // A click on checkbox n sends the method to the target with value n.
    void SetRowMessage(std::int32_t n, engine::GameObject* target, std::string_view method, std::int32_t mode);
    // The checkbox `selected` (from..to) starts checked unless the flag is set.
    void SetStartState(std::int32_t selected, std::int32_t from, std::int32_t to, bool flag);
    void SetChecked(std::int32_t from, std::int32_t to, bool value);

private:
    engine::Ref<engine::Object> Data;
};
