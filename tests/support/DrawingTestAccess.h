// Direct write access to a drawing's object list, selection and layer runs, for tests
// that set up a state no command makes (a count that disagrees with its
// list, a selection naming no object) to check that the code copes with it;
// and the window's private text-file operations, which no command calls.
// Everything else changes a drawing through its operations or a
// DocumentEdit.
#pragma once

#include "document/WDessin.h"

struct DrawingTestAccess {
  // (Each forgets the selection's bounds the drawing keeps, as an edit does.)
  static CheckedArray<Ref<Objet_Dessin>>& Liste_Objet(WDessin& d) {
    d.selectionBounds_.reset();
    return d.liste_Objet_;
  }
  static std::int64_t& Dim_Liste(WDessin& d) {
    d.selectionBounds_.reset();
    return d.dim_Liste_;
  }
  static CheckedArray<std::int64_t>& Liste_Selected(WDessin& d) {
    d.selectionBounds_.reset();
    return d.liste_Selected_;
  }
  static std::int64_t& NbSelected(WDessin& d) {
    d.selectionBounds_.reset();
    return d.nbSelected_;
  }
  // A layer's run, written as it stands: no notice, no check.
  static std::int64_t& first_object(Layer& l) { return l.first_object_; }
  static std::int64_t& nombre_object(Layer& l) { return l.nombre_object_; }
  static QString ReadTextFile(WDessin& d, bool askAgain) { return d.ReadTextFile(askAgain); }
  static void WriteTextFile(WDessin& d, bool askAgain, const QString& text) {
    d.WriteTextFile(askAgain, text);
  }
};
