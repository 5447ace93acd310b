/*
 * Replays a queued script in place of a window system. Each script call pushes a Step onto steps_
 * in order. When the program waits or peeks, pumpEvents posts message steps to the kit queue, and
 * the answer, action and check steps in front of them are moved into the box, file and
 * modal-dialog answer queues or run. messageBox, selectFile, printerOptions and dialogRunModal
 * take from those queues, pulling steps forward only up to the matching answer, so later steps
 * stay after the box. Window geometry is kept per window id so that mouse pixels and windowInfo
 * follow moves and maximising.
 */
#include "kit/script/ScriptBackend.h"

#include <algorithm>

namespace kit::script {

void ScriptBackend::message(int type, KitMessage msg) {
  // Messages without a time get the clock plus 10, so from 1000 two untimed messages get 1010 and
  // 1020; an explicit TIME later than the clock moves the clock forward, an earlier one leaves it.
  if (msg.TIME == 0) {
    clock_ += 10;
    msg.TIME = clock_;
  } else {
    clock_ = std::max(clock_, msg.TIME);
  }
  Step s;
  s.kind = Step::Message;
  s.type = type;
  s.msg = msg;
  push(std::move(s));
}

void ScriptBackend::key(int code, int window) {
  KitMessage m;
  m.WIN = window;
  m.VALUE1 = code;
  message(KitKeyDown, m);
}

void ScriptBackend::command(int id, int window) {
  KitMessage m;
  m.WIN = window;
  m.VALUE1 = id;
  message(KitMenuSelect, m);
}

void ScriptBackend::button(int id, int dialog) {
  KitMessage m;
  m.WIN = dialog;
  m.VALUE1 = id;
  message(KitPushButton, m);
}

void ScriptBackend::field(int dialog, int entered, int left) {
  KitMessage m;
  m.WIN = dialog;
  m.VALUE1 = left;
  m.VALUE2 = entered;
  message(KitFieldChanged, m);
}

void ScriptBackend::gridCell(int dialog, int field, int column, int row, const std::string& text) {
  // The cell edit is queued as an action, so it happens when the script reaches it, just before
  // the field-changed message below; a missing grid or cell throws ScriptError at that time.
  act("grid cell", [=] {
    Dialog* d = findDialog(dialog);
    FieldState* f = d ? d->field(field) : nullptr;
    if (!f || f->t->kind != res::FieldKind::Grid) throw ScriptError("no grid " + std::to_string(field));
    GridState& g = f->grid;
    if (column < 1 || column > static_cast<int>(g.columns.size()) || row < 1 || row > g.rows)
      throw ScriptError("no grid cell " + std::to_string(column) + "," + std::to_string(row));
    g.currentColumn = column;
    g.currentRow = row;
    // A read-only column takes no typing.
    if (text == "-" || g.columns[static_cast<std::size_t>(column - 1)].readonly) return;
    // A check column stores 1 for "1" and 0 for any other text; in other columns an empty text
    // removes the cell.
    if (g.columns[static_cast<std::size_t>(column - 1)].type == res::ColumnType::Check)
      g.cells[{column, row}].check = text == "1" ? 1 : 0;
    else if (text.empty())
      g.cells.erase({column, row});
    else
      g.cells[{column, row}].text = text;
  });
  KitMessage m;
  m.WIN = dialog;
  m.VALUE1 = field;
  // VALUE1 and VALUE2 both name the grid; VALUE3 carries the packed column and row.
  m.VALUE2 = field;
  m.VALUE3 = KitPackGridCell(column, row);
  message(KitFieldChanged, m);
}

void ScriptBackend::mouse(int type, int x, int y, int button, int window) {
  KitMessage m;
  m.WIN = window;
  m.VALUE1 = (type == KitMouseMove) ? 0 : button;
  m.X = x;
  m.Y = y;
  auto it = geometry_.find(window);
  if (it != geometry_.end()) {
    // Pixels come from the recorded window size: x 5000 in a 640-wide window gives PX 320, and y
    // 5000 in a 480-high normal window gives (480-66)*5000/10000 = 207. Windows with no recorded
    // geometry keep PX and PY as the message had them.
    m.PX = x * it->second.w / 10000;
    m.PY = y * std::max(1, it->second.h - (it->second.temporary ? 0 : kChromeHeight)) / 10000;
  }
  message(type, m);
}

void ScriptBackend::close(int window) {
  KitMessage m;
  m.WIN = window;
  message(KitCloseRequest, m);
}

void ScriptBackend::resize(int window, int width, int height) {
  KitMessage m;
  m.WIN = window;
  m.WIDTH = width;
  m.HEIGHT = height;
  message(KitResize, m);
}

void ScriptBackend::expose(int window) {
  KitMessage m;
  m.WIN = window;
  message(KitExpose, m);
}

// Negative waits are ignored; the new clock only affects untimed messages queued afterwards.
void ScriptBackend::wait(int ms) { clock_ += std::max(0, ms); }

void ScriptBackend::answerBox(int answer) {
  Step s;
  s.kind = Step::Box;
  s.answer = answer;
  push(std::move(s));
}

void ScriptBackend::answerFile(const std::string& path) {
  Step s;
  s.kind = Step::File;
  s.ok = true;
  s.path = path;
  push(std::move(s));
}

void ScriptBackend::cancelProgressAt(int percent) { progressCancels_.push_back(percent); }

void ScriptBackend::progressShow(const std::string& title, const std::string& text) {
  progressShown.push_back(title + ": " + text);
  progressUp = true;
}

bool ScriptBackend::progressUpdate(int percent) {
  progressPercents.push_back(percent);
  // Cancels are used in order: with a cancel at 50, updates at 20 and 40 go on, and the first
  // update at 50 or more returns false and uses the cancel up.
  if (progressCancels_.empty() || percent < progressCancels_.front()) return true;
  progressCancels_.pop_front();
  return false;
}

void ScriptBackend::cancelFile() {
  Step s;
  s.kind = Step::File;
  s.ok = false;
  push(std::move(s));
}

void ScriptBackend::check(std::string description, std::function<std::string()> failureText) {
  Step s;
  s.kind = Step::Check;
  s.description = std::move(description);
  s.check = std::move(failureText);
  push(std::move(s));
}

void ScriptBackend::answerDialog(int dialog, int button, std::function<void()> fill) {
  Step s;
  s.kind = Step::DialogAnswer;
  s.type = dialog;
  s.answer = button;
  // The fill is stored as the step's check so it can travel in a Step; it never reports a failure.
  s.check = [fill]() -> std::string {
    if (fill) fill();
    return {};
  };
  push(std::move(s));
}

void ScriptBackend::act(std::string description, std::function<void()> action) {
  Step s;
  s.kind = Step::Action;
  s.description = std::move(description);
  s.check = [action]() -> std::string {
    action();
    return {};
  };
  push(std::move(s));
}

int ScriptBackend::dialogRunModal(Dialog& d) {
  modalDialogs.push_back(d.id);
  // Steps are pulled forward only when no answer is waiting, and then only up to the first dialog
  // answer.
  if (dialogAnswers_.empty()) takeAnswersAndChecks(Step::DialogAnswer);
  if (dialogAnswers_.empty())
    throw ScriptError("modal dialog " + std::to_string(d.id) + " \"" + d.title + "\" shown with no scripted answer");
  ModalAnswer a = std::move(dialogAnswers_.front());
  dialogAnswers_.pop_front();
  // An answer for dialog 0 matches any dialog.
  if (a.dialog != 0 && a.dialog != d.id)
    throw ScriptError("modal dialog " + std::to_string(d.id) + " shown where the script answers dialog " +
                      std::to_string(a.dialog));
  // The fill runs before the button is returned, so the program reads the filled fields when the
  // modal dialog ends.
  if (a.fill) a.fill();
  return a.button;
}

void ScriptBackend::runCheck(const Step& s) {
  std::string why = s.check();
  if (!why.empty()) failures.push_back(s.description + ": " + why);
}

void ScriptBackend::takeAnswersAndChecks(int until) {
  // Stops at the first message step, so answers placed after that message wait until the program
  // has handled it.
  while (!steps_.empty() && steps_.front().kind != Step::Message) {
    Step s = std::move(steps_.front());
    steps_.pop_front();
    const bool last = s.kind == until;
    if (s.kind == Step::Box) boxAnswers_.push_back(s.answer);
    else if (s.kind == Step::File) fileAnswers_.emplace_back(s.ok, s.path);
    else if (s.kind == Step::DialogAnswer) {
      auto fill = s.check;
      dialogAnswers_.push_back({s.type, s.answer, [fill]() { fill(); }});
    } else runCheck(s);
    // Stopping right after the wanted answer leaves the steps after it until the box or dialog has
    // been handled.
    if (last) return;  // what follows the answer happens after the box or dialog
  }
}

void ScriptBackend::finish() {
  // Runs the remaining steps only up to the first message step left in the script; no message is
  // posted.
  takeAnswersAndChecks();
}

void ScriptBackend::pumpEvents(bool wait) {
  auto& q = kit::state().queue;
  if (!wait) {
    // A peek takes only messages that are due now, never answers or checks.
    while (q.empty() && !steps_.empty() && steps_.front().kind == Step::Message) {
      Step s = std::move(steps_.front());
      steps_.pop_front();
      kit::post(s.type, s.msg);
    }
    return;
  }
  // When steps remain, takeAnswersAndChecks leaves a message at the front, so the step taken below
  // is always a message.
  while (q.empty()) {
    takeAnswersAndChecks();
    if (steps_.empty())
      throw ScriptError("the program waits for a message but the script is empty");
    Step s = std::move(steps_.front());
    steps_.pop_front();
    kit::post(s.type, s.msg);
  }
}

int ScriptBackend::messageBox(const MessageBoxRequest& box) {
  boxes.push_back(box);
  // The box is recorded before it is answered, so it is listed even when no answer is queued.
  if (boxAnswers_.empty()) takeAnswersAndChecks(Step::Box);
  if (boxAnswers_.empty())
    throw ScriptError("message box shown with no scripted answer: \"" + box.message + "\"");
  int a = boxAnswers_.front();
  boxAnswers_.pop_front();
  return a;
}

bool ScriptBackend::selectFile(const FileSelection& sel, std::string& path) {
  selections.push_back(sel);
  if (fileAnswers_.empty()) takeAnswersAndChecks(Step::File);
  if (fileAnswers_.empty())
    throw ScriptError("file selection \"" + sel.title + "\" shown with no scripted answer");
  auto [ok, p] = fileAnswers_.front();
  fileAnswers_.pop_front();
  // On Cancel, PATH is left untouched.
  if (ok) path = p;
  return ok;
}

bool ScriptBackend::printerOptions(int window) {
  printerWindow = window;
  // The printer dialog shares the file answer queue with file selections, so answers must be
  // queued in the order the program shows them.
  if (fileAnswers_.empty()) takeAnswersAndChecks(Step::File);
  if (fileAnswers_.empty()) throw ScriptError("printer dialog shown with no scripted answer");
  auto [ok, p] = fileAnswers_.front();
  fileAnswers_.pop_front();
  // A chosen path becomes the kit's printer PDF target.
  if (ok) kit::state().printerPdf = p;
  return ok;
}

namespace {

// Records drawing like RecordingCanvas but reports failure with the given cause when the job
// finishes.
class FailingPrinter : public RecordingCanvas {
public:
  explicit FailingPrinter(std::string why) : why_(std::move(why)) {}
  bool finish(std::string& why) override {
    why = why_;
    return false;
  }

private:
  std::string why_;
};

}  // namespace

std::unique_ptr<Canvas> ScriptBackend::printerCanvas(bool, const std::string&) {
  if (!printerFailure.empty()) return std::make_unique<FailingPrinter>(printerFailure);
  return std::make_unique<RecordingCanvas>();
}

void ScriptBackend::openWindow(const Window& w) {
  Geometry g;
  g.temporary = w.temporary;
  // Sizes of 0 or less keep the 640x480 default, and negative positions become 0.
  if (w.desc.width > 0) g.w = w.desc.width;
  if (w.desc.height > 0) g.h = w.desc.height;
  g.x = std::max(0, w.desc.x);
  g.y = std::max(0, w.desc.y);
  geometry_[w.id] = g;
}

void ScriptBackend::closeWindow(int id) { geometry_.erase(id); }

void ScriptBackend::moveWindow(int id, int width, int height, int x, int y, int state) {
  // A window not opened through openWindow gets a default geometry here.
  Geometry& g = geometry_[id];
  // Size and position are stored only in state 1; in other states the last normal geometry is
  // kept, so returning to state 1 with sizes of 0 restores it.
  if (state == 1) {
    if (width > 0) g.w = width;
    if (height > 0) g.h = height;
    g.x = x;
    g.y = y;
  }
  g.state = state;
}

int ScriptBackend::windowInfo(int id, int code) {
  auto it = geometry_.find(id);
  if (it == geometry_.end()) return 0;
  const Geometry& g = it->second;
  // State 2 reports the whole screen at 0,0.
  const bool max = g.state == 2;
  switch (code) {
    case 1: return max ? screenW : g.w;
    // Non-temporary windows leave out kChromeHeight, with at least 1: a 480-high window reports
    // 414.
    case 2: return std::max(1, (max ? screenH : g.h) - (g.temporary ? 0 : kChromeHeight));
    case 5: return max ? 0 : g.x;
    case 6: return max ? 0 : g.y;
    case 9: return g.state;
    default: return 0;
  }
}

bool setFieldText(int dialog, int field, const std::string& text) {
  Dialog* d = findDialog(dialog);
  FieldState* f = d ? d->field(field) : nullptr;
  if (!f) return false;
  int n = 0;
  // TEXT is parsed once; kinds that need a number reject any other text.
  const bool isNumber = parseInt(text, n);
  switch (f->t->kind) {
    case res::FieldKind::Check:
    case res::FieldKind::TrackBar:
      if (!isNumber) return false;
      f->value = n;
      f->text = text;
      break;
    case res::FieldKind::SpinInt:
      // A spin box shows whatever is typed into it; OK says what it takes.
      if (isNumber) f->value = n;
      f->text = text;
      break;
    case res::FieldKind::Radio:
      // Selecting a radio button sets it to 1 and every other radio button of its group in the
      // dialog to 0, whatever TEXT says.
      for (auto& [fid, other] : d->fields)
        if (other.t->kind == res::FieldKind::Radio && other.t->group == f->t->group) other.value = fid == field;
      break;
    case res::FieldKind::List:
      if (!isNumber) return false;
      f->selected = n;
      break;
    default:
      f->text = text;
  }
  return true;
}

ScriptBackend& installScript() {
  // The kit takes ownership; the returned reference lasts as long as the kit keeps this backend.
  auto b = std::make_unique<ScriptBackend>();
  ScriptBackend& ref = *b;
  kit::installBackend(std::move(b));
  // The backend is installed first, so the kit's initialisation already goes through the script.
  KitInitialise();
  return ref;
}

}  // namespace kit::script
