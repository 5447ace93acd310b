#include "io/ModelFile.h"

#include "WBRKLib/FileHand.h"
#include "WBRKLib/Strings.h"
#include "io/XyzImport.h"
#include "kit/FortranFormat.h"
#include "kit/Kit.h"
#include "kit/TextFile.h"
#include "store/ProfileRecords.h"
#include "store/ProfileStorage.h"
#include "store/VertexRings.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <new>
#include <string>
#include <vector>

namespace korveld {
namespace {

constexpr REAL FAR = 1.0e15f;  // the closing vertices of a layer

std::string I3(long long v) { return KitFormatInt("(I3)", v); }
std::string I4(long long v) { return KitFormatInt("(I4)", v); }
std::string I5(long long v) { return KitFormatInt("(I5)", v); }
std::string E13(REAL v) { return KitFormatReal("(1PE13.6)", v); }

// A stored text as it goes into the file: zero bytes of a never-filled
// field become blanks.
template <int N>
std::string textOf(const FixedText<N>& t) {
  std::string s(t.data(), N);
  std::replace(s.begin(), s.end(), '\0', ' ');
  return s;
}

// A stored text trimmed of the blanks (and never-filled bytes) after it.
template <int N>
std::string trimmedText(const FixedText<N>& t) {
  std::string s = textOf(t);
  s.erase(s.find_last_not_of(' ') + 1);
  return s;
}

// ---------------------------------------------------------------------------
// Writing

class ModelWriter {
public:
  ModelWriter(const Profile& P, const Model& M) : P_(P), M_(M) {}

  // The file is written beside PATH and put in its place only when every
  // line was written, so a failure leaves an existing file as it was.
  // Failed: a value that is no finite number (nothing written), "Cannot
  // open file<path>." or "Write error at line: " n ":" path.
  FileOutcome write(const std::string& path) {
    FileOutcome out;
    // A value that is no finite number would be written as a word the
    // reader refuses: such a model is not written at all.
    if (FileOutcome refused = check(); !refused.done()) return refused;
    KitTextFile file;
    if (!file.openReplace(path)) return out.fail("Cannot open file" + path + ".");
    file_ = &file;
    if (writeAll() && file.close()) return out;
    file.abandon();
    return out.fail("Write error at line: " + I5(lines_ < 1 ? 1 : lines_) + ":" + path);
  }

  // Done when every value the file would hold is a finite number; failed
  // otherwise, with the message that names the first that is not.
  FileOutcome check() const {
    FileOutcome out;
    if (const std::string where = nonFinite(); !where.empty())
      return out.fail("Model of profile " + trimmedText(P_.PNAME) + ", " + where +
                      " is not a finite number.\nNo model file was written.");
    return out;
  }

private:
  // The first value the file would hold that is no finite number, as
  // "background: DENSITY", "body 2: EXTENT-IN" or "body 2: X of vertex 7"
  // (vertices in file numbering); empty when there is none.
  std::string nonFinite() const {
    const bool mag = P_.DTYPE.view().find("Mag") != std::string_view::npos;
    const char* property = mag ? "SUSCEPTIBILITY" : "DENSITY";
    struct Value {
      const char* name;
      REAL value;
    };
    const auto firstOf = [](std::initializer_list<Value> values) -> std::string {
      for (const Value& v : values)
        if (!std::isfinite(v.value)) return v.name;
      return {};
    };
    const auto propertiesOf = [&](REAL dens, REAL out, REAL in, REAL rems, REAL dips, REAL decs) {
      return mag ? firstOf({{property, dens}, {"EXTENT-OUT", out}, {"EXTENT-IN", in}, {"K-RATIO", rems},
                            {"INCLINATION", dips}, {"DECLINATION", decs}})
                 : firstOf({{property, dens}, {"EXTENT-OUT", out}, {"EXTENT-IN", in}});
    };
    if (std::string name = propertiesOf(M_.DBKG, M_.BKGXTENT1, M_.BKGXTENT2, M_.BKGREMS, M_.BKGDIPS, M_.BKGDECS);
        !name.empty())
      return "background: " + name;
    int layersBefore = 0;
    for (int i = 1; i <= M_.NBOD; ++i) {
      const std::string body = "body " + std::to_string(i) + ": ";
      if (std::string name =
              propertiesOf(M_.DENS(i), M_.XTENT1(i), M_.XTENT2(i), M_.REMS(i), M_.DIPS(i), M_.DECS(i));
          !name.empty())
        return body + name;
      // A layer's closing vertices are not written.
      const int last = M_.LAYER(i) ? M_.IV2(i) - 4 : M_.IV2(i);
      for (int v = M_.IV1(i); v <= last; ++v)
        if (std::string name = firstOf({{"X", M_.XVRT(v)}, {"Z", M_.ZVRT(v)}}); !name.empty())
          return body + name + " of vertex " + std::to_string(v - 4 * layersBefore);
      if (M_.LAYER(i)) ++layersBefore;
    }
    return {};
  }

  bool line(const std::string& text) {
    ++lines_;
    return file_->writeLine(text);
  }

  bool writeAll() {
    const bool mag = P_.DTYPE.view().find("Mag") != std::string_view::npos;
    // The numbers of the three header lines keep a blank before them
    // (KitFormatColumns): fewer decimals where a number needs them, and
    // asterisks for one that does not fit even so.
    if (!line(KitFormatColumns("(A20,A20,F6.0)", {textOf(P_.PNAME), textOf(P_.DTYPE), P_.FDEC}))) return false;

    // AUX1 and AUX2 lose decimals when they grow too wide for F10.3.
    const REAL hi = std::max(M_.AUX1, M_.AUX2), lo = std::min(M_.AUX1, M_.AUX2);
    // The four numbers in one call, so that each keeps its blank before it
    // against the one it follows.
    const char* aux = hi > 9999999.0f || lo < -999999.0f ? "(2F10.1,2F10.3)"
                      : hi > 999999.0f || lo < -99999.0f ? "(2F10.2,2F10.3)"
                                                         : "(2F10.3,2F10.3)";
    if (!line("     " + KitFormatColumns(aux, {M_.AUX1, M_.AUX2, M_.AUX3, M_.AUX4}) + "  " +
              KitFormat("(A8)", {textOf(P_.ZUNIT)}) + "  " + KitFormat("(A8)", {textOf(P_.XUNIT)})))
      return false;
    if (!line("     " + KitFormatColumns("(4F10.3)", {P_.FIELD, P_.FINC, M_.STRIKEDIR, M_.AZIMUTH}))) return false;
    if (!line("") || !line("")) return false;

    if (mag) {
      if (!line("BODY: BACKGROUND    SUSCEPTIBILITY: " + E13(M_.DBKG) + " \\") ||
          !line("  EXTENT-OUT: " + E13(M_.BKGXTENT1) + "  EXTENT-IN: " + E13(M_.BKGXTENT2) + " \\") ||
          !line("  K-RATIO: " + E13(M_.BKGREMS) + "  INCLINATION: " + E13(M_.BKGDIPS) + " \\") ||
          !line("  DECLINATION: " + E13(M_.BKGDECS)))
        return false;
    } else {
      if (!line("BODY: BACKGROUND  DENSITY: " + E13(M_.DBKG) + " \\") ||
          !line("  EXTENT-OUT: " + E13(M_.BKGXTENT1) + "  EXTENT-IN: " + E13(M_.BKGXTENT2)))
        return false;
    }

    int layersBefore = 0;
    for (int i = 1; i <= M_.NBOD; ++i) {
      if (!writeBody(i, mag, layersBefore)) return false;
      if (M_.LAYER(i)) ++layersBefore;
    }
    return true;
  }

  bool writeBody(int i, bool mag, int layersBefore) {
    const bool layer = M_.LAYER(i);
    const bool free = M_.LVFIX(i);
    const std::string marker = layer && free ? "  FREE  LAYER" : layer ? "  LAYER" : free ? "  FREE" : "";
    if (!line("") || !line("")) return false;
    if (mag) {
      if (!line("BODY: " + I3(i) + "  SUSCEPTIBILITY: " + E13(M_.DENS(i)) + " \\") ||
          !line("  EXTENT-OUT: " + E13(M_.XTENT1(i)) + "  EXTENT-IN: " + E13(M_.XTENT2(i)) + " \\") ||
          !line("  K-RATIO: " + E13(M_.REMS(i)) + "  INCLINATION: " + E13(M_.DIPS(i)) + " \\") ||
          !line("  DECLINATION: " + E13(M_.DECS(i)) + marker))
        return false;
    } else {
      if (!line("BODY: " + I3(i) + "  DENSITY: " + E13(M_.DENS(i)) + " \\") ||
          !line("  EXTENT-OUT: " + E13(M_.XTENT1(i)) + "  EXTENT-IN: " + E13(M_.XTENT2(i)) + marker))
        return false;
    }
    if (!line("") ||
        !line("VERTEX NO.:        X:              Z:      FREE:  LOCKED TO:") ||
        !line("-----------        --              --      -----  ----------"))
      return false;

    // A layer's last four vertices are its closing vertices: not written.
    const int last = layer ? M_.IV2(i) - 4 : M_.IV2(i);
    for (int v = M_.IV1(i); v <= last; ++v) {
      const bool fx = M_.LXFIX(v), fz = M_.LZFIX(v);
      const char* letter = fx && fz ? "B" : fx ? "X" : fz ? "Z" : "N";
      const INTEGER target = M_.IPOINT(v) - LayerVertexShift(M_, M_.IPOINT(v));
      if (!line("VERT: " + I4(v - 4 * layersBefore) + "   " + E13(M_.XVRT(v)) + "   " + E13(M_.ZVRT(v)) + "   " +
                letter + "     " + I4(target)))
        return false;
    }
    return true;
  }

  const Profile& P_;
  const Model& M_;
  KitTextFile* file_ = nullptr;
  int lines_ = 0;
};

// ---------------------------------------------------------------------------
// Reading
//
// Lines of at most 132 characters, bytes outside the printable sets taken as
// blanks, words of at most 20 characters compared without regard to case.
// Header keywords and their value word: DENSITY: DENS: SUSCEPTIBILITY:
// SUSCEPT: (property), EXTENT-OUT: OUT: EXTENT1: (strike extent out),
// EXTENT-IN: IN: EXTENT2: (extent in), K-RATIO: K:, INCLINATION: INC:,
// DECLINATION: DEC: (remanence); flags LAYER and FREE (a free property);
// other words are skipped. "BODY: BACKGROUND" (or "BG") sets the
// background. A vertex line may end with a free letter (B both coordinates,
// X, Z, N none; bare or after "FREE:") and a lock target. Lines that are
// neither headers nor vertex lines are ignored.
//
// Failures, each one message: a missing file or one that is not a regular
// file (CheckReadFile's messages, naming the path), an empty file ("FILE HAS
// NO LENGTH:"), a file longer than MAX_FILE_BYTES ("CANNOT OPEN FILE: " +
// path + line break + "FILE TOO LARGE: <size> BYTES (AT MOST 2147483647)"),
// a file that cannot be opened ("Cannot open file<path>.") or
// read ("Read error at line: "), no "BODY:" header line ("NO \"BODY:\"
// HEADER LINE FOUND IN FILE: "), a vertex line outside a body, a second
// background, too many bodies or vertices, a bad number ("Read error with
// pattern: ..."), a header continued past the end of the file or onto a
// blank line, a vertex line without X and Z, a body of fewer than 3
// vertices, refused memory ("CANNOT ALLOCATE ARRAY IN MODAIO"). Warnings: a
// vertex locked after its free letter (letter before target) loses its free
// flags; unreadable extra words on vertex lines are ignored (said once). A
// lock target beyond the vertices read leaves its vertex unlocked; a file
// holding only the background header is an empty model.

// Where a read failed (its message is in the outcome) or was cancelled.
struct ReadFailure {};

// Upper-case word counts of the whole file, the capacities of the model.
struct Capacities {
  INTEGER NBMAX = 0;
  INTEGER NVMAX = 0;
};

// The words of one cleaned line, each cut to 20 characters.
std::vector<std::string> wordsOf(const std::string& line) {
  std::vector<std::string> words;
  const int len = static_cast<int>(line.size());
  int pos = 1;
  for (;;) {
    char w[20];
    NXTWRD(line.data(), len, pos, w, 20);
    const int n = INDSTR(w, 20);
    if (n == 0) break;
    words.emplace_back(w, static_cast<std::size_t>(n));
  }
  return words;
}

// A whole number from the first N characters of WORD, blanks ignored (a
// blank field is 0); false when they are no whole number.
bool readInteger(std::string_view word, int n, INTEGER& value) {
  std::string t;
  for (char c : word.substr(0, static_cast<std::size_t>(n)))
    if (c != ' ') t.push_back(c);
  if (t.empty()) {
    value = 0;
    return true;
  }
  int v = 0;
  if (!KitReadInt(t, v)) return false;
  value = v;
  return true;
}

// A real number written in the word (decimal or exponent notation).
bool readReal(std::string_view word, REAL& value) {
  if (word.find_first_not_of(' ') == std::string_view::npos) return false;
  REAL v = 0.0f;
  if (!ReadRealField(word, v) || std::isnan(v)) return false;
  value = v;
  return true;
}

class ModelReader {
public:
  ModelReader(Model& M, Capacities cap, FileOutcome& out) : M_(M), cap_(cap), out_(out) {}

  // Parses the open file into the model; false after a failure (its
  // message in the outcome) or when PROGRESS, told of the bytes read of
  // SIZE every few thousand lines, said the user cancelled (the outcome
  // cancelled). PATH names the file in messages.
  bool parse(KitTextFile& file, const std::string& path, const FileProgress& progress, long long size) {
    file_ = &file;
    path_ = path;
    progress_ = &progress;
    size_ = size;
    try {
      topLevel();
      finish();
    } catch (const ReadFailure&) {
      return false;
    }
    return true;
  }

private:
  enum class Read { Line, End };

  // Reads the next line, counts it and splits it into words.
  Read next(std::vector<std::string>& words) {
    std::string line;
    const KitTextStatus st = file_->readLine(line);
    ++lineNo_;
    if (st == KitTextStatus::EndOfFile) return Read::End;
    if (CancelledAtLine(*progress_, ++linesRead_, file_->position(), size_)) {
      out_ = FileOutcome().cancel();  // the warnings gathered went with the read
      throw ReadFailure{};
    }
    if (st == KitTextStatus::Error) fail("Read error at line: " + I5(lineNo_));
    raw_ = cleaned(line);
    words = wordsOf(raw_);
    return Read::Line;
  }

  void stepBack() {
    file_->stepBack();
    --lineNo_;
  }

  static std::string cleaned(std::string line) {
    if (line.size() > 132) line.resize(132);
    const int n = static_cast<int>(line.size());
    NCHRCK(line.data(), n);
    LCTOUC(line.data(), n);
    return line;
  }

  // A header line's words, each backslash standing as a word of its own.
  std::vector<std::string> headerWords() const {
    std::string s;
    for (char c : raw_) {
      if (c == '\\') s += " \\";
      else s.push_back(c);
    }
    return wordsOf(s);
  }

  [[noreturn]] void fail(const std::string& message) {
    out_.fail(message);
    throw ReadFailure{};
  }
  [[noreturn]] void badPattern(const std::string& word) {
    fail("Read error with pattern: " + KitFormat("(A20)", {word}) + " at line: " + I5(lineNo_) + "\n\n Read aborted.");
  }
  [[noreturn]] void prematureVertexEnd() { fail("Premature end of vertex information on line: " + I5(lineNo_)); }

  void topLevel() {
    std::vector<std::string> words;
    for (;;) {
      if (next(words) == Read::End) return;
      if (words.empty()) continue;
      if (words[0] == "VERT:") fail("Unexpected vertex information encountered at line: " + I5(lineNo_));
      if (words[0] != "BODY:") continue;
      headerSeen_ = true;
      if (header()) vertexList();
    }
  }

  // A header line and its continuations; true for a body, false for the
  // background.
  bool header() {
    std::vector<std::string> words = headerWords();
    const std::string second = words.size() > 1 ? words[1] : std::string();
    const bool background = second == "BACKGROUND" || second == "BG";
    if (background) {
      if (backgroundSeen_) fail("Multiple definition of background parameters\nencountered at line: " + I5(lineNo_));
      backgroundSeen_ = true;
      M_.DBKG = M_.BKGREMS = M_.BKGDIPS = M_.BKGDECS = M_.BKGXTENT1 = M_.BKGXTENT2 = 0.0f;
    } else {
      INTEGER number = 0;
      if (!readInteger(second, 3, number) || number < 1) badPattern(second);
      ++M_.NBOD;
      if (M_.NBOD > cap_.NBMAX) fail("Number of bodies exceeds model maximum of: " + I3(cap_.NBMAX));
      const int b = M_.NBOD;
      M_.DENS(b) = M_.XTENT1(b) = M_.XTENT2(b) = M_.REMS(b) = M_.DIPS(b) = M_.DECS(b) = 0.0f;
      M_.LAYER(b) = false;
      M_.LVFIX(b) = false;
      M_.IV1(b) = b == 1 ? 1 : M_.IV2(b - 1) + 1;
      M_.IV2(b) = M_.IV1(b);
    }

    std::size_t w = 2;
    for (;;) {
      if (w >= words.size()) break;
      const std::string& key = words[w++];
      if (key == "\\") {
        const int backslashLine = lineNo_;
        if (next(words) == Read::End) fail("Premature end of file at line: " + I5(lineNo_));
        if (words.empty()) fail("Illegal continuation character at line: " + I5(backslashLine));
        words = headerWords();
        w = 0;
        continue;
      }
      if (key == "LAYER" || key == "FREE") {
        if (!background) (key == "LAYER" ? M_.LAYER(M_.NBOD) : M_.LVFIX(M_.NBOD)) = true;
        continue;
      }
      REAL* target = valueOf(key, background);
      if (!target) continue;  // a word the reader does not know
      const std::string value = w < words.size() ? words[w++] : std::string();
      if (!readReal(value, *target)) badPattern(value);
    }
    return !background;
  }

  // The field a header keyword sets, or null for other words.
  REAL* valueOf(const std::string& key, bool background) {
    const int b = M_.NBOD;
    if (key == "DENSITY:" || key == "DENS:" || key == "SUSCEPTIBILITY:" || key == "SUSCEPT:")
      return background ? &M_.DBKG : &M_.DENS(b);
    if (key == "EXTENT-OUT:" || key == "OUT:" || key == "EXTENT1:") return background ? &M_.BKGXTENT1 : &M_.XTENT1(b);
    if (key == "EXTENT-IN:" || key == "IN:" || key == "EXTENT2:") return background ? &M_.BKGXTENT2 : &M_.XTENT2(b);
    if (key == "K-RATIO:" || key == "K:") return background ? &M_.BKGREMS : &M_.REMS(b);
    if (key == "INCLINATION:" || key == "INC:") return background ? &M_.BKGDIPS : &M_.DIPS(b);
    if (key == "DECLINATION:" || key == "DEC:") return background ? &M_.BKGDECS : &M_.DECS(b);
    return nullptr;
  }

  // The vertex lines of the body just opened: the first one is searched
  // for, the list ends at the first line that is not one.
  void vertexList() {
    std::vector<std::string> words;
    for (;;) {
      if (next(words) == Read::End) fail("Premature end of file at line: " + I5(lineNo_));
      if (!words.empty() && words[0] == "VERT:") break;
    }
    for (;;) {
      vertex(words);
      if (next(words) == Read::End) return;
      if (words.empty() || words[0] != "VERT:") {
        stepBack();
        return;
      }
    }
  }

  void vertex(const std::vector<std::string>& words) {
    INTEGER number = 0;
    if (words.size() < 2) prematureVertexEnd();
    if (!readInteger(words[1], 4, number) || number < 1 || number > cap_.NVMAX) badPattern(words[1]);
    if (words.size() < 3) prematureVertexEnd();
    const INTEGER v = ++vertexCount_;
    if (v > cap_.NVMAX) fail("Number of vertices exceeds model maximum of: " + I4(cap_.NVMAX));
    M_.IPOINT(v) = v;
    M_.LXFIX(v) = false;
    M_.LZFIX(v) = false;
    M_.IV2(M_.NBOD) = v;
    if (words.size() < 4 || !readReal(words[2], M_.XVRT(v)) || !readReal(words[3], M_.ZVRT(v)))
      prematureVertexEnd();

    bool letterSeen = false, targetSeen = false;
    for (std::size_t w = 4; w < words.size(); ++w) {
      std::string word = words[w];
      if (letterSeen && targetSeen) {
        extraInformation();
        return;
      }
      if (word == "FREE:") {
        if (++w >= words.size()) prematureVertexEnd();
        word = words[w];
        if (!isFreeLetter(word)) badPattern(word);
      }
      if (isFreeLetter(word)) {
        M_.LXFIX(v) = word == "B" || word == "X";
        M_.LZFIX(v) = word == "B" || word == "Z";
        letterSeen = true;
        continue;
      }
      INTEGER target = 0;
      if (!readInteger(word, 4, target) || target < 1 || target > cap_.NVMAX) {
        extraInformation();
        return;
      }
      M_.IPOINT(v) = target;
      targetSeen = true;
      if (target != v && (M_.LXFIX(v) || M_.LZFIX(v))) {
        out_.inform("VERTEX " + I4(v) + " OF BODY " + I3(M_.NBOD) + " MUST NOT BE FREE IF IT IS LOCKED.\n" +
               "THE FREE PARAMETERS HAVE BEEN FIXED.");
        M_.LXFIX(v) = false;
        M_.LZFIX(v) = false;
      }
    }
  }

  static bool isFreeLetter(const std::string& w) { return w == "B" || w == "X" || w == "Z" || w == "N"; }

  void extraInformation() {
    if (extraShown_) return;
    extraShown_ = true;
    out_.inform("EXTRA VERTEX INFORMATION DETECTED BEGINNING AT LINE: " + I5(lineNo_) + ".\nIT WILL BE IGNORED.");
  }

  // Locks to model indices, the layers' closing vertices, the message.
  void finish() {
    // Without a single header line (a data listing, random bytes) the file
    // is no model file at all; a background alone is an empty model.
    if (!headerSeen_) fail("NO \"BODY:\" HEADER LINE FOUND IN FILE: " + path_);
    const int nb = M_.NBOD;
    const INTEGER nv = nb >= 1 ? M_.IV2(nb) : 0;
    for (int b = 1; b <= nb; ++b)
      if (!M_.LAYER(b) && M_.IV2(b) - M_.IV1(b) + 1 < 3)
        fail("BODY " + I3(b) + " HAS FEWER THAN 3 VERTICES.\n\n Read aborted.");

    // A target beyond the vertices read names no vertex: the vertex stays
    // unlocked.
    for (INTEGER v = 1; v <= nv; ++v)
      if (M_.IPOINT(v) > nv) M_.IPOINT(v) = v;
    std::vector<INTEGER> shift(static_cast<std::size_t>(nv) + 1, 0);
    for (INTEGER v = 1; v <= nv; ++v) shift[static_cast<std::size_t>(v)] = LayerVertexShift(M_, M_.IPOINT(v));
    for (INTEGER v = 1; v <= nv; ++v) M_.IPOINT(v) += shift[static_cast<std::size_t>(v)];

    for (int b = 1; b <= nb; ++b) {
      if (!M_.LAYER(b)) continue;
      if (M_.IV2(nb) + 4 > cap_.NVMAX) fail("Number of vertices exceeds model maximum of: " + I4(cap_.NVMAX));
      const INTEGER top = M_.IV2(b);
      for (INTEGER v = M_.IV2(nb); v > top; --v) {
        M_.XVRT(v + 4) = M_.XVRT(v);
        M_.ZVRT(v + 4) = M_.ZVRT(v);
        M_.IPOINT(v + 4) = M_.IPOINT(v);
        M_.LXFIX(v + 4) = M_.LXFIX(v);
        M_.LZFIX(v + 4) = M_.LZFIX(v);
      }
      const REAL zLast = M_.ZVRT(top), zFirst = M_.ZVRT(M_.IV1(b));
      const REAL xs[4] = {FAR, FAR, -FAR, -FAR};
      const REAL zs[4] = {zLast, -FAR, -FAR, zFirst};
      for (int k = 0; k < 4; ++k) {
        const INTEGER v = top + 1 + k;
        M_.XVRT(v) = xs[k];
        M_.ZVRT(v) = zs[k];
        M_.IPOINT(v) = v;
        M_.LXFIX(v) = false;
        M_.LZFIX(v) = false;
      }
      M_.IV2(b) += 4;
      for (int later = b + 1; later <= nb; ++later) {
        M_.IV1(later) += 4;
        M_.IV2(later) += 4;
      }
    }

    const INTEGER vertices = nb >= 1 ? M_.IV2(nb) : 0;
    if (nb == 1)
      out_.inform(vertices == 1 ? std::string("READ SUCCESSFUL WITH 1 BODY\nAND 1 VERTEX.")
                           : "READ SUCCESSFUL WITH 1 BODY AND " + I4(vertices) + " VERTICES.");
    else
      out_.inform("READ SUCCESSFUL WITH " + I4(nb) + " BODIES AND " +
             (vertices == 1 ? std::string("1 VERTEX.") : I4(vertices) + " VERTICES."));
  }

  Model& M_;
  Capacities cap_;
  FileOutcome& out_;
  std::string path_;
  KitTextFile* file_ = nullptr;
  const FileProgress* progress_ = nullptr;
  long long size_ = 0;
  long long linesRead_ = 0;  // lines read again after a step back included
  std::string raw_;  // the line read last, cleaned
  int lineNo_ = 0;
  INTEGER vertexCount_ = 0;
  bool backgroundSeen_ = false;
  bool headerSeen_ = false;
  bool extraShown_ = false;
};

// The first pass: the file's words, counted without regard to case, size
// the model. False after a failure (its message in OUT).
bool countCapacities(const std::string& path, Capacities& cap, FileOutcome& out) {
  // A FIFO or a device would never end (or never begin) the reading.
  if (!CheckReadFile(path, path, out)) return false;
  const long long size = KitFileInfo(path);
  if (size < 1) {
    out.fail("FILE HAS NO LENGTH:" + path);
    return false;
  }
  // The file is read whole through 32-bit counts: a longer one is refused
  // for its size before it is opened.
  if (size > MAX_FILE_BYTES) {
    out.fail("CANNOT OPEN FILE: " + path + "\r\n" + FileTooLargeText(size));
    return false;
  }
  const INTEGER h = IOPNRLY(path);
  if (h < 0) {
    out.fail("CANNOT OPEN FILE: " + path);
    return false;
  }
  std::string buffer;
  try {
    buffer.resize(static_cast<std::size_t>(size));
  } catch (const std::bad_alloc&) {
    ICLSFIL(h);
    out.fail("CANNOT ALLOCATE ARRAY IN MODAIO");
    return false;
  }
  const INTEGER missing = IREDFIL(h, buffer.data(), static_cast<INTEGER>(size));
  ICLSFIL(h);
  if (missing > static_cast<INTEGER>(size)) {
    out.fail("Read error at line: " + I5(1));
    return false;
  }
  buffer.resize(static_cast<std::size_t>(size - missing));
  const int n = static_cast<int>(buffer.size());
  CHR_CHK(buffer.data(), n);
  LCTOUC(buffer.data(), n);

  long long bodies = 0, vertices = 0, layers = 0;
  std::size_t i = 0;
  while (i < buffer.size()) {
    while (i < buffer.size() && buffer[i] == ' ') ++i;
    std::size_t j = buffer.find(' ', i);
    if (j == std::string::npos) j = buffer.size();
    const std::string_view word(buffer.data() + i, j - i);
    if (word.find("BODY") != std::string_view::npos) ++bodies;
    if (word.find("VERT") != std::string_view::npos) ++vertices;
    if (word.find("LAYER") != std::string_view::npos) ++layers;
    i = j;
  }
  const long long nv = vertices + 4 * layers;
  if (bodies > INT_MAX / 2 || nv > INT_MAX / 2) {
    out.fail("CANNOT ALLOCATE ARRAY IN MODAIO");
    return false;
  }
  cap.NBMAX = static_cast<INTEGER>(bodies);
  cap.NVMAX = static_cast<INTEGER>(nv);
  return true;
}

FileOutcome readModel(const std::string& path, Model& M, const FileProgress& progress) {
  FileOutcome out;
  Capacities cap;
  if (!countCapacities(path, cap, out)) return out;

  // The file is read into a scratch model that replaces M only when the
  // whole file was read.
  Model scratch;
  static_cast<ModlHead&>(scratch) = static_cast<const ModlHead&>(M);
  scratch.NBOD = 0;
  scratch.NBMAX = cap.NBMAX;
  scratch.NVMAX = cap.NVMAX;
  if (!AllocModelArrays(scratch, cap.NVMAX, cap.NBMAX, false)) return out.fail("CANNOT ALLOCATE ARRAY IN MODAIO");

  KitTextFile file;
  if (!file.openRead(path)) return out.fail("Cannot open file" + path + ".");
  ModelReader reader(scratch, cap, out);
  if (!reader.parse(file, path, progress, KitFileInfo(path, 1))) return out;
  file.close();

  scratch.RESV33 = M.RESV33;
  scratch.XTOPO = std::move(M.XTOPO);
  scratch.ZTOPO = std::move(M.ZTOPO);
  M = std::move(scratch);
  return out;
}

}  // namespace

INTEGER LayerVertexShift(const Model& M, INTEGER IV) {
  INTEGER pos = 0, body = 0;
  FindVertexBody(IV, pos, body, M);
  INTEGER layers = 0;
  for (INTEGER b = 1; b < body; ++b)
    if (M.LAYER(b)) ++layers;
  return 4 * layers;
}

FileOutcome ReadModelFile(const std::string& PATH, Model& M, const FileProgress& PROGRESS) {
  try {
    return readModel(PATH, M, PROGRESS);
  } catch (const std::bad_alloc&) {
    return FileOutcome().fail("CANNOT ALLOCATE ARRAY IN MODAIO");
  }
}

FileOutcome CheckModelFileValues(const Profile& P, const Model& M) { return ModelWriter(P, M).check(); }

FileOutcome WriteModelFile(const std::string& PATH, const Profile& P, const Model& M) {
  try {
    return ModelWriter(P, M).write(PATH);
  } catch (const std::bad_alloc&) {
    return FileOutcome().fail("CANNOT ALLOCATE ARRAY IN MODAIO");
  }
}

}  // namespace korveld
