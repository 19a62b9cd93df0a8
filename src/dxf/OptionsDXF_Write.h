// The layers a DXF or DWG export writes: "all layers" or "visible layers".
// Its window has no Cancel button: Escape or closing it gives the export up.
#pragma once

class OptionsDXF_Write {
 public:
  static constexpr int DesignWidth = 233;
  static constexpr int DesignHeight = 143;

  // The choice: every layer (the selected button when the window opens),
  // or the visible layers only.
  bool All_Layers = true;
  // Escape or the close request ended the window: nothing is written.
  bool Cancelled = false;

  // Shows the window modally; it returns once OK (or Escape) has hidden it,
  // with All_Layers and Cancelled read back.
  void ShowModal();
};
