#pragma once
// RSA keys made for a test, in the forms the payment bridge takes and the
// payment service checks with: the PKCS#8 body (base64, no PEM lines) and a
// verification of an RSA-SHA1 signature with the matching public key.

#include <openssl/bio.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/rsa.h>

#include <memory>
#include <string>
#include <string_view>

namespace test_keys {

struct TKey {
    std::shared_ptr<EVP_PKEY> key;
    std::string body;  // the PKCS#8 PEM without header, footer and line breaks
};

inline TKey MakeRsaKey(unsigned bits) {
    TKey out;
    out.key.reset(EVP_RSA_gen(bits), EVP_PKEY_free);
    std::unique_ptr<BIO, decltype(&BIO_free)> bio(BIO_new(BIO_s_mem()), BIO_free);
    PEM_write_bio_PrivateKey(bio.get(), out.key.get(), nullptr, nullptr, 0, nullptr, nullptr);
    char* data = nullptr;
    const long size = BIO_get_mem_data(bio.get(), &data);
    std::string pem(data, static_cast<std::size_t>(size));
    for (std::string_view line : {std::string_view("-----BEGIN PRIVATE KEY-----"), std::string_view("-----END PRIVATE KEY-----")})
        pem.erase(pem.find(line), line.size());
    for (const char c : pem)
        if (c != '\n' && c != '\r') out.body += c;
    return out;
}

// The service's check: the signature over the exact bytes with the public key.
inline bool Verifies(const TKey& key, std::string_view message, std::string_view signature) {
    std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> md(EVP_MD_CTX_new(), EVP_MD_CTX_free);
    if (EVP_DigestVerifyInit(md.get(), nullptr, EVP_sha1(), nullptr, key.key.get()) != 1) return false;
    return EVP_DigestVerify(md.get(), reinterpret_cast<const unsigned char*>(signature.data()), signature.size(),
                            reinterpret_cast<const unsigned char*>(message.data()), message.size()) == 1;
}

}  // namespace test_keys
