#include "tools/ToolFamilies.h"

namespace ToolFamilies {

void Install() {
  Register_ClickByClick();
  Register_Rotation();
}

}  // namespace ToolFamilies
