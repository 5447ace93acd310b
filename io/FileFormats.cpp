/*
 * Holds one table row per FileFormatId with its selector texts and a reader or writer. Each reader
 * or writer is an adapter that takes the FileRecords members its format uses and passes them to
 * that format's own function. FileFormatOf picks a row by the id's value, so the rows must stay in
 * the enum's order. The adapters dereference the record pointers without checking, so the caller
 * sets those the format uses.
 */
#include "io/FileFormats.h"

#include "io/AsciiProfileImport.h"
#include "io/FlatExport.h"
#include "io/ModelFile.h"
#include "io/OrxImport.h"
#include "io/OvgDataFile.h"
#include "io/RegionalImport.h"
#include "io/ScatterImport.h"
#include "io/WadiImport.h"
#include "io/XyzExport.h"
#include "io/XyzImport.h"

#include <array>

namespace korveld {

namespace {

FileOutcome readXyz(const std::string& path, FileRecords& r) {
  // Appends to PROFILES under data type CODE and reports the index of the last profile stored in
  // LAST.
  return ReadXyzProfiles(path, *r.profiles, r.code, *r.settings, r.last, r.progress);
}
FileOutcome readColumns(const std::string& path, FileRecords& r) {
  return ReadAsciiProfile(path, *r.profile, *r.settings, r.progress);
}
FileOutcome readScatter(const std::string& path, FileRecords& r) {
  return ReadScatterFile(path, *r.scatter, *r.settings, r.progress);
}
FileOutcome readRegional(const std::string& path, FileRecords& r) {
  return ReadRegionalFile(path, *r.profile, *r.settings, r.skip, r.progress);
}
FileOutcome readOvg(const std::string& path, FileRecords& r) { return ReadOvgFile(path, *r.profile, r.progress); }
// The binary sibling file also fills the map axes; neither this reader nor the WADI one takes the
// progress callback.
FileOutcome readOrx(const std::string& path, FileRecords& r) { return ReadOrxFile(path, *r.profile, *r.map); }
FileOutcome readWadi(const std::string& path, FileRecords& r) { return ReadWadiFile(path, *r.profile); }
FileOutcome writeFlatData(const std::string& path, const FileRecords& r) {
  // Without a caller's seed, a local zero seeds the noise, and any change the export makes to it
  // is lost on return.
  std::int16_t unused = 0;
  return WriteFlatAscii(path, *r.source, r.synthetics, r.noise, r.seed ? *r.seed : unused);
}
FileOutcome writeFlatRegional(const std::string& path, const FileRecords& r) {
  return WriteFlatRegional(path, *r.source);
}
FileOutcome writeXyz(const std::string& path, const FileRecords& r) {
  return WriteProfileXyz(path, *r.source, r.synthetics, r.elevations);
}
FileOutcome readModel(const std::string& path, FileRecords& r) { return ReadModelFile(path, *r.model, r.progress); }
FileOutcome writeModel(const std::string& path, const FileRecords& r) {
  return WriteModelFile(path, *r.source, *r.sourceModel);
}

// Row k holds FileFormatId value k; the ASCII model row is the only one with both a reader and a
// writer.
const std::array<FileFormat, 11> FORMATS{{
    {FileFormatId::XyzProfiles, "XYZ profiles", "ASCII XYZ-Format Data File|*.XYZ|", "ASCII XYZ-Format Data File",
     readXyz, nullptr},
    {FileFormatId::ColumnText, "column text", "ASCII Data File|*.DAT|", "ASCII Data File", readColumns, nullptr},
    {FileFormatId::Scatter, "scatter", "ASCII Scatter Data File|*.XYZ;*.DAT;*.TXT|", "ASCII Scatter Data File",
     readScatter, nullptr},
    {FileFormatId::Regional, "regional", "ASCII Data File|*.DAT;*.CSV;*.TXT;*.ASC|", "ASCII Data File",
     readRegional, nullptr},
    {FileFormatId::ModelText, "ASCII model", "ORVAN/Korveld ASCII Data File|*.MDL|",
     "ORVAN/Korveld ASCII Model File", readModel, writeModel},
    {FileFormatId::SiblingBinary, "sibling binary", "Orvan File|*.ORX|", "Orvan File", readOrx, nullptr},
    {FileFormatId::SiblingAscii, "sibling ASCII", "ORVAN/Korveld ASCII Data File|*.OVG|",
     "ORVAN/Korveld ASCII Data File", readOvg, nullptr},
    {FileFormatId::Wadi, "WADI", "ABEM WADI format data files|*.WAD|", "ABEM WADI format data file", readWadi,
     nullptr},
    {FileFormatId::FlatData, "flat ASCII data", "Flat ASCII Data File|*.DAT|", "Flat ASCII Data File",
     nullptr, writeFlatData},
    {FileFormatId::FlatRegional, "flat ASCII regional", "Flat ASCII Data File|*.DAT|", "Flat ASCII Data File",
     nullptr, writeFlatRegional},
    {FileFormatId::XyzExport, "XYZ export", "XYZ Data File|*.XYZ|", "XYZ Data File", nullptr, writeXyz},
}};

}  // namespace

std::span<const FileFormat> FileFormats() { return FORMATS; }

// The id's underlying value is the row index: ColumnText, value 1, gives the second row.
const FileFormat& FileFormatOf(FileFormatId ID) { return FORMATS[static_cast<std::size_t>(ID)]; }

}  // namespace korveld
