// The state of a palette's controls as plain values: the palettes' rules
// read and write these, and the widgets, when they exist, mirror them.
#pragma once

#include <QtCore/QString>
#include <functional>
#include <vector>

struct PaletteControl {
  bool Visible = true;
  bool Enabled = true;
  QString HelpTag;
};

// A caption or value label.
struct PaletteLabel : PaletteControl {
  QString Text;
};

// A one-line text entry field.
struct PaletteField : PaletteControl {
  QString Text;
};

struct PaletteButton : PaletteControl {
  QString Caption;
};

// A push button that shows a state of its own: drawn pressed while Value
// is true. A click raises its action and leaves Value to the handler.
struct PaletteToggle : PaletteButton {
  bool Value = false;
};

struct PaletteCheckBox : PaletteControl {
  bool Value = false;
};

// A canvas the rules only ask to repaint; Invalidations counts the requests
// and Changed, when set, tells the window.
struct PaletteCanvas : PaletteControl {
  void Invalidate() {
    ++Invalidations;
    if (Changed) Changed();
  }
  int Invalidations = 0;
  std::function<void()> Changed;
};

// A popup menu: its rows and the selected one (-1 for none).
struct PalettePopup : PaletteControl {
  std::vector<QString> Rows;
  long ListIndex = -1;
};
