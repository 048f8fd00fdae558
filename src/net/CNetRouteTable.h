#pragma once
// The routing table of the received messages as rows: which modules and
// commands a row takes, the call that handles them, what that call is given
// and whether its receiver must be there. The rows name their calls; the code
// of each call lives beside its receiver and binds itself to the row by that
// name, so the network layer does not know every receiver.

#include <array>
#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <vector>

class CNetConnection;
class CPacketReader;

// A set of byte values (module or command numbers).
struct TByteSet {
    std::array<std::uint64_t, 4> bits{};

    constexpr TByteSet(std::initializer_list<int> values) {
        for (int v : values) bits[static_cast<std::size_t>(v) >> 6] |= std::uint64_t{1} << (v & 63);
    }
    static constexpr TByteSet All() {
        TByteSet all{};
        for (auto& word : all.bits) word = ~std::uint64_t{0};
        return all;
    }
    constexpr bool Has(std::uint8_t v) const { return (bits[v >> 6] >> (v & 63)) & 1u; }
};

// What a row's call is handed.
enum class ERouteGiven : std::uint8_t {
    Message,             // the whole message; fields from position 2
    Nothing,             // no argument
    MessageAndPosition,  // the reader, standing at position 2
    DecodedFields,       // the dispatcher reads the fields itself
};

enum class ERouteNeed : std::uint8_t {
    Required,     // an absent receiver raises a null-reference error
    WhenPresent,  // an absent receiver makes the message a no-op
    Ignored,      // the row drops the message on purpose
};

// What a call did with its message.
enum class ERouteResult : std::uint8_t {
    Handled,
    NoReceiver,  // the receiver is absent; the row's need decides
    NotInBuild,  // the part of the route that would act is not built yet
};

// One message being routed: its reader stands just past module and command.
struct TRouteInput {
    CNetConnection& connection;
    CPacketReader& reader;
    std::uint8_t module;
    std::uint8_t command;
};

using TRouteCall = ERouteResult (*)(TRouteInput& input);

struct TNetRoute {
    TByteSet modules;
    TByteSet commands;
    std::string_view call;  // the receiver and operation, as the code beside it binds it
    ERouteGiven given;
    ERouteNeed need;
};

// A route call as its receiver's folder registers it.
struct TRouteBinding {
    std::string_view call;
    TRouteCall run;
};

class CNetRouteTable {
public:
    static std::span<const TNetRoute> Rows();

    // Registers calls by their rows' names; returns true so that a file of
    // bindings can register itself while the program loads.
    static bool Bind(std::span<const TRouteBinding> bindings);

    struct TMatch {
        const TNetRoute* row;  // none: an unknown route
        TRouteCall call;       // none while the row's receiver is not built
    };
    // The row that takes (module, command) and the call bound to it: two
    // loads from the index, made again on the first look-up after a binding.
    static TMatch Match(std::uint8_t module, std::uint8_t command) noexcept {
        if (!index_.current) [[unlikely]] Rebuild();
        const std::uint8_t r = index_.rowOf[module][command];
        if (r == kNoRow) return {nullptr, nullptr};
        return {index_.rows + r, index_.callOf[r]};
    }

    // Bindings that name no row, and names bound twice: wiring faults.
    static std::vector<std::string> BindingFaults();

private:
    static constexpr std::uint8_t kNoRow = 0xFF;
    // The row of every (module, command) and the call of every row. Zero
    // before anything runs, so bindings made while the program loads only
    // mark it stale.
    struct TIndex {
        std::array<std::array<std::uint8_t, 256>, 256> rowOf;
        const TNetRoute* rows;
        std::array<TRouteCall, kNoRow> callOf;
        bool current;
    };
    [[gnu::cold, gnu::noinline]] static void Rebuild() noexcept;
    static TIndex index_;
};
