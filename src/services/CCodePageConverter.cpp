#include "services/CCodePageConverter.h"

#include <array>
#include <fstream>
#include <memory>
#include <sstream>

#include "engine/io/FileIO.h"
#include "engine/io/Resources.h"
#include "engine/io/TextAsset.h"
#include "engine/lib/TextEncoding.h"
#include "engine/objects/Errors.h"
#include "services/CStringUtil.h"

namespace {

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r';
}

constexpr char32_t kReplacement = 0xFFFD;

// Both directions, filled together by one load. Zero means "no mapping":
// no pair of the code page stands for U+0000.
struct Tables {
    // Index (lead - 0x81) * 191 + (trail - 0x40) -> UTF-16 code unit.
    std::array<char16_t, CCodePageConverter::kLeadCount * CCodePageConverter::kTrailCount> decode{};
    // UTF-16 code unit -> (lead << 8) | trail.
    std::array<std::uint16_t, 0x10000> encode{};
    bool loaded = false;
};

Tables gTables;

[[noreturn]] void ThrowTableFormat(std::size_t lineNumber, const std::string& what) {
    throw engine::FormatError("code-page table, line " + std::to_string(lineNumber) + ": " + what);
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

// A hexadecimal number of exactly `digits` digits, or -1.
long ParseHex(std::string_view token, std::size_t digits) {
    if (token.size() != digits) return -1;
    long value = 0;
    for (char c : token) {
        int d = HexDigit(c);
        if (d < 0) return -1;
        value = value * 16 + d;
    }
    return value;
}

void ParseTables(std::string_view text, Tables& out) {
    constexpr std::size_t kTrails = CCodePageConverter::kTrailCount;
    std::array<bool, CCodePageConverter::kLeadCount> seen{};
    long chunk = -1;  // index of the chunk being filled
    std::size_t filled = 0;
    std::size_t lineNumber = 0;
    auto finishChunk = [&] {
        if (chunk >= 0 && filled != kTrails)
            ThrowTableFormat(lineNumber, "chunk " + std::to_string(chunk + CCodePageConverter::kFirstLead) +
                                             " has " + std::to_string(filled) + " entries, not " +
                                             std::to_string(kTrails));
    };

    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        std::string_view line = CStringUtil::Trim(text.substr(0, end));
        text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
        ++lineNumber;
        if (line.empty() || line.front() == '#') continue;

        if (line.front() == '@') {
            finishChunk();
            const long lead = ParseHex(line.substr(1), 2);
            if (lead < CCodePageConverter::kFirstLead || lead > CCodePageConverter::kLastLead)
                ThrowTableFormat(lineNumber, "bad chunk number");
            chunk = lead - CCodePageConverter::kFirstLead;
            if (seen[static_cast<std::size_t>(chunk)]) ThrowTableFormat(lineNumber, "chunk given twice");
            seen[static_cast<std::size_t>(chunk)] = true;
            filled = 0;
            continue;
        }

        if (chunk < 0) ThrowTableFormat(lineNumber, "entries before the first chunk");
        while (!line.empty()) {
            std::size_t tokenEnd = 0;
            while (tokenEnd < line.size() && !IsBlank(line[tokenEnd])) ++tokenEnd;
            const long unit = ParseHex(line.substr(0, tokenEnd), 4);
            if (unit < 0) ThrowTableFormat(lineNumber, "an entry is not four hexadecimal digits");
            if (unit >= 0xD800 && unit <= 0xDFFF) ThrowTableFormat(lineNumber, "an entry is a surrogate");
            if (filled == kTrails) ThrowTableFormat(lineNumber, "too many entries in the chunk");
            out.decode[static_cast<std::size_t>(chunk) * kTrails + filled] = static_cast<char16_t>(unit);
            ++filled;
            line = CStringUtil::Trim(line.substr(tokenEnd));
        }
    }
    finishChunk();
    for (std::size_t i = 0; i < seen.size(); ++i)
        if (!seen[i]) ThrowTableFormat(lineNumber, "chunk " + std::to_string(i + CCodePageConverter::kFirstLead) + " missing");

    // The reverse map takes the first pair of each character. ASCII always
    // stays one byte, and U+FFFD is never given a pair, so that ill-formed
    // input (read as U+FFFD) encodes as one byte per bad sequence.
    for (std::size_t i = 0; i < out.decode.size(); ++i) {
        const char16_t unit = out.decode[i];
        if (unit < 0x80 || unit == kReplacement || out.encode[unit] != 0) continue;
        const auto lead = static_cast<unsigned>(CCodePageConverter::kFirstLead + i / kTrails);
        const auto trail = static_cast<unsigned>(CCodePageConverter::kFirstTrail + i % kTrails);
        out.encode[unit] = static_cast<std::uint16_t>(lead << 8 | trail);
    }
    out.loaded = true;
}

// Writes one BMP character as UTF-8 and returns the new end.
char* PutUtf8(char* p, char32_t c) {
    if (c < 0x80) {
        *p++ = static_cast<char>(c);
    } else if (c < 0x800) {
        *p++ = static_cast<char>(0xC0 | (c >> 6));
        *p++ = static_cast<char>(0x80 | (c & 0x3F));
    } else {
        *p++ = static_cast<char>(0xE0 | (c >> 12));
        *p++ = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        *p++ = static_cast<char>(0x80 | (c & 0x3F));
    }
    return p;
}

// The pair (lead << 8 | trail) of a character, 0 when it has none.
std::uint16_t PairOf(char32_t c) { return c < 0x10000 ? gTables.encode[c] : 0; }

// Reads the non-ASCII character at `pos` and moves past it. Chinese text is
// almost all three-byte sequences, read here directly; the rest, ill-formed
// input included, goes to the engine's reader.
char32_t NextNonAscii(std::string_view text, std::size_t& pos) {
    if (pos + 2 < text.size()) {
        const auto b0 = static_cast<unsigned char>(text[pos]);
        const auto b1 = static_cast<unsigned char>(text[pos + 1]);
        const auto b2 = static_cast<unsigned char>(text[pos + 2]);
        if ((b0 & 0xF0) == 0xE0 && (b1 & 0xC0) == 0x80 && (b2 & 0xC0) == 0x80) {
            const char32_t c = (char32_t(b0 & 0x0F) << 12) | (char32_t(b1 & 0x3F) << 6) | char32_t(b2 & 0x3F);
            if (c >= 0x800 && (c < 0xD800 || c > 0xDFFF)) {
                pos += 3;
                return c;
            }
        }
    }
    return engine::TextEncoding::NextCodePoint(text, pos);
}

}  // namespace

void CCodePageConverter::LoadTables() {
    const auto asset = engine::Resources::Load<engine::TextAsset>(kTableResource);
    if (!asset)
        throw engine::IOError("the code-page table " + std::string(kTableResource) + " is not among the resources");
    // Only the parsed tables are kept, not the text.
    engine::Resources::UnloadAsset(asset.get());
    LoadTablesFromText(asset->text());
}

void CCodePageConverter::LoadTables(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw engine::IOError("cannot open the code-page table " + engine::FileIO::PrintableName(path));
    std::ostringstream text;
    text << in.rdbuf();
    if (in.bad()) throw engine::IOError("cannot read the code-page table " + engine::FileIO::PrintableName(path));
    LoadTablesFromText(text.view());
}

void CCodePageConverter::LoadTablesFromText(std::string_view tableText) {
    auto fresh = std::make_unique<Tables>();
    ParseTables(tableText, *fresh);
    gTables = *fresh;
}

std::filesystem::path CCodePageConverter::TablePathIn(const std::filesystem::path& contentDir) {
    return contentDir / "resources" / (std::string(kTableResource) + ".txt");
}

bool CCodePageConverter::IsLoaded() { return gTables.loaded; }

std::string CCodePageConverter::Decode(const std::uint8_t* bytes, std::size_t size) {
    if (size == 0) return {};
    // One byte never gives more than three bytes of UTF-8, so the result is
    // written in place and cut to length: a single allocation.
    std::string out(size * 3, '\0');
    char* p = out.data();
    std::size_t i = 0;
    while (i < size) {
        const std::uint8_t b = bytes[i];
        if (b < 0x80) {
            *p++ = static_cast<char>(b);
            ++i;
            continue;
        }
        if (b < kFirstLead || b > kLastLead || i + 1 == size) {
            p = PutUtf8(p, kReplacement);
            ++i;
            continue;
        }
        const std::uint8_t trail = bytes[i + 1];
        char16_t unit = 0;
        if (trail >= kFirstTrail && trail <= kLastTrail)
            unit = gTables.decode[(b - kFirstLead) * kTrailCount + (trail - kFirstTrail)];
        if (unit != 0) {
            p = PutUtf8(p, unit);
            i += 2;
        } else {
            // An ASCII byte after a bad lead byte is read again on its own.
            p = PutUtf8(p, kReplacement);
            i += trail < 0x80 ? 1 : 2;
        }
    }
    out.resize(static_cast<std::size_t>(p - out.data()));
    return out;
}

std::string CCodePageConverter::DecodeBytes(std::span<const std::uint8_t> bytes) {
    return Decode(bytes.data(), bytes.size());
}

std::string CCodePageConverter::DecodePacketString(std::string_view packetString) {
    return Decode(reinterpret_cast<const std::uint8_t*>(packetString.data()), packetString.size());
}

std::string CCodePageConverter::EncodeToPacket(std::string_view text) {
    if (text.empty()) return {};
    // Every character takes at least as many UTF-8 bytes as code-page bytes.
    std::string out(text.size(), '\0');
    char* p = out.data();
    std::size_t pos = 0;
    while (pos < text.size()) {
        const auto c = static_cast<unsigned char>(text[pos]);
        if (c < 0x80) {
            *p++ = static_cast<char>(c);
            ++pos;
            continue;
        }
        const std::uint16_t pair = PairOf(NextNonAscii(text, pos));
        if (pair != 0) {
            *p++ = static_cast<char>(pair >> 8);
            *p++ = static_cast<char>(pair & 0xFF);
        } else {
            *p++ = kUnmappableByte;
        }
    }
    out.resize(static_cast<std::size_t>(p - out.data()));
    return out;
}

int CCodePageConverter::GetByteLength(std::string_view text) {
    std::size_t length = 0;
    std::size_t pos = 0;
    while (pos < text.size()) {
        if (static_cast<unsigned char>(text[pos]) < 0x80) {
            ++length;
            ++pos;
            continue;
        }
        if (PairOf(NextNonAscii(text, pos)) == 0) return 0;
        length += 2;
    }
    return engine::CheckedCast<int>(length, "code-page byte length");
}
