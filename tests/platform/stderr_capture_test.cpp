// Tests that a captured call's standard error is held back whole and the standard error restored.
#include "platform/sdl/stderr_capture.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <iostream>
#include <stdexcept>

namespace {

using platform::capture_stderr;

TEST(stderr_capture, holds_back_c_cxx_and_descriptor_writes_in_order_and_restores_the_stream) {
  std::string inner;
  // The outer capture sees what would have reached the terminal: only the writes after the inner one.
  const std::string outer = capture_stderr([&inner] {
    inner = capture_stderr([] {
      std::fprintf(stderr, "ALSA lib one\n");
      std::cerr << "two\n";
      ASSERT_EQ(::write(STDERR_FILENO, "three\n", 6), 6);
    });
    std::fprintf(stderr, "after\n");
  });
  EXPECT_EQ(inner, "ALSA lib one\ntwo\nthree\n");
  EXPECT_EQ(outer, "after\n");
}

TEST(stderr_capture, an_exception_leaves_the_standard_error_restored) {
  const std::string outer = capture_stderr([] {
    EXPECT_THROW(capture_stderr([] {
                   std::fprintf(stderr, "held\n");
                   throw std::runtime_error("out");
                 }),
                 std::runtime_error);
    std::fprintf(stderr, "after\n");
  });
  EXPECT_EQ(outer, "after\n");
}

}  // namespace
