#pragma once
// The hub's service for signed web requests: keeps the account identity the
// player information gives, which the signed requests carry, and makes their
// MD5 signatures. The purchase components live on its object.

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/objects/MonoBehaviour.h"

class CSignedWebRequest : public engine::MonoBehaviour {
    ENGINE_COMPONENT(CSignedWebRequest, engine::MonoBehaviour)
public:
    // Kept for later signed requests: the account text as the account
    // parameter, value / 100 (integer division) and value, both in decimal.
    void SetIdentity(std::string_view accountId, std::uint16_t value);

    const std::string& accountParam() const noexcept { return accountParam_; }
    const std::string& valueHundredsText() const noexcept { return valueHundredsText_; }
    const std::string& valueText() const noexcept { return valueText_; }

    // The MD5 digest of the text's UTF-8 bytes as 32 upper-case hexadecimal digits.
    static std::string Md5Hex(std::string_view text);

private:
    std::string accountParam_;
    std::string valueHundredsText_;
    std::string valueText_;
};
