#include "fileformat/Layout_Record.h"

#include "document/Layout.h"
#include "fileformat/DocumentReader.h"
#include "platform/Numbers.h"

namespace LayoutRecord {

void Lit_Fichier(Layout& layout, QByteArrayView line, double version) {
  const DocumentFields f(line, '\t');
  layout.Name = DocumentText::Decode(f(1), version);
  layout.Activ_Layer = f.Int(2);
  const std::int64_t last = f.Int(3);
  // Entries announced beyond the line read as 0; the count is trusted only
  // as far as the line could hold numbers, so a damaged count allocates
  // nothing.
  for (std::int64_t k = 0; k <= last; ++k) {
    if (k + 4 > f.Count() + 64) break;
    layout.Tab_Num_Layers.Append(f.Int(k + 4));
  }
  // The writers write as many layers as the last index says.
  if (last < -1 || last > f.Count() || last + 4 != f.Count()) DocumentText::NoteBeyond();
}

}  // namespace LayoutRecord
