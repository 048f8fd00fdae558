/*
 * Computes OAuth 1.0 signatures for web requests. A raw address goes through TRequestUri::Parse;
 * GenerateSignature then has GenerateSignatureBase merge the query with the protocol parameters,
 * sort them and build the base string, derives the key from the two secrets, and returns the
 * base64 of the keyed digest. The normalised address and parameters come back through the two
 * optional outputs. The signing methods are const or static; GenerateNonce alone changes the
 * signer, by advancing its random generator.
 */
#include "platform/COAuthSigner.h"

#include <algorithm>
#include <chrono>
#include <cmath>

#include "engine/lib/Crypto.h"

namespace {

bool IsUnreserved(char c) { return COAuthSigner::kUnreservedChars.find(c) != std::string_view::npos; }

// Maps ASCII letters only and ignores the locale, so the same text gives the same signature on
// every machine; other bytes pass through unchanged.
std::string ToUpper(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return out;
}

std::string ToLower(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return out;
}

}  // namespace

bool CQueryParameterComparer::operator()(const TQueryParameter& a, const TQueryParameter& b) const {
    // std::string compares as unsigned bytes: the standard's byte order.
    if (a.Name == b.Name) return a.Value < b.Value;
    return a.Name < b.Name;
}

TRequestUri TRequestUri::Parse(std::string_view address) {
    TRequestUri uri;
    const std::size_t schemeEnd = address.find("://");
    if (schemeEnd == std::string_view::npos || schemeEnd == 0)
        throw engine::ArgumentError("request address without a scheme");
    uri.scheme = ToLower(address.substr(0, schemeEnd));
    std::string_view rest = address.substr(schemeEnd + 3);
    const std::size_t authorityEnd = rest.find_first_of("/?");
    std::string_view authority = rest.substr(0, authorityEnd);
    rest = authorityEnd == std::string_view::npos ? std::string_view() : rest.substr(authorityEnd);
    const std::size_t colon = authority.find(':');
    uri.host = ToLower(authority.substr(0, colon));
    if (uri.host.empty()) throw engine::ArgumentError("request address without a host");
    if (colon != std::string_view::npos) {
        const std::string_view digits = authority.substr(colon + 1);
        // The limit of five digits keeps std::stoi in range: at most 99999 reaches it, and the
        // check below then rejects anything above 65535. A colon with no digits after it is an
        // error, not the default port.
        if (digits.empty() || digits.size() > 5 || digits.find_first_not_of("0123456789") != std::string_view::npos)
            throw engine::ArgumentError("request address with a bad port");
        uri.port = std::stoi(std::string(digits));
        if (uri.port > 65535) throw engine::ArgumentError("request address with a bad port");
    } else if (uri.scheme == "http") {
        uri.port = 80;
    } else if (uri.scheme == "https") {
        uri.port = 443;
    } else {
        // A scheme other than http and https has no default here, so its address must name a port.
        throw engine::ArgumentError("request address without a port for its scheme");
    }
    const std::size_t queryAt = rest.find('?');
    const std::string_view path = rest.substr(0, queryAt);
    uri.path = path.empty() ? std::string("/") : std::string(path);
    if (queryAt != std::string_view::npos) uri.query = std::string(rest.substr(queryAt));
    return uri;
}

COAuthSigner::COAuthSigner()
    : random_(static_cast<std::mt19937::result_type>(
          std::chrono::steady_clock::now().time_since_epoch().count())) {}

// The returned function owns its copy of the key, so it can outlive the caller's string.
COAuthSigner::HashAlgorithm COAuthSigner::HmacSha1(std::string key) {
    return [key = std::move(key)](std::string_view data) { return engine::Crypto::HmacSha1(key, data); };
}

// Throws when the algorithm is an empty function or the data is empty. An HMAC-SHA1 digest has 20
// bytes, so its base64 text has 28 characters.
std::string COAuthSigner::ComputeHash(const HashAlgorithm& algorithm, std::string_view data) {
    if (!algorithm) throw ArgumentNullError("hashAlgorithm");
    if (data.empty()) throw ArgumentNullError("data");
    return engine::Crypto::Base64Encode(algorithm(data));
}

// For example "?b=2&oauth_token=x&c" gives (b, 2) and (c, empty). Names and values are taken as
// they are written, without percent-decoding, and repeated names are all kept. Protocol parameters
// are dropped because GenerateSignatureBase adds its own, which would otherwise appear twice.
std::vector<TQueryParameter> COAuthSigner::GetQueryParameters(std::string_view query) {
    if (!query.empty() && query.front() == '?') query.remove_prefix(1);
    std::vector<TQueryParameter> result;
    if (query.empty()) return result;
    for (std::size_t at = 0; at <= query.size();) {
        const std::size_t amp = query.find('&', at);
        const std::string_view piece = query.substr(at, amp == std::string_view::npos ? std::string_view::npos : amp - at);
        // After the last piece the position moves past the end, which stops the loop. A trailing
        // '&' leaves it exactly at the end, giving one more, empty piece that is skipped.
        at = amp == std::string_view::npos ? query.size() + 1 : amp + 1;
        if (piece.empty() || piece.starts_with(kProtocolPrefix)) continue;
        const std::size_t eq = piece.find('=');
        if (eq == std::string_view::npos) {
            result.emplace_back(std::string(piece), std::string());
            continue;
        }
        // Split on every '=': the value is what lies between the first and the second.
        const std::string_view after = piece.substr(eq + 1);
        result.emplace_back(std::string(piece.substr(0, eq)), std::string(after.substr(0, after.find('='))));
    }
    return result;
}

// Works byte by byte, so a character of several bytes becomes several escapes: "a b" gives
// "a%20b", and an e with an acute accent, bytes C3 A9, gives "%C3%A9".
std::string COAuthSigner::UrlEncode(std::string_view text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        if (IsUnreserved(c)) {
            out.push_back(c);
            continue;
        }
        // A plain char may be signed; without the cast, a byte above 7F could shift to a negative
        // index into kHex.
        const auto byte = static_cast<unsigned char>(c);
        out.push_back('%');
        out.push_back(kHex[byte >> 4]);
        out.push_back(kHex[byte & 0x0F]);
    }
    return out;
}

// Joins the pairs in the order given and encodes nothing; the caller must have sorted them.
// GenerateSignatureBase encodes the joined text afterwards as a whole.
std::string COAuthSigner::NormalizeRequestParameters(const std::vector<TQueryParameter>& parameters) {
    std::string out;
    for (std::size_t i = 0; i < parameters.size(); ++i) {
        if (i > 0) out.push_back('&');
        out += parameters[i].Name;
        out.push_back('=');
        out += parameters[i].Value;
    }
    return out;
}

std::string COAuthSigner::GenerateSignatureBase(const TRequestUri& url, std::string_view consumerKey,
                                                std::string_view token, std::string_view /*tokenSecret*/,
                                                std::string_view httpMethod, std::string_view timeStamp,
                                                std::string_view nonce, std::string_view signatureType,
                                                std::optional<std::string>& normalizedUrl,
                                                std::optional<std::string>& normalizedRequestParameters) const {
    // These checks come before the outputs are reset, so a direct call that fails here leaves the
    // caller's values as they were.
    if (consumerKey.empty()) throw ArgumentNullError("consumerKey");
    if (httpMethod.empty()) throw ArgumentNullError("httpMethod");
    if (signatureType.empty()) throw ArgumentNullError("signatureType");
    normalizedUrl.reset();
    normalizedRequestParameters.reset();
    std::vector<TQueryParameter> parameters = GetQueryParameters(url.query);
    if (includeVersion_) parameters.emplace_back(std::string(kVersionName), std::string(kVersionValue));
    parameters.emplace_back(std::string(kNonceName), std::string(nonce));
    parameters.emplace_back(std::string(kTimestampName), std::string(timeStamp));
    parameters.emplace_back(std::string(kSignatureMethodName), std::string(signatureType));
    parameters.emplace_back(std::string(kConsumerKeyName), std::string(consumerKey));
    // A request without a token omits the parameter altogether instead of sending it empty, which
    // would change the signature.
    if (!token.empty()) parameters.emplace_back(std::string(kTokenName), std::string(token));
    // Sorting must wait until every parameter is in, because query and protocol parameters are
    // ordered as one list. The receiver sorts the same way, so the order in the address does not
    // matter.
    std::sort(parameters.begin(), parameters.end(), CQueryParameterComparer{});

    std::string address = url.scheme + "://" + url.host;
    if (!((url.scheme == "http" && url.port == 80) || (url.scheme == "https" && url.port == 443))) {
        address += ':';
        address += std::to_string(url.port);
    }
    address += url.path;
    normalizedUrl = address;
    normalizedRequestParameters = NormalizeRequestParameters(parameters);
    return ToUpper(httpMethod) + "&" + UrlEncode(*normalizedUrl) + "&" + UrlEncode(*normalizedRequestParameters);
}

std::string COAuthSigner::GenerateSignatureUsingHash(std::string_view signatureBase, const HashAlgorithm& hash) {
    return ComputeHash(hash, signatureBase);
}

std::string COAuthSigner::GenerateSignature(const TRequestUri& url, std::string_view consumerKey,
                                            std::string_view consumerSecret, std::string_view token,
                                            std::string_view tokenSecret, std::string_view httpMethod,
                                            std::string_view timeStamp, std::string_view nonce,
                                            std::optional<std::string>& normalizedUrl,
                                            std::optional<std::string>& normalizedRequestParameters) const {
    return GenerateSignature(url, consumerKey, consumerSecret, token, tokenSecret, httpMethod, timeStamp, nonce,
                             HMACSHA1, normalizedUrl, normalizedRequestParameters);
}

std::string COAuthSigner::GenerateSignature(const TRequestUri& url, std::string_view consumerKey,
                                            std::string_view consumerSecret, std::string_view token,
                                            std::string_view tokenSecret, std::string_view httpMethod,
                                            std::string_view timeStamp, std::string_view nonce,
                                            std::int32_t signatureType, std::optional<std::string>& normalizedUrl,
                                            std::optional<std::string>& normalizedRequestParameters) const {
    // Reset before the type is checked, so an unsupported type leaves both outputs empty. HMACSHA1
    // is the one type accepted; PLAINTEXT ends in the ArgumentError below.
    normalizedUrl.reset();
    normalizedRequestParameters.reset();
    if (signatureType == RSASHA1) throw NotImplementedError("RSA-SHA1 signatures");
    if (signatureType != HMACSHA1) throw engine::ArgumentError(std::string(kUnknownSignatureType) + ": signatureType");
    const std::string base = GenerateSignatureBase(url, consumerKey, token, tokenSecret, httpMethod, timeStamp, nonce,
                                                   kHmacSha1MethodName, normalizedUrl, normalizedRequestParameters);
    // The key never leaves this function.
    std::string key = UrlEncode(consumerSecret) + "&" + (tokenSecret.empty() ? std::string() : UrlEncode(tokenSecret));
    // The key has its '&' even without a token secret: a consumer secret "s" alone gives "s&". It
    // is moved into the algorithm, so the local string must not be read afterwards.
    return GenerateSignatureUsingHash(base, HmacSha1(std::move(key)));
}

// Uses the system clock because the receiver compares the value with real time. The rounding
// relies on the default floating-point mode, in which 10.5 gives 10 and 11.5 gives 12.
std::string COAuthSigner::GenerateTimeStamp() {
    const std::chrono::duration<double> since = std::chrono::system_clock::now().time_since_epoch();
    return std::to_string(static_cast<std::int64_t>(std::nearbyint(since.count())));
}

std::string COAuthSigner::GenerateNonce() {
    // The distribution includes both its bounds, hence the minus one: the largest nonce is
    // 9999998. Each draw changes random_, so threads sharing a signer must take turns.
    std::uniform_int_distribution<std::int32_t> pick(kNonceMin, kNonceEnd - 1);
    return std::to_string(pick(random_));
}
