#pragma once
// Converts between the server's double-byte code page (936: ASCII in one
// byte, every other character in a lead and a trail byte) and the client's
// UTF-8 text. The pair table is a file of the built-in resources, loaded once
// at start-up; until it is loaded only ASCII converts.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>

class CCodePageConverter {
public:
    // The table among the built-in resources (content/resources/codepage/cp936.txt),
    // made by tools/codepage/make_codepage_table.py from the system's iconv.
    static constexpr std::string_view kTableResource = "codepage/cp936";
    // What a character without a code-page form becomes when encoding.
    static constexpr char kUnmappableByte = '?';

    // Reads the table from the built-in resources; the main controller does
    // this at wake-up. Throws IOError when it is missing and FormatError when
    // it is malformed; the tables loaded before stay.
    static void LoadTables();
    // The same from the table file at `path`.
    static void LoadTables(const std::filesystem::path& path);
    // The same from the text of the table file.
    static void LoadTablesFromText(std::string_view tableText);
    // The table file's path under a content folder (the one holding resources/).
    static std::filesystem::path TablePathIn(const std::filesystem::path& contentDir);
    static bool IsLoaded();

    // Code-page bytes to text. A lead byte whose pair is undefined, or that
    // ends the input, gives U+FFFD; an ASCII byte after it is kept as itself.
    static std::string DecodeBytes(std::span<const std::uint8_t> bytes);
    // The same for a packet string (one byte per character).
    static std::string DecodePacketString(std::string_view packetString);
    // Text to code-page bytes as a packet string; its length is the byte
    // count. A character the code page lacks becomes kUnmappableByte.
    static std::string EncodeToPacket(std::string_view text);
    // Code-page bytes the text takes; 0 when a character has no code-page form.
    static int GetByteLength(std::string_view text);

    // The rule the length cuts count by: above 128 and not 255 takes two bytes.
    static constexpr bool IsDoubleByteChar(char32_t code) { return code > 128 && code != 255; }

    static constexpr std::uint8_t kFirstLead = 0x81;
    static constexpr std::uint8_t kLastLead = 0xFE;
    static constexpr std::uint8_t kFirstTrail = 0x40;
    static constexpr std::uint8_t kLastTrail = 0xFE;
    static constexpr std::size_t kLeadCount = kLastLead - kFirstLead + 1;
    static constexpr std::size_t kTrailCount = kLastTrail - kFirstTrail + 1;

private:
    static std::string Decode(const std::uint8_t* bytes, std::size_t size);
};
