#include "tools/ToolFamilies.h"

namespace ToolFamilies {

void Install() { Register_ClickByClick(); }

}  // namespace ToolFamilies
