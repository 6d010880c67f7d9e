// A unit that comes out as it already is stays the very file it was (no
// rename, so tools that watch it see nothing); any other text replaces it,
// however it departs from the old one and in whatever pieces it is written.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>
#include <vector>

#include "driver/OutputFile.h"
#include "tests/driver/cli_test_support.h"

namespace {

using namespace cli_test;
using kestrel::TOutputFile;

class OutputFileTest : public CliTest {
 protected:
  ino_t Inode(const std::string& name) {
    struct stat st {};
    EXPECT_EQ(::stat((dir_ / name).c_str(), &st), 0);
    return st.st_ino;
  }
  std::string Path(const std::string& name) { return (dir_ / name).string(); }
};

// Writes `text` in pieces of `piece` bytes (the writer sends a unit in pieces
// of any size).
void WriteInPieces(TOutputFile& out, const std::string& text, size_t piece) {
  for (size_t at = 0; at < text.size(); at += piece)
    out.write(text.data() + at, static_cast<std::streamsize>(std::min(piece, text.size() - at)));
}

std::string Big(size_t size, char last) {
  std::string text(size, 'x');
  for (size_t i = 80; i < size; i += 81) text[i] = '\n';
  text.back() = last;
  return text;
}

TEST_F(OutputFileTest, OnlyAnUnchangedTextLeavesTheFileAsItWas) {
  const std::string old_text = "unit U;\r\n\r\ninterface\r\n\r\nimplementation\r\n\r\nend.\r\n";
  std::string middle = old_text;
  middle[12] = 'X';
  const struct {
    const char* name;
    std::string old_text, new_text;
    size_t piece;
    bool kept;
  } kCases[] = {
      {"the same, in one piece", old_text, old_text, 1 << 20, true},
      {"the same, byte by byte", old_text, old_text, 1, true},
      {"one byte differs", old_text, middle, 7, false},
      {"shorter: the old text's beginning", old_text, old_text.substr(0, 20), 5, false},
      {"longer: the old text and more", old_text, old_text + "x", 3, false},
      {"empty, where the old was not", old_text, "", 1, false},
      {"the same, beyond what is held", Big(300000, 'a'), Big(300000, 'a'), 4096, true},
      {"the last byte differs, beyond what is held", Big(300000, 'a'), Big(300000, 'b'), 4096,
       false},
      {"a long text where a short one was", old_text, Big(300000, 'a'), 4096, false},
      {"departing late, beyond what is held", Big(300000, 'a'), Big(300000, 'a') + "b", 4096,
       false},
      {"the same, beyond what is compared as it comes", Big(5000000, 'a'), Big(5000000, 'a'), 65536,
       true},
      {"differing, beyond what is compared as it comes", Big(5000000, 'a'), Big(5000000, 'b'),
       65536, false},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    Write("U.pas", c.old_text);
    const ino_t before = Inode("U.pas");
    TOutputFile out;
    ASSERT_TRUE(out.Open(Path("U.pas")));
    WriteInPieces(out, c.new_text, c.piece);
    ASSERT_TRUE(out.Commit());
    EXPECT_EQ(ReadFile(dir_ / "U.pas"), c.new_text);
    EXPECT_EQ(Inode("U.pas") == before, c.kept);
    EXPECT_EQ(Leftovers(), "");
  }
}

// A conversion that fails part way starts its unit again: what was written
// before counts for nothing, also once a temporary file holds it.
TEST_F(OutputFileTest, ARestartedTextIsComparedAnew) {
  const std::string old_text = "unit U;\r\nend.\r\n";
  const struct {
    const char* name;
    std::string before_restart, after_restart;
    bool kept;
  } kCases[] = {
      {"the old text after a short start", "unit V;", old_text, true},
      {"the old text after a long start", Big(300000, 'a'), old_text, true},
      {"departing after a long start", Big(300000, 'a'), "unit U;\r\nbegin", false},
      {"departing late after a long start", Big(300000, 'a'), old_text + "more", false},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    Write("U.pas", old_text);
    const ino_t before = Inode("U.pas");
    TOutputFile out;
    ASSERT_TRUE(out.Open(Path("U.pas")));
    WriteInPieces(out, c.before_restart, 1000);
    out.Restart();
    WriteInPieces(out, c.after_restart, 4);
    ASSERT_TRUE(out.Commit());
    EXPECT_EQ(ReadFile(dir_ / "U.pas"), c.after_restart);
    EXPECT_EQ(Inode("U.pas") == before, c.kept);
    EXPECT_EQ(Leftovers(), "");
  }
}

}  // namespace
