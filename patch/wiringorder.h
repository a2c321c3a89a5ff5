#pragma once
// The sixteen wiring orders of an LED matrix: H1 to H8 (0 to 7) run along rows, V1 to V8 (8 to
// 15) along columns, straight or serpentine, from any corner. The direction of a serpentine line
// follows the parity of its own index from the top or left, not the corner it starts from.
// GUI-free; the matrix editor and the pictures of the orders both use it.

#include <QString>

namespace WiringOrder {

constexpr int Count = 16;

// "H1" .. "H8", "V1" .. "V8".
QString Name(int order);
// Whether the cell at (rowA, columnA) comes before the one at (rowB, columnB) in the order;
// false for equal positions and for an order outside 0 .. 15.
bool Precedes(int order, int rowA, int columnA, int rowB, int columnB);

}
