#include "services/CJsonCodec.h"

#include <boost/json/basic_parser_impl.hpp>
#include <boost/json/parse.hpp>
#include <boost/json/serialize.hpp>

#include <cstring>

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

// ---------------------------------------------------------------------------
// The one-pass reader: the parser's events go straight into the target, one
// frame per open record or array. Values under a member the record lacks are
// skipped by depth.

namespace {

constexpr const char* kGotBool = "a bool";
constexpr const char* kGotInteger = "an integer";
constexpr const char* kGotFraction = "a number with a fraction";
constexpr const char* kGotText = "a text";
constexpr const char* kGotArray = "an array";
constexpr const char* kGotObject = "an object";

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

template <class I>
bool StoreUnsigned(char* at, std::uint64_t v) noexcept {
    if (v > static_cast<std::uint64_t>(std::numeric_limits<I>::max())) return false;
    Store(at, static_cast<I>(v));
    return true;
}

}  // namespace

class CJsonCodec::CStreamHandler {
public:
    static constexpr std::size_t max_object_size = std::size_t(-1);
    static constexpr std::size_t max_array_size = std::size_t(-1);
    static constexpr std::size_t max_key_size = std::size_t(-1);
    static constexpr std::size_t max_string_size = std::size_t(-1);

    CStreamHandler(void* root, const TStreamType& type, std::size_t expectedElements)
        : root_(static_cast<char*>(root)), rootType_(&type), expected_(expectedElements) {
        frames_.reserve(8);
    }

    using ec_t = boost::json::error_code;
    using sv_t = boost::json::string_view;

    bool on_document_begin(ec_t&) { return true; }
    bool on_document_end(ec_t&) { return true; }
    bool on_comment_part(sv_t, ec_t&) { return true; }
    bool on_comment(sv_t, ec_t&) { return true; }
    bool on_number_part(sv_t, ec_t&) { return true; }

    bool on_object_begin(ec_t&) {
        TSlot slot = Next();
        if (!slot.type) {
            ++skipDepth_;
            return true;
        }
        if (slot.type->kind != EKind::kRecord) Mismatch(slot.field, Wanted(slot.type->kind), kGotObject);
        if (!slot.fresh) slot.type->clear(slot.at);
        frames_.push_back({slot.type, slot.at, slot.field, nullptr, 0});
        return true;
    }
    bool on_object_end(std::size_t, ec_t&) { return Close(); }

    bool on_array_begin(ec_t&) {
        const bool top = frames_.empty();
        TSlot slot = Next();
        if (!slot.type) {
            ++skipDepth_;
            return true;
        }
        if (slot.type->kind != EKind::kVector) Mismatch(slot.field, Wanted(slot.type->kind), kGotArray);
        slot.type->clear(slot.at);
        if (top && expected_) slot.type->reserve(slot.at, expected_);
        frames_.push_back({slot.type, slot.at, slot.field, nullptr, 0});
        return true;
    }
    bool on_array_end(std::size_t, ec_t&) { return Close(); }

    bool on_key_part(sv_t s, std::size_t, ec_t&) {
        if (!skipDepth_) key_.append(s.data(), s.size());
        return true;
    }
    bool on_key(sv_t s, std::size_t, ec_t&) {
        if (skipDepth_) return true;
        std::string_view name(s.data(), s.size());
        if (!key_.empty()) {
            key_.append(name);
            name = key_;
        }
        Find(frames_.back(), name);
        key_.clear();
        return true;
    }

    bool on_string_part(sv_t s, std::size_t, ec_t&) {
        AppendText(s);
        return true;
    }
    bool on_string(sv_t s, std::size_t, ec_t&) {
        AppendText(s);
        inText_ = false;
        return true;
    }

    bool on_int64(std::int64_t v, sv_t, ec_t&) {
        TSlot slot = Next();
        if (slot.type) PutSigned(slot, v);
        return true;
    }
    bool on_uint64(std::uint64_t v, sv_t, ec_t&) {
        TSlot slot = Next();
        if (slot.type) PutUnsigned(slot, v);
        return true;
    }
    bool on_double(double v, sv_t, ec_t&) {
        TSlot slot = Next();
        if (!slot.type) return true;
        if (slot.type->kind == EKind::kFloat) Store(slot.at, static_cast<float>(v));
        else if (slot.type->kind == EKind::kDouble) Store(slot.at, v);
        else Mismatch(slot.field, Wanted(slot.type->kind), kGotFraction);
        return true;
    }
    bool on_bool(bool v, ec_t&) {
        TSlot slot = Next();
        if (!slot.type) return true;
        if (slot.type->kind != EKind::kBool) Mismatch(slot.field, Wanted(slot.type->kind), kGotBool);
        *reinterpret_cast<bool*>(slot.at) = v;
        return true;
    }
    bool on_null(ec_t&) {
        TSlot slot = Next();
        if (slot.type) Clear(slot);
        return true;
    }

private:
    struct TFrame {
        const TStreamType* type;
        char* at;
        std::string_view field;        // the name kind faults inside an array report
        const TStreamMember* pending;  // records: the member the next value goes to
        std::size_t cursor;            // records: where the next key is looked for first
    };
    // Where the next value goes; no type when it is skipped.
    struct TSlot {
        const TStreamType* type = nullptr;
        char* at = nullptr;
        std::string_view field;
        bool fresh = false;  // a new array element or the top value, already zero
    };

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

    TSlot Next() {
        if (skipDepth_) return {};
        if (frames_.empty()) {
            if (rootUsed_) return {};
            rootUsed_ = true;
            return {rootType_, root_, {}, true};
        }
        TFrame& top = frames_.back();
        if (top.type->kind == EKind::kVector)
            return {top.type->element, static_cast<char*>(top.type->append(top.at)), top.field, true};
        const TStreamMember* member = top.pending;
        if (!member) return {};
        top.pending = nullptr;
        return {member->type, top.at + member->offset, member->name, false};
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
    static void Find(TFrame& frame, std::string_view name) noexcept {
        const TStreamType& type = *frame.type;
        const std::size_t count = type.memberCount;
        for (std::size_t n = 0, i = frame.cursor; n < count; ++n, i = i + 1 == count ? 0 : i + 1) {
            const TStreamMember& member = type.members[i];
            if (SameName(member.name, name)) {
                frame.pending = &member;
                frame.cursor = i + 1 == count ? 0 : i + 1;
                return;
            }
        }
        frame.pending = nullptr;
    }

    bool Close() {
        if (skipDepth_) --skipDepth_;
        else frames_.pop_back();
        return true;
    }

    void AppendText(sv_t s) {
        if (!inText_) {  // the first part
            inText_ = true;
            TSlot slot = Next();
            text_ = nullptr;
            if (!slot.type) return;
            if (slot.type->kind != EKind::kString) Mismatch(slot.field, Wanted(slot.type->kind), kGotText);
            text_ = reinterpret_cast<std::string*>(slot.at);
            text_->assign(s.data(), s.size());
            return;
        }
        if (text_) text_->append(s.data(), s.size());
    }

    void PutSigned(const TSlot& slot, std::int64_t v) {
        bool fits = true;
        const auto positive = static_cast<std::uint64_t>(v);
        switch (slot.type->kind) {
            case EKind::kInt8: fits = StoreSigned<std::int8_t>(slot.at, v); break;
            case EKind::kUInt8: fits = v >= 0 && StoreUnsigned<std::uint8_t>(slot.at, positive); break;
            case EKind::kInt16: fits = StoreSigned<std::int16_t>(slot.at, v); break;
            case EKind::kUInt16: fits = v >= 0 && StoreUnsigned<std::uint16_t>(slot.at, positive); break;
            case EKind::kInt32: fits = StoreSigned<std::int32_t>(slot.at, v); break;
            case EKind::kUInt32: fits = v >= 0 && StoreUnsigned<std::uint32_t>(slot.at, positive); break;
            case EKind::kInt64: Store(slot.at, v); break;
            case EKind::kUInt64: fits = v >= 0 && StoreUnsigned<std::uint64_t>(slot.at, positive); break;
            case EKind::kFloat: Store(slot.at, static_cast<float>(v)); break;
            case EKind::kDouble: Store(slot.at, static_cast<double>(v)); break;
            default: Mismatch(slot.field, Wanted(slot.type->kind), kGotInteger);
        }
        if (!fits) OutOfRange(slot.field);
    }

    void PutUnsigned(const TSlot& slot, std::uint64_t v) {
        bool fits = true;
        switch (slot.type->kind) {
            case EKind::kInt8: fits = StoreUnsigned<std::int8_t>(slot.at, v); break;
            case EKind::kUInt8: fits = StoreUnsigned<std::uint8_t>(slot.at, v); break;
            case EKind::kInt16: fits = StoreUnsigned<std::int16_t>(slot.at, v); break;
            case EKind::kUInt16: fits = StoreUnsigned<std::uint16_t>(slot.at, v); break;
            case EKind::kInt32: fits = StoreUnsigned<std::int32_t>(slot.at, v); break;
            case EKind::kUInt32: fits = StoreUnsigned<std::uint32_t>(slot.at, v); break;
            case EKind::kInt64: fits = StoreUnsigned<std::int64_t>(slot.at, v); break;
            case EKind::kUInt64: Store(slot.at, v); break;
            case EKind::kFloat: Store(slot.at, static_cast<float>(v)); break;
            case EKind::kDouble: Store(slot.at, static_cast<double>(v)); break;
            default: Mismatch(slot.field, Wanted(slot.type->kind), kGotInteger);
        }
        if (!fits) OutOfRange(slot.field);
    }

    static void Clear(const TSlot& slot) {
        switch (slot.type->kind) {
            case EKind::kBool: *reinterpret_cast<bool*>(slot.at) = false; break;
            case EKind::kInt8:
            case EKind::kUInt8: Store<std::uint8_t>(slot.at, 0); break;
            case EKind::kInt16:
            case EKind::kUInt16: Store<std::uint16_t>(slot.at, 0); break;
            case EKind::kInt32:
            case EKind::kUInt32: Store<std::uint32_t>(slot.at, 0); break;
            case EKind::kInt64:
            case EKind::kUInt64: Store<std::uint64_t>(slot.at, 0); break;
            case EKind::kFloat: Store(slot.at, 0.0f); break;
            case EKind::kDouble: Store(slot.at, 0.0); break;
            case EKind::kString: reinterpret_cast<std::string*>(slot.at)->clear(); break;
            case EKind::kVector:
            case EKind::kRecord: slot.type->clear(slot.at); break;
        }
    }

    char* root_;
    const TStreamType* rootType_;
    std::size_t expected_;
    bool rootUsed_ = false;
    std::size_t skipDepth_ = 0;
    std::vector<TFrame> frames_;
    std::string key_;
    std::string* text_ = nullptr;
    bool inText_ = false;
};

void CJsonCodec::Stream(std::string_view text, void* out, const TStreamType& type, std::size_t expectedElements) {
    if (IsBlank(text)) return;
    boost::json::basic_parser<CStreamHandler> parser(boost::json::parse_options{}, out, type, expectedElements);
    boost::system::error_code ec;
    const std::size_t used = parser.write_some(false, text.data(), text.size(), ec);
    if (!ec && used < text.size()) ec = boost::json::error::extra_data;
    if (ec) throw engine::FormatError("JSON text cannot be read: " + ec.message());
}
