// Laying out and drawing the error report in the game's own window and font.
#include "platform/error_report.h"

#include <algorithm>

#include "platform/text.h"
#include "platform/text_utf8.h"

namespace platform {

namespace {

constexpr pixel report_ground = rgb(16, 24, 80);

// Fills a line character by character and breaks it when the next one no longer fits. An empty
// paragraph still gives one empty line, which keeps blank lines in the report.
void break_paragraph(const std::string& paragraph, int width,
                     const std::function<int(const std::string&)>& measure, std::vector<std::string>& out) {
  std::string line;
  size_t i = 0;
  while (i < paragraph.size()) {
    // Takes a whole UTF-8 character, cut short if the text ends inside it.
    const size_t n = std::min(utf8_length(static_cast<unsigned char>(paragraph[i])), paragraph.size() - i);
    const std::string next = paragraph.substr(i, n);
    // An empty line takes its first character even if that is wider than the width; otherwise the
    // loop would never advance.
    if (line.empty() || measure(line + next) <= width) {
      line += next;
      i += n;
      continue;
    }
    // The character that did not fit is not consumed but tried again on the new line. With room
    // for four characters, "aa bb" breaks at the second b: "aa" goes out, "b" stays, and the b
    // joins it. A blank at the very start is passed over, as breaking there would give an empty
    // line.
    const size_t blank = line.rfind(' ');
    if (blank != std::string::npos && blank > 0) {
      out.push_back(line.substr(0, blank));
      line.erase(0, blank + 1);
    } else {
      out.push_back(line);
      line.clear();
    }
  }
  out.push_back(line);
}

}  // namespace

// Each line break ends a paragraph, so "a\n\nb" gives three lines and a text ending in a break
// gives a last empty one.
std::vector<std::string> break_lines(const std::string& text, int width,
                                     const std::function<int(const std::string&)>& measure) {
  std::vector<std::string> lines;
  size_t start = 0;
  for (;;) {
    const size_t end = text.find('\n', start);
    break_paragraph(text.substr(start, end == std::string::npos ? std::string::npos : end - start), width,
                    measure, lines);
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return lines;
}

surface compose_error_report(const std::string& text, const font& f) {
  const int text_width = error_report_width - 2 * error_report_margin;
  std::vector<std::string> lines =
      break_lines(text, text_width, [&f](const std::string& s) { return f.text_width(s); });
  if (lines.size() > static_cast<size_t>(error_report_max_lines)) {
    lines.resize(error_report_max_lines);
    std::string& last = lines.back();
    while (!last.empty() && f.text_width(last + "…") > text_width) {
      // Steps back over continuation bytes to the lead byte, so a three-byte character goes as a
      // whole and no broken UTF-8 is left.
      size_t cut = last.size() - 1;
      while (cut > 0 && (static_cast<unsigned char>(last[cut]) & 0xC0) == 0x80) --cut;
      last.erase(cut);
    }
    last += "…";
  }
  const int height = 2 * error_report_margin + static_cast<int>(lines.size()) * surface::line_height;
  surface page(error_report_width, height, report_ground);
  page.set_text_style(&f, white);
  page.set_print_position(error_report_margin, error_report_margin);
  for (const std::string& line : lines) page.print(line);
  return page;
}

}  // namespace platform
