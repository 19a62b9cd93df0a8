// A drawing's length unit set by the program on the user's behalf (a file
// opened in a unit): the dimensions' unit follows it unless the user chose
// another for them.
#pragma once

class WDessin;

namespace DrawingUnit {

// The drawing's unit becomes unit (a length unit code); the dimension
// style's unit too when it was the drawing's old unit.
void Set_Unit(WDessin& d, double unit);

// The unit code of a unit given by how many of it make a metre (1000 for
// the millimetre), when the drawing's units offer it; 0 otherwise.
double Code_Of_Units_Per_Metre(double perMetre);

}  // namespace DrawingUnit
