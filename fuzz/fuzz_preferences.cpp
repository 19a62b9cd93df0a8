// libFuzzer target of the preferences file: each input is applied as the
// start-up applies the file, its empty slots filled, and a drawing's grid
// painted with the grid it set. Nothing may crash, hang or run
// out of memory, whatever the bytes.
//
// Built and run by dev/fuzz.sh (clang, AddressSanitizer and
// UndefinedBehaviorSanitizer, a build folder of its own):
//   dev/fuzz.sh preferences 600
#include <cstddef>
#include <cstdint>
#include <memory>

#include "FuzzHarness.h"
#include "core/Data_Cote.h"
#include "core/Data_Prefs.h"
#include "core/FactoryDefaults.h"
#include "core/Preferences.h"
#include "core/TArrow.h"
#include "core/THachure.h"
#include "core/TPointille.h"
#include "platform/Graphics.h"
#include "platform/Picture.h"

namespace {

// Copies of what a preferences text writes into shared records (the
// settings records and the style tables, which the kept settings share
// rather than copy), put back as fresh copies before each input: reading
// the factory text again would take most of the time.
template <class T>
CheckedArray<Ref<T>> Copied(const CheckedArray<Ref<T>>& table) {
  CheckedArray<Ref<T>> out = table;
  for (long i = 0; i <= out.LastIndex(); ++i)
    if (table[i]) out[i] = Ref<T>::make(*table[i]);
  return out;
}

struct Styles {
  Data_Prefs prefs;
  Data_Cote dimensions;
  TArrow dimensionArrow;
  TPointille dimensionDash;
  TArrow leaderArrow;
  CheckedArray<Ref<TPointille>> dashes;
  CheckedArray<Ref<TArrow>> arrows;
  CheckedArray<Ref<THachure>> hatches;
  CheckedArray<Ref<TTexture>> textures;

  Styles()
      : prefs(*Module1::g_Data_Prefs),
        dimensions(*Module1::g_Data_Cote),
        dimensionArrow(*Module1::g_Data_Cote->Cote_Fleche),
        dimensionDash(*Module1::g_Data_Cote->mPointille),
        leaderArrow(*Module1::PTTA_Fleche),
        dashes(Copied(Module1::Tab_Pointille)),
        arrows(Copied(Module1::Tab_Fleche)),
        hatches(Copied(Module1::Tab_Hachure)),
        textures(Copied(Module1::Tab_Textures)) {}

  void Restore() const {
    using namespace Module1;
    g_Data_Prefs = Ref<Data_Prefs>::make(prefs);
    g_Data_Cote = Ref<Data_Cote>::make(dimensions);
    g_Data_Cote->Cote_Fleche = Ref<TArrow>::make(dimensionArrow);
    g_Data_Cote->mPointille = Ref<TPointille>::make(dimensionDash);
    PTTA_Fleche = Ref<TArrow>::make(leaderArrow);
    Tab_Pointille = Copied(dashes);
    Tab_Fleche = Copied(arrows);
    Tab_Hachure = Copied(hatches);
    Tab_Textures = Copied(textures);
  }
};

const Styles* g_styles = nullptr;
Ref<WDessin> g_drawing;
Picture* g_picture = nullptr;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  g_drawing = Fuzz::StartWithDrawing(argc, argv);
  g_styles = new Styles();
  Fuzz::WriteSeed("factory", Preferences::Preferences_Text());
  g_picture = new Picture(64, 48);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const Fuzz::EachInput input(data, size);
  Fuzz::RestoreSettings();
  g_styles->Restore();
  const QByteArray text(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
  // As the start-up reads the file: a failure part way is reported, and the
  // slots are filled whatever the file held.
  Guarded("Fuzz:Preferences", [&] { Preferences::ApplyText(text, 0); });
  FactoryDefaults::Fill_Empty_Slots();
  // A new drawing takes the grid the file set.
  g_drawing->file.w_Data_Prefs->Affecte(*Module1::g_Data_Prefs);
  Graphics& g = g_picture->graphics();
  for (const double zoom : {1.0, 7.5}) {
    g_drawing->Dessine_Grid(g, zoom, true);
    g_drawing->Dessine_Grid(g, zoom, false);
  }
  return 0;
}
