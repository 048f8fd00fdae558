#pragma once
// A player's module 28 state: two flag sets over the ids 1 to 1000, sent by
// the server whole or byte by byte, and the ids 1 to 900 of table 31 sorted
// into three lists by kind.

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

class CDataTable31;
class CPacketReader;

class CModule28Data {
public:
    static constexpr std::int32_t kMaxId = 1000;
    // Byte k (1 to 125) holds ids 8(k - 1) + 1 to 8k; byte 0 is unused.
    static constexpr std::size_t kFlagBytes = 126;

    using TFlags = std::array<std::uint8_t, kFlagBytes>;

    // Command 1 replaces both sets; 2 and 3 write one byte of the first or
    // second set; other commands are ignored. A byte index above 125 or a
    // message cut short throws; bytes written before stay.
    void OnModule28(std::string_view message);
    void OnModule28(CPacketReader& reader);

    bool IsSet(std::int32_t id) const;
    bool IsSetSecond(std::int32_t id) const;
    // The second-set flag of the id that table 31 maps `key` to.
    bool IsSetSecondForKey(std::int32_t key) const;

    // The kind 1, 2 or 3 list; none for another kind.
    const std::vector<std::uint16_t>* GetListByKind(std::int32_t kind) const;
    // 0 for a kind without a list.
    std::int32_t CountByKind(std::int32_t kind) const;
    std::int32_t CountSetByKind(std::int32_t kind) const;
    // Sorts ids 1 to 900 by the kind of their table 31 entry; the lists stay
    // empty while table 31 is missing.
    void BuildKindLists();
    void BuildKindLists(const CDataTable31& table);
    const std::vector<std::uint16_t>& GetKind1List() const noexcept { return kindLists_[0]; }
    const std::vector<std::uint16_t>& GetKind2List() const noexcept { return kindLists_[1]; }
    const std::vector<std::uint16_t>& GetKind3List() const noexcept { return kindLists_[2]; }

    // While set and the process's debug flag is on, every id reads as set.
    bool GetDebugOverride() const noexcept { return debugOverride_; }
    void SetDebugOverride(bool on) noexcept { debugOverride_ = on; }

    const TFlags& GetFirstFlags() const noexcept { return first_; }
    const TFlags& GetSecondFlags() const noexcept { return second_; }

private:
    bool Overridden() const noexcept;
    static bool Read(const TFlags& flags, std::int32_t id);

    TFlags first_{};
    TFlags second_{};
    std::array<std::vector<std::uint16_t>, 3> kindLists_;
    bool debugOverride_ = false;
};
