#pragma once
// Painted parts that more than one family draws: the hero's sword and knife
// (also on pickups and buttons), an enemy's eye (also the villager's), the
// coin (also an icon), a sparkle and a round tree.
#include "Canvas.h"

namespace sprites {

void Sword(Canvas& c, const Xf& t, V2 hand, float angDeg, float len = 34);
void Knife(Canvas& c, const Xf& t, V2 hand, float angDeg, float s = 1);
// mood: 0 calm, 1 angry, 2 squeezed shut, 3 red.
void Eye(Canvas& c, V2 p, float r, float look = -1, int mood = 0, const Xf& t = {});
void Coin(Canvas& c, V2 o, float r, float w);
Shape Sparkle(V2 o, float r, float thin);
void RoundTree(Canvas& c, V2 base, float s, Col leaves);

}  // namespace sprites
