// Tests that saving is whole or nothing, that two copies of the game take turns with the save
// folder, and that reading stays within its limits.
#include "screens/save_files.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <random>
#include <set>
#include <sstream>
#include <variant>

#include "core/game.h"
#include "screens/save_format.h"
#include "screens/screens.h"
#include "support/scenario.h"

namespace {

namespace fs = std::filesystem;
using core::fixed4;
using screens::save_step;
using screens::save_step_kind;
using test_support::scenario;

// A run folder of the test's own; the working directory is never changed.
struct temp_folder {
  fs::path path;
  explicit temp_folder(const fs::path& base = fs::temp_directory_path()) {
    std::random_device rd;
    path = base / ("quillomar-saves-" + std::to_string(rd()) + std::to_string(rd()));
    fs::create_directories(path / "Data");
  }
  ~temp_folder() {
    std::error_code ec;
    fs::remove_all(path, ec);
  }
  temp_folder(const temp_folder&) = delete;
  temp_folder& operator=(const temp_folder&) = delete;
  fs::path data(const std::string& name) const { return path / "Data" / name; }
  std::string read(const std::string& name) const {
    std::ifstream in(data(name), std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
  }
  void write(const std::string& name, const std::string& text) const {
    std::ofstream(data(name), std::ios::binary) << text;
  }
};

// The crash table makes about a hundred saves of several fsyncs each; what it tests is the order of
// the steps, not the disk, so it runs in memory where the machine has a tmpfs.
fs::path memory_backed_temp() {
  std::error_code ec;
  return fs::is_directory("/dev/shm", ec) && ::access("/dev/shm", W_OK) == 0 ? fs::path("/dev/shm")
                                                                             : fs::temp_directory_path();
}

struct saved_set {
  core::party_slots party{};
  core::storage_entries storage{};
  uint8_t level = 1;
  screens::save_lines lines() const { return screens::format_save(party, storage, level); }
};

core::monster_record monster(int n) {
  core::monster_record r;
  r.species = 1 + n;
  r.level = 5 + n;
  r.max_hp = 40 + n;
  r.attack = r.defence = r.intelligence = r.dexterity = r.luck = 10 + n;
  r.technique[0] = 1;
  r.exp_threshold = 100;
  return r;
}

// Two saves that differ in every file.
saved_set old_save() {
  saved_set s;
  s.party[0] = monster(1);
  s.storage[0] = monster(2);
  s.level = 2;
  return s;
}
saved_set new_save() {
  saved_set s;
  s.party[0] = monster(3);
  s.party[1] = monster(4);
  for (int i = 0; i < 3; ++i) s.storage[static_cast<size_t>(i)] = monster(10 + i);
  s.level = 3;
  return s;
}

void write_lines(const temp_folder& dir, const screens::save_lines& lines) {
  dir.write("1.dat", lines.party);
  dir.write("2.dat", lines.storage);
  dir.write("3.dat", lines.progress);
}

struct simulated_crash {};

// Leaves the old game in place and the new one committed beside it, as a save stopped just before
// its first rename does.
void commit_new_over_old_without_renaming(const temp_folder& dir) {
  write_lines(dir, old_save().lines());
  try {
    screens::write_save_files(dir.path.string(), new_save().lines(), [](const save_step& step) {
      if (step.kind == save_step_kind::rename) throw simulated_crash{};
      return 0;
    });
  } catch (const simulated_crash&) {
  }
}

// What the next start finds: nothing, or the game that continue loads, compared whole.
enum class found { no_save, old_save, new_save, mixed };

found next_start_finds(const temp_folder& dir, scenario& s) {
  s.g.party = {};
  s.g.storage = {};
  s.g.breeder_level = 1;
  s.g.folder = dir.path.string();
  if (!screens::save_files_exist(s.g)) return found::no_save;
  screens::read_save_data(s.g);
  const auto is = [&](const saved_set& want) {
    return s.g.party == want.party && s.g.storage == want.storage && s.g.breeder_level == want.level;
  };
  return is(old_save()) ? found::old_save : is(new_save()) ? found::new_save : found::mixed;
}

found next_start_finds(const temp_folder& dir) {
  scenario s;
  return next_start_finds(dir, s);
}

bool leftovers(const temp_folder& dir) {
  for (const char* name : {"1.dat.tmp", "2.dat.tmp", "3.dat.tmp", "save.commit"})
    if (fs::exists(fs::symlink_status(dir.data(name)))) return true;
  return false;
}

TEST(save_commit, an_interrupted_or_failed_save_leaves_the_whole_old_or_the_whole_new_save) {
  std::vector<save_step> steps;
  {
    temp_folder dry;
    ASSERT_FALSE(screens::write_save_files(dry.path.string(), new_save().lines(), [&](const save_step& step) {
      steps.push_back(step);
      return 0;
    }));
  }
  const auto index_of = [&](save_step step, size_t from = 0) {
    for (size_t i = from; i < steps.size(); ++i)
      if (steps[i] == step) return i;
    ADD_FAILURE() << "no step for " << step.file;
    return steps.size();
  };
  // A crash after the record is written finds it whole; a failure counts until the record is synced
  // into the folder, since that is when the save is sure to be on disk.
  const size_t record_written = index_of({save_step_kind::write, screens::commit_record});
  const size_t record_durable = index_of({save_step_kind::sync_folder, "Data"}, record_written);
  ASSERT_LT(record_durable, index_of({save_step_kind::rename, "Data/1.dat.tmp"}));

  scenario next_start;  // one for the whole table: a fresh one per case costs more than the case
  for (const bool had_old_save : {true, false}) {
    for (const bool crash : {true, false}) {
      for (size_t n = 0; n <= steps.size(); ++n) {
        SCOPED_TRACE((had_old_save ? "over a save, " : "first save, ") +
                     std::string(crash ? "crash" : "fail") + " at step " + std::to_string(n) +
                     (n < steps.size() ? " " + steps[n].file : " (none)"));
        temp_folder dir(memory_backed_temp());
        if (had_old_save) write_lines(dir, old_save().lines());
        size_t taken = 0;
        std::optional<screens::save_error> error;
        try {
          error = screens::write_save_files(dir.path.string(), new_save().lines(), [&](const save_step&) {
            if (taken++ != n) return 0;
            if (crash) throw simulated_crash{};
            return EIO;
          });
        } catch (const simulated_crash&) {
        }
        const bool takes_new = crash ? n > record_written : n > record_durable;
        if (!crash) {
          EXPECT_EQ(error.has_value(), !takes_new);
        }
        const found expected = takes_new ? found::new_save : had_old_save ? found::old_save : found::no_save;
        EXPECT_EQ(next_start_finds(dir, next_start), expected);
        EXPECT_FALSE(leftovers(dir));
        if (takes_new) {
          const auto lines = new_save().lines();
          EXPECT_EQ(dir.read("1.dat"), lines.party);
          EXPECT_EQ(dir.read("2.dat"), lines.storage);
          EXPECT_EQ(dir.read("3.dat"), lines.progress);
        }
      }
    }
  }
}

TEST(save_commit, a_rename_that_fails_after_the_first_is_finished_at_the_next_reading) {
  temp_folder dir;
  ASSERT_FALSE(screens::write_save_files(dir.path.string(), old_save().lines()));
  const auto fresh = new_save().lines();
  const auto error = screens::write_save_files(dir.path.string(), fresh, [](const save_step& step) {
    return step == save_step{save_step_kind::rename, "Data/2.dat.tmp"} ? EIO : 0;
  });
  EXPECT_FALSE(error.has_value());  // committed: nothing of the new save is lost
  // Half in place for now: a reader that skipped the roll forward would find a mixed save.
  EXPECT_EQ(dir.read("1.dat"), fresh.party);
  EXPECT_EQ(dir.read("2.dat"), old_save().lines().storage);
  EXPECT_EQ(next_start_finds(dir), found::new_save);
  EXPECT_FALSE(leftovers(dir));
}

TEST(save_commit, a_torn_record_commits_nothing) {
  for (const char* record : {"", "1.dat 2.d", "1.dat 2.dat 3.dat\nmore"}) {
    SCOPED_TRACE(record);
    temp_folder dir;
    write_lines(dir, old_save().lines());
    const auto fresh = new_save().lines();
    dir.write("1.dat.tmp", fresh.party);
    dir.write("2.dat.tmp", fresh.storage);
    dir.write("3.dat.tmp", fresh.progress);
    dir.write("save.commit", record);
    EXPECT_EQ(next_start_finds(dir), found::old_save);
    EXPECT_FALSE(leftovers(dir));
  }
}

TEST(save_commit, a_planted_link_is_replaced_and_its_target_left_alone) {
  for (const char* planted : {"2.dat.tmp", "save.commit"}) {
    SCOPED_TRACE(planted);
    temp_folder dir;
    const fs::path victim = dir.path / "victim.txt";
    std::ofstream(victim) << "keep me";
    fs::create_symlink(victim, dir.data(planted));
    ASSERT_FALSE(screens::write_save_files(dir.path.string(), new_save().lines()));
    std::ifstream in(victim);
    std::string text;
    std::getline(in, text);
    EXPECT_EQ(text, "keep me");
    EXPECT_EQ(next_start_finds(dir), found::new_save);
  }
}

TEST(save_commit, a_file_size_limit_is_a_failed_save_not_a_killed_game) {
  temp_folder dir;
  ASSERT_FALSE(screens::write_save_files(dir.path.string(), old_save().lines()));
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    const rlimit limit{64, 64};  // smaller than the party line
    ::setrlimit(RLIMIT_FSIZE, &limit);
    const auto error = screens::write_save_files(dir.path.string(), new_save().lines());
    ::_exit(error && error->file == "Data/1.dat.tmp" ? 0 : 3);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_EQ(next_start_finds(dir), found::old_save);
  EXPECT_FALSE(leftovers(dir));
}

// --- two copies of the game on one run folder ---

// The saves, readings and settles another copy of the game would make: each must find the folder
// in use, name it, and change nothing.
void another_copy_is_refused(const temp_folder& dir) {
  const std::string folder = dir.path.string();
  const auto expect_in_use = [](const std::optional<screens::save_error>& error, const char* what) {
    ASSERT_TRUE(error.has_value()) << what;
    EXPECT_TRUE(error->in_use) << what << ": " << error->reason;
    EXPECT_EQ(error->file, "Data") << what;
  };
  const auto error_of = [](const auto& result) {
    const auto* error = std::get_if<screens::save_error>(&result);
    return error ? std::optional<screens::save_error>(*error) : std::nullopt;
  };
  expect_in_use(error_of(screens::save_files_present(folder)), "existence test");
  expect_in_use(error_of(screens::read_save_lines(folder)), "reading");
  expect_in_use(screens::settle_save_files(folder), "settle");
  expect_in_use(screens::write_save_files(folder, old_save().lines()), "save");
}

std::vector<save_step> steps_of(const std::function<void(const screens::save_step_hook&)>& run) {
  std::vector<save_step> steps;
  run([&](const save_step& step) {
    steps.push_back(step);
    return 0;
  });
  return steps;
}

TEST(save_lock, a_save_or_settle_paused_at_any_step_is_neither_mixed_nor_misreported_by_another_copy) {
  // The copy that is paused: a save of the new game over the old one, or the roll forward of a
  // new save that was committed but not yet put in place.
  const auto commit_only = [](const temp_folder& dir) { commit_new_over_old_without_renaming(dir); };
  struct paused_copy {
    const char* name;
    void (*prepare)(const temp_folder&);
    std::optional<screens::save_error> (*run)(const temp_folder&, const screens::save_step_hook&);
  };
  const paused_copy copies[] = {
      {"save", [](const temp_folder& dir) { write_lines(dir, old_save().lines()); },
       [](const temp_folder& dir, const screens::save_step_hook& hook) {
         return screens::write_save_files(dir.path.string(), new_save().lines(), hook);
       }},
      {"settle", commit_only,
       [](const temp_folder& dir, const screens::save_step_hook& hook) {
         return screens::settle_save_files(dir.path.string(), hook);
       }},
  };
  scenario next_start;
  for (const paused_copy& copy : copies) {
    const size_t step_count = [&] {
      temp_folder dry(memory_backed_temp());
      copy.prepare(dry);
      return steps_of([&](const screens::save_step_hook& hook) { copy.run(dry, hook); }).size();
    }();
    ASSERT_GT(step_count, 2u) << copy.name;
    for (size_t n = 0; n < step_count; ++n) {
      SCOPED_TRACE(std::string(copy.name) + " paused at step " + std::to_string(n));
      temp_folder dir(memory_backed_temp());
      copy.prepare(dir);
      size_t taken = 0;
      const auto error = copy.run(dir, [&](const save_step&) {
        if (taken++ == n) another_copy_is_refused(dir);
        return 0;
      });
      EXPECT_FALSE(error.has_value()) << error->file << ": " << error->reason;
      EXPECT_EQ(next_start_finds(dir, next_start), found::new_save);
      EXPECT_FALSE(leftovers(dir));
    }
  }
  // Once the first copy is done the second one's save goes through whole.
  temp_folder dir;
  write_lines(dir, new_save().lines());
  ASSERT_FALSE(screens::write_save_files(dir.path.string(), old_save().lines()));
  EXPECT_EQ(next_start_finds(dir), found::old_save);
}

std::set<std::string> names_in_data(const temp_folder& dir) {
  std::set<std::string> names;
  for (const auto& e : fs::directory_iterator(dir.path / "Data")) names.insert(e.path().filename().string());
  return names;
}

TEST(save_lock, a_copy_holding_the_folder_keeps_the_others_out_until_it_lets_go) {
  // The other copy, as another process would hold it: its own opening of Data, locked.
  temp_folder dir;
  write_lines(dir, old_save().lines());
  const int other = ::open(dir.data("").c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  ASSERT_GE(other, 0);
  ASSERT_EQ(::flock(other, LOCK_EX | LOCK_NB), 0);
  another_copy_is_refused(dir);
  EXPECT_EQ(names_in_data(dir), (std::set<std::string>{"1.dat", "2.dat", "3.dat"}));
  ::close(other);
  EXPECT_FALSE(screens::write_save_files(dir.path.string(), new_save().lines()));
  EXPECT_EQ(next_start_finds(dir), found::new_save);
}

TEST(save_lock, a_temporary_gone_before_its_rename_is_a_failed_save_that_keeps_the_old_one) {
  // Removed by something outside the game at the last step before the renames: the record is
  // already on disk.
  for (const char* gone : {"Data/1.dat.tmp", "Data/2.dat.tmp", "Data/3.dat.tmp"}) {
    SCOPED_TRACE(gone);
    temp_folder dir;
    write_lines(dir, old_save().lines());
    bool record_written = false;
    const auto error =
        screens::write_save_files(dir.path.string(), new_save().lines(), [&](const save_step& step) {
          if (step == save_step{save_step_kind::write, screens::commit_record}) record_written = true;
          if (record_written && step.kind == save_step_kind::sync_folder) fs::remove(dir.path / gone);
          return 0;
        });
    ASSERT_TRUE(error.has_value());
    EXPECT_EQ(error->file, gone);
    EXPECT_EQ(error->reason, "ファイルがありません。");
    EXPECT_FALSE(leftovers(dir));
    EXPECT_EQ(next_start_finds(dir), found::old_save);
  }
}

// --- the commit record ---

TEST(save_commit, a_record_that_cannot_be_read_keeps_the_committed_save) {
  struct unreadable_case {
    const char* name;
    void (*spoil)(const temp_folder&);
    screens::save_step_hook hook;
    const char* reason_part;
    bool record_kept;
  };
  const unreadable_case cases[] = {
      {"open fails", [](const temp_folder&) {},
       [](const save_step& step) {
         return step == save_step{save_step_kind::open, screens::commit_record} ? EIO : 0;
       },
       "入出力", true},
      {"a folder in its place",
       [](const temp_folder& dir) {
         fs::remove(dir.data("save.commit"));
         fs::create_directory(dir.data("save.commit"));
       },
       {},
       "通常のファイル",
       false},
  };
  for (const unreadable_case& c : cases) {
    SCOPED_TRACE(c.name);
    temp_folder dir;
    commit_new_over_old_without_renaming(dir);
    c.spoil(dir);
    const auto names_before = names_in_data(dir);

    const auto error = screens::settle_save_files(dir.path.string(), c.hook);
    ASSERT_TRUE(error.has_value());
    EXPECT_EQ(error->file, "Data/save.commit");
    EXPECT_NE(error->reason.find(c.reason_part), std::string::npos) << error->reason;
    EXPECT_EQ(names_in_data(dir), names_before);
    EXPECT_EQ(dir.read("2.dat.tmp"), new_save().lines().storage);
    EXPECT_EQ(dir.read("2.dat"), old_save().lines().storage);
    // Read at last, the record puts the whole new save in place.
    if (c.record_kept) {
      EXPECT_EQ(next_start_finds(dir), found::new_save);
    }
  }
}

TEST(save_commit, every_removal_reaches_the_disk_before_a_new_temporary_is_made) {
  temp_folder dir;
  // Leftovers of a save that never committed, then two saves in a row.
  dir.write("save.commit", "1.dat 2.d");
  dir.write("2.dat.tmp", "half");
  const auto steps = steps_of([&](const screens::save_step_hook& hook) {
    for (int i = 0; i < 2; ++i)
      ASSERT_FALSE(screens::write_save_files(dir.path.string(), new_save().lines(), hook));
  });
  size_t record_removals = 0;
  for (size_t i = 0; i < steps.size(); ++i) {
    if (steps[i] != save_step{save_step_kind::remove, screens::commit_record}) continue;
    // The stale one cleared just before a record is written is not the end of a save.
    if (i + 1 < steps.size() && steps[i + 1].kind == save_step_kind::create) continue;
    ++record_removals;
    SCOPED_TRACE("record removed at step " + std::to_string(i));
    bool flushed = false;
    for (size_t j = i + 1; j < steps.size() && steps[j].kind != save_step_kind::create; ++j)
      flushed |= steps[j].kind == save_step_kind::sync_folder;
    EXPECT_TRUE(flushed);
  }
  EXPECT_EQ(record_removals, 2u);
  // The leftovers went before the first save made anything, and that too was flushed first.
  const auto first_create = std::find_if(steps.begin(), steps.end(),
                                         [](const save_step& s) { return s.kind == save_step_kind::create; });
  EXPECT_NE(std::find(steps.begin(), first_create, save_step{save_step_kind::sync_folder, "Data"}),
            first_create);
  EXPECT_EQ(next_start_finds(dir), found::new_save);
}

// --- what reaches the disk, and when ---

// Stands between the saving code and the disk and notes each call that changed something or made it
// durable, by the name it reached, in order. Failed calls change nothing and are left out.
class recording_disk : public screens::save_disk {
 public:
  explicit recording_disk(const fs::path& root) : root_(fs::canonical(root).string() + "/") {}
  std::vector<std::string> calls;

  int make_folder(const char* path, mode_t mode) override {
    const int rc = save_disk::make_folder(path, mode);
    if (rc == 0) calls.push_back("make_folder " + relative(path));
    return rc;
  }
  int open_at(int dir, const char* name, int flags, mode_t mode) override {
    const int fd = save_disk::open_at(dir, name, flags, mode);
    if (fd >= 0 && (flags & O_CREAT) != 0) note("create", fd);
    return fd;
  }
  ssize_t write(int fd, const void* data, size_t size) override {
    const ssize_t n = save_disk::write(fd, data, size);
    if (n > 0) note("write", fd);
    return n;
  }
  int sync(int fd) override {
    const int rc = save_disk::sync(fd);
    if (rc == 0) note("sync", fd);
    return rc;
  }
  int rename_at(int dir, const char* from, const char* to) override {
    const int rc = save_disk::rename_at(dir, from, to);
    if (rc == 0) calls.push_back("rename " + name_of(dir) + "/" + from + " " + name_of(dir) + "/" + to);
    return rc;
  }
  int remove_at(int dir, const char* name) override {
    const int rc = save_disk::remove_at(dir, name);
    if (rc == 0) calls.push_back("remove " + name_of(dir) + "/" + name);
    return rc;
  }

 private:
  std::string root_;

  std::string relative(const std::string& path) const {
    return path.rfind(root_, 0) == 0 ? path.substr(root_.size()) : path;
  }
  // What the descriptor is open on now, as the kernel names it.
  std::string name_of(int fd) const {
    std::error_code ec;
    return relative(fs::read_symlink("/proc/self/fd/" + std::to_string(fd), ec).string());
  }
  void note(const char* call, int fd) { calls.push_back(std::string(call) + " " + name_of(fd)); }
};

TEST(save_commit, each_step_reaches_the_disk_in_its_order) {
  using lines = std::vector<std::string>;
  const lines written_and_synced = {
      "create Data/1.dat.tmp", "write Data/1.dat.tmp", "sync Data/1.dat.tmp",
      "create Data/2.dat.tmp", "write Data/2.dat.tmp", "sync Data/2.dat.tmp",
      "create Data/3.dat.tmp", "write Data/3.dat.tmp", "sync Data/3.dat.tmp",
  };
  // The renames are durable before the record goes, and its removal before a later save begins.
  const lines put_in_place = {
      "rename Data/1.dat.tmp Data/1.dat", "rename Data/2.dat.tmp Data/2.dat",
      "rename Data/3.dat.tmp Data/3.dat", "sync Data",
      "remove Data/save.commit",          "sync Data",
  };
  lines save = {"sync Data"};  // what earlier saves removed, before the first temporary exists
  save.insert(save.end(), written_and_synced.begin(), written_and_synced.end());
  save.insert(save.end(), {"sync Data", "create Data/save.commit", "write Data/save.commit",
                           "sync Data/save.commit", "sync Data"});
  save.insert(save.end(), put_in_place.begin(), put_in_place.end());

  struct order_case {
    const char* name;
    void (*prepare)(const temp_folder&);
    bool save;  // a save of the new game; otherwise the settle that a reading makes first
    lines expected;
  };
  const order_case cases[] = {
      {"a save over an old one", [](const temp_folder& dir) { write_lines(dir, old_save().lines()); }, true,
       save},
      {"the settle of a committed save", commit_new_over_old_without_renaming, false, put_in_place},
      {"the settle of an uncommitted one",
       [](const temp_folder& dir) {
         write_lines(dir, old_save().lines());
         dir.write("save.commit", "1.dat 2.d");
         dir.write("1.dat.tmp", "half");
         dir.write("3.dat.tmp", "half");
       },
       false,
       {"remove Data/save.commit", "sync Data", "remove Data/1.dat.tmp", "remove Data/3.dat.tmp",
        "sync Data"}},
  };
  for (const order_case& c : cases) {
    SCOPED_TRACE(c.name);
    temp_folder dir;
    c.prepare(dir);
    recording_disk disk(dir.path);
    const auto error = c.save ? screens::write_save_files(dir.path.string(), new_save().lines(), {}, disk)
                              : screens::settle_save_files(dir.path.string(), {}, disk);
    ASSERT_FALSE(error.has_value()) << error->file << ": " << error->reason;
    EXPECT_EQ(disk.calls, c.expected);
  }
}

// A snapshot of everything under Data: each name with its kind and a file's contents.
std::map<std::string, std::string> data_snapshot(const temp_folder& dir) {
  std::map<std::string, std::string> shot;
  for (const auto& e : fs::recursive_directory_iterator(dir.path / "Data")) {
    const std::string name = fs::relative(e.path(), dir.path).string();
    if (e.is_symlink())
      shot[name] = "link to " + fs::read_symlink(e.path()).string();
    else if (e.is_directory())
      shot[name] = "folder";
    else if (e.is_fifo())
      shot[name] = "fifo";
    else
      shot[name] = "file: " + dir.read(fs::relative(e.path(), dir.path / "Data").string());
  }
  return shot;
}

TEST(save_commit, a_save_file_name_held_by_a_folder_or_other_non_file_fails_the_save_and_changes_nothing) {
  struct blocked_case {
    const char* file;
    void (*make)(const fs::path&);
  };
  const blocked_case cases[] = {
      {"2.dat",
       [](const fs::path& p) {
         fs::create_directory(p);
         std::ofstream(p / "inside.txt") << "keep";
       }},
      {"1.dat", [](const fs::path& p) { fs::create_symlink("nowhere", p); }},
      {"3.dat", [](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0644), 0); }},
  };
  for (const blocked_case& c : cases) {
    SCOPED_TRACE(c.file);
    temp_folder dir;
    write_lines(dir, old_save().lines());
    fs::remove(dir.data(c.file));
    c.make(dir.data(c.file));
    const auto before = data_snapshot(dir);
    const auto error = screens::write_save_files(dir.path.string(), new_save().lines());
    ASSERT_TRUE(error.has_value());
    EXPECT_EQ(error->file, std::string("Data/") + c.file);
    EXPECT_EQ(error->reason, "通常のファイルではありません。");
    EXPECT_EQ(data_snapshot(dir), before);
  }
}

// --- reading only what is needed ---

uint64_t bytes_read_so_far() {
  std::ifstream io("/proc/self/io");
  std::string key;
  uint64_t value = 0;
  while (io >> key >> value)
    if (key == "rchar:") return value;
  return 0;
}

TEST(save_reading, the_first_line_is_bounded_by_the_limit_whatever_the_file_holds) {
  const std::string party = old_save().lines().party;
  const size_t limit = screens::save_line_limit;
  struct line_case {
    const char* name;
    std::string storage;
    bool accepted;
  };
  // The index -1 reads no storage entry, so only the line's length decides.
  const line_case cases[] = {
      {"longest with CR LF", std::string(limit, '/') + "\r\n", true},
      {"longest with LF and more lines", std::string(limit, '/') + "\nx\n", true},
      {"longest with no end", std::string(limit, '/'), true},
      {"longest and a CR with no LF", std::string(limit, '/') + "\r", true},
      {"longest, then a CR inside the line", std::string(limit, '/') + "\rx\r\n", false},
      {"one over with CR LF", std::string(limit + 1, '/') + "\r\n", false},
      {"one over with no end", std::string(limit + 1, '/'), false},
  };
  for (const line_case& c : cases) {
    SCOPED_TRACE(c.name);
    temp_folder dir;
    dir.write("1.dat", party);
    dir.write("2.dat", c.storage);
    dir.write("3.dat", "1/-1\r\n");
    const auto files = screens::read_save_lines(dir.path.string());
    ASSERT_TRUE(std::holds_alternative<screens::save_lines>(files));
    const auto result = screens::parse_save(std::get<screens::save_lines>(files));
    EXPECT_EQ(std::holds_alternative<screens::saved_game>(result), c.accepted);
    if (const auto* error = std::get_if<screens::save_error>(&result)) {
      EXPECT_EQ(error->file, "Data/2.dat");
      EXPECT_NE(error->reason.find("長すぎ"), std::string::npos) << error->reason;
    }
  }
}

TEST(save_reading, a_huge_line_or_a_file_that_is_not_a_file_is_a_named_damaged_save) {
  struct odd_case {
    const char* name;
    const char* file;
    void (*make)(const fs::path&);
    const char* reason_part;
  };
  const odd_case cases[] = {
      {"100 MB line", "2.dat",
       [](const fs::path& p) {
         std::ofstream(p) << "1,";
         fs::resize_file(p, 100u << 20);
       },
       "長すぎ"},
      {"FIFO", "3.dat", [](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0644), 0); }, "通常のファイル"},
      {"folder", "1.dat", [](const fs::path& p) { fs::create_directory(p); }, "通常のファイル"},
      {"endless device", "2.dat", [](const fs::path& p) { fs::create_symlink("/dev/zero", p); },
       "通常のファイル"},
  };
  for (const odd_case& c : cases) {
    SCOPED_TRACE(c.name);
    temp_folder dir;
    write_lines(dir, old_save().lines());
    fs::remove(dir.data(c.file));
    c.make(dir.data(c.file));
    scenario s;
    s.g.folder = dir.path.string();
    const auto party_before = s.g.party;
    const uint64_t read_before = bytes_read_so_far();
    EXPECT_THROW(screens::read_save_data(s.g), core::program_end);
    EXPECT_LT(bytes_read_so_far() - read_before, uint64_t{4} << 20);
    ASSERT_EQ(s.host.errors().size(), 1u);
    EXPECT_NE(s.host.errors()[0].find(std::string("Data/") + c.file), std::string::npos)
        << s.host.errors()[0];
    EXPECT_NE(s.host.errors()[0].find(c.reason_part), std::string::npos) << s.host.errors()[0];
    EXPECT_EQ(s.g.party, party_before);
  }
}

}  // namespace
