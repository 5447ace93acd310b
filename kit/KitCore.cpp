// The kit core: windows, message queue, option slots, status bar, cursor,
// message boxes and file selection, independent of the backend.
#include "kit/KitCore.h"
#include "kit/KitProgress.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <filesystem>

namespace kit {
namespace {

// A function-local static, so the backend exists from first use regardless of initialisation
// order; installBackend replaces it, destroying any backend installed before.
std::unique_ptr<Backend>& backendSlot() {
  static std::unique_ptr<Backend> b;
  return b;
}

// The one State of the kit, created on first use; reset() overwrites it in place, so references
// from state() stay valid across resets.
State& stateSlot() {
  static State s;
  return s;
}

// Drops trailing spaces only, not tabs; an all-blank string gives an empty one.
std::string trimRight(std::string_view s) {
  while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
  return std::string(s);
}

// Every message type is switched on first; then the unused slot 0 and the three types below are
// switched off, so a program must enable them with KitSetOptionSlot.
void defaultSlots(State& s) {
  s.optionSlot.fill(true);
  s.optionSlot[0] = false;
  // Releases, moves and field changes are delivered only once asked for.
  s.optionSlot[KitMouseButUp] = false;
  s.optionSlot[KitMouseMove] = false;
  s.optionSlot[KitFieldChanged] = false;
}

// Taken during static initialisation, so nowMs counts from about program start; as a signed 32-bit
// count it covers roughly 24.8 days.
const auto kStart = std::chrono::steady_clock::now();

}  // namespace

void installBackend(std::unique_ptr<Backend> b) { backendSlot() = std::move(b); }
Backend* backend() { return backendSlot().get(); }

State& state() { return stateSlot(); }

// Everything goes back to defaults except the command line and program path, which are kept. The
// installed backend lives in its own slot and is untouched.
void reset() {
  State fresh;
  fresh.commandLine = stateSlot().commandLine;
  fresh.programPath = stateSlot().programPath;
  defaultSlots(fresh);
  fresh.palette = defaultPalette();
  stateSlot() = std::move(fresh);
}

std::int32_t nowMs() {
  using namespace std::chrono;
  return static_cast<std::int32_t>(duration_cast<milliseconds>(steady_clock::now() - kStart).count());
}

// errorCount counts every error, while lastError keeps only the newest one, as "routine: what".
void error(std::string_view routine, std::string_view what) {
  State& s = state();
  ++s.errorCount;
  s.lastError = std::string(routine) + ": " + std::string(what);
  if (s.debugLevel > 0) std::fprintf(stderr, "kit error: %s\n", s.lastError.c_str());
}

// The pointer points into the std::map node, so it stays valid until that window is erased.
Window* findWindow(int id) {
  auto& w = state().windows;
  auto it = w.find(id);
  return it == w.end() ? nullptr : &it->second;
}

// The queue is first in, first out: backends append here and KitWaitMessage and KitPeekMessage
// take from the front.
void post(int type, const KitMessage& msg) {
  State& s = state();
  // The range is checked before the slot is read, so the 11-entry array is never indexed out of
  // bounds; any other type is dropped by the next line.
  if (type >= 1 && type <= 10 && !s.optionSlot[static_cast<std::size_t>(type)]) return;
  if (type < 1 || type > 10) return;
  // OK of a modeless dialog while a number field holds none: refused with
  // the kit's message, and the program never sees it.
  if (type == KitPushButton)
    if (Dialog* d = findDialog(msg.WIN); d && !d->parent && !acceptButton(*d, msg.VALUE1)) return;
  s.queue.emplace_back(type, msg);
}

// Units above 10000 in total are scaled down to 10000. For example, {2000, 3000} at 800 px gives
// 160 and 240; {6000, 6000} scales by 0.8333 and gives 400 and 400. Negative units count as 0, and
// each width is rounded to the nearest pixel.
std::vector<int> statusPixelWidths(const std::vector<int>& units, int width) {
  long long total = 0;
  for (int u : units) total += std::max(0, u);
  const double scale = total > 10000 ? 10000.0 / static_cast<double>(total) : 1.0;
  std::vector<int> px;
  px.reserve(units.size());
  for (int u : units) px.push_back(static_cast<int>(std::max(0, u) * scale * width / 10000.0 + 0.5));
  return px;
}

// Splits on '|' into alternating description and pattern parts, then splits each pattern part on
// ';'. For example, "Data|*.krv; *.dat|" gives one filter "Data" with "*.krv" and "*.dat".
std::vector<FileFilter> parseFileFilter(std::string_view filter) {
  std::vector<FileFilter> out;
  std::vector<std::string> parts;
  std::string cur;
  for (char c : filter) {
    if (c == '|') {
      parts.push_back(trimRight(cur));
      cur.clear();
    } else {
      cur += c;
    }
  }
  // A trailing '|' adds no empty part.
  if (!trimRight(cur).empty()) parts.push_back(trimRight(cur));
  // Taken in pairs; a final description with no pattern part is ignored.
  for (std::size_t i = 0; i + 1 < parts.size(); i += 2) {
    FileFilter f;
    f.description = parts[i];
    std::string p;
    // The appended ';' flushes the last pattern.
    for (char c : parts[i + 1] + ";") {
      if (c == ';') {
        std::string t = trimRight(p);
        // Strips leading blanks; empty patterns such as those from ";;" are dropped.
        t.erase(0, t.find_first_not_of(' ') == std::string::npos ? t.size() : t.find_first_not_of(' '));
        if (!t.empty()) f.patterns.push_back(t);
        p.clear();
      } else {
        p += c;
      }
    }
    out.push_back(std::move(f));
  }
  return out;
}

// Example: "*.krv" against "a.KRV". The '*' is recorded with mark 0; 'a' fails against '.', so the
// star absorbs 'a' (mark 1). Then ".KRV" matches case-insensitively and the result is true.
bool matchPattern(std::string_view pat, std::string_view name) {
  // Iterative wildcard match with back-tracking on the last "*".
  std::size_t p = 0, n = 0, star = std::string_view::npos, mark = 0;
  auto eq = [](char a, char b) {
    return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
  };
  while (n < name.size()) {
    if (p < pat.size() && (pat[p] == '?' || eq(pat[p], name[n]))) {
      ++p;
      ++n;
    } else if (p < pat.size() && pat[p] == '*') {
      // A '*' first matches nothing; star remembers where it was and mark where the name stood.
      star = p++;
      mark = n;
    } else if (star != std::string_view::npos) {
      // On a mismatch after a '*', the star swallows one more character of the name and matching
      // restarts after it.
      p = star + 1;
      n = ++mark;
    } else {
      return false;
    }
  }
  while (p < pat.size() && pat[p] == '*') ++p;
  return p == pat.size();
}

}  // namespace kit

using kit::state;

// ---------------------------------------------------------------------------
// Windows, events and cursor

void KitInitialise() {
  // The state is reset before the backend initialises, so the backend starts from default slots
  // and palette.
  kit::reset();
  if (kit::backend()) kit::backend()->initialise();
}

int KitSystemInfo(int code) {
  kit::Backend* b = kit::backend();
  if (!b) return 0;
  switch (code) {
    case 1: return b->screenWidth();
    case 2: return b->screenHeight();
    // Without a backend every code gives 0 and no error is filed.
    default: kit::error("KitSystemInfo", "unknown code"); return 0;
  }
}

std::vector<KitScreenArea> KitScreenAreas() {
  std::vector<KitScreenArea> out;
  if (kit::Backend* b = kit::backend()) out = b->screenAreas();
  // Areas of zero or negative size are dropped. If none remain, one area the size of the screen is
  // used, at least 1 by 1 even without a backend.
  std::erase_if(out, [](const KitScreenArea& a) { return a.width <= 0 || a.height <= 0; });
  if (out.empty()) out.push_back({0, 0, std::max(1, KitSystemInfo(1)), std::max(1, KitSystemInfo(2))});
  return out;
}

void KitSetMode(int debugLevel) { state().debugLevel = debugLevel; }

namespace {

int openWindow(int id, const KitWindowDesc& desc) {
  kit::Window w;
  w.id = id;
  w.desc = desc;
  w.title = desc.title;
  w.temporary = (desc.flags & KitStyleTemporary) != 0;
  while (!w.title.empty() && w.title.back() == ' ') w.title.pop_back();
  state().windows[id] = w;
  state().currentWindow = id;
  if (kit::backend()) kit::backend()->openWindow(state().windows[id]);
  return id;
}

// A missing current window is reported under the caller's routine name.
kit::Window* current(const char* routine) {
  kit::Window* w = kit::findWindow(state().currentWindow);
  if (!w) kit::error(routine, "no current window");
  return w;
}

}  // namespace

// Opens the root window (id 0) with the temporary style forced on.
void WindowOpen(const KitWindowDesc& desc) {
  KitWindowDesc d = desc;
  d.flags |= KitStyleTemporary;
  openWindow(0, d);
}

void KitCloseDown() {
  auto& ws = state().windows;
  std::vector<int> ids;
  // The ids are copied first because erasing from the map while iterating over it would invalidate
  // the loop.
  for (auto& [id, w] : ws) ids.push_back(id);
  // Children first, the root last.
  std::sort(ids.rbegin(), ids.rend());
  for (int id : ids) {
    if (kit::backend()) kit::backend()->closeWindow(id);
    ws.erase(id);
  }
  state().menus.clear();
  state().records.clear();
  state().hasPending = false;
  state().currentWindow = 0;
  state().queue.clear();
}

// An existing root window is closed on the backend before the new one is opened, and the temporary
// style is cleared.
void KitOpenMainWindow(const KitWindowDesc& desc) {
  if (kit::findWindow(0)) {
    if (kit::backend()) kit::backend()->closeWindow(0);
    state().windows.erase(0);
  }
  KitWindowDesc d = desc;
  d.flags &= ~KitStyleTemporary;
  openWindow(0, d);
}

// Named state_ so that it does not hide state(). Nothing is recorded in the core; the call only
// passes through to the backend.
void KitMoveWindow(int width, int height, int x, int y, int state_) {
  kit::Window* w = current("KitMoveWindow");
  if (!w) return;
  if (kit::backend()) kit::backend()->moveWindow(w->id, width, height, x, y, state_);
}

// Searches upward from nextChildId for a free id. For example, with children 1 and 2 open and
// nextChildId 3, the search gives 3. Ids above 99 are refused with -1.
int WindowOpenChild(const KitWindowDesc& desc) {
  int id = state().nextChildId;
  while (kit::findWindow(id)) ++id;
  if (id > 99) {
    kit::error("WindowOpenChild", "too many windows");
    return -1;
  }
  state().nextChildId = id + 1;
  KitWindowDesc d = desc;
  d.flags &= ~KitStyleTemporary;
  return openWindow(id, d);
}

// Id 0, the root, is refused. Pending pen draws are flushed before the window and its menus and
// picture record are dropped.
void WindowCloseChild(int window) {
  if (window <= 0 || !kit::findWindow(window)) {
    kit::error("WindowCloseChild", "no such child window");
    return;
  }
  kit::flushGraphics();
  if (kit::backend()) kit::backend()->closeWindow(window);
  state().windows.erase(window);
  state().menus.erase(window);
  state().records.erase(window);
  // Messages of a closed window are gone with it.
  auto& q = state().queue;
  // Push-button and field-changed messages carrying this window's number stay queued; every other
  // message type for it is removed.
  q.erase(std::remove_if(q.begin(), q.end(), [&](const auto& m) {
            return m.second.WIN == window && m.first != KitPushButton && m.first != KitFieldChanged;
          }),
          q.end());
  // Lowers the search start so that the freed id is reused; closing 2 while nextChildId is 4 makes
  // the next child 2.
  state().nextChildId = std::min(state().nextChildId, window);
  // Closing the current window makes the root current.
  if (state().currentWindow == window) state().currentWindow = 0;
}

void WindowTitle(std::string_view title) {
  kit::Window* w = current("WindowTitle");
  if (!w) return;
  std::string t(title);
  while (!t.empty() && t.back() == ' ') t.pop_back();
  w->title = t;
  if (kit::backend()) kit::backend()->setTitle(w->id, t);
}

// Flushes first, even when the window is missing, so that pending draws reach the window they were
// made for.
void KitSelectWindow(int window) {
  kit::flushGraphics();
  if (!kit::findWindow(window)) {
    kit::error("KitSelectWindow", "no such window");
    return;
  }
  state().currentWindow = window;
}

int KitWindowInfo(int code) {
  kit::Window* w = current("KitWindowInfo");
  if (!w || !kit::backend()) return 0;
  switch (code) {
    // Only the codes the backend documents are passed on.
    case 1: case 2: case 5: case 6: case 9: return kit::backend()->windowInfo(w->id, code);
    default: kit::error("KitWindowInfo", "unknown code"); return 0;
  }
}

void WCursorShape(int shape) {
  kit::Window* w = current("WCursorShape");
  if (!w) return;
  w->cursor = shape;
  if (kit::backend()) kit::backend()->setCursor(w->id, shape);
}

// Keeps pumping until something is queued, since post may drop every event as switched off.
// Without a backend, it returns KitNoMessage with msg cleared.
void KitWaitMessage(int& itype, KitMessage& msg) {
  kit::flushGraphics();
  auto& q = state().queue;
  while (q.empty()) {
    if (!kit::backend()) {
      itype = KitNoMessage;
      msg = KitMessage{};
      kit::error("KitWaitMessage", "no backend");
      return;
    }
    kit::backend()->pumpEvents(true);
  }
  itype = q.front().first;
  msg = q.front().second;
  q.pop_front();
}

// Pumps once without blocking, and only when the queue is empty. When nothing arrives, msg is left
// as it was.
void KitPeekMessage(int& itype, KitMessage& msg) {
  kit::flushGraphics();
  auto& q = state().queue;
  if (q.empty() && kit::backend()) kit::backend()->pumpEvents(false);
  if (q.empty()) {
    itype = KitNoMessage;
    return;
  }
  itype = q.front().first;
  msg = q.front().second;
  q.pop_front();
}

// Any nonzero ON enables the type. Messages already queued are not affected.
void KitSetOptionSlot(int type, int on) {
  if (type < 1 || type > 10) {
    kit::error("KitSetOptionSlot", "unknown message type");
    return;
  }
  state().optionSlot[static_cast<std::size_t>(type)] = on != 0;
}

// ---------------------------------------------------------------------------
// Status bar

void KitStatusBarParts(int count, const int* widths) {
  kit::Window* w = current("KitStatusBarParts");
  if (!w) return;
  // Fewer than one part counts as one. Resizing keeps the texts of parts that remain.
  if (count < 1) count = 1;
  w->statusWidths.assign(widths, widths + count);
  w->statusTexts.resize(static_cast<std::size_t>(count));
  if (kit::backend()) kit::backend()->setStatusBar(w->id, w->statusWidths);
}

// PART is 1-based. With no parts set, part 1 is still accepted and gets a single text slot.
void KitStatusBarText(int part, std::string_view text) {
  kit::Window* w = current("KitStatusBarText");
  if (!w) return;
  if (part < 1 || part > static_cast<int>(std::max<std::size_t>(1, w->statusTexts.size()))) {
    kit::error("KitStatusBarText", "no such part");
    return;
  }
  if (w->statusTexts.empty()) w->statusTexts.resize(1);
  std::string t = kit::trimRight(text);
  w->statusTexts[static_cast<std::size_t>(part - 1)] = t;
  if (kit::backend()) kit::backend()->setStatusText(w->id, part, t);
}

// ---------------------------------------------------------------------------
// Message boxes

void WMessageBox(int buttons, int icon, int defaultButton, std::string_view message,
                 std::string_view caption) {
  // The box shows over the current window. The answer is kept in lastCommonAnswer, read through
  // KitDialogWindowInfo code 4; without a backend it is 0.
  kit::MessageBoxRequest r;
  r.buttons = buttons;
  r.icon = icon;
  r.defaultButton = defaultButton;
  r.message = kit::trimRight(message);
  r.caption = kit::trimRight(caption);
  r.window = state().currentWindow;
  if (!kit::backend()) {
    kit::error("WMessageBox", "no backend");
    state().lastCommonAnswer = 0;
    return;
  }
  state().lastCommonAnswer = kit::backend()->messageBox(r);
}

// Codes: 1 the last modal button, 4 the last message-box or file-selection answer, 6 and 7 the
// dialog's x and y.
int KitDialogWindowInfo(int code) {
  switch (code) {
    case 1: return state().lastModalButton;
    case 4: return state().lastCommonAnswer;
    case 6:
    case 7: {
      kit::Dialog* d = kit::findDialog(state().currentDialog);
      if (!d) {
        kit::error("KitDialogWindowInfo", "no current dialog");
        return -1;
      }
      // A tab page reports the position of the dialog that holds it.
      if (d->parent) d = kit::findDialog(d->parent);
      int x = d->x, y = d->y;
      // The backend is asked only while the dialog is shown; otherwise the last stored position is
      // returned, -1 if the dialog was never shown.
      if (d->shown && kit::backend() && kit::backend()->dialogPosition(*d, x, y)) {
        d->x = x;
        d->y = y;
      }
      return code == 6 ? d->x : d->y;
    }
    default: kit::error("KitDialogWindowInfo", "unknown code"); return 0;
  }
}

// ---------------------------------------------------------------------------
// Progress of long work

void KitProgressBegin(std::string_view title, std::string_view text) {
  // Any earlier progress is ended first, hiding its window and clearing a cancel.
  KitProgressEnd();
  auto& p = state().progress;
  p.active = true;
  p.title = kit::trimRight(title);
  p.text = kit::trimRight(text);
  p.startMs = kit::nowMs();
  p.lastUpdateMs = p.startMs;
}

// Returns false only once Cancel was pressed. With no progress active or no backend, the work
// simply continues. The window appears only after progressDelayMs, 1000 by default.
bool KitProgressStep(long long done, long long total) {
  auto& p = state().progress;
  if (!p.active) return true;
  if (p.cancelled) return false;
  kit::Backend* b = kit::backend();
  if (!b) return true;
  const std::int32_t now = kit::nowMs();
  if (!p.shown) {
    if (now - p.startMs < b->progressDelayMs()) return true;
    kit::flushGraphics();
    b->progressShow(p.title, p.text);
    p.shown = true;
    // Setting percent to -1 forces the first update after showing.
    p.percent = -1;
  }
  // Example: done 37 of 200 gives 18 %, and done 250 is clamped to 200 and gives 100 %. A total of
  // 0 or less gives 0 %.
  const long long clamped = std::clamp(done, 0LL, std::max(total, 0LL));
  const int percent = total > 0 ? static_cast<int>(clamped * 100 / total) : 0;
  // The bar moves with each percent; in between, events are still delivered
  // a few times a second so that Cancel and repaints are answered.
  if (percent == p.percent && now - p.lastUpdateMs < 50) return true;
  p.percent = percent;
  p.lastUpdateMs = now;
  if (!b->progressUpdate(percent)) p.cancelled = true;
  return !p.cancelled;
}

// Resets every field, including cancelled, so the next Begin starts afresh.
void KitProgressEnd() {
  auto& p = state().progress;
  if (p.shown && kit::backend()) kit::backend()->progressHide();
  p = {};
}

// ---------------------------------------------------------------------------
// File selection

namespace {

// The file a save selection names, CHOSEN being the name as the user gave it
// (taken from the current folder when relative): with flag 32 a name without
// an extension gets the first filter's first pattern's extension (when that
// pattern names one without wildcards).
std::filesystem::path withExtension(const kit::FileSelection& sel, std::filesystem::path chosen) {
  // Example: pattern "*.krv" with "plan" gives "plan.krv". A pattern like "*.*" adds nothing,
  // since a wildcard follows the dot.
  if ((sel.flags & 32) && !chosen.has_extension() && !sel.filters.empty() && !sel.filters[0].patterns.empty()) {
    const std::string& pat = sel.filters[0].patterns[0];
    auto dot = pat.rfind('.');
    if (dot != std::string::npos && pat.find_first_of("*?", dot) == std::string::npos)
      chosen += pat.substr(dot);
  }
  return chosen;
}

// With flag 2 a save selection asks before it gives a file that exists (a
// folder is none). The question names the file that will be written, its
// extension added, so that a name typed without one replaces no file unasked.
// True when FILE may be written.
bool mayWrite(const kit::FileSelection& sel, const std::filesystem::path& file) {
  // Both bits 1 and 2 must be set. A path whose status cannot be read, or that does not exist, may
  // be written.
  if ((sel.flags & 3) != 3) return true;
  std::error_code ec;
  const auto status = std::filesystem::status(file, ec);
  if (ec || !std::filesystem::exists(status) || std::filesystem::is_directory(status)) return true;
  WMessageBox(3, 3, 2, file.filename().string() + " already exists.\nDo you want to replace it?", sel.title);
  // Only answer 1 (OK/Yes) allows writing.
  return state().lastCommonAnswer == 1;
}

}  // namespace

// PATH is the start on entry and the chosen file on return. It is cleared, with answer 0, when the
// selection is cancelled.
void WSelectFile(std::string_view filter, int flags, std::string& path, std::string_view title) {
  namespace fs = std::filesystem;
  kit::FileSelection sel;
  sel.filters = kit::parseFileFilter(filter);
  sel.flags = flags;
  sel.initialPath = kit::trimRight(path);
  // A path holding wildcards is not a starting file.
  if (sel.initialPath.find_first_of("*?") != std::string::npos) sel.initialPath.clear();
  sel.title = kit::trimRight(title);

  fs::path p;
  for (;;) {
    std::string chosen;
    // An empty name from the backend counts as a cancel.
    const bool ok = kit::backend() && kit::backend()->selectFile(sel, chosen) && !chosen.empty();
    if (!ok) {
      path.clear();
      state().lastCommonAnswer = 0;
      return;
    }
    fs::path typed(chosen);
    std::error_code ec;
    // A relative name is resolved against the current folder, then normalised, for example
    // "a/../b.krv" to "b.krv".
    if (typed.is_relative()) typed = fs::current_path(ec) / typed;
    typed = typed.lexically_normal();
    p = withExtension(sel, typed);
    if (mayWrite(sel, p)) break;
    // No to the question: the selector again, at the name as it was typed
    // (and, where the backend places it, where it was).
    sel.initialPath = typed.string();
    sel.again = true;
  }
  // Flag 8 moves the current folder to the chosen file's folder. A failure is filed as an error,
  // but the path is still returned.
  if (flags & 8) {
    std::error_code ec;
    fs::current_path(p.parent_path(), ec);
    if (ec) kit::error("WSelectFile", "cannot change folder");
  }
  path = p.string();
  state().lastCommonAnswer = 1;
}

// Without a backend, false.
bool KitHelpTopic(std::string_view helpFile, int topic) {
  return kit::backend() && kit::backend()->showHelp(std::string(helpFile), topic);
}

// The text is not used; only the backend's beep sounds.
void KitAlarm(std::string_view) {
  if (kit::backend()) kit::backend()->beep();
}
