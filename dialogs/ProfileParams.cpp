#include "dialogs/ProfileParams.h"

#include "kit/Kit.h"
#include "store/ProfileRecords.h"

#include <string>
#include <string_view>

namespace korveld {
namespace {

enum { ButtonOk = 1, ButtonCancel = 2 };
constexpr int Cancelled = -1;

enum {
  FieldXUnit = 1105,
  FieldZUnit = 1119,
  FieldSensorMode = 1127,  // first button of the sensor-elevation group
  FieldSensorHeight = 1151,
  FieldFieldStrength = 1153,
  FieldInclination = 1154,
  FieldDeclination = 1155,
};

// One data type the dialog offers: its button and what OK writes.
struct DataType {
  int button;
  std::string_view dtype;
  std::string_view unit;
};

constexpr DataType GravityTypes[] = {
    {1133, "Gravity Data", "mgal"},
    {1134, "Microgravity Data", "ugal"},
    {1135, "Gravity Gradient", "mgal"},
};

constexpr DataType MagneticTypes[] = {
    {1140, "Magnetics Total Fld", "nT"},
    {1141, "Magnetics Vert Grad", "nT/m"},
    {1144, "Magnetics X-Comp.", "nT"},
    {1145, "Magnetics Y-Ccomp", "nT"},
    {1146, "Magnetics Z-Comp", "nT"},
    {1147, "Magnetics X-V Grad", "nT"},
    {1148, "Magnetics Y-V Grad", "nT"},
    {1150, "Magnetics Z-V Grad", "nT"},
};

// The distance units of both lists: the names shown and the codes stored.
const std::string UnitNames[5] = {"Meters", "KiloMeters", "Feet", "Kilofeet", "Miles"};
constexpr std::string_view UnitCodes[5] = {"M", "KM", "FT", "KFT", "MI"};

// The sensor-elevation buttons by position 1..4.
constexpr int GravitySensorButtons[4] = {1127, 1228, 1131, 1128};
constexpr int MagneticSensorButtons[4] = {1127, 1132, 1131, 1128};

template <std::size_t N>
int findType(const DataType (&types)[N], const FixedText<20>& dtype) {
  for (std::size_t i = 0; i < N; ++i)
    if (dtype == types[i].dtype) return static_cast<int>(i) + 1;
  return 0;
}

int sensorPosition(INTEGER mode) { return mode >= 2 && mode <= 4 ? mode : 1; }

// Selects the data-type button of DTYPE's row (the first button when DTYPE
// matches no row); returns that row, 0 when none.
template <std::size_t N>
int putType(const Profile& P, const DataType (&types)[N]) {
  WDialogPutRadioButton(types[0].button);
  const int row = findType(types, P.DTYPE);
  if (row > 0) WDialogPutRadioButton(types[row - 1].button);
  return row;
}

void putSensor(const Profile& P, const int (&sensorButtons)[4]) {
  WDialogPutReal(FieldSensorHeight, P.SENSHGT);
  WDialogPutRadioButton(sensorButtons[sensorPosition(P.SENSMODE) - 1]);
}

// Writes the data type of position POS (outside the table: nothing), unless
// KEEP asks to keep an unmatched type that the user left at position 1.
template <std::size_t N>
void takeType(Profile& P, const DataType (&types)[N], int matchedRow, bool keep) {
  int pos = 0;
  WDialogGetRadioButton(types[0].button, pos);
  if (pos < 1 || pos > static_cast<int>(N)) return;
  if (keep && matchedRow == 0 && pos == 1) return;
  P.DTYPE = types[pos - 1].dtype;
  P.DUNITS(1) = types[pos - 1].unit;
}

void takeSensor(Profile& P) {
  int pos = 1;
  WDialogGetRadioButton(FieldSensorMode, pos);
  P.SENSMODE = pos;
  WDialogGetReal(FieldSensorHeight, P.SENSHGT);
}

}  // namespace

int DistanceUnitEntry(const char* CODE, int LENGTH) {
  // Normalised as the unit factor reads a code: unprintable bytes to blanks,
  // letters to upper case.
  std::string code;
  for (int i = 0; i < LENGTH; ++i) {
    unsigned char c = static_cast<unsigned char>(CODE[i]);
    if (c < 32 || c == 127 || (c > 168 && c < 224) || c > 252) c = ' ';
    if (c >= 'a' && c <= 'z') c = static_cast<unsigned char>(c - 32);
    code.push_back(static_cast<char>(c));
  }
  while (!code.empty() && code.back() == ' ') code.pop_back();
  if (code.empty()) code = "M";
  if (code == "MILES") code = "MI";
  for (int k = 0; k < 5; ++k)
    if (code == UnitCodes[k]) return k + 1;
  return 0;
}

void PutDistanceUnits(const Profile& P) {
  const int xEntry = DistanceUnitEntry(P.XUNIT.data(), P.XUNIT.size());
  const int zEntry = DistanceUnitEntry(P.ZUNIT.data(), P.ZUNIT.size());
  WDialogPutMenu(FieldXUnit, UnitNames, 5, xEntry > 0 ? xEntry : 1);
  WDialogPutMenu(FieldZUnit, UnitNames, 5, zEntry > 0 ? zEntry : 1);
}

// The dialog on an existing profile is titled by what it edits, not as the
// start of a new profile.
void titleForProfile(const Profile& P) {
  const std::string name = P.PNAME.trimmed();
  WDialogTitle(name.empty() ? "Data Parameters" : "Data Parameters: " + name);
}

void TakeDistanceUnits(Profile& P) {
  int entry = 1;
  WDialogGetMenu(FieldXUnit, entry);
  if (entry >= 1 && entry <= 5) P.XUNIT = UnitCodes[entry - 1];
  entry = 1;
  WDialogGetMenu(FieldZUnit, entry);
  if (entry >= 1 && entry <= 5) P.ZUNIT = UnitCodes[entry - 1];
}

void GetGravProfileParams(Profile& P, int& LCANCEL, bool KEEPUNMATCHEDTYPE) {
  enum { Dialog = 139, FieldDensityUnit = 1138, FieldDensityKg = 1139 };
  WDialogLoad(Dialog);
  WDialogSelect(Dialog);
  if (KEEPUNMATCHEDTYPE) titleForProfile(P);
  const int row = putType(P, GravityTypes);
  WDialogPutRadioButton(FieldDensityUnit);
  if (P.DENUNIT == 2) WDialogPutRadioButton(FieldDensityKg);
  PutDistanceUnits(P);
  putSensor(P, GravitySensorButtons);

  WDialogShow(-1, -1, 0, 1);
  const int button = KitDialogWindowInfo(1);
  if (button == ButtonOk) {
    LCANCEL = 0;
    takeType(P, GravityTypes, row, KEEPUNMATCHEDTYPE);
    int pos = 1;
    WDialogGetRadioButton(FieldDensityUnit, pos);
    P.DENUNIT = pos;
    TakeDistanceUnits(P);
    takeSensor(P);
  } else if (button == ButtonCancel) {
    LCANCEL = Cancelled;
  }
}

void GetMagProfileParams(Profile& P, int& LCANCEL, bool KEEPUNMATCHEDTYPE) {
  enum { Dialog = 140, FieldSuscUnit = 1208, FieldSuscMicro = 1210, FieldSuscSI = 1209 };
  WDialogLoad(Dialog);
  WDialogSelect(Dialog);
  if (KEEPUNMATCHEDTYPE) titleForProfile(P);
  const int row = putType(P, MagneticTypes);
  WDialogPutRadioButton(FieldSuscUnit);
  if (P.SUSUNIT == 2) WDialogPutRadioButton(FieldSuscMicro);
  else if (P.SUSUNIT == 3) WDialogPutRadioButton(FieldSuscSI);
  PutDistanceUnits(P);
  WDialogPutReal(FieldFieldStrength, P.FIELD);
  WDialogPutReal(FieldInclination, P.FINC);
  WDialogPutReal(FieldDeclination, P.FDEC);
  putSensor(P, MagneticSensorButtons);

  WDialogShow(-1, -1, 0, 1);
  const int button = KitDialogWindowInfo(1);
  if (button == ButtonOk) {
    LCANCEL = 0;
    takeType(P, MagneticTypes, row, KEEPUNMATCHEDTYPE);
    int pos = 1;
    WDialogGetRadioButton(FieldSuscUnit, pos);
    P.SUSUNIT = pos;
    TakeDistanceUnits(P);
    WDialogGetReal(FieldFieldStrength, P.FIELD);
    WDialogGetReal(FieldInclination, P.FINC);
    WDialogGetReal(FieldDeclination, P.FDEC);
    takeSensor(P);
  } else if (button == ButtonCancel) {
    LCANCEL = Cancelled;
  }
}

}  // namespace korveld
