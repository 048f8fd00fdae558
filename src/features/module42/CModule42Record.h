#pragma once
// One entry of the module 42 lists, filled in wire order; a first value of 0
// marks an empty record, which the window skips.

#include <cstdint>
#include <string>

class CModule42Record {
public:
    // Read in place of a third value of 0.
    static constexpr std::uint16_t kDefaultValue3 = 10000;

    CModule42Record() { Clear(); }

    void Set(std::int32_t value1, std::int32_t value2, std::string text, std::uint16_t value3, std::int32_t value4) {
        value1_ = value1;
        value2_ = value2;
        text_ = std::move(text);
        value3_ = value3;
        value4_ = value4;
    }
    void Clear() { Set(0, 0, std::string(), 0, 0); }

    std::int32_t GetValue1() const noexcept { return value1_; }
    std::int32_t GetValue2() const noexcept { return value2_; }
    const std::string& GetText() const noexcept { return text_; }
    std::uint16_t GetValue3() const noexcept { return value3_ == 0 ? kDefaultValue3 : value3_; }
    std::int32_t GetValue4() const noexcept { return value4_; }
    void SetValue1(std::int32_t v) noexcept { value1_ = v; }
    void SetValue2(std::int32_t v) noexcept { value2_ = v; }
    void SetText(std::string text) { text_ = std::move(text); }
    void SetValue3(std::uint16_t v) noexcept { value3_ = v; }
    void SetValue4(std::int32_t v) noexcept { value4_ = v; }

private:
    std::int32_t value1_ = 0;
    std::int32_t value2_ = 0;
    std::string text_;
    std::uint16_t value3_ = 0;
    std::int32_t value4_ = 0;
};
