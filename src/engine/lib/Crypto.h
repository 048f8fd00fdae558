#pragma once
// Digests, HMAC, RSA signing and base64 over OpenSSL. Bytes in and out are
// std::string, one char per byte.

#include <string>
#include <string_view>

namespace engine::Crypto {

// 16 raw bytes.
std::string Md5(std::string_view data);
// 32 lower-case hexadecimal digits.
std::string Md5Hex(std::string_view data);
// 20 raw bytes.
std::string Sha1(std::string_view data);
std::string Sha1Hex(std::string_view data);
// 20 raw bytes.
std::string HmacSha1(std::string_view key, std::string_view data);

// PKCS#1 v1.5 signature over the SHA-1 digest of `data` with an unencrypted
// RSA private key in PEM form (PKCS#1 or PKCS#8). Throws ArgumentError when
// the text holds no usable RSA key.
std::string RsaSha1Sign(std::string_view pemPrivateKey, std::string_view data);

// The same signature without throwing: the outcome says why none was made.
// The signature takes the key's own size (any RSA key length).
enum class ERsaSignOutcome { Signed, NoKey, NotRsa, BadKey, Failed };
ERsaSignOutcome TryRsaSha1Sign(std::string_view pemPrivateKey, std::string_view data, std::string& signature);

// Overwrites the text's bytes (so a key leaves no copy in freed memory),
// then empties it.
void Wipe(std::string& text) noexcept;

// Standard alphabet with '=' padding and no line breaks.
std::string Base64Encode(std::string_view data);
// Throws FormatError on anything but padded standard base64.
std::string Base64Decode(std::string_view text);

// Lower-case hexadecimal digits of raw bytes.
std::string HexLower(std::string_view bytes);

}  // namespace engine::Crypto
