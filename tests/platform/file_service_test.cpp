// The file service opens without blocking and takes a stream only where one is wanted; a
// service that fails reads shows every reader a cut file rather than a whole one.
#include "platform/file_service.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "drivers/dot_font.h"
#include "input/input_file.h"
#include "records/parameters.h"
#include "settings/parameter_file.h"
#include "support/bounded_run.h"

namespace {

namespace fs = std::filesystem;

// Each test works in a directory of its own, which is removed with all its contents afterwards.
struct FileServiceTest : ::testing::Test {
  void SetUp() override {
    // mkdtemp replaces the X's in place, so it needs a writable string, and the directory's name
    // is known only after the call.
    std::string pattern = (fs::temp_directory_path() / "vemtrax-files-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    dir = pattern;
  }
  void TearDown() override { fs::remove_all(dir); }
  // The stream is a temporary that closes at the end of its statement, so the bytes are in the
  // file before the path is returned.
  std::string Write(const std::string& name, const std::string& bytes) const {
    std::ofstream((dir / name).string(), std::ios::binary) << bytes;
    return (dir / name).string();
  }
  fs::path dir;
};

TEST_F(FileServiceTest, OnlyWhatIsWantedIsOpenedAndNothingBlocks) {
  const std::string regular = Write("games.pgn", "[Event \"x\"]\n");
  fs::create_symlink(regular, dir / "link.pgn");
  ASSERT_EQ(::mkfifo((dir / "fifo").c_str(), 0600), 0);  // nobody writes: open() would wait
  const struct {
    std::string path;
    bool asRegular, asStream;
    const char* problem;  // when refused as a regular file
  } cases[] = {
      {regular, true, true, ""},
      {(dir / "link.pgn").string(), true, true, ""},
      {(dir / "fifo").string(), false, true, "is not a regular file"},
      {"/dev/null", false, true, "is not a regular file"},
      {dir.string(), false, false, "is a directory"},
      {(dir / "missing").string(), false, false, "No such file or directory"},
  };
  for (const auto& c : cases) {
    EXPECT_TRUE(HoldsWithinBounds([&] {
      std::string problem;
      // Only whether it opened is kept; the handle itself is gone before the second attempt.
      const bool regularOpened = HostFileService().Open(c.path, FileKind::Regular, problem) != nullptr;
      if (regularOpened != c.asRegular || (!regularOpened && problem != c.problem)) return false;
      const OpenedFile stream = HostFileService().Open(c.path, FileKind::RegularOrStream, problem);
      // A size is expected for regular files alone, the link counting as its target. The FIFO and
      // /dev/null open as streams but have none, and the question is also put with a null handle
      // for the directory and the missing file.
      return (stream != nullptr) == c.asStream && RegularFileSize(stream.get()).has_value() == c.asRegular;
    })) << c.path;
  }
}

// Reads fail after the first few bytes, as a disk that fails half way would.
class FailingReads : public FileService {
 public:
  explicit FailingReads(std::size_t goodBytes) : goodBytes_(goodBytes) {}
  // The real service opens first, so its refusals and their reasons pass through unchanged. The
  // state then belongs to the new stream, which frees it through Close when the returned handle is
  // closed.
  OpenedFile Open(const std::string& path, FileKind kind, std::string& problem) const override {
    OpenedFile real = HostFileService().Open(path, kind, problem);
    if (!real) return nullptr;
    auto* state = new Cookie{std::move(real), goodBytes_};
    const cookie_io_functions_t functions{Read, nullptr, nullptr, Close};
    return OpenedFile(::fopencookie(state, "rb", functions));
  }

 private:
  struct Cookie {
    OpenedFile file;
    std::size_t left;
  };
  // The allowance runs across calls: with 1000 good bytes and a 4096-byte buffer the first call
  // gives 1000 and the next fails. The -1 matters, since 0 would mean an ordinary end of file,
  // which is what a reader must not see here.
  static ssize_t Read(void* cookie, char* buffer, std::size_t size) {
    auto& state = *static_cast<Cookie*>(cookie);
    if (state.left == 0) {
      errno = EIO;
      return -1;
    }
    const std::size_t got = std::fread(buffer, 1, std::min(size, state.left), state.file.get());
    state.left -= got;
    return static_cast<ssize_t>(got);
  }
  static int Close(void* cookie) {
    // Destroying the state also closes the wrapped file it owns.
    delete static_cast<Cookie*>(cookie);
    return 0;
  }
  std::size_t goodBytes_;
};

TEST_F(FileServiceTest, AReadThatFailsIsNeverTakenForTheWholeFile) {
  const std::string text(200000, 'a');
  const std::string path = Write("export.txt", text);
  const FailingReads failing(1000);

  InputFile input;
  ASSERT_TRUE(input.Open(path, failing));
  while (!input.Exhausted()) input.NextLine();
  // The loop ends after a failed read too, so being exhausted does not prove that the file was
  // whole; this flag does.
  EXPECT_TRUE(input.Cut()) << "the export";

  // The size passed is the file's true one, so a wrong length cannot be the reason for the
  // refusal.
  EXPECT_FALSE(ReadFontFile(path, static_cast<std::uint32_t>(text.size()), failing).has_value()) << "a font";

  Parameters parameters;
  // A value that the record of 0x01 bytes does not contain, so any field copied from a partial
  // read would show.
  parameters.linesPerPage = 41;
  const std::string record = Write("VEMTRAX.PAR", std::string(kParameterRecordSize, '\x01'));
  EXPECT_EQ(ReadParameterFile(record, parameters, FailingReads(100)), ParameterLoad::TooShort) << "the parameters";
  EXPECT_EQ(parameters.linesPerPage, 41) << "a failed read leaves the settings as they were";
}

}  // namespace
