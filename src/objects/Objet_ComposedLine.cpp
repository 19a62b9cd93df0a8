#include "objects/Objet_ComposedLine.h"

#include "core/Translation.h"
#include "objects/Module1_Duplicate.h"

void Objet_ComposedLine::Constructor(const Ref<Objet_Dessin>& source) {
  Objet_Line::Constructor(source);
  const Ref<Objet_ComposedLine> model = source.as<Objet_ComposedLine>();
  if (!model) return;
  baseLength = model->baseLength;
  // The user's width goes with the copy (divided pieces, pasted lines);
  // the library entries reset it themselves.
  largDrawnCL = model->largDrawnCL;
  // The model objects belong to one composed line only.
  for (long i = 0; i <= model->listObjects.LastIndex(); ++i) {
    listObjects.Append(Module1::duplicObject(model->listObjects[i]));
    optionObjects.Append(model->OptionAt(i));
  }
}

QString Objet_ComposedLine::Return_Name() { return Translation::dc_ComposedLines(); }
