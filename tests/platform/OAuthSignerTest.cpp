// The OAuth 1.0 signer: the standard's published GET example, the query
// split, the address normalisation, the key, UTF-8 percent-encoding and the
// byte order of the parameters.

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>

#include "engine/lib/Crypto.h"
#include "platform/COAuthSigner.h"

namespace {

// RFC 5849, section 1.2: the photo request signed with the client's and the
// token's secrets.
constexpr const char* kExampleUrl = "http://photos.example.net/photos?file=vacation.jpg&size=original";
constexpr const char* kExampleBase =
    "GET&http%3A%2F%2Fphotos.example.net%2Fphotos&file%3Dvacation.jpg%26oauth_consumer_key%3Ddpf43f3p2l4k3l03%26"
    "oauth_nonce%3DchapoH%26oauth_signature_method%3DHMAC-SHA1%26oauth_timestamp%3D137131202%26oauth_token%3D"
    "nnch734d00sl2jdk%26size%3Doriginal";

}  // namespace

TEST(OAuthSignerTest, SignsTheStandardsPublishedExample) {
    COAuthSigner signer;
    std::optional<std::string> url, parameters;
    const TRequestUri uri = TRequestUri::Parse(kExampleUrl);
    EXPECT_EQ(signer.GenerateSignatureBase(uri, "dpf43f3p2l4k3l03", "nnch734d00sl2jdk", "pfkkdhi9sl3r4s00", "get",
                                           "137131202", "chapoH", COAuthSigner::kHmacSha1MethodName, url, parameters),
              kExampleBase);
    EXPECT_EQ(url, "http://photos.example.net/photos");
    EXPECT_EQ(parameters,
              "file=vacation.jpg&oauth_consumer_key=dpf43f3p2l4k3l03&oauth_nonce=chapoH&oauth_signature_method=HMAC-"
              "SHA1&oauth_timestamp=137131202&oauth_token=nnch734d00sl2jdk&size=original");
    EXPECT_EQ(signer.GenerateSignature(uri, "dpf43f3p2l4k3l03", "kd94hf93k423kf44", "nnch734d00sl2jdk",
                                       "pfkkdhi9sl3r4s00", "GET", "137131202", "chapoH", url, parameters),
              "MdpQcU8iPSUjWoN/UDMsK2sui9I=");
}

TEST(OAuthSignerTest, QueryPiecesSplitIntoPairsWithoutProtocolParameters) {
    const auto pairs = COAuthSigner::GetQueryParameters("?a=1&b&&oauth_token=x&c=2=3");
    const std::vector<TQueryParameter> expected{{"a", "1"}, {"b", ""}, {"c", "2"}};
    EXPECT_EQ(pairs, expected);
    EXPECT_TRUE(COAuthSigner::GetQueryParameters("").empty());
    EXPECT_TRUE(COAuthSigner::GetQueryParameters("?").empty());
}

TEST(OAuthSignerTest, TheNormalizedAddressKeepsOnlyANonDefaultPort) {
    struct TCase {
        const char* address;
        const char* normalized;
    };
    const TCase cases[] = {{"http://h.example:80/p", "http://h.example/p"},
                           {"https://h.example:443/p", "https://h.example/p"},
                           {"http://h.example:8080/p", "http://h.example:8080/p"},
                           {"https://h.example:80/p", "https://h.example:80/p"},
                           {"HTTP://H.Example", "http://h.example/"}};
    COAuthSigner signer;
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.address);
        std::optional<std::string> url, parameters;
        signer.GenerateSignatureBase(TRequestUri::Parse(c.address), "key", "", "", "GET", "1", "2",
                                     COAuthSigner::kHmacSha1MethodName, url, parameters);
        EXPECT_EQ(url, c.normalized);
    }
}

TEST(OAuthSignerTest, AnEmptyTokenAddsNoTokenAndAnEmptySecretLeavesTheKeyEndingInAmpersand) {
    COAuthSigner signer;
    std::optional<std::string> url, parameters;
    const TRequestUri uri = TRequestUri::Parse("http://h.example/p");
    signer.GenerateSignatureBase(uri, "key", "", "", "GET", "1", "2", COAuthSigner::kHmacSha1MethodName, url,
                                 parameters);
    EXPECT_EQ(parameters->find("oauth_token"), std::string::npos);
    const std::string base = signer.GenerateSignatureBase(uri, "key", "", "", "GET", "1", "2",
                                                          COAuthSigner::kHmacSha1MethodName, url, parameters);
    EXPECT_EQ(signer.GenerateSignature(uri, "key", "se cret", "", "", "GET", "1", "2", url, parameters),
              engine::Crypto::Base64Encode(engine::Crypto::HmacSha1("se%20cret&", base)));
}

TEST(OAuthSignerTest, PercentEncodingUsesUpperCaseHexOfTheUtf8Bytes) {
    struct TCase {
        const char* text;
        const char* encoded;
    };
    const TCase cases[] = {{"abcXYZ019-_.~", "abcXYZ019-_.~"},
                           {"a b&c=d/e", "a%20b%26c%3Dd%2Fe"},
                           {"\xC3\xA9", "%C3%A9"},              // é: two UTF-8 bytes
                           {"\xE2\x82\xAC", "%E2%82%AC"},      // €
                           {"\xF0\x9F\x98\x80", "%F0%9F%98%80"}};  // one character beyond 16 bits
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(COAuthSigner::UrlEncode(c.text), c.encoded);
    }
}

TEST(OAuthSignerTest, ParametersSortByTheirBytesNameFirst) {
    // Upper case before lower case, as in byte order; equal names by value.
    std::vector<TQueryParameter> list{{"b", "1"}, {"a", "2"}, {"B", "1"}, {"a", "10"}, {"A", "1"}};
    std::sort(list.begin(), list.end(), CQueryParameterComparer{});
    const std::vector<TQueryParameter> expected{{"A", "1"}, {"B", "1"}, {"a", "10"}, {"a", "2"}, {"b", "1"}};
    EXPECT_EQ(list, expected);
}

TEST(OAuthSignerTest, MissingArgumentsAndUnknownSignatureTypesFail) {
    COAuthSigner signer;
    std::optional<std::string> url = "kept", parameters = "kept";
    const TRequestUri uri = TRequestUri::Parse("http://h.example/p");
    EXPECT_THROW(signer.GenerateSignatureBase(uri, "", "", "", "GET", "1", "2", "HMAC-SHA1", url, parameters),
                 ArgumentNullError);
    EXPECT_THROW(signer.GenerateSignatureBase(uri, "k", "", "", "", "1", "2", "HMAC-SHA1", url, parameters),
                 ArgumentNullError);
    EXPECT_THROW(signer.GenerateSignatureBase(uri, "k", "", "", "GET", "1", "2", "", url, parameters),
                 ArgumentNullError);
    EXPECT_THROW(signer.GenerateSignature(uri, "k", "s", "", "", "GET", "1", "2", 2, url, parameters),
                 NotImplementedError);
    EXPECT_FALSE(url.has_value());
    EXPECT_THROW(signer.GenerateSignature(uri, "k", "s", "", "", "GET", "1", "2", 7, url, parameters),
                 engine::ArgumentError);
    EXPECT_THROW(COAuthSigner::ComputeHash(nullptr, "data"), ArgumentNullError);
    EXPECT_THROW(COAuthSigner::ComputeHash(COAuthSigner::HmacSha1("k"), ""), ArgumentNullError);
}

TEST(OAuthSignerTest, NoncesStayInTheirRangeAndTimestampsAreWholeSeconds) {
    COAuthSigner signer;
    for (int i = 0; i < 500; ++i) {
        const std::string nonce = signer.GenerateNonce();
        ASSERT_GE(nonce.size(), 6u);
        ASSERT_LE(nonce.size(), 7u);
        const long value = std::stol(nonce);
        ASSERT_GE(value, COAuthSigner::kNonceMin);
        ASSERT_LT(value, COAuthSigner::kNonceEnd);
    }
    const std::string stamp = COAuthSigner::GenerateTimeStamp();
    EXPECT_EQ(stamp.find_first_not_of("0123456789"), std::string::npos);
    EXPECT_GT(std::stoll(stamp), 1700000000LL);
}
