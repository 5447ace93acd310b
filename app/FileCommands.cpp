#include "app/FileCommands.h"

#include "kit/Kit.h"
#include "store/ProfileRecords.h"

namespace korveld {

namespace {

bool blank(const std::string& s) { return s.find_first_not_of(' ') == std::string::npos; }

std::string trimmed(std::string_view p) {
  while (!p.empty() && p.back() == ' ') p.remove_suffix(1);
  while (!p.empty() && p.front() == ' ') p.remove_prefix(1);
  return std::string(p);
}

}  // namespace

bool ChooseFile(const FileFormat& F, bool WRITING, std::string& PATH, bool WILDCARDS) {
  const bool wild = WILDCARDS && PATH.find_first_of("*?") != std::string::npos;
  if (blank(PATH) || wild) {
    std::string chosen;
    WSelectFile(F.filter, WRITING ? SAVE_FILE_FLAGS : OPEN_FILE_FLAGS, chosen, F.title);
    if (KitDialogWindowInfo(4) != 1) return false;
    PATH = chosen;
  }
  PATH = trimmed(PATH);
  return !PATH.empty();
}

FileOutcome ExportWithFormat(const FileFormat& F, std::string& PATH, const FileRecords& R, bool WILDCARDS) {
  if (!ChooseFile(F, true, PATH, WILDCARDS)) return FileOutcome().cancel();
  const FileOutcome out = F.write(PATH, R);
  ShowFileOutcome(out);
  return out;
}

void MODAIO(const Profile& P, Model& M, std::string_view MODE, std::string& PATH, int& STATUS) {
  STATUS = -1;
  const bool reading = MODE == "R";
  if (!reading && MODE != "W") return;
  const FileFormat& f = FileFormatOf(FileFormatId::ModelText);
  FileRecords r;
  r.source = &P;
  r.sourceModel = &M;
  r.model = &M;
  if (!reading) {
    ExportWithFormat(f, PATH, r);
    return;
  }
  if (!ChooseFile(f, false, PATH)) return;
  const FileOutcome out = f.read(PATH, r);
  ShowFileOutcome(out);
  if (out.done()) STATUS = 0;
}

}  // namespace korveld
