// The records of texts and pictures in undo snapshots. A text keeps its
// plain and styled (RTF) content and is laid out again at its next drawing.
// A picture keeps the very bitmap it shows, shared and never copied, in
// both forms: a picture that names a file is not read from that file again,
// so undo gives back what the drawing showed, whatever the disk now holds.
#include "core/RecordKind.h"
#include "objects/Objet_Picture.h"
#include "objects/Objet_String.h"
#include "objects/Undo_Data.h"
#include "platform/HeldFile.h"
#include "platform/Picture.h"

void Objet_String::WriteUndo(Undo_Data& data) {
  data.UD_TabInteger.Append(RecordKind::Text);
  data.Write_Trait(*this);
  data.Write_Corners(*this, 1);
  data.UD_TabString.Append(Texte);
  // The styled content as it is held: the rest, and the number of its
  // shared head (0 when it is held whole).
  data.UD_TabString.Append(mRTFData.rest());
  data.UD_TabString.Append(mFont);
  data.UD_TabString.Append(Font_As_Named);
  data.UD_TabInteger.Append(Option1);
  data.UD_TabInteger.Append(Option2);
  data.UD_TabInteger.Append(mRTFData.head() ? mRTFData.head()->number : 0);
  data.Write_Fond(*this);
  data.UD_TabDouble.Append(angle);
  Objet_Dessin::WriteUndo(data);
}

Ref<Objet_Dessin> Undo_Data::Lit_String() {
  Ref<Objet_String> text = Objet_Dessin::Make<Objet_String>();
  Lit_Trait(*text);
  Lit_Corners(*text, 1);
  text->Texte = ReadString();
  const QString rest = ReadString();
  text->mFont = ReadString();
  text->Font_As_Named = ReadString();
  text->Option1 = ReadInteger();
  text->Option2 = ReadInteger();
  const std::int64_t head = ReadInteger();
  // Heads live as long as the program: a number written is one read (0,
  // none: the rest is the whole content).
  text->mRTFData = RTFContent(RTFContent::Numbered(static_cast<std::uint32_t>(head)), rest);
  Lit_Fond(*text);
  text->angle = ReadDouble();
  Reset_Handle(*text);
  // The text it takes the place of (most often itself, moved) was laid out
  // from the same content: its lines stand, and the box is fitted to them.
  if (donor_) text->Take_Layout_Of(*donor_);
  return text;
}

// The opacity, the PDF data and the page number travel too: the document
// keeps them, so undo must not lose them. The PDF goes as the file the
// program holds it in, sealed and so shared as the bitmap is: a snapshot
// of a picture of a PDF of hundreds of megabytes costs a reference; so does
// what a stand-in keeps in the file it was read from. A linked picture keeps
// the path as it was named.
void Objet_Picture::WriteUndo(Undo_Data& data) {
  data.UD_TabInteger.Append(RecordKind::Picture);
  data.UD_TabDouble.Append(Ech_Obj);
  data.Write_Corners(*this, 1);
  const bool byPath = !Texte.isEmpty();
  data.UD_TabBoolean.Append(byPath);
  data.UD_TabPicture.Append(MPict);
  data.UD_TabHeld.Append({pdf_data.File(), Stored_Content});
  if (byPath) {
    data.UD_TabString.Append(Texte);
    data.UD_TabString.Append(Path_As_Named);
  }
  data.UD_TabInteger.Append(TrLine);
  data.UD_TabInteger.Append(numPDFPage);
  data.UD_TabDouble.Append(angle);
  Objet_Dessin::WriteUndo(data);
}

Ref<Objet_Dessin> Undo_Data::Lit_Picture() {
  Ref<Objet_Picture> picture = Objet_Dessin::Make<Objet_Picture>();
  picture->Ech_Obj = ReadDouble();
  Lit_Corners(*picture, 1);
  const bool byPath = ReadBoolean();
  picture->MPict = ReadPicture();
  const UndoHeld held = ReadHeld();
  picture->pdf_data = PdfData(held.file);
  picture->Stored_Content = held.stored;
  if (byPath) {
    picture->Texte = ReadString();
    picture->Path_As_Named = ReadString();
  }
  picture->TrLine = ReadInteger();
  picture->numPDFPage = ReadInteger();
  picture->angle = ReadDouble();
  Reset_Handle(*picture);
  return picture;
}
