// The preferences window's controls as data: one row per control with its
// creation number, name and member index, kind, bounds in the window's
// coordinates, parent, tab, tab order, texts and starting values. Each tab
// has its own table (DialogPrefNew_<Tab>Tab.cpp); Rows() gives them all in
// creation order.
#pragma once

#include <QtCore/QRect>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <vector>

#include "document/DialogPrefNew.h"

namespace PrefNewLayout {

// A row of a table, written as one expression.
struct Row {
  int order = 0;  // place in the window's creation order, 1 to 170
  PrefControl c;

  Row(int creation, PrefControl::Kind kind, const char* name, QRect bounds, int tabOrder,
      int tab = 0, const char* parent = "TabPanel2")
      : order(creation) {
    c.kind = kind;
    c.name = QString::fromLatin1(name);
    c.bounds = bounds;
    c.tabOrder = tabOrder;
    c.tab = tab;
    c.parent = QString::fromLatin1(parent);
    if (kind == PrefControl::Kind::Canvas) c.fontSize = 0;
  }
  Row& Index(int i) {
    c.index = i;
    return *this;
  }
  Row& Caption(const QString& s) {
    c.caption = s;
    return *this;
  }
  Row& Items(const QStringList& rows) {
    c.rows = rows;
    return *this;
  }
  Row& NoRow() {
    c.row = -1;
    return *this;
  }
  Row& Hidden() {
    c.visible = false;
    return *this;
  }
  Row& Disabled() {
    c.enabled = false;
    return *this;
  }
  Row& Checked() {
    c.value = true;
    return *this;
  }
  Row& Align(int a) {
    c.alignment = a;
    return *this;
  }
  Row& Font(double size) {
    c.fontSize = size;
    return *this;
  }
  Row& Multiline() {
    c.multiline = true;
    return *this;
  }
  Row& Tip(const QString& s) {
    c.tooltip = s;
    return *this;
  }
  Row& Focus() {
    c.focusable = true;
    return *this;
  }
  Row& Default() {
    c.isDefault = true;
    return *this;
  }
  Row& Cancel() {
    c.isCancel = true;
    return *this;
  }
};

using Kind = PrefControl::Kind;

std::vector<Row> WindowRows();
std::vector<Row> GeneralRows();
std::vector<Row> PathsRows();
std::vector<Row> DimensionsRows();
std::vector<Row> AnglesRows();
std::vector<Row> DisplayRows();
std::vector<Row> ToolsRows();

// Every control in creation order.
std::vector<Row> Rows();
// Registers every control on the state, in creation order, as the window
// builds them; for rules that run without widgets.
void Register(DialogPrefNew& state);

}  // namespace PrefNewLayout
