// Bitmaps and advanced texts: a picture decoded from its Base64 data into
// its box, a text from its RTF with the first character's look, each turned
// by its angle and measured again.
#include "document/WDessin.h"
#include "import/PCXML_Loaders.h"
#include "import/PCXML_class.h"
#include "objects/Objet_Picture.h"
#include "objects/Objet_String.h"
#include "objects/StyledText.h"
#include "platform/Numbers.h"
#include "platform/Picture.h"
#include "platform/TextEncoding.h"

void PCXML_class::LoadPCBitsObject(WDessin& window, const PCXML::Node& node) {
  bool haveBox = false;
  QRectF box;
  double angle = 0;
  QString image;
  for (std::int64_t i = 0; i < node.ChildCount(); i += 2) {
    const QString key = TextOf(node.Child(i));
    const PCXML::Node value = node.Child(i + 1);
    if (key == QLatin1String("dstRect")) {
      if (value.IsNull()) throw NilObjectException();
      box = Read_XML_Rect(value);
      haveBox = true;
    } else if (key == QLatin1String("rotationAngle")) {
      angle = AngleOf(Numbers::Val(TextOf(value))) * 57.29577951308232;
    } else if (key == QLatin1String("image")) {
      image = TextOf(value);
    }
  }
  if (image.isEmpty()) return;
  const QImage decoded =
      Objet_Picture::DecodePictureData(TextEncoding::DecodeBase64(image.toLatin1()));
  if (decoded.isNull()) return;
  if (!haveBox) throw NilObjectException();
  const std::int64_t before = window.Dim_Liste;
  window.Add_Pict(Ref<Picture>::make(decoded), box.left(), box.top(), box.right(), box.bottom(),
                  QString());
  if (window.Dim_Liste == before) return;
  auto o = window.Liste_Objet[window.Dim_Liste].as<Objet_Picture>();
  if (!o) return;
  o->angle = angle;
  o->Min_Max();
  PCXML::Touched(window.Dim_Liste);
}

void PCXML_class::LoadPCAdvText(WDessin& window, const PCXML::Node& node) {
  const QRectF box = Read_XML_Rect(Read_XML_xxxx(node, "bounds", 2).ToNode());
  const QByteArray bytes =
      TextEncoding::DecodeBase64(Read_XML_xxxx(node, "RTFData", 1).ToText().toLatin1());
  // The RTF group from the first "{" to the very last "}": what the data
  // carries around it (a closing zero byte) is dropped.
  const qsizetype open = bytes.indexOf('{');
  const qsizetype close = bytes.lastIndexOf('}');
  // Without such a group there is no text to make.
  if (open < 0 || close < open) return;
  const QString rtf = QString::fromLatin1(bytes.mid(open, close - open + 1));
  StyledText styled;
  if (!styled.SetRTFData(rtf)) return;
  const double rotation = AngleOf(Read_XML_xxxx(node, "rotation", 1).ToNumber());
  // A text without characters takes the model's default look.
  TextStyle first;
  if (styled.StyleRunCount() > 0) first = styled.StyleRun(0).Style;
  TextFormat format;
  format.size = first.Size;
  format.alignment = 1;
  format.bold = first.Bold;
  format.italic = first.Italic;
  format.underline = first.Underline;
  format.font = first.FontName;
  format.angle = rotation * 57.29577951308232;
  const std::int64_t before = window.Dim_Liste;
  window.Add_String(styled.Text(), (box.left() + box.right()) / 2, box.bottom(), format,
                    PCXML::CurrentStyle(atrIsFilled));
  if (window.Dim_Liste == before) return;
  auto o = window.Liste_Objet[window.Dim_Liste].as<Objet_String>();
  if (!o) return;
  o->mRTFData = rtf;
  o->LPointsX[0] = box.left();
  o->LPointsY[0] = box.top();
  o->LPointsX[1] = box.right();
  o->LPointsY[1] = box.bottom();
  o->fl_doCalcul = true;
  o->Min_Max();
  PCXML::Touched(window.Dim_Liste);
}
