// The printed listings, read from the hard copy the scripted kit records:
// the column layouts, the rows with masked data and differences, page
// breaks with repeated headings and page numbers, the sections of the
// regional and body choices, and the listing font's dialog.
#include "display/PrintedListings.h"

#include "WBRKLib/Plotxy.h"
#include "WBRKLib/Strings.h"
#include "kit/KitCore.h"
#include "store/ProfileRecords.h"
#include "store/ProfileStorage.h"
#include "store/Settings.h"
#include "support/ScriptFixture.h"

#include <cmath>
#include <string>
#include <vector>

using namespace korveld;

namespace {

// One text of the print-out in the listing's user units (7.5 x 12).
struct Text {
  std::string text;
  double x, y;
  int justification;
  std::size_t page;  // 0-based
  double charWidth, height;  // of the font, in user units
};

std::vector<Text> printedTexts() {
  const kit::RecordingCanvas& r = kit::state().hardcopyRecord;
  std::vector<Text> out;
  for (std::size_t i = 0; i < r.primitives.size(); ++i) {
    const kit::Primitive& p = r.primitives[i];
    if (p.kind != kit::Primitive::Kind::Text) continue;
    std::size_t page = 0;
    while (page + 1 < r.pageList.size() && r.pageList[page + 1].first <= i) ++page;
    out.push_back({p.text, p.points[0].x * 7.5, p.points[0].y * 12.0, p.font.justification, page, p.font.width * 7.5,
                   p.font.height * 12.0});
  }
  return out;
}

// The texts on the line (same page and baseline) of the first text TEXT.
std::vector<Text> lineOf(const std::vector<Text>& all, const std::string& text, std::size_t page = 0) {
  const Text* anchor = nullptr;
  for (const Text& t : all)
    if (t.text == text && t.page == page) {
      anchor = &t;
      break;
    }
  std::vector<Text> line;
  if (!anchor) return line;
  for (const Text& t : all)
    if (t.page == anchor->page && std::fabs(t.y - anchor->y) < 1e-4) line.push_back(t);
  return line;
}

std::vector<std::string> textsOf(const std::vector<Text>& line) {
  std::vector<std::string> s;
  for (const Text& t : line) s.push_back(t.text);
  return s;
}

int count(const std::vector<Text>& all, const std::string& text) {
  int n = 0;
  for (const Text& t : all) n += t.text == text;
  return n;
}

Profile makeProfile(int n) {
  Profile P;
  P.PNAME = "LINE 12";
  P.DTYPE = "Gravity Data";
  P.NSTAT = n;
  P.NCOMP = 1;
  P.SENSMODE = 1;
  int status = -1;
  AllocProfileArrays(P, status);
  EXPECT_EQ(status, 0);
  for (int i = 1; i <= n; ++i) {
    P.PLINEAST(i) = 500000.0f + 10.0f * i;
    P.PLINNORT(i) = 6000000.0f;
    P.PLINSTAT(i) = 10.0f * i;
    P.PLINELEV(i) = 101.5f;
    P.PLINDAT(i, 1) = 2.5f;
    P.PLINSYN(i, 1) = 3.0f;
    P.PCREG(i) = 0.5f;
    P.PLINMASK(i, 1) = 0;
  }
  EXPECT_TRUE(AllocModelArrays(P.MODEL, 0, 0, true) || n == 0);
  return P;
}

class PrintedListings : public ScriptTest {
protected:
  void SetUp() override {
    ScriptTest::SetUp();
    S.LPGRAPH = false;
    S.LPDATA = true;
  }
  void print(Profile& P, const ListingFont& font = ListingFont{}) {
    PrintModelListing(P, true, S, 0, SectionEditState{}, font);
    texts = printedTexts();
  }
  Settings S;
  std::vector<Text> texts;
};

// Each text of LINE (the number or "No." first) ends at least one
// character before the next column starts, and the last by the page's
// right edge: no column overprints its neighbour.
void expectColumnsApart(const std::vector<Text>& line) {
  for (std::size_t k = 1; k < line.size(); ++k) {
    const Text& t = line[k];
    const double end = t.x + static_cast<double>(t.text.size()) * t.charWidth;
    const double limit = k + 1 < line.size() ? line[k + 1].x - t.charWidth : 7.5;
    EXPECT_LE(end, limit + 1e-4) << "\"" << t.text << "\" runs into " << (k + 1 < line.size() ? line[k + 1].text : "the edge");
  }
}

TEST_F(PrintedListings, ColumnsFollowTheSensorModeTheSyntheticsAndTheRegional) {
  // The usual places where the numbers fit them (5 to 7 columns of these
  // numbers), places by the widths where they do not.
  struct Case {
    int sensmode;
    bool lsyn;
    int nreg;
    std::vector<std::string> headings;
    std::vector<double> x;
  } cases[] = {
      {1, false, 0, {"No.", "East", "North", "Station", "Elev.", "Data"}, {0.3, 1.05, 2.48, 3.91, 5.34, 6.77}},
      {3, false, 2, {"No.", "East", "North", "Station", "Sensor", "Elev.", "Data"},
       {0.3, 1.05, 2.19, 3.33, 4.47, 5.61, 6.75}},
      {2, true, 0, {"No.", "East", "North", "Station", "Elev.", "Data", "Synth.", "Diff"},
       {0.3, 1.05, 2.00, 2.95, 3.90, 4.85, 5.80, 6.75}},
      {4, true, 0, {"No.", "East", "North", "Station", "Sensor", "Elev.", "Data", "Synth.", "Diff"}, {}},
      {1, true, 1, {"No.", "East", "North", "Station", "Elev.", "Data", "Synth.", "Regnl", "Diff"}, {}},
      {3, true, 3, {"No.", "East", "North", "Station", "Sensor", "Elev.", "Data", "Synth.", "Regnl", "Diff"}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.headings.size() - 1) + " columns");
    Profile P = makeProfile(2);
    P.SENSMODE = c.sensmode;
    P.LSYN = c.lsyn;
    P.NREG = c.nreg;
    print(P);
    const auto heading = lineOf(texts, "No.");
    ASSERT_EQ(textsOf(heading), c.headings);
    for (std::size_t k = 0; k < c.x.size(); ++k) EXPECT_NEAR(heading[k].x, c.x[k], 1e-4) << c.headings[k];
    EXPECT_NEAR(heading[0].x, 0.3, 1e-4);
    EXPECT_NEAR(heading[1].x, 1.05, 1e-4);
    EXPECT_EQ(heading[0].justification, 1);  // "No." centred, the rest left-justified
    EXPECT_EQ(heading[1].justification, 0);
    // Each row has as many values as there are headings, in the headings'
    // places.
    const auto row = lineOf(texts, "  2");
    ASSERT_EQ(row.size(), c.headings.size());
    for (std::size_t k = 1; k < row.size(); ++k) EXPECT_NEAR(row[k].x, heading[k].x, 1e-4);
    expectColumnsApart(heading);
    expectColumnsApart(row);
  }
}

TEST_F(PrintedListings, EveryColumnIsWideEnoughForItsNumbers) {
  // Wide numbers (exponent forms, long negatives, a masked datum) in every
  // layout: no text runs into the next column or off the page, the
  // listing font's size is kept where the page has room, and the line
  // height never changes.
  struct Case {
    int sensmode;
    bool lsyn;
    int nreg;
    bool fullWidth;  // the page holds these columns at the listing font
  } cases[] = {{1, false, 0, true}, {3, false, 0, true}, {1, true, 0, true}, {3, true, 0, false},
               {1, true, 1, false}, {3, true, 1, false}};
  for (const Case& c : cases) {
    Profile P = makeProfile(3);
    P.SENSMODE = c.sensmode;
    P.LSYN = c.lsyn;
    P.NREG = c.nreg;
    P.MODEL.NTOPO = 3;
    ASSERT_TRUE(AllocModelArrays(P.MODEL, 0, 0, true));
    for (int i = 1; i <= 3; ++i) {
      P.PLINEAST(i) = -1234567.0f;
      P.PLINSTAT(i) = -12345.6f;
      P.PLINELEV(i) = -1234.5f;
      P.MODEL.ZTOPO(i) = -1234.5f;
      P.PLINDAT(i, 1) = -98765.4f;
      P.PLINSYN(i, 1) = 0.000123f;
      P.PCREG(i) = -55555.5f;
    }
    P.PLINMASK(2, 1) = -1;
    print(P);
    const std::size_t columns = 5 + (c.sensmode > 2) + (c.lsyn ? 2 + (c.nreg > 0) : 0);
    SCOPED_TRACE(std::to_string(columns) + " columns");
    const auto heading = lineOf(texts, "No.");
    ASSERT_EQ(heading.size(), columns + 1);
    expectColumnsApart(heading);
    for (const char* number : {"  1", "  2", "  3"}) {
      const auto row = lineOf(texts, number);
      ASSERT_EQ(row.size(), columns + 1);
      EXPECT_EQ(row[2].text, "6.000E+06");  // the value, not its padding, starts the column
      expectColumnsApart(row);
    }
    const double listing = 0.022 * 0.55 * 7.5;
    if (c.fullWidth) EXPECT_NEAR(heading[1].charWidth, listing, 1e-4);
    else EXPECT_LT(heading[1].charWidth, listing);
    EXPECT_NEAR(heading[1].height, 0.04 * 0.55 * 12.0, 1e-4);
  }
}

TEST_F(PrintedListings, TitleRowsMaskedDataAndDifferences) {
  Profile P = makeProfile(3);
  P.SENSMODE = 3;  // the surface from the topography, which has 2 points only
  P.LSYN = true;
  P.NREG = 1;
  P.MODEL.NTOPO = 2;
  ASSERT_TRUE(AllocModelArrays(P.MODEL, 0, 0, true));
  P.MODEL.ZTOPO(1) = 100.0f;
  P.MODEL.ZTOPO(2) = 100.25f;
  P.PLINMASK(2, 1) = -1;
  P.PLINDAT(3, 1) = MISSING;
  print(P);

  ASSERT_GE(texts.size(), 2u);
  EXPECT_EQ(texts[0].text, "LINE 12");
  EXPECT_NEAR(texts[0].x, 3.5, 1e-4);
  EXPECT_EQ(texts[0].justification, 1);
  EXPECT_EQ(texts[1].text, "Gravity Data");
  EXPECT_LT(texts[1].y, texts[0].y);

  EXPECT_EQ(textsOf(lineOf(texts, "  1")),
            (std::vector<std::string>{"  1", "500010.0", "6.000E+06", "10.00000", "101.5000", "100.0000", "2.50000",
                                      "3.00000", "0.50000", "0.50000"}));
  EXPECT_EQ(textsOf(lineOf(texts, "  2"))[6], "2.50000 *");
  // The third station lies beyond the topography and has no datum: both
  // show as missing, and so does its difference.
  const auto third = textsOf(lineOf(texts, "  3"));
  EXPECT_EQ(third[5], "1.000E+20");
  EXPECT_EQ(third[6], "1.000E+20");
  EXPECT_EQ(third[9], "1.000E+20");
  EXPECT_EQ(count(texts, "\"*\" INDICATES MASKED DATA POINT"), 1);
  EXPECT_EQ(count(texts, "NO DATA ARE MASKED"), 0);
  EXPECT_EQ(kit::state().hardcopyRecord.pageList.size(), 1u);
  EXPECT_TRUE(kit::state().hardcopyRecord.pageList[0].portrait);
  EXPECT_FALSE(kit::state().hardcopy);  // the print-out was ended
  EXPECT_FALSE(kit::state().portrait);  // later pictures print landscape again

  P.PLINMASK(2, 1) = 0;
  print(P);
  EXPECT_EQ(count(texts, "NO DATA ARE MASKED"), 1);
}

TEST_F(PrintedListings, LongProfileGoesOnWithHeadingsAndPageNumbers) {
  Profile P = makeProfile(100);
  print(P);
  const auto& pages = kit::state().hardcopyRecord.pageList;
  ASSERT_EQ(pages.size(), 3u);
  // The first page carries the centred title, the others the name at the
  // left and the page number at the right, then the headings again.
  for (std::size_t page = 1; page < 3; ++page) {
    const std::string number = "Page  " + std::to_string(page + 1);
    const auto top = lineOf(texts, "LINE 12", page);
    ASSERT_EQ(textsOf(top), (std::vector<std::string>{"LINE 12", number}));
    EXPECT_EQ(top[0].justification, 0);
    EXPECT_NEAR(top[0].x, 0.0, 1e-4);
    EXPECT_EQ(top[1].justification, 2);
    EXPECT_NEAR(top[1].x, 7.2, 1e-4);
    const auto heading = lineOf(texts, "No.", page);
    ASSERT_FALSE(heading.empty());
    EXPECT_LT(heading[0].y, top[0].y);
  }
  EXPECT_EQ(count(texts, "No."), 3);
  // Every station once, in order, none below 1.5 lines from the bottom.
  const double h = 0.04 * 0.55 * 12.0;
  int next = 1;
  for (const Text& t : texts) {
    if (t.x > 0.29 && t.x < 0.31 && t.text != "No.") {
      EXPECT_EQ(std::stoi(t.text), next++);
      EXPECT_GE(t.y, 1.5 * h - 1e-4);
    }
  }
  EXPECT_EQ(next, 101);
  EXPECT_EQ(count(texts, "NO DATA ARE MASKED"), 1);
}

TEST_F(PrintedListings, TableStartsANewPageWhenFewerThanSevenLinesAreLeft) {
  const Profile P = makeProfile(1);
  KitHardcopyDriver(1, 10);
  PLOTXY(0.0f, 1.0f, 1);
  IGrUnits(0.0f, 0.0f, 7.5f, 12.0f);
  WGrTextFont(103, 1, 0.022f * 0.55f, 0.04f * 0.55f);
  const REAL h = KitGraphicsInfoReal(4);
  LEFTSTRING(7.0f * h, 0.0f, "above", 5);  // what the page holds so far
  INTEGER page = 1;
  REAL y = 6.5f * h;
  PrintDataListing(P, page, y);
  KitHardCopy("S");
  texts = printedTexts();
  EXPECT_EQ(page, 2);
  ASSERT_FALSE(lineOf(texts, "No.", 1).empty());
  EXPECT_TRUE(lineOf(texts, "No.", 0).empty());
}

TEST_F(PrintedListings, RegionalAndBodiesPrintOneLayeredModelSection) {
  Profile P = makeProfile(2);
  S.LPDATA = false;
  S.LPREG = true;
  print(P);
  EXPECT_EQ(count(texts, "Layered Model"), 1);
  EXPECT_EQ(count(texts, "No."), 0);
  S.LPBODS = true;
  print(P);
  EXPECT_EQ(count(texts, "Layered Model"), 1);
  S.LPREG = false;
  print(P);
  EXPECT_EQ(count(texts, "Layered Model"), 1);
}

TEST_F(PrintedListings, ListingFontDialogEditsTheFont) {
  ListingFont F;
  script->answerDialog(274, 1, [] {
    kit::script::setFieldText(274, 1401, "102");
    kit::script::setFieldText(274, 1403, "0.03");
    kit::script::setFieldText(274, 1404, "0.05");
  });
  int cancel = 7;
  EditListingFont(F, cancel);
  EXPECT_EQ(cancel, 0);
  EXPECT_EQ(F.family, 102);
  EXPECT_EQ(F.style, 1);
  EXPECT_FLOAT_EQ(F.width, 0.03f);
  EXPECT_FLOAT_EQ(F.height, 0.05f);

  script->answerDialog(274, 2, [] { kit::script::setFieldText(274, 1401, "101"); });
  EditListingFont(F, cancel);
  EXPECT_EQ(cancel, -1);
  EXPECT_EQ(F.family, 102);

  // The listing uses the font it is given: a larger font moves the second
  // title line further down.
  Profile P = makeProfile(1);
  print(P);
  const double gap = texts[0].y - texts[1].y;
  ListingFont tall;
  tall.height = 0.08f;
  print(P, tall);
  EXPECT_NEAR(texts[0].y - texts[1].y, 2.0 * gap, 1e-3);
}

}  // namespace
