#pragma once
// Signs web requests with OAuth 1.0 HMAC-SHA1: gathers the request's query
// parameters and the protocol parameters, sorts them, builds the signature
// base string and signs it; also makes timestamps and nonces. Texts are
// UTF-8: they are percent-encoded and hashed as UTF-8 bytes, and parameters
// sort by their bytes, as the standard asks.

#include <cstdint>
#include <functional>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "engine/objects/Errors.h"

// A required argument was empty.
class ArgumentNullError : public engine::ArgumentError {
public:
    using engine::ArgumentError::ArgumentError;
    const char* TypeName() const noexcept override { return "ArgumentNullError"; }
};

class NotImplementedError : public engine::EngineError {
public:
    using engine::EngineError::EngineError;
    const char* TypeName() const noexcept override { return "NotImplementedError"; }
};

// One request parameter; read-only once made.
struct TQueryParameter {
    TQueryParameter(std::string name, std::string value) : Name(std::move(name)), Value(std::move(value)) {}
    std::string Name;
    std::string Value;
    bool operator==(const TQueryParameter&) const = default;
};

// Orders parameters by name, then by value, byte by byte.
struct CQueryParameterComparer {
    bool operator()(const TQueryParameter& a, const TQueryParameter& b) const;
};

// The parts of a request address the signature reads.
struct TRequestUri {
    std::string scheme;  // lower case
    std::string host;
    std::int32_t port = 0;
    std::string path;   // the absolute path, "/" when the address has none
    std::string query;  // with its leading '?', empty when there is none

    // "scheme://host[:port][/path][?query]"; the port defaults to the
    // scheme's (80 for http, 443 for https). Throws ArgumentError otherwise.
    static TRequestUri Parse(std::string_view address);
};

class COAuthSigner {
public:
    // A digest of the data, raw bytes.
    using HashAlgorithm = std::function<std::string(std::string_view data)>;

    static constexpr std::string_view kConsumerKeyName = "oauth_consumer_key";
    static constexpr std::string_view kTokenName = "oauth_token";
    static constexpr std::string_view kSignatureMethodName = "oauth_signature_method";
    static constexpr std::string_view kTimestampName = "oauth_timestamp";
    static constexpr std::string_view kNonceName = "oauth_nonce";
    static constexpr std::string_view kVersionName = "oauth_version";
    static constexpr std::string_view kHmacSha1MethodName = "HMAC-SHA1";
    static constexpr std::string_view kVersionValue = "1.0";
    static constexpr std::string_view kProtocolPrefix = "oauth_";
    static constexpr std::string_view kUnreservedChars =
        "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789-_.~";
    static constexpr std::string_view kUnknownSignatureType = "Unknown signature type";
    static constexpr std::int32_t kNonceMin = 123400;
    static constexpr std::int32_t kNonceEnd = 9999999;

    enum ESignatureType : std::int32_t { HMACSHA1 = 0, PLAINTEXT = 1, RSASHA1 = 2 };

    COAuthSigner();

    // An HMAC-SHA1 keyed with the key's bytes.
    static HashAlgorithm HmacSha1(std::string key);
    // The base64 of the algorithm's digest of the data's UTF-8 bytes.
    static std::string ComputeHash(const HashAlgorithm& algorithm, std::string_view data);
    // The query's pairs in order, protocol parameters left out.
    static std::vector<TQueryParameter> GetQueryParameters(std::string_view query);
    // RFC 3986 percent-encoding of the UTF-8 bytes, upper-case hexadecimal.
    static std::string UrlEncode(std::string_view text);
    static std::string NormalizeRequestParameters(const std::vector<TQueryParameter>& parameters);

    std::string GenerateSignatureBase(const TRequestUri& url, std::string_view consumerKey, std::string_view token,
                                      std::string_view tokenSecret, std::string_view httpMethod,
                                      std::string_view timeStamp, std::string_view nonce,
                                      std::string_view signatureType, std::optional<std::string>& normalizedUrl,
                                      std::optional<std::string>& normalizedRequestParameters) const;
    static std::string GenerateSignatureUsingHash(std::string_view signatureBase, const HashAlgorithm& hash);
    std::string GenerateSignature(const TRequestUri& url, std::string_view consumerKey,
                                  std::string_view consumerSecret, std::string_view token,
                                  std::string_view tokenSecret, std::string_view httpMethod,
                                  std::string_view timeStamp, std::string_view nonce,
                                  std::optional<std::string>& normalizedUrl,
                                  std::optional<std::string>& normalizedRequestParameters) const;
    std::string GenerateSignature(const TRequestUri& url, std::string_view consumerKey,
                                  std::string_view consumerSecret, std::string_view token,
                                  std::string_view tokenSecret, std::string_view httpMethod,
                                  std::string_view timeStamp, std::string_view nonce, std::int32_t signatureType,
                                  std::optional<std::string>& normalizedUrl,
                                  std::optional<std::string>& normalizedRequestParameters) const;

    // Whole seconds since 1970-01-01 UTC, rounded half to even.
    static std::string GenerateTimeStamp();
    // A number in [kNonceMin, kNonceEnd).
    std::string GenerateNonce();

private:
    bool includeVersion_ = false;
    std::mt19937 random_;
};
