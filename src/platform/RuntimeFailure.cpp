#include "platform/RuntimeFailure.h"

#include <QtCore/QDebug>
#include <QtCore/QString>
#include <new>
#include <typeinfo>

namespace RuntimeFailure {

namespace {
int paintDepth = 0;
thread_local int memoryScopes = 0;

bool IsMemoryShortfall(const std::exception_ptr& e) {
  try {
    std::rethrow_exception(e);
  } catch (const std::bad_alloc&) {
    return true;
  } catch (...) {
    return false;
  }
}

CrashReporter& Reporter() {
  static CrashReporter reporter;
  return reporter;
}
}  // namespace

void SetCrashReporter(CrashReporter reporter) { Reporter() = std::move(reporter); }

void Crash(std::exception_ptr exc, const std::string& origin) {
  if (Reporter()) {
    Reporter()(exc, origin);
    return;
  }
  qWarning("Runtime failure in %s", origin.c_str());
}

bool IsRuntimeFailure(const std::exception_ptr& e) {
  if (!e) return false;
  try {
    std::rethrow_exception(e);
  } catch (const std::exception&) {
    // Our kinds derive from std::runtime_error; the standard library's own
    // failures (out_of_range, bad_cast, I/O failures) belong to the family.
    return true;
  } catch (...) {
    return false;
  }
}

void ReportCurrent(const char* origin) {
  std::exception_ptr e = std::current_exception();
  if (!IsRuntimeFailure(e)) std::rethrow_exception(e);
  if (memoryScopes > 0 && IsMemoryShortfall(e)) std::rethrow_exception(e);
  Crash(e, origin);
}

MemoryShortfallScope::MemoryShortfallScope() { ++memoryScopes; }
MemoryShortfallScope::~MemoryShortfallScope() { --memoryScopes; }

MemoryShortfallPause::MemoryShortfallPause() : saved_(memoryScopes) { memoryScopes = 0; }
MemoryShortfallPause::~MemoryShortfallPause() { memoryScopes = saved_; }

bool InPaint() { return paintDepth > 0; }

PaintScope::PaintScope() { ++paintDepth; }
PaintScope::~PaintScope() { --paintDepth; }

}  // namespace RuntimeFailure
