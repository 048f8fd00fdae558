/*
 * Turns a board block into the client's wire key, and builds blocks that give a chosen key.
 * Reading and building both go through WalkBoard, so they agree on which byte lands in which cell.
 * One byte of the block, the selector, names the key cell by its decimal digits; ReadKeyBoard
 * passes that cell's stored value to the client, while BuildBoardBlock puts the key byte there.
 */
#include "net/CNetBoard.h"

#include <fmt/format.h>

#include <algorithm>
#include <exception>

#include "core/AppGlobals.h"
#include "core/CScreenLogger.h"
#include "engine/objects/Errors.h"
#include "net/CNetClient.h"
#include "net/CNetProtocol.h"
#include "net/CPacketCodec.h"
#include "net/CPacketReader.h"

namespace {

// Rows and columns run from 1 to 9, so a grid takes 81 bytes and its row 0 and column 0 stay
// unfilled.
struct TCursor {
    int grid = 0;
    int row = 1;
    int column = 1;
    void Advance() {
        if (++column > 9) {
            column = 1;
            if (++row > 9) {
                row = 1;
                ++grid;
            }
        }
    }
};

// Walks the board bytes b[1..163] in cell order, calling `visit(k, cursor)`
// for every k that fills a cell.
template <class Visit>
void WalkBoard(const CNetProtocol& protocol, int selector, Visit&& visit) {
    TCursor cursor;
    for (int k = 0; k < CNetProtocol::kBoardByteCount; ++k) {
        // The skipped index counts from 0 but the selector counts from 1, hence the minus one. Two
        // different bytes left out of 163 leave 161 cells, ending at row 9, column 8 of the second
        // grid.
        if (k == protocol.skippedIndex || k == selector - 1) continue;
        visit(k, cursor);
        cursor.Advance();
    }
}

}  // namespace

CNetBoard::CNetBoard(CNetClient* client) : client_(client) {}

void CNetBoard::ReadKeyBoard(CPacketReader& in) {
    if (in.Remaining() > 0) {
        try {
            const CNetProtocol& protocol = client_ ? client_->protocol() : CNetProtocol::Current();
            std::int32_t value = in.ReadInt32();
            std::array<std::uint8_t, CNetProtocol::kBoardByteCount + 1> b{};
            auto bytes = in.ReadBytes(CNetProtocol::kBoardByteCount);
            std::copy(bytes.begin(), bytes.end(), b.begin() + 1);
            // Both reads come before any member changes, so a throw from either leaves the old
            // board value, grids and key.
            boardValue_ = value;
            int selector = b[static_cast<std::size_t>(protocol.selectorIndex)];
            // Selector 147 means grid 1, row 4, column 7, the 115th cell filled (81 + 27 + 7). One
            // such as 120 matches no cell, as column 0 is never visited, and the key stays.
            std::string digits = fmt::format("{:03d}", selector);
            int d0 = digits[0] - '0', d1 = digits[1] - '0', d2 = digits[2] - '0';
            bool keySet = false;
            WalkBoard(protocol, selector, [&](int k, const TCursor& at) {
                std::int32_t stored = b[static_cast<std::size_t>(k + 1)] ^ protocol.boardValueMask;
                engine::At(engine::At(engine::At(grids_, at.grid, "board grid"), at.row, "board row"), at.column,
                           "board column") = stored;
                if (at.grid == d0 && at.row == d1 && at.column == d2) {
                    if (client_) client_->SetKey(stored);
                    keySet = true;
                }
            });
            // The key itself never goes into a log line.
            if (keySet && AppGlobals::IsSceneFlowLogOn()) CScreenLogger::Log("net board: wire key set");
        } catch (const std::exception& e) {
            CScreenLogger::LogException("CNetBoard", e);
        }
    }
    // The login flow's connect state moves from 2 to 3 here once the scene flow exists.
}

std::int32_t CNetBoard::KeyFor(std::uint8_t keyByte) { return KeyFor(CNetProtocol::Current(), keyByte); }

std::int32_t CNetBoard::KeyFor(const CNetProtocol& protocol, std::uint8_t keyByte) {
    // Must match the value ReadKeyBoard stores. The byte is widened before the XOR, so mask bits
    // above the low eight come through unchanged.
    return keyByte ^ protocol.boardValueMask;
}

std::string CNetBoard::BuildBoardBlock(std::uint8_t keyByte, std::uint8_t selector, std::int32_t boardValue) {
    return BuildBoardBlock(CNetProtocol::Current(), keyByte, selector, boardValue);
}

std::string CNetBoard::BuildBoardBlock(const CNetProtocol& protocol, std::uint8_t keyByte, std::uint8_t selector,
                                       std::int32_t boardValue) {
    std::array<std::uint8_t, CNetProtocol::kBoardByteCount + 1> b{};
    // Filler that differs from the key byte, so a reader that picked the
    // wrong cell would get a different key.
    for (int k = 1; k <= CNetProtocol::kBoardByteCount; ++k)
        b[static_cast<std::size_t>(k)] = static_cast<std::uint8_t>((k * 37 + 11) & 0xFF);
    b[static_cast<std::size_t>(protocol.selectorIndex)] = selector;
    std::string digits = fmt::format("{:03d}", selector);
    int d0 = digits[0] - '0', d1 = digits[1] - '0', d2 = digits[2] - '0';
    bool placed = false;
    WalkBoard(protocol, selector, [&](int k, const TCursor& at) {
        // A cell that falls on the selector's own byte is refused, since writing the key there
        // would change which cell the reader picks.
        if (at.grid == d0 && at.row == d1 && at.column == d2 && k + 1 != protocol.selectorIndex) {
            b[static_cast<std::size_t>(k + 1)] = keyByte;
            placed = true;
        }
    });
    if (!placed) throw engine::ArgumentError(fmt::format("selector {} names no board cell", selector));
    // The board value goes first and b[0] is left out, matching the order in which ReadKeyBoard
    // reads: 4 + 163 = 167 bytes.
    std::string block = CPacketCodec::EncodeInt32(boardValue);
    block.append(reinterpret_cast<const char*>(b.data() + 1), CNetProtocol::kBoardByteCount);
    return block;
}
