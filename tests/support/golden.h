// Golden-image checks: a rendered surface against a PNG under tests/golden/. Setting
// QUILLOMAR_UPDATE_GOLDEN=1 rewrites the PNG on purpose; a mismatch writes the actual image beside
// it (<name>.actual.png) for a look.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "platform/surface.h"

namespace test_support {

// Path of tests/golden/<name>.png in the source tree.
std::string golden_path(const std::string& name);

// Writes a surface as a PNG; false when it could not be written.
bool save_png(const platform::surface& image, const std::string& path);

// Success when the image equals the golden pixel for pixel (or the golden was just rewritten).
::testing::AssertionResult matches_golden(const platform::surface& image, const std::string& name);

}  // namespace test_support
