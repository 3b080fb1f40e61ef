/*
 * Adds the state of the game to a run's JSON summary, read off the live world at one moment: the
 * hero, checkpoint, score, open dialogs, enemies, boss and sound. Each part is looked up on its
 * own, and one that the world lacks is written as null or as an empty container instead of
 * stopping the rest. A reader can thus tell "not there" from zero. Nothing in the world is
 * changed.
 */
#include "app/GameSummary.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/World.h"
#include "game/enemies/AIBossDesert.h"
#include "game/enemies/AIBossForest.h"
#include "game/enemies/EnemyHealth.h"
#include "game/enemies/EnemyTally.h"
#include "game/state/GameManagerCustom.h"
#include "game/ui/DialogManager.h"
#include "game/ui/Toast.h"
#include "kit/audio/SoundManager.h"
#include "kit/character/Character.h"
#include "kit/level/Checkpoint.h"
#include "kit/level/LevelManager.h"

namespace app {

// These words are output, and the level check prints them in its verdicts, so renaming one changes
// what readers see. The switch has no default, which lets the compiler warn about a state without
// a name; an unlisted value falls through to "?".
const char* ConditionName(kit::CharacterConditions c) {
    switch (c) {
        case kit::CharacterConditions::Normal:
            return "normal";
        case kit::CharacterConditions::ControlledMovement:
            return "controlled";
        case kit::CharacterConditions::Frozen:
            return "frozen";
        case kit::CharacterConditions::Paused:
            return "paused";
        case kit::CharacterConditions::Dead:
            return "dead";
    }
    return "?";
}
const char* MovementName(kit::MovementStates m) {
    switch (m) {
        case kit::MovementStates::Null:
            return "null";
        case kit::MovementStates::Idle:
            return "idle";
        case kit::MovementStates::Walking:
            return "walking";
        case kit::MovementStates::Falling:
            return "falling";
        case kit::MovementStates::Running:
            return "running";
        case kit::MovementStates::Jumping:
            return "jumping";
        case kit::MovementStates::DoubleJumping:
            return "doubleJumping";
        case kit::MovementStates::Attacking:
            return "attacking";
    }
    return "?";
}

void AddGameSummary(engine::World& world, nlohmann::json& j) {
    nlohmann::json hero = nullptr;
    if (engine::SceneObject* h = world.FindByTag("Player")) {
        engine::Vec3 p = h->Position();
        // A braced list of pairs that each start with a string becomes a JSON object, any other
        // list an array, so the position is written as [x, y].
        hero = {{"name", h->name}, {"position", {p.x, p.y}}};
        // The two state names are there only if the object has a Character, so readers must test
        // for them.
        if (auto* c = h->Get<kit::Character>()) {
            hero["condition"] = ConditionName(c->conditionState.CurrentState());
            hero["movement"] = MovementName(c->movementState.CurrentState());
        }
    }
    j["hero"] = hero;

    // Where the hero would come back, so a level maker sees the checkpoint was reached.
    nlohmann::json checkpoint = nullptr;
    if (kit::LevelManager* level = kit::LevelManager::InstanceIfAny(world))
        if (kit::Checkpoint* c = level->CurrentCheckpoint()) {
            engine::Vec3 p = c->Object()->Position();
            checkpoint = {p.x, p.y};
        }
    j["checkpoint"] = checkpoint;

    if (game::GameManagerCustom* gm = game::GameManagerCustom::Instances.Get()) {
        j["Swords"] = gm->Swords;
        j["Stars"] = gm->Stars;
        j["currentLevel"] = gm->currentLevel;
        j["levelPoints"] = gm->points;
        j["paused"] = gm->paused;
    } else {
        // Null and not 0, so that a level without a manager does not look like one with no stars
        // earned; PlayLevel tests for a number before it quotes these.
        j["Swords"] = j["Stars"] = j["levelPoints"] = nullptr;
    }

    // Begins as an array so that no open dialog gives [] and not null; the enemies below begin as
    // an object for the same reason.
    nlohmann::json dialogs = nlohmann::json::array();
    for (game::DialogManager* d : world.FindAll<game::DialogManager>()) dialogs.push_back(d->Object()->name);
    j["openDialogs"] = dialogs;
    j["toasts"] = game::Toast::ShownTexts();

    nlohmann::json enemies = nlohmann::json::object();
    if (const game::EnemyTally* tally = world.FindFirst<game::EnemyTally>())
        for (const game::EnemyTally::Kind& k : tally->Counts())
            enemies[k.name] = {{"total", k.total}, {"killed", k.killed}};
    j["enemies"] = enemies;

    nlohmann::json boss = nullptr;
    auto describe = [&](engine::SceneObject& o, const char* kind, bool dead) {
        engine::Vec3 p = o.Position();
        boss = {{"kind", kind}, {"dead", dead}, {"position", {p.x, p.y}}};
        if (auto* health = o.Get<game::EnemyHealth>()) boss["health"] = health->currentHealth;
    };
    if (auto* desert = world.FindFirst<game::AIBossDesert>())
        describe(*desert->Object(), "desert", desert->isDead);
    // There is one boss entry, so in a world that held both bosses the forest one, looked up last,
    // would replace the desert one.
    if (auto* forest = world.FindFirst<game::AIBossForest>())
        describe(*forest->Object(), "forest", forest->isDead);
    j["boss"] = boss;

    nlohmann::json music = nullptr;
    // Only sources marked as music count, and the last one found is the one reported.
    for (engine::AudioSource* a : world.FindAll<engine::AudioSource>())
        if (a->music) music = {{"clip", a->clip.name}, {"muted", a->mute}, {"volume", a->volume}};
    j["music"] = music;
    kit::SoundManager* sounds = kit::SoundManager::InstanceIfAny();
    // Both arms are wrapped as JSON because the operator needs one common type, and a plain bool
    // could not say that there is no sound manager.
    j["effectsOn"] = sounds ? nlohmann::json(sounds->sfxOn) : nlohmann::json(nullptr);
}

}  // namespace app
