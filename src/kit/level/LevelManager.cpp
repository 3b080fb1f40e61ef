/*
 * Runs a level from start to exit: it gathers players and checkpoints, shares the respawn
 * listeners out among the checkpoints, then starts the clock and announces the level. A player's
 * death goes through KillPlayer into a timed sequence that respawns at the current checkpoint.
 * Leaving the level fades the screen and hands over to the loading screen. Players and checkpoints
 * are held as references that can go empty, so they are tested before use.
 */
#include "kit/level/LevelManager.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/data/Reflect.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/GroupAlpha.h"
#include "kit/camera/CameraFollow.h"
#include "kit/character/Character.h"
#include "kit/events/GameEvent.h"
#include "kit/health/Health.h"
#include "kit/level/Checkpoint.h"
#include "kit/level/RespawnListener.h"
#include "kit/loading/LoadingScreen.h"

namespace kit {

void LevelManager::OnStart() {
    FindPlayers();
    // Must come before the assignment, which reads the sorted checkpoint list and does nothing
    // when it is empty.
    FindCheckpoints();
    AssignObjectsToCheckpoints();
    RestartLevelClock();
    GameEvent::Trigger(GetWorld(), GameEventType::LevelStart);
}

void LevelManager::FindPlayers() {
    playersFound_ = true;
    for (Character* c : GetWorld().FindAll<Character>())
        if (c->IsPlayer()) AddPlayer(c);
}

// Prunes dead references, then searches the world again if no search has run or nobody is left;
// with no player in the world, each call repeats that search.
const std::vector<engine::Ref<Character>>& LevelManager::Players() {
    std::erase_if(players_, [](const engine::Ref<Character>& r) { return !r; });
    if (!playersFound_ || players_.empty()) FindPlayers();
    return players_;
}

Character* LevelManager::FirstPlayer() {
    const auto& p = Players();
    return p.empty() ? nullptr : p.front().Get();
}

void LevelManager::AddPlayer(Character* player) {
    if (!player) return;
    engine::Ref<Character> ref(player);
    // Skips a player already listed, so FindPlayers can run again without doubling anyone.
    if (std::find(players_.begin(), players_.end(), ref) == players_.end()) players_.push_back(ref);
}

void LevelManager::FindCheckpoints() {
    checkpoints_.clear();
    std::vector<Checkpoint*> found = GetWorld().FindAll<Checkpoint>();
    // Left to right by x; AssignObjectsToCheckpoints depends on this order. The stable sort keeps
    // checkpoints with equal x in the order they were found.
    std::stable_sort(found.begin(), found.end(), [](Checkpoint* a, Checkpoint* b) {
        return a->Object()->Position().x < b->Object()->Position().x;
    });
    for (Checkpoint* c : found) checkpoints_.push_back(c);
}

void LevelManager::AssignObjectsToCheckpoints() {
    if (checkpoints_.empty()) return;
    std::vector<engine::Behaviour*> listeners;
    GetWorld().Walk([&](engine::SceneObject* o) {
        // Tests each component, not just one per object, so an object with two listening
        // behaviours has both assigned.
        for (auto& c : o->Components())
            if (auto* b = dynamic_cast<engine::Behaviour*>(c.get()); b && dynamic_cast<RespawnListener*>(b))
                listeners.push_back(b);
        return true;
    });
    for (engine::Behaviour* l : listeners) {
        float x = l->Object()->Position().x;
        // Each listener goes to the last checkpoint at or left of it. With checkpoints at x 0, 10
        // and 20, a listener at 12 goes to the one at 10; one at -5 has none to its left and keeps
        // the first.
        Checkpoint* owner = checkpoints_.front().Get();
        for (auto& c : checkpoints_)
            if (c && c->Object()->Position().x <= x) owner = c.Get();
        if (owner) owner->AssignObjectToCheckpoint(l);
    }
}

Checkpoint* LevelManager::CurrentCheckpoint() const {
    return currentCheckpoint_.Get();
}

void LevelManager::SetCurrentCheckpoint(Checkpoint* checkpoint) {
    currentCheckpoint_ = checkpoint;
}

void LevelManager::KillPlayer(Character* player) {
    if (!player) return;
    Health* health = player->GetHealth();
    // A character already dead is ignored, so a second deadly contact neither raises another
    // PlayerDeath nor starts a second restart.
    if (!health || player->conditionState.CurrentState() == CharacterConditions::Dead) return;
    health->Kill();
    GameEvent::Trigger(GetWorld(), GameEventType::PlayerDeath);
    // The restart runs only with exactly one player in the level.
    if (Players().size() == 1) StartSequence(SoloModeRestart());
}

engine::Sequence LevelManager::SoloModeRestart() {
    // The camera stays put during the delay and follows again just before the player is moved. It
    // is looked up anew after the wait because it may be gone by then.
    if (CameraFollow* cam = GetWorld().FindFirst<CameraFollow>()) cam->StopFollowing();
    co_await engine::WaitSeconds(respawnDelay);
    if (CameraFollow* cam = GetWorld().FindFirst<CameraFollow>()) cam->StartFollowing();
    // Null stands for the first player.
    if (respawnAfterDelay) RespawnPlayer(nullptr);
    RestartLevelClock();
    GameEvent::Trigger(GetWorld(), GameEventType::Respawn);
}

void LevelManager::RespawnPlayer(Character* player) {
    if (!player) player = FirstPlayer();
    // Does nothing until a checkpoint has been reached or set.
    if (Checkpoint* c = CurrentCheckpoint(); c && player) c->SpawnPlayer(player);
}

void LevelManager::FreezeCharacters() {
    for (auto& p : Players())
        if (Character* c = p.Get()) c->Freeze();
}

void LevelManager::UnFreezeCharacters() {
    for (auto& p : Players())
        if (Character* c = p.Get()) c->UnFreeze();
}

void LevelManager::ToggleCharacterPause() {
    for (auto& p : Players())
        if (Character* c = p.Get()) c->TogglePause();
}

void LevelManager::GotoLevel(std::string levelName) {
    StartSequence(FadeAndLoad(std::move(levelName)));
}

// Takes the name by value so the sequence owns its copy across the wait. With no fader, no
// GroupAlpha on it, or a zero duration, the load starts at once.
engine::Sequence LevelManager::FadeAndLoad(std::string levelName) {
    engine::SceneObject* f = fader.Get();
    engine::GroupAlpha* group = f ? f->Get<engine::GroupAlpha>() : nullptr;
    if (group && fadeDuration > 0) {
        if (!f->ActiveSelf()) f->SetActive(true);
        // The tween's callbacks hold a reference rather than the raw pointer and test it, as the
        // fader may be destroyed before the tween ends.
        engine::Ref<engine::GroupAlpha> g(group);
        engine::Tweens::Get()
            .Value(
                f, [g] { return g ? g->alpha : 1.f; },
                [g](float a) {
                    if (g) g->alpha = a;
                },
                1.f, fadeDuration)
            .SetIgnoreTimeScale();
        // Both the tween and this wait use real time, so the fade also completes while the game is
        // paused at time scale 0.
        co_await engine::WaitRealSeconds(fadeDuration);
    }
    LoadingScreen::LoadScene(levelName);
}

// Measured in game time since the last restart of the clock, which happens at level start and
// after each solo restart.
double LevelManager::LevelTime() const {
    return engine::Time::GameTime() - levelStart_;
}
void LevelManager::RestartLevelClock() {
    levelStart_ = engine::Time::GameTime();
}

HILT_REGISTER(LevelManager, engine::Behaviour) {
    t.HILT_FIELD(respawnDelay)
        .HILT_FIELD(respawnAfterDelay)
        .HILT_FIELD(fader)
        .HILT_FIELD(fadeDuration)
        .HILT_OP(GotoLevel)
        .HILT_OP(FreezeCharacters)
        .HILT_OP(UnFreezeCharacters)
        .HILT_OP(ToggleCharacterPause)
        .Op("RespawnPlayer", &LevelManager::RespawnPlayerOp);
}

}  // namespace kit
