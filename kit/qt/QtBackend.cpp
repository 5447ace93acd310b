#include "kit/qt/QtBackend.h"

#include "kit/KitCore.h"
#include "kit/TypedName.h"
#include "kit/qt/QtCanvas.h"
#include "kit/qt/QtDialogs.h"
#include "kit/qt/QtMenus.h"
#include "kit/qt/QtWindows.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QDesktopServices>
#include <QDialogButtonBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QFileInfo>
#include <QFont>
#include <QLayout>
#include <QMessageBox>
#include <QPointer>
#include <QProcess>
#include <QProgressDialog>
#include <QPushButton>
#include <QScreen>
#include <QStandardPaths>
#include <QUrl>

#include <map>
#include <memory>

namespace kit::qt {
namespace {

QString qs(const std::string& s) { return QString::fromLocal8Bit(s.data(), static_cast<qsizetype>(s.size())); }

// A pattern as a case-insensitive wildcard: "*.KRV" matches "a.krv" too.
class QtBackend : public Backend {
public:
  // Guarded: a child window goes with its parent when Qt deletes that.
  std::map<int, QPointer<KitWindow>> windows;
  QtPrinting printing;
  Dialogs dialogs;
  Menus menus;

  // A fresh kit: no dialog, menu or window of an earlier run stays.
  void initialise() override {
    dialogs.clear();
    menus.clear();
    std::vector<int> ids;
    for (auto& [id, w] : windows) ids.push_back(id);
    for (int id : ids) closeWindow(id);
  }

  KitWindow* window(int id) {
    auto it = windows.find(id);
    return it == windows.end() ? nullptr : it->second.data();
  }

  int screenWidth() override {
    QScreen* s = QGuiApplication::primaryScreen();
    return s ? s->geometry().width() : 1024;
  }
  int screenHeight() override {
    QScreen* s = QGuiApplication::primaryScreen();
    return s ? s->geometry().height() : 768;
  }
  std::vector<KitScreenArea> screenAreas() override {
    std::vector<KitScreenArea> out;
    QScreen* primary = QGuiApplication::primaryScreen();
    auto add = [&out](QScreen* s) {
      const QRect r = s->availableGeometry();
      out.push_back({r.x(), r.y(), r.width(), r.height()});
    };
    if (primary) add(primary);
    for (QScreen* s : QGuiApplication::screens())
      if (s != primary) add(s);
    return out;
  }

  void openWindow(const Window& w) override {
    closeWindow(w.id);
    KitWindow* parent = w.id == 0 ? nullptr : window(0);
    auto* kw = new KitWindow(w.id, w.temporary, parent);
    kw->setWindowTitle(qs(w.title));
    kw->resize(w.desc.width > 0 ? w.desc.width : 640, w.desc.height > 0 ? w.desc.height : 480);
    if (w.desc.x >= 0 && w.desc.y >= 0) kw->move(w.desc.x, w.desc.y);
    windows[w.id] = kw;
    kw->show();
  }

  void closeWindow(int id) override {
    KitWindow* kw = window(id);
    if (!kw) return;
    windows.erase(id);
    menus.windowClosed(id);
    kw->closingByKit = true;
    kw->close();
    delete kw;
  }

  void setTitle(int id, const std::string& title) override {
    if (KitWindow* kw = window(id)) kw->setWindowTitle(qs(title));
  }

  void moveWindow(int id, int width, int height, int x, int y, int state) override {
    KitWindow* kw = window(id);
    if (!kw) return;
    switch (state) {
      case 0: kw->showMinimized(); break;
      case 2: kw->showMaximized(); break;
      case 3: kw->hide(); break;
      default:
        kw->showNormal();
        // Width is the client width (the client spans the window); height the
        // whole window below its frame. X and Y place the frame's corner, as
        // windowInfo reports it: window managers differ in where they put a
        // window placed by its inside, so a placement kept that way would
        // creep by the title bar at each round trip.
        if (width > 0 && height > 0) {
          kw->resize(width, height);
          kw->move(x, y);
        }
        break;
    }
  }

  int windowInfo(int id, int code) override {
    KitWindow* kw = window(id);
    if (!kw) return 0;
    switch (code) {
      case 1: return kw->client()->width();
      case 2: return kw->client()->height();
      case 5: return kw->frameGeometry().x();
      case 6: return kw->frameGeometry().y();
      case 9:
        if (!kw->isVisible()) return 3;
        if (kw->isMinimized()) return 0;
        if (kw->isMaximized() || kw->isFullScreen()) return 2;
        return 1;
      default: return 0;
    }
  }

  void setCursor(int id, int shape) override {
    if (KitWindow* kw = window(id)) kw->client()->setShape(shape);
  }

  void setStatusBar(int id, const std::vector<int>& units) override {
    if (KitWindow* kw = window(id)) kw->setParts(units);
  }

  void setStatusText(int id, int part, const std::string& text) override {
    if (KitWindow* kw = window(id)) kw->setPartText(part, qs(text));
  }

  void pumpEvents(bool wait) override {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents(wait ? QEventLoop::WaitForMoreEvents : QEventLoop::AllEvents);
  }

  QWidget* owner() {
    if (QWidget* m = QApplication::activeModalWidget()) return m;
    if (QWidget* a = QApplication::activeWindow()) return a;
    return window(0);
  }

  int messageBox(const MessageBoxRequest& r) override {
    // Over the dialog being run, else over the window the message is about
    // (not whichever window the desktop last activated).
    QWidget* parent = QApplication::activeModalWidget();
    if (!parent)
      if (KitWindow* w = window(r.window); w && w->isVisible()) parent = w;
    QMessageBox box(parent ? parent : owner());
    box.setWindowTitle(qs(r.caption));
    // Lines of a message may be separated by CR LF or LF.
    QString text = qs(r.message);
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    box.setText(text);
    // A path or a value in a message can be copied.
    box.setTextInteractionFlags(Qt::TextSelectableByMouse);
    switch (r.icon) {
      case 1: box.setIcon(QMessageBox::Critical); break;
      case 2: box.setIcon(QMessageBox::Question); break;
      case 3: box.setIcon(QMessageBox::Warning); break;
      case 4: box.setIcon(QMessageBox::Information); break;
      default: box.setIcon(QMessageBox::NoIcon); break;
    }
    std::vector<std::pair<QMessageBox::StandardButton, int>> buttons;
    switch (r.buttons) {
      case 1: buttons = {{QMessageBox::Ok, 1}, {QMessageBox::Cancel, 0}}; break;
      case 2: buttons = {{QMessageBox::Yes, 1}, {QMessageBox::No, 2}, {QMessageBox::Cancel, 0}}; break;
      case 3: buttons = {{QMessageBox::Yes, 1}, {QMessageBox::No, 2}}; break;
      case 4: buttons = {{QMessageBox::Retry, 1}, {QMessageBox::Cancel, 0}}; break;
      default: buttons = {{QMessageBox::Ok, 1}}; break;
    }
    QMessageBox::StandardButtons set;
    for (auto& b : buttons) set |= b.first;
    box.setStandardButtons(set);
    std::size_t def = r.defaultButton == 0 ? 1 : static_cast<std::size_t>(r.defaultButton - 1);
    if (def >= buttons.size()) def = 0;
    box.setDefaultButton(buttons[def].first);
    // Escape gives the box's Cancel or No; a box of one button answers with it.
    box.setEscapeButton(buttons.back().first);
    box.exec();
    const auto clicked = box.standardButton(box.clickedButton());
    for (auto& b : buttons)
      if (b.first == clicked) return b.second;
    return buttons.size() == 1 ? buttons[0].second : 0;
  }

  // The last file selector's owner and place. Shown again after No to the
  // question before a file is replaced, the selector comes back over the
  // same window, where the user left it and at the size given it: a new
  // one would centre itself over whichever window is active once the
  // question has gone (the map window, where it was asked over the profile
  // window).
  QPointer<QWidget> selectorOwner;
  QByteArray selectorPlace;

  bool selectFile(const FileSelection& sel, std::string& path) override {
    QWidget* parent = sel.again && selectorOwner ? selectorOwner.data() : owner();
    QFileDialog dlg(parent, qs(sel.title));
    if (sel.again) dlg.restoreGeometry(selectorPlace);
    dlg.setOption(QFileDialog::DontUseNativeDialog, true);
    const bool save = (sel.flags & 1) != 0;
    dlg.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dlg.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    // The kit asks before a file is replaced, about the file that will be
    // written (its extension added), so the dialog never asks itself.
    if (save) dlg.setOption(QFileDialog::DontConfirmOverwrite, true);
    setFileFilters(dlg, sel.filters);
    QFileInfo start(qs(sel.initialPath));
    if (!sel.initialPath.empty() && start.isDir()) {
      dlg.setDirectory(start.absoluteFilePath());
    } else {
      // A starting file opens its own folder (the current one for a bare name).
      dlg.setDirectory(sel.initialPath.empty() ? QDir::current() : start.absoluteDir());
      if (!sel.initialPath.empty()) dlg.selectFile(start.fileName());
    }
    const bool accepted = dlg.exec() == QDialog::Accepted;
    selectorOwner = parent;
    selectorPlace = dlg.saveGeometry();
    if (!accepted || dlg.selectedFiles().isEmpty()) return false;
    path = dlg.selectedFiles().first().toLocal8Bit().toStdString();
    return true;
  }

  void dialogShow(Dialog& d, int type) override { dialogs.show(d, type); }
  int dialogRunModal(Dialog& d) override { return dialogs.runModal(d); }
  void dialogHide(Dialog& d) override { dialogs.hide(d); }
  void dialogUnload(Dialog& d) override { dialogs.unload(d); }
  void dialogTitle(Dialog& d) override { dialogs.title(d); }
  void fieldChanged(Dialog& d, int field) override { dialogs.fieldChanged(d, field); }
  void setFocusField(Dialog& d, int field) override { dialogs.setFocusField(d, field); }
  bool dialogPosition(Dialog& d, int& x, int& y) override { return dialogs.position(d, x, y); }
  void menuChanged(int window) override { menus.changed(window); }
  void popupMenu(int window, int menu, int x, int y) override { menus.popup(window, menu, x, y); }

  Canvas* windowCanvas(int id) override {
    KitWindow* kw = window(id);
    return kw ? &kw->client()->canvas() : nullptr;
  }

  void windowDrawn(int id) override {
    if (KitWindow* kw = window(id)) kw->client()->updateDrawn();
  }

  bool windowPixels(int id, int& width, int& height) override {
    KitWindow* kw = window(id);
    if (!kw) return false;
    width = kw->client()->image().width();
    height = kw->client()->image().height();
    return width > 0 && height > 0;
  }

  // Beside the window being printed, as the dialogs about what a window
  // shows are, rather than over it or over whichever window is active.
  bool printerOptions(int id) override {
    KitWindow* w = window(id);
    if (!w || !w->isVisible()) return printing.options(owner());
    return printing.options(w, [id](QWidget& dialog) { placeBeside(dialog, id); });
  }

  std::unique_ptr<Canvas> printerCanvas(bool portrait, const std::string& pdfPath) override {
    return printing.canvas(portrait, pdfPath);
  }
  std::string printerFile(const std::string& pdfPath) override { return printing.outputFile(pdfPath); }

  double textLength(const TextStyle& font, const std::string& text) override {
    return kit::qt::textLength(font, text);
  }

  // The progress window: modal over the whole program, so that while the
  // work runs only its Cancel button (and repaints) reach the program.
  std::unique_ptr<QProgressDialog> progress;

  void progressShow(const std::string& title, const std::string& text) override {
    progress = std::make_unique<QProgressDialog>(qs(text), QObject::tr("Cancel"), 0, 100, owner());
    progress->setWindowTitle(qs(title));
    progress->setWindowModality(Qt::ApplicationModal);
    progress->setAutoClose(false);
    progress->setAutoReset(false);
    progress->setMinimumDuration(0);
    progress->setValue(0);
    progress->show();
    QCoreApplication::processEvents();
  }

  bool progressUpdate(int percent) override {
    if (!progress) return true;
    progress->setValue(percent);
    QCoreApplication::processEvents();
    return !progress->wasCanceled();
  }

  void progressHide() override {
    if (!progress) return;
    progress->hide();
    progress.reset();
  }

  void beep() override { QApplication::beep(); }

  bool showHelp(const std::string& file, int) override { return openInBrowser(file); }
};

QtBackend* active = nullptr;

// A message box sizes itself to its text and buttons as it shows, with too
// little room for a caption in the desktop's bold face. Every one, the kit's
// (the file selection's question before it overwrites a file among them) and
// those that Qt's own dialogs ask, is made at least as wide as its caption
// needs.
class WholeCaptions : public QObject {
public:
  using QObject::QObject;

protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Show)
      if (auto* box = qobject_cast<QMessageBox*>(watched)) {
        auto* buttons = box->findChild<QDialogButtonBox*>();
        const QLayout* layout = box->layout();
        if (buttons && layout) {
          // The buttons span the box's layout.
          const QMargins m = layout->contentsMargins() + box->contentsMargins();
          buttons->setMinimumWidth(captionWidth(*box, box->windowTitle()) - m.left() - m.right());
        }
      }
    return false;
  }
};

}  // namespace

bool openInBrowser(const std::string& path) {
  const QUrl url = QUrl::fromLocalFile(QFileInfo(qs(path)).absoluteFilePath());
  const QString opener = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
  if (opener.isEmpty()) return QDesktopServices::openUrl(url);
  // Without a desktop, xdg-open runs the browser it finds and waits for it;
  // with none it ends at once with a failure. The window stays responsive
  // meanwhile; a process still running afterwards is left to end by itself.
  auto* p = new QProcess(qApp);
  p->setProgram(opener);
  p->setArguments({url.toString()});
  p->setProcessChannelMode(QProcess::ForwardedChannels);
  p->start();
  if (!p->waitForStarted(3000)) {
    delete p;
    return false;
  }
  QElapsedTimer clock;
  clock.start();
  while (p->state() != QProcess::NotRunning && clock.elapsed() < 2500)
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents, 50);
  if (p->state() != QProcess::NotRunning) {
    QObject::connect(p, &QProcess::finished, p, &QObject::deleteLater);
    return true;
  }
  const bool ok = p->exitStatus() == QProcess::NormalExit && p->exitCode() == 0;
  delete p;
  return ok;
}

void install(int& argc, char** argv) {
  if (!QApplication::instance()) {
    // Lives for the whole process and is never destroyed: at exit Qt's own
    // statics (the input device registry) are gone before a function-static
    // application would be, and its destructor would touch them.
    static QApplication* app = new QApplication(argc, argv);
    (void)app;
    QFont font(QStringLiteral("Liberation Sans"), 8);
    QApplication::setFont(font);
  }
  // An open list searches by the keys typed into it with the pause of a
  // name typed into a shut one, so a slow typist's name is one name in both.
  QApplication::setKeyboardInputInterval(static_cast<int>(TypedName::kPauseMs));
  static const bool captions = [] {
    qApp->installEventFilter(new WholeCaptions(qApp));
    return true;
  }();
  (void)captions;
  auto b = std::make_unique<QtBackend>();
  active = b.get();
  kit::installBackend(std::move(b));
}

QWidget* clientWidget(int window) {
  KitWindow* w = active ? active->window(window) : nullptr;
  return w ? w->client() : nullptr;
}

QWidget* windowWidget(int window) { return active ? active->window(window) : nullptr; }

QWidget* dialogWidget(int dialog) { return active ? active->dialogs.dialogWidget(dialog) : nullptr; }

QWidget* fieldWidget(int dialog, int field) { return active ? active->dialogs.fieldWidget(dialog, field) : nullptr; }

std::string statusBarText(int window, int part) {
  KitWindow* w = active ? active->window(window) : nullptr;
  return w ? w->partText(part).toStdString() : std::string();
}

void setFileFilters(QFileDialog& dialog, const std::vector<FileFilter>& filters) {
  QStringList shown;
  for (const FileFilter& f : filters) {
    QStringList patterns;
    for (const std::string& p : f.patterns) patterns << qs(p);
    shown << qs(f.description) + QStringLiteral(" (") + patterns.join(QLatin1Char(' ')) + QStringLiteral(")");
  }
  // The patterns as the program writes them; the names they match found
  // without regard to case (data files come as .DAT, .dat and .Dat).
  dialog.setFilter(dialog.filter() & ~QDir::CaseSensitive);
  if (!shown.isEmpty()) dialog.setNameFilters(shown);
}

}  // namespace kit::qt
