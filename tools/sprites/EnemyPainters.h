#pragma once
// Enemy painters, facing left; the int is a frame or pose number.
#include "Canvas.h"

namespace sprites {

void Snail(Canvas& c, int f);
void Slime(Canvas& c, int f);
void Bat(Canvas& c, int f);
void Spider(Canvas& c, int f);
void Frog(Canvas& c, int kind);      // 0,1 idle; 2 jump; 3 tongue
void Squirrel(Canvas& c, int kind);  // 0,1 idle; 2,3 throw
void Tortoise(Canvas& c, int kind);  // 0,1 walk; 2 hidden
void Worm(Canvas& c, int stage);     // 0..2 rising, 3 hidden
void Plant(Canvas& c, int kind);     // 0,1 idle; 2 shoot
void ForestBoss(Canvas& c, int kind);
void DesertBoss(Canvas& c, int kind);

}  // namespace sprites
