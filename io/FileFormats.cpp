#include "io/FileFormats.h"

#include "io/ModelFile.h"

#include <array>

namespace korveld {

namespace {

FileOutcome readModel(const std::string& path, FileRecords& r) { return ReadModelFile(path, *r.model); }
FileOutcome writeModel(const std::string& path, const FileRecords& r) {
  return WriteModelFile(path, *r.source, *r.sourceModel);
}

const std::array<FileFormat, 11> FORMATS{{
    {FileFormatId::XyzProfiles, "XYZ profiles", "ASCII XYZ-Format Data File|*.XYZ|", "ASCII XYZ-Format Data File",
     nullptr, nullptr},
    {FileFormatId::ColumnText, "column text", "ASCII Data File|*.DAT|", "ASCII Data File", nullptr, nullptr},
    {FileFormatId::Scatter, "scatter", "ASCII Scatter Data File|*.XYZ;*.DAT;*.TXT|", "ASCII Scatter Data File",
     nullptr, nullptr},
    {FileFormatId::Regional, "regional", "ASCII Data File|*.DAT;*.CSV;*.TXT;*.ASC|", "ASCII Data File", nullptr,
     nullptr},
    {FileFormatId::ModelText, "ASCII model", "ORVAN/Korveld ASCII Data File|*.MDL|",
     "ORVAN/Korveld ASCII Model File", readModel, writeModel},
    {FileFormatId::SiblingBinary, "sibling binary", "Orvan File|*.ORX|", "Orvan File", nullptr, nullptr},
    {FileFormatId::SiblingAscii, "sibling ASCII", "ORVAN/Korveld ASCII Data File|*.OVG|",
     "ORVAN/Korveld ASCII Data File", nullptr, nullptr},
    {FileFormatId::Wadi, "WADI", "ABEM WADI format data files|*.WAD|", "ABEM WADI format data file", nullptr,
     nullptr},
    {FileFormatId::FlatData, "flat ASCII data", "Flat ASCII Data File|*.DAT|", "Flat ASCII Data File", nullptr,
     nullptr},
    {FileFormatId::FlatRegional, "flat ASCII regional", "Flat ASCII Data File|*.DAT|", "Flat ASCII Data File",
     nullptr, nullptr},
    {FileFormatId::XyzExport, "XYZ export", "XYZ Data File|*.XYZ|", "XYZ Data File", nullptr, nullptr},
}};

}  // namespace

std::span<const FileFormat> FileFormats() { return FORMATS; }

const FileFormat& FileFormatOf(FileFormatId ID) { return FORMATS[static_cast<std::size_t>(ID)]; }

}  // namespace korveld
