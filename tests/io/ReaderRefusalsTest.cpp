// Every reader (each file format's and the database's) refuses a missing
// file, a folder, a file of one byte and a file of random bytes with its
// message, and leaves what it reads into as it was.
#include "dbfile/ProfileDatabase.h"
#include "io/FileFormats.h"

#include "WBRKLib/GraphFrame.h"
#include "display/ScatterSet.h"
#include "store/ProfileRecords.h"
#include "store/Settings.h"
#include "support/ScriptFixture.h"

#include <filesystem>
#include <functional>
#include <random>
#include <string>
#include <vector>

using namespace korveld;

namespace {

class ReaderRefusals : public ScriptTest {};

TEST_F(ReaderRefusals, MissingFoldersAndBytesKeepTheRecords) {
  const std::string dir = tempDir().string();
  // A folder carrying a data-file name gives every reader a path that exists but is not a regular
  // file.
  std::filesystem::create_directory(tempDir() / "FOLDER.DAT");
  const std::string folder = dir + "/FOLDER.DAT", missing = dir + "/NONE.DAT";
  std::string noise(600, '\0');
  // The fixed seed gives the same 600 bytes on every run, so exact messages can be expected.
  std::mt19937 random(35);
  for (char& c : noise) c = static_cast<char>(random() & 0xff);
  const std::string oneByte = write("ONE.DAT", "7"), randomBytes = write("RANDOM.DAT", noise);

  // Every reader's folder message ends with this text after the file name.
  const std::string notRegular = "\r\nNOT A REGULAR FILE!";
  struct Reader {
    std::string_view name;
    std::function<FileOutcome(const std::string&, FileRecords&)> read;
  };
  struct Case {
    Reader reader;
    int naming;  // the messages name the file: 0 without its folder, 1 by its path, 2 its path quoted
    std::vector<std::string> oneByte, randomBytes;
    // This prefix holds for all readers except the database reader, which overrides it with
    // "CANNOT FIND FILE: ".
    std::string missing = "FILE NOT FOUND: ";
  };
  // Each format is exercised through the read function of its own registry entry, under its
  // registry name for the trace.
  const auto format = [](FileFormatId id) { return Reader{FileFormatOf(id).name, FileFormatOf(id).read}; };
  // The database reader has its own signature, so this adapter supplies a current index and a
  // DatabaseFile. It reads into the records' profile list and map.
  const Reader database{"database", [](const std::string& path, FileRecords& r) {
                          INTEGER current = 0;
                          DatabaseFile db;
                          return ReadDatabaseFile(path, *r.profiles, *r.map, current, db);
                        }};
  const Case cases[] = {
      {format(FileFormatId::XyzProfiles), 0, {"NO LINE KEYWORD EXISTS FOR INPUT DATA"}, {"NO LINE KEYWORD EXISTS FOR INPUT DATA"}},
      {format(FileFormatId::ColumnText), 0,
       {"NO WORD IN COLUMN    2 ON LINE    1 OF ONE.DAT; ROWS WITHOUT IT NOT READ", "NO DATA FOUND"}, {"NO DATA FOUND"}},
      {format(FileFormatId::Scatter), 0,
       {"NO WORD IN COLUMN    2 ON LINE    1 OF ONE.DAT; ROWS WITHOUT IT NOT READ", "NO DATA FOUND"}, {"NO DATA FOUND"}},
      {format(FileFormatId::Regional), 0, {"NO DATA FOUND"}, {"NO DATA FOUND"}},
      {format(FileFormatId::ModelText), 1, {"NO \"BODY:\" HEADER LINE FOUND IN FILE: " + oneByte},
       {"NO \"BODY:\" HEADER LINE FOUND IN FILE: " + randomBytes}},
      {format(FileFormatId::SiblingBinary), 0, {"READ ERROR IN BINARY FILE AT BYTE        1\r\nwhile reading CTAG    "},
       {"THIS FILE IS NOT IN THE CURRENT ORVAN XL FORMAT:\r\nRANDOM.DAT" + std::string(246, ' ') +
        "\r\n\r\nUse the \"REFORMAT\" program to update\r\nan old version ORVAN data file."}},
      {format(FileFormatId::Wadi), 2, {"NO DATA FOUND IN FILE: " + oneByte},
       {"READ ERROR OR BAD DATA WHILE READING LINE NUMBR\r\nFROM LINE \xC5\xBF_p. ERROR AT RECORD     2\r\nFROM FILE " +
        randomBytes + "..."}},
      {format(FileFormatId::SiblingAscii), 0, {"PREMATURE END OF FILE AT LINE     2   "},
       {"PREMATURE END OF FILE AT LINE     3   "}},
      {database, 1, {"READ ERROR OR END OF FILE AT BYTE        1\r\nWHILE READING NOTHING "},
       {"File is not Korveld Profile Data file:\r\n" + randomBytes}, "CANNOT FIND FILE: "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.reader.name));
    // Builds the file name the way this reader's messages show it: bare file name, full path, or
    // quoted path.
    const auto shown = [&](const std::string& path) {
      if (c.naming == 2) return "\"" + path + "\"";
      return c.naming == 1 ? path : std::filesystem::path(path).filename().string();
    };
    const struct {
      const char* what;
      std::string path;
      std::vector<std::string> messages;
    } files[] = {
        {"missing", missing, {c.missing + shown(missing)}},
        {"folder", folder, {"CANNOT OPEN FILE: " + shown(folder) + notRegular}},
        {"one byte", oneByte, c.oneByte},
        {"random bytes", randomBytes, c.randomBytes},
    };
    // Every file gets fresh records, and the profile is preset to values a refusal must leave
    // unchanged.
    for (const auto& file : files) {
      SCOPED_TRACE(file.what);
      Settings S;
      Profile P;
      P.PNAME = "KEEP";
      P.NREG = 2;
      P.REGX(1) = 5;
      ProfileList PL;
      ScatterSet SC;
      GraphFrame map;
      FileRecords r;
      r.map = &map;
      r.profile = &P;
      r.model = &P.MODEL;
      r.profiles = &PL;
      r.scatter = &SC;
      r.settings = &S;
      const FileOutcome out = c.reader.read(file.path, r);
      EXPECT_TRUE(out.failed());
      // A message ending in "..." is the start of the text.
      const std::vector<std::string> texts = out.texts();
      ASSERT_EQ(texts.size(), file.messages.size());
      for (std::size_t k = 0; k < texts.size(); ++k) {
        const std::string& m = file.messages[k];
        // The size check keeps a bare "..." from matching anything. Only the text before the dots
        // is compared, because what follows is not fixed.
        if (m.size() > 3 && m.ends_with("..."))
          EXPECT_EQ(texts[k].substr(0, m.size() - 3), m.substr(0, m.size() - 3));
        else
          EXPECT_EQ(texts[k], m);
      }
      // Whatever the reader and the refusal, the profile, model, profile list and scatter set must
      // all stay as they were set up above.
      EXPECT_EQ(P.PNAME, "KEEP");
      EXPECT_EQ(P.NSTAT, 0);
      EXPECT_FALSE(P.PLINEAST.allocated());
      EXPECT_EQ(P.NREG, 2);
      EXPECT_EQ(P.REGX(1), 5.0f);
      EXPECT_EQ(P.MODEL.NBOD, 0);
      EXPECT_EQ(PL.NPROF, 0);
      EXPECT_EQ(SC.NSCAT, 0);
    }
  }
}

}  // namespace
