// The remembered texts go to the preferences as Mac OS Roman text: every byte is read as one
// character of that encoding, so any byte string (a UTF-8 path included) comes back unchanged.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace qrv {

// Each byte as its Mac OS Roman character, the result in UTF-8. Byte 0 becomes U+0000.
std::string macRomanToUtf8(std::string_view bytes);

// The reverse: writes the bytes and a terminator into out (room bytes). Refuses, leaving out
// untouched, UTF-8 that is malformed, holds U+0000 or a character outside Mac OS Roman, or whose
// bytes and terminator do not fit: a shortened path could name another file.
bool utf8ToMacRoman(std::string_view utf8, char* out, std::size_t room);

}  // namespace qrv
