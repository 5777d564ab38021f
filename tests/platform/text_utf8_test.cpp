// Tests of how far one character of UTF-8 text reaches, for measuring, breaking and drawing it.
#include "platform/text_utf8.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

TEST(text_utf8, a_lead_byte_gives_its_characters_length_and_a_broken_byte_stands_alone) {
  struct case_ {
    unsigned char lead;
    size_t length;
  };
  const case_ cases[] = {
      {0x00, 1}, {'A', 1},  {0x7F, 1},                                   // ASCII
      {0x80, 1}, {0xBF, 1},                                              // a continuation byte out of place
      {0xC0, 2}, {0xDF, 2}, {0xE0, 3}, {0xEF, 3}, {0xF0, 4}, {0xF7, 4},  // leads
      {0xF8, 1}, {0xFF, 1},                                              // never in UTF-8
  };
  for (const case_& c : cases) EXPECT_EQ(utf8_length(c.lead), c.length) << std::hex << int{c.lead};
}

}  // namespace
}  // namespace platform
