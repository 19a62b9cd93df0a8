// The layers a DXF or DWG export writes: "all layers" or "visible layers".
// Its window has no cancel: Escape or closing it counts as OK.
#pragma once

class OptionsDXF_Write {
 public:
  static constexpr int DesignWidth = 233;
  static constexpr int DesignHeight = 143;

  // The choice: every layer (the selected button when the window opens),
  // or the visible layers only.
  bool All_Layers = true;

  // Shows the window modally; it returns once OK (or Escape) has hidden it,
  // with All_Layers read back.
  void ShowModal();
};
