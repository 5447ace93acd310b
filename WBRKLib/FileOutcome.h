// The outcome of reading or writing a file, the one answer every reader and
// writer of io/ and dbfile/ gives: done, cancelled or failed, with the texts
// the user is to be shown, in the order they arose (warnings gathered while
// reading, then the closing message of a success or the failure). Readers and
// writers never show them; the command that called them does, with
// ShowFileOutcome, so a reader can be called, tested and fuzzed with a path
// and its records alone.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace korveld {

enum class FileResult { Done, Cancelled, Failed };

// How a text is to be shown: the library's information box (WINMSG) or its
// warning box (WINWRN).
enum class FileMessageKind { Information, Warning };

struct FileMessage {
  FileMessageKind kind = FileMessageKind::Information;
  std::string text;
  bool operator==(const FileMessage&) const = default;
};

struct FileOutcome {
  FileResult result = FileResult::Done;
  std::vector<FileMessage> messages;

  bool done() const { return result == FileResult::Done; }
  bool cancelled() const { return result == FileResult::Cancelled; }
  bool failed() const { return result == FileResult::Failed; }

  // Adds a text to be shown; the result is unchanged.
  FileOutcome& inform(std::string_view text);
  FileOutcome& warn(std::string_view text);
  // Sets the result to Failed, adding TEXT (information or warning box) when
  // it is not empty. Returns *this, so a reader ends with `return out.fail(..)`.
  FileOutcome& fail(std::string_view text = {}, FileMessageKind kind = FileMessageKind::Information);
  FileOutcome& failWarning(std::string_view text) { return fail(text, FileMessageKind::Warning); }
  // Sets the result to Cancelled (nothing to show of its own).
  FileOutcome& cancel();
  // Appends OTHER's messages; a failure or cancel of OTHER becomes this one's.
  FileOutcome& merge(const FileOutcome& other);

  // The texts alone, in order (for tests and logs).
  std::vector<std::string> texts() const;
};

// Shows every message of OUTCOME in order, each in its box (captioned as the
// library's boxes are). Nothing is shown for an outcome without messages.
void ShowFileOutcome(const FileOutcome& OUTCOME);

}  // namespace korveld
