// The application's menu commands, one row each: item name, caption,
// shortcut, enabling and handler. A command with a body of its own is the
// Tarnwick member named after its item.
#include "app/AppCommands.h"

#include <functional>
#include <map>
#include <utility>

#include "app/AppDialogs.h"
#include "app/AppPalettes.h"
#include "app/Tarnwick.h"
#include "core/Module1.h"
#include "core/Translation.h"

namespace AppCommands {

namespace {

using namespace Commands;
using Handler = std::function<bool(Tarnwick&)>;
using AppPalettes::Palette;

// A command that always answers that it handled its item.
template <class F>
Handler Do(F f) {
  // The callable is copied into the closure, so the handler stays valid after this call returns
  // and for as long as the command table holds it.
  return [f](Tarnwick& app) {
    // std::invoke takes both forms the table passes, a pointer to a Tarnwick member and a lambda
    // taking the application. Whatever it returns is dropped, so the item counts as handled even
    // if the command did nothing.
    std::invoke(f, app);
    return true;
  };
}

// Builds one row of the table. Name and shortcut are read as Latin-1, so a character outside that
// set would come out wrong, and the name must match the item name exactly because Find looks it up
// by case.
Command Cmd(const char* name, Caption caption, const char* shortcut, Enabling enabling,
            Handler run) {
  Command c;
  c.name = QString::fromLatin1(name);
  c.caption = caption;
  c.shortcut = QString::fromLatin1(shortcut);
  c.enabling = std::move(enabling);
  c.run = std::move(run);
  return c;
}

// A Window-menu item that shows or hides its palette by its check mark.
Command PaletteItem(const char* name, Caption caption, const char* shortcut, Enabling enabling,
                    Palette palette) {
  // The closure keeps the bare name pointer, not a copy, and reads it at each run, so the name
  // must be a string literal or live as long as the program. The toggle's own answer is passed on,
  // unlike with Do.
  return Cmd(name, caption, shortcut, std::move(enabling),
             [name, palette](Tarnwick& app) { return app.ToggleWindowPalette(name, palette); });
}

// Handed to the enabling rule as a function, not a value: the table is built once, and a plain
// bool would freeze the flag as it stood then.
bool DwgAvailable() { return Module1::fL_DWg_available; }

// A member passed bare gives its own result as the command's answer, as FileOpen does; one wrapped
// in Do, such as Quit, answers true.
std::vector<Command> Build() {
  using namespace Translation;
  return {
      // File
      Cmd("FileOpen", dc_Open, "Cmd+O", Always(), &Tarnwick::FileOpen),
      Cmd("FileConvert", dc_Convert, "", Always(DwgAvailable, On), Do(&Tarnwick::DoConvert_Files)),
      Cmd("FileQuit", dc_Quit, "Cmd+Q", Automatic(On), Do(&Tarnwick::Quit)),
      Cmd("CNewPlan", dc_worksheet, "Cmd+N", Automatic(On), &Tarnwick::CNewPlan),
      Cmd("CNewCahier", dc_workbook, "", Automatic(On), &Tarnwick::CNewCahier),
      Cmd("FileAnnotadePDF", dc_AnnotatePDF, "", Automatic(On), &Tarnwick::FileAnnotadePDF),
      Cmd("FileExtractDF", dc_ExtractPDF, "", Automatic(On), &Tarnwick::FileExtractDF),
      // Edit
      Cmd("EditSelectSpecial", dc_SelectSpecial, "", Idle(Drawing), &Tarnwick::EditSelectSpecial),
      Cmd("EditLinesthickness", dc_MLinesthickness, "", Always(),
          Do(&Tarnwick::DoEditLinesThickness)),
      Cmd("EditTextSizes", dc_MTextSizes, "", Automatic(On), Do(&Tarnwick::DoEditTextSizes)),
      Cmd("EditFontMenu", dc_FontSelection, "", Always(nullptr, On),
          Do([](Tarnwick&) { AppDialogs::instance().ShowDialogFont(); })),
      Cmd("EditArrow", dc_MArrows, "", Always(), Do(&Tarnwick::DoEditArrow)),
      Cmd("EditDottedlines", dc_MDashes, "", Always(), Do(&Tarnwick::DoEditDottedLines)),
      Cmd("EditHatch", dc_MHatch, "", Always(), Do(&Tarnwick::DoEditHatch)),
      Cmd("EditTextures", dc_MTextures, "", Always(), &Tarnwick::EditTextures),
      Cmd("EditPref", dc_Preferences, "", Always(), &Tarnwick::EditPref),
      // Window
      PaletteItem("WindowsTools", dc_Tools, "", Always(), Palette::Tools),
      PaletteItem("WindowAttribut", dc_Attributs, "", Always(), Palette::Attribut),
      PaletteItem("WindowsEdit", dc_F_Edit, "", Always(), Palette::Edit),
      Cmd("WindowsAttirances", dc_Attirances, "", Always(), &Tarnwick::WindowsAttirances),
      PaletteItem("WindowsMouseposition", dc_MousePosition, "", Always(), Palette::MousePosition),
      Cmd("WindowsLayers", dc_MLayers, "Cmd+L", Always(), &Tarnwick::WindowsLayers),
      PaletteItem("WindowScript", dc_Scripts, "", Always(), Palette::Script),
      PaletteItem("WindowsText", dc_F_Text, "Cmd+T", Always(), Palette::Text),
      PaletteItem("WindowsLibrary", dc_Library, "Control+B", Automatic(On), Palette::Library),
      Cmd("WindowsCommandLine", dc_CommandLine, "Control+C", Always(nullptr, On),
          &Tarnwick::WindowsCommandLine),
      Cmd("AppleAbout", dc_About, "", Always(), &Tarnwick::AppleAbout),
  };
}

}  // namespace

// Built at the first call and constant afterwards, so the rows never move and pointers to them
// stay valid until the program ends.
const std::vector<Command>& All() {
  static const std::vector<Command> commands = Build();
  return commands;
}

const Command* Find(const QString& name) {
  static const std::map<QString, const Command*> byName = [] {
    std::map<QString, const Command*> m;
    // The map points into the table of All. Were two rows to share a name, the later one would win
    // here.
    for (const Command& c : All()) m[c.name] = &c;
    return m;
  }();
  auto it = byName.find(name);
  return it == byName.end() ? nullptr : it->second;
}

bool Run(const QString& name) {
  const Command* c = Find(name);
  // App is reached only when the name is found. False can also mean that the handler itself
  // declined.
  return c && c->run(App());
}

}  // namespace AppCommands
