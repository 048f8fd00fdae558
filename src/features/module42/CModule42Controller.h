#pragma once
// The data side of module 42: two values and two lists of records the
// server sends, and the one request with a flag. A plain object the main
// controller keeps; the module 42 list window reads it.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "features/module42/CModule42Record.h"

class CPacketReader;

class CModule42Controller {
public:
    static constexpr std::uint8_t kModule = 42;
    // The context name its logged failures carry.
    static constexpr std::string_view kLogContext = "CModule42Controller";

    CModule42Controller() { Reset(); }
    ~CModule42Controller() { Reset(); }
    CModule42Controller(const CModule42Controller&) = delete;
    CModule42Controller& operator=(const CModule42Controller&) = delete;

    // The main controller's; none without it.
    static CModule42Controller* Find();

    std::uint16_t GetListId() const noexcept { return listId_; }
    void SetListId(std::uint16_t id) noexcept { listId_ = id; }
    std::int32_t GetValueA() const noexcept { return valueA_; }
    void SetValueA(std::int32_t v) noexcept { valueA_ = v; }
    std::int32_t GetValueB() const noexcept { return valueB_; }
    void SetValueB(std::int32_t v) noexcept { valueB_ = v; }
    std::vector<CModule42Record>& GetListA() noexcept { return listA_; }
    std::vector<CModule42Record>& GetListB() noexcept { return listB_; }

    // Each catches and logs its own failures; what was stored before stays.
    void HandleValues(CPacketReader& in);
    void HandleListA(CPacketReader& in);
    void HandleListB(CPacketReader& in);
    void SendRequest(bool flag);
    void RefreshWindow();
    void Reset();

private:
    static CModule42Record ReadEntry(CPacketReader& in);
    void ReadEntries(CPacketReader& in, std::vector<CModule42Record>& list);

    std::uint16_t listId_ = 0;
    std::int32_t valueA_ = 0;
    std::int32_t valueB_ = 0;
    std::vector<CModule42Record> listA_;
    std::vector<CModule42Record> listB_;
};
