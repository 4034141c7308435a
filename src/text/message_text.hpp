// How a message of the companion programs shows a value from the data: as
// it is, but for each control character and each byte that is no part of a
// UTF-8 character, which stand as \xNN (two capital hexadecimal digits a
// byte), so that the message is one line of text that shows the value
// whole, NUL bytes included. The one way either program shows a byte.
#pragma once

#include <string>
#include <string_view>

namespace wlm::text {

// `text` with each control character (Cc, Cf, Zl, Zp) and ill-formed byte
// shown as \xNN.
std::string escaped(std::string_view text);

// escaped(text) between double quotes.
std::string quoted_value(std::string_view text);

}  // namespace wlm::text
