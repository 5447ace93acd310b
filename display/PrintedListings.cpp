#include "display/PrintedListings.h"

#include "WBRKLib/Plotxy.h"
#include "WBRKLib/Strings.h"
#include "display/ProfileWindow.h"
#include "kit/FortranFormat.h"
#include "kit/Kit.h"
#include "store/ProfileRecords.h"
#include "store/Settings.h"

#include <algorithm>
#include <string>
#include <vector>

namespace korveld {
namespace {

// The listing page in user units.
constexpr REAL PAGE_WIDTH = 7.5f;
constexpr REAL PAGE_HEIGHT = 12.0f;
constexpr REAL CENTRE = 3.5f;
constexpr REAL NUMBER_X = 0.3f;
constexpr REAL PAGE_NUMBER_X = 7.2f;
constexpr REAL BODY_SCALE = 0.55f;
constexpr REAL TYPE_SCALE = 0.8f;

enum { PORTRAIT = 2, LANDSCAPE = 1 };

// The listing font scaled by SCALE. The font's width is that of a digit,
// so that the numbers fit their columns whatever the face's
// digits measure against its average character. Returns the width of one
// character in user units (the graphics area is the whole page).
REAL useFont(const ListingFont& f, REAL scale) {
  REAL width = f.width * scale;
  WGrTextFont(f.family, f.style, width, f.height * scale, 0, 2, 0);
  const REAL digit = KitTextLength("0123456789") / 10.0f;
  if (digit > 1.0f) {
    width /= digit;
    WGrTextFont(f.family, f.style, width, f.height * scale, 0, 2, 0);
  }
  return width * PAGE_WIDTH;
}

REAL lineHeight() { return KitGraphicsInfoReal(4); }

void left(REAL y, REAL x, const std::string& s) { LEFTSTRING(y, x, s.data(), static_cast<int>(s.size())); }
void centred(REAL y, REAL x, const std::string& s) { CENTSTRING(y, x, s.data(), static_cast<int>(s.size())); }
void right(REAL y, REAL x, const std::string& s) { RIGHTSTRING(y, x, s.data(), static_cast<int>(s.size())); }

void setUpPage() {
  IGrUnits(0.0f, 0.0f, PAGE_WIDTH, PAGE_HEIGHT);
  IGrColourN(0);
}

// Moves Y down by STEP lines, or starts a new page when that would come
// below 1.5 lines from the bottom. True when a new page was started.
bool advance(const Profile& P, INTEGER& page, REAL& y, const ListingFont& FONT, REAL step = 1.0f) {
  const REAL h = lineHeight();
  if (y - step * h < 1.5f * h) {
    StartListingPage(P, page, y, FONT);
    return true;
  }
  y -= step * h;
  return false;
}

// The table's columns: the headings and the x positions by their count.
struct Layout {
  int n = 5;
  bool sensor = false, synthetics = false, regional = false;
  const REAL* x = nullptr;
};

Layout layoutOf(const Profile& P) {
  static const REAL X5[] = {1.05f, 2.48f, 3.91f, 5.34f, 6.77f};
  static const REAL X6[] = {1.05f, 2.19f, 3.33f, 4.47f, 5.61f, 6.75f};
  static const REAL X7[] = {1.05f, 2.00f, 2.95f, 3.90f, 4.85f, 5.80f, 6.75f};
  static const REAL X8[] = {1.05f, 1.86f, 2.67f, 3.48f, 4.29f, 5.10f, 5.95f, 6.70f};
  static const REAL X9[] = {1.05f, 1.80f, 2.55f, 3.30f, 4.05f, 4.80f, 5.55f, 6.30f, 7.05f};
  static const REAL* const BY_COUNT[] = {X5, X6, X7, X8, X9};
  Layout l;
  l.sensor = P.SENSMODE > 2;
  l.synthetics = P.LSYN;
  l.regional = P.LSYN && P.NREG > 0;
  l.n = 5 + (l.sensor ? 1 : 0) + (l.synthetics ? 2 : 0) + (l.regional ? 1 : 0);
  l.x = BY_COUNT[l.n - 5];
  return l;
}

REAL at(const Array1<REAL>& a, int k) { return k >= 1 && k <= a.size() ? a(k) : MISSING; }
REAL first(const StationArray2<REAL>& a, int k) { return k >= 1 && k <= a.rows() && a.cols() >= 1 ? a(k, 1) : MISSING; }
bool masked(const Profile& P, int k) {
  return k >= 1 && k <= P.PLINMASK.rows() && P.PLINMASK.cols() >= 1 && (P.PLINMASK(k, 1) & 1) != 0;
}

// The significant part of V's 12-character FMTFN text, without the blanks
// that pad it in its field: a value starts at its column's x.
std::string number(REAL v) {
  char s[12];
  int nch = 12;
  FMTFN(s, 12, v, nch);
  std::string t(s, static_cast<std::size_t>(std::clamp(nch, 0, 12)));
  t.erase(t.find_last_not_of(' ') + 1);
  t.erase(0, t.find_first_not_of(' '));
  return t;
}

// The width of S in user units, for characters CHAR_WIDTH wide, at the
// current font.
REAL textWidth(const std::string& s, REAL charWidth) { return KitTextLength(s) * charWidth; }

// The column headings of layout L, in order.
std::vector<std::string> headingsOf(const Layout& l) {
  std::vector<std::string> h = {"East", "North", "Station"};
  if (l.sensor) h.push_back("Sensor");
  h.push_back("Elev.");
  h.push_back("Data");
  if (l.synthetics) {
    h.push_back("Synth.");
    if (l.regional) h.push_back("Regnl");
    h.push_back("Diff");
  }
  return h;
}

// The value texts of station I in the columns of layout L; MARKED is set
// when the station's datum carries the mask mark.
std::vector<std::string> rowOf(const Profile& P, const Layout& l, int i, bool& marked) {
  std::vector<std::string> row;
  row.push_back(number(at(P.PLINEAST, i)));
  row.push_back(number(at(P.PLINNORT, i)));
  row.push_back(number(at(P.PLINSTAT, i)));
  row.push_back(number(at(P.PLINELEV, i)));
  // The surface under the station exists for the topography's own points.
  if (l.sensor) row.push_back(number(i <= P.MODEL.NTOPO ? at(P.MODEL.ZTOPO, i) : MISSING));
  const REAL observed = first(P.PLINDAT, i);
  std::string datum = number(observed);
  marked = masked(P, i);
  if (marked) datum += " *";
  row.push_back(datum);
  if (l.synthetics) {
    const REAL synthetic = first(P.PLINSYN, i);
    row.push_back(number(synthetic));
    if (l.regional) row.push_back(number(at(P.PCREG, i)));
    const bool missing = isMissingOrAt(synthetic) || isMissingOrAt(observed);
    row.push_back(number(missing ? MISSING : synthetic - observed));
  }
  return row;
}

// Where the table's columns start, for texts as wide as WIDE (the widest
// text of each column, user units) with at least GAP between a column's
// texts and the next column: the layout's usual places when everything fits
// them; else each column as wide as its texts plus GAP, the room left over
// spread evenly. When the columns need more room than the page has, they
// are packed and SQUEEZE (otherwise 1) is the factor by which the font must
// be narrowed for them to fit; the places are those of the narrowed font.
std::vector<REAL> columnPlaces(const Layout& l, const std::vector<REAL>& wide, REAL gap, REAL& squeeze) {
  const std::size_t n = wide.size();
  squeeze = 1.0f;
  std::vector<REAL> x(l.x, l.x + n);
  bool fits = true;
  for (std::size_t c = 0; c < n; ++c) {
    const REAL end = c + 1 < n ? x[c + 1] - gap : PAGE_WIDTH;
    fits = fits && x[c] + wide[c] <= end;
  }
  if (fits) return x;
  REAL needed = 0.0f;
  for (std::size_t c = 0; c < n; ++c) needed += wide[c] + (c + 1 < n ? gap : 0.0f);
  const REAL room = PAGE_WIDTH - x[0];
  REAL spare = 0.0f;
  if (needed > room) squeeze = room / needed * 0.99f;  // a hair narrower against rounding
  else spare = (room - needed) / static_cast<REAL>(n);
  for (std::size_t c = 1; c < n; ++c) x[c] = x[c - 1] + (wide[c - 1] + gap) * squeeze + spare;
  return x;
}

// A "Layered Model" section: on a new page when fewer than 5 lines are left.
void layeredModelSection(const Profile& P, INTEGER& page, REAL& y, const ListingFont& FONT) {
  if (y < 5.0f * lineHeight()) y = 0.0f;
  advance(P, page, y, FONT);
  centred(y, CENTRE, "Layered Model");
  advance(P, page, y, FONT);
}

}  // namespace

void StartListingPage(const Profile& P, INTEGER& IPAGE, REAL& Y, const ListingFont& FONT) {
  // The next page of the same job: a printer's pages stay together and a
  // PDF file keeps them all.
  IGrEndPage();
  setUpPage();
  useFont(FONT, BODY_SCALE);
  ++IPAGE;
  Y = PAGE_HEIGHT - lineHeight();
  left(Y, 0.0f, P.PNAME.trimmed());
  right(Y, PAGE_NUMBER_X, "Page " + KitFormatInt("(I2)", IPAGE));
  Y -= 1.5f * lineHeight();
}

void PrintDataTable(const Profile& P, INTEGER& IPAGE, const REAL* X, REAL& Y, const ListingFont& FONT) {
  advance(P, IPAGE, Y, FONT);
  centred(Y, NUMBER_X, "No.");
  const std::vector<std::string> headings = headingsOf(layoutOf(P));
  for (std::size_t c = 0; c < headings.size(); ++c) left(Y, X[c], headings[c]);
  advance(P, IPAGE, Y, FONT);
}

void PrintDataListing(const Profile& P, INTEGER& IPAGE, REAL& Y, const ListingFont& FONT) {
  const Layout l = layoutOf(P);

  // Every row's texts first: the columns are made as wide as their widest
  // text (and heading) at the listing font, narrowed only where the page
  // cannot hold them otherwise.
  std::vector<std::vector<std::string>> rows;
  std::vector<bool> marks;
  for (int i = 1; i <= P.NSTAT; ++i) {
    bool marked = false;
    rows.push_back(rowOf(P, l, i, marked));
    marks.push_back(marked);
  }
  const REAL charWidth = useFont(FONT, BODY_SCALE);
  const std::vector<std::string> headings = headingsOf(l);
  std::vector<REAL> wide(headings.size(), 0.0f);
  for (std::size_t c = 0; c < headings.size(); ++c) wide[c] = textWidth(headings[c], charWidth);
  for (const auto& row : rows)
    for (std::size_t c = 0; c < row.size() && c < wide.size(); ++c)
      wide[c] = std::max(wide[c], textWidth(row[c], charWidth));
  REAL squeeze = 1.0f;
  const std::vector<REAL> x = columnPlaces(l, wide, charWidth, squeeze);
  ListingFont font = FONT;
  font.width *= squeeze;
  useFont(font, BODY_SCALE);

  if (Y < 7.0f * lineHeight()) Y = 0.0f;  // too little room: the table starts a page
  advance(P, IPAGE, Y, font);
  PrintDataTable(P, IPAGE, x.data(), Y, font);

  int marked = 0;
  for (int i = 1; i <= P.NSTAT; ++i) {
    if (i >= 2 && advance(P, IPAGE, Y, font)) PrintDataTable(P, IPAGE, x.data(), Y, font);
    useFont(font, BODY_SCALE);
    centred(Y, NUMBER_X, KitFormatInt("(I3)", i));
    const auto& row = rows[static_cast<std::size_t>(i - 1)];
    for (std::size_t c = 0; c < row.size(); ++c) left(Y, x[c], row[c]);
    marked += marks[static_cast<std::size_t>(i - 1)] ? 1 : 0;
  }

  useFont(FONT, BODY_SCALE);
  const REAL h = lineHeight();
  if (Y - 1.5f * h < 2.25f * h) StartListingPage(P, IPAGE, Y, FONT);
  else Y -= 1.5f * h;
  centred(Y, CENTRE, marked > 0 ? "\"*\" INDICATES MASKED DATA POINT" : "NO DATA ARE MASKED");
  advance(P, IPAGE, Y, FONT);
}

void PrintModelListing(Profile& P, bool LLIST, Settings& S, INTEGER IWINPROF, const SectionEditState& E,
                       const ListingFont& FONT) {
  bool running = false;
  if (S.LPGRAPH) {
    KitHardcopyOption(5, LANDSCAPE);
    PLOTXY(0.0f, 1.0f, 1);  // starts the hard copy
    RedrawProfileWindow(P, S, IWINPROF, E);
    running = true;
  }
  if (LLIST) {
    KitHardcopyOption(5, PORTRAIT);
    if (running) IGrEndPage();  // the listing follows on pages of its own
    else PLOTXY(0.0f, 1.0f, 1);
    running = true;
    setUpPage();
    useFont(FONT, 1.0f);
    INTEGER page = 1;
    REAL y = PAGE_HEIGHT - lineHeight();
    centred(y, CENTRE, P.PNAME.trimmed());
    y -= lineHeight();
    useFont(FONT, TYPE_SCALE);
    centred(y, CENTRE, P.DTYPE.trimmed());
    y -= lineHeight();
    useFont(FONT, BODY_SCALE);
    if (S.LPDATA) PrintDataListing(P, page, y, FONT);
    // One section for the model, whether chosen as the regional or the
    // bodies (or both).
    if (S.LPREG || S.LPBODS) layeredModelSection(P, page, y, FONT);
  }
  if (running) KitHardCopy("S");
  KitHardcopyOption(5, LANDSCAPE);
}

void EditListingFont(ListingFont& F, int& LCANCEL) {
  enum { DIALOG = 274, FAMILY = 1401, STYLE = 1402, WIDTH = 1403, HEIGHT = 1404, BUTTON_OK = 1 };
  WDialogLoad(DIALOG);
  WDialogSelect(DIALOG);
  WDialogPutInteger(FAMILY, F.family);
  WDialogPutInteger(STYLE, F.style);
  WDialogPutReal(WIDTH, F.width);
  WDialogPutReal(HEIGHT, F.height);
  WDialogShow(-1, -1, 0, 1);
  const int button = KitDialogWindowInfo(1);
  WDialogSelect(DIALOG);
  if (button == BUTTON_OK) {
    int family = F.family, style = F.style;
    float width = F.width, height = F.height;
    WDialogGetInteger(FAMILY, family);
    WDialogGetInteger(STYLE, style);
    WDialogGetReal(WIDTH, width);
    WDialogGetReal(HEIGHT, height);
    F.family = std::clamp(family, 101, 103);
    F.style = style;
    if (width > 0.0f) F.width = width;
    if (height > 0.0f) F.height = height;
    LCANCEL = 0;
  } else {
    LCANCEL = -1;
  }
  WDialogUnload();
}

}  // namespace korveld
