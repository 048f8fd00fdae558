/*
 * Declares a component that keeps the name prefix and line count that decide which children are
 * looked up, next to the labels found. Line numbers start at 1, and a line without a label is
 * skipped by the setters.
 */
#pragma once
// A numbered set of text labels under one object (children named a prefix
// followed by the line number), written line by line by their owner: texts,
// numbers, prefixed numbers or a repeated symbol for star ratings.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/objects/MonoBehaviour.h"

class UIFont;
class UILabel;
class UISprite;

class CLabelGroup : public engine::MonoBehaviour {
    ENGINE_COMPONENT(CLabelGroup, engine::MonoBehaviour)
public:
    // With the default count this looks for children named Line1 to Line6.
    static constexpr std::string_view kDefaultPrefix = "Line";
    static constexpr std::string_view kRepeatSymbol = "*";
    static constexpr std::int32_t kDefaultLineCount = 6;

    void Bind() { Rebind(); }
    void Rebind();
    void SetLineCount(std::int32_t n);
    void SetNamePrefix(std::string_view prefix);
    void SetGroupIndex(std::int32_t n) {
        // Zero and negative values are ignored, so a group index of 0 means that none was set.
        if (n > 0) groupIndex_ = n;
    }
    std::int32_t GetGroupIndex() const noexcept { return groupIndex_; }
    std::int32_t GetBoundCount() const noexcept { return boundCount_; }
    // Holds until the next Rebind, which writes its own count.
    void SetBoundCount(std::int32_t n) noexcept { boundCount_ = n; }
    std::int32_t GetLineCount() const noexcept { return lineCount_; }
    // Indexed by line number, with nothing in slot 0. Other slots can be null too, and the array
    // is empty before the first Rebind and after Release.
    const std::vector<engine::Ref<UILabel>>& GetLabels() const noexcept { return labels_; }

    bool IsValidLine(std::int32_t index) const;
    void SetLine(std::string_view text, std::int32_t index);
    void SetLineNumber(std::int64_t value, std::int32_t index);
    void SetLinePrefixed(std::int64_t value, std::int32_t index, std::string_view prefix);
    void SetLineRepeat(std::int32_t count, std::int32_t index);
    void SetLineFont(std::shared_ptr<UIFont> font, std::int32_t index);
    UIFont* GetLineFont(std::int32_t index) const;
    static UISprite* FindSprite(const engine::Component* component, std::string_view name);
    static bool IsNonNegative(std::int32_t value) noexcept { return value >= 0; }
    void ClearLines();
    void Release();

private:
    UILabel* LabelAt(std::int32_t index) const;

    std::int32_t groupIndex_ = 0;
    std::string namePrefix_{kDefaultPrefix};
    std::int32_t lineCount_ = kDefaultLineCount;
    // Grows with the line count but does not shrink with it, so it can be longer than lineCount_ +
    // 1.
    std::vector<engine::Ref<UILabel>> labels_;
    bool allocated_ = false;
    std::int32_t boundCount_ = 0;
};
