#pragma once
// One cached animation popup: the instantiated prefab under its name, the
// play argument it was made with and when it was last looked up. Entries
// made with a non-zero kind expire once used and hidden for keepTime.

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/objects/GameObject.h"
#include "engine/objects/Object.h"

class CAnimPopupEntry {
public:
    static constexpr float kKeepTime = 60.0f;

    std::int32_t GetKind() const noexcept { return kind_; }
    void SetKind(std::int32_t kind) noexcept { kind_ = kind; }
    engine::GameObject* GetPopup() const noexcept { return popup_.get(); }
    void SetPopup(engine::GameObject* popup) noexcept { popup_ = popup; }
    const std::string& GetName() const noexcept { return name_; }
    void SetName(std::string_view name) { name_ = name; }
    bool IsExpirable() const noexcept { return expirable_; }
    void SetExpirable(bool value) noexcept { expirable_ = value; }
    float GetLastUsed() const noexcept { return lastUsed_; }
    void SetLastUsed(float time) noexcept { lastUsed_ = time; }
    float GetKeepTime() const noexcept { return keepTime_; }

    // Destroys the popup and resets the entry to its initial values.
    void Release(bool unregister);

private:
    float keepTime_ = kKeepTime;
    std::int32_t kind_ = 0;
    engine::Ref<engine::GameObject> popup_;
    std::string name_;
    float lastUsed_ = 0.0f;
    bool expirable_ = false;
};
