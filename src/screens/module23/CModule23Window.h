#pragma once
// The profile window of one player (module 23). So far who it shows and
// for whom it was opened, and the state of its module 40 button.
// joins: CModule23Window

#include <cstdint>
#include <memory>
#include <string_view>

#include "ui/CWindowBase.h"

class CPlayerInfo;

class CModule23Window : public CWindowBase {
    ENGINE_COMPONENT(CModule23Window, CWindowBase)
public:
    // Who opened the window and for whom.
    static constexpr std::int32_t kOwn = 1;
    static constexpr std::int32_t kFromModule24Window = 2;
    static constexpr std::int32_t kFromGroupPanel = 3;
    static constexpr std::int32_t kFromModule21Window = 4;
    static constexpr std::int32_t kFromModule42ListWindow = 5;
    static constexpr std::int32_t kFromModule42Window = 6;

    static constexpr std::string_view kModule40Button = "Module40Button";
    static constexpr std::string_view kModule40On = "btn_write_on";
    static constexpr std::string_view kModule40Down = "btn_write_down";
    static constexpr std::string_view kModule40Off = "btn_write_off";

    CModule23Window();
    CModule23Window(const CModule23Window& other);
    ~CModule23Window() override;

    std::int32_t GetViewMode() const noexcept { return viewMode_; }
    void SetViewMode(std::int32_t mode) noexcept { viewMode_ = mode; }
    // The record shown: the local player's in the own view, else the one set.
    CPlayerInfo* GetSubject() const;
    // Another player's record, kept by the window.
    void SetSubject(std::unique_ptr<CPlayerInfo> record);
    // The local player's record.
    void SetSubjectToSession();
    // View mode 1 with the local player's record.
    void ResetToOwn();

    void SetModule40ButtonState(bool enabled);

    // Logs the mode and the subject, then opens as every window does.
    // joins: CModule23Window (the view of the subject in its mode)
    void RequestOpen() override;
    static constexpr std::string_view kOpenLogFormat = "module 23 window: mode {}, player {} {}";

protected:
    // Fills the hub's slot.
    void Awake() override;

private:
    std::int32_t viewMode_ = kOwn;
    bool ownSubject_ = true;
    std::unique_ptr<CPlayerInfo> otherSubject_;
};
