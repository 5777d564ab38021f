// The save files' text format: a game into lines and lines back into a checked game.
#include "screens/save_format.h"

#include <algorithm>
#include <limits>
#include <optional>
#include <vector>

namespace screens {

namespace {

using core::fixed4;
using core::monster_record;

// Indexed by the same numbers as field() below, so the order here, the order there and the order
// of the values in the file must change together. read_record() puts these names in its error
// messages.
constexpr const char* field_names[core::monster_record_fields] = {
    "種族", "レベル", "最大HP", "攻撃力", "防御力", "知力",    "器用さ", "運",
    "技1",  "技2",    "技3",    "技4",    "技5",    "必要EXP", "EXP",
};

// Field f of a record in record order (species .. exp).
template <class record>
auto& field(record& r, int f) {
  // The one place that ties a position in the file to a member. Called with a const record it
  // gives a const reference, so the writer and the reader share it. Nothing checks f: the caller
  // keeps it within 0 to 14, and the default branch takes 8 to 12 as techniques 0 to 4.
  switch (f) {
    case 0:
      return r.species;
    case 1:
      return r.level;
    case 2:
      return r.max_hp;
    case 3:
      return r.attack;
    case 4:
      return r.defence;
    case 5:
      return r.intelligence;
    case 6:
      return r.dexterity;
    case 7:
      return r.luck;
    case 13:
      return r.exp_threshold;
    case 14:
      return r.exp;
    default:
      return r.technique[static_cast<size_t>(f - 8)];
  }
}

std::string record_text(const monster_record& r) {
  std::string s;
  for (int f = 0; f < core::monster_record_fields; ++f) {
    // The comma goes between values and not after the last, so splitting the text at commas gives
    // back exactly one part for each field.
    if (f > 0) s += ',';
    s += field(r, f).to_string();
  }
  return s;
}

// --- reading numbers: one grammar, whatever the machine's locale ---

bool is_blank(char c) {
  return c == ' ' || c == '\t';
}
bool is_digit(char c) {
  return c >= '0' && c <= '9';
}

// What scan_decimal() found, still as text, so that scaled() can round from the digits themselves.
// The views point into the scanned text and are good only as long as it is.
struct decimal_text {
  bool negative = false;
  std::string_view whole;     // one digit at least
  bool point = false;         // a "." followed the whole digits
  std::string_view fraction;  // the digits after the point, maybe none
};

// An optional "-", digits and an optional fraction at the start of s; returns how many characters
// they take, 0 when no number starts there.
size_t scan_decimal(std::string_view s, decimal_text& out) {
  size_t i = 0;
  out = {};
  if (i < s.size() && s[i] == '-') {
    out.negative = true;
    ++i;
  }
  const size_t whole_start = i;
  while (i < s.size() && is_digit(s[i])) ++i;
  // A digit must come before any point: "-", ".5" and "+5" are no numbers here. The sign may
  // already be set in out by then, so out means something only when the result is not 0.
  if (i == whole_start) return 0;
  out.whole = s.substr(whole_start, i - whole_start);
  if (i < s.size() && s[i] == '.') {
    // Recorded apart from the digits because "5." has a point and an empty fraction, and a caller
    // that wants an integer must still be able to refuse it.
    out.point = true;
    const size_t fraction_start = ++i;
    while (i < s.size() && is_digit(s[i])) ++i;
    out.fraction = s.substr(fraction_start, i - fraction_start);
  }
  return i;
}

// The number times 10^decimals, rounded half to even from all of its digits (so 2.50001 rounds up
// to 3, not via 2.5 down to 2); nothing when it does not fit in 64 bits.
std::optional<int64_t> scaled(const decimal_text& d, size_t decimals) {
  using wide = __int128;
  // Checked after each digit, this keeps v small enough that the next multiplication by ten cannot
  // overflow 128 bits, however many digits the text has. It is looser than the 64-bit range, which
  // is tested at the end.
  constexpr wide limit = wide{1} << 64;
  wide v = 0;
  auto push = [&](char digit) {
    v = v * 10 + (digit - '0');
    return v <= limit;
  };
  for (char c : d.whole)
    if (!push(c)) return std::nullopt;
  // A fraction shorter than asked for is filled up with zeros: "1.5" with four decimals goes 1,
  // 15, 150, 1500, 15000.
  for (size_t k = 0; k < decimals; ++k)
    if (!push(k < d.fraction.size() ? d.fraction[k] : '0')) return std::nullopt;
  if (d.fraction.size() > decimals) {
    const char first_dropped = d.fraction[decimals];
    bool rest_nonzero = false;
    for (size_t k = decimals + 1; k < d.fraction.size(); ++k) rest_nonzero |= d.fraction[k] != '0';
    // An exact half goes to the even neighbour: with no decimals "2.5" stays 2 and "3.5" becomes
    // 4. The sign is still off, so "-2.5" gives -2 in the same way.
    if (first_dropped > '5' || (first_dropped == '5' && (rest_nonzero || v % 2 != 0))) ++v;
  }
  if (d.negative) v = -v;
  // Tested only after rounding and sign, since rounding can carry a value past the end, and the
  // lowest negative value has no positive counterpart in 64 bits.
  if (v > std::numeric_limits<int64_t>::max() || v < std::numeric_limits<int64_t>::min()) return std::nullopt;
  return static_cast<int64_t>(v);
}

// Malformed and too large are kept apart because read_record() words them differently.
enum class number_status { ok, not_a_number, out_of_range };

struct number {
  // A default number counts as not a number, which read_progress() uses for a part that is not
  // there.
  number_status status = number_status::not_a_number;
  int64_t value = 0;  // scaled by 10^decimals
};

// The whole text is one number with blanks around it allowed.
number strict_number(std::string_view text, size_t decimals, bool fraction_allowed) {
  while (!text.empty() && is_blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && is_blank(text.back())) text.remove_suffix(1);
  decimal_text d;
  // The scan must take up the whole text, so "12x" fails. An empty text would pass that
  // comparison, 0 against 0, and needs its own test.
  if (scan_decimal(text, d) != text.size() || text.empty()) return {};
  if (d.point && !fraction_allowed) return {};
  const auto v = scaled(d, decimals);
  if (!v) return {number_status::out_of_range, 0};
  return {number_status::ok, *v};
}

// The number the text starts with after its blanks, 0 when it starts with none.
number numeric_prefix(std::string_view text, size_t decimals) {
  while (!text.empty() && is_blank(text.front())) text.remove_prefix(1);
  decimal_text d;
  // Text without a number is a valid 0 here, and what follows a number is ignored: "12abc" reads
  // as 12. Only a number too large for 64 bits is an error.
  if (scan_decimal(text, d) == 0) return {number_status::ok, 0};
  const auto v = scaled(d, decimals);
  if (!v) return {number_status::out_of_range, 0};
  return {number_status::ok, *v};
}

// --- reading lines ---

std::vector<std::string_view> split(std::string_view s, char separator) {
  std::vector<std::string_view> parts;
  if (s.empty()) return parts;  // an empty line has no parts at all
  size_t start = 0;
  for (;;) {
    const size_t at = s.find(separator, start);
    // The rest after the last separator is a part even when empty, so "a/b/" gives three parts.
    // Readers therefore ask for at least as many parts as they need, not for an exact count.
    if (at == std::string_view::npos) {
      parts.push_back(s.substr(start));
      return parts;
    }
    parts.push_back(s.substr(start, at - start));
    start = at + 1;
  }
}

// The first line without its end (CR LF, LF or none), or what is wrong with the file.
std::variant<std::string_view, std::string> first_line(std::string_view text) {
  // Only a file without a single byte is refused. One that starts with its line end gives an empty
  // line, which is how an empty storage is saved.
  if (text.empty()) return std::string("ファイルが空です。");
  std::string_view line = text.substr(0, text.find('\n'));
  // The CR goes before the length is measured, so the limit counts the text alone.
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  if (line.size() > save_line_limit) return std::string("1行目が長すぎます。");
  return line;
}

// Slots count from 0 in the code and from 1 in the messages.
std::string party_owner(int slot) {
  return "手持ちの" + std::to_string(slot + 1) + "体目";
}
std::string storage_owner(int entry) {
  return "倉庫の" + std::to_string(entry + 1) + "体目";
}

std::string quoted(fixed4 v) {
  return "「" + v.to_string() + "」";
}

bool valid_species(fixed4 s) {
  if (!s.is_whole()) return false;
  // The whole-number test comes first, or 3.5 would pass as species 3.
  const int64_t id = s.floor();
  return id >= 0 && id <= 112 && id != 62 && id != 64;
}

bool valid_technique(fixed4 t) {
  return t.is_whole() && t.floor() >= 0 && t.floor() <= 156;
}

// What is wrong with one record, or nothing.
std::optional<std::string> check_record(const monster_record& r, const std::string& owner) {
  if (!valid_species(r.species)) return owner + "の種族" + quoted(r.species) + "はいません。";
  // An empty record must equal a default one in every field, and it returns here because the
  // minimums below are for monsters only.
  if (r.empty()) {
    if (!(r == monster_record{})) return owner + "は空きなのに、0でない項目があります。";
    return std::nullopt;
  }
  if (r.level < fixed4{1}) return owner + "のレベルが1未満です。";
  if (r.max_hp < fixed4{1}) return owner + "の最大HPが1未満です。";
  for (int t = 0; t < 5; ++t)
    if (!valid_technique(r.technique[static_cast<size_t>(t)]))
      return owner + "の技" + std::to_string(t + 1) + quoted(r.technique[static_cast<size_t>(t)]) +
             "はありません。";
  if (r.exp_threshold < fixed4{1}) return owner + "の必要EXPが1未満です。";
  if (r.exp < fixed4{0}) return owner + "のEXPがマイナスです。";
  return std::nullopt;
}

// Fifteen fields of one slot or entry; `strict` for the party, numeric prefixes for the storage.
std::optional<std::string> read_record(std::string_view part, bool strict, const std::string& owner,
                                       monster_record& out) {
  const std::vector<std::string_view> fields = split(part, ',');
  // Fields beyond the fifteenth are ignored.
  if (fields.size() < core::monster_record_fields) return owner + "の項目が15個に足りません。";
  out = {};
  for (int f = 0; f < core::monster_record_fields; ++f) {
    const std::string_view text = fields[static_cast<size_t>(f)];
    // Four decimals give the scale from_raw() takes below: "1.5" becomes 15000.
    const number n = strict ? strict_number(text, 4, true) : numeric_prefix(text, 4);
    const std::string what = owner + "の「" + field_names[f] + "」";
    if (n.status == number_status::not_a_number) return what + "が数値ではありません。";
    if (n.status == number_status::out_of_range) return what + "が大きすぎます。";
    field(out, f) = fixed4::from_raw(n.value);
  }
  return std::nullopt;
}

std::optional<std::string> read_party(std::string_view line, core::party_slots& party) {
  const std::vector<std::string_view> parts = split(line, '/');
  if (parts.size() < core::party_size) return std::string("手持ちが4体分に足りません。");
  // Every slot is read before any is checked, so a damaged file changes nothing.
  for (int k = 0; k < core::party_size; ++k)
    if (auto e =
            read_record(parts[static_cast<size_t>(k)], true, party_owner(k), party[static_cast<size_t>(k)]))
      return e;
  // Filled slots must come first: filled, empty, filled is refused at the third slot.
  bool seen_empty = false;
  for (int k = 0; k < core::party_size; ++k) {
    const monster_record& r = party[static_cast<size_t>(k)];
    if (auto e = check_record(r, party_owner(k))) return e;
    if (r.empty()) {
      if (k == 0) return std::string("手持ちにモンスターが1体もいません。");
      seen_empty = true;
    } else if (seen_empty) {
      return party_owner(k) + "が空きの後ろにあります。";
    }
  }
  return std::nullopt;
}

std::optional<std::string> read_progress(std::string_view line, saved_game& out) {
  const std::vector<std::string_view> parts = split(line, '/');
  // A fraction is allowed and rounded before the range test: "12.5" is level 12, while "255.5"
  // rounds to 256 and is refused.
  const number level = parts.empty() ? number{} : strict_number(parts[0], 0, true);
  if (level.status != number_status::ok) return std::string("ブリーダーレベルが数値ではありません。");
  if (level.value < 0 || level.value > 255)
    return std::string("ブリーダーレベルが0〜255の範囲にありません。");
  // No fraction here, so even "3.0" is refused.
  const number index = parts.size() < 2 ? number{} : strict_number(parts[1], 0, false);
  if (index.status != number_status::ok) return std::string("倉庫の最後の番号が整数ではありません。");
  if (index.value < std::numeric_limits<int16_t>::min() || index.value > core::storage_size - 1)
    return std::string("倉庫の最後の番号が-32768〜150の範囲にありません。");
  out.breeder_level = static_cast<uint8_t>(level.value);
  // Any index below -1 names no entry either: the storage is empty.
  out.last_stored_index = static_cast<int16_t>(std::max<int64_t>(index.value, -1));
  return std::nullopt;
}

std::optional<std::string> read_storage(std::string_view line, int16_t last_index,
                                        core::storage_entries& storage) {
  const std::vector<std::string_view> parts = split(line, '/');
  // With last_index at -1 this is 0 and the loop below does not run, so an empty line is enough.
  // read_progress() keeps the index from -1 to the last entry, which both this conversion and the
  // indexing rely on.
  const size_t needed = static_cast<size_t>(last_index + 1);
  if (parts.size() < needed) return "倉庫のモンスターが" + std::to_string(needed) + "体分に足りません。";
  // Entries after last_index stay at their defaults, and further parts of the line are ignored.
  storage = {};
  for (int i = 0; i <= last_index; ++i) {
    monster_record& r = storage[static_cast<size_t>(i)];
    if (auto e = read_record(parts[static_cast<size_t>(i)], false, storage_owner(i), r)) return e;
    if (auto e = check_record(r, storage_owner(i))) return e;
    if (r.empty()) return storage_owner(i) + "が空きです。";
  }
  return std::nullopt;
}

}  // namespace

int16_t last_stored_index(const core::storage_entries& storage) {
  // The first empty entry ends the storage: with 0 to 2 filled and 3 empty the result is 2, and
  // with 0 empty it is -1. Entries after a gap are not counted, and format_save() does not write
  // them.
  for (int i = 0; i < core::storage_size; ++i)
    if (storage[static_cast<size_t>(i)].empty()) return static_cast<int16_t>(i - 1);
  return core::storage_size - 1;
}

save_lines format_save(const core::party_slots& party, const core::storage_entries& storage,
                       uint8_t breeder_level) {
  save_lines lines;
  // Empty slots are written out too, because read_party() needs a part for each slot.
  for (int k = 0; k < core::party_size; ++k) {
    if (k > 0) lines.party += '/';
    lines.party += record_text(party[static_cast<size_t>(k)]);
  }
  lines.party += "\r\n";
  const int16_t last = last_stored_index(storage);
  // Each entry ends with a slash, the last one too; the empty part this leaves does no harm in
  // read_storage().
  for (int i = 0; i <= last; ++i) lines.storage += record_text(storage[static_cast<size_t>(i)]) + "/";
  lines.storage += "\r\n";
  // The index must come from the same count that bounded the loop above, as read_storage() trusts
  // it for how many entries to expect.
  lines.progress = std::to_string(breeder_level) + "/" + std::to_string(last) + "\r\n";
  return lines;
}

std::variant<saved_game, save_error> parse_save(const save_lines& files) {
  // These lines are views into files, and a fault in one is reported only when its turn comes
  // below.
  const auto party_line = first_line(files.party);
  const auto storage_line = first_line(files.storage);
  const auto progress_line = first_line(files.progress);
  saved_game game;
  if (const auto* e = std::get_if<std::string>(&party_line)) return save_error{party_file, *e};
  if (auto e = read_party(std::get<std::string_view>(party_line), game.party))
    return save_error{party_file, *e};
  // Progress is read before storage because it holds the index that says how many entries the
  // storage must have. With faults in several files, the first in the order party, progress,
  // storage is the one reported.
  if (const auto* e = std::get_if<std::string>(&progress_line)) return save_error{progress_file, *e};
  if (auto e = read_progress(std::get<std::string_view>(progress_line), game))
    return save_error{progress_file, *e};
  if (const auto* e = std::get_if<std::string>(&storage_line)) return save_error{storage_file, *e};
  if (auto e = read_storage(std::get<std::string_view>(storage_line), game.last_stored_index, game.storage))
    return save_error{storage_file, *e};
  return game;
}

std::string damaged_save_report(const save_error& error) {
  return "セーブデータを読み込めません。\n" + error.file + "：" + error.reason;
}

std::string failed_save_report(const save_error& error) {
  return "セーブできませんでした。\n" + error.file + "：" + error.reason;
}

// Nothing is wrong with the save, so nothing here may read as damage.
std::string folder_in_use_report(const save_error& error) {
  // Only the file is used; the reason in the error is left out, as the text here already gives it.
  return error.file +
         "フォルダを、ほかに起動しているゲームが使っています。\nセーブデータは失われていません。";
}

}  // namespace screens
