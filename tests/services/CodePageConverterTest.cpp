/*
 * Checks the conversion between UTF-8 text and the bytes of a double-byte code page, and the
 * loading of its tables. The tables are static state of the converter, shared by every suite in
 * the process. The conversion suite therefore loads the shipped table once, and the loading tests,
 * which put test tables in its place, load the shipped one again before they end. Decoding turns
 * bad bytes into U+FFFD, encoding turns characters without a pair into question marks, and
 * malformed tables are refused with an exception.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/objects/Errors.h"
#include "engine/io/Resources.h"
#include "services/CCodePageConverter.h"
#include "support/TempDir.h"

namespace {

// Gives an empty path when the variable is unset, which the set-up and the first loading test
// check for.
std::filesystem::path ContentDir() {
    const char* dir = std::getenv("CLIENT_CONTENT_DIR");
    return dir ? std::filesystem::path(dir) : std::filesystem::path();
}

// Where char is signed, a byte such as 0xD6 is negative in the string. The conversion to an
// unsigned byte brings it back to 0xD6.
std::vector<std::uint8_t> Bytes(const std::string& s) { return {s.begin(), s.end()}; }

class CodePageConverterTest : public ::testing::Test {
protected:
    // Runs once for the suite, not before each test, since the tests here only read the tables.
    static void SetUpTestSuite() {
        ASSERT_FALSE(ContentDir().empty()) << "CLIENT_CONTENT_DIR is not set";
        CCodePageConverter::LoadTables(CCodePageConverter::TablePathIn(ContentDir()));
    }
};

// Server bytes and the text they carry, both ways.
struct RoundTripCase {
    const char* name;
    std::string bytes;
    std::string text;
};

// The last case gives its length explicitly, because a plain literal would end at the zero byte.
// It shows that zero is an ordinary character and no terminator.
const RoundTripCase kRoundTrips[] = {
    {"ascii", "Hello, world! 0123", "Hello, world! 0123"},
    {"chinese", "\xD6\xD0\xCE\xC4", "中文"},
    {"mixed", "Lv.10 \xCD\xE6\xBC\xD2 A", "Lv.10 玩家 A"},
    {"first pair of the table", "\x81\x40", "丂"},
    {"trail below 0x80", "\x81\x7E", "\u4E8A"},
    {"a pair of the last chunk", "\xFE\x4F", "\uFA29"},
    {"full-width punctuation", "\xA3\xAC\xA1\xA3", "，。"},
    {"control and zero bytes", std::string("a\0b\n", 4), std::string("a\0b\n", 4)},
};

TEST_F(CodePageConverterTest, DecodesAndEncodesKnownTexts) {
    for (const auto& c : kRoundTrips) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(CCodePageConverter::DecodeBytes(Bytes(c.bytes)), c.text);
        EXPECT_EQ(CCodePageConverter::DecodePacketString(c.bytes), c.text);
        const std::string packet = CCodePageConverter::EncodeToPacket(c.text);
        EXPECT_EQ(packet, c.bytes);
        // The length is that of the packet bytes, not of the UTF-8 text: "中文" takes 6 bytes in
        // UTF-8 but counts 4.
        EXPECT_EQ(CCodePageConverter::GetByteLength(c.text), static_cast<int>(c.bytes.size()));
    }
}

TEST_F(CodePageConverterTest, EmptyInputGivesEmptyResult) {
    EXPECT_EQ(CCodePageConverter::DecodeBytes({}), "");
    EXPECT_EQ(CCodePageConverter::DecodePacketString(""), "");
    EXPECT_EQ(CCodePageConverter::EncodeToPacket(""), "");
    EXPECT_EQ(CCodePageConverter::GetByteLength(""), 0);
}

// Bytes that carry no character of the code page, and what they read as.
struct BadBytesCase {
    const char* name;
    std::string bytes;
    std::string text;
};

// After a bad lead byte, an ASCII byte is kept and read on its own, so A1 41 gives U+FFFD and "A".
// A high byte is swallowed together with the lead, so A2 A0 gives a single U+FFFD.
const BadBytesCase kBadBytes[] = {
    {"lead byte alone at the end", "ab\xD6", "ab\uFFFD"},
    {"lead byte as the only byte", "\xD6", "\uFFFD"},
    {"undefined pair with a high trail", "\xA2\xA0x", "\uFFFDx"},
    {"undefined pair keeps its ASCII trail", "\xA1\x41", "\uFFFDA"},
    {"trail byte 0x7F is read on its own", "\x81\x7F", "\uFFFD\x7F"},
    {"trail below the trail range", "\x81\x30", "\uFFFD0"},
    {"trail byte 0xFF", "\x81\xFF", "\uFFFD"},
    {"byte 0x80", "\x80z", "\uFFFDz"},
    {"byte 0xFF", "\xFF", "\uFFFD"},
    {"bad pair between good ones", "\xD6\xD0\xA2\xA0\xCE\xC4", "中\uFFFD文"},
};

TEST_F(CodePageConverterTest, BadBytesDecodeAsReplacementCharacters) {
    for (const auto& c : kBadBytes) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(CCodePageConverter::DecodePacketString(c.bytes), c.text);
        EXPECT_EQ(CCodePageConverter::DecodeBytes(Bytes(c.bytes)), c.text);
    }
}

TEST_F(CodePageConverterTest, TruncatedLeadByteIsNotReadPastTheEnd) {
    // The lead byte is the last of a larger buffer: only the span is read.
    const std::vector<std::uint8_t> buffer = {'o', 'k', 0xD6, 0xD0};
    EXPECT_EQ(CCodePageConverter::DecodeBytes(std::span(buffer).first(3)), "ok\uFFFD");
    EXPECT_EQ(CCodePageConverter::DecodePacketString(std::string_view("ok\xD6\xD0", 3)), "ok\uFFFD");
}

// Texts with characters the code page lacks.
struct UnmappableCase {
    const char* name;
    std::string text;
    std::string packet;
};

// A well-formed character without a pair becomes one question mark, however many bytes it has. In
// an overlong or surrogate sequence each byte gives its own, so three bytes give three, while a
// sequence cut at the end gives just one.
const UnmappableCase kUnmappable[] = {
    {"emoji outside the basic plane", "a😀b", "a?b"},
    {"Hangul", "\xED\x95\x9C", "?"},  // U+D55C
    {"euro sign", "\xE2\x82\xAC", "?"},
    {"replacement character", "\uFFFD", "?"},
    {"ill-formed UTF-8", "x\xC3(", "x?("},
    {"overlong sequence", "\xE0\x80\x80", "???"},
    {"encoded surrogate", "\xED\xA0\x80", "???"},
    {"sequence cut at the end", "\xE4\xB8", "?"},
    {"mapped and unmapped", "中😀文", "\xD6\xD0?\xCE\xC4"},
};

TEST_F(CodePageConverterTest, UnmappableCharactersEncodeAsQuestionMarkAndHaveNoLength) {
    for (const auto& c : kUnmappable) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(CCodePageConverter::EncodeToPacket(c.text), c.packet);
        // One unmappable character makes the length of the whole text 0: "中😀文" encodes to 5 bytes
        // but still has no length. A result of 0 thus means either empty or not encodable.
        EXPECT_EQ(CCodePageConverter::GetByteLength(c.text), 0);
    }
}

TEST_F(CodePageConverterTest, ByteLengthCountsTwoForEveryDoubleByteCharacter) {
    struct Case {
        std::string text;
        int length;
    };
    // Single-byte characters count one, so "Ab中文9" is 3 + 2 * 2 = 7.
    const Case cases[] = {
        {"abc", 3},
        {"中", 2},
        {"七个字的名字呀", 14},
        {"八个字的名字太长", 16},
        {"Ab中文9", 7},
        {"·", 2},  // U+00B7 has a pair of its own
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(CCodePageConverter::GetByteLength(c.text), c.length);
        EXPECT_EQ(static_cast<int>(CCodePageConverter::EncodeToPacket(c.text).size()), c.length);
    }
}

TEST_F(CodePageConverterTest, EveryDefinedPairRoundTrips) {
    int defined = 0;
    for (int lead = CCodePageConverter::kFirstLead; lead <= CCodePageConverter::kLastLead; ++lead) {
        for (int trail = CCodePageConverter::kFirstTrail; trail <= CCodePageConverter::kLastTrail; ++trail) {
            const std::string pair = {static_cast<char>(lead), static_cast<char>(trail)};
            const std::string text = CCodePageConverter::DecodePacketString(pair);
            // An undefined pair decodes to text with a replacement character and is passed over.
            // The total checked at the end keeps a table that lost pairs from going unnoticed.
            if (text.find("\uFFFD") != std::string::npos) continue;
            ++defined;
            // Stops at the first mismatch, since a wrong table could otherwise report thousands.
            ASSERT_EQ(CCodePageConverter::EncodeToPacket(text), pair) << std::hex << lead << ' ' << trail;
        }
    }
    EXPECT_EQ(defined, 21791);
}

TEST(CodePageConverterRule, DoubleByteCharacterRuleIsAbove128AndNot255) {
    struct Case {
        char32_t code;
        bool doubleByte;
    };
    // The cases sit on both sides of each edge: 128 and 129, then 254, 255 and 256.
    const Case cases[] = {{'a', false}, {127, false}, {128, false}, {129, true},
                          {254, true},  {255, false}, {256, true},  {0x4E2D, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<unsigned>(c.code));
        EXPECT_EQ(CCodePageConverter::IsDoubleByteChar(c.code), c.doubleByte);
    }
}

// Entries of a test table, 16 to a line.
std::string Entries(int count, const char* unit = "0000") {
    std::string out;
    // The default unit 0000 stands for an undefined pair. For 191 entries this gives eleven full
    // lines and a last one of 15.
    for (int i = 0; i < count; ++i) out += std::string(unit) + (i % 16 == 15 ? "\n" : " ");
    return out + "\n";
}

// A complete test table: chunk 81 with the given entries, every other chunk
// undefined.
std::string FullTable(const std::string& firstEntries) {
    std::string out = "# test table\n@81\n" + firstEntries;
    // With chunk 81 these make 126 chunks, one for each lead byte from 81 to FE. Each needs
    // exactly 191 entries, one for each trail byte from 40 to FE.
    for (int lead = 0x82; lead <= 0xFE; ++lead) {
        char header[8];
        std::snprintf(header, sizeof header, "@%02X\n", lead);
        out += header + Entries(191);
    }
    return out;
}

TEST(CodePageConverterLoad, MalformedTablesAreRefusedAndTheLoadedTablesStay) {
    ASSERT_FALSE(ContentDir().empty());
    CCodePageConverter::LoadTables(CCodePageConverter::TablePathIn(ContentDir()));

    struct Case {
        const char* name;
        std::string table;
    };
    // A case with a bad entry pairs it with 190 good ones, so the chunk has its full 191 and only
    // the entry itself can be the reason for the refusal. The repeated and the out-of-range chunk
    // follow a table that is complete without them.
    const Case cases[] = {
        {"empty file", ""},
        {"a chunk short of entries", FullTable(Entries(190))},
        {"a chunk with too many entries", FullTable(Entries(192))},
        {"an entry that is not hexadecimal", FullTable("4E0G " + Entries(190))},
        {"an entry of three digits", FullTable("4E0 " + Entries(190))},
        {"a surrogate entry", FullTable("D800 " + Entries(190))},
        {"a chunk missing", "@81\n" + Entries(191)},
        {"a chunk given twice", FullTable(Entries(191)) + "@81\n" + Entries(191)},
        {"a chunk number outside the lead bytes", FullTable(Entries(191)) + "@80\n" + Entries(191)},
        {"entries before any chunk", "0000\n" + FullTable(Entries(191))},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_THROW(CCodePageConverter::LoadTablesFromText(c.table), engine::FormatError);
        // Checked after each refusal: a load that replaced the tables before it had read the whole
        // text would lose this pair.
        EXPECT_EQ(CCodePageConverter::DecodePacketString("\xD6\xD0"), "中");
    }
}

TEST(CodePageConverterLoad, MissingFileIsAnIOError) {
    testing_support::TempDir dir;
    EXPECT_THROW(CCodePageConverter::LoadTables(dir.path() / "missing.txt"), engine::IOError);
}

TEST(CodePageConverterLoad, LoadsFromTheBuiltInResources) {
    const std::filesystem::path previousRoot = engine::Resources::root();
    // An empty directory as resource root makes the built-in table impossible to find, which must
    // give an IOError.
    testing_support::TempDir empty;
    engine::Resources::SetRoot(empty.path());
    EXPECT_THROW(CCodePageConverter::LoadTables(), engine::IOError);

    // A table without any defined pair goes in first, so the decoding below can succeed only if
    // LoadTables really brought in the shipped one.
    CCodePageConverter::LoadTablesFromText(FullTable(Entries(191)));
    engine::Resources::SetRoot(ContentDir() / "resources");
    CCodePageConverter::LoadTables();
    EXPECT_EQ(CCodePageConverter::DecodePacketString("\xD6\xD0\xCE\xC4"), "中文");
    if (!previousRoot.empty()) engine::Resources::SetRoot(previousRoot);
}

TEST(CodePageConverterLoad, TableFromAFileWithWindowsLineEnds) {
    testing_support::TempDir dir;
    std::string table = FullTable("4E2D " + Entries(190));  // 81 40 -> 中
    std::string crlf;
    for (char ch : table) {
        // Puts a carriage return before each line feed, so the loader has to accept it at the end
        // of headers, entries and comments alike.
        if (ch == '\n') crlf += '\r';
        crlf += ch;
    }
    const auto path = dir.path() / "table.txt";
    // Binary mode keeps the line ends as built on any platform. The temporary stream is closed at
    // the end of the statement, so the file is complete before it is loaded.
    std::ofstream(path, std::ios::binary) << crlf;
    CCodePageConverter::LoadTables(path);
    // Only 81 40 is defined in this table, so D6 D0 no longer gives 中. That shows the load
    // replaced the earlier table and did not merge with it.
    EXPECT_EQ(CCodePageConverter::DecodePacketString("\x81\x40\xD6\xD0"), "中\uFFFD");
    EXPECT_EQ(CCodePageConverter::EncodeToPacket("中文"), "\x81\x40?");

    // The shipped table again, for the suites that follow.
    CCodePageConverter::LoadTables(CCodePageConverter::TablePathIn(ContentDir()));
    EXPECT_EQ(CCodePageConverter::EncodeToPacket("中文"), "\xD6\xD0\xCE\xC4");
}

}  // namespace
