// Pictures are refused by their header before decoding, and only regular files are opened.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <random>

#include "platform/regular_file.h"
#include "platform/sdl/png_picture.h"
#include "platform/sdl/stderr_capture.h"
#include "support/golden.h"

namespace {

namespace fs = std::filesystem;
using platform::picture_size;

// A folder of its own for one test, made on construction and removed with everything in it on
// destruction, so the pictures, folders and FIFOs a test makes need no clean-up even when an
// ASSERT returns early.
class temp_folder {
 public:
  temp_folder() {
    std::random_device rd;
    // Two random numbers go into the name so that test programs running at the same time do not
    // share a folder.
    path_ = fs::temp_directory_path() / ("quillomar-image-" + std::to_string(rd()) + std::to_string(rd()));
    fs::create_directories(path_);
  }
  ~temp_folder() {
    // With an error code, a failed removal is ignored; the throwing form would end the program if
    // it threw from a destructor.
    std::error_code ec;
    fs::remove_all(path_, ec);
  }
  // Gives a string rather than a path, so the result can be joined into the expected messages and
  // passed to mkfifo through c_str().
  std::string operator/(const std::string& name) const { return (path_ / name).string(); }

 private:
  fs::path path_;
};

void write_bytes(const std::string& path, const std::string& bytes) {
  // The stream is a temporary, so it is flushed and closed at the end of this statement and the
  // bytes can be read by the very next call.
  std::ofstream(path, std::ios::binary) << bytes;
}

// A PNG signature and header claiming width x height, and nothing after it.
std::string png_header_only(uint32_t width, uint32_t height) {
  // The length is given because the text holds zero bytes, at which a plain C string would end: 8
  // bytes of signature, 4 of chunk length (13) and 4 of chunk type make 16.
  std::string b("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR", 16);
  for (uint32_t v : {width, height})
    for (int shift = 24; shift >= 0; shift -= 8) b += static_cast<char>((v >> shift) & 0xFF);
  // Eight bits a channel, RGBA, and zero for compression, filter and interlace: with the two
  // sizes, 4 + 4 + 5 = 13 bytes, the length claimed above.
  return b + std::string("\x08\x06\0\0\0", 5);
}

// The message of the error a load throws, or an empty string when it succeeds. Any other kind of
// exception passes through and fails the test.
std::string error_of(const std::string& path, picture_size expected) {
  try {
    platform::load_picture(path, expected);
  } catch (const platform::picture_error& e) {
    return e.what();
  }
  return "";
}

TEST(picture_file, anything_but_a_picture_of_the_expected_size_is_refused_by_name) {
  temp_folder dir;
  ASSERT_TRUE(test_support::save_png(platform::surface(1, 1, platform::white), dir / "tiny.png"));
  write_bytes(dir / "huge.png", png_header_only(20000, 20000));
  write_bytes(dir / "text.png", "not a picture at all");
  fs::create_directory(dir / "folder.png");
  ASSERT_EQ(::mkfifo((dir / "fifo.png").c_str(), 0600), 0);
  struct row {
    const char* file;
    const char* said;
  };
  for (row r : {row{"tiny.png", "is 1x1 pixels; the game expects 672x752."},
                // Only the header is there: refused on it, so nothing was decoded or allocated.
                {"huge.png", "is 20000x20000 pixels; the game expects 672x752."},
                {"text.png", "is not a PNG picture."},
                {"missing.png", "is missing or is not a regular file."},
                {"folder.png", "is missing or is not a regular file."},
                // Opening a FIFO must not wait for a writer.
                {"fifo.png", "is missing or is not a regular file."}}) {
    const std::string path = dir / r.file;
    EXPECT_EQ(error_of(path, {672, 752}), "The picture \"" + path + "\" " + r.said) << r.file;
    // The check without a load must refuse the same files.
    EXPECT_THROW(platform::check_picture(path, {672, 752}), platform::picture_error) << r.file;
  }
}

TEST(picture_file, a_picture_of_the_expected_size_loads_opaque_pixel_for_pixel) {
  temp_folder dir;
  platform::surface picture(97, 3, platform::white);
  // The marks sit in opposite corners and their three channels all differ, so swapped colours,
  // flipped rows or a wrong row length would show in the comparison.
  picture.set(0, 0, platform::rgb(1, 2, 3));
  picture.set(96, 2, platform::rgb(200, 100, 50));
  ASSERT_TRUE(test_support::save_png(picture, dir / "strip.png"));
  // A range of widths takes any width inside it and none outside.
  for (auto [size, fits] : {std::pair{picture_size{97, 3}, true},
                            {picture_size{94, 3, 2206}, true},
                            {picture_size{98, 3, 2206}, false},
                            {picture_size{94, 3, 96}, false},
                            {picture_size{97, 4}, false}})
    EXPECT_EQ(error_of(dir / "strip.png", size).empty(), fits) << size.text();
  // The strip is 97 wide: inside 94 to 2206, below a least width of 98, above a greatest width of
  // 96. In the last case only the height is wrong.
  const platform::surface loaded = platform::load_picture(dir / "strip.png", {97, 3});
  EXPECT_EQ(loaded.pixels(), picture.pixels());
}

std::string read_bytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The error a load throws, with what the load wrote on the standard error meanwhile.
struct load_outcome {
  std::string terminal;
  // Empty when the load succeeded.
  std::optional<platform::picture_error> error;
};
// The error is caught inside the captured call and copied out, so the capture ends normally and
// both halves of the outcome can be checked together.
load_outcome load_outcome_of(const std::string& path, picture_size expected) {
  load_outcome out;
  out.terminal = platform::capture_stderr([&] {
    try {
      platform::load_picture(path, expected);
    } catch (const platform::picture_error& e) {
      out.error = e;
    }
  });
  return out;
}

TEST(picture_file, each_fault_is_reported_in_the_games_language_naming_the_file_and_nothing_else_is_printed) {
  temp_folder dir;
  platform::surface picture(40, 30, platform::white);
  // The row wraps at 30 to stay inside the picture, and the red reaches at most 39 * 6 = 234,
  // which fits a byte.
  for (int x = 0; x < 40; ++x) picture.set(x, x % 30, platform::rgb(static_cast<uint8_t>(x * 6), 0, 90));
  ASSERT_TRUE(test_support::save_png(picture, dir / "good.png"));
  const std::string good = read_bytes(dir / "good.png");
  // The chunk's type name is the landmark for both damaged files: its length is in the 4 bytes
  // before it and its data starts 4 bytes after. The cut at 12 past it therefore keeps 8 bytes of
  // data.
  const size_t idat = good.find("IDAT");
  ASSERT_NE(idat, std::string::npos);
  // Cut inside the picture's data, and the data under a checksum that no longer fits it.
  write_bytes(dir / "cut.png", good.substr(0, idat + 12));
  std::string spoiled = good;
  uint32_t idat_length = 0;
  for (size_t i = idat - 4; i < idat; ++i) idat_length = (idat_length << 8) | static_cast<uint8_t>(good[i]);
  // The checksum follows the type and the data: for a length of 100 it would start 104 bytes after
  // the type name.
  const size_t idat_crc = idat + 4 + idat_length;
  ASSERT_LT(idat_crc, good.size());
  // XOR with a value other than zero always changes the byte, so the stored checksum cannot match,
  // while the data itself stays whole.
  spoiled[idat_crc] = static_cast<char>(spoiled[idat_crc] ^ 0x5A);
  write_bytes(dir / "spoiled.png", spoiled);
  // The height is the expected 188, so the width alone, above 2206, is what gets this one refused.
  ASSERT_TRUE(test_support::save_png(platform::surface(3000, 188), dir / "wide.png"));
  write_bytes(dir / "text.png", "not a picture at all");
  fs::create_directory(dir / "folder.png");
  struct row {
    const char* file;
    picture_size expected;
    const char* reason;
  };
  for (row r : {row{"good.png", {672, 752}, "大きさが40x30です。672x752の画像が必要です。"},
                {"wide.png", {94, 188, 2206}, "大きさが3000x188です。94～2206x188の画像が必要です。"},
                {"text.png", {40, 30}, "PNG形式の画像ではありません。"},
                {"missing.png", {40, 30}, "ファイルがないか、通常のファイルではありません。"},
                {"folder.png", {40, 30}, "ファイルがないか、通常のファイルではありません。"},
                {"cut.png", {40, 30}, "ファイルが途中で切れています。"},
                // The library's own words say what it found.
                {"spoiled.png", {40, 30}, "画像が壊れています（IDAT: CRC error）。"}}) {
    const std::string path = dir / r.file;
    const load_outcome out = load_outcome_of(path, r.expected);
    ASSERT_TRUE(out.error.has_value()) << r.file;
    // The decoding library may print its own complaints; none may reach the terminal from here.
    EXPECT_EQ(out.terminal, "") << r.file;
    const std::string said = path + "：" + r.reason;
    // The flag picks the first line only: true says the game cannot start, false that it cannot go
    // on. The file and reason after it are the same.
    EXPECT_EQ(platform::picture_report(*out.error, true),
              "画像を読み込めないため、ゲームを始められません。\n" + said)
        << r.file;
    EXPECT_EQ(platform::picture_report(*out.error, false),
              "画像を読み込めないため、ゲームを続けられません。\n" + said)
        << r.file;
  }
  // The terminal's line keeps the library's words too.
  EXPECT_EQ(load_outcome_of(dir / "spoiled.png", {40, 30}).error->what(),
            "The picture \"" + (dir / "spoiled.png") + "\" could not be loaded: IDAT: CRC error.");
}

// Links are followed to what they name, and a device such as /dev/null does not count although it
// exists and can be opened.
TEST(regular_file, only_a_regular_file_or_a_link_to_one_counts) {
  temp_folder dir;
  write_bytes(dir / "a.wav", "RIFF");
  fs::create_symlink(dir / "a.wav", dir / "link.wav");
  fs::create_directory(dir / "folder.wav");
  ASSERT_EQ(::mkfifo((dir / "fifo.wav").c_str(), 0600), 0);
  EXPECT_TRUE(platform::is_regular_file(dir / "a.wav"));
  EXPECT_TRUE(platform::is_regular_file(dir / "link.wav"));
  for (const std::string& path :
       {dir / "folder.wav", dir / "fifo.wav", dir / "none.wav", std::string("/dev/null")})
    EXPECT_FALSE(platform::is_regular_file(path)) << path;
}

// The limit is inclusive: five bytes pass a limit of 5, but with a limit of 4 the result is empty,
// not the first four bytes. An empty file, a FIFO and a missing file give the same empty result,
// so a caller cannot tell these cases apart by it.
TEST(regular_file, a_whole_file_is_read_up_to_its_limit_and_nothing_else_is_read) {
  temp_folder dir;
  write_bytes(dir / "five.wav", "RIFF!");
  write_bytes(dir / "empty.wav", "");
  // Nothing ever writes to this FIFO, so a read that opened it in the ordinary blocking way would
  // hang the test.
  ASSERT_EQ(::mkfifo((dir / "fifo.wav").c_str(), 0600), 0);
  const std::vector<uint8_t> five{'R', 'I', 'F', 'F', '!'};
  EXPECT_EQ(platform::read_regular_file(dir / "five.wav", 5), five);
  EXPECT_EQ(platform::read_regular_file(dir / "five.wav", 4), std::vector<uint8_t>{});
  for (const std::string& path : {dir / "empty.wav", dir / "fifo.wav", dir / "none.wav"})
    EXPECT_EQ(platform::read_regular_file(path, 64), std::vector<uint8_t>{}) << path;
}

}  // namespace
