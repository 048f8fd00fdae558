#pragma once
// One module 40 entry: a value, an entry id and two texts, with its state
// (0 open, 1 marked for removal). The module 40 controller makes one per
// entry message, the progress controller one per notice it posts.

#include <cstdint>
#include <string>

class CModule40Entry {
public:
    std::int32_t GetValue() const noexcept { return value_; }
    void SetValue(std::int32_t value) noexcept { value_ = value; }
    std::uint16_t GetEntryId() const noexcept { return entryId_; }
    void SetEntryId(std::uint16_t entryId) noexcept { entryId_ = entryId; }
    const std::string& GetFirstText() const noexcept { return firstText_; }
    void SetFirstText(std::string text) { firstText_ = std::move(text); }
    const std::string& GetSecondText() const noexcept { return secondText_; }
    void SetSecondText(std::string text) { secondText_ = std::move(text); }
    std::int32_t GetState() const noexcept { return state_; }
    void SetState(std::int32_t state) noexcept { state_ = state; }
    // The names two module 40 windows read the value and the two texts by.
    std::int32_t GetId() const noexcept { return value_; }
    const std::string& GetLabel() const noexcept { return firstText_; }
    const std::string& GetDetail() const noexcept { return secondText_; }

private:
    std::int32_t value_ = 0;
    std::uint16_t entryId_ = 0;
    std::string firstText_;
    std::string secondText_;
    std::int32_t state_ = 0;
};
