/*
 * Computes experience steps, level caps, feed prices and their rate scaling, and looks up a few
 * texts. Methods that need the item table fetch it through CTableRegistry on each call and give 0
 * or an empty text while it is missing. Progress builds on StepCost and SumStepCosts, and scaled
 * prices end in RoundToInt, which can throw. The two function pointers set from outside are the
 * only state kept here.
 */
#include "services/CGameFormula.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "data/CTableRegistry.h"
#include "data/CTextManager.h"
#include "data/tables/CDataTable12.h"
#include "data/tables/CItemTable.h"
#include "engine/objects/Errors.h"
#include "data/TItemSlot.h"

namespace {

constexpr std::int32_t kFirstStep = 2;
constexpr std::int32_t kLastStep = 150;
// From this level on an item shows no progress.
constexpr std::int32_t kNoProgressLevel = 156;

// An exact half goes to the even neighbour: 2.5 gives 2 and 3.5 gives 4.
double RoundHalfToEven(double x) {
    const double down = std::floor(x);
    const double fraction = x - down;
    if (fraction > 0.5) return down + 1;
    if (fraction < 0.5) return down;
    return std::fmod(down, 2.0) == 0 ? down : down + 1;
}

struct TCaption {
    std::uint16_t valueType;
    std::int32_t textId;
};
// The text ids do not follow the order of the types (3 and 4 are crossed), so they are listed, not
// calculated.
constexpr TCaption kCaptions[] = {{1, 280015}, {2, 280016}, {3, 280018}, {4, 280017}, {7, 280025}, {10, 280028}};
constexpr std::uint16_t kNameValueType = 6;

// Both sources are null until set, and setting null switches one off again.
CGameFormula::TNameSource g_nameSource = nullptr;
CGameFormula::TRateSource g_rateSource = nullptr;

}  // namespace

std::string CGameFormula::GetValueTypeCaption(std::uint16_t valueType) {
    for (const TCaption& caption : kCaptions)
        if (caption.valueType == valueType) return CTextManager::GetText(caption.textId);
    if (valueType == kNameValueType && g_nameSource) return g_nameSource();
    return {};
}

bool CGameFormula::SetLocalNameSource(TNameSource source) noexcept {
    g_nameSource = source;
    return true;
}

bool CGameFormula::SetCostRateSource(TRateSource source) noexcept {
    g_rateSource = source;
    return true;
}

CGameFormula::TRateSource CGameFormula::GetCostRateSource() noexcept { return g_rateSource; }

std::uint8_t CGameFormula::MaxGradeLevelCap(const TItemSlot& slot) {
    const CItemTable* items = CTableRegistry::GetItemTable();
    const CItemRow* row = items ? items->GetRow(slot.ItemId) : nullptr;
    if (!row) return 0;
    const std::uint32_t c = row->Data().itemClass;
    if (c < 1 || c > 10) return 0;
    // This equals ClassLevelCode with the class as the level: class 4 gives 20 + 40 + 5 = 65.
    // Class 10 gives 155, so the mask cuts nothing.
    return static_cast<std::uint8_t>((c * 5u + c * 10u + 5u) & 0xFFu);
}

float CGameFormula::SlotLevelProgress(const TItemSlot& slot) {
    if (slot.IsEmpty() || !CTableRegistry::GetItemTable()) return 0.0f;
    if (slot.Level == SlotClassLevelCode(slot)) return 0.0f;
    return LevelProgressPercent(slot.Experience, slot.Level, slot.GetItemClass());
}

std::int64_t CGameFormula::MaterialFeedCost(const TItemSlot& main, const TItemSlot& material) {
    const CItemTable* items = CTableRegistry::GetItemTable();
    if (!items || main.IsEmpty() || material.IsEmpty()) return 0;
    const CItemRow* feed = items->GetRow(material.ItemId);
    if (!feed) return 0;
    const CItemRow* target = items->GetRow(main.ItemId);
    const std::int64_t level = material.Level;
    const std::int64_t itemClass = feed->Data().itemClass;
    const std::uint16_t family = feed->Data().group;
    // Family 0 never matches, and a main item without a row pays the general price. For class 3
    // and level 10 the matching price is 13 x 200 - 200 = 2400, the general one 2000 + 1500 - 200
    // = 3300.
    if (family != 0 && target && target->Data().group == family) return (itemClass + level) * 200 - 200;
    return level * 200 + itemClass * 500 - 200;
}

std::int64_t CGameFormula::ApplyCostRate(std::int64_t sum) {
    const std::uint8_t percent = g_rateSource ? g_rateSource() : 0;
    if (percent == 0) return sum;
    // At 50 percent a sum of 2400 becomes 1200. On this path a result outside 32 bits throws; an
    // unscaled sum has no such limit.
    return RoundToInt(static_cast<float>(static_cast<double>(sum) * (static_cast<double>(percent) / 100.0)));
}

std::int32_t CGameFormula::StepCost(std::int32_t n) {
    if (n < kFirstStep || n > kLastStep) return 0;
    // Step 2 costs 1.2 + 10 = 11.2, so 11; step 3 costs about 15.7, so 16.
    return static_cast<std::int32_t>(RoundHalfToEven(1.2 * std::pow(static_cast<double>(n - 1), 2.25) + 10.0));
}

std::int32_t CGameFormula::SumStepCosts(std::int32_t count) {
    // Steps beyond the last cost nothing, so the sum stops there; it stays
    // far below the 32-bit limit (about 4.3 million).
    const std::int32_t last = std::min(count, kLastStep);
    std::int32_t sum = 0;
    for (std::int32_t n = kFirstStep; n <= last; ++n) sum += StepCost(n);
    return sum;
}

std::string CGameFormula::GetLinkedText(std::uint16_t itemId) {
    const CItemTable* items = CTableRegistry::GetItemTable();
    const CDataTable12* linked = CTableRegistry::GetTable12();
    const CItemRow* row = items ? items->GetRow(itemId) : nullptr;
    return row && linked ? linked->GetCaption(row->Data().linkedId) : std::string();
}

std::uint8_t CGameFormula::SlotClassLevelCode(const TItemSlot& slot) {
    if (!CTableRegistry::GetItemTable()) return 0;
    // The grade stands in for the level: class 3 at grade 2 gives 10 + 30 + 5 = 45.
    return ClassLevelCode(slot.GetItemClass(), slot.Grade);
}

float CGameFormula::LevelProgressPercent(std::uint32_t experience, std::int32_t level, std::int32_t itemClass) {
    (void)itemClass;
    if (level >= kNoProgressLevel || level < 0) return 0.0f;
    // At level 2 with 19 experience, the base is 11 and the next step 16, so the share is 8 / 16,
    // or 50 percent.
    const std::int64_t base = SumStepCosts(level);
    const std::int64_t step = StepCost(level + 1);
    // StepCost is 0 for level 0 and for levels 150 to 155, so this also prevents a division by
    // zero.
    if (step <= 0) return 0.0f;
    // The subtraction is signed, so experience below the base does not wrap into a huge share.
    const double share = static_cast<double>(static_cast<std::int64_t>(experience) - base) / static_cast<double>(step);
    return static_cast<float>(std::floor(share * 100.0));
}

std::uint8_t CGameFormula::ClassLevelCode(std::int32_t itemClass, std::int32_t level) {
    if (itemClass < 1 || itemClass > 10 || level < 0) return 0;
    // Only the low byte is kept, so 32-bit wrap-around of a huge level
    // changes nothing.
    const std::uint32_t code =
        static_cast<std::uint32_t>(level) * 5u + static_cast<std::uint32_t>(itemClass) * 10u + 5u;
    // Class 10 at level 40 makes 305, which is kept as 49.
    return static_cast<std::uint8_t>(code & 0xFFu);
}

// The result is 9 for n = 0 and 87 for n = 12; from n = 13 on (91 + 9) it stays at 100.
std::int32_t CGameFormula::CapTriangular(std::int32_t n) {
    if (n < 0) return -1;
    // In 64 bits: n(n + 1) leaves 32 bits from n = 65536 on, and the cap
    // must stay 100 there.
    const std::int64_t wide = static_cast<std::int64_t>(n) * (static_cast<std::int64_t>(n) + 1) / 2 + 9;
    return static_cast<std::int32_t>(std::min<std::int64_t>(100, wide));
}

std::int32_t CGameFormula::RoundToInt(float value) {
    // A NaN would make both range tests below false and reach the cast, so it has to be stopped
    // first.
    if (!std::isfinite(value))
        throw engine::FormatError("RoundToInt: the value is not a finite number");
    const double rounded = std::round(static_cast<double>(value));
    // Compared as doubles, which hold both limits exactly; a float would round the upper one to
    // 2147483648 and let that value through.
    if (rounded < static_cast<double>(std::numeric_limits<std::int32_t>::min()) ||
        rounded > static_cast<double>(std::numeric_limits<std::int32_t>::max()))
        throw engine::OverflowError("RoundToInt: the value does not fit a 32-bit integer");
    return static_cast<std::int32_t>(rounded);
}
