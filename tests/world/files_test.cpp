// Input files that are not regular files are refused before anything is read,
// output files are written whole or not at all, and bytes shown in messages
// are readable.

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>

#include "support/test_map.hpp"
#include "world/input_file.hpp"
#include "world/output_file.hpp"
#include "world/utf8.hpp"

namespace scamper {
namespace {

// 3 << 20 is 3145728 bytes, the 3 MB of the messages below. The text is put into those messages as
// it stands, so it carries its own article.
constexpr InputLimit kTestLimit{std::uint64_t{3} << 20, "a test file"};

// Returns an empty string when the file was read, so a test that expects a refusal also fails if
// the file is accepted.
std::string ProblemOf(const std::string& path, const InputLimit& limit = kTestLimit) {
  auto read = ReadInputFile(path, limit);
  const auto* problem = std::get_if<InputFileProblem>(&read);
  return problem ? problem->what : "";
}

// Reads until end of file; on a FIFO that means until the writer has closed its end.
std::string Slurp(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// directory_iterator gives entries in no fixed order, so they are sorted to be comparable with a
// list.
std::vector<std::string> Entries(const std::filesystem::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder))
    names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

TEST(InputFile, ReadsARegularFileOrLinkToOneWhole) {
  test::TempDir dir;
  // The NUL near the end shows that the content is kept by length and not cut at the first zero
  // byte. The explicit length of 4 keeps it in the literal too.
  const std::string text = std::string(200000, 'x') + std::string("\0end", 4);
  const std::string path = dir.WriteText("big.txt", text);
  std::filesystem::create_symlink(path, dir.path() / "link.txt");
  EXPECT_EQ(std::get<std::string>(ReadInputFile(path, kTestLimit)), text);
  EXPECT_EQ(std::get<std::string>(ReadInputFile((dir.path() / "link.txt").string(), kTestLimit)),
            text);
  EXPECT_EQ(std::get<std::string>(ReadInputFile(dir.WriteText("empty.txt", ""), kTestLimit)), "");
}

// The limit is checked against the file's size before a byte is read, so a file
// of any size costs nothing; a file that holds more than its size says is cut off
// one byte past the limit.
TEST(InputFile, RefusesAFileLargerThanItsReadersLimit) {
  test::TempDir dir;
  // The stream is a temporary that only creates the file and closes it at once; resize_file needs
  // the file to exist.
  const auto sized = [&](const char* name, std::uint64_t size) {
    const std::string path = (dir.path() / name).string();
    std::ofstream{path};
    std::filesystem::resize_file(path, size);  // sparse: no disk space used
    return path;
  };
  const std::string atLimit = sized("at.txt", kTestLimit.bytes);
  // The limit itself is still allowed; one byte more, below, is refused.
  EXPECT_EQ(std::get<std::string>(ReadInputFile(atLimit, kTestLimit)).size(), kTestLimit.bytes);
  EXPECT_TRUE(std::holds_alternative<InputFile>(OpenInputFile(atLimit, kTestLimit)));

  const std::string over =
      "is 3145729 bytes, more than the 3145728 bytes (3 MB) a test file may have";
  EXPECT_EQ(ProblemOf(sized("over.txt", kTestLimit.bytes + 1)), over);
  // Opening alone gives the same refusal as reading, so a caller that uses OpenInputFile directly
  // is held to the limit too.
  auto opened = OpenInputFile((dir.path() / "over.txt").string(), kTestLimit);
  ASSERT_TRUE(std::holds_alternative<InputFileProblem>(opened));
  EXPECT_EQ(std::get<InputFileProblem>(opened).what, over);
  // 1 << 36 is more than 32 bits can hold, so this also shows that the size is neither cut short
  // nor wrapped round to a small one.
  EXPECT_EQ(ProblemOf(sized("huge.txt", std::uint64_t{1} << 36)),
            "is 68719476736 bytes, more than the 3145728 bytes (3 MB) a test file may have");

  // Files in /proc say they are empty, whatever they hold.
  EXPECT_EQ(ProblemOf("/proc/self/maps", InputLimit{16, "a memory map"}),
            "is more than the 16 bytes a memory map may have");
}

// A FIFO would block the open or the read; a device like /dev/zero never ends.
TEST(InputFile, RefusesWhatIsNotARegularFileBeforeReadingIt) {
  test::TempDir dir;
  const auto at = [&](const char* name) { return (dir.path() / name).string(); };
  std::filesystem::create_directory(at("folder"));
  // Nothing ever writes to this FIFO, so code that opened it in the ordinary blocking way would
  // hang the test instead of failing it.
  ASSERT_EQ(::mkfifo(at("fifo").c_str(), 0600), 0);
  std::filesystem::create_symlink(at("fifo"), at("fifo-link"));
  std::filesystem::create_symlink("/dev/zero", at("zero-link"));
  std::filesystem::create_symlink(at("folder"), at("folder-link"));
  // A symbolic link may be made to a path that does not exist, which gives a broken link. It is
  // told apart from a path where there is nothing at all.
  std::filesystem::create_symlink(at("nothing"), at("broken-link"));
  EXPECT_EQ(ProblemOf(at("nothing")), "missing");
  EXPECT_EQ(ProblemOf(at("nothing/deeper")), "missing");
  EXPECT_EQ(ProblemOf(at("folder")), "is a folder, not a file");
  EXPECT_EQ(ProblemOf(at("folder-link")), "is a link to a folder, not a file");
  EXPECT_EQ(ProblemOf(at("fifo")), "is a FIFO (named pipe), not a file");
  EXPECT_EQ(ProblemOf(at("fifo-link")), "is a link to a FIFO (named pipe), not a file");
  EXPECT_EQ(ProblemOf("/dev/null"), "is a device, not a file");
  EXPECT_EQ(ProblemOf(at("zero-link")), "is a link to a device, not a file");
  EXPECT_EQ(ProblemOf(at("broken-link")), "is a link to nothing (a broken link)");
  // CheckInputFile returns the problem alone, and nothing for a regular file. It has to tell the
  // kind of file in the same words as a read does.
  EXPECT_EQ(CheckInputFile(at("fifo"))->what, "is a FIFO (named pipe), not a file");
  EXPECT_FALSE(CheckInputFile(dir.WriteText("good.txt", "x")));
}

TEST(OutputFile, ReplacesTheFileWholeAndLeavesNothingElse) {
  test::TempDir dir;
  const auto path = dir.path() / "out.dat";
  // An empty optional means success; otherwise it holds the reason as text.
  ASSERT_EQ(WriteFileReplacing(path.string(), "first"), std::nullopt);
  ASSERT_EQ(WriteFileReplacing(path.string(), std::string("second\0", 7)), std::nullopt);
  EXPECT_EQ(Slurp(path), std::string("second\0", 7));
  // A temporary file left beside the target would show up as a second entry.
  EXPECT_EQ(Entries(dir.path()), std::vector<std::string>{"out.dat"});
  EXPECT_EQ(std::filesystem::status(path).permissions() & std::filesystem::perms::owner_read,
            std::filesystem::perms::owner_read);

  // The folder does not exist and is not created; the reason is the system's own text for that
  // error.
  const auto reason = WriteFileReplacing((dir.path() / "no/such/folder.dat").string(), "x");
  ASSERT_TRUE(reason);
  EXPECT_EQ(*reason, "No such file or directory");
}

// A temporary file renamed over /dev/stdout or /dev/null would replace the device
// itself when run as root. Shown with a FIFO of the test's own, so that a fault
// here cannot damage the machine's devices.
TEST(OutputFile, WritesIntoDevicesAndThroughLinksWithoutReplacingThem) {
  test::TempDir dir;
  const auto fifo = dir.path() / "fifo";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  std::string received;
  // Opening a FIFO for writing waits until someone opens it for reading, so the reader must run in
  // its own thread. The join returns once the writer has closed the pipe, and only then may
  // `received` be read.
  std::thread reader([&] { received = Slurp(fifo); });
  EXPECT_EQ(WriteFileReplacing(fifo.string(), "through the pipe"), std::nullopt);
  reader.join();
  EXPECT_EQ(received, "through the pipe");
  EXPECT_TRUE(std::filesystem::is_fifo(fifo));

  const auto target = dir.path() / "target.txt";
  // The link lives in a folder of its own, so anything left beside the link can be told from what
  // is beside the target.
  std::filesystem::create_directory(dir.path() / "links");
  std::filesystem::create_symlink(target, dir.path() / "links/link.txt");
  ASSERT_EQ(WriteFileReplacing(target.string(), "old"), std::nullopt);
  // The execute bit is one that a newly created data file does not normally get, so finding it
  // afterwards shows that the old permissions were carried over.
  std::filesystem::permissions(target, std::filesystem::perms::owner_read |
                                           std::filesystem::perms::owner_write |
                                           std::filesystem::perms::owner_exec);
  ASSERT_EQ(WriteFileReplacing((dir.path() / "links/link.txt").string(), "new"), std::nullopt);
  // The link must still be a link, with the new text in the file it points to. Renaming a file
  // over the link's own path would leave target.txt with the old text.
  EXPECT_TRUE(std::filesystem::is_symlink(dir.path() / "links/link.txt"));
  EXPECT_EQ(Slurp(target), "new");
  EXPECT_EQ(std::filesystem::status(target).permissions(), std::filesystem::perms::owner_read |
                                                               std::filesystem::perms::owner_write |
                                                               std::filesystem::perms::owner_exec);
  EXPECT_EQ(Entries(dir.path() / "links"), std::vector<std::string>{"link.txt"});

  EXPECT_EQ(WriteFileReplacing((dir.path() / "links").string(), "x"), "it is a folder");
}

// A full disk, as a file-size limit gives it: the old file stays, no partial file is left.
TEST(OutputFile, AFailedWriteKeepsTheOldFileAndSaysWhy) {
  test::TempDir dir;
  const auto path = dir.path() / "out.dat";
  ASSERT_EQ(WriteFileReplacing(path.string(), "old"), std::nullopt);

  // Must come before the limit is lowered: by default a write past the limit raises SIGXFSZ, which
  // ends the process before any error can be returned.
  ReportFileSizeLimitAsWriteError();
  rlimit saved{};
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
  rlimit small = saved;
  // Only the soft limit is lowered. The hard limit stays, so the process may raise the soft one
  // again without special rights.
  small.rlim_cur = 1000;
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
  // 5000 bytes against a limit of 1000, so the write can begin but cannot finish. The limit and
  // the signal are put back before any result is checked, because a failed ASSERT leaves the test
  // at once and would pass the small limit on to later tests.
  const auto reason = WriteFileReplacing(path.string(), std::string(5000, 'n'));
  ::setrlimit(RLIMIT_FSIZE, &saved);
  std::signal(SIGXFSZ, SIG_DFL);

  ASSERT_TRUE(reason);
  EXPECT_EQ(*reason, "File too large");
  EXPECT_EQ(Slurp(path), "old");
  EXPECT_EQ(Entries(dir.path()), std::vector<std::string>{"out.dat"});
}

TEST(ShownText, EscapesWhatDoesNotPrintAndKeepsTheRest) {
  struct Case {
    std::string bytes, shown;
  };
  for (const Case& c : {
           Case{"plain text: #1c1626 'x'", "plain text: #1c1626 'x'"},
           Case{"a\rb\nc\td", "a\\rb\\nc\\td"},
           Case{std::string("\0\x01\x1b\x7f", 4), "\\x00\\x01\\x1b\\x7f"},
           Case{"back\\slash", "back\\\\slash"},
           Case{"caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x99\x82",
                "caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x99\x82"},
           Case{"\xef\xbb\xbflayer", "\\u{feff}layer"},
           Case{"\xc2\x85 \xe2\x80\x8b \xc2\xa0", "\\u{0085} \\u{200b} \\u{00a0}"},
           Case{"\xff\xfe \xc3 \xc0\xaf \xed\xa0\x80",
                "\\xff\\xfe \\xc3 \\xc0\\xaf \\xed\\xa0\\x80"},
       }) {
    EXPECT_EQ(ShownText(c.bytes), c.shown);
  }
}

TEST(Utf8, DecodesCharactersUpToTheFirstInvalidByteAndEncodesThemBack) {
  const std::string text = "a\xc3\xa9\xe2\x82\xac\xf0\x9f\x99\x82";
  const DecodedText decoded = DecodeUtf8(text);
  // The ten bytes hold characters of 1, 2, 3 and 4 bytes, one of each length, and become four
  // elements.
  EXPECT_EQ(decoded.characters, (std::u32string{U'a', 0xe9, 0x20ac, 0x1f642}));
  EXPECT_FALSE(decoded.badOffset);
  EXPECT_EQ(EncodeUtf8(decoded.characters), text);

  struct Case {
    std::string bytes;
    std::size_t badOffset;
  };
  // The offset counts bytes, not characters, and points to the start of the bad sequence: after
  // the two bytes of c3 a9 the surrogate ed a0 80 is reported at 2, not 1. The others are a byte
  // that never occurs in UTF-8, a cut sequence, an overlong form, and f4 90 80 80, which would be
  // 0x110000, one past the last code point.
  for (const Case& c : {Case{"ab\xff", 2}, Case{"\xc3", 0}, Case{"a\xc0\xaf", 1},
                        Case{"\xc3\xa9\xed\xa0\x80", 2}, Case{"\xf4\x90\x80\x80", 0}}) {
    const DecodedText bad = DecodeUtf8(c.bytes);
    EXPECT_EQ(bad.badOffset, c.badOffset) << ShownText(c.bytes);
  }
}

}  // namespace
}  // namespace scamper
