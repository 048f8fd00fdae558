/*
 * Turns a JSON configuration text into a CClientConfig and refuses it at the first member whose
 * value has the wrong shape. Load reads the file and hands its text to Parse, which walks the root
 * object through a CMembers reader and the Read helpers. Each helper leaves the field's default
 * alone when its member is absent and throws through Bad when the value does not fit. CMembers
 * remembers every name asked for, so NameTheRest has to run after the last read of its object.
 * ApplyLocalOverrides changes a configuration that is already parsed, and the remaining methods
 * answer questions about the result.
 */
#include "core/CClientConfig.h"

#include <boost/json.hpp>
#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <optional>
#include <vector>
#include <system_error>

#include "engine/io/FileIO.h"
#include "engine/lib/JsonText.h"
#include "engine/objects/Errors.h"

namespace json = boost::json;

namespace {

// Callers rely on this not returning: they use the value right after the check without an else.
// The message carries the member's name and the wanted shape, not the value found.
[[noreturn]] void Bad(std::string_view member, std::string_view want) {
    throw engine::FormatError(fmt::format("configuration: '{}' must be {}", member, want));
}

// The edits that turn one name into the other (insert, delete, replace).
std::size_t EditDistance(std::string_view a, std::string_view b) {
    // One row of the usual distance table is enough: before pass i, row[j] holds the distance from
    // the first i - 1 letters of a to the first j of b. The first row is 0, 1, 2 and so on, as an
    // empty start needs j inserts.
    std::vector<std::size_t> row(b.size() + 1);
    for (std::size_t j = 0; j <= b.size(); ++j) row[j] = j;
    for (std::size_t i = 1; i <= a.size(); ++i) {
        std::size_t diagonal = row[0];
        row[0] = i;
        for (std::size_t j = 1; j <= b.size(); ++j) {
            // The old row[j] is saved before it is overwritten, since the next column needs it as
            // its diagonal.
            const std::size_t above = row[j];
            // Case is ignored, so "Debug" is at distance 0 from "debug". The cast is needed
            // because tolower is undefined for negative char values.
            const bool same = std::tolower(static_cast<unsigned char>(a[i - 1])) ==
                              std::tolower(static_cast<unsigned char>(b[j - 1]));
            // The three choices are to delete from a, to insert from b, and to keep or replace the
            // letter. "debgu" against "debug" comes to 2, as a swap of neighbours counts as two
            // edits.
            row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (same ? 0 : 1)});
            diagonal = above;
        }
    }
    return row[b.size()];
}

// One object of the file and the members asked of it, so that a member no
// setting reads (a misspelt name, as a rule) can be named.
class CMembers {
public:
    // Only a reference to the object is kept, so the parsed JSON value must outlive this reader
    // and every reader Section makes from it.
    CMembers(const json::object& o, std::string path) : o_(o), path_(std::move(path)) {}

    // The name is recorded even when the member is absent, which lets a misspelt member be matched
    // to the setting it was meant for.
    const json::value* Find(std::string_view key) {
        known_.push_back(key);
        return o_.if_contains(key);
    }
    std::string Name(std::string_view key) const { return path_ + std::string(key); }
    const json::object& Members() const noexcept { return o_; }
    // The member `key` that must be an object; none when it is absent.
    std::optional<CMembers> Section(std::string_view key, std::string_view want = "an object") {
        // Going through Find marks the section's own name as known here. The members inside are
        // tracked by the returned reader alone, which needs its own NameTheRest call.
        const json::value* v = Find(key);
        if (!v) return std::nullopt;
        if (!v->is_object()) Bad(Name(key), want);
        // The trailing dot builds the full name for messages: "stallSeconds" inside "downloads" is
        // reported as "downloads.stallSeconds".
        return CMembers(v->get_object(), Name(key) + ".");
    }
    // One warning for each member no setting read, with the nearest name that one reads.
    void NameTheRest(std::vector<std::string>& warnings) const {
        for (const auto& member : o_) {
            const std::string_view key = member.key();
            // This match is exact, so a name that differs only in case is still reported, with the
            // right spelling as its suggestion.
            if (std::find(known_.begin(), known_.end(), key) != known_.end()) continue;
            std::string_view nearest;
            // The limit grows with the name: 5 letters allow 2 edits and 12 letters allow 4. The 1
            // is added because a candidate must be strictly below best, which also lets the first
            // asked of equally near names win.
            std::size_t best = std::max<std::size_t>(2, key.size() / 3) + 1;
            for (std::string_view candidate : known_) {
                const std::size_t d = EditDistance(key, candidate);
                if (d < best) best = d, nearest = candidate;
            }
            if (nearest.empty())
                warnings.push_back(fmt::format("configuration: unknown setting '{}' is ignored", Name(key)));
            else
                warnings.push_back(fmt::format("configuration: unknown setting '{}' is ignored; did you mean '{}'?",
                                               Name(key), Name(nearest)));
        }
    }

private:
    const json::object& o_;
    std::string path_;
    // These are views, not copies, so a key passed to Find must live as long as the reader; the
    // callers here pass string literals.
    std::vector<std::string_view> known_;
};

void ReadBool(CMembers& o, std::string_view key, bool& out) {
    if (const json::value* v = o.Find(key)) {
        if (!v->is_bool()) Bad(o.Name(key), "true or false");
        out = v->get_bool();
    }
}

void ReadString(CMembers& o, std::string_view key, std::string& out) {
    if (const json::value* v = o.Find(key)) {
        if (!v->is_string()) Bad(o.Name(key), "a text");
        out = std::string(v->get_string());
    }
}

void ReadSeconds(CMembers& o, std::string_view key, double& out) {
    if (const json::value* v = o.Find(key)) {
        // The type is tested first because to_number throws on a value that is not a number. Whole
        // numbers are accepted too, so 5 and 5.0 give the same time.
        if (!v->is_number() || !(v->to_number<double>() > 0.0) || !std::isfinite(v->to_number<double>()))
            Bad(o.Name(key), "a number of seconds above 0");
        out = v->to_number<double>();
    }
}

void ReadCount(CMembers& o, std::string_view key, std::uint64_t& out) {
    if (const json::value* v = o.Find(key)) {
        // Boost.JSON keeps signed and unsigned whole numbers as different kinds, so both are
        // tried. Zero, negative numbers and fractions end in Bad, and so does 5.0, which is held
        // as a double.
        if (v->is_uint64() && v->get_uint64() > 0) out = v->get_uint64();
        else if (v->is_int64() && v->get_int64() > 0) out = static_cast<std::uint64_t>(v->get_int64());
        else Bad(o.Name(key), "a whole number above 0");
    }
}

void ReadBundleBase(CMembers& o, std::string& out) {
    ReadString(o, "bundleBaseAddress", out);
    // An empty text passes and means the same as an absent member: no bundle base is named.
    if (!out.empty() && !CClientConfig::IsBundleBase(out)) Bad("bundleBaseAddress", CClientConfig::kBundleBaseWant);
}

void ReadDownloadLimits(CMembers& o, CClientConfig::TDownloadLimits& limits, std::vector<std::string>& warnings) {
    std::optional<CMembers> section = o.Section("downloads");
    if (!section) return;
    CMembers& d = *section;
    ReadCount(d, "serverTextBytes", limits.serverTextBytes);
    ReadCount(d, "versionListBytes", limits.versionListBytes);
    ReadCount(d, "textLinesBytes", limits.textLinesBytes);
    ReadCount(d, "settingTextsBytes", limits.settingTextsBytes);
    ReadCount(d, "tablesBytes", limits.tablesBytes);
    ReadCount(d, "bundleBytes", limits.bundleBytes);
    ReadCount(d, "stallMinBytes", limits.stallMinBytes);
    ReadSeconds(d, "stallSeconds", limits.stallSeconds);
    d.NameTheRest(warnings);
}

void ReadPayments(CMembers& o, CClientConfig::TPaymentSettings& p, std::vector<std::string>& warnings) {
    std::optional<CMembers> section = o.Section("payments");
    if (!section) return;
    CMembers& d = *section;
    ReadString(d, "alipayPartnerId", p.alipayPartnerId);
    ReadString(d, "alipaySellerId", p.alipaySellerId);
    ReadString(d, "alipayNotifyUrl", p.alipayNotifyUrl);
    ReadString(d, "wechatAppId", p.wechatAppId);
    ReadString(d, "wechatMerchantId", p.wechatMerchantId);
    ReadString(d, "wechatUnifiedOrderUrl", p.wechatUnifiedOrderUrl);
    ReadString(d, "wechatNotifyUrl", p.wechatNotifyUrl);
    ReadString(d, "shopPageBaseAddress", p.shopPageBaseAddress);
    ReadString(d, "shopPageAppKey", p.shopPageAppKey);
    ReadString(d, "shopFixedPageAddress", p.shopFixedPageAddress);
    if (const json::value* params = d.Find("shopPageParams")) {
        // The empty array stands in for a value of another type, so that list can be bound before
        // the type is checked. The conditional yields a temporary, which the const reference keeps
        // alive to the end of the block.
        const auto& list = params->is_array() ? params->get_array() : json::array{};
        if (!params->is_array() || list.size() != std::size(p.shopPageParams))
            Bad("payments.shopPageParams", "a list of four texts");
        for (std::size_t i = 0; i < list.size(); ++i) {
            if (!list[i].is_string()) Bad("payments.shopPageParams", "a list of four texts");
            // An entry of the wrong type can throw after earlier ones are stored; Parse then never
            // returns the half-filled configuration.
            p.shopPageParams[i] = std::string(list[i].get_string());
        }
    }
    d.NameTheRest(warnings);
}

void ReadLogSwitches(CMembers& o, CClientConfig::TLogSwitches& log, std::vector<std::string>& warnings) {
    std::optional<CMembers> section = o.Section("log");
    if (!section) return;
    CMembers& l = *section;
    ReadBool(l, "network", log.network);
    ReadBool(l, "downloads", log.downloads);
    ReadBool(l, "sceneFlow", log.sceneFlow);
    ReadBool(l, "tables", log.tables);
    ReadBool(l, "resources", log.resources);
    ReadBool(l, "sound", log.sound);
    ReadBool(l, "guide", log.guide);
    ReadBool(l, "battle", log.battle);
    ReadString(l, "resourceFilter", log.resourceFilter);
    l.NameTheRest(warnings);
}

// A path member relative to the file's folder. A NUL byte would cut the
// name short where the system takes it, so that another folder is used.
std::filesystem::path ReadPath(CMembers& o, std::string_view key, const std::filesystem::path& baseDir) {
    std::string text;
    ReadString(o, key, text);
    // An absent member and an empty text both give an empty path. Without this return, joining the
    // empty text to baseDir would name the file's own folder.
    if (text.empty()) return {};
    if (text.find('\0') != std::string::npos) Bad(key, "a path without a NUL byte");
    std::filesystem::path p(text);
    // With the file in /etc/game, "../data" becomes /etc/data. Normalising works on the text alone
    // and does not touch the disk.
    return p.is_absolute() ? p : (baseDir / p).lexically_normal();
}

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

}  // namespace

// The bundle base is the start of every download's address: a scheme the
// downloads speak, a host for http, and the '/' that file names follow.
bool CClientConfig::IsBundleBase(std::string_view text) {
    // rest stays empty both for an unknown scheme and for a scheme with nothing after it, so one
    // test refuses both. Schemes are matched in lower case only.
    std::string_view rest;
    for (std::string_view scheme : {"http://", "https://", "file://"})
        if (text.starts_with(scheme)) rest = text.substr(scheme.size());
    const bool web = !text.starts_with("file://");
    // The emptiness test must come before rest.front(). A web address whose rest begins with '/'
    // has no host and is refused, while a file address may begin its path that way.
    return !rest.empty() && text.ends_with('/') && !(web && rest.front() == '/') &&
           std::none_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) <= ' '; });
}

CClientConfig CClientConfig::Load(const std::filesystem::path& file) {
    // Reading stays outside the try: only format errors from Parse get the file's name put in
    // front here.
    const std::string text = engine::FileIO::ReadAll(file, kMaxFileBytes, "configuration file");
    try {
        return Parse(text, file.parent_path());
    } catch (const engine::FormatError& e) {
        throw engine::FormatError(fmt::format("{}: {}", engine::FileIO::PrintableName(file), e.what()));
    }
}

CClientConfig CClientConfig::Parse(std::string_view jsonText, const std::filesystem::path& baseDir) {
    // A byte-order mark that an editor put before the text is not part of it.
    if (jsonText.starts_with(kByteOrderMark)) jsonText.remove_prefix(kByteOrderMark.size());
    const json::value root = engine::JsonText::Parse(jsonText, "configuration");
    if (!root.is_object()) Bad("the configuration", "an object");
    // The empty path makes top-level members appear in messages under their bare names. root must
    // stay alive until the last use of o.
    CMembers o(root.get_object(), "");

    CClientConfig config;
    ReadBundleBase(o, config.bundleBaseAddress);
    config.dataFolder = ReadPath(o, "dataFolder", baseDir);
    config.credentialFile = ReadPath(o, "credentialFile", baseDir);
    // The bool alone cannot tell a false written in the file from the default, so presence is kept
    // for ApplyLocalOverrides.
    config.bundleBaseFromStartGiven_ = o.Members().contains("bundleBaseFromStart");
    ReadBool(o, "bundleBaseFromStart", config.bundleBaseFromStart);
    ReadBool(o, "debug", config.debug);
    ReadBool(o, "loggerDisplay", config.loggerDisplay);
    ReadString(o, "developerHost", config.developerHost);
    ReadString(o, "analyticsKey", config.analyticsKey);
    ReadSeconds(o, "connectTimeoutSeconds", config.connectTimeoutSeconds);
    ReadDownloadLimits(o, config.downloads, config.warnings);
    ReadPayments(o, config.payments, config.warnings);
    ReadLogSwitches(o, config.log, config.warnings);
    if (const json::value* v = o.Find("developerServers")) {
        if (!v->is_array()) Bad("developerServers", "a list of host:port texts");
        for (const json::value& s : v->get_array()) {
            if (!s.is_string()) Bad("developerServers", "a list of host:port texts");
            config.developerServers.emplace_back(s.get_string());
        }
    }
    // The secrets' names are free: the code asks for the ones it knows.
    if (std::optional<CMembers> secrets = o.Section("secrets", "an object of texts")) {
        for (const auto& [key, value] : secrets->Members()) {
            // The member's name only: its value must not reach a log line.
            if (!value.is_string()) Bad(fmt::format("secrets.{}", std::string_view(key)), "a text");
            config.secrets_[std::string(key)] = std::string(value.get_string());
        }
    }
    // This comes after every top-level read; a setting read below it would be reported as unknown.
    // Warnings from the nested sections therefore stand before the top-level ones.
    o.NameTheRest(config.warnings);
    return config;
}

void CClientConfig::ApplyLocalOverrides(const TLocalOverrides& overrides) {
    if (!overrides.bundleBase.empty() &&
        (bundleBaseAddress.empty() ||
         (!overrides.unservedBundleBase.empty() && bundleBaseAddress == overrides.unservedBundleBase))) {
        bundleBaseAddress = overrides.bundleBase;
        // A value the file states, even false, wins over the switch that comes with the replaced
        // address.
        if (!bundleBaseFromStartGiven_) bundleBaseFromStart = true;
    }
    std::string& orderUrl = payments.wechatUnifiedOrderUrl;
    // A text containing "://" is already a full address and is kept, and an empty one stays empty.
    if (!overrides.paymentBase.empty() && !orderUrl.empty() && orderUrl.find("://") == std::string::npos)
        orderUrl = overrides.paymentBase + orderUrl.substr(std::min(orderUrl.find_first_not_of('/'), orderUrl.size()));
    if (!overrides.dataFolder.empty()) dataFolder = overrides.dataFolder;
}

// The view points into the stored string, so it must not be used after that secret is set again or
// the configuration is gone. An absent secret and an empty one look alike here; HasSecret tells
// them apart.
std::string_view CClientConfig::GetSecret(std::string_view name) const {
    auto it = secrets_.find(name);
    return it == secrets_.end() ? std::string_view{} : std::string_view(it->second);
}

bool CClientConfig::HasSecret(std::string_view name) const { return secrets_.find(name) != secrets_.end(); }

std::string CClientConfig::BundleBaseHint(std::string_view url) const {
    // This test must come first, because every address starts with an empty base and would match
    // below.
    if (bundleBaseAddress.empty()) return std::string(kNoBundleBaseHint);
    if (!url.starts_with(bundleBaseAddress)) return {};
    return fmt::format(" ({} is the configuration's 'bundleBaseAddress')", bundleBaseAddress);
}

std::string CClientConfig::Describe() const {
    std::string names;
    for (const auto& [name, value] : secrets_) {
        if (!names.empty()) names += ", ";
        names += name;
        // Only whether a value is present is written, which lets a log show an unfilled secret
        // without revealing one.
        names += value.empty() ? " (empty)" : " (set)";
    }
    std::string servers;
    for (const auto& s : developerServers) {
        if (!servers.empty()) servers += ", ";
        servers += s;
    }
    // Placeholders are filled by position, so a new setting needs its place in the text and its
    // argument at the same point of the list.
    return fmt::format(
        "configuration: bundles '{}'{}, data '{}', debug {}, on-screen log {}, log network {} downloads {} "
        "scene flow {} tables {} resources {} sound {} guide {} battle {}, developer servers [{}], developer "
        "host '{}', connect time-out {} s, download limits (server text {}, version list {}, text lines {}, "
        "setting texts {}, tables {}, bundles {} bytes; stall below {} bytes in {} s), secrets [{}]",
        bundleBaseAddress, bundleBaseFromStart ? " from the start" : "", dataFolder.string(), debug, loggerDisplay,
        log.network, log.downloads, log.sceneFlow, log.tables, log.resources, log.sound, log.guide, log.battle,
        servers, developerHost, connectTimeoutSeconds, downloads.serverTextBytes, downloads.versionListBytes,
        downloads.textLinesBytes, downloads.settingTextsBytes, downloads.tablesBytes, downloads.bundleBytes,
        downloads.stallMinBytes, downloads.stallSeconds, names);
}
