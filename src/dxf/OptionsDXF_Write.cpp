#include "dxf/OptionsDXF_Write.h"

#include "document/DialogHost.h"

// No window: the choice stays, as when Escape ends the window.
void OptionsDXF_Write::ShowModal() { DialogHost::Run(*this); }
