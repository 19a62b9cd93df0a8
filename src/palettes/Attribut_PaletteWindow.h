// The attribute palette's floating window: Qt's controls mirroring
// Attribut_Palette and handing it the user's input, the colour panel, the
// fold delay, and the hatch and texture chooser it pops up.
#pragma once

#include <QtCore/QPointer>
#include <QtCore/QTimer>
#include <QtWidgets/QWidget>
#include <functional>

#include "core/Attribut_Palette.h"
#include "document/Pallet_Hatch_Texture.h"
#include "palettes/PaletteWindow.h"

class Graphics;
class QCheckBox;
class THachure;
class TTexture;
class QColorDialog;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

// The chooser's window: a popup of 56 tiles beside the pattern swatch.
class Pallet_Hatch_TextureWindow : public QWidget, public PaletteWindowView {
 public:
  explicit Pallet_Hatch_TextureWindow(Pallet_Hatch_Texture& state, QWidget* parent = nullptr);
  ~Pallet_Hatch_TextureWindow() override;

  Pallet_Hatch_Texture& state() const { return state_; }
  // Tile i, or null.
  QWidget* Tile(std::int64_t i) const;
  // Pops up with its top-left corner at the global position.
  void PopUpAt(const QPoint& global);

  // Tile i's swatch over w × h.
  static void PaintTile(std::int64_t i, Graphics& g, double w, double h);
  // A pattern's swatch over w × h, as a tile and the palette's swatch show
  // it: the hatch when there is one, else the texture, at scale 1.
  static void PaintPattern(Graphics& g, double w, double h, const Ref<THachure>& hatch,
                           const Ref<TTexture>& texture);

  void ShowWindow() override { show(); }
  void HideWindow() override { hide(); }
  bool IsVisible() const override { return isVisible(); }

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void leaveEvent(QEvent* event) override;

 private:
  void PointerOutside();

  Pallet_Hatch_Texture& state_;
  std::vector<QWidget*> tiles_;
  // The pointer has been over the chooser since it popped up: leaving it
  // from then on hides it.
  bool entered_ = false;
};

class Attribut_PaletteWindow : public PaletteWindowBase<Attribut_PaletteView> {
 public:
  // The pattern swatch: the palette's hatch or texture at scale 1 in a
  // black frame on white.
  static void FondTexture_Paint(const Attribut_Palette& palette, Graphics& g, double w, double h);

  explicit Attribut_PaletteWindow(Attribut_Palette& palette, QWidget* parent = nullptr);
  ~Attribut_PaletteWindow() override;

  // The palette shown; null once it has gone.
  Attribut_Palette* palette() const { return palette_; }

  // The application's window for Module1::mAttribut_Palette, made hidden on
  // first use; null while there is no palette.
  static Attribut_PaletteWindow* Shared();
  // The window if it has been made for the present palette.
  static Attribut_PaletteWindow* Existing();

  // A control by the palette's name for it ("Tr_L_TextField", "CDottedLine").
  QWidget* Control(const QString& name) const;
  QColorDialog* Picker() const { return picker_; }
  QTimer& FoldTimer() { return foldTimer_; }
  // The chooser, made on first use.
  Pallet_Hatch_TextureWindow* Chooser();

  // --- Attribut_PaletteView ------------------------------------------------------
  void Refresh() override;
  void StartFoldTimer(int ms) override;
  void ShowColorPicker(const QColor& start) override;
  void ShowChooser() override;
  void FocusDrawing() override;
  void SelectFieldText(PaletteField& field) override;
  void PaletteGone() override;

 private:
  void Build();
  QLineEdit* FieldOf(const PaletteField& field) const;

  Attribut_Palette* palette_;
  QGroupBox *group1_ = nullptr, *group2_ = nullptr;
  PaletteCanvasWidget *lineColor_ = nullptr, *fondColor_ = nullptr, *fondTexture_ = nullptr,
                      *dottedLine_ = nullptr;
  QCheckBox *check1_ = nullptr, *check2_ = nullptr;
  QLineEdit *trL_ = nullptr, *trF_ = nullptr, *scale_ = nullptr, *epHT_ = nullptr;
  QLabel *label1_ = nullptr, *label2_ = nullptr, *label3_ = nullptr, *label4_ = nullptr;
  QPushButton* popup_ = nullptr;
  QColorDialog* picker_ = nullptr;
  QTimer foldTimer_;
  Pallet_Hatch_Texture chooserState_;
  QPointer<Pallet_Hatch_TextureWindow> chooser_;
};
