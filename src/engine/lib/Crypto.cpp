#include "engine/lib/Crypto.h"

#include <openssl/bio.h>
#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/crypto.h>
#include <openssl/pem.h>

#include <array>
#include <cstdint>
#include <limits>
#include <memory>

#include "engine/objects/Errors.h"

namespace engine::Crypto {

namespace {

struct BioFree {
    void operator()(BIO* b) const { BIO_free(b); }
};
struct KeyFree {
    void operator()(EVP_PKEY* k) const { EVP_PKEY_free(k); }
};
struct KeyCtxFree {
    void operator()(EVP_PKEY_CTX* c) const { EVP_PKEY_CTX_free(c); }
};
struct MdCtxFree {
    void operator()(EVP_MD_CTX* c) const { EVP_MD_CTX_free(c); }
};

// The oldest queued OpenSSL error as text, clearing the queue so it cannot
// be blamed on a later call.
std::string TakeOpenSslError() {
    unsigned long code = ERR_get_error();
    ERR_clear_error();
    if (code == 0)
        return "unknown error";
    std::array<char, 256> text{};
    ERR_error_string_n(code, text.data(), text.size());
    return text.data();
}

int CheckedLength(std::size_t size, const char* what) {
    if (size > static_cast<std::size_t>(std::numeric_limits<int>::max()))
        throw ArgumentError(std::string(what) + ": input too large");
    return static_cast<int>(size);
}

std::string Digest(std::string_view data, const EVP_MD* md, const char* what) {
    std::array<unsigned char, EVP_MAX_MD_SIZE> out{};
    unsigned int length = 0;
    if (EVP_Digest(data.data(), data.size(), out.data(), &length, md, nullptr) != 1)
        throw InvalidOperationError(std::string(what) + " failed: " + TakeOpenSslError());
    return std::string(reinterpret_cast<const char*>(out.data()), length);
}

// Never prompts for a pass phrase: an encrypted key simply does not load.
int NoPassphrase(char*, int, int, void*) {
    return 0;
}

// -1 for a character outside the standard alphabet.
constexpr std::array<signed char, 256> MakeBase64Table() {
    std::array<signed char, 256> table{};
    for (auto& v : table)
        v = -1;
    const char* alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    for (int i = 0; i < 64; ++i)
        table[static_cast<unsigned char>(alphabet[i])] = static_cast<signed char>(i);
    return table;
}
constexpr auto kBase64Table = MakeBase64Table();

bool IsBase64Space(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

}  // namespace

std::string HexLower(std::string_view bytes) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string out(bytes.size() * 2, '\0');
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        auto b = static_cast<unsigned char>(bytes[i]);
        out[2 * i] = kDigits[b >> 4];
        out[2 * i + 1] = kDigits[b & 0x0F];
    }
    return out;
}

std::string Md5(std::string_view data) {
    return Digest(data, EVP_md5(), "MD5");
}

std::string Md5Hex(std::string_view data) {
    return HexLower(Md5(data));
}

std::string Sha1(std::string_view data) {
    return Digest(data, EVP_sha1(), "SHA-1");
}

std::string Sha1Hex(std::string_view data) {
    return HexLower(Sha1(data));
}

std::string HmacSha1(std::string_view key, std::string_view data) {
    std::array<unsigned char, EVP_MAX_MD_SIZE> out{};
    std::size_t length = 0;
    // An empty key is valid HMAC; OpenSSL wants a non-null pointer for it.
    static const unsigned char kEmpty = 0;
    const void* keyBytes = key.empty() ? &kEmpty : static_cast<const void*>(key.data());
    if (!EVP_Q_mac(nullptr, "HMAC", nullptr, "SHA1", nullptr, keyBytes, key.size(),
                   reinterpret_cast<const unsigned char*>(data.data()), data.size(), out.data(), out.size(),
                   &length))
        throw InvalidOperationError("HMAC-SHA1 failed: " + TakeOpenSslError());
    return std::string(reinterpret_cast<const char*>(out.data()), length);
}

ERsaSignOutcome TryRsaSha1Sign(std::string_view pemPrivateKey, std::string_view data, std::string& signature) {
    signature.clear();
    if (pemPrivateKey.size() > static_cast<std::size_t>(std::numeric_limits<int>::max())) return ERsaSignOutcome::NoKey;
    std::unique_ptr<BIO, BioFree> bio(BIO_new_mem_buf(pemPrivateKey.data(), static_cast<int>(pemPrivateKey.size())));
    if (!bio) return ERsaSignOutcome::Failed;
    std::unique_ptr<EVP_PKEY, KeyFree> key(PEM_read_bio_PrivateKey(bio.get(), nullptr, NoPassphrase, nullptr));
    if (!key) {
        ERR_clear_error();
        return ERsaSignOutcome::NoKey;
    }
    if (!EVP_PKEY_is_a(key.get(), "RSA")) return ERsaSignOutcome::NotRsa;
    std::unique_ptr<EVP_PKEY_CTX, KeyCtxFree> check(EVP_PKEY_CTX_new_from_pkey(nullptr, key.get(), nullptr));
    if (!check || EVP_PKEY_check(check.get()) != 1) {
        ERR_clear_error();
        return ERsaSignOutcome::BadKey;
    }
    std::unique_ptr<EVP_MD_CTX, MdCtxFree> md(EVP_MD_CTX_new());
    std::size_t length = 0;
    const auto* bytes = reinterpret_cast<const unsigned char*>(data.data());
    if (!md || EVP_DigestSignInit(md.get(), nullptr, EVP_sha1(), nullptr, key.get()) != 1 ||
        EVP_DigestSign(md.get(), nullptr, &length, bytes, data.size()) != 1) {
        ERR_clear_error();
        return ERsaSignOutcome::Failed;
    }
    signature.assign(length, '\0');
    if (EVP_DigestSign(md.get(), reinterpret_cast<unsigned char*>(signature.data()), &length, bytes, data.size()) !=
        1) {
        ERR_clear_error();
        signature.clear();
        return ERsaSignOutcome::Failed;
    }
    signature.resize(length);
    return ERsaSignOutcome::Signed;
}

std::string RsaSha1Sign(std::string_view pemPrivateKey, std::string_view data) {
    CheckedLength(pemPrivateKey.size(), "RsaSha1Sign");
    std::string signature;
    switch (TryRsaSha1Sign(pemPrivateKey, data, signature)) {
        case ERsaSignOutcome::Signed:
            return signature;
        case ERsaSignOutcome::NoKey:
            throw ArgumentError("RsaSha1Sign: the text holds no readable private key");
        case ERsaSignOutcome::NotRsa:
            throw ArgumentError("RsaSha1Sign: the private key is not an RSA key");
        case ERsaSignOutcome::BadKey:
            throw ArgumentError("RsaSha1Sign: the RSA key is inconsistent");
        case ERsaSignOutcome::Failed:
            break;
    }
    throw InvalidOperationError("RsaSha1Sign: the signature failed");
}

void Wipe(std::string& text) noexcept {
    if (!text.empty()) OPENSSL_cleanse(text.data(), text.size());
    text.clear();
}

std::string Base64Encode(std::string_view data) {
    std::string out(4 * ((data.size() + 2) / 3), '\0');
    int written = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()),
                                  reinterpret_cast<const unsigned char*>(data.data()),
                                  CheckedLength(data.size(), "Base64Encode"));
    out.resize(static_cast<std::size_t>(written));
    return out;
}

std::string Base64Decode(std::string_view text) {
    // Spaces and line breaks may stand anywhere, as in wrapped key texts.
    std::string out;
    out.reserve(text.size() / 4 * 3);
    std::uint32_t group = 0;
    int inGroup = 0;
    int padding = 0;
    for (char c : text) {
        if (IsBase64Space(c))
            continue;
        if (c == '=') {
            // Padding only fills the last one or two places of a group.
            if (inGroup < 2 || ++padding > 2)
                throw FormatError("Base64Decode: misplaced padding");
            ++inGroup;
        } else {
            int value = kBase64Table[static_cast<unsigned char>(c)];
            if (value < 0)
                throw FormatError("Base64Decode: a character outside the base64 alphabet");
            if (padding > 0)
                throw FormatError("Base64Decode: data after the padding");
            group = (group << 6) | static_cast<std::uint32_t>(value);
            ++inGroup;
        }
        if (inGroup == 4) {
            group <<= 6 * padding;
            out.push_back(static_cast<char>((group >> 16) & 0xFF));
            if (padding < 2)
                out.push_back(static_cast<char>((group >> 8) & 0xFF));
            if (padding < 1)
                out.push_back(static_cast<char>(group & 0xFF));
            group = 0;
            inGroup = 0;
            if (padding > 0)
                padding = 3;  // marks the end: nothing may follow a padded group
        }
    }
    if (inGroup != 0)
        throw FormatError("Base64Decode: the text length is not a multiple of four");
    return out;
}

}  // namespace engine::Crypto
