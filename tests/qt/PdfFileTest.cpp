// Printing into a PDF file through the real backend: the file is written
// beside its target and takes its place only when whole. A folder the
// program may not write in and a disk that fills leave the old file byte
// for byte, with nothing beside it and an error naming the file; a
// temporary file a killed print left goes with the next print of the file;
// the printer dialog's file is written the same way and kept as the
// printer's file for the next print.
#include "QtTestSupport.h"
#include "kit/qt/QtCanvas.h"
#include "support/FailingPlaces.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>

#include <QPrinter>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

using testfiles::contents;
using testfiles::namesIn;

// A page with lines, a fill and a text.
void drawPage() {
  IGrColourN(12);
  KitMoveTo(1, 1);
  KitLineTo(4, 1);
  KitLineTo(4, 3);
  IGrColourN(9);
  IGrTrapezium(5, 1, 7, 2, 0, 0);
  IGrColourN(0);
  WGrTextFont(102, 1, 0.013f, 0.04f);
  KitStrokeText(5, 5, "A printed page");
}

class PdfFile : public ::testing::Test {
protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("korveld-pdf-" + std::to_string(::getpid()));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    qttest::openMapWindow();
    KitHardcopyDriver(1, 10);
  }
  void TearDown() override {
    kit::state().printerPdf.clear();
    KitCloseDown();
    std::error_code ec;
    fs::permissions(dir_, fs::perms::owner_all, fs::perm_options::add, ec);
    fs::remove_all(dir_, ec);
  }
  // Prints a page into the PDF file PATH; true when it ended whole.
  static bool print(const fs::path& path) {
    kit::state().printerPdf = path.string();
    KitHardCopy(" ");
    drawPage();
    KitHardCopy("S");
    return KitHardcopyComplete();
  }
  fs::path dir_;
};

TEST_F(PdfFile, AFailedPrintKeepsTheOldFileAndNamesIt) {
  const std::string old = "%PDF-1.4 the old print the user wants to keep\n%%EOF\n";
  for (const char* place : {"full", "unwritable"}) {
    SCOPED_TRACE(place);
    const fs::path sub = dir_ / place;
    fs::create_directory(sub);
    const fs::path file = sub / "print.pdf";
    { std::ofstream(file, std::ios::binary) << old; }
    const int errors = kit::state().errorCount;
    bool complete = true;
    if (std::string(place) == "full") {
      failing::FullDisk full(512);
      ASSERT_TRUE(full.ok());
      complete = print(file);
    } else {
      failing::UnwritableFolder unwritable(sub);
      if (!unwritable.ok()) GTEST_SKIP() << "the folder cannot be made unwritable for this user";
      complete = print(file);
    }
    EXPECT_FALSE(complete);
    EXPECT_EQ(kit::state().errorCount, errors + 1);
    EXPECT_NE(kit::state().lastError.find(file.string()), std::string::npos) << kit::state().lastError;
    std::string named;
    KitHardcopyFile(named);
    EXPECT_EQ(named, file.string());
    EXPECT_TRUE(contents(file) == old);
    EXPECT_EQ(namesIn(sub), std::set<std::string>{"print.pdf"});
  }
}

TEST_F(PdfFile, AWholePrintReplacesTheFileAndTakesWhatAKilledPrintLeft) {
  const fs::path file = dir_ / "print.pdf";
  { std::ofstream(file, std::ios::binary) << "old"; }
  fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  // What a print killed half-way left: its process has ended.
  const pid_t ended = ::fork();
  ASSERT_GE(ended, 0);
  if (ended == 0) ::_exit(0);
  int status = 0;
  ASSERT_EQ(::waitpid(ended, &status, 0), ended);
  const std::string leftover = ".print.pdf." + std::to_string(ended) + ".Qw3rty.tmp";
  { std::ofstream(dir_ / leftover, std::ios::binary) << "%PDF-1.4 half a print"; }

  ASSERT_TRUE(print(file));
  const std::string pdf = contents(file);
  EXPECT_EQ(pdf.rfind("%PDF-", 0), 0u);
  EXPECT_NE(pdf.find("%%EOF"), std::string::npos);
  EXPECT_EQ(namesIn(dir_), std::set<std::string>{"print.pdf"});
  EXPECT_EQ(fs::status(file).permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
}

// The file chosen in the printer dialog: written whole in its place, and
// still the printer's file afterwards; a failure there leaves it too.
TEST_F(PdfFile, ThePrinterDialogsFileIsReplacedWhole) {
  const fs::path file = dir_ / "chosen.pdf";
  { std::ofstream(file, std::ios::binary) << "old"; }
  kit::qt::QtPrinting printing;
  printing.printer().setOutputFormat(QPrinter::PdfFormat);
  printing.printer().setOutputFileName(QString::fromStdString(file.string()));
  EXPECT_EQ(printing.outputFile(""), file.string());

  kit::Primitive line;
  line.points = {{0.1, 0.1}, {0.9, 0.9}};
  for (bool full : {true, false}) {
    SCOPED_TRACE(full ? "full" : "whole");
    std::string why;
    bool ok = false;
    {
      failing::FullDisk disk(full ? 512 : RLIM_INFINITY);
      std::unique_ptr<kit::Canvas> c = printing.canvas(false, "");
      ASSERT_TRUE(c);
      for (int i = 0; i < 200; ++i) c->draw(line);
      ok = c->finish(why);
    }
    EXPECT_EQ(ok, !full) << why;
    EXPECT_EQ(contents(file) == "old", full);
    if (full) {
      EXPECT_NE(why.find(file.string()), std::string::npos) << why;
    }
    EXPECT_EQ(namesIn(dir_), std::set<std::string>{"chosen.pdf"});
    EXPECT_EQ(printing.printer().outputFileName().toStdString(), file.string());
    EXPECT_EQ(printing.printer().outputFormat(), QPrinter::PdfFormat);
  }
}

}  // namespace
