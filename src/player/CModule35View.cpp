/*
 * Turns the local player's option bits into flags that windows can query by option number, and
 * derives a grade raised by those options. Flags are a snapshot: they change only on a refresh or
 * when cleared, while the effective grade reads the player record directly each time.
 */
#include "player/CModule35View.h"

#include "core/AppGlobals.h"
#include "engine/objects/Errors.h"
#include "player/CPlayerInfo.h"
#include "screens/shop/CModule27DetailWindow.h"
#include "services/CGameFormula.h"

ENGINE_REGISTER(CModule35View, ENGINE_METHOD(ClearFlags), ENGINE_METHOD(Refresh));

namespace {

// Position i matches bit i of the module 35 value and slot i + 1, so reordering these would change
// what each bit means.
constexpr std::array<std::int32_t, 4> kOptions{1, 2, 3, 10};
// The triangular cap at which the first option is always on.
constexpr std::int32_t kFullCap = 100;

const CPlayerInfo& LocalPlayer() {
    const CPlayerInfo* player = AppGlobals::GetSession();
    if (!player) throw engine::NullReferenceError("module 35 view: no local player record");
    return *player;
}

}  // namespace

bool CModule35View::IsFlagSet(std::int32_t option) const noexcept {
    const std::int32_t slot = OptionToSlot(option);
    // OptionToSlot gives -1 for an unknown option, which must not reach the array index.
    return slot > 0 && flags_[static_cast<std::size_t>(slot)];
}

void CModule35View::OnModule35Cmd2(std::string_view) { RefreshFrom(true); }

std::int32_t CModule35View::SlotToOption(std::int32_t slot) noexcept {
    return IsValidSlot(slot) ? kOptions[static_cast<std::size_t>(slot - 1)] : 0;
}

std::int32_t CModule35View::OptionToSlot(std::int32_t option) noexcept {
    for (std::size_t i = 0; i < kOptions.size(); ++i)
        if (kOptions[i] == option) return static_cast<std::int32_t>(i) + 1;
    return -1;
}

// Takes a 0-based index and fails with -1, where SlotToOption takes a 1-based slot and fails with
// 0.
std::int32_t CModule35View::IndexToOption(std::int32_t index) noexcept {
    return index >= 0 && index < kSlotCount ? kOptions[static_cast<std::size_t>(index)] : -1;
}

std::int32_t CModule35View::GetEffectiveGrade() {
    const CPlayerInfo& player = LocalPlayer();
    std::int32_t grade = player.GetGrade();
    // A value of 10 has bits 1 and 3 set, so options 2 and 10 add 1 and 9 to the grade. Bit 0 adds
    // nothing.
    for (std::size_t i = 0; i < kOptions.size(); ++i)
        if ((player.GetModule35Value() >> i) & 1u) grade += kOptions[i] - 1;
    return grade;
}

void CModule35View::RefreshFrom(bool fromMessage) {
    const CPlayerInfo& player = LocalPlayer();
    for (std::size_t i = 0; i < kOptions.size(); ++i) flags_[i + 1] = (player.GetModule35Value() >> i) & 1u;
    // Must follow the loop, which would otherwise overwrite the forced flag.
    if (CGameFormula::CapTriangular(player.GetGrade() + 1) == kFullCap) flags_[1] = true;
    if (fromMessage && refreshDetailWindow_ && AppGlobals::GetHub())
        if (CModule27DetailWindow* detail = CModule27DetailWindow::Find()) detail->Refresh();
}
