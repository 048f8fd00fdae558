#include "net/CNetProtocol.h"

#include <boost/json.hpp>
#include <fmt/format.h>

#include "engine/io/FileIO.h"
#include "engine/lib/JsonText.h"
#include "engine/objects/Errors.h"
#include "engine/objects/ResetRegistry.h"

namespace json = boost::json;

namespace {

[[noreturn]] void Bad(std::string_view member, std::string_view want) {
    throw engine::FormatError(fmt::format("protocol settings: '{}' must be {}", member, want));
}

std::int64_t ReadInteger(const json::value& v, std::string_view member, std::int64_t low, std::int64_t high) {
    if (!v.is_int64() || v.get_int64() < low || v.get_int64() > high)
        Bad(member, fmt::format("a whole number from {} to {}", low, high));
    return v.get_int64();
}

template <class T>
void ReadNumber(const json::object& o, std::string_view key, T& out, std::string_view path, std::int64_t low,
                std::int64_t high) {
    if (const json::value* v = o.if_contains(key))
        out = static_cast<T>(ReadInteger(*v, fmt::format("{}{}", path, key), low, high));
}

std::string ReadBytes(const json::value& v, std::string_view member, std::size_t least, std::size_t most) {
    const std::string want = least == most ? fmt::format("a list of {} bytes (0 to 255)", least)
                                           : fmt::format("a list of {} to {} bytes (0 to 255)", least, most);
    if (!v.is_array() || v.get_array().size() < least || v.get_array().size() > most) Bad(member, want);
    std::string bytes;
    for (const json::value& b : v.get_array()) {
        if (!b.is_int64() || b.get_int64() < 0 || b.get_int64() > 255) Bad(member, want);
        bytes.push_back(static_cast<char>(b.get_int64()));
    }
    return bytes;
}

CNetProtocol g_current;

}  // namespace

const std::vector<std::int64_t>* CNetProtocol::Scramble(std::string_view name) const {
    auto it = scrambles.find(name);
    return it == scrambles.end() ? nullptr : &it->second;
}

CNetProtocol CNetProtocol::Load(const std::filesystem::path& file) {
    const std::string text = engine::FileIO::ReadAll(file, kMaxFileBytes, "protocol settings file");
    try {
        return Parse(text);
    } catch (const engine::FormatError& e) {
        throw engine::FormatError(fmt::format("{}: {}", engine::FileIO::PrintableName(file), e.what()));
    }
}

CNetProtocol CNetProtocol::Parse(std::string_view jsonText) {
    const json::value root = engine::JsonText::Parse(jsonText, "protocol settings");
    if (!root.is_object()) Bad("the settings", "an object");
    const json::object& o = root.get_object();

    CNetProtocol p;
    if (const json::value* v = o.if_contains("incomingMark")) {
        const std::string mark = ReadBytes(*v, "incomingMark", 2, 2);
        p.incomingMark = {static_cast<std::uint8_t>(mark[0]), static_cast<std::uint8_t>(mark[1])};
    }
    if (const json::value* v = o.if_contains("outgoingPrefix"))
        p.outgoingPrefix = ReadBytes(*v, "outgoingPrefix", 1, kMaxPrefixLength);
    ReadNumber(o, "maskConstant", p.maskConstant, "", 0, 255);
    ReadNumber(o, "defaultMaskByte", p.defaultMaskByte, "", 1, 255);
    if (const json::value* v = o.if_contains("keyBoard")) {
        if (!v->is_object()) Bad("keyBoard", "an object");
        const json::object& k = v->get_object();
        ReadNumber(k, "valueMask", p.boardValueMask, "keyBoard.", 0, 0xFFFF);
        ReadNumber(k, "selectorIndex", p.selectorIndex, "keyBoard.", 1, kBoardByteCount);
        ReadNumber(k, "skippedIndex", p.skippedIndex, "keyBoard.", 0, kBoardByteCount - 1);
    }
    if (const json::value* v = o.if_contains("ports")) {
        if (!v->is_object()) Bad("ports", "an object");
        ReadNumber(v->get_object(), "gameServer", p.gameServerPort, "ports.", 1, 0xFFFF);
        ReadNumber(v->get_object(), "loginPrimary", p.loginPrimaryPort, "ports.", 1, 0xFFFF);
        ReadNumber(v->get_object(), "loginSecondary", p.loginSecondaryPort, "ports.", 1, 0xFFFF);
    }
    if (const json::value* v = o.if_contains("scrambles")) {
        if (!v->is_object()) Bad("scrambles", "an object of number lists");
        for (const auto& [name, values] : v->get_object()) {
            const std::string member = fmt::format("scrambles.{}", std::string_view(name));
            if (!values.is_array()) Bad(member, "a list of whole numbers");
            std::vector<std::int64_t>& list = p.scrambles[std::string(name)];
            list.clear();  // the file's list replaces the built-in one
            for (const json::value& n : values.get_array()) {
                if (!n.is_int64()) Bad(member, "a list of whole numbers");
                list.push_back(n.get_int64());
            }
        }
    }
    return p;
}

const CNetProtocol& CNetProtocol::Current() { return g_current; }

void CNetProtocol::SetCurrent(CNetProtocol protocol) { g_current = std::move(protocol); }

// A fresh process speaks the built-in values until the client reads its file.
ENGINE_RESET_HOOK("protocol settings", [] { CNetProtocol::SetCurrent(CNetProtocol{}); })
