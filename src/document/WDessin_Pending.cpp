// Operations of the window that the menus and the window's own code reach
// and that do nothing, or the least that keeps their callers sound; the menu
// items that lead here are shown disabled.
#include <QtWidgets/QMenu>

#include "core/Attribut_Palette.h"
#include "core/Edit_Palette.h"
#include "core/Module1.h"
#include "core/Translation.h"
#include "document/DocumentHost.h"
#include "document/WDessin.h"
#include "platform/Services.h"

// --- Text editing ----------------------------------------------------------------------


// --- Commands that do nothing; their menu items show disabled --------------------------

