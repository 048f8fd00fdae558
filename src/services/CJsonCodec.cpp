#include "services/CJsonCodec.h"

#include <boost/json/parse.hpp>
#include <boost/json/serialize.hpp>

#include <array>
#include <bit>
#include <charconv>
#include <cstring>
#include <limits>
#include <memory>
#include <system_error>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <fmt/format.h>

namespace {

const char* KindName(const boost::json::value& v) {
    switch (v.kind()) {
        case boost::json::kind::null: return "null";
        case boost::json::kind::bool_: return "a bool";
        case boost::json::kind::int64:
        case boost::json::kind::uint64: return "an integer";
        case boost::json::kind::double_: return "a number with a fraction";
        case boost::json::kind::string: return "a text";
        case boost::json::kind::array: return "an array";
        case boost::json::kind::object: return "an object";
    }
    return "an unknown value";
}

bool IsBlank(std::string_view text) {
    for (char c : text)
        if (c != ' ' && c != '\t' && c != '\r' && c != '\n') return false;
    return true;
}

}  // namespace

boost::json::value CJsonCodec::Parse(std::string_view text, boost::json::storage_ptr storage) {
    if (IsBlank(text)) return boost::json::value(nullptr, std::move(storage));
    boost::system::error_code ec;
    boost::json::value value = boost::json::parse(boost::json::string_view(text.data(), text.size()), ec,
                                                  std::move(storage));
    if (ec) throw engine::FormatError("JSON text cannot be read: " + ec.message());
    return value;
}

std::string CJsonCodec::Serialize(const boost::json::value& value) { return boost::json::serialize(value); }

void CJsonCodec::Mismatch(std::string_view field, const char* wanted, const boost::json::value& got) {
    if (field.empty()) throw engine::FormatError(fmt::format("JSON value is {}, expected {}", KindName(got), wanted));
    throw engine::FormatError(fmt::format("JSON member \"{}\" is {}, expected {}", field, KindName(got), wanted));
}

void CJsonCodec::Mismatch(std::string_view field, const char* wanted, const char* got) {
    if (field.empty()) throw engine::FormatError(fmt::format("JSON value is {}, expected {}", got, wanted));
    throw engine::FormatError(fmt::format("JSON member \"{}\" is {}, expected {}", field, got, wanted));
}

void CJsonCodec::OutOfRange(std::string_view field) {
    if (field.empty()) throw engine::FormatError("JSON number out of range for its field");
    throw engine::FormatError(fmt::format("JSON member \"{}\" is out of range for its field", field));
}

void CJsonCodec::SetKeyWords(TStreamMember& member) noexcept {
    const std::size_t size = member.name.size() + 1;
    member.shortKey = size <= 16;
    if (!member.shortKey) return;
    std::array<unsigned char, 16> bytes{}, mask{};
    std::memcpy(bytes.data(), member.name.data(), size - 1);
    bytes[size - 1] = '"';
    std::memset(mask.data(), 0xFF, size);
    std::memcpy(member.keyWords.data(), bytes.data(), 16);
    std::memcpy(member.keyMask.data(), mask.data(), 16);
}

void CJsonCodec::FillKeySlots(const TStreamMember* members, std::size_t count, TKeySlots& slots) noexcept {
    slots.fill(0);
    // Places from 254 up do not fit a slot; their keys are looked for by name.
    const std::size_t slotted = count < kSharedKeySlot ? count : kSharedKeySlot - 1;
    for (std::size_t i = 0; i < slotted; ++i) {
        if (!members[i].shortKey) continue;
        std::uint8_t& slot = slots[KeySlot(members[i].keyWords[0], members[i].keyWords[1])];
        slot = slot == 0 ? static_cast<std::uint8_t>(i + 1) : kSharedKeySlot;
    }
    for (std::size_t i = slotted; i < count; ++i)
        if (members[i].shortKey) slots[KeySlot(members[i].keyWords[0], members[i].keyWords[1])] = kSharedKeySlot;
}

// ---------------------------------------------------------------------------
// The one-pass reader: values go straight into the target as the text is
// read. Values under a member the record lacks are checked and skipped.

namespace {

constexpr const char* kGotBool = "a bool";
constexpr const char* kGotInteger = "an integer";
constexpr const char* kGotFraction = "a number with a fraction";
constexpr const char* kGotText = "a text";
constexpr const char* kGotArray = "an array";
constexpr const char* kGotObject = "an object";

// Bytes that stand for themselves inside a text: printable ASCII but the
// quote and the backslash.
constexpr auto kPlainByte = [] {
    std::array<bool, 256> plain{};
    for (int c = 0x20; c < 0x80; ++c) plain[static_cast<std::size_t>(c)] = c != '"' && c != '\\';
    return plain;
}();

template <class I>
void Store(char* at, I value) noexcept {
    std::memcpy(at, &value, sizeof value);
}

template <class I>
bool StoreSigned(char* at, std::int64_t v) noexcept {
    if (v < std::numeric_limits<I>::min() || v > std::numeric_limits<I>::max()) return false;
    Store(at, static_cast<I>(v));
    return true;
}

// An integer type's range (as far as 64 signed bits reach) and size.
struct TJsonIntegerRange {
    std::int64_t low;
    std::int64_t high;
    std::uint8_t size;
};

template <class I>
constexpr TJsonIntegerRange JsonIntegerRangeOf() {
    constexpr auto kHigh = static_cast<std::uint64_t>(std::numeric_limits<I>::max());
    return {static_cast<std::int64_t>(std::numeric_limits<I>::min()),
            kHigh > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())
                ? std::numeric_limits<std::int64_t>::max()
                : static_cast<std::int64_t>(kHigh),
            static_cast<std::uint8_t>(sizeof(I))};
}

template <class I>
bool StoreUnsigned(char* at, std::uint64_t v) noexcept {
    if (v > static_cast<std::uint64_t>(std::numeric_limits<I>::max())) return false;
    Store(at, static_cast<I>(v));
    return true;
}

}  // namespace

// A hand-written reader for the shape design tables have (arrays of objects
// of scalars, texts and arrays), with the strict grammar of the value parser:
// no comments, no trailing commas, texts in valid UTF-8 with escapes decoded
// (\uXXXX pairs joined into one character), at most kMaxDepth levels, and
// numbers read as the value parser reads them (an integer that fits 64 bits
// stays an integer; anything else is a number with a fraction).
class CJsonCodec::CRowReader {
public:
    CRowReader(std::string_view text, std::size_t expectedElements, bool append)
        : p_(text.data()), end_(text.data() + text.size()), expected_(expectedElements), append_(append) {}

    void ReadDocument(char* root, const TStreamType& type) {
        SkipSpace();
        ReadValue(&type, root, {}, true, true);
        SkipSpace();
        if (p_ != end_) Fail("extra data");
    }

private:
    static constexpr int kMaxDepth = 32;

    [[noreturn]] static void Fail(const char* what) {
        throw engine::FormatError(std::string("JSON text cannot be read: ") + what);
    }
    [[noreturn]] void Syntax() const { Fail(p_ >= end_ ? "incomplete JSON" : "syntax error"); }

    static const char* Wanted(EKind kind) noexcept {
        switch (kind) {
            case EKind::kBool: return "a bool";
            case EKind::kFloat:
            case EKind::kDouble: return "a number";
            case EKind::kString: return "a text";
            case EKind::kVector: return "an array";
            case EKind::kRecord: return "an object";
            default: return "an integer";
        }
    }

    // Most values follow their separator at once: one test for that, the
    // loop apart.
#if defined(__GNUC__)
    __attribute__((always_inline))
#endif
    void SkipSpace() noexcept {
        if (p_ != end_ && static_cast<unsigned char>(*p_) > ' ') return;
        SkipBlanks();
    }
    void SkipBlanks() noexcept {
        while (p_ != end_ && (*p_ == ' ' || *p_ == '\n' || *p_ == '\r' || *p_ == '\t')) ++p_;
    }
    void Expect(char c) {
        if (p_ == end_ || *p_ != c) Syntax();
        ++p_;
    }
    void Enter() {
        if (++depth_ > kMaxDepth) Fail("too deep");
    }

    // The value at the cursor into the slot (`type` null: checked and skipped).
    // `fresh`: the slot is already zero (a new element or the top value).
    void ReadValue(const TStreamType* type, char* at, std::string_view field, bool fresh, bool top = false) {
        if (p_ == end_) Syntax();
        switch (*p_) {
            case '{':
                if (type && type->kind != EKind::kRecord) Mismatch(field, Wanted(type->kind), kGotObject);
                if (type && !fresh) type->clear(at);
                ReadObject(type, at);
                return;
            case '[':
                if (type && type->kind != EKind::kVector) Mismatch(field, Wanted(type->kind), kGotArray);
                ReadArray(type, at, field, top);
                return;
            case '"': {
                ++p_;
                if (!type) {
                    ReadText(nullptr);
                    return;
                }
                if (type->kind != EKind::kString) {
                    ReadText(nullptr);
                    Mismatch(field, Wanted(type->kind), kGotText);
                }
                ReadText(reinterpret_cast<std::string*>(at));
                return;
            }
            case 't':
            case 'f': {
                const bool v = *p_ == 't';
                Literal(v ? "true" : "false");
                if (!type) return;
                if (type->kind != EKind::kBool) Mismatch(field, Wanted(type->kind), kGotBool);
                *reinterpret_cast<bool*>(at) = v;
                return;
            }
            case 'n':
                Literal("null");
                if (type && !(top && append_)) Clear(type, at);
                return;
            default:
                ReadNumber(type, at, field);
                return;
        }
    }

    void Literal(std::string_view word) {
        for (char c : word) {
            if (p_ == end_ || *p_ != c) Syntax();
            ++p_;
        }
    }

    void ReadObject(const TStreamType* type, char* at) {
        Enter();
        ++p_;
        SkipSpace();
        if (p_ != end_ && *p_ == '}') {
            ++p_;
            --depth_;
            return;
        }
        // The member the next key likely names: in the top rows the one that
        // followed the previous key in the row before, else the next in the
        // record's order.
        const bool learn = type && type == learned_;
        std::size_t last = learn ? type->memberCount : 0;
        std::size_t cursor = learn ? follow_[last] : 0;
        for (;;) {
            Expect('"');
            bool unknown = false;
            const TStreamMember* member = type ? KeyInText(*type, cursor, unknown) : nullptr;
            if (!member && !unknown) {
                const std::string_view key = ReadKey();
                member = type ? Find(*type, key, cursor) : nullptr;
            }
            if (learn && member) {
                const auto i = static_cast<std::size_t>(member - type->members);
                follow_[last] = static_cast<std::uint16_t>(i);
                last = i;
                cursor = follow_[i];
            }
            // The colon mostly stands between the key and its value, no blank about.
            if (end_ - p_ >= 2 && p_[0] == ':' && static_cast<unsigned char>(p_[1]) > ' ') {
                ++p_;
            } else {
                SkipSpace();
                Expect(':');
                SkipSpace();
            }
            if (member) ReadMember(*member, at + member->offset);
            else ReadValue(nullptr, nullptr, {}, false);
            if (p_ != end_ && *p_ == ',') {
                ++p_;
                SkipSpace();
                continue;
            }
            SkipSpace();
            if (p_ == end_) Syntax();
            if (*p_ == ',') {
                ++p_;
                SkipSpace();
                continue;
            }
            if (*p_ != '}') Syntax();
            ++p_;
            --depth_;
            return;
        }
    }

    // A member's value: the common ones, texts and numbers, without the
    // general dispatch.
    void ReadMember(const TStreamMember& member, char* at) {
        if (p_ != end_) {
            switch (member.kind) {
                case EKind::kString:
                    if (*p_ != '"') break;
                    ++p_;
                    ReadText(reinterpret_cast<std::string*>(at));
                    return;
                case EKind::kInt8:
                case EKind::kUInt8:
                case EKind::kInt16:
                case EKind::kUInt16:
                case EKind::kInt32:
                case EKind::kUInt32:
                case EKind::kInt64:
                case EKind::kUInt64:
                    if (ReadShortInteger(member, at)) return;
                    [[fallthrough]];
                case EKind::kFloat:
                case EKind::kDouble:
                    if ((*p_ >= '0' && *p_ <= '9') || *p_ == '-') {
                        ReadNumber(member.type, at, member.name);
                        return;
                    }
                    break;
                default: break;
            }
        }
        ReadValue(member.type, at, member.name, false);
    }

    // An integer of up to eighteen digits, which fits 64 bits with its sign,
    // into an integer member; false, the cursor where it was, for anything
    // else (a fraction, an exponent, more digits, no number).
    bool ReadShortInteger(const TStreamMember& member, char* at) {
        const char* q = p_;
        const bool negative = *q == '-';
        if (negative) ++q;
        if (q == end_ || *q < '0' || *q > '9') return false;
        std::uint64_t magnitude = 0;
        if (*q == '0') {
            ++q;
        } else {
            const char* stop = end_ - q > 18 ? q + 18 : end_;
            while (q != stop && *q >= '0' && *q <= '9') magnitude = magnitude * 10 + static_cast<std::uint64_t>(*q++ - '0');
            if (q != end_ && *q >= '0' && *q <= '9') return false;
        }
        if (q != end_ && (*q == '.' || *q == 'e' || *q == 'E')) return false;
        const std::int64_t v = negative ? -static_cast<std::int64_t>(magnitude) : static_cast<std::int64_t>(magnitude);
        const TJsonIntegerRange& range = kIntegerRanges[static_cast<std::size_t>(member.kind)];
        if (v < range.low || v > range.high) OutOfRange(member.name);
        switch (range.size) {
            case 1: Store(at, static_cast<std::uint8_t>(v)); break;
            case 2: Store(at, static_cast<std::uint16_t>(v)); break;
            case 4: Store(at, static_cast<std::uint32_t>(v)); break;
            default: Store(at, v); break;
        }
        p_ = q;
        return true;
    }

    // Each integer kind's range and size.
    static constexpr std::size_t kKindCount = static_cast<std::size_t>(EKind::kRecord) + 1;
    static constexpr std::array<TJsonIntegerRange, kKindCount> kIntegerRanges = [] {
        std::array<TJsonIntegerRange, kKindCount> ranges{};
        ranges[static_cast<std::size_t>(EKind::kInt8)] = JsonIntegerRangeOf<std::int8_t>();
        ranges[static_cast<std::size_t>(EKind::kUInt8)] = JsonIntegerRangeOf<std::uint8_t>();
        ranges[static_cast<std::size_t>(EKind::kInt16)] = JsonIntegerRangeOf<std::int16_t>();
        ranges[static_cast<std::size_t>(EKind::kUInt16)] = JsonIntegerRangeOf<std::uint16_t>();
        ranges[static_cast<std::size_t>(EKind::kInt32)] = JsonIntegerRangeOf<std::int32_t>();
        ranges[static_cast<std::size_t>(EKind::kUInt32)] = JsonIntegerRangeOf<std::uint32_t>();
        ranges[static_cast<std::size_t>(EKind::kInt64)] = JsonIntegerRangeOf<std::int64_t>();
        ranges[static_cast<std::size_t>(EKind::kUInt64)] = JsonIntegerRangeOf<std::uint64_t>();
        return ranges;
    }();

    void ReadArray(const TStreamType* type, char* at, std::string_view field, bool top) {
        Enter();
        ++p_;
        const TStreamType* rows = nullptr;  // the element record of the top array
        if (type) {
            // The top array of an append keeps the elements it holds.
            if (!(top && append_)) type->clear(at);
            if (top && expected_) type->reserve(at, expected_);
            if (top && type->element->kind == EKind::kRecord && type->element->memberCount < follow_.size()) {
                rows = type->element;
                Learn(*rows);
            }
        }
        SkipSpace();
        if (p_ != end_ && *p_ == ']') {
            ++p_;
            --depth_;
            return;
        }
        for (;;) {
            if (rows && p_ != end_ && *p_ == '{') ReadObject(rows, static_cast<char*>(type->append(at)));
            else if (type) ReadValue(type->element, static_cast<char*>(type->append(at)), field, true);
            else ReadValue(nullptr, nullptr, {}, false);
            SkipSpace();
            if (p_ == end_) Syntax();
            if (*p_ == ',') {
                ++p_;
                SkipSpace();
                continue;
            }
            if (*p_ != ']') Syntax();
            ++p_;
            --depth_;
            return;
        }
    }

    // The rows of `type` start out expected in the record's order.
    void Learn(const TStreamType& type) noexcept {
        const std::size_t count = type.memberCount;
        for (std::size_t i = 0; i < count; ++i) follow_[i] = static_cast<std::uint16_t>(i + 1 == count ? 0 : i + 1);
        follow_[count] = 0;
        learned_ = &type;
    }

    // Member names are short: a plain loop beats a call into the C library.
    static bool SameName(std::string_view a, std::string_view b) noexcept {
        if (a.size() != b.size()) return false;
        for (std::size_t i = 0; i < a.size(); ++i)
            if (a[i] != b[i]) return false;
        return true;
    }

    // Rows are usually written in the record's own order, so a key is first
    // compared with the member after the previous one.
    static const TStreamMember* Find(const TStreamType& type, std::string_view name, std::size_t& cursor) noexcept {
        const std::size_t count = type.memberCount;
        for (std::size_t n = 0, i = cursor; n < count; ++n, i = i + 1 == count ? 0 : i + 1) {
            const TStreamMember& member = type.members[i];
            if (SameName(member.name, name)) {
                cursor = i + 1 == count ? 0 : i + 1;
                return &member;
            }
        }
        return nullptr;
    }

    // The member whose name is the key at the cursor, looked for from the
    // member after the previous one, read past its closing quote; null when
    // the key names no member as written (unknown, or spelt with escapes).
    // Member names need no escapes, so a name followed by the quote is the key.
    // `unknown` is set, the key read, when it is plain text that names no member.
    // The expected member is tried here, in the row's loop; the rest apart.
#if defined(__GNUC__)
    __attribute__((always_inline))
#endif
    const TStreamMember* KeyInText(const TStreamType& type, std::size_t& cursor, bool& unknown) noexcept {
        const std::size_t count = type.memberCount;
        if (end_ - p_ >= 16 && cursor < count) {
            std::uint64_t w0, w1;
            std::memcpy(&w0, p_, 8);
            std::memcpy(&w1, p_ + 8, 8);
            const TStreamMember& next = type.members[cursor];
            if (next.shortKey && !(((w0 ^ next.keyWords[0]) & next.keyMask[0]) |
                                   ((w1 ^ next.keyWords[1]) & next.keyMask[1]))) {
                p_ += next.name.size() + 1;
                cursor = cursor + 1 == count ? 0 : cursor + 1;
                return &next;
            }
        }
        return KeyAnywhere(type, cursor, unknown);
    }

    const TStreamMember* KeyAnywhere(const TStreamType& type, std::size_t& cursor, bool& unknown) noexcept {
        const std::size_t count = type.memberCount;
        const auto left = static_cast<std::size_t>(end_ - p_);
        if (left >= 16) {
            std::uint64_t w0, w1;
            std::memcpy(&w0, p_, 8);
            std::memcpy(&w1, p_ + 8, 8);
            // Else a key that closes within the two words goes straight to
            // the one member it can be: the words up to its quote name a slot.
            if (const std::size_t size = QuoteAt(w0, w1); size < 16 && type.keySlots) {
                const std::uint64_t k0 = size < 8 ? w0 & LowBytes(size + 1) : w0;
                const std::uint64_t k1 = size < 8 ? 0 : w1 & LowBytes(size - 7);
                const std::uint8_t slot = (*type.keySlots)[KeySlot(k0, k1)];
                if (slot != kSharedKeySlot) {
                    const TStreamMember* member = slot == 0 ? nullptr : &type.members[slot - 1u];
                    if (!member || k0 != member->keyWords[0] || k1 != member->keyWords[1]) {
                        // Spelt without escapes, the key is what it reads:
                        // no member's name.
                        if (FirstSpecialAt(w0, w1) == size) {
                            p_ += size + 1;
                            unknown = true;
                        }
                        return nullptr;
                    }
                    const std::size_t i = slot - 1u;
                    p_ += size + 1;
                    cursor = i + 1 == count ? 0 : i + 1;
                    return member;
                }
            }
            for (std::size_t n = 0, i = cursor; n < count; ++n, i = i + 1 == count ? 0 : i + 1) {
                const TStreamMember& member = type.members[i];
                if (member.shortKey) {
                    if (((w0 ^ member.keyWords[0]) & member.keyMask[0]) |
                        ((w1 ^ member.keyWords[1]) & member.keyMask[1]))
                        continue;
                } else if (left <= member.name.size() || p_[member.name.size()] != '"' || !SameName(member.name, {p_, member.name.size()})) {
                    continue;
                }
                p_ += member.name.size() + 1;
                cursor = i + 1 == count ? 0 : i + 1;
                return &member;
            }
            return nullptr;
        }
        for (std::size_t n = 0, i = cursor; n < count; ++n, i = i + 1 == count ? 0 : i + 1) {
            const TStreamMember& member = type.members[i];
            const std::size_t size = member.name.size();
            if (left <= size || p_[size] != '"' || !SameName(member.name, {p_, size})) continue;
            p_ += size + 1;
            cursor = i + 1 == count ? 0 : i + 1;
            return &member;
        }
        return nullptr;
    }

    // The lowest `n` bytes (1 to 8) of a word.
    static std::uint64_t LowBytes(std::size_t n) noexcept {
        return n >= 8 ? ~std::uint64_t{0} : (std::uint64_t{1} << (8 * n)) - 1;
    }

    // The place of the first quote in the sixteen bytes of two words (first
    // byte lowest), 16 when there is none.
    static std::size_t QuoteAt(std::uint64_t w0, std::uint64_t w1) noexcept {
        constexpr std::uint64_t kOnes = 0x0101010101010101ull;
        constexpr std::uint64_t kHigh = 0x8080808080808080ull;
        const std::uint64_t q0 = w0 ^ (kOnes * '"');
        if (const std::uint64_t hit = (q0 - kOnes) & ~q0 & kHigh) return static_cast<std::size_t>(std::countr_zero(hit) / 8);
        const std::uint64_t q1 = w1 ^ (kOnes * '"');
        if (const std::uint64_t hit = (q1 - kOnes) & ~q1 & kHigh) return 8 + static_cast<std::size_t>(std::countr_zero(hit) / 8);
        return 16;
    }

    // The high bit of each of the eight bytes (first byte lowest) that is a
    // quote, a backslash, a control character or outside ASCII. A borrow only
    // marks bytes after a marked one, so the lowest mark is exact.
    static std::uint64_t SpecialBytes(std::uint64_t w) noexcept {
        constexpr std::uint64_t kOnes = 0x0101010101010101ull;
        constexpr std::uint64_t kHigh = 0x8080808080808080ull;
        const std::uint64_t quote = w ^ (kOnes * '"');
        const std::uint64_t slash = w ^ (kOnes * '\\');
        const std::uint64_t special = ((quote - kOnes) & ~quote) | ((slash - kOnes) & ~slash) | (w - kOnes * 0x20) | w;
        return special & kHigh;
    }

    // The place of the first quote, backslash, control character or byte
    // outside ASCII in the sixteen bytes of two words, 16 when there is none.
    static std::size_t FirstSpecialAt(std::uint64_t w0, std::uint64_t w1) noexcept {
        if (const std::uint64_t s0 = SpecialBytes(w0)) return static_cast<std::size_t>(std::countr_zero(s0) / 8);
        if (const std::uint64_t s1 = SpecialBytes(w1)) return 8 + static_cast<std::size_t>(std::countr_zero(s1) / 8);
        return 16;
    }

    // The plain run of text from the cursor: stops at the closing quote, an
    // escape, a control character or a byte outside ASCII.
    void ScanPlain() noexcept {
        static_assert(std::endian::native == std::endian::little, "the word scan reads the first byte lowest");
#if defined(__SSE2__)
        // Sixteen bytes a step: a quote, a backslash, or a byte below 0x20 or
        // from 0x80 up (both below 0x20 as signed bytes).
        const __m128i quote = _mm_set1_epi8('"');
        const __m128i slash = _mm_set1_epi8('\\');
        const __m128i space = _mm_set1_epi8(0x20);
        while (end_ - p_ >= 16) {
            const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p_));
            const __m128i special = _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(v, quote), _mm_cmpeq_epi8(v, slash)),
                                                 _mm_cmplt_epi8(v, space));
            if (const auto mask = static_cast<unsigned>(_mm_movemask_epi8(special))) {
                p_ += std::countr_zero(mask);
                return;
            }
            p_ += 16;
        }
#endif
        while (end_ - p_ >= 8) {
            std::uint64_t w;
            std::memcpy(&w, p_, 8);
            if (const std::uint64_t special = SpecialBytes(w)) {
                p_ += std::countr_zero(special) / 8;
                return;
            }
            p_ += 8;
        }
        while (p_ != end_ && kPlainByte[static_cast<unsigned char>(*p_)]) ++p_;
    }

    // A key after its opening quote; it points into the text unless it has escapes.
    std::string_view ReadKey() {
        const char* start = p_;
        ScanPlain();
        if (p_ != end_ && *p_ == '"') {
            ++p_;
            return {start, static_cast<std::size_t>(p_ - 1 - start)};
        }
        key_.assign(start, static_cast<std::size_t>(p_ - start));
        ReadRest(&key_);
        return key_;
    }

    // A text after its opening quote into `out` (null: checked only).
    void ReadText(std::string* out) {
        const char* start = p_;
        ScanPlain();
        if (p_ != end_ && *p_ == '"') {
            if (out) Assign(*out, start, static_cast<std::size_t>(p_ - start));
            ++p_;
            return;
        }
        if (out) out->assign(start, static_cast<std::size_t>(p_ - start));
        ReadRest(out);
    }

    // A slot without room of its own (a fresh one) is made at the text's
    // size at once, in one allocation for a long text; a used one keeps its
    // room when the text fits it.
    static void Assign(std::string& out, const char* text, std::size_t size) {
        if (out.capacity() == kInlineRoom) {
            std::destroy_at(&out);
            try {
                std::construct_at(&out, text, size);
            } catch (...) {
                std::construct_at(&out);
                throw;
            }
        } else if (out.capacity() < size) {
            out = std::string(text, size);
        } else {
            out.assign(text, size);
        }
    }
    static inline const std::size_t kInlineRoom = std::string().capacity();

    // The rest of a text from an escape, a control character or a byte outside ASCII.
    void ReadRest(std::string* out) {
        for (;;) {
            const char* start = p_;
            ScanPlain();
            if (out && p_ != start) out->append(start, static_cast<std::size_t>(p_ - start));
            if (p_ == end_) Syntax();
            const auto c = static_cast<unsigned char>(*p_);
            if (c == '"') {
                ++p_;
                return;
            }
            if (c == '\\') Escape(out);
            else if (c >= 0x80) Utf8(out);
            else Syntax();  // a control character
        }
    }

    unsigned Hex4() {
        if (end_ - p_ < 4) {
            p_ = end_;
            Syntax();
        }
        unsigned v = 0;
        for (int i = 0; i < 4; ++i, ++p_) {
            const char c = *p_;
            v <<= 4;
            if (c >= '0' && c <= '9') v |= static_cast<unsigned>(c - '0');
            else if (c >= 'a' && c <= 'f') v |= static_cast<unsigned>(c - 'a' + 10);
            else if (c >= 'A' && c <= 'F') v |= static_cast<unsigned>(c - 'A' + 10);
            else Syntax();
        }
        return v;
    }

    void Escape(std::string* out) {
        ++p_;
        if (p_ == end_) Syntax();
        char plain = 0;
        switch (*p_++) {
            case '"': plain = '"'; break;
            case '\\': plain = '\\'; break;
            case '/': plain = '/'; break;
            case 'b': plain = '\b'; break;
            case 'f': plain = '\f'; break;
            case 'n': plain = '\n'; break;
            case 'r': plain = '\r'; break;
            case 't': plain = '\t'; break;
            case 'u': {
                unsigned cp = Hex4();
                if (cp >= 0xDC00 && cp <= 0xDFFF) Fail("illegal trailing surrogate");
                if (cp >= 0xD800 && cp <= 0xDBFF) {
                    if (end_ - p_ < 2) {
                        p_ = end_;
                        Syntax();
                    }
                    if (p_[0] != '\\' || p_[1] != 'u') Syntax();
                    p_ += 2;
                    const unsigned low = Hex4();
                    if (low < 0xDC00 || low > 0xDFFF) Fail("illegal trailing surrogate");
                    cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
                }
                if (out) AppendUtf8(*out, cp);
                return;
            }
            default:
                --p_;
                Syntax();
        }
        if (out) out->push_back(plain);
    }

    static void AppendUtf8(std::string& out, unsigned cp) {
        if (cp < 0x80) {
            out.push_back(static_cast<char>(cp));
        } else if (cp < 0x800) {
            out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        } else if (cp < 0x10000) {
            out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        } else {
            out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        }
    }

    // One UTF-8 character of two to four bytes, checked as the standard
    // requires (no overlong forms, no surrogates, nothing past U+10FFFF).
    void Utf8(std::string* out) {
        const auto lead = static_cast<unsigned char>(*p_);
        int trail = 0;
        unsigned char low = 0x80, high = 0xBF;  // the range of the first trailing byte
        if (lead >= 0xC2 && lead <= 0xDF) trail = 1;
        else if (lead == 0xE0) trail = 2, low = 0xA0;
        else if (lead >= 0xE1 && lead <= 0xEC) trail = 2;
        else if (lead == 0xED) trail = 2, high = 0x9F;
        else if (lead >= 0xEE && lead <= 0xEF) trail = 2;
        else if (lead == 0xF0) trail = 3, low = 0x90;
        else if (lead >= 0xF1 && lead <= 0xF3) trail = 3;
        else if (lead == 0xF4) trail = 3, high = 0x8F;
        else Syntax();
        if (end_ - p_ <= trail) {
            p_ = end_;
            Syntax();
        }
        for (int i = 1; i <= trail; ++i) {
            const auto b = static_cast<unsigned char>(p_[i]);
            if (b < (i == 1 ? low : 0x80) || b > (i == 1 ? high : 0xBF)) Syntax();
        }
        if (out) out->append(p_, static_cast<std::size_t>(trail + 1));
        p_ += trail + 1;
    }

    // A number as the value parser reads it, stored into the slot's kind.
    void ReadNumber(const TStreamType* type, char* at, std::string_view field) {
        const char* start = p_;
        const bool negative = *p_ == '-';
        if (negative) ++p_;
        if (p_ == end_) Syntax();
        if (*p_ < '0' || *p_ > '9') Syntax();
        std::uint64_t magnitude = 0;
        bool overflow = false;
        if (*p_ == '0') {
            ++p_;
        } else {
            // Nineteen digits always fit 64 bits; only longer runs are checked.
            const char* unchecked = end_ - p_ > 19 ? p_ + 19 : end_;
            while (p_ != unchecked && *p_ >= '0' && *p_ <= '9')
                magnitude = magnitude * 10 + static_cast<std::uint64_t>(*p_++ - '0');
            while (p_ != end_ && *p_ >= '0' && *p_ <= '9') {
                const auto digit = static_cast<std::uint64_t>(*p_ - '0');
                if (magnitude > (std::numeric_limits<std::uint64_t>::max() - digit) / 10) overflow = true;
                else magnitude = magnitude * 10 + digit;
                ++p_;
            }
        }
        bool fraction = false;
        // The digits as one whole number and the power of ten that scales
        // it, while the digits stay exact in a double.
        constexpr std::uint64_t kExactLimit = std::uint64_t(1) << 53;
        std::uint64_t mantissa = magnitude;
        int decimals = 0;
        bool exact = !overflow && magnitude <= kExactLimit;
        if (p_ != end_ && *p_ == '.') {
            fraction = true;
            ++p_;
            if (p_ == end_) Syntax();
            if (*p_ < '0' || *p_ > '9') Syntax();
            for (; p_ != end_ && *p_ >= '0' && *p_ <= '9'; ++p_) {
                if (!exact) continue;
                mantissa = mantissa * 10 + static_cast<std::uint64_t>(*p_ - '0');
                exact = mantissa <= kExactLimit && ++decimals <= kMaxExactPower;
            }
        }
        int power = -decimals;
        if (p_ != end_ && (*p_ == 'e' || *p_ == 'E')) {
            fraction = true;
            ++p_;
            const bool down = p_ != end_ && *p_ == '-';
            if (p_ != end_ && (*p_ == '+' || *p_ == '-')) ++p_;
            if (p_ == end_) Syntax();
            if (*p_ < '0' || *p_ > '9') Syntax();
            int exponent = 0;
            for (; p_ != end_ && *p_ >= '0' && *p_ <= '9'; ++p_)
                if (exponent < 10000) exponent = exponent * 10 + (*p_ - '0');  // far past any exact power
            power += down ? -exponent : exponent;
        }
        if (fraction && exact && power >= -kMaxExactPower && power <= kMaxExactPower) {
            // Both the digits and the power of ten are exact doubles, so one
            // multiplication or division rounds as the full conversion does.
            const double scale = kPowersOfTen[static_cast<std::size_t>(power < 0 ? -power : power)];
            const double v = power < 0 ? static_cast<double>(mantissa) / scale : static_cast<double>(mantissa) * scale;
            StoreFraction(type, at, field, negative ? -v : v);
            return;
        }
        constexpr std::uint64_t kInt64Limit = std::uint64_t(1) << 63;
        if (!fraction && !overflow && (!negative || magnitude <= kInt64Limit)) {
            if (!type) return;
            if (negative) PutSigned(type, at, field, static_cast<std::int64_t>(0 - magnitude));
            else if (magnitude < kInt64Limit) PutSigned(type, at, field, static_cast<std::int64_t>(magnitude));
            else PutUnsigned(type, at, field, magnitude);
            return;
        }
        StoreFraction(type, at, field, ToDouble(start, p_));
    }

    // The powers of ten a double holds exactly.
    static constexpr int kMaxExactPower = 22;
    static constexpr std::array<double, kMaxExactPower + 1> kPowersOfTen = [] {
        std::array<double, kMaxExactPower + 1> powers{};
        double p = 1.0;
        for (double& power : powers) {
            power = p;
            p *= 10.0;
        }
        return powers;
    }();

    static void StoreFraction(const TStreamType* type, char* at, std::string_view field, double v) {
        if (!type) return;
        if (type->kind == EKind::kFloat) Store(at, static_cast<float>(v));
        else if (type->kind == EKind::kDouble) Store(at, v);
        else Mismatch(field, Wanted(type->kind), kGotFraction);
    }

    // A checked number with a fraction or an exponent, or an integer past 64 bits.
    static double ToDouble(const char* first, const char* last) {
        double v = 0.0;
        const auto [ptr, ec] = std::from_chars(first, last, v);
        if (ec == std::errc::result_out_of_range) {
            // Too large is an infinity and too small a zero, as the value parser gives.
            const bool negative = *first == '-';
            const char* digits = negative ? first + 1 : first;
            long magnitude = 0;  // the power of ten of the first significant digit, roughly
            const char* q = digits;
            long intDigits = 0;
            while (q != last && *q >= '0' && *q <= '9') {
                if (intDigits || *q != '0') ++intDigits;
                ++q;
            }
            long leadingZeros = 0;
            if (q != last && *q == '.') {
                ++q;
                if (!intDigits)
                    while (q != last && *q == '0') ++leadingZeros, ++q;
                while (q != last && *q >= '0' && *q <= '9') ++q;
            }
            long exponent = 0;
            if (q != last && (*q == 'e' || *q == 'E')) {
                ++q;
                const bool down = q != last && *q == '-';
                if (q != last && (*q == '+' || *q == '-')) ++q;
                for (; q != last; ++q)
                    if (exponent < 100000) exponent = exponent * 10 + (*q - '0');
                if (down) exponent = -exponent;
            }
            magnitude = (intDigits ? intDigits - 1 : -(leadingZeros + 1)) + exponent;
            const double size = magnitude > 0 ? std::numeric_limits<double>::infinity() : 0.0;
            return negative ? -size : size;
        }
        if (ec != std::errc() || ptr != last) Fail("syntax error");
        return v;
    }

    static void PutSigned(const TStreamType* type, char* at, std::string_view field, std::int64_t v) {
        bool fits = true;
        const auto positive = static_cast<std::uint64_t>(v);
        switch (type->kind) {
            case EKind::kInt8: fits = StoreSigned<std::int8_t>(at, v); break;
            case EKind::kUInt8: fits = v >= 0 && StoreUnsigned<std::uint8_t>(at, positive); break;
            case EKind::kInt16: fits = StoreSigned<std::int16_t>(at, v); break;
            case EKind::kUInt16: fits = v >= 0 && StoreUnsigned<std::uint16_t>(at, positive); break;
            case EKind::kInt32: fits = StoreSigned<std::int32_t>(at, v); break;
            case EKind::kUInt32: fits = v >= 0 && StoreUnsigned<std::uint32_t>(at, positive); break;
            case EKind::kInt64: Store(at, v); break;
            case EKind::kUInt64: fits = v >= 0 && StoreUnsigned<std::uint64_t>(at, positive); break;
            case EKind::kFloat: Store(at, static_cast<float>(v)); break;
            case EKind::kDouble: Store(at, static_cast<double>(v)); break;
            default: Mismatch(field, Wanted(type->kind), kGotInteger);
        }
        if (!fits) OutOfRange(field);
    }

    static void PutUnsigned(const TStreamType* type, char* at, std::string_view field, std::uint64_t v) {
        bool fits = true;
        switch (type->kind) {
            case EKind::kInt8: fits = StoreUnsigned<std::int8_t>(at, v); break;
            case EKind::kUInt8: fits = StoreUnsigned<std::uint8_t>(at, v); break;
            case EKind::kInt16: fits = StoreUnsigned<std::int16_t>(at, v); break;
            case EKind::kUInt16: fits = StoreUnsigned<std::uint16_t>(at, v); break;
            case EKind::kInt32: fits = StoreUnsigned<std::int32_t>(at, v); break;
            case EKind::kUInt32: fits = StoreUnsigned<std::uint32_t>(at, v); break;
            case EKind::kInt64: fits = StoreUnsigned<std::int64_t>(at, v); break;
            case EKind::kUInt64: Store(at, v); break;
            case EKind::kFloat: Store(at, static_cast<float>(v)); break;
            case EKind::kDouble: Store(at, static_cast<double>(v)); break;
            default: Mismatch(field, Wanted(type->kind), kGotInteger);
        }
        if (!fits) OutOfRange(field);
    }

    static void Clear(const TStreamType* type, char* at) {
        switch (type->kind) {
            case EKind::kBool: *reinterpret_cast<bool*>(at) = false; break;
            case EKind::kInt8:
            case EKind::kUInt8: Store<std::uint8_t>(at, 0); break;
            case EKind::kInt16:
            case EKind::kUInt16: Store<std::uint16_t>(at, 0); break;
            case EKind::kInt32:
            case EKind::kUInt32: Store<std::uint32_t>(at, 0); break;
            case EKind::kInt64:
            case EKind::kUInt64: Store<std::uint64_t>(at, 0); break;
            case EKind::kFloat: Store(at, 0.0f); break;
            case EKind::kDouble: Store(at, 0.0); break;
            case EKind::kString: reinterpret_cast<std::string*>(at)->clear(); break;
            case EKind::kVector:
            case EKind::kRecord: type->clear(at); break;
        }
    }

    const char* p_;
    const char* end_;
    std::size_t expected_;
    bool append_;
    int depth_ = 0;
    std::string key_;  // a key with escapes, decoded
    // The record of the top array's rows and, for each of its members (and
    // the row's start, at memberCount), the member whose key came next in
    // the last row read.
    const TStreamType* learned_ = nullptr;
    std::array<std::uint16_t, 256> follow_{};
};

void CJsonCodec::Stream(std::string_view text, void* out, const TStreamType& type, std::size_t expectedElements,
                        bool append) {
    if (IsBlank(text)) return;
    CRowReader(text, expectedElements, append).ReadDocument(static_cast<char*>(out), type);
}
