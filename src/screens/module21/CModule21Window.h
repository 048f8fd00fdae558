#pragma once
// The module 21 window. So far the owner's information it is handed.
// joins: CModule21Window

#include <string>
#include <string_view>

#include "ui/CWindowBase.h"

class CModule21Window : public CWindowBase {
    ENGINE_COMPONENT(CModule21Window, CWindowBase)
public:
    // The module 24 command 9 answer. joins: CModule21Window (the owner's level, experience and text)
    void OnOwnerInfo(std::string_view message) { lastOwnerInfo_ = message; }
    const std::string& GetLastOwnerInfo() const noexcept { return lastOwnerInfo_; }

protected:
    // Fills the hub's slot when it sits on the hub's object.
    void Awake() override;

private:
    std::string lastOwnerInfo_;
};
