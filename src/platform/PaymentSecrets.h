#pragma once
// The names under which the configuration's secrets hold the payment keys
// and signing texts. Their values are used only inside signing and never
// logged, shown or stored.

#include <string_view>

namespace PaymentSecrets {

// The base64 body of the merchant's PKCS#8 RSA private key.
inline constexpr std::string_view kAlipayPrivateKey = "alipayPrivateKey";
// The WeChat Pay merchant API key.
inline constexpr std::string_view kWeChatMerchantKey = "wechatMerchantKey";
// What the second prepay path appends to every text it signs.
inline constexpr std::string_view kWeChatSigningSuffix = "wechatSigningSuffix";
// The text shared with the game's web service that signs the shop page.
inline constexpr std::string_view kShopPageSigningText = "shopPageSigningText";

}  // namespace PaymentSecrets
