/*
 * Clones a row of digit objects in the constructor and later shows numbers on it through their
 * frame animations. SetValue walks the row and asks DigitAt for the digit of each place, so the
 * row's length also limits the number shown. The constructor alone makes clones, so after Clear
 * the row is empty and SetValue changes nothing.
 */
#include "minigames/CDigitCounter.h"

#include <string>

#include "engine/objects/GameObject.h"
#include "engine/objects/Transform.h"
#include "services/CCommonUtil.h"
#include "ui/CSpriteFrameAnim.h"

namespace {

// An n of zero or less gives 1. The 64-bit result holds powers up to n = 18, so keep rows within
// that length.
std::int64_t PowerOfTen(std::int32_t n) {
    std::int64_t p = 1;
    for (std::int32_t i = 0; i < n; ++i) p *= 10;
    return p;
}

}  // namespace

CDigitCounter::CDigitCounter(engine::GameObject* digitPrefab, std::int32_t count,
                             const engine::GameObject* scaleReference, engine::GameObject* parent, float x, float y,
                             float z) {
    if (!digitPrefab) return;
    // The prefab's x scale is the spacing: with 30 and x = 100 the clones stand at 100, 130 and
    // 160. The reference's scale changes their size, not this step.
    const float step = digitPrefab->transform()->localScale().x;
    const float scale = scaleReference ? scaleReference->transform()->localScale().x : 1.0f;
    for (std::int32_t i = 0; i < count; ++i) {
        auto* digit = engine::Object::Instantiate(digitPrefab);
        std::string name = digit->name();
        const std::string_view suffix = engine::Object::kCloneSuffix;
        // Without the engine's clone suffix the names become the prefab's name plus the index,
        // counted from the leftmost digit.
        if (const auto at = name.find(suffix); at != std::string::npos) name.erase(at, suffix.size());
        digit->set_name(name + std::to_string(i));
        if (parent) digit->transform()->SetParent(parent->transform(), false);
        digit->transform()->set_localPosition({x + static_cast<float>(i) * step, y, z});
        digit->transform()->set_localScale(digit->transform()->localScale() * scale);
        digits_.emplace_back(digit);
        lastCreated_ = engine::Ref<engine::GameObject>(digit);
    }
}

std::int32_t CDigitCounter::DigitAt(std::int32_t value, std::int32_t count, std::int32_t place) {
    const std::int64_t limit = PowerOfTen(count);
    std::int64_t v = value < 0 ? 0 : value;
    // On three places 1234 meets the limit 1000 and becomes 999. The value 42 passes unchanged and
    // gives 42 / 100 % 10 = 0, then 4, then 2.
    if (limit <= v) v = limit - 1;
    return static_cast<std::int32_t>(v / PowerOfTen(count - 1 - place) % 10);
}

void CDigitCounter::SetValue(std::int32_t value, std::int32_t mode) {
    if (mode != kAnimate && mode != kShow) return;
    const auto count = static_cast<std::int32_t>(digits_.size());
    for (std::int32_t i = 0; i < count; ++i) {
        engine::GameObject* digit = digits_[static_cast<std::size_t>(i)].get();
        auto* anim = digit ? digit->GetComponent<CSpriteFrameAnim>() : nullptr;
        // A digit that is gone or has no animation is skipped, but still counts as a place, so the
        // others keep their positions in the number.
        if (!anim) continue;
        const std::int32_t d = DigitAt(value, count, i);
        if (mode == kAnimate)
            anim->PlayToFrame(d + 1);
        else
            anim->FreezeAtFrame(d);
    }
}

void CDigitCounter::Clear() {
    for (auto& digit : digits_) CCommonUtil::DestroyObject(digit.get(), false);
    digits_.clear();
}
