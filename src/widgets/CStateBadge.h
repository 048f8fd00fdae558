#pragma once
// A badge that shows one of the shared objects of downloadable bundles: it
// names its bundle, may hold every listed bundle loaded, and is asked to
// refresh when its bundle arrives.

// joins: CStateBadge

#include <cstdint>
#include <string>

#include "engine/objects/MonoBehaviour.h"

class CStateBadge : public engine::MonoBehaviour {
    ENGINE_COMPONENT(CStateBadge, engine::MonoBehaviour)
public:
    // True while the badge still waits for its bundle.
    virtual bool Refresh() { return false; }

    std::string bundleName;
    // While set the badge keeps every listed bundle loaded.
    std::uint8_t holdFlag = 0;

    // The item the badge shows and its second value; kept for the badge's
    // own issue, which draws them.
    void SetCount(std::int32_t count) noexcept { count_ = count; }
    std::int32_t GetCount() const noexcept { return count_; }
    void SetSecondValue(std::int32_t value) noexcept { secondValue_ = value; }
    std::int32_t GetSecondValue() const noexcept { return secondValue_; }

private:
    std::int32_t count_ = 0;
    std::int32_t secondValue_ = 0;
};
