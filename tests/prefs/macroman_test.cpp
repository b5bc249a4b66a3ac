// The remembered texts as Mac OS Roman text: every byte 1 to 255 comes back, the characters are
// the platform's, and text that cannot come back whole is refused.
#include "presets/macroman.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace {

TEST(MacRoman, EveryByteComesBack) {
  std::string all;
  std::set<std::string> characters;
  for (int b = 1; b <= 255; ++b) {
    const std::string one(1, static_cast<char>(b));
    const std::string text = qrv::macRomanToUtf8(one);
    characters.insert(text);
    char back[2] = {'#', '#'};
    ASSERT_TRUE(qrv::utf8ToMacRoman(text, back, sizeof back)) << b;
    EXPECT_EQ(std::string(back), one) << b;
    all += one;
  }
  EXPECT_EQ(characters.size(), 255u);  // no two bytes share a character
  std::vector<char> back(256, '#');
  ASSERT_TRUE(qrv::utf8ToMacRoman(qrv::macRomanToUtf8(all), back.data(), back.size()));
  EXPECT_EQ(std::string(back.data()), all);
}

TEST(MacRoman, CharactersAreThePlatformsOwn) {
  const struct {
    unsigned char byte;
    const char* utf8;
  } cases[] = {
      {0x01, "\x01"},         {0x41, "A"}, {0x7F, "\x7F"}, {0x80, "\xC3\x84"},  // Ä
      {0x8E, "\xC3\xA9"},                                                       // é
      {0xA5, "\xE2\x80\xA2"},                                                   // bullet
      {0xCA, "\xC2\xA0"},                                                       // no-break space
      {0xDB, "\xE2\x82\xAC"},                                                   // euro sign
      {0xDE, "\xEF\xAC\x81"},                                                   // fi ligature
      {0xF0, "\xEF\xA3\xBF"},  // Apple logo, private use U+F8FF
      {0xF5, "\xC4\xB1"},      // dotless i
      {0xFF, "\xCB\x87"},      // caron
  };
  for (const auto& c : cases)
    EXPECT_EQ(qrv::macRomanToUtf8(std::string(1, static_cast<char>(c.byte))), c.utf8)
        << int{c.byte};
  // A UTF-8 path is read byte by byte: "é" (C3 A9) becomes two characters.
  EXPECT_EQ(qrv::macRomanToUtf8("/Caf\xC3\xA9/"), "/Caf\xE2\x88\x9A\xC2\xA9/");
}

TEST(MacRoman, TextThatCannotComeBackWholeIsRefused) {
  const std::string refused[] = {
      "\xC4\x80",            // U+0100, not in Mac OS Roman
      "ok\xF0\x9F\x8E\xB5",  // a character outside the basic plane
      "\xC3",                // cut short
      "\xC0\xAF",            // overlong '/'
      "\xED\xA0\x80",        // a surrogate
      std::string("a\0b", 3),
  };
  for (const std::string& text : refused) {
    char holder[16] = "untouched";
    EXPECT_FALSE(qrv::utf8ToMacRoman(text, holder, sizeof holder));
    EXPECT_STREQ(holder, "untouched");
  }
  // The room includes the terminator.
  char holder[5] = "xxxx";
  EXPECT_FALSE(
      qrv::utf8ToMacRoman("\xE2\x80\xA2"
                          "abcd",
                          holder, sizeof holder));
  EXPECT_STREQ(holder, "xxxx");
  EXPECT_TRUE(
      qrv::utf8ToMacRoman("\xE2\x80\xA2"
                          "abc",
                          holder, sizeof holder));
  EXPECT_STREQ(holder,
               "\xA5"
               "abc");
}

}  // namespace
