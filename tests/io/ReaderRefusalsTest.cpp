// Every reader refuses a missing file, a folder, a file of one byte and a
// file of random bytes with its message, and leaves what it reads into as
// it was.
#include "io/FileFormats.h"

#include "display/ScatterSet.h"
#include "store/ProfileRecords.h"
#include "store/Settings.h"
#include "support/ScriptFixture.h"

#include <filesystem>
#include <random>
#include <string>
#include <vector>

using namespace korveld;

namespace {

class ReaderRefusals : public ScriptTest {};

TEST_F(ReaderRefusals, MissingFoldersAndBytesKeepTheRecords) {
  const std::string dir = tempDir().string();
  std::filesystem::create_directory(tempDir() / "FOLDER.DAT");
  const std::string folder = dir + "/FOLDER.DAT", missing = dir + "/NONE.DAT";
  std::string noise(600, '\0');
  std::mt19937 random(35);
  for (char& c : noise) c = static_cast<char>(random() & 0xff);
  const std::string oneByte = write("ONE.DAT", "7"), randomBytes = write("RANDOM.DAT", noise);

  const std::string notRegular = "\r\nNOT A REGULAR FILE!";
  struct Case {
    FileFormatId id;
    bool byPath;  // the messages name the path, else the name without its folder
    std::vector<std::string> oneByte, randomBytes;
  } cases[] = {
      {FileFormatId::XyzProfiles, false, {"NO LINE KEYWORD EXISTS FOR INPUT DATA"}, {"NO LINE KEYWORD EXISTS FOR INPUT DATA"}},
      {FileFormatId::ColumnText, false,
       {"NO WORD IN COLUMN    2 ON LINE    1 OF ONE.DAT; ROWS WITHOUT IT NOT READ", "NO DATA FOUND"}, {"NO DATA FOUND"}},
      {FileFormatId::Scatter, false,
       {"NO WORD IN COLUMN    2 ON LINE    1 OF ONE.DAT; ROWS WITHOUT IT NOT READ", "NO DATA FOUND"}, {"NO DATA FOUND"}},
      {FileFormatId::Regional, false, {"NO DATA FOUND"}, {"NO DATA FOUND"}},
      {FileFormatId::ModelText, true, {"NO \"BODY:\" HEADER LINE FOUND IN FILE: " + oneByte},
       {"NO \"BODY:\" HEADER LINE FOUND IN FILE: " + randomBytes}},
      {FileFormatId::SiblingAscii, false, {"PREMATURE END OF FILE AT LINE     2   "},
       {"PREMATURE END OF FILE AT LINE     3   "}},
  };
  for (const Case& c : cases) {
    const FileFormat& f = FileFormatOf(c.id);
    SCOPED_TRACE(std::string(f.name));
    const auto shown = [&](const std::string& path) {
      return c.byPath ? path : std::filesystem::path(path).filename().string();
    };
    const struct {
      const char* what;
      std::string path;
      std::vector<std::string> messages;
    } files[] = {
        {"missing", missing, {"FILE NOT FOUND: " + shown(missing)}},
        {"folder", folder, {"CANNOT OPEN FILE: " + shown(folder) + notRegular}},
        {"one byte", oneByte, c.oneByte},
        {"random bytes", randomBytes, c.randomBytes},
    };
    for (const auto& file : files) {
      SCOPED_TRACE(file.what);
      Settings S;
      Profile P;
      P.PNAME = "KEEP";
      P.NREG = 2;
      P.REGX(1) = 5;
      ProfileList PL;
      ScatterSet SC;
      FileRecords r;
      r.profile = &P;
      r.model = &P.MODEL;
      r.profiles = &PL;
      r.scatter = &SC;
      r.settings = &S;
      const FileOutcome out = f.read(file.path, r);
      EXPECT_TRUE(out.failed());
      EXPECT_EQ(out.texts(), file.messages);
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
