/*
 * Turns the account identity into ready texts for signed requests and produces MD5 digests in
 * upper case.
 */
#include "services/CSignedWebRequest.h"

#include <cctype>

#include "engine/lib/Crypto.h"

ENGINE_REGISTER(CSignedWebRequest);

void CSignedWebRequest::SetIdentity(std::string_view accountId, std::uint16_t value) {
    accountParam_ = accountId;
    // For 1234 the two texts are "12" and "1234"; below 100 the first is "0".
    valueHundredsText_ = std::to_string(value / 100);
    valueText_ = std::to_string(value);
}

std::string CSignedWebRequest::Md5Hex(std::string_view text) {
    std::string digest = engine::Crypto::Md5Hex(text);
    for (char& c : digest) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return digest;
}
