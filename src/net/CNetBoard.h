#pragma once
// The key board the server sends in module 2 command 52: two 10 x 10 grids
// filled from the message, one cell of which becomes the client's wire key.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

class CNetClient;
class CNetProtocol;
class CPacketReader;

class CNetBoard {
public:
    using TGrid = std::array<std::array<std::int32_t, 10>, 10>;

    explicit CNetBoard(CNetClient* client);

    // Reads the board block where the reader stands and sets the client's
    // wire key, with the key-board values of the client's protocol. Never
    // throws: a short or malformed board is logged and the key stays.
    void ReadKeyBoard(CPacketReader& in);

    const TGrid& grid(int index) const { return grids_.at(static_cast<std::size_t>(index)); }
    std::int32_t boardValue() const noexcept { return boardValue_; }

    // The board block (board value and the 163 bytes) that makes a reader
    // take `keyByte` as the low byte of its stored key cell: what the
    // server side writes. `selector` names the cell (grid, row, column in
    // its three decimal digits).
    static std::string BuildBoardBlock(std::uint8_t keyByte, std::uint8_t selector, std::int32_t boardValue = 0);
    static std::string BuildBoardBlock(const CNetProtocol& protocol, std::uint8_t keyByte, std::uint8_t selector,
                                       std::int32_t boardValue = 0);
    // The wire key such a block gives.
    static std::int32_t KeyFor(std::uint8_t keyByte);
    static std::int32_t KeyFor(const CNetProtocol& protocol, std::uint8_t keyByte);

private:
    CNetClient* client_;
    std::array<TGrid, 2> grids_{};
    std::int32_t boardValue_ = 0;
};
