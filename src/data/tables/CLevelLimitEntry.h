#pragma once
// One level limit the server sent: an id and the level below which the
// local player still counts for it.

#include <cstdint>

class CLevelLimitEntry {
public:
    CLevelLimitEntry() = default;
    CLevelLimitEntry(std::uint16_t id, std::uint8_t limit) : id_(id), limit_(limit) {}

    std::uint16_t GetId() const noexcept { return id_; }
    void SetId(std::uint16_t id) noexcept { id_ = id; }
    std::uint8_t GetLimit() const noexcept { return limit_; }
    void SetLimit(std::uint8_t limit) noexcept { limit_ = limit; }

private:
    std::uint16_t id_ = 0;
    std::uint8_t limit_ = 0;
};
