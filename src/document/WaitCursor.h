// The wait cursor over the whole application while a command works on many
// objects; the cursor that suits the window comes back on every way out, a
// failure included.
#pragma once

#include <QtGui/QCursor>

#include "core/Module1.h"
#include "document/DocumentHost.h"
#include "document/WDessin.h"

class WaitCursor {
 public:
  explicit WaitCursor(WDessin& d) : d_(d) {
    DocumentHost::instance().SetApplicationCursor(QCursor(Qt::WaitCursor));
    // The window's next cursor request sets a cursor again.
    Module1::cur_Cursor = -1;
  }
  ~WaitCursor() { d_.Update_Mouse_Cursor(); }
  WaitCursor(const WaitCursor&) = delete;
  WaitCursor& operator=(const WaitCursor&) = delete;

 private:
  WDessin& d_;
};
