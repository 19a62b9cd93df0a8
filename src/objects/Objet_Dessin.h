// Base class of every drawing object: the defining points, the bounding box
// and the attributes that all kinds share. Kinds override the virtual
// operations; everything else holds objects as Ref<Objet_Dessin>.
#pragma once

#include <QtCore/QString>
#include <cstdint>
#include <memory>

#include "platform/RuntimeFailure.h"

class Objet_Texture;

class Objet_Dessin : public std::enable_shared_from_this<Objet_Dessin> {
 public:
  // A new object keeps the defaults below; with a source it copies the
  // source's shared attributes and its first two points.
  explicit Objet_Dessin(const Ref<Objet_Dessin>& source = nullptr);
  virtual ~Objet_Dessin() = default;
  Objet_Dessin(const Objet_Dessin&) = delete;
  Objet_Dessin& operator=(const Objet_Dessin&) = delete;

  // Kind code (the base answers 0).
  virtual std::int64_t Return_type() const { return 0; }
  // Recomputes the bounding box; the base uses the first two points.
  virtual void Min_Max();
  // Turns the object about (x, y) by an angle in radians; the base does nothing.
  virtual void Rotate(double x, double y, double a);
  // Length of the object times the factor; -1 when it has none.
  virtual double Longueur_Objet(double factor);
  // This object as a shared reference (it must be held by one already).
  Ref<Objet_Dessin> Self() { return Ref<Objet_Dessin>(shared_from_this()); }
  // The most recently added group level, -1 when none.
  std::int64_t LastGroupNumber() const;

  std::int64_t CFond = 7;
  std::int64_t CLine = 7;
  double Ech_Obj = 1;
  double Ep_Trait = 1;
  QString hexColorBack;
  QString hexColorLine;
  bool isGrouped = false;
  bool isLocked = false;
  bool isModif = false;
  bool isPointille = false;
  bool isRempli = false;
  bool isSelected = false;
  CheckedArray<double> LPointsX{0.0, 0.0};
  CheckedArray<double> LPointsY{0.0, 0.0};
  double Max_x = 0;
  double Max_y = 0;
  double Min_x = 0;
  double Min_y = 0;
  CheckedArray<std::int64_t> Num_Group;
  std::int64_t Num_Layer = 0;
  std::int64_t TrFond = 100;
  std::int64_t TrLine = 100;
  std::int64_t x_modif = 0;
  std::int64_t y_modif = 0;
  double baseX0 = 0;
  double baseY0 = 0;
  double baseX1 = 0;
  double baseY1 = 0;
  double ep_Hatch = 0.25;
  Ref<Objet_Texture> mObj_Texture;
  double textureScale = 1;
};
