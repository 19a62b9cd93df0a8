// libFuzzer target of the native document reader: each input is opened as a
// document into a new headless drawing, and what was read is written back.
// Nothing may crash, hang or run out of memory, whatever the bytes.
//
// Run (a build folder of its own, with clang and AddressSanitizer), from the
// project's folder:
//   CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DTARNWICK_BUILD_FUZZ=ON
//       -DTARNWICK_BUILD_TESTS=OFF
//   cmake --build build-fuzz -j2 --target fuzz_document_reader
//   mkdir -p /tmp/corpus
//   build-fuzz/fuzz/fuzz_document_reader /tmp/corpus fuzz/seeds -max_len=8192
//       -rss_limit_mb=2048 -detect_leaks=0 -max_total_time=600
// A crash leaves its input as crash-<hash> in the working folder; make it a
// small fixture of a unit test before mending it.
#include <QtCore/QBuffer>
#include <QtCore/QCoreApplication>
#include <QtCore/QEvent>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtWidgets/QMenu>
#include <cstddef>
#include <cstdint>
#include <memory>

#include "app/Error_Crash.h"
#include "app/MenuDescription.h"
#include "app/Startup.h"
#include "app/Tarnwick.h"
#include "core/Module1.h"
#include "document/DrawingView.h"
#include "document/WDessin.h"
#include "platform/Folders.h"
#include "platform/Services.h"
#include "ui/MenuItems.h"

namespace {

// No user is there: messages go nowhere, questions take their default and
// every dialog is cancelled.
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
  QString SaveFile(const QString&, const QString&, const QString&) override { return {}; }
  QString SelectFolder(const QString&, const QString&) override { return {}; }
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

Tarnwick* g_app = nullptr;
QTemporaryDir* g_root = nullptr;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  g_app = new Tarnwick(*argc, *argv);
  // The user's folders (crash log, preferences, Trash) in a folder of this run.
  g_root = new QTemporaryDir();
  Folders::RedirectForTests(g_root->path());
  qputenv("XDG_DATA_HOME", QDir(g_root->path()).filePath("xdg-data").toUtf8());
  Services::install(std::make_unique<FuzzServices>());
  Startup::PrepareRuntime();
  // Small windows, for the same reason.
  Module1::WDleft = 0;
  Module1::WDtop = 0;
  Module1::WDwidth = 320;
  Module1::WDheight = 240;
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  {
    FuzzView view;
    Ref<WDessin> d = WDessin::Make();
    d->AttachView(&view);
    d->AddMenuHandlers();
    d->Canvas1_Opening();
    d->Event_Opening();
    d->Init_Dessin(true);
    d->Init_Data_Cote();

    QBuffer in;
    in.setData(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    in.open(QIODevice::ReadOnly);
    d->Open_Device(in, false);

    QBuffer out;
    out.open(QIODevice::WriteOnly);
    d->Write_Document(out, false);
    d->Event_Closing();
    // The menu item may keep the drawing a little longer than the view.
    d->AttachView(nullptr);
  }
  // The drawing's Window menu item goes with it.
  QMenu* windows = MenuBar::MenuWindows();
  for (QAction* a : windows->actions())
    if (dynamic_cast<MWindows*>(a)) {
      windows->removeAction(a);
      delete a;
    }
  Module1::Nb_0penWindows = 0;
  Module1::Activ_FDessin = nullptr;
  // No event loop runs here: what was posted, the deferred deletions
  // included, is delivered now, or it piles up and every later delivery
  // walks the pile.
  QCoreApplication::sendPostedEvents();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  // Damaged inputs are reported to the crash log: keep it from growing.
  static unsigned runs = 0;
  if (++runs % 4096 == 0) QFile::remove(Error_Crash::LogPath());
  return 0;
}
