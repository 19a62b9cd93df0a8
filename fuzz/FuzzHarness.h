// What the libFuzzer targets share: the application started headless with
// its user folders in a folder of the run, services with no user behind
// them, a small drawing view, and the tidying after each input.
#pragma once

#include <fcntl.h>
#include <signal.h>
#include <sys/mman.h>
#include <time.h>
#include <unistd.h>

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QEvent>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtWidgets/QMenu>
#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include "app/Error_Crash.h"
#include "app/MenuDescription.h"
#include "app/Startup.h"
#include "app/Tarnwick.h"
#include "core/Module1.h"
#include "core/Translation.h"
#include "document/DocumentEdit.h"
#include "document/DocumentHost.h"
#include "document/DrawingView.h"
#include "document/HeadlessDrawingView.h"
#include "document/Layer.h"
#include "document/WDessin.h"
#include "platform/Folders.h"
#include "platform/PrinterSetup.h"
#include "platform/Services.h"
#include "ui/MenuItems.h"

namespace Fuzz {

// No user is there: messages go nowhere, questions take their default and
// every dialog ends at once as it opened.
class FuzzServices : public Services {
 public:
  void ShowMessage(const QString&) override {}
  void ShowNotice(const QString&) override {}
  void Beep() override {}
  int Ask(const QString&, const QString&, const QStringList&, int defaultIndex, int) override {
    return defaultIndex;
  }
  bool Prompt(const QString&, const QString&, QString&) override { return false; }
  int RunModal(QDialog&) override { return 0; }
  QString OpenFile(const QString&, const QString&, const QString&) override { return {}; }
  QString SaveDialog(const QString&, const QString&, const QString&) override { return {}; }
  QString SelectFolder(const QString&, const QString&) override { return {}; }
  bool IsKeyDown(int) override { return false; }
};

// A small canvas: each input's drawing makes its canvas picture anew.
class FuzzView : public HeadlessDrawingView {
 public:
  FuzzView() {
    width = 64;
    height = 48;
  }
  QRect AvailableScreenArea() const override { return QRect(0, 0, 160, 120); }
  void PlaceCanvas(int left, int top, int, int) override {
    HeadlessDrawingView::PlaceCanvas(left, top, 64, 48);
  }
};

// A new drawing as File > New makes it, headless, shown in view; without
// the menu commands' table, which no reader reaches.
inline Ref<WDessin> NewDrawing(FuzzView& view) {
  Ref<WDessin> d = WDessin::Make();
  d->AttachView(&view);
  d->Canvas1_Opening();
  d->Event_Opening();
  d->Init_Dessin(true);
  d->Init_Data_Cote();
  return d;
}

// The application as the program starts it, on the offscreen platform,
// with the given services.
// Empties a drawing and sets it up again as a new window sets up its
// drawing, so that an import can be fed one drawing for every input: making
// a drawing window anew for each would take most of the time.
inline Ref<WDessin> Emptied(const Ref<WDessin>& drawing, bool plan) {
  WDessin& d = *drawing;
  {
    DocumentEdit edit(d, DocumentEdit::NoUndo | DocumentEdit::NoRepaint);
    edit.Clear_Selection();
    edit.Truncate(0);
  }
  d.drawing.Array_UndoData.clear();
  d.drawing.Array_RedoData.clear();
  // The layers and layouts of a new window: an earlier input's layers
  // would keep runs over objects that are gone, and inputs would not be
  // read alike.
  auto first = Ref<Layer>::make();
  first->Init(d.file.w_Data_Prefs->echelle, Translation::dc_Layer() + "0");
  first->Fl_Actif = true;
  d.drawing.Tab_Layers.clear();
  d.drawing.Tab_Layers.Append(first);
  d.drawing.Actif_Layer = 0;
  d.drawing.Layers_Layout.clear();
  d.drawing.Activ_Layout = -1;
  // A document's stored views are appended to what the drawing holds.
  d.drawing.Views_stored.clear();
  d.file.w_Data_Prefs->Affecte(*Module1::g_Data_Prefs);
  d.Init_Dessin(plan);
  d.Init_Data_Cote();
  d.drawing.Nb_groupe = 0;
  return drawing;
}

// The folders of this process, removed when it exits normally.
inline std::vector<QTemporaryDir*>& RunFolders() {
  // Never destroyed: the exit handler below runs after static storage goes.
  static auto* folders = new std::vector<QTemporaryDir*>();
  return *folders;
}

// Folders left by processes that are gone (a crash, a timeout, a worker
// of fork mode killed) are removed: each one's name holds its process.
inline void RemoveStaleFolders(const QDir& where) {
  const QString mine = QString::number(QCoreApplication::applicationPid());
  for (const QString& name : where.entryList({"tarnwick-fuzz-*"}, QDir::Dirs)) {
    const QString pid = name.section('-', 2, 2);
    bool number = false;
    const qint64 id = pid.toLongLong(&number);
    if (!number || pid == mine) continue;
    if (::kill(static_cast<pid_t>(id), 0) == 0 || errno != ESRCH) continue;
    QDir(where.filePath(name)).removeRecursively();
  }
}

// A folder of this run in memory when the system has one (/dev/shm): each
// input is written and read back as a file, and a disk's file system would
// cost more than reading it.
inline QTemporaryDir* NewRunFolder() {
  static const bool once = [] {
    std::atexit([] {
      for (QTemporaryDir* dir : RunFolders()) delete dir;
      RunFolders().clear();
    });
    return true;
  }();
  (void)once;
  const QDir memory("/dev/shm");
  const QDir where = memory.exists() ? memory : QDir(QDir::tempPath());
  RemoveStaleFolders(where);
  const QString pattern =
      QString("tarnwick-fuzz-%1-XXXXXX").arg(QCoreApplication::applicationPid());
  auto* dir = new QTemporaryDir(where.filePath(pattern));
  if (!dir->isValid()) {
    delete dir;
    dir = new QTemporaryDir();
  }
  RunFolders().push_back(dir);
  return dir;
}

inline void Start(int* argc, char*** argv, std::unique_ptr<Services> services) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  // The offscreen platform's warnings would be printed at every input.
  qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
  static Tarnwick* app = new Tarnwick(*argc, *argv);
  (void)app;
  // The user's folders (crash log, preferences, Trash) in a folder of this run.
  static QTemporaryDir* root = NewRunFolder();
  Folders::RedirectForTests(root->path());
  qputenv("XDG_DATA_HOME", QDir(root->path()).filePath("xdg-data").toUtf8());
  Services::install(std::move(services));
  Startup::PrepareRuntime();
  // Small windows, for the same reason.
  Module1::WDleft = 0;
  Module1::WDtop = 0;
  Module1::WDwidth = 320;
  Module1::WDheight = 240;
}

// What does not depend on the input is set up once per process, after
// Start: the headless host (the menus' enabling pass and the palettes'
// refresh would take most of each input's time) and no rulers to draw.
// The default printer's page is asked once: each new drawing and each
// document's page setup would ask the print system again.
inline void StartHeadless() {
  DocumentHost::install(std::make_unique<DocumentHost>());
  Module1::g_Data_Prefs->fl_Rulers = false;
  static const QPageLayout page = PrinterSetup::DefaultLayout();
  PrinterSetup::SetDefaultLayoutSource([] { return page; });
}

// The settings every input starts from, kept once set up; an input may
// change some (a document's grid snap, the untitled count), so each input
// puts them back first and none sees what an earlier one left.
inline const Module1::Globals*& KeptSettings() {
  static const Module1::Globals* kept = nullptr;
  return kept;
}
inline void KeepSettings() { KeptSettings() = new Module1::Globals(Module1::g_globals); }
inline void RestoreSettings() { Module1::g_globals = *KeptSettings(); }

// The application started headless with its settings kept, and one
// drawing set up as new in a small view, to be emptied for each input.
inline Ref<WDessin> StartWithDrawing(int* argc, char*** argv) {
  Start(argc, argv, std::make_unique<FuzzServices>());
  StartHeadless();
  KeepSettings();
  static FuzzView* view = new FuzzView();
  return NewDrawing(*view);
}

// The input's bytes from the given offset as the file name in folder, for
// a reader that takes a path; empty when it cannot be written. The file is
// opened once and written over for each input: opening it anew each time
// took a tenth of a small input's time.
inline QString WrittenInput(const QTemporaryDir& folder, const QString& name,
                            const std::uint8_t* data, std::size_t size, std::size_t from = 0) {
  struct Open {
    QString path;
    int fd = -1;
  };
  static std::vector<Open>* files = new std::vector<Open>();
  const QString path = folder.filePath(name);
  auto it =
      std::find_if(files->begin(), files->end(), [&](const Open& o) { return o.path == path; });
  if (it == files->end()) {
    const int fd =
        ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) return QString();
    files->push_back({path, fd});
    it = files->end() - 1;
  }
  const std::size_t n = size > from ? size - from : 0;
  if (::ftruncate(it->fd, 0) != 0) return QString();
  for (std::size_t done = 0; done < n;) {
    const ssize_t w = ::pwrite(it->fd, data + from + done, n - done, static_cast<off_t>(done));
    if (w <= 0) return QString();
    done += static_cast<std::size_t>(w);
  }
  return path;
}

// With TARNWICK_FUZZ_SEEDS set to a folder, a target whose inputs the
// program makes itself (its factory settings, its factory models) writes
// them there as seeds; dev/fuzz.sh asks for them once.
inline void WriteSeed(const QString& name, const QByteArray& bytes) {
  const QByteArray folder = qgetenv("TARNWICK_FUZZ_SEEDS");
  if (folder.isEmpty()) return;
  QDir().mkpath(QString::fromUtf8(folder));
  QFile file(QDir(QString::fromUtf8(folder)).filePath(name));
  if (file.open(QIODevice::WriteOnly | QIODevice::Truncate)) file.write(bytes);
}

// Damaged inputs are reported to the crash log: keep it from growing.
inline void TrimCrashLog() {
  static unsigned runs = 0;
  if (++runs % 4096 == 0) QFile::remove(Error_Crash::LogPath());
}

// After an input that opened drawings: their Window menu items go and no
// drawing is in front.
inline void Tidy() {
  QMenu* windows = MenuBar::MenuWindows();
  for (QAction* a : windows->actions())
    if (dynamic_cast<MWindows*>(a)) {
      windows->removeAction(a);
      delete a;
    }
  Module1::Nb_0penWindows = 0;
  Module1::Activ_FDessin = nullptr;
  Module1::FDessin = nullptr;
}

// What the watchdog of dev/fuzz.sh (dev/fuzz_watch.py) reads of a worker:
// how many inputs it began, when it began the one it reads (CLOCK_MONOTONIC
// nanoseconds, 0 between inputs), the processor time the worker had used by
// then (CLOCK_PROCESS_CPUTIME_ID nanoseconds, all its threads) and that
// input's bytes (the first kWatchedBytes of them). A worker that spends
// more processor time than its timeout on one input is ended from outside,
// and the input, once it takes as long again run alone, kept as a finding:
// its own timeout runs in a signal handler, where the sanitizer's allocator
// can deadlock and the worker then hangs for good. The layout is the
// script's.
constexpr std::size_t kWatchedBytes = std::size_t(1) << 17;
struct WatchedInput {
  std::uint64_t inputs;
  std::uint64_t began_ns;
  std::uint64_t size;
  std::uint64_t kept;
  std::uint64_t began_cpu_ns;
  unsigned char bytes[kWatchedBytes];
};

// This process's record, in the folder TARNWICK_FUZZ_WATCH names (the file
// named by its process id), mapped once; null when no watchdog watches.
inline WatchedInput* Watched() {
  static WatchedInput* const record = []() -> WatchedInput* {
    const QByteArray folder = qgetenv("TARNWICK_FUZZ_WATCH");
    if (folder.isEmpty()) return nullptr;
    const QByteArray path = folder + '/' + QByteArray::number(::getpid());
    const int fd = ::open(path.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0) return nullptr;
    void* p = MAP_FAILED;
    if (::ftruncate(fd, sizeof(WatchedInput)) == 0)
      p = ::mmap(nullptr, sizeof(WatchedInput), PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
    ::close(fd);
    return p == MAP_FAILED ? nullptr : static_cast<WatchedInput*>(p);
  }();
  return record;
}

inline std::uint64_t ClockNs(clockid_t clock) {
  timespec t{};
  ::clock_gettime(clock, &t);
  return static_cast<std::uint64_t>(t.tv_sec) * 1000000000u + static_cast<std::uint64_t>(t.tv_nsec);
}

// Made first in every target's input: the input is shown to the watchdog
// while it is read; however the input returns, what it posted is delivered
// once it is done, the deferred deletions included, and the crash log is
// kept small. With no event loop nothing else runs them, and what an input
// frees that way (the menu entries a preferences text rebuilds at every
// input) would pile up until the process runs out of memory.
class EachInput {
 public:
  EachInput(const std::uint8_t* data, std::size_t size) {
    if (WatchedInput* w = Watched()) {
      w->inputs += 1;
      w->size = size;
      w->kept = std::min(size, kWatchedBytes);
      if (w->kept > 0) std::memcpy(w->bytes, data, w->kept);
      w->began_cpu_ns = ClockNs(CLOCK_PROCESS_CPUTIME_ID);
      std::atomic_thread_fence(std::memory_order_release);
      w->began_ns = ClockNs(CLOCK_MONOTONIC);
    }
  }
  EachInput(const EachInput&) = delete;
  EachInput& operator=(const EachInput&) = delete;
  ~EachInput() {
    QCoreApplication::sendPostedEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    TrimCrashLog();
    if (WatchedInput* w = Watched()) w->began_ns = 0;
  }
};

}  // namespace Fuzz
