#pragma once
// The item notice of a module 19 result: the won item's two text lines and
// its icon in the module 19 window's notice panel. Text and icon are ready
// at different times; the notice counts both reports and has the window run
// its follow-up action 6 when both succeeded, 3 otherwise.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "battle/TNoticeEntry.h"
#include "engine/objects/Object.h"

class CDataTable03Row;

class CModule19Notice : public std::enable_shared_from_this<CModule19Notice> {
public:
    static constexpr std::int32_t kActionShown = 6;
    static constexpr std::int32_t kActionFailed = 3;
    // The icon asset's sprite child.
    static constexpr std::string_view kIconChildName = "Icon";

    // Starts a notice of the row's item with the second-line number and the
    // first-line amount.
    void Show(const CDataTable03Row* row, std::int32_t number, std::int32_t amount);
    void OnIconLoaded(const std::string& name, std::int32_t success);
    void Evaluate();
    void Release();

    const TNoticeEntry& GetEntry() const noexcept { return entry_; }
    void SetEntry(const TNoticeEntry& entry) { entry_ = entry; }
    engine::Object* GetOwner() const { return owner_.get(); }
    void SetOwner(engine::Object* owner) { owner_ = engine::Ref<engine::Object>(owner); }
    void Attach(engine::Object* owner) { SetOwner(owner); }
    bool IsEnabled() const noexcept { return enabled_ != 0; }
    void SetEnabled(bool on) noexcept { enabled_ = on ? 1 : 0; }
    void SetDebugLog(bool on) noexcept { debugLog_ = on ? 1 : 0; }
    bool IsTextReady() const noexcept { return textReady_ != 0; }
    bool IsIconReady() const noexcept { return iconReady_ != 0; }
    bool IsReady() const noexcept { return IsTextReady() && IsIconReady(); }
    void SetTextReady(std::uint8_t value);
    void SetIconReady(std::uint8_t value);
    std::int32_t GetReports() const noexcept { return reports_; }

private:
    static void RunWindowAction(std::int32_t action);

    std::uint8_t enabled_ = 1;
    std::uint8_t debugLog_ = 0;
    TNoticeEntry entry_;
    engine::Ref<engine::Object> owner_;
    std::uint8_t textReady_ = 0;
    std::uint8_t iconReady_ = 0;
    std::int32_t reports_ = 0;
};
