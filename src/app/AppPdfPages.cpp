#include "app/AppPdfPages.h"

#include "dialogs/DialogRead.h"
#include "pdfprint/PdfPageWatch.h"

namespace AppPdfPages {

namespace {

// The long drawings going on, and how the window was before the first: a
// reading's window already up keeps its own words and shows the drawing's
// under them, given back at the end; otherwise the window is the drawing's.
struct Shown {
  int depth = 0;
  bool ownWindow = false;
  QString previous;
};

Shown& State() {
  static Shown s;
  return s;
}

void Begin(const QString& text) {
  Shown& s = State();
  DialogRead& progress = DialogRead::Instance();
  if (s.depth++ == 0) {
    s.ownWindow = !progress.isVisible();
    s.previous = progress.Label2.Text();
    if (s.ownWindow) {
      progress.ProgressBar1.SetIndeterminate(true);
      progress.Show();
      // The keys go to it, not to the drawing behind it.
      progress.activateWindow();
    }
  }
  (s.ownWindow ? progress.Label1 : progress.Label2).SetText(text);
  progress.Refresh();
}

void Change(const QString& text) {
  const Shown& s = State();
  if (s.depth == 0 || !DialogRead::Exists()) return;
  DialogRead& progress = DialogRead::Instance();
  (s.ownWindow ? progress.Label1 : progress.Label2).SetText(text);
  progress.Refresh();
}

void End() {
  Shown& s = State();
  if (s.depth == 0 || --s.depth > 0) return;
  if (!DialogRead::Exists()) return;
  DialogRead& progress = DialogRead::Instance();
  if (s.ownWindow) {
    progress.Close();
  } else {
    progress.Label2.SetText(s.previous);
    progress.Refresh();
  }
}

}  // namespace

void Install() {
  PdfPageWatch::Hooks& hooks = PdfPageWatch::hooks();
  hooks.begun = Begin;
  hooks.changed = Change;
  hooks.ended = End;
}

}  // namespace AppPdfPages
