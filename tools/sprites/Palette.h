#pragma once
// The colours several families of art share.
#include "Colour.h"

namespace sprites {

// The hero, and the hero's kit wherever it shows (pickups, buttons, logo).
inline const Col kSkin = Hex(0xFFCF9E), kTunic = Hex(0x2F7DE1), kPants = Hex(0x3C4585), kBoot = Hex(0x8A5530);
inline const Col kSteel = Hex(0xE3EBF4), kGold = Hex(0xFFC83D), kPlume = Hex(0xFF4D5E), kCape = Hex(0xE8413C);
inline const Col kHelm = Hex(0xC5D0DE), kGrip = Hex(0x6B3E1F), kGlove = Hex(0x9C5B2E);
inline const Col kCoin = Hex(0xFFC83D), kCoinEdge = Hex(0xE0921A);
inline const Col kWood = Hex(0xC98B4A), kStone = Hex(0x9AA3B2);
inline const Col kIconLine = Hex(0x2A2440);

}  // namespace sprites
