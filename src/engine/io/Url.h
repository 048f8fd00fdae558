#pragma once
// Escaping of texts for addresses and forms.

#include <string>
#include <string_view>

namespace engine::Url {

// Form style (application/x-www-form-urlencoded) over the text's UTF-8
// bytes: letters, digits and "*-._" stay, a space becomes '+', every other
// byte becomes %XX with upper-case digits.
std::string EscapeURL(std::string_view text);
// The reverse: '+' is a space and %XX (either case) a byte; a '%' that does
// not start two hexadecimal digits stays as it is. The bytes are read as
// UTF-8, ill-formed sequences becoming U+FFFD.
std::string UnEscapeURL(std::string_view text);

// RFC 3986 percent-encoding of the UTF-8 bytes: only the unreserved
// characters (letters, digits, "-._~") stay; %XX has upper-case digits.
std::string PercentEncode(std::string_view text);

// Escaping of a whole address: the unreserved characters, the reserved ones
// (";/?:@&=+$,#[]") and the marks "!*'()" stay; every other byte, a '%'
// included, becomes %XX with upper-case digits.
std::string EscapeUriString(std::string_view text);

}  // namespace engine::Url
