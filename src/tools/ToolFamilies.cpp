#include "tools/ToolFamilies.h"

namespace ToolFamilies {

void Install() {
  Register_ClickByClick();
  Register_Cutting();
  Register_Rotation();
}

}  // namespace ToolFamilies
