#pragma once
// The client's copy of the module 33 state: per design table 33 entry key
// its numbered values, a level and six state bytes. A value that grows
// queues a module 17 window entry (held by the module 17 context while a
// presentation runs); an entry whose values are all set can be claimed
// (33/3). The hub creates and owns it.

#include <array>
#include <cstdint>
#include <map>
#include <string_view>

#include "engine/objects/MonoBehaviour.h"

class CPacketReader;

class CModule3SubState : public engine::MonoBehaviour {
    ENGINE_COMPONENT(CModule3SubState, engine::MonoBehaviour)
public:
    static constexpr std::uint8_t kModule = 33;
    static constexpr std::uint8_t kCmdAll = 1;
    static constexpr std::uint8_t kCmdValue = 2;
    static constexpr std::uint8_t kCmdClaim = 3;
    static constexpr std::uint8_t kCmdLevel = 4;
    static constexpr std::uint8_t kCmdShow = 5;
    static constexpr std::uint8_t kCmdStateBytes = 6;
    static constexpr std::uint8_t kCmdStateByte = 7;
    static constexpr std::size_t kStateByteCount = 6;
    static constexpr std::string_view kUnknownKeyText = "Module 33: no table 33 row for key ";

    using TValues = std::map<std::uint8_t, std::uint8_t>;

    // The hub's; none without the hub.
    static CModule3SubState* Find();

    // A whole module 33 message, module byte first.
    void OnModule33Message(std::string_view message);

    std::int32_t GetKeyCount() const noexcept { return static_cast<std::int32_t>(entries_.size()); }
    std::uint8_t GetLevel() const noexcept { return level_; }
    // 0 when the key or the index is absent.
    std::uint8_t GetValue(std::uint8_t key, std::uint8_t index) const;
    // How many of the key's values are set (non-zero).
    std::uint8_t CountSet(std::uint8_t key) const;
    bool IsComplete(std::uint8_t key, std::uint8_t n) const { return CountSet(key) == n; }
    // The state byte at the index; 0 above the last.
    std::uint8_t GetFlag(std::uint8_t index) const noexcept {
        return index < kStateByteCount ? stateBytes_[index] : 0;
    }
    // Sends 33/3 for the key when it has set values and at least `required` of them.
    void RequestClaim(std::uint8_t key, std::uint8_t required);
    // The values dropped (a return to the start); the level and the state bytes stay.
    void Clear() { entries_.clear(); }
    const std::map<std::uint8_t, TValues>& GetEntries() const noexcept { return entries_; }

protected:
    void Awake() override;

private:
    void OnAll(CPacketReader& in);
    void OnValue(CPacketReader& in);
    void OnLevel(CPacketReader& in);
    void OnShow();
    void OnStateByte(CPacketReader& in);

    std::map<std::uint8_t, TValues> entries_;
    std::uint8_t level_ = 0;
    std::array<std::uint8_t, kStateByteCount> stateBytes_{};
};
