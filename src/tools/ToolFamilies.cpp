#include "tools/ToolFamilies.h"

namespace ToolFamilies {

void Install() {
  Register_ClickByClick();
  Register_Cutting();
}

}  // namespace ToolFamilies
