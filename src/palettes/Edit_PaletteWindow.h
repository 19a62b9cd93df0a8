// The edit palette's floating window: the header with the counter, the
// kind pictogram and the stepping buttons, eleven rows of caption, value
// and number field, the scale and layer rows and the column of the "-"
// buttons and the side arrows, mirroring Edit_Palette and handing it the
// user's clicks and keys.
#pragma once

#include <QtCore/QMap>
#include <QtCore/QTimer>
#include <vector>

#include "core/Edit_Palette.h"
#include "palettes/PaletteWindow.h"

class QLabel;
class QPushButton;
class cTextField_w_Drop;

class Edit_PaletteWindow : public PaletteWindowBase<Edit_PaletteView> {
 public:
  explicit Edit_PaletteWindow(Edit_Palette& palette, QWidget* parent = nullptr);
  ~Edit_PaletteWindow() override;

  Edit_Palette* palette() const { return palette_; }
  // The application's window for Module1::mEdit_Palette, made hidden on
  // first use; null while there is no palette.
  static Edit_PaletteWindow* Shared();
  static Edit_PaletteWindow* Existing();

  // A control by the palette's name for it ("EditField7", "Label16",
  // "BevelButton3", "UpDownArrows1Up").
  QWidget* Control(const QString& name) const { return controls_.value(name); }
  QTimer& FoldTimer() { return foldTimer_; }

  // --- Edit_PaletteView -------------------------------------------------------------
  void Refresh() override;
  void StartFoldTimer(int ms) override;
  void FocusDrawing() override;
  void FocusField(const QString& name, int start, int length) override;
  void PaletteGone() override;

 private:
  void Build();
  QLabel* AddLabel(const char* name, const QRect& r, Qt::Alignment align);
  QPushButton* AddButton(const char* name, const QRect& r, void (Edit_Palette::*press)());
  cTextField_w_Drop* AddField(const char* name, const QRect& r, PaletteField Edit_Palette::*field);

  Edit_Palette* palette_;
  QMap<QString, QWidget*> controls_;
  std::vector<std::pair<QLabel*, PaletteLabel Edit_Palette::*>> labels_;
  std::vector<std::pair<cTextField_w_Drop*, PaletteField Edit_Palette::*>> fields_;
  std::vector<std::pair<QPushButton*, PaletteButton Edit_Palette::*>> buttons_;
  // The counter and the values: drawn smaller when wider than their room.
  std::vector<QLabel*> fitted_;
  int fittedWidth_ = -1;
  QWidget* canvas2_ = nullptr;
  QWidget* arrows_ = nullptr;
  QTimer foldTimer_;
  bool refreshing_ = false;
};
