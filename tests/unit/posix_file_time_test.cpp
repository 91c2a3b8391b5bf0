// GETFILEDT and SETFILEDT on real files through the POSIX platform, in a
// temporary folder of the test's own. Answers that depend on the zone are
// checked through the command-line host with TZ set for it alone; the rest
// compare answers with each other in this process.
#include <fcntl.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <thread>

#include "boundary/extension.h"
#include "child_process.h"
#include "kalendro/kalendro.h"
#include "platform/posix_platform.h"
#include "test_support.h"

namespace kalendro {
namespace {

using testing::RunKalendro;

constexpr char kContents[] = "the contents stay as they are\n";

class FileTimeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(access("/usr/share/zoneinfo/Europe/Berlin", R_OK), 0)
        << "the zone data is missing (Debian and Ubuntu: apt-get install tzdata)";
    const char* base = std::getenv("TMPDIR");
    std::string pattern = std::string(base != nullptr && base[0] != '\0' ? base : "/tmp") +
                          "/kalendro-file-time-XXXXXX";
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    folder_ = pattern;
    extension_ = std::make_unique<Extension>(platform_);
  }
  void TearDown() override {
    if (!folder_.empty()) std::filesystem::remove_all(folder_);
  }

  std::string Path(const std::string& name) const { return folder_ + "/" + name; }

  // A file with kContents, last written at `mtime` (seconds since 1970).
  std::string MakeFile(const std::string& name, time_t mtime = 1125059444) {
    const std::string path = Path(name);
    std::ofstream(path, std::ios::binary) << kContents;
    SetTimes(path, mtime, mtime);
    return path;
  }
  static void SetTimes(const std::string& path, time_t atime, time_t mtime, long mtime_ns = 0) {
    const timespec times[2] = {{atime, 0}, {mtime, mtime_ns}};
    ASSERT_EQ(utimensat(AT_FDCWD, path.c_str(), times, 0), 0) << path;
  }
  static struct stat Stat(const std::string& path) {
    struct stat status {};
    EXPECT_EQ(stat(path.c_str(), &status), 0) << path;
    return status;
  }
  static void ExpectContentsUnchanged(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(text, kContents) << path;
  }

  std::string Call(std::initializer_list<std::string_view> words) {
    const std::string block = testing::Block(words);
    return extension_->Call(block.data(), block.size());
  }
  std::string Get(const std::string& path) { return Call({"GETFILEDT", path}); }
  std::string Set(const std::string& path, const char* y, const char* mo, const char* d,
                  const char* h, const char* mi, const char* s) {
    return Call({"SETFILEDT", path, y, mo, d, h, mi, s});
  }

  std::string folder_;
  PosixPlatform platform_;
  std::unique_ptr<Extension> extension_;
};

TEST_F(FileTimeTest, SetThenGetBringsAnOddSecondDown) {
  const std::string path = MakeFile("data.txt");
  SetTimes(path, 1000000000, 1125059444);
  EXPECT_EQ(Set(path, "2005", "8", "26", "14", "30", "45"), "0");
  EXPECT_EQ(Get(path), "38590.6046759259");  // 14:30:44
  EXPECT_EQ(Set(path, "2107", "12", "31", "23", "59", "59"), "0");
  EXPECT_EQ(Get(path), "75971.9999768518");
  EXPECT_EQ(Set(path, "1980", "1", "1", "", "", ""), "0");
  EXPECT_EQ(Get(path), "29221");
  const struct stat after = Stat(path);
  EXPECT_EQ(after.st_atim.tv_sec, 1000000000);  // the access time is left alone
  EXPECT_EQ(after.st_mtim.tv_nsec, 0);
  EXPECT_EQ(after.st_size, static_cast<off_t>(sizeof(kContents) - 1));
  ExpectContentsUnchanged(path);
}

struct ZoneMoment {
  const char* tz;
  const char* fields[6];
  time_t utc;
};

TEST_F(FileTimeTest, SetConvertsByTheZoneRulesForThatDate) {
  const std::string path = MakeFile("data.txt");
  const ZoneMoment cases[] = {
      {"Europe/Berlin", {"2005", "8", "26", "14", "30", "45"}, 1125059444},  // summer, +2
      {"Europe/Berlin", {"2005", "1", "15", "10", "0", "0"}, 1105779600},    // winter, +1
      {"Australia/Sydney", {"2005", "8", "26", "22", "30", "44"}, 1125059444},
      {"Asia/Kolkata", {"2005", "8", "26", "18", "0", "44"}, 1125059444},
      {"UTC", {"2005", "8", "26", "12", "30", "44"}, 1125059444},
      // A time the clock skips takes the offset before the change; one it
      // passes twice is taken in standard time, as mktime does.
      {"Europe/Berlin", {"2005", "3", "27", "2", "30", "0"}, 1111887000},
      {"Europe/Berlin", {"2005", "10", "30", "2", "30", "0"}, 1130635800},
  };
  for (const ZoneMoment& c : cases) {
    const auto run = RunKalendro(c.tz, {"SETFILEDT", path, c.fields[0], c.fields[1], c.fields[2],
                                        c.fields[3], c.fields[4], c.fields[5]});
    ASSERT_TRUE(run.finished);
    EXPECT_EQ(run.out, "0\n") << c.tz;
    EXPECT_EQ(Stat(path).st_mtim.tv_sec, c.utc) << c.tz << " " << c.fields[1];
  }
  ExpectContentsUnchanged(path);
}

struct ZoneAnswer {
  const char* tz;
  time_t mtime;
  long mtime_ns;
  const char* answer;
};

TEST_F(FileTimeTest, GetConvertsByTheZoneRulesForThatMoment) {
  const std::string path = MakeFile("data.txt");
  const ZoneAnswer cases[] = {
      {"Europe/Berlin", 1125059444, 0, "38590.6046759259"},     // 14:30:44 summer time
      {"Australia/Sydney", 1125059444, 0, "38590.9380092593"},  // 22:30:44
      {"UTC", 1125059445, 900000000, "38590.5213425926"},       // 12:30:45.9 -> 12:30:44
      {"Europe/Berlin", 1105779600, 0, "38367.4166666667"},     // 10:00 winter time
      // 1979-12-31 23:59:59 GMT is already 1980 in Berlin.
      {"UTC", 315532799, 0, ""},
      {"Europe/Berlin", 315532799, 0, "29221.0416435185"},
      {"UTC", 0, 0, ""},
      {"UTC", 4354819200, 0, ""},  // 2108
  };
  for (const ZoneAnswer& c : cases) {
    SetTimes(path, c.mtime, c.mtime, c.mtime_ns);
    const auto run = RunKalendro(c.tz, {"-q", "GETFILEDT", path});
    // A failed call exits 1.
    EXPECT_EQ(run.finished, c.answer[0] != '\0') << c.tz << " " << c.mtime;
    EXPECT_EQ(run.out, std::string(c.answer) + "\n") << c.tz << " " << c.mtime;
  }
}

TEST_F(FileTimeTest, WildcardsOnlyInTheLastComponentFirstByByteOrder) {
  ASSERT_EQ(mkdir(Path("sub*").c_str(), 0700), 0);
  ASSERT_EQ(mkdir(Path("d-dir").c_str(), 0700), 0);
  MakeFile("b.txt", 1125000000);
  MakeFile("a[1].txt", 1125100000);
  MakeFile("a.txt", 1125200000);
  MakeFile("c.log", 1125300000);
  MakeFile("x\\{1}.txt", 1125400000);
  MakeFile("sub*/a.txt", 1125500000);
  const std::string a = Get(Path("a.txt"));
  const std::string a1 = Get(Path("a[1].txt"));
  const std::string b = Get(Path("b.txt"));
  const std::string c = Get(Path("c.log"));
  const std::string x = Get(Path("x\\{1}.txt"));
  const std::string sub_a = Get(Path("sub*/a.txt"));
  for (const std::string* answer : {&a, &a1, &b, &c, &x, &sub_a}) ASSERT_NE(*answer, "");

  struct {
    const char* pattern;
    const std::string& answer;
  } const matches[] = {
      {"*.txt", a}, {"?.txt", a},   {"*", a},          {"b*", b},   {"a[1]*", a1}, {"*1]*", a1},
      {"*.log", c}, {"x\\{1}*", x}, {"x\\{?}.txt", x}, {"*.*t", a}, {"a*t", a},
  };
  for (const auto& m : matches) EXPECT_EQ(Get(Path(m.pattern)), m.answer) << m.pattern;

  const char* no_match[] = {"[ab].txt", "*.TXT", "?", "a?", "d*", "*dir", "s*/a.txt", "*/a.txt"};
  for (const char* pattern : no_match) EXPECT_EQ(Get(Path(pattern)), "") << pattern;
  EXPECT_EQ(Get(Path("sub*")), "");  // a directory named literally
}

TEST_F(FileTimeTest, NamesCompareAsUnsignedBytesAndDotsNeverMatch) {
  ASSERT_EQ(mkdir(Path("bytes").c_str(), 0700), 0);
  MakeFile("bytes/z.txt", 1125000000);
  MakeFile("bytes/\xC3\xA9.txt", 1125100000);
  EXPECT_EQ(Get(Path("bytes/*.txt")), Get(Path("bytes/z.txt")));

  ASSERT_EQ(mkdir(Path("dots").c_str(), 0700), 0);
  EXPECT_EQ(Get(Path("dots/*")), "");
  EXPECT_EQ(Get(Path("dots/.*")), "");
  EXPECT_EQ(Get(Path("dots/?")), "");
  EXPECT_EQ(Get(Path("dots/??")), "");
  MakeFile("dots/.hidden", 1125200000);
  EXPECT_EQ(Get(Path("dots/.*")), Get(Path("dots/.hidden")));
  EXPECT_EQ(Get(Path("dots/*")), Get(Path("dots/.hidden")));
  EXPECT_EQ(Get(Path("dots/.")), "");

  // The first match is a directory: no answer, though a file matches too.
  ASSERT_EQ(mkdir(Path("first-dir").c_str(), 0700), 0);
  ASSERT_EQ(mkdir(Path("first-dir/0dir").c_str(), 0700), 0);
  MakeFile("first-dir/1.txt");
  EXPECT_EQ(Get(Path("first-dir/*")), "");
  EXPECT_NE(Get(Path("first-dir/?.txt")), "");
}

TEST_F(FileTimeTest, SearchWithoutADirectoryPartLooksInTheWorkingFolder) {
  MakeFile("only.txt", 1125000000);
  const std::string expected = Get(Path("only.txt"));
  char* previous = getcwd(nullptr, 0);
  ASSERT_EQ(chdir(folder_.c_str()), 0);
  const std::string found = Get("o*.txt");
  const std::string literal = Get("only.txt");
  ASSERT_EQ(chdir(previous), 0);
  std::free(previous);
  EXPECT_EQ(found, expected);
  EXPECT_EQ(literal, expected);
}

TEST_F(FileTimeTest, DirectoriesAndMissingFilesGiveNoTime) {
  const std::string folder_time = std::to_string(Stat(folder_).st_mtim.tv_sec);
  EXPECT_EQ(Get(folder_), "");
  EXPECT_EQ(Get(folder_ + "/"), "");
  EXPECT_EQ(Set(folder_, "2005", "8", "26", "14", "30", "44"), std::to_string(EISDIR));
  EXPECT_EQ(std::to_string(Stat(folder_).st_mtim.tv_sec), folder_time);

  const std::string missing = Path("missing.txt");
  EXPECT_EQ(Get(missing), "");
  EXPECT_EQ(Get(""), "");
  EXPECT_EQ(Set(missing, "2005", "8", "26", "14", "30", "44"), std::to_string(ENOENT));
  EXPECT_NE(access(missing.c_str(), F_OK), 0);  // nothing was created
  EXPECT_EQ(Set("", "2005", "8", "26", "14", "30", "44"), std::to_string(ENOENT));

  const std::string file = MakeFile("data.txt");
  EXPECT_EQ(Get(file + "/"), "");
  EXPECT_EQ(Set(file + "/", "2005", "8", "26", "14", "30", "44"), std::to_string(ENOTDIR));
}

TEST_F(FileTimeTest, RefusedValuesLeaveTheFileAsItWas) {
  const std::string path = MakeFile("data.txt", 1125059444);
  // No packed form: the open succeeds, the conversion refuses.
  EXPECT_EQ(Set(path, "1979", "12", "31", "23", "59", "58"), std::to_string(EINVAL));
  EXPECT_EQ(Set(path, "2108", "1", "1", "0", "0", "0"), std::to_string(EINVAL));
  // A field out of range: no code at all, and nothing touched.
  EXPECT_EQ(Set(path, "2005", "13", "26", "14", "30", "44"), "");
  EXPECT_EQ(Set(path, "2005", "8", "26", "14", "30", "x"), "");
  EXPECT_EQ(Stat(path).st_mtim.tv_sec, 1125059444);
  ExpectContentsUnchanged(path);
}

TEST_F(FileTimeTest, FifoNeitherBlocksNorIsOpenedWithoutAReader) {
  const std::string fifo = Path("fifo");
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  SetTimes(fifo, 1125059444, 1125059444);
  const auto run = RunKalendro("UTC", {"--batch"},
                               "SETFILEDT\t" + fifo + "\t2005\t1\t1\t0\t0\t0\nGETFILEDT\t" + fifo +
                                   "\nGETFILEDT\t" + Path("f*") + "\n",
                               10);
  ASSERT_TRUE(run.finished) << "the call hung";
  EXPECT_EQ(run.out, std::to_string(ENXIO) + "\n38590.5213425926\n38590.5213425926\n");
  EXPECT_EQ(Stat(fifo).st_mtim.tv_sec, 1125059444);
}

TEST_F(FileTimeTest, SymbolicLinksAreFollowed) {
  const std::string target = MakeFile("target.txt", 1125059444);
  ASSERT_EQ(symlink(target.c_str(), Path("link").c_str()), 0);
  ASSERT_EQ(symlink(Path("nowhere").c_str(), Path("dangling").c_str()), 0);
  EXPECT_EQ(Get(Path("link")), Get(target));
  EXPECT_EQ(Set(Path("link"), "2005", "1", "15", "10", "0", "0"), "0");
  EXPECT_EQ(Get(target), Get(Path("link")));
  EXPECT_NE(Stat(target).st_mtim.tv_sec, 1125059444);
  EXPECT_EQ(Get(Path("dangling")), "");
  EXPECT_EQ(Get(Path("dang*")), "");
  EXPECT_EQ(Set(Path("dangling"), "2005", "1", "15", "10", "0", "0"), std::to_string(ENOENT));
  EXPECT_NE(access(Path("nowhere").c_str(), F_OK), 0);
  ExpectContentsUnchanged(target);
}

TEST_F(FileTimeTest, AnEntryWhoseTimeCannotBeReadIsPassedOver) {
  ASSERT_EQ(mkdir(Path("d").c_str(), 0700), 0);
  ASSERT_EQ(symlink(Path("nowhere").c_str(), Path("d/a.txt").c_str()), 0);
  ASSERT_EQ(symlink(Path("d/a0.txt").c_str(), Path("d/a0.txt").c_str()), 0);  // a loop
  MakeFile("d/b.txt", 1125000000);
  MakeFile("d/c.txt", 1125300000);
  const std::string b = Get(Path("d/b.txt"));
  ASSERT_NE(b, "");
  EXPECT_EQ(Get(Path("d/*.txt")), b);
  EXPECT_EQ(Get(Path("d/a*")), "");  // nothing readable matches
  EXPECT_EQ(Get(Path("d/*")), b);
}

// A reader waiting on a FIFO must not be woken, nor see an end of file,
// and a device is not opened for writing: only regular files have a time
// set.
TEST_F(FileTimeTest, SetTouchesOnlyRegularFiles) {
  const std::string fifo = Path("fifo");
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  std::string first_read = "(nothing)";
  std::thread reader([&] {
    const int fd = open(fifo.c_str(), O_RDONLY);  // waits for a writer
    char bytes[16];
    const ssize_t got = fd >= 0 ? read(fd, bytes, sizeof(bytes)) : -1;
    first_read = got >= 0 ? std::string(bytes, static_cast<size_t>(got)) : "(error)";
    if (fd >= 0) close(fd);
  });
  usleep(50000);  // lets the reader reach its open; its answer does not depend on it
  EXPECT_EQ(Set(fifo, "2005", "8", "26", "14", "30", "44"), std::to_string(ENXIO));
  const int writer = open(fifo.c_str(), O_WRONLY);
  ASSERT_GE(writer, 0);
  ASSERT_EQ(write(writer, "x", 1), 1);
  close(writer);
  reader.join();
  EXPECT_EQ(first_read, "x") << "the reader saw the call's open and close";

  // A device node of our own (the null device), where the system lets us
  // make one.
  const std::string device = Path("null");
  if (mknod(device.c_str(), S_IFCHR | 0600, makedev(1, 3)) == 0) {
    SetTimes(device, 1125059444, 1125059444);
    EXPECT_EQ(Set(device, "2005", "1", "1", "0", "0", "0"), std::to_string(ENXIO));
    EXPECT_EQ(Stat(device).st_mtim.tv_sec, 1125059444);
  }
}

// What a watch on one file saw. inotify reports IN_CLOSE_WRITE exactly when
// a descriptor that was opened for writing is closed, so once every
// descriptor is closed, no IN_CLOSE_WRITE means the file was never opened
// for writing (an IN_OPEN does not say how it was opened). Consecutive
// equal events are merged into one, so a count is at least one where there
// were any, not exact.
struct WatchedEvents {
  long opens = 0;
  long closes_after_writing = 0;
  bool overflowed = false;
};

// Reads every event queued on `watch` into the record of its watch:
// `first` for the watch `first_watch`, `second` for the other.
void ReadWatchedEvents(int watch, int first_watch, WatchedEvents* first, WatchedEvents* second) {
  alignas(inotify_event) char buffer[4096];
  for (;;) {
    const ssize_t got = read(watch, buffer, sizeof(buffer));
    if (got <= 0) return;  // EAGAIN: nothing more queued
    for (ssize_t at = 0; at < got;) {
      inotify_event event{};
      std::memcpy(&event, buffer + at, sizeof(event));
      at += static_cast<ssize_t>(sizeof(event) + event.len);
      if ((event.mask & IN_Q_OVERFLOW) != 0) {
        first->overflowed = second->overflowed = true;
        continue;
      }
      WatchedEvents* seen = event.wd == first_watch ? first : second;
      if ((event.mask & IN_OPEN) != 0) ++seen->opens;
      if ((event.mask & IN_CLOSE_WRITE) != 0) ++seen->closes_after_writing;
    }
  }
}

// A path that another thread keeps swapping between a regular file and a
// FIFO that has a reader (renameat2 with RENAME_EXCHANGE, atomic, so the
// path always names one of the two). Each call sees one of them and
// answers for that one: the FIFO is never opened for writing (its reader
// would see a writer come and go) and keeps its time, and the regular file
// has its time set without being opened for writing either.
TEST(FileTimeSwapTest, AFifoSwappedInForTheFileIsNeverOpenedForWriting) {
  const testing::ScratchFolder folder;
  ASSERT_FALSE(folder.path().empty());
  const std::string path = folder.Path("swapped");
  const std::string other = folder.Path("other");
  std::ofstream(path, std::ios::binary) << kContents;
  ASSERT_EQ(mkfifo(other.c_str(), 0600), 0);
  const timespec file_times[2] = {{1000000000, 0}, {1000000000, 0}};
  ASSERT_EQ(utimensat(AT_FDCWD, path.c_str(), file_times, 0), 0);
  const timespec fifo_times[2] = {{1125059444, 0}, {1125059444, 0}};
  ASSERT_EQ(utimensat(AT_FDCWD, other.c_str(), fifo_times, 0), 0);
  struct stat file_before {};
  ASSERT_EQ(stat(path.c_str(), &file_before), 0);
  struct stat fifo_before {};
  ASSERT_EQ(stat(other.c_str(), &fifo_before), 0);

  // With a reader, an open of the FIFO for writing succeeds instead of
  // failing with ENXIO, so a call that reaches it would go on to close it.
  const int reader = open(other.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  ASSERT_GE(reader, 0);
  const int watch = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
  ASSERT_GE(watch, 0);
  constexpr uint32_t kOpenAndClose = IN_OPEN | IN_CLOSE_WRITE | IN_CLOSE_NOWRITE;
  const int fifo_watch = inotify_add_watch(watch, other.c_str(), kOpenAndClose);
  ASSERT_GE(fifo_watch, 0);
  ASSERT_GE(inotify_add_watch(watch, path.c_str(), kOpenAndClose), 0);
  if (renameat2(AT_FDCWD, path.c_str(), AT_FDCWD, other.c_str(), RENAME_EXCHANGE) != 0) {
    const int error = errno;
    close(watch);
    close(reader);
    ASSERT_TRUE(error == EINVAL || error == ENOSYS) << error;
    GTEST_SKIP() << "the file system of " << folder.path() << " cannot exchange two names";
  }

  std::atomic<bool> stop{false};
  std::atomic<long> failed_swaps{0};
  std::thread swapper([&] {
    while (!stop.load(std::memory_order_relaxed)) {
      if (renameat2(AT_FDCWD, path.c_str(), AT_FDCWD, other.c_str(), RENAME_EXCHANGE) != 0) {
        failed_swaps.fetch_add(1, std::memory_order_relaxed);
      }
    }
  });
  // 2005-08-26 14:30:44 in the packed form: the date in the high half.
  constexpr PackedFileTime kPacked =
      ((((2005u - 1980u) << 9) | (8u << 5) | 26u) << 16) | ((14u << 11) | (30u << 5) | (44u / 2u));
  PosixPlatform platform;
  WatchedEvents on_fifo;
  WatchedEvents on_file;
  long set = 0;
  long refused = 0;
  long other_answers = 0;
  // Enough calls that the check-then-open of a path met the FIFO in every
  // one of dozens of runs, in well under a second.
  constexpr long kCalls = 200000;
  for (long call = 0; call < kCalls; ++call) {
    const int32_t code = platform.SetFileLastWrite(path.c_str(), kPacked);
    if (code == 0) {
      ++set;
    } else if (code == ENXIO) {
      ++refused;
    } else {
      ++other_answers;
    }
    if (call % 4096 == 0) ReadWatchedEvents(watch, fifo_watch, &on_fifo, &on_file);
  }
  stop.store(true);
  swapper.join();
  ReadWatchedEvents(watch, fifo_watch, &on_fifo, &on_file);
  close(watch);
  close(reader);

  EXPECT_FALSE(on_fifo.overflowed) << "events were lost";
  EXPECT_EQ(on_fifo.closes_after_writing, 0)
      << "the FIFO was opened for writing (" << on_fifo.opens << " opens seen)";
  EXPECT_EQ(on_file.closes_after_writing, 0)
      << "the regular file was opened for writing (" << on_file.opens << " opens seen)";
  EXPECT_EQ(other_answers, 0);
  EXPECT_EQ(failed_swaps.load(), 0);
  // Both sides were reached, so the calls did race the swaps.
  EXPECT_GT(set, 0);
  EXPECT_GT(refused, 0);

  struct stat status {};
  ASSERT_EQ(stat(path.c_str(), &status), 0);
  const std::string& fifo = S_ISFIFO(status.st_mode) ? path : other;
  const std::string& file = S_ISFIFO(status.st_mode) ? other : path;
  struct stat fifo_after {};
  ASSERT_EQ(stat(fifo.c_str(), &fifo_after), 0);
  EXPECT_EQ(fifo_after.st_ino, fifo_before.st_ino);
  EXPECT_EQ(fifo_after.st_mtim.tv_sec, 1125059444);
  struct stat file_after {};
  ASSERT_EQ(stat(file.c_str(), &file_after), 0);
  EXPECT_EQ(file_after.st_ino, file_before.st_ino);
  EXPECT_NE(file_after.st_mtim.tv_sec, 1000000000);
  EXPECT_EQ(file_after.st_atim.tv_sec, 1000000000);  // the access time is left alone
  std::ifstream in(file, std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()),
            kContents);
}

// The caller must be allowed to write the file, as it must to open it for
// writing, and only the owner (or a privileged process) sets an explicit
// time: a file of its own that it may not write answers EACCES, one of
// another user's that it may write EPERM. Checked in a child as an
// unprivileged user, since a privileged process may do either; the answers
// come back as text, and the times are read here.
TEST(FileTimePermissionTest, OnlyAnOwnerWhoMayWriteTheFileSetsItsTime) {
  const testing::ScratchFolder folder;
  ASSERT_FALSE(folder.path().empty());
  ASSERT_EQ(chmod(folder.path().c_str(), 0711), 0);  // so the unprivileged user reaches in
  const bool privileged = geteuid() == 0;
  const uid_t user = privileged ? 65534 : geteuid();  // nobody
  const gid_t group = privileged ? 65534 : getegid();
  struct Case {
    const char* name;
    bool own;
    mode_t mode;
    int32_t answer;
  };
  const Case cases[] = {
      {"own-writable", true, 0644, 0},
      {"own-read-only", true, 0444, EACCES},
      {"others-writable", false, 0666, EPERM},
      {"others-read-only", false, 0444, EACCES},
  };
  const time_t kBefore = 1125059444;
  std::string expected;
  for (const Case& c : cases) {
    if (!c.own && !privileged) continue;  // no other user's file to make
    const std::string path = folder.Path(c.name);
    std::ofstream(path, std::ios::binary) << kContents;
    if (c.own) {
      ASSERT_EQ(chown(path.c_str(), user, group), 0);
    }
    ASSERT_EQ(chmod(path.c_str(), c.mode), 0);
    const timespec times[2] = {{kBefore, 0}, {kBefore, 0}};
    ASSERT_EQ(utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
    expected += std::string(c.name) + " " + std::to_string(c.answer) + "\n";
  }
  const auto run = testing::InZone("UTC", [&]() -> std::string {
    if (privileged && (setgroups(0, nullptr) != 0 || setresgid(group, group, group) != 0 ||
                       setresuid(user, user, user) != 0)) {
      return "cannot drop privileges\n";
    }
    // 2005-01-01 00:00:00 in the packed form.
    constexpr PackedFileTime kPacked = (((2005u - 1980u) << 9) | (1u << 5) | 1u) << 16;
    PosixPlatform platform;
    std::string answers;
    for (const Case& c : cases) {
      if (!c.own && !privileged) continue;
      const int32_t code = platform.SetFileLastWrite(folder.Path(c.name).c_str(), kPacked);
      answers += std::string(c.name) + " " + std::to_string(code) + "\n";
    }
    return answers;
  });
  ASSERT_TRUE(run.finished);
  EXPECT_EQ(run.out, expected);
  for (const Case& c : cases) {
    if (!c.own && !privileged) continue;
    struct stat status {};
    ASSERT_EQ(stat(folder.Path(c.name).c_str(), &status), 0);
    EXPECT_EQ(status.st_mtim.tv_sec, c.answer == 0 ? 1104537600 : kBefore) << c.name;
    EXPECT_EQ(status.st_atim.tv_sec, kBefore) << c.name;
  }
}

// The exported entry point leaves errno as the host had it, whatever the
// file keywords' system calls did.
TEST_F(FileTimeTest, EntryPointsLeaveErrnoAsTheHostHadIt) {
  const std::string file = MakeFile("data.txt");
  const std::string calls[][2] = {
      {"GETFILEDT", Path("missing.txt")},
      {"GETFILEDT", Path("missing/*.txt")},
      {"GETFILEDT", file + "/"},
      {"SETFILEDT", Path("missing.txt")},
      {"SETFILEDT", folder_},
      {"GETFILEDT", file},
  };
  for (const auto& call : calls) {
    // The host pads the block, as the header asks.
    const std::string block =
        testing::Block({call[0], call[1], "2005", "8", "26", "14", "30", "44"}) +
        std::string(9, '\0');
    errno = 4242;
    FuncProc(block.data());
    EXPECT_EQ(errno, 4242) << call[0] << " " << call[1];
  }
}

// A plain recursive matcher, slow but plainly right, to check the fast one.
bool ReferenceMatch(const char* pattern, const char* name) {
  if (*pattern == '\0') return *name == '\0';
  if (*pattern == '*') {
    return ReferenceMatch(pattern + 1, name) ||
           (*name != '\0' && ReferenceMatch(pattern, name + 1));
  }
  return *name != '\0' && (*pattern == '?' || *pattern == *name) &&
         ReferenceMatch(pattern + 1, name + 1);
}

TEST(WildcardMatchTest, AgreesWithAPlainMatcher) {
  const char* pairs[][2] = {
      {"*", ""},         {"", ""},          {"?", ""},        {"*a", "a"},     {"a*", "a"},
      {"*a*", "bab"},    {"a*a", "a"},      {"a*a", "aa"},    {"*ab", "aab"},  {"*ab*ab", "abab"},
      {"*ab*ab", "aba"}, {"**a**", "a"},    {"?*?", "a"},     {"?*?", "ab"},   {"*.txt", ".txt"},
      {"a*b*c", "abc"},  {"a*b*c", "acbc"}, {"a*b*c", "acb"}, {"*?*?", "abc"}, {"*aa*a", "aaa"},
  };
  for (const auto& pair : pairs) {
    EXPECT_EQ(WildcardMatches(pair[0], pair[1]), ReferenceMatch(pair[0], pair[1]))
        << pair[0] << " " << pair[1];
  }
  // Short patterns and names over a small alphabet reach every way through.
  std::mt19937 random(12);
  const char alphabet[] = "ab*?";
  for (int i = 0; i < 20000; ++i) {
    std::string pattern(random() % 7, ' ');
    for (char& c : pattern) c = alphabet[random() % 4];
    std::string name(random() % 8, ' ');
    for (char& c : name) c = alphabet[random() % 2];
    ASSERT_EQ(WildcardMatches(pattern.c_str(), name.c_str()),
              ReferenceMatch(pattern.c_str(), name.c_str()))
        << pattern << " " << name;
  }
}

TEST_F(FileTimeTest, LongPathsWithinTheLimitWorkLongerOnesFail) {
  const std::string path = MakeFile("data.txt");
  // Up to 4095 bytes: a path the system still takes.
  std::string longest = folder_ + "/";
  while (longest.size() + 2 + 8 <= 4095) longest += "./";
  longest += "data.txt";
  ASSERT_LE(longest.size(), 4095u);
  EXPECT_EQ(Get(longest), Get(path));
  EXPECT_EQ(Set(longest, "2005", "8", "26", "14", "30", "44"), "0");

  const std::string too_long = std::string(5000, '/') + path;
  EXPECT_EQ(Get(too_long), "");
  EXPECT_EQ(Set(too_long, "2005", "8", "26", "14", "30", "44"), std::to_string(ENAMETOOLONG));
  std::string long_name = folder_ + "/" + std::string(300, 'n') + "*";
  EXPECT_EQ(Get(long_name), "");
  ExpectContentsUnchanged(path);
}

}  // namespace
}  // namespace kalendro
