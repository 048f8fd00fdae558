/*
 * Converts text to and from percent-escaped form one byte at a time, so a multi-byte UTF-8
 * character becomes several %XX groups. The escapers share one loop and one escape writer and
 * differ in the bytes they keep; the decoder gathers raw bytes first and reads them as UTF-8 at
 * the end.
 */
#include "engine/io/Url.h"

#include "engine/lib/TextEncoding.h"

namespace engine::Url {

namespace {

constexpr char kHexUpper[] = "0123456789ABCDEF";

bool IsAlnum(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
}

// The byte must be unsigned, since a negative value would index outside the digit table. 0xE9
// splits into 14 and 9 and gives "%E9".
void AppendEscaped(std::string& out, unsigned char c) {
    out.push_back('%');
    out.push_back(kHexUpper[c >> 4]);
    out.push_back(kHexUpper[c & 0x0F]);
}

int HexValue(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

}  // namespace

std::string EscapeURL(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char ch : text) {
        auto c = static_cast<unsigned char>(ch);
        if (IsAlnum(c) || c == '*' || c == '-' || c == '.' || c == '_')
            out.push_back(ch);
        else if (c == ' ')
            out.push_back('+');
        else
            AppendEscaped(out, c);
    }
    return out;
}

std::string UnEscapeURL(std::string_view text) {
    std::string bytes;
    bytes.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        // Each input position is read once, so the '+' that "%2B" yields (2 * 16 + 11 = 43) is not
        // turned into a space.
        if (c == '+') {
            bytes.push_back(' ');
        } else if (c == '%' && i + 2 < text.size() && HexValue(text[i + 1]) >= 0 && HexValue(text[i + 2]) >= 0) {
            bytes.push_back(static_cast<char>(HexValue(text[i + 1]) * 16 + HexValue(text[i + 2])));
            i += 2;
        } else {
            bytes.push_back(c);
        }
    }
    // Decoding waits for the whole string because one character may span several groups, as in
    // "%C3%A9".
    return TextEncoding::DecodeUtf8(bytes);
}

std::string PercentEncode(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char ch : text) {
        auto c = static_cast<unsigned char>(ch);
        if (IsAlnum(c) || c == '-' || c == '.' || c == '_' || c == '~')
            out.push_back(ch);
        else
            AppendEscaped(out, c);
    }
    return out;
}

std::string EscapeUriString(std::string_view text) {
    // '%' is not kept, so escaping twice turns "%20" into "%2520".
    constexpr std::string_view kKept = "-._~;/?:@&=+$,#[]!*'()";
    std::string out;
    out.reserve(text.size());
    for (char ch : text) {
        auto c = static_cast<unsigned char>(ch);
        if (IsAlnum(c) || kKept.find(ch) != std::string_view::npos)
            out.push_back(ch);
        else
            AppendEscaped(out, c);
    }
    return out;
}

}  // namespace engine::Url
