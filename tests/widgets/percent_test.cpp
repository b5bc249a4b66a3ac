/*
 * Checks that a value is turned into percent text by cutting off the fraction, with no limit to
 * the range 0 to 1.
 */
#include <gtest/gtest.h>

#include <string>

#include "editor/widgets/percentstringconvert.h"
#include "platform/gui/gen4/cparamdisplay.h"

namespace qrv::widgets::test {
namespace {

TEST(PercentStringConvert, WholePercentCutTowardZero) {
  struct Case {
    float value;
    const char* text;
  };
  // For example, -0.255 is -25.5 percent and gives "-25%", while -0.001 gives "0%" without a minus
  // sign.
  const Case cases[] = {{0, "0%"},      {0.5f, "50%"},     {1, "100%"},     {0.999f, "99%"},
                        {0.005f, "0%"}, {-0.255f, "-25%"}, {-0.001f, "0%"}, {2.5f, "250%"}};
  for (const Case& c : cases) {
    char text[CParamDisplay::kTextSize] = "unchanged";
    percentStringConvert(c.value, text);
    EXPECT_EQ(std::string(text), c.text) << c.value;
  }
  // It fits the value displays' conversion slot.
  CParamDisplay::StringConvert convert = percentStringConvert;
  EXPECT_NE(convert, nullptr);
}

}  // namespace
}  // namespace qrv::widgets::test
