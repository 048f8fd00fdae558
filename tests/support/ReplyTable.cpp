/*
 * Reads rule lines into finished binary messages, then finds them by the first two bytes of a
 * request. Parse splits lines with NextToken, and MessageFromFields turns the tokens of a send
 * into bytes through PutField, so types and ranges are checked at load time and Answer is a plain
 * lookup. The helpers report bad input as std::invalid_argument, which Parse turns into a
 * std::runtime_error with the source and line. LoadFolder parses file by file and joins the
 * results with Merge.
 */
#include "support/ReplyTable.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <fstream>
#include <iterator>
#include <limits>
#include <optional>
#include <stdexcept>
#include <system_error>

#include "support/FixtureLines.h"

namespace testing_support {

namespace {

// The module fills the high byte and the command the low one, so no two pairs share a key: 17 and
// 3 give 17 * 256 + 3 = 4355. Merge splits the key the same way for its error text.
std::uint16_t Key(std::uint8_t module, std::uint8_t command) {
    return static_cast<std::uint16_t>(module << 8 | command);
}

// The next token of a line: up to a blank, where a quoted part (with \" and
// \\ escapes) may hold blanks. Returns the token with its quotes resolved;
// `rest` moves past it. Throws on an unclosed quote.
std::string NextToken(std::string_view& rest) {
    rest = TrimBlanks(rest);
    std::string token;
    std::size_t at = 0;
    while (at < rest.size() && rest[at] != ' ' && rest[at] != '\t') {
        // A quote may open in the middle of a token and is dropped, so text:"A sword" comes back
        // as text:A sword in one piece.
        if (rest[at] != '"') {
            token += rest[at++];
            continue;
        }
        ++at;
        for (;;) {
            if (at >= rest.size()) throw std::invalid_argument("a quote is not closed");
            const char c = rest[at++];
            if (c == '"') break;
            // Inside quotes a backslash takes the next character as it stands, whichever it is: \n
            // gives the letter n, not a line break.
            if (c == '\\') {
                if (at >= rest.size()) throw std::invalid_argument("a quote is not closed");
                token += rest[at++];
            } else {
                token += c;
            }
        }
    }
    rest.remove_prefix(at);
    return token;
}

// from_chars reports an overflow instead of wrapping, so 256 is refused for a uint8_t. The end
// check refuses leftovers such as 12x, and an empty text fails as well.
template <typename T>
T Number(std::string_view text, std::string_view what) {
    T value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc{} || end != text.data() + text.size())
        throw std::invalid_argument(std::string(what) + " '" + std::string(text) + "' is not a number of its type");
    return value;
}

// Writes the low byte first whatever the host's own order: 250 as an i32 becomes FA 00 00 00. The
// unsigned twin keeps the bits of a negative value, so -2 as an i16 becomes FE FF.
template <typename T>
void Put(std::string& m, T value) {
    using U = std::make_unsigned_t<T>;
    auto bits = static_cast<U>(value);
    for (std::size_t i = 0; i < sizeof(T); ++i) {
        m += static_cast<char>(bits & 0xFF);
        bits = static_cast<U>(bits >> 8);
    }
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Only the first colon parts type from value, so text:a:b carries a:b. An exception leaves the
// message half built, and the callers drop it.
void PutField(std::string& m, const std::string& field) {
    const std::size_t colon = field.find(':');
    if (colon == std::string::npos) throw std::invalid_argument("field '" + field + "' has no type");
    const std::string_view type = std::string_view(field).substr(0, colon);
    const std::string_view value = std::string_view(field).substr(colon + 1);
    if (type == "u8")
        Put(m, Number<std::uint8_t>(value, type));
    else if (type == "bool") {
        if (value != "0" && value != "1")
            throw std::invalid_argument("bool '" + std::string(value) + "' is not 0 or 1");
        m += value == "1" ? '\1' : '\0';
    } else if (type == "u16")
        Put(m, Number<std::uint16_t>(value, type));
    else if (type == "i16")
        Put(m, Number<std::int16_t>(value, type));
    else if (type == "u32")
        Put(m, Number<std::uint32_t>(value, type));
    else if (type == "i32")
        Put(m, Number<std::int32_t>(value, type));
    else if (type == "i64")
        Put(m, Number<std::int64_t>(value, type));
    else if (type == "f32")
        Put(m, std::bit_cast<std::uint32_t>(Number<float>(value, type)));
    else if (type == "f64")
        Put(m, std::bit_cast<std::uint64_t>(Number<double>(value, type)));
    else if (type == "text") {
        // The count is a single byte, so 255 is the limit, and it counts bytes, not characters: a
        // letter that takes two bytes in UTF-8 counts twice.
        if (value.size() > std::numeric_limits<std::uint8_t>::max())
            throw std::invalid_argument("a text of " + std::to_string(value.size()) + " bytes needs ltext");
        Put(m, static_cast<std::uint8_t>(value.size()));
        m += value;
    } else if (type == "ltext") {
        Put(m, static_cast<std::int32_t>(value.size()));
        m += value;
    } else if (type == "hex") {
        // The even length is checked first because the loop reads two digits a turn. 0aFF gives
        // the bytes 0A and FF, and an empty value adds nothing.
        if (value.size() % 2 != 0) throw std::invalid_argument("hex '" + std::string(value) + "' has an odd length");
        for (std::size_t i = 0; i < value.size(); i += 2) {
            const int high = HexDigit(value[i]);
            const int low = HexDigit(value[i + 1]);
            if (high < 0 || low < 0) throw std::invalid_argument("hex '" + std::string(value) + "' is not hex");
            m += static_cast<char>(high << 4 | low);
        }
    } else {
        throw std::invalid_argument("field type '" + std::string(type) + "' is unknown");
    }
}

std::uint8_t ByteNumber(std::string_view& rest, std::string_view what) {
    const std::string token = NextToken(rest);
    if (token.empty()) throw std::invalid_argument(std::string(what) + " is missing");
    return Number<std::uint8_t>(token, what);
}

}  // namespace

// The module and command are bare numbers, while every field after them needs a type prefix. The
// view is passed by value, so reading tokens off it leaves the caller's view where it was.
std::string ReplyTable::MessageFromFields(std::string_view fields) {
    std::string m;
    m += static_cast<char>(ByteNumber(fields, "the module"));
    m += static_cast<char>(ByteNumber(fields, "the command"));
    for (;;) {
        const std::string field = NextToken(fields);
        if (field.empty()) break;
        PutField(m, field);
    }
    return m;
}

ReplyTable ReplyTable::Parse(std::string_view text, std::string_view source) {
    ReplyTable table;
    // The list that the next sends go to, null until the first on or ready. It may point into a
    // map, which works because an unordered_map keeps its elements in place when it grows.
    std::vector<std::string>* target = nullptr;
    ForEachFixtureLine(text, [&](std::string_view line, int number) {
        try {
            std::string_view rest = line;
            const std::string step = NextToken(rest);
            if (step == "on") {
                const std::uint8_t module = ByteNumber(rest, "the module");
                const std::uint8_t command = ByteNumber(rest, "the command");
                if (!TrimBlanks(rest).empty()) throw std::invalid_argument("'on' takes a module and a command only");
                // The empty list is made at once, so an on without sends is a rule too: Answer
                // then returns an empty list, not null.
                const auto [at, added] = table.rules_.try_emplace(Key(module, command));
                if (!added)
                    throw std::invalid_argument("module " + std::to_string(module) + " command " +
                                                std::to_string(command) + " is answered twice");
                target = &at->second;
            } else if (step == "ready") {
                const std::string account = NextToken(rest);
                if (!TrimBlanks(rest).empty()) throw std::invalid_argument("'ready' takes one account at most");
                // Unlike on, ready may be repeated: a second block for the same account, or for
                // all logins, adds to the list already there.
                target = account.empty() ? &table.afterReady_ : &table.afterReadyByAccount_[account];
            } else if (step == "send") {
                if (!target) throw std::invalid_argument("a send comes before any 'on' or 'ready'");
                target->push_back(MessageFromFields(rest));
            } else {
                throw std::invalid_argument("'" + step + "' is not on, ready or send");
            }
        } catch (const std::invalid_argument& e) {
            throw std::runtime_error(std::string(source) + " line " + std::to_string(number) + ": " + e.what());
        }
    });
    return table;
}

// Takes the lists out of the other table. A clash throws with the earlier rules already moved
// over, so the table must be given up then, as LoadFolder does by letting the exception pass.
void ReplyTable::Merge(ReplyTable&& other, std::string_view source) {
    for (auto& [key, replies] : other.rules_) {
        if (!rules_.try_emplace(key, std::move(replies)).second)
            throw std::runtime_error(std::string(source) + ": module " + std::to_string(key >> 8) + " command " +
                                     std::to_string(key & 0xFF) + " is answered in another file too");
    }
    // Ready sends are appended, never refused, so the order in which files are merged is the order
    // in which these messages are listed.
    afterReady_.insert(afterReady_.end(), std::make_move_iterator(other.afterReady_.begin()),
                       std::make_move_iterator(other.afterReady_.end()));
    for (auto& [account, sends] : other.afterReadyByAccount_) {
        std::vector<std::string>& mine = afterReadyByAccount_[account];
        mine.insert(mine.end(), std::make_move_iterator(sends.begin()), std::make_move_iterator(sends.end()));
    }
}

ReplyTable ReplyTable::LoadFolder(const std::filesystem::path& folder) {
    ReplyTable table;
    std::error_code error;
    // The error_code overload returns false for a missing folder instead of throwing.
    if (!std::filesystem::is_directory(folder, error)) return table;
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        if (entry.is_regular_file() && entry.path().extension() == ".txt") files.push_back(entry.path());
    // A directory is listed in no fixed order. Sorting makes the order of the ready sends, and the
    // file named in a clash, the same on every run.
    std::sort(files.begin(), files.end());
    for (const auto& file : files) {
        std::ifstream in(file, std::ios::binary);
        if (!in) throw std::runtime_error("replies file " + file.string() + " cannot be read");
        const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        const std::string name = file.filename().string();
        table.Merge(Parse(text, name), name);
    }
    return table;
}

// The pointer leads into the table itself, so it is good only while the table lives. A payload too
// short to hold a module and a command is treated like one without a rule.
const std::vector<std::string>* ReplyTable::Answer(std::string_view payload) const {
    if (payload.size() < 2) return nullptr;
    const auto it = rules_.find(Key(static_cast<std::uint8_t>(payload[0]), static_cast<std::uint8_t>(payload[1])));
    return it == rules_.end() ? nullptr : &it->second;
}

}  // namespace testing_support
