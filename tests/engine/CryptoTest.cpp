#include <gtest/gtest.h>

#include <string>

#include "engine/lib/Crypto.h"
#include "engine/objects/Errors.h"

namespace engine {
namespace {

using Crypto::HexLower;

std::string Repeat(char c, std::size_t n) {
    return std::string(n, c);
}

TEST(Crypto, DigestsMatchTheStandardVectors) {
    // RFC 1321 and FIPS 180 test vectors.
    const struct {
        std::string input;
        const char* md5;
        const char* sha1;
    } cases[] = {
        {"", "d41d8cd98f00b204e9800998ecf8427e", "da39a3ee5e6b4b0d3255bfef95601890afd80709"},
        {"abc", "900150983cd24fb0d6963f7d28e17f72", "a9993e364706816aba3e25717850c26c9cd0d89d"},
        {"message digest", "f96b697d7cb7938d525a2f31aaf161d0", "c12252ceda8be8994d5fa0290a47231c1d16aae3"},
        {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq", "8215ef0796a20bcaaae116d3876c664a",
         "84983e441c3bd26ebaae4aa1f95129e5e54670f1"},
        {Repeat('a', 1000000), "7707d6ae4e027c70eea2a935c2296f21", "34aa973cd4c4daa4f61eeb2bdbad27316534016f"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.input.substr(0, 20));
        EXPECT_EQ(Crypto::Md5Hex(c.input), c.md5);
        EXPECT_EQ(Crypto::Md5(c.input).size(), 16u);
        EXPECT_EQ(HexLower(Crypto::Md5(c.input)), c.md5);
        EXPECT_EQ(Crypto::Sha1Hex(c.input), c.sha1);
        EXPECT_EQ(Crypto::Sha1(c.input).size(), 20u);
    }
}

TEST(Crypto, HmacSha1MatchesRfc2202) {
    const struct {
        std::string key;
        std::string data;
        const char* mac;
    } cases[] = {
        {Repeat('\x0b', 20), "Hi There", "b617318655057264e28bc0b6fb378c8ef146be00"},
        {"Jefe", "what do ya want for nothing?", "effcdf6ae5eb2fa2d27416d5f184df9c259a7c79"},
        {Repeat('\xaa', 20), Repeat('\xdd', 50), "125d7342b9ac11cd91a39af48aa17b4f63f175d3"},
        {Repeat('\xaa', 80), "Test Using Larger Than Block-Size Key - Hash Key First",
         "aa4ae5e15272d00e95705637ce8a3b55ed402112"},
        // An empty key is allowed; OAuth signs with "consumer secret&".
        {"", "", "fbdb1d1b18aa6c08324b7d64b71fb76370690e1d"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.data);
        EXPECT_EQ(HexLower(Crypto::HmacSha1(c.key, c.data)), c.mac);
    }
}

// A throwaway 1024-bit key made for this test alone, in both PEM forms; the
// signature was made with the OpenSSL command line ("openssl dgst -sha1
// -sign"). PKCS#1 v1.5 signing is deterministic, so the bytes must match.
constexpr const char* kPkcs8Key = R"(-----BEGIN PRIVATE KEY-----
MIICdgIBADANBgkqhkiG9w0BAQEFAASCAmAwggJcAgEAAoGBALLEaW6QoESKCs9s
yhrUvpt1sWLbfL4kvl5WPVN+sHoEsiMqgIBfRlkTS7ckDnXbzb+/crJolpcWRUoP
RyY+YNJegE00zZDCWWb+oONdLdM5VRXtXvjzxp9Orq30xI17vvAzTSS/+PSF9+tj
H1i7gxyavSI/FV6swSVrpSZ2szlDAgMBAAECgYAqZEMwMeGffzCjEYQ3qp1slhMz
gyLooCP4kPDH/PHybWykxC5mwrEW7Gl3C3jWYAJBZy/WuNCFEYXq0wanPgGNW9x4
I/BE5SwY8m0ppr/iEyHkTHJS0a4K9KIcHBLOYUIge+7yNOWDjk9Nxb/7GjMrjh3u
sUgitR7wLegcOPRqgQJBANlr23raYLiF0U6NoAV2TBACnklcnGscphORPfV4t8Ge
eQQyaKx0I+Gl92J03QyYUjhmjL/XOqKm0jajdcFiWEECQQDSfLtiijG+h9NRyNa5
W3+qiI5eAdBA5TLKlwJaV2hZJP/wLBP1vbQp6jUmksgUe4GJqqm9AE2QA5q7w4mE
3BCDAkAU3gc4qVDzJNTL50feflYai0XJ4LuahCtkYWJC9w0b5ivTPUtSkesHszgl
GPZGSTBK/XywxOV5yu0OFW4t21SBAkBxiOIyVsRaNz1fAewAc0A7pgjU4DmKp5Zr
/GRCgp9AZlq/G6dwh/DkIvakZcwScEQBE9MWpVEw+yC9Ys2Mon8tAkEApqBqfpdc
dKuYaBmhUUxcfu5DMdhtWL8cddmV616dWJd94t9N510i8bh3JXsawDqv/V/HHQ2+
SHFhBz+BDn6UFw==
-----END PRIVATE KEY-----
)";

constexpr const char* kPkcs1Key = R"(-----BEGIN RSA PRIVATE KEY-----
MIICXAIBAAKBgQCyxGlukKBEigrPbMoa1L6bdbFi23y+JL5eVj1TfrB6BLIjKoCA
X0ZZE0u3JA51282/v3KyaJaXFkVKD0cmPmDSXoBNNM2Qwllm/qDjXS3TOVUV7V74
88afTq6t9MSNe77wM00kv/j0hffrYx9Yu4Mcmr0iPxVerMEla6UmdrM5QwIDAQAB
AoGAKmRDMDHhn38woxGEN6qdbJYTM4Mi6KAj+JDwx/zx8m1spMQuZsKxFuxpdwt4
1mACQWcv1rjQhRGF6tMGpz4BjVvceCPwROUsGPJtKaa/4hMh5ExyUtGuCvSiHBwS
zmFCIHvu8jTlg45PTcW/+xozK44d7rFIIrUe8C3oHDj0aoECQQDZa9t62mC4hdFO
jaAFdkwQAp5JXJxrHKYTkT31eLfBnnkEMmisdCPhpfdidN0MmFI4Zoy/1zqiptI2
o3XBYlhBAkEA0ny7YooxvofTUcjWuVt/qoiOXgHQQOUyypcCWldoWST/8CwT9b20
Keo1JpLIFHuBiaqpvQBNkAOau8OJhNwQgwJAFN4HOKlQ8yTUy+dH3n5WGotFyeC7
moQrZGFiQvcNG+Yr0z1LUpHrB7M4JRj2RkkwSv18sMTlecrtDhVuLdtUgQJAcYji
MlbEWjc9XwHsAHNAO6YI1OA5iqeWa/xkQoKfQGZavxuncIfw5CL2pGXMEnBEARPT
FqVRMPsgvWLNjKJ/LQJBAKagan6XXHSrmGgZoVFMXH7uQzHYbVi/HHXZletenViX
feLfTeddIvG4dyV7GsA6r/1fxx0NvkhxYQc/gQ5+lBc=
-----END RSA PRIVATE KEY-----
)";

constexpr const char* kEcKey = R"(-----BEGIN PRIVATE KEY-----
MIGHAgEAMBMGByqGSM49AgEGCCqGSM49AwEHBG0wawIBAQQgVzsEsecoZlNf3g6l
Aec/vvPvXltmnqJkFm50Ht55WFOhRANCAASPTKJxX3T7kdzynPemWWkua54dakBI
IfJD2dScpsCrZJ/DhsSPmPahlYTPFc2JHVukRPjwadcdoBKD1KmJ9NQb
-----END PRIVATE KEY-----
)";

TEST(Crypto, RsaSha1SignGivesTheKnownSignature) {
    const struct {
        const char* name;
        const char* key;
        std::string data;
        const char* signature;
    } cases[] = {
        {"PKCS#8", kPkcs8Key, R"(partner="2088"&seller_id="shop")",
         "005051d5a1ac8e3663d65e5469a841fa871daa64ae33deae45b04b2ec26eff860b0525165473781a1f685bbe542c09ad"
         "a141a285a53f849ccc87384ea931819b973a181d7192253b43a035380896ef0fa5d8822181ffc1c15e88a7a9095a9f2b"
         "851a9702ed832d07998cb4306d09b1e8c1dbf8686f756050c180f59c1bcdc1f6"},
        {"PKCS#1", kPkcs1Key, R"(partner="2088"&seller_id="shop")",
         "005051d5a1ac8e3663d65e5469a841fa871daa64ae33deae45b04b2ec26eff860b0525165473781a1f685bbe542c09ad"
         "a141a285a53f849ccc87384ea931819b973a181d7192253b43a035380896ef0fa5d8822181ffc1c15e88a7a9095a9f2b"
         "851a9702ed832d07998cb4306d09b1e8c1dbf8686f756050c180f59c1bcdc1f6"},
        {"empty message", kPkcs8Key, "",
         "a3fe862fa67753d7cb8cebde1ea8e74059951ce14ed45bc8a8375d8fe57c08c69f7da9b9628e8337b0e6ab0fa3a887b5"
         "4d426a08756221faf4b6e9734ff796ed00e99dcb9016861570a1ee8e8f7f133f330eb25852c7de00b9fe612b170d0310"
         "cd920d79aecbcaffa9529444cfa0b3d879808ba970bd5303f45dead21bbdd64e"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::string signature = Crypto::RsaSha1Sign(c.key, c.data);
        EXPECT_EQ(signature.size(), 128u);
        EXPECT_EQ(HexLower(signature), c.signature);
    }
}

TEST(Crypto, RsaSha1SignRefusesTextsWithoutAnRsaKey) {
    const std::string pkcs8 = kPkcs8Key;
    const struct {
        const char* name;
        std::string key;
    } cases[] = {
        {"empty", ""},
        {"not PEM", "this is not a key"},
        {"cut short", pkcs8.substr(0, pkcs8.size() / 2)},
        {"a damaged body", pkcs8.substr(0, 100) + "!!!!" + pkcs8.substr(104)},
        {"an EC key", kEcKey},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_THROW(Crypto::RsaSha1Sign(c.key, "data"), ArgumentError);
    }
}

TEST(Crypto, Base64RoundTripsAndMatchesRfc4648) {
    const struct {
        std::string bytes;
        const char* text;
    } cases[] = {
        {"", ""}, {"f", "Zg=="}, {"fo", "Zm8="}, {"foo", "Zm9v"}, {"foob", "Zm9vYg=="},
        {"fooba", "Zm9vYmE="}, {"foobar", "Zm9vYmFy"}, {std::string("\0\xff\xfe", 3), "AP/+"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(Crypto::Base64Encode(c.bytes), c.text);
        EXPECT_EQ(Crypto::Base64Decode(c.text), c.bytes);
    }
    // Line breaks and spaces, as in a wrapped key body, are skipped.
    EXPECT_EQ(Crypto::Base64Decode("Zm9v\r\nYmFy\n"), "foobar");
    EXPECT_EQ(Crypto::Base64Decode(" Zm8= "), "fo");
}

TEST(Crypto, Base64DecodeRejectsBadText) {
    const char* cases[] = {"Zm9", "Zm9vY", "Zm=v", "Z===", "Zm9v=", "Zg==Zg==", "Zm9v!", "Zm9\x80"};
    for (const char* text : cases) {
        SCOPED_TRACE(text);
        EXPECT_THROW(Crypto::Base64Decode(text), FormatError);
    }
}

}  // namespace
}  // namespace engine
