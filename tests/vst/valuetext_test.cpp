// Value-to-text helpers: formats, limits and independence from the process locale.
#include <gtest/gtest.h>

#include <clocale>
#include <string>
#include <vector>

#include "tests/vst/fakeeffect.h"

namespace {

enum class Kind { Float, Int, dB, Hz, ms };

// One conversion: maxLen is the whole buffer size including the terminator, so 8 leaves room for
// seven characters.
struct TextCase {
  Kind kind;
  float value;
  VstInt32 maxLen;
  const char* expected;
};

// The Hz and ms rows assume a rate of 44100: 44100 / 441 is 100 Hz, and 441 samples last 10 ms. A
// level of 0.5 gives 20 * log10(0.5), about -6.02. Zero has its own rows because it has no
// logarithm and cannot be divided by.
constexpr TextCase kCases[] = {
    {Kind::Float, 0.5f, 8, "0.50"},
    {Kind::Float, -12.345f, 8, "-12.35"},
    {Kind::Float, 1234.567f, 8, "1234.57"},
    {Kind::Float, 12345.678f, 8, "12345.7"},  // two decimals would need 8 characters
    {Kind::Float, 1234567.f, 8, "1234567"},
    {Kind::Float, 123456789.f, 8, "Huge!"},
    {Kind::Float, 0.5f, 4, "0.5"},
    {Kind::Float, 0.5f, 1, ""},
    {Kind::Float, 100.f, 24, "100.00"},
    {Kind::Int, 42, 8, "42"},
    {Kind::Int, 1234567, 8, "1234567"},
    {Kind::Int, 12345678, 8, "Huge!"},
    {Kind::Int, -1234567, 8, "Huge!"},  // the sign needs a place too
    {Kind::Int, -123456, 8, "-123456"},
    {Kind::Int, 10, 2, "H"},  // even "Huge!" is cut to the buffer
    {Kind::dB, 1.f, 8, "0.00"},
    {Kind::dB, 0.5f, 8, "-6.02"},
    {Kind::dB, 10.f, 8, "20.00"},
    {Kind::dB, 0.f, 8, "-oo"},
    {Kind::dB, -1.f, 8, "-oo"},
    {Kind::Hz, 441.f, 8, "100.00"},  // at 44100 Hz
    {Kind::Hz, 0.f, 8, "0.00"},
    {Kind::ms, 441.f, 8, "10.00"},
};

std::string format(AudioEffect& fx, const TextCase& c) {
  // Eight marker bytes follow the permitted length, to catch a write beyond it.
  std::vector<char> buffer(static_cast<std::size_t>(c.maxLen) + 8, '\xAA');
  switch (c.kind) {
    case Kind::Float:
      fx.float2string(c.value, buffer.data(), c.maxLen);
      break;
    case Kind::Int:
      // The integers in the table are below 2^24, so storing them as float loses nothing.
      fx.int2string(static_cast<VstInt32>(c.value), buffer.data(), c.maxLen);
      break;
    case Kind::dB:
      fx.dB2string(c.value, buffer.data(), c.maxLen);
      break;
    case Kind::Hz:
      fx.Hz2string(c.value, buffer.data(), c.maxLen);
      break;
    case Kind::ms:
      fx.ms2string(c.value, buffer.data(), c.maxLen);
      break;
  }
  for (std::size_t i = static_cast<std::size_t>(c.maxLen); i < buffer.size(); ++i)
    EXPECT_EQ(buffer[i], '\xAA') << "written past maxLen at " << i;
  // The marker is not zero, so the converter has to supply the terminator itself, even when maxLen
  // is 1.
  return std::string(buffer.data());
}

class ValueText : public ::testing::Test {
 protected:
  ~ValueText() override {
    fx->getAeffect()->dispatcher(fx->getAeffect(), effClose, 0, 0, nullptr, 0.f);
  }
  fake::Log log;
  // Without a host the rate can only come from the effect's own default or from setSampleRate.
  fake::Effect* fx = new fake::Effect(nullptr, log);
};

TEST_F(ValueText, Formats) {
  for (const TextCase& c : kCases) EXPECT_EQ(format(*fx, c), c.expected) << c.value;
}

TEST_F(ValueText, DurationsFollowTheSampleRate) {
  // At this rate 48 samples last 1 ms and a period of 480 samples is 100 Hz. The expected field
  // stays empty because format() does not read it.
  fx->setSampleRate(48000.f);
  EXPECT_EQ(format(*fx, {Kind::ms, 48.f, 8, ""}), "1.00");
  EXPECT_EQ(format(*fx, {Kind::Hz, 480.f, 8, ""}), "100.00");
}

TEST_F(ValueText, IgnoresTheProcessLocale) {
  const char* comma = nullptr;
  // Locale names vary between systems, so several are tried; a failed setlocale returns null and
  // changes nothing.
  for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "de_DE"})
    if (std::setlocale(LC_NUMERIC, name)) {
      comma = name;
      break;
    }
  if (!comma) GTEST_SKIP() << "no locale with a decimal comma is installed";
  char text[16];
  fx->float2string(0.5f, text, 16);
  // The locale belongs to the whole process, so it is put back before the check, ahead of anything
  // else that prints or parses numbers.
  std::setlocale(LC_NUMERIC, "C");
  EXPECT_STREQ(text, "0.50") << "under " << comma;
}

}  // namespace
