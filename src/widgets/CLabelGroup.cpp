/*
 * Finds the numbered child labels in Rebind and then writes to them by line number. Changing the
 * line count or the prefix searches again at once. The line setters go through LabelAt, which
 * turns a bad number or an unbound line into null, so the write is skipped. They never search
 * themselves, so a Rebind has to come before the first write and again after Release.
 */
#include "widgets/CLabelGroup.h"

#include <fmt/format.h>

#include "services/CCommonUtil.h"
#include "toolkit/UILabel.h"
#include "toolkit/UISprite.h"

ENGINE_REGISTER(CLabelGroup, ENGINE_METHOD(Bind), ENGINE_METHOD(ClearLines), ENGINE_METHOD(Release));

void CLabelGroup::Rebind() {
    // Slot 0 stays empty so that a line number is its own index: 6 lines need 7 slots.
    const std::size_t needed = static_cast<std::size_t>(lineCount_) + 1;
    // A line count raised above an earlier array's capacity gets a larger
    // array (the lines found before are kept), never a write past its end.
    if (!allocated_ || labels_.size() < needed) {
        labels_.resize(needed);
        allocated_ = true;
    }
    labels_[0] = nullptr;
    std::int32_t counted = 0;
    for (std::int32_t i = 1; i <= lineCount_; ++i) {
        const std::string name = fmt::format("{}{}", namePrefix_, i);
        if (UILabel* label = CCommonUtil::FindChildComponent<UILabel>(gameObject(), name)) {
            labels_[static_cast<std::size_t>(i)] = label;
            ++counted;
        }
    }
    boundCount_ = counted;
}

void CLabelGroup::SetLineCount(std::int32_t n) {
    if (n < 0) return;
    lineCount_ = n;
    Rebind();
}

void CLabelGroup::SetNamePrefix(std::string_view prefix) {
    if (prefix.empty()) return;
    namePrefix_ = prefix;
    Rebind();
}

UILabel* CLabelGroup::LabelAt(std::int32_t index) const {
    // The size check matters before the first Rebind and after Release, when the array is empty
    // but lineCount_ is not 0.
    if (index < 1 || index > lineCount_ || static_cast<std::size_t>(index) >= labels_.size()) return nullptr;
    return labels_[static_cast<std::size_t>(index)].get();
}

bool CLabelGroup::IsValidLine(std::int32_t index) const { return LabelAt(index) != nullptr; }

void CLabelGroup::SetLine(std::string_view text, std::int32_t index) {
    if (UILabel* label = LabelAt(index)) label->set_text(std::string(text));
}

void CLabelGroup::SetLineNumber(std::int64_t value, std::int32_t index) {
    if (UILabel* label = LabelAt(index)) label->set_text(fmt::format("{}", value));
}

void CLabelGroup::SetLinePrefixed(std::int64_t value, std::int32_t index, std::string_view prefix) {
    if (prefix.empty()) return;
    if (UILabel* label = LabelAt(index)) label->set_text(fmt::format("{}{}", prefix, value));
}

void CLabelGroup::SetLineRepeat(std::int32_t count, std::int32_t index) {
    // A count of 0 goes on and blanks the line, 3 writes the symbol three times, and a negative
    // count leaves the old text.
    if (count < 0) return;
    UILabel* label = LabelAt(index);
    if (!label) return;
    std::string text;
    text.reserve(static_cast<std::size_t>(count) * kRepeatSymbol.size());
    for (std::int32_t i = 0; i < count; ++i) text += kRepeatSymbol;
    label->set_text(std::move(text));
}

void CLabelGroup::SetLineFont(std::shared_ptr<UIFont> font, std::int32_t index) {
    if (!font) return;
    if (UILabel* label = LabelAt(index)) label->set_font(std::move(font));
}

UIFont* CLabelGroup::GetLineFont(std::int32_t index) const {
    UILabel* label = LabelAt(index);
    return label ? label->font() : nullptr;
}

UISprite* CLabelGroup::FindSprite(const engine::Component* component, std::string_view name) {
    if (!component || name.empty()) return nullptr;
    return CCommonUtil::FindChildComponent<UISprite>(component->gameObject(), name);
}

void CLabelGroup::ClearLines() {
    // Walks the whole array and not just lineCount_ lines, so labels beyond a lowered count are
    // blanked too.
    for (const engine::Ref<UILabel>& ref : labels_)
        if (UILabel* label = ref.get()) label->set_text({});
}

void CLabelGroup::Release() {
    // Has to run before the references are dropped, or the old texts would stay on screen.
    ClearLines();
    for (engine::Ref<UILabel>& ref : labels_) ref = nullptr;
    labels_.clear();
    allocated_ = false;
}
