#include "core/CClientConfig.h"

#include <boost/json.hpp>
#include <fmt/format.h>

#include <cmath>
#include <fstream>
#include <system_error>
#include <sstream>

#include "engine/objects/Errors.h"

namespace json = boost::json;

namespace {

[[noreturn]] void Bad(std::string_view member, std::string_view want) {
    throw engine::FormatError(fmt::format("configuration: '{}' must be {}", member, want));
}

// The member `key` that must be an object; none when it is absent.
const json::object* Section(const json::object& o, std::string_view key, std::string_view want = "an object") {
    const json::value* v = o.if_contains(key);
    if (!v) return nullptr;
    if (!v->is_object()) Bad(key, want);
    return &v->get_object();
}

void ReadBool(const json::object& o, std::string_view key, bool& out, std::string_view path) {
    if (const json::value* v = o.if_contains(key)) {
        if (!v->is_bool()) Bad(fmt::format("{}{}", path, key), "true or false");
        out = v->get_bool();
    }
}

void ReadString(const json::object& o, std::string_view key, std::string& out, std::string_view path) {
    if (const json::value* v = o.if_contains(key)) {
        if (!v->is_string()) Bad(fmt::format("{}{}", path, key), "a text");
        out = std::string(v->get_string());
    }
}

void ReadSeconds(const json::object& o, std::string_view key, double& out, std::string_view path) {
    if (const json::value* v = o.if_contains(key)) {
        if (!v->is_number() || !(v->to_number<double>() > 0.0) || !std::isfinite(v->to_number<double>()))
            Bad(fmt::format("{}{}", path, key), "a number of seconds above 0");
        out = v->to_number<double>();
    }
}

void ReadCount(const json::object& o, std::string_view key, std::uint64_t& out, std::string_view path) {
    if (const json::value* v = o.if_contains(key)) {
        if (v->is_uint64() && v->get_uint64() > 0) out = v->get_uint64();
        else if (v->is_int64() && v->get_int64() > 0) out = static_cast<std::uint64_t>(v->get_int64());
        else Bad(fmt::format("{}{}", path, key), "a whole number above 0");
    }
}

void ReadDownloadLimits(const json::object& o, CClientConfig::TDownloadLimits& limits) {
    const json::object* section = Section(o, "downloads");
    if (!section) return;
    const json::object& d = *section;
    ReadCount(d, "serverTextBytes", limits.serverTextBytes, "downloads.");
    ReadCount(d, "versionListBytes", limits.versionListBytes, "downloads.");
    ReadCount(d, "textLinesBytes", limits.textLinesBytes, "downloads.");
    ReadCount(d, "settingTextsBytes", limits.settingTextsBytes, "downloads.");
    ReadCount(d, "tablesBytes", limits.tablesBytes, "downloads.");
    ReadCount(d, "bundleBytes", limits.bundleBytes, "downloads.");
    ReadCount(d, "stallMinBytes", limits.stallMinBytes, "downloads.");
    ReadSeconds(d, "stallSeconds", limits.stallSeconds, "downloads.");
}

void ReadPayments(const json::object& o, CClientConfig::TPaymentSettings& p) {
    const json::object* section = Section(o, "payments");
    if (!section) return;
    const json::object& d = *section;
    ReadString(d, "alipayPartnerId", p.alipayPartnerId, "payments.");
    ReadString(d, "alipaySellerId", p.alipaySellerId, "payments.");
    ReadString(d, "alipayNotifyUrl", p.alipayNotifyUrl, "payments.");
    ReadString(d, "wechatAppId", p.wechatAppId, "payments.");
    ReadString(d, "wechatMerchantId", p.wechatMerchantId, "payments.");
    ReadString(d, "wechatUnifiedOrderUrl", p.wechatUnifiedOrderUrl, "payments.");
    ReadString(d, "wechatNotifyUrl", p.wechatNotifyUrl, "payments.");
    ReadString(d, "shopPageBaseAddress", p.shopPageBaseAddress, "payments.");
    ReadString(d, "shopPageAppKey", p.shopPageAppKey, "payments.");
    ReadString(d, "shopFixedPageAddress", p.shopFixedPageAddress, "payments.");
    if (const json::value* params = d.if_contains("shopPageParams")) {
        const auto& list = params->is_array() ? params->get_array() : json::array{};
        if (!params->is_array() || list.size() != std::size(p.shopPageParams))
            Bad("payments.shopPageParams", "a list of four texts");
        for (std::size_t i = 0; i < list.size(); ++i) {
            if (!list[i].is_string()) Bad("payments.shopPageParams", "a list of four texts");
            p.shopPageParams[i] = std::string(list[i].get_string());
        }
    }
}

// A path member relative to the file's folder. A NUL byte would cut the
// name short where the system takes it, so that another folder is used.
std::filesystem::path ReadPath(const json::object& o, std::string_view key, const std::filesystem::path& baseDir) {
    std::string text;
    ReadString(o, key, text, "");
    if (text.empty()) return {};
    if (text.find('\0') != std::string::npos) Bad(key, "a path without a NUL byte");
    std::filesystem::path p(text);
    return p.is_absolute() ? p : (baseDir / p).lexically_normal();
}

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

}  // namespace

CClientConfig CClientConfig::Load(const std::filesystem::path& file) {
    std::error_code ec;
    const std::uintmax_t size = std::filesystem::file_size(file, ec);
    if (!ec && size > kMaxFileBytes)
        throw engine::IOError(fmt::format("configuration file {} is {} bytes; at most {} are read", file.string(),
                                          size, kMaxFileBytes));
    std::ifstream in(file, std::ios::binary);
    if (!in) throw engine::IOError("configuration file cannot be read: " + file.string());
    std::ostringstream text;
    text << in.rdbuf();
    if (in.bad()) throw engine::IOError("configuration file cannot be read: " + file.string());
    return Parse(text.str(), file.parent_path());
}

CClientConfig CClientConfig::Parse(std::string_view jsonText, const std::filesystem::path& baseDir) {
    // A byte-order mark that an editor put before the text is not part of it.
    if (jsonText.starts_with(kByteOrderMark)) jsonText.remove_prefix(kByteOrderMark.size());
    boost::system::error_code ec;
    json::value root = json::parse(jsonText, ec);
    if (ec) throw engine::FormatError("configuration is not valid JSON: " + ec.message());
    if (!root.is_object()) Bad("the configuration", "an object");
    const json::object& o = root.get_object();

    CClientConfig config;
    ReadString(o, "bundleBaseAddress", config.bundleBaseAddress, "");
    config.dataFolder = ReadPath(o, "dataFolder", baseDir);
    config.credentialFile = ReadPath(o, "credentialFile", baseDir);
    ReadBool(o, "bundleBaseFromStart", config.bundleBaseFromStart, "");
    ReadBool(o, "debug", config.debug, "");
    ReadBool(o, "loggerDisplay", config.loggerDisplay, "");
    ReadString(o, "developerHost", config.developerHost, "");
    ReadString(o, "analyticsKey", config.analyticsKey, "");
    ReadSeconds(o, "connectTimeoutSeconds", config.connectTimeoutSeconds, "");
    ReadDownloadLimits(o, config.downloads);
    ReadPayments(o, config.payments);

    if (const json::object* section = Section(o, "log")) {
        const json::object& l = *section;
        ReadBool(l, "network", config.log.network, "log.");
        ReadBool(l, "downloads", config.log.downloads, "log.");
        ReadBool(l, "sceneFlow", config.log.sceneFlow, "log.");
        ReadBool(l, "tables", config.log.tables, "log.");
        ReadBool(l, "resources", config.log.resources, "log.");
        ReadBool(l, "sound", config.log.sound, "log.");
        ReadBool(l, "guide", config.log.guide, "log.");
        ReadBool(l, "battle", config.log.battle, "log.");
        ReadString(l, "resourceFilter", config.log.resourceFilter, "log.");
    }
    if (const json::value* v = o.if_contains("developerServers")) {
        if (!v->is_array()) Bad("developerServers", "a list of host:port texts");
        for (const json::value& s : v->get_array()) {
            if (!s.is_string()) Bad("developerServers", "a list of host:port texts");
            config.developerServers.emplace_back(s.get_string());
        }
    }
    if (const json::object* secrets = Section(o, "secrets", "an object of texts")) {
        for (const auto& [key, value] : *secrets) {
            // The member's name only: its value must not reach a log line.
            if (!value.is_string()) Bad(fmt::format("secrets.{}", std::string_view(key)), "a text");
            config.secrets_[std::string(key)] = std::string(value.get_string());
        }
    }
    return config;
}

std::string_view CClientConfig::GetSecret(std::string_view name) const {
    auto it = secrets_.find(name);
    return it == secrets_.end() ? std::string_view{} : std::string_view(it->second);
}

bool CClientConfig::HasSecret(std::string_view name) const { return secrets_.find(name) != secrets_.end(); }

std::string CClientConfig::Describe() const {
    std::string names;
    for (const auto& [name, value] : secrets_) {
        if (!names.empty()) names += ", ";
        names += name;
        names += value.empty() ? " (empty)" : " (set)";
    }
    std::string servers;
    for (const auto& s : developerServers) {
        if (!servers.empty()) servers += ", ";
        servers += s;
    }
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
