/*
 * Converts text between Mac OS Roman and UTF-8, one Unicode character at a time. Each Roman byte
 * has a character, so that direction cannot be refused. The way back is strict: malformed UTF-8, a
 * NUL or a character without a Roman byte makes the whole conversion fail. Its result is gathered
 * in a separate string first, so the caller's buffer is untouched unless everything converts and
 * fits.
 */
#include "presets/macroman.h"

#include <array>
#include <cstdint>
#include <optional>

namespace qrv {

namespace {

// Apple's mapping of the bytes 0x80 to 0xFF (0xDB is the euro sign, 0xF0 the Apple logo in the
// private use area); 0x00 to 0x7F are ASCII.
constexpr std::array<char32_t, 128> kHigh = {
    0x00C4, 0x00C5, 0x00C7, 0x00C9, 0x00D1, 0x00D6, 0x00DC, 0x00E1,  // 80
    0x00E0, 0x00E2, 0x00E4, 0x00E3, 0x00E5, 0x00E7, 0x00E9, 0x00E8,  // 88
    0x00EA, 0x00EB, 0x00ED, 0x00EC, 0x00EE, 0x00EF, 0x00F1, 0x00F3,  // 90
    0x00F2, 0x00F4, 0x00F6, 0x00F5, 0x00FA, 0x00F9, 0x00FB, 0x00FC,  // 98
    0x2020, 0x00B0, 0x00A2, 0x00A3, 0x00A7, 0x2022, 0x00B6, 0x00DF,  // A0
    0x00AE, 0x00A9, 0x2122, 0x00B4, 0x00A8, 0x2260, 0x00C6, 0x00D8,  // A8
    0x221E, 0x00B1, 0x2264, 0x2265, 0x00A5, 0x00B5, 0x2202, 0x2211,  // B0
    0x220F, 0x03C0, 0x222B, 0x00AA, 0x00BA, 0x03A9, 0x00E6, 0x00F8,  // B8
    0x00BF, 0x00A1, 0x00AC, 0x221A, 0x0192, 0x2248, 0x2206, 0x00AB,  // C0
    0x00BB, 0x2026, 0x00A0, 0x00C0, 0x00C3, 0x00D5, 0x0152, 0x0153,  // C8
    0x2013, 0x2014, 0x201C, 0x201D, 0x2018, 0x2019, 0x00F7, 0x25CA,  // D0
    0x00FF, 0x0178, 0x2044, 0x20AC, 0x2039, 0x203A, 0xFB01, 0xFB02,  // D8
    0x2021, 0x00B7, 0x201A, 0x201E, 0x2030, 0x00C2, 0x00CA, 0x00C1,  // E0
    0x00CB, 0x00C8, 0x00CD, 0x00CE, 0x00CF, 0x00CC, 0x00D3, 0x00D4,  // E8
    0xF8FF, 0x00D2, 0x00DA, 0x00DB, 0x00D9, 0x0131, 0x02C6, 0x02DC,  // F0
    0x00AF, 0x02D8, 0x02D9, 0x02DA, 0x00B8, 0x02DD, 0x02DB, 0x02C7,  // F8
};

// The table begins at 0x80: byte 0xDB reads entry 0x5B, the euro sign 0x20AC.
char32_t toCharacter(unsigned char b) { return b < 0x80 ? b : kHigh[b - 0x80]; }

std::optional<unsigned char> toByte(char32_t c) {
  if (c < 0x80) return static_cast<unsigned char>(c);
  // Searches the same table backwards, so both directions agree: 0x00E9 is entry 14 and gives byte
  // 0x8E.
  for (std::size_t i = 0; i < kHigh.size(); ++i)
    if (kHigh[i] == c) return static_cast<unsigned char>(0x80 + i);
  return std::nullopt;
}

void appendUtf8(std::string& out, char32_t c) {
  auto put = [&](std::uint32_t b) { out.push_back(static_cast<char>(b)); };
  if (c < 0x80) {
    put(c);
  } else if (c < 0x800) {
    put(0xC0 | (c >> 6));
    put(0x80 | (c & 0x3F));
  } else {  // every Mac OS Roman character lies in the basic plane
    // The euro sign 0x20AC becomes E2 82 AC: its top 4 bits, then two groups of 6.
    put(0xE0 | (c >> 12));
    put(0x80 | ((c >> 6) & 0x3F));
    put(0x80 | (c & 0x3F));
  }
}

// Decodes one character at pos, strictly (no overlong forms, no surrogates); advances pos.
std::optional<char32_t> nextCharacter(std::string_view s, std::size_t& pos) {
  const auto lead = static_cast<unsigned char>(s[pos]);
  int extra = 0;
  char32_t c = 0;
  // The smallest character that needs the form's length. C0 AF would decode to 0x2F, below 0x80,
  // and is refused as overlong.
  char32_t least = 0;
  if (lead < 0x80) {
    ++pos;
    return lead;
  } else if ((lead & 0xE0) == 0xC0) {
    extra = 1, c = lead & 0x1F, least = 0x80;
  } else if ((lead & 0xF0) == 0xE0) {
    extra = 2, c = lead & 0x0F, least = 0x800;
  } else if ((lead & 0xF8) == 0xF0) {
    extra = 3, c = lead & 0x07, least = 0x10000;
  } else {
    // A continuation byte in first place, or a lead from 0xF8 up, starts no character.
    return std::nullopt;
  }
  // The lead and its extra bytes must all be present: a three-byte form with two bytes left is
  // refused before anything past the end is read.
  if (s.size() - pos <= static_cast<std::size_t>(extra)) return std::nullopt;
  for (int k = 1; k <= extra; ++k) {
    const auto b = static_cast<unsigned char>(s[pos + static_cast<std::size_t>(k)]);
    if ((b & 0xC0) != 0x80) return std::nullopt;
    c = (c << 6) | (b & 0x3F);
  }
  if (c < least || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return std::nullopt;
  // pos moves only when a character is returned.
  pos += static_cast<std::size_t>(extra) + 1;
  return c;
}

}  // namespace

std::string macRomanToUtf8(std::string_view bytes) {
  std::string out;
  // No character of the table needs more than three UTF-8 bytes, so this room is enough for the
  // whole text.
  out.reserve(bytes.size() * 3);
  for (char b : bytes) appendUtf8(out, toCharacter(static_cast<unsigned char>(b)));
  return out;
}

bool utf8ToMacRoman(std::string_view utf8, char* out, std::size_t room) {
  if (!out || room == 0) return false;
  std::string bytes;
  for (std::size_t pos = 0; pos < utf8.size();) {
    const auto c = nextCharacter(utf8, pos);
    // A NUL inside the text would end the terminated result early.
    if (!c || *c == 0) return false;
    const auto b = toByte(*c);
    if (!b) return false;
    bytes.push_back(static_cast<char>(*b));
  }
  // The terminator counts too: 24 characters need a room of 25, and a longer text is refused, not
  // cut.
  if (bytes.size() + 1 > room) return false;
  bytes.copy(out, bytes.size());
  out[bytes.size()] = 0;
  return true;
}

}  // namespace qrv
