#include "platform/RuntimeFailure.h"

#include <typeinfo>

#include "app/Error_Crash.h"

namespace RuntimeFailure {

namespace {
int paintDepth = 0;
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
  Error_Crash::Crash(e, QString::fromUtf8(origin));
}

bool InPaint() { return paintDepth > 0; }

PaintScope::PaintScope() { ++paintDepth; }
PaintScope::~PaintScope() { --paintDepth; }

}  // namespace RuntimeFailure
