// The error report as the game draws it in a window of its own, in its own font: on a desktop
// without X core fonts for Japanese a system message box would show nothing readable.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/surface.h"

namespace platform {

class font;

inline constexpr int error_report_width = 600;
inline constexpr int error_report_margin = 20;
// Enough for any report the game writes; a longer one ends in "…" rather than leaving the screen.
inline constexpr int error_report_max_lines = 24;

// Breaks text into lines of at most `width` pixels as `measure` gives them: at the text's own line
// breaks, and else after the last blank that fits or, in a run without blanks (Japanese, a path),
// between two characters.
std::vector<std::string> break_lines(const std::string& text, int width,
                                     const std::function<int(const std::string&)>& measure);

// The report's page: white lines on the message window's dark blue, one line per print.
surface compose_error_report(const std::string& text, const font& f);

}  // namespace platform
