// The names of a drawing's layers, folded for comparing without case, so
// that the name of a new layer is found without comparing it with every
// layer, and many new layers (the pages of an extraction) are named in a
// row in time linear in their number.
#pragma once

#include <QtCore/QString>
#include <cstdint>
#include <unordered_map>

class WDessin;

class LayerNames {
 public:
  // The names of d's layers as they are now.
  explicit LayerNames(const WDessin& d);
  // The name a new layer of d gets: the first of "Layer n" (or "Page n",
  // "Page n+1" while annotating a PDF) from the layer count on that no layer
  // holds, letter case ignored, stepping past as many numbers as layers
  // hold a name taken.
  QString NewName(const WDessin& d) const;
  // A layer of that name joined the drawing.
  void Add(const QString& name);

 private:
  std::int64_t Holding(const QString& name) const;
  std::unordered_map<QString, std::int64_t> folded_;
};

namespace Layers {

// WDessin::New_Layer(false, true) with the names kept in names, which the
// new layer joins: for adding many layers in a row.
void Append_New(WDessin& d, LayerNames& names);

}  // namespace Layers
