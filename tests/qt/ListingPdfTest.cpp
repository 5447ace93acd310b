// The printed listing through the real backend into PDF files, read back
// with poppler's pdftotext and pdfinfo: the station table's headings and
// values for 5 to 9 columns, a long profile on further pages with
// their numbers, and the picture and the listing as one document. With
// KORVELD_DISPLAY_SHOTS naming a folder the PDF files are copied there to be
// looked at (pdftoppm renders them).
#include "QtTestSupport.h"
#include "WBRKLib/Plotxy.h"
#include "WBRKLib/WorldTransforms.h"
#include "display/PrintedListings.h"
#include "display/ProfileWindow.h"
#include "support/ProfileBuilder.h"
#include "display/SectionPane.h"
#include "store/ProfileRecords.h"
#include "store/ProfileStorage.h"
#include "store/Settings.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <tuple>
#include <unistd.h>

namespace fs = std::filesystem;
using namespace korveld;

namespace {

// Runs "command -v TOOL" in the shell with all output discarded, so the result is true only when
// the shell finds the tool and exits with status zero; SetUp uses it to skip instead of failing
// where poppler is absent.
bool haveTool(const char* tool) { return std::system((std::string("command -v ") + tool + " >/dev/null 2>&1").c_str()) == 0; }

// The standard output of COMMAND.
std::string output(const std::string& command) {
  std::string out;
  // pclose is the deleter, so the pipe is closed on every return; if popen fails the result is an
  // empty string, and the command's exit status is never looked at.
  std::unique_ptr<FILE, int (*)(FILE*)> p(popen(command.c_str(), "r"), pclose);
  if (!p) return out;
  char buf[4096];
  // Reads in 4096-byte chunks until fread returns 0, so output of any length is kept whole.
  for (std::size_t n; (n = std::fread(buf, 1, sizeof buf, p.get())) > 0;) out.append(buf, n);
  return out;
}

// The text of page PAGE (0: all) with its layout, words of a line separated by blanks.
std::string pdfText(const fs::path& pdf, int page = 0) {
  // Giving the same page to -f and -l limits pdftotext to that one page; a PAGE of 0 or less adds
  // no range and so reads the whole document.
  std::string range = page > 0 ? " -f " + std::to_string(page) + " -l " + std::to_string(page) : "";
  // The output file "-" makes pdftotext write to standard output, which output() collects.
  return output("pdftotext -layout" + range + " '" + pdf.string() + "' -");
}

// The words of the first line of TEXT that holds WORD, or none.
std::vector<std::string> wordsOfLineWith(const std::string& text, const std::string& word) {
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);) {
    std::istringstream in(line);
    std::vector<std::string> words;
    // Splitting with >> drops every run of blanks, so the column layout of -layout reduces to a
    // plain list of words.
    for (std::string w; in >> w;) words.push_back(w);
    for (const std::string& w : words)
      if (w == word) return words;
  }
  // Matching is by whole word, not substring; the empty result compares unequal to any expected
  // list, so a missing line fails the test rather than crashing it.
  return {};
}

// The page count pdfinfo reads.
int pages(const fs::path& pdf) {
  const std::string info = output("pdfinfo '" + pdf.string() + "'");
  const std::size_t at = info.find("Pages:");
  // atoi skips the blanks after "Pages:" (6 characters); -1 when pdfinfo printed no such line,
  // which no page-count check accepts.
  return at == std::string::npos ? -1 : std::atoi(info.c_str() + at + 6);
}

// Station i sits at east 5000+10i and chainage 10i, so station 1 prints as 5010.000 and 10.00000;
// station 2 is the only masked one (-1), which gives the "*" checked below.
Profile makeProfile(int n, int sensmode, bool lsyn, int nreg) {
  Profile P;
  P.PNAME = "LINE 12";
  P.DTYPE = "Gravity Data";
  P.NSTAT = n;
  P.NCOMP = 1;
  P.SENSMODE = sensmode;
  P.LSYN = lsyn;
  P.NREG = nreg;
  int status = -1;
  AllocProfileArrays(P, status);
  for (int i = 1; i <= n; ++i) {
    P.PLINEAST(i) = 5000.0f + 10.0f * static_cast<float>(i);
    P.PLINNORT(i) = 7000.0f;
    P.PLINSTAT(i) = 10.0f * static_cast<float>(i);
    P.PLINELEV(i) = 101.5f;
    P.PLINDAT(i, 1) = 2.5f;
    P.PLINSYN(i, 1) = 3.25f;
    P.PCREG(i) = 0.5f;
    P.PLINMASK(i, 1) = i == 2 ? -1 : 0;
  }
  // NTOPO is set before AllocModelArrays so that ZTOPO has room for one value per station.
  P.MODEL.NTOPO = n;
  AllocModelArrays(P.MODEL, 0, 0, true);
  for (int i = 1; i <= n; ++i) P.MODEL.ZTOPO(i) = 99.75f;
  return P;
}

class ListingPdf : public ::testing::Test {
protected:
  void SetUp() override {
    // Skipping comes first so no window is opened and no folder made when the tools are missing.
    if (!haveTool("pdftotext") || !haveTool("pdfinfo")) GTEST_SKIP() << "poppler-utils is not installed";
    folder_ = std::make_unique<testfiles::TempFolder>("listing");
    qttest::openMapWindow();
    KitHardcopyDriver(1, 10);
    // Only the data listing is on by default; the picture test turns LPGRAPH on itself.
    S.LPGRAPH = false;
    S.LPDATA = true;
  }
  void TearDown() override {
    KitCloseDown();
    folder_.reset();
  }
  // Prints P into NAME.pdf (copied to KORVELD_DISPLAY_SHOTS when set).
  fs::path print(Profile& P, const std::string& name, int window = 0) {
    const fs::path pdf = folder_->path() / (name + ".pdf");
    // The PDF path must be set before PrintModelListing, which reads it from the kit state.
    kit::state().printerPdf = pdf.string();
    // The second argument is true when any of the data, regional or bodies listing flags is set.
    PrintModelListing(P, S.LPDATA || S.LPREG || S.LPBODS, S, window);
    if (const char* shots = std::getenv("KORVELD_DISPLAY_SHOTS"))
      fs::copy_file(pdf, fs::path(shots) / pdf.filename(), fs::copy_options::overwrite_existing);
    return pdf;
  }
  Settings S;
  std::unique_ptr<testfiles::TempFolder> folder_;
};

TEST_F(ListingPdf, StationTableHoldsItsHeadingsForFiveToNineColumns) {
  struct Case {
    int sensmode;
    bool lsyn;
    int nreg;
    std::vector<std::string> headings;
    std::vector<std::string> row;
  } cases[] = {
      {1, false, 0, {"No.", "East", "North", "Station", "Elev.", "Data"}, {"1", "5010.000", "7000.000", "10.00000", "101.5000", "2.50000"}},
      {3, false, 0, {"No.", "East", "North", "Station", "Sensor", "Elev.", "Data"},
       {"1", "5010.000", "7000.000", "10.00000", "101.5000", "99.75000", "2.50000"}},
      {1, true, 0, {"No.", "East", "North", "Station", "Elev.", "Data", "Synth.", "Diff"},
       {"1", "5010.000", "7000.000", "10.00000", "101.5000", "2.50000", "3.25000", "0.75000"}},
      {1, true, 2, {"No.", "East", "North", "Station", "Elev.", "Data", "Synth.", "Regnl", "Diff"},
       {"1", "5010.000", "7000.000", "10.00000", "101.5000", "2.50000", "3.25000", "0.50000", "0.75000"}},
      {3, true, 2, {"No.", "East", "North", "Station", "Sensor", "Elev.", "Data", "Synth.", "Regnl", "Diff"},
       {"1", "5010.000", "7000.000", "10.00000", "101.5000", "99.75000", "2.50000", "3.25000", "0.50000", "0.75000"}},
  };
  for (const Case& c : cases) {
    // The "No." heading is not counted: the first case has 6 headings and so 5 columns.
    const int columns = static_cast<int>(c.headings.size()) - 1;
    SCOPED_TRACE(std::to_string(columns) + " columns");
    Profile P = makeProfile(3, c.sensmode, c.lsyn, c.nreg);
    const std::string text = pdfText(print(P, "listing" + std::to_string(columns)));
    EXPECT_EQ(wordsOfLineWith(text, "No."), c.headings);
    EXPECT_EQ(wordsOfLineWith(text, "5010.000"), c.row);
    // The masked second station's datum is followed by its mark.
    std::vector<std::string> masked = c.row;
    masked[0] = "2";
    masked[1] = "5020.000";
    masked[3] = "20.00000";
    // The "*" follows the Data value, which is word 5 of the row, or word 6 when sensmode 3 adds
    // the Sensor column; hence an insertion at 6 or 7.
    masked.insert(masked.begin() + (c.sensmode > 2 ? 7 : 6), "*");
    EXPECT_EQ(wordsOfLineWith(text, "5020.000"), masked);
    EXPECT_NE(text.find("LINE 12"), std::string::npos);
    EXPECT_NE(text.find("Gravity Data"), std::string::npos);
    EXPECT_NE(text.find("\"*\" INDICATES MASKED DATA POINT"), std::string::npos);
  }
}

TEST_F(ListingPdf, SurveyCoordinatesStayInTheirColumns) {
  // Map coordinates of a real survey: a northing of millions prints in its
  // exponent form, which must not run into the station column, in any
  // layout of the table.
  for (const auto& [sensmode, lsyn, nreg] : {std::tuple{1, false, 0}, std::tuple{1, true, 0}, std::tuple{3, true, 2}}) {
    Profile P = makeProfile(3, sensmode, lsyn, nreg);
    for (int i = 1; i <= 3; ++i) {
      P.PLINEAST(i) = 512345.5f;
      P.PLINNORT(i) = 6012345.0f;
      P.PLINSTAT(i) = 12345.5f;
      P.PLINDAT(i, 1) = -1234.567f;
    }
    // Worked: sensmode 3, lsyn, nreg 2 gives 5 + 1 (Sensor) + 2 (Synth., Diff) + 1 (Regnl) = 9
    // columns, and the row then has 10 words with its number.
    const int columns = 5 + (sensmode > 2) + (lsyn ? 2 + (nreg > 0) : 0);
    SCOPED_TRACE(std::to_string(columns) + " columns");
    const std::string text = pdfText(print(P, "listing_survey" + std::to_string(columns)));
    // The northing 6012345 prints as 6.012E+06, so that word finds the row; a value running into
    // its neighbour would merge two words and change the count.
    const auto words = wordsOfLineWith(text, "6.012E+06");
    ASSERT_EQ(words.size(), static_cast<std::size_t>(columns + 1)) << text;
    EXPECT_EQ(words[1], "512345.5");
    EXPECT_EQ(words[3], "12345.50");
  }
}

TEST_F(ListingPdf, LongProfileGoesOnToNumberedPages) {
  Profile P = makeProfile(100, 1, true, 0);
  const fs::path pdf = print(P, "listing_long");
  // With synthetic data on, 100 stations fill three pages; page 1 carries no page number, and the
  // masked-data note comes at the end of the last page.
  EXPECT_EQ(pages(pdf), 3);
  const std::string second = pdfText(pdf, 2);
  EXPECT_EQ(wordsOfLineWith(second, "Page"), (std::vector<std::string>{"LINE", "12", "Page", "2"}));
  EXPECT_EQ(wordsOfLineWith(second, "No."),
            (std::vector<std::string>{"No.", "East", "North", "Station", "Elev.", "Data", "Synth.", "Diff"}));
  EXPECT_EQ(pdfText(pdf, 1).find("Page"), std::string::npos);
  EXPECT_NE(pdfText(pdf, 3).find("\"*\" INDICATES MASKED DATA POINT"), std::string::npos);
}

TEST_F(ListingPdf, PictureAndListingAreOneDocument) {
  const int win = qttest::openProfileWindow();
  ASSERT_GT(win, 0);
  qttest::drain();
  Profile P = build::ProfileBuilder("LINE 12")
                  .stations(21, 100.0f, [](float) { return 100.0f; })
                  .background(2.67f)
                  .body(build::block({{600, -100}, {1200, -100}, {1200, -500}, {600, -500}}, 2.9f))
                  .build();
  // The axes are scaled to the profile before printing so that the picture page shows the data.
  AutoScaleProfileAxes(P);
  S.LPGRAPH = true;
  const fs::path pdf = print(P, "picture_and_listing", win);
  // The picture takes page 1 and the listing page 2.
  EXPECT_EQ(pages(pdf), 2);
  const std::string info = output("pdfinfo -f 1 -l 2 '" + pdf.string() + "'");
  // The picture's page is landscape, the listing's portrait.
  double w1 = 0, h1 = 0, w2 = 0, h2 = 0;
  std::istringstream in(info);
  for (std::string line; std::getline(in, line);) {
    // rfind with position 0 is a prefix test on pdfinfo's padded "Page    1 size:" line; the blank
    // in the sscanf format matches any run of blanks, so the shorter pattern still reads both
    // numbers.
    if (line.rfind("Page    1 size:", 0) == 0) std::sscanf(line.c_str(), "Page 1 size: %lf x %lf", &w1, &h1);
    if (line.rfind("Page    2 size:", 0) == 0) std::sscanf(line.c_str(), "Page 2 size: %lf x %lf", &w2, &h2);
  }
  // Sizes left at 0 when no line matched fail both comparisons.
  EXPECT_GT(w1, h1);
  EXPECT_LT(w2, h2);
  EXPECT_NE(pdfText(pdf, 2).find("No."), std::string::npos);
}

}  // namespace
