/*
 * Records a reader's or writer's result together with its messages in the order they were added.
 * fail and cancel overwrite the result, and merge adopts a failed or cancelled result from another
 * outcome. ShowFileOutcome then shows each message in a warning or information box.
 */
#include "WBRKLib/FileOutcome.h"

#include "WBRKLib/UserMessages.h"

namespace korveld {

FileOutcome& FileOutcome::inform(std::string_view text) {
  messages.push_back({FileMessageKind::Information, std::string(text)});
  return *this;
}

FileOutcome& FileOutcome::warn(std::string_view text) {
  messages.push_back({FileMessageKind::Warning, std::string(text)});
  return *this;
}

FileOutcome& FileOutcome::fail(std::string_view text, FileMessageKind kind) {
  result = FileResult::Failed;
  // An empty text sets Failed without adding a blank box.
  if (!text.empty()) messages.push_back({kind, std::string(text)});
  return *this;
}

FileOutcome& FileOutcome::cancel() {
  result = FileResult::Cancelled;
  return *this;
}

FileOutcome& FileOutcome::merge(const FileOutcome& other) {
  messages.insert(messages.end(), other.messages.begin(), other.messages.end());
  // A done OTHER leaves this result alone, so a later success never clears a failure recorded
  // here.
  if (!other.done()) result = other.result;
  return *this;
}

std::vector<std::string> FileOutcome::texts() const {
  std::vector<std::string> t;
  t.reserve(messages.size());
  for (const FileMessage& m : messages) t.push_back(m.text);
  return t;
}

void ShowFileOutcome(const FileOutcome& OUTCOME) {
  for (const FileMessage& m : OUTCOME.messages) {
    if (m.kind == FileMessageKind::Warning) {
      WINWRN(m.text);
    } else {
      WINMSG(m.text);
    }
  }
}

}  // namespace korveld
