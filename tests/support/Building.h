// A drawing as a test builds it: each Add_* called through Building runs
// inside an edit of its own that reports nothing, as a record read from a
// file or a gesture adds its object, so that what the test checks next
// starts from the drawing as built.
#pragma once

#include "document/DocumentEdit.h"
#include "document/WDessin.h"

namespace TestSupport {

class Building {
 public:
  explicit Building(WDessin& d) : d_(d), edit_(d, DocumentEdit::Quiet) {}
  Building(const Building&) = delete;
  Building& operator=(const Building&) = delete;
  WDessin* operator->() const { return &d_; }
  WDessin& operator*() const { return d_; }
  // Runs step inside such an edit: a reader's step a test calls on its own.
  template <class Step>
  static void Run(WDessin& d, Step&& step) {
    const Building building(d);
    step();
  }

 private:
  WDessin& d_;
  DocumentEdit edit_;
};

}  // namespace TestSupport
