// Enemies and bosses with their animations.
#include <cmath>
#include <string>
#include <vector>

#include "EnemyPainters.h"
#include "SpriteTable.h"

namespace sprites {

// Registers the enemy and boss sprites by binding a painter to a pose number under a name, then
// declares the animations over them. An animation refers to its frames by a name prefix and a
// count, so sprite names, loop limits and counts have to agree.
void AddEnemies(SpriteTable& table) {
    // The inner lambda copies the painter and the number, so it does not depend on the loop
    // variables that supplied them.
    auto one = [&](const std::string& name, int w, int h, auto fn, int arg) {
        table.Add(name, w, h, [=](Canvas& c) { fn(c, arg); });
    };
    for (int f = 0; f < 2; ++f) {
        std::string i = std::to_string(f);
        one("snail_" + i, 64, 64, Snail, f);
        one("slime_" + i, 64, 64, Slime, f);
        one("bat_" + i, 64, 64, Bat, f);
        one("spider_" + i, 64, 64, Spider, f);
        one("frog_idle_" + i, 64, 64, Frog, f);
        one("squirrel_idle_" + i, 64, 64, Squirrel, f);
        // The throw poses follow the two idle ones in the painter, hence 2 and 3 for frames 0 and
        // 1.
        one("squirrel_throw_" + i, 64, 64, Squirrel, 2 + f);
        one("tortoise_walk_" + i, 96, 64, Tortoise, f);
        one("plant_idle_" + i, 64, 96, Plant, f);
        one("boss_forest_idle_" + i, 256, 256, ForestBoss, f);
        one("boss_desert_idle_" + i, 256, 256, DesertBoss, f);
    }
    one("frog_jump", 64, 64, Frog, 2);
    one("frog_tongue", 64, 64, Frog, 3);
    // The shaft runs to x 66 on a canvas 64 wide, so its rounded end falls outside and it meets
    // the right edge at full thickness.
    table.Add("tongue", 64, 16, [=](Canvas& c) {
        Part(c, Capsule({6, 8}, {66, 8}, 3.2f), Hex(0xFF6F91), Look{1.5f, false});
        Part(c, Circle({6, 8}, 5), Hex(0xFF6F91), Look{1.5f, false});
    });
    one("tortoise_hide", 96, 64, Tortoise, 2);
    for (int s = 0; s < 3; ++s) one("worm_rise_" + std::to_string(s), 64, 64, Worm, s);
    one("worm_hide", 64, 64, Worm, 3);
    one("plant_shoot", 64, 96, Plant, 2);
    using Draw = void (*)(Canvas&, int);
    for (auto [name, fn] :
         {std::pair<const char*, Draw>{"boss_forest", ForestBoss}, {"boss_desert", DesertBoss}}) {
        one(std::string(name) + "_attack", 256, 256, fn, 2);
        // The tint must follow the painter, since it recolours what is already on the canvas.
        table.Add(std::string(name) + "_hurt", 256, 256, [=](Canvas& c) {
            fn(c, 3);
            Tint(c, Hex(0xFFB0A0), 0.35f);
        });
        // Plays the two idle frames registered in the first loop, such as boss_forest_idle_0 and
        // boss_forest_idle_1.
        table.AddAnim(std::string(name) + "_idle", std::string(name) + "_idle", 2, 3, true);
    }
    table.AddAnim("snail_walk", "snail", 2, 4, true);
    table.AddAnim("slime_walk", "slime", 2, 4, true);
    table.AddAnim("bat_fly", "bat", 2, 8, true);
    table.AddAnim("spider_walk", "spider", 2, 6, true);
    table.AddAnim("frog_idle", "frog_idle", 2, 2, true);
    table.AddAnim("squirrel_idle", "squirrel_idle", 2, 3, true);
    table.AddAnim("squirrel_throw", "squirrel_throw", 2, 8, false);
    table.AddAnim("tortoise_walk", "tortoise_walk", 2, 4, true);
    table.AddAnim("worm_rise", "worm_rise", 3, 8, false);
    table.AddAnim("plant_idle", "plant_idle", 2, 3, true);
}

}  // namespace sprites
