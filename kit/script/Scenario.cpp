// Scenario files: a whole-program run written as lines of text.
#include "kit/script/ScriptBackend.h"

#include "resources/Identifiers.h"

#include <fstream>
#include <sstream>

namespace kit::script {
namespace {

// Splits a line into words; a double-quoted text is one word (quotes removed).
std::vector<std::string> words(const std::string& line) {
  std::vector<std::string> out;
  std::size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) ++i;
    if (i >= line.size()) break;
    std::string w;
    // A quoted word runs to the next quote, or to the end of the line when the closing quote is
    // missing; i is then stepped past the quote.
    if (line[i] == '"') {
      ++i;
      while (i < line.size() && line[i] != '"') w += line[i++];
      ++i;
      // The mark keeps quoted words apart from bare ones: a quoted "window" or "cancel" never
      // matches the bare keyword, and an empty quoted text still makes a non-empty word; text()
      // strips the mark.
      out.push_back("\x01" + w);  // marks a quoted word
      continue;
    }
    while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') w += line[i++];
    out.push_back(w);
  }
  return out;
}

std::string text(const std::string& w) { return (!w.empty() && w[0] == '\x01') ? w.substr(1) : w; }

bool toInt(const std::string& w, int& v) {
  try {
    std::size_t n = 0;
    // stoi must consume the whole text: "12" gives 12, "12x" is rejected, and non-numbers or
    // values out of int range throw and give false.
    v = std::stoi(text(w), &n);
    return n == text(w).size();
  } catch (...) {
    return false;
  }
}

// A number, or the name of a menu or command identifier.
bool toIdentifier(const std::string& w, int& v) {
  if (toInt(w, v)) return true;
  // Anything that is not a number is looked up as an identifier name; a result of 0 counts as an
  // unknown name.
  v = korveld::IdentifierOfName(text(w));
  return v != 0;
}

// Reads "NAME VALUE" options that follow the fixed words.
bool option(const std::vector<std::string>& w, std::size_t from, const char* name, int& v) {
  // The first NAME found from FROM on decides, and the word after it must be a number; an absent
  // option succeeds and leaves V as it was.
  for (std::size_t i = from; i + 1 < w.size(); ++i)
    if (w[i] == name) return toInt(w[i + 1], v);
  return true;
}

std::string quoted(const std::string& s) { return "\"" + s + "\""; }

}  // namespace

bool loadScenario(ScriptBackend& sb, const std::string& path, std::string& error) {
  std::ifstream in(path);
  if (!in) {
    error = "cannot open scenario " + path;
    return false;
  }
  std::string line;
  int lineNo = 0;
  auto bad = [&](const std::string& why) {
    error = path + ":" + std::to_string(lineNo) + ": " + why;
    return false;
  };
  while (std::getline(in, line)) {
    ++lineNo;
    auto w = words(line);
    // Every word is non-empty, so w[0][0] can be read; a quoted first word starts with the mark
    // and is never a comment.
    if (w.empty() || w[0][0] == '#') continue;
    const std::string& verb = w[0];
    int a = 0, b = 0, c = 0, win = 0;
    // The window option is read for every verb before the verb is known, defaulting to 0; verbs
    // that take no window ignore it.
    if (!option(w, 1, "window", win)) return bad("bad window");
    if (verb == "command") {
      if (w.size() < 2 || !toIdentifier(w[1], a)) return bad("command needs an identifier or its name");
      sb.command(a, win);
    } else if (verb == "key") {
      if (w.size() < 2) return bad("key needs a code or a letter");
      if (!toInt(w[1], a)) {
        if (text(w[1]).size() != 1) return bad("key needs a code or a letter");
        // A single letter gives its byte value, so key A gives 65; a digit word such as key 9 is
        // read as the number 9, not as the letter '9'.
        a = static_cast<unsigned char>(text(w[1])[0]);
      }
      sb.key(a, win);
    } else if (verb == "button") {
      if (w.size() < 4 || !toInt(w[1], a) || w[2] != "dialog" || !toInt(w[3], b))
        return bad("expected: button ID dialog D");
      sb.button(a, b);
    } else if (verb == "field") {
      if (w.size() < 3 || !toInt(w[1], a) || !toInt(w[2], b)) return bad("expected: field D ENTERED");
      if (!option(w, 3, "left", c)) return bad("bad left field");
      sb.field(a, b, c);
    } else if (verb == "press" || verb == "release" || verb == "move") {
      if (w.size() < 3 || !toInt(w[1], a) || !toInt(w[2], b)) return bad("expected: " + verb + " X Y");
      // Presses and releases use the left button unless a button option says otherwise.
      int button = KitLeftButton;
      if (!option(w, 3, "button", button)) return bad("bad button");
      int type = verb == "press" ? KitMouseButDown : verb == "release" ? KitMouseButUp : KitMouseMove;
      sb.mouse(type, a, b, button, win);
    } else if (verb == "close") {
      if (w.size() < 2 || !toInt(w[1], a)) return bad("close needs a window");
      sb.close(a);
    } else if (verb == "resize") {
      if (w.size() < 4 || !toInt(w[1], a) || !toInt(w[2], b) || !toInt(w[3], c))
        return bad("expected: resize W WIDTH HEIGHT");
      sb.resize(a, b, c);
    } else if (verb == "expose") {
      if (w.size() < 2 || !toInt(w[1], a)) return bad("expose needs a window");
      sb.expose(a);
    } else if (verb == "wait") {
      if (w.size() < 2 || !toInt(w[1], a)) return bad("wait needs milliseconds");
      sb.wait(a);
    } else if (verb == "answer-box") {
      if (w.size() < 2) return bad("answer-box needs an answer");
      const std::string& v = w[1];
      if (v == "yes" || v == "ok") sb.answerBox(1);
      else if (v == "no") sb.answerBox(2);
      else if (v == "cancel") sb.answerBox(0);
      else return bad("answer-box takes yes, ok, no or cancel");
    } else if (verb == "answer-file") {
      if (w.size() < 2) return bad("answer-file needs a path or cancel");
      // Only the bare word means Cancel; a file really named cancel has to be quoted.
      if (w[1] == "cancel") sb.cancelFile();
      else sb.answerFile(text(w[1]));
    } else if (verb == "answer-dialog") {
      // answer-dialog D button B [set FIELD "TEXT"]...
      if (w.size() < 4 || !toInt(w[1], a) || w[2] != "button" || !toInt(w[3], b))
        return bad("expected: answer-dialog D button B [set FIELD \"TEXT\"]...");
      std::vector<std::pair<int, std::string>> sets;
      // Each set takes three words; an incomplete last group is an error rather than ignored.
      for (std::size_t i = 4; i < w.size(); i += 3) {
        int f = 0;
        if (i + 2 >= w.size() || w[i] != "set" || !toInt(w[i + 1], f)) return bad("expected: set FIELD \"TEXT\"");
        sets.emplace_back(f, text(w[i + 2]));
      }
      // The lambda copies these locals and runs later, when the program shows the modal dialog;
      // the backend is captured by address, so it must outlive its queued steps.
      const int dialog = a;
      ScriptBackend* s = &sb;
      const std::string where = path + ":" + std::to_string(lineNo);
      // A missing field does not stop the run; it is recorded in failures together with the
      // scenario line it came from.
      sb.answerDialog(dialog, b, [=]() {
        for (const auto& [f, t] : sets)
          if (!setFieldText(dialog, f, t)) s->failures.push_back(where + ": dialog " + std::to_string(dialog) + " has no field " + std::to_string(f));
      });
    } else if (verb == "set-field") {
      if (w.size() < 4 || !toInt(w[1], a) || !toInt(w[2], b)) return bad("expected: set-field D FIELD \"TEXT\"");
      const int dialog = a, f = b;
      const std::string t = text(w[3]);
      ScriptBackend* s = &sb;
      const std::string where = path + ":" + std::to_string(lineNo);
      // Runs when the program reaches this point of the script, like a user typing into a modeless
      // dialog; a missing field is recorded in failures.
      sb.act(where, [=]() {
        if (!setFieldText(dialog, f, t)) s->failures.push_back(where + ": dialog " + std::to_string(dialog) + " has no field " + std::to_string(f));
      });
    } else if (verb == "expect") {
      if (w.size() < 3) return bad("expect needs what and a value");
      const std::string what = w[1];
      // The description quotes the whole scenario line, so a failure names the file, the line
      // number and the line's text.
      const std::string desc = path + ":" + std::to_string(lineNo) + ": " + line;
      if (what == "status") {
        if (w.size() < 4 || !toInt(w[2], a)) return bad("expected: expect status PART \"TEXT\"");
        std::string want = text(w[3]);
        int part = a;
        // The window is looked up when the check runs, not now; an empty string means the check
        // passed.
        sb.check(desc, [=]() -> std::string {
          Window* wp = findWindow(win);
          if (!wp) return "no window " + std::to_string(win);
          // Parts are numbered from 1, as in the status bar.
          if (part < 1 || part > static_cast<int>(wp->statusTexts.size())) return "no status part";
          const std::string& got = wp->statusTexts[static_cast<std::size_t>(part - 1)];
          return got == want ? "" : "status is " + quoted(got);
        });
      } else if (what == "title") {
        std::string want = text(w[2]);
        sb.check(desc, [=]() -> std::string {
          Window* wp = findWindow(win);
          if (!wp) return "no window " + std::to_string(win);
          return wp->title == want ? "" : "title is " + quoted(wp->title);
        });
      } else if (what == "box") {
        std::string want = text(w[2]);
        ScriptBackend* s = &sb;
        sb.check(desc, [=]() -> std::string {
          // Only the most recent message box is compared.
          if (s->boxes.empty()) return "no message box was shown";
          const std::string& got = s->boxes.back().message;
          return got == want ? "" : "last box said " + quoted(got);
        });
      } else if (what == "field") {
        if (w.size() < 5 || !toInt(w[2], a) || !toInt(w[3], b)) return bad("expected: expect field D FIELD \"TEXT\"");
        const int dialog = a, f = b;
        const std::string want = text(w[4]);
        sb.check(desc, [=]() -> std::string {
          Dialog* d = findDialog(dialog);
          FieldState* fs = d ? d->field(f) : nullptr;
          if (!fs) return "no field " + std::to_string(f) + " in dialog " + std::to_string(dialog);
          return fs->text == want ? "" : "field holds " + quoted(fs->text);
        });
      } else if (what == "popup") {
        // The menu may be a number or a name, as for command.
        if (!toIdentifier(w[2], a)) return bad("expected: expect popup MENU");
        const int menu = a;
        ScriptBackend* s = &sb;
        sb.check(desc, [=]() -> std::string {
          if (s->popups.empty()) return "no pop-up menu was shown";
          return s->popups.back().menu == menu ? "" : "last pop-up was " + std::to_string(s->popups.back().menu);
        });
      } else if (what == "cursor") {
        if (!toInt(w[2], a)) return bad("expected: expect cursor SHAPE");
        int shape = a;
        sb.check(desc, [=]() -> std::string {
          Window* wp = findWindow(win);
          if (!wp) return "no window " + std::to_string(win);
          return wp->cursor == shape ? "" : "cursor is " + std::to_string(wp->cursor);
        });
      } else {
        return bad("unknown expectation " + what);
      }
    } else {
      // Loading stops at the first bad line; steps queued from earlier lines stay in the script.
      return bad("unknown line " + quoted(verb));
    }
  }
  // Loading only queues steps; they run as the program waits, peeks or shows boxes, and when
  // finish is called.
  return true;
}

}  // namespace kit::script
