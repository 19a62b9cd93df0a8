/*
 * Keeps one process-wide host behind a static pointer and supplies the windowless defaults: check
 * marks live in a map, the screen and key queries go to Qt and Keys, and the palette and menu
 * steps do nothing.
 */
#include "core/PrefsHost.h"

#include <QtGui/QGuiApplication>
#include <QtGui/QScreen>

#include "platform/Keys.h"

namespace {
std::unique_ptr<PrefsHost>& Installed() {
  static std::unique_ptr<PrefsHost> host = std::make_unique<PrefsHost>();
  return host;
}
}  // namespace

PrefsHost& PrefsHost::instance() { return *Installed(); }

std::unique_ptr<PrefsHost> PrefsHost::install(std::unique_ptr<PrefsHost> host) {
  // Between this move and the next line the stored pointer is null, so instance() must not be
  // called there. A caller that drops the returned pointer destroys the old host, and references
  // taken from it dangle.
  std::unique_ptr<PrefsHost> previous = std::move(Installed());
  Installed() = host ? std::move(host) : std::make_unique<PrefsHost>();
  return previous;
}

bool PrefsHost::IsChecked(WindowsItem item) const {
  const auto it = checks_.find(item);
  return it != checks_.end() && it->second;
}

void PrefsHost::SetChecked(WindowsItem item, bool checked) { checks_[item] = checked; }

bool PrefsHost::FrontWindowBounds(double&, double&, double&, double&) const { return false; }

bool PrefsHost::ScriptEditorPosition(std::int64_t&, std::int64_t&) const { return false; }

std::int64_t PrefsHost::ScreenTop() const {
  const QScreen* screen = QGuiApplication::primaryScreen();
  return screen ? screen->availableGeometry().top() : 0;
}

bool PrefsHost::IsAlt_Option_Command_KeyDown() const {
  return Keys::IsAlt_Option_Command_KeyDown();
}

void PrefsHost::Update_MenuTextSize() {}

void PrefsHost::AppendFontMenuItem(const QString&, std::int64_t) {}

void PrefsHost::ShowPalette(WindowsItem, bool) {}

void PrefsHost::CreateLibraryPalette(bool) {}
