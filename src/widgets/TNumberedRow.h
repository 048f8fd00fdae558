/*
 * Gathers child components by numbered name into a vector indexed by that number. Collect sizes
 * the vector, asks SearchObject where to look and hands each found row to SetUpRow; a derived
 * class can override both hooks. Prefix, First and Last are read by Collect, so they are set
 * before it. GetRow then answers null for a number out of range or without a child.
 */
#pragma once
// Numbered child widgets of one object, found by a name prefix followed by
// the number in decimal and kept in an array that a window addresses by
// number; slot 0 and the slots of missing children stay empty.

#include <cstdint>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "engine/objects/GameObject.h"
#include "engine/objects/MonoBehaviour.h"
#include "services/CCommonUtil.h"

template <class TRow>
class TNumberedRow : public engine::MonoBehaviour {
public:
    static constexpr std::int32_t kLastNumber = 6;

    std::string Prefix;
    std::int32_t First = 1;
    std::int32_t Last = kLastNumber;

    const std::vector<engine::Ref<TRow>>& GetRows() const noexcept { return Slots; }

    // Last = 6 gives seven slots, 0 to 6, so a number is its own index. A repeat call keeps the
    // size and only empties the slots; a changed Last resizes them only after Release.
    void Collect() {
        if (haveSlots_) {
            ClearSlots();
        } else {
            Slots.assign(static_cast<std::size_t>(Last < 0 ? 0 : Last + 1), nullptr);
            haveSlots_ = true;
        }
        if (Slots.empty()) return;
        Slots[0] = nullptr;
        const engine::GameObject* under = SearchObject();
        // The size check matters when Last has grown since the slots were made.
        for (std::int32_t n = First; n <= Last && n < static_cast<std::int32_t>(Slots.size()); ++n) {
            if (n < 1) continue;
            nameBuffer_.clear();
            fmt::format_to(std::back_inserter(nameBuffer_), "{}{}", Prefix, n);
            if (TRow* row = CCommonUtil::FindChildComponent<TRow>(under, nameBuffer_)) {
                Slots[static_cast<std::size_t>(n)] = row;
                SetUpRow(n, *row);
            }
        }
    }
    void CollectIfConfigured() {
        if (!Prefix.empty() && IsNonNegative(Last)) Collect();
    }
    void ClearSlots() {
        for (engine::Ref<TRow>& slot : Slots) slot = nullptr;
    }
    // Dropping the flag lets the next Collect size the slots anew.
    void Release() {
        ClearSlots();
        Slots.clear();
        Slots.shrink_to_fit();
        haveSlots_ = false;
    }

    bool IsValidNumber(std::int32_t n) const noexcept { return n >= First && n <= Last && n >= 1; }
    bool HasRow(std::int32_t n) const {
        // The range check comes first, so the cast to an unsigned index never sees a negative
        // number.
        return IsValidNumber(n) && n < static_cast<std::int32_t>(Slots.size()) &&
               Slots[static_cast<std::size_t>(n)].get() != nullptr;
    }
    TRow* GetRow(std::int32_t n) const { return HasRow(n) ? Slots[static_cast<std::size_t>(n)].get() : nullptr; }
    static bool IsNonNegative(std::int32_t n) noexcept { return n >= 0; }

protected:
    virtual const engine::GameObject* SearchObject() const { return gameObject(); }
    virtual void SetUpRow(std::int32_t /*n*/, TRow& /*row*/) {}

    std::vector<engine::Ref<TRow>> Slots;

private:
    bool haveSlots_ = false;
    std::string nameBuffer_;
};
