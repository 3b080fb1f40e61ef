#pragma once
#include <string>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/sched/Sequence.h"
#include "kit/singleton/Singleton.h"

namespace kit {

class Character;
class Checkpoint;

// The level: its players, checkpoints and clock; killing and respawning the
// player, freezing and pausing characters, and leaving for another level.
class LevelManager : public Singleton<LevelManager> {
public:
    float respawnDelay = 2;
    // After the respawn delay, put a single player back at the current checkpoint.
    bool respawnAfterDelay = false;
    // A UI object with a GroupAlpha that fades in before another level loads.
    engine::Ref<engine::SceneObject> fader;
    float fadeDuration = 0.5f;

    // Player characters of the scene, in scene order (found before the first frame).
    const std::vector<engine::Ref<Character>>& Players();
    Character* FirstPlayer();
    void AddPlayer(Character* player);

    Checkpoint* CurrentCheckpoint() const;
    virtual void SetCurrentCheckpoint(Checkpoint* checkpoint);
    // The scene's checkpoints from left to right.
    const std::vector<engine::Ref<Checkpoint>>& Checkpoints() const { return checkpoints_; }

    // Kills the character through its health and raises the player-death
    // event, then runs the restart flow. Does nothing without a health or for
    // a character already dead.
    virtual void KillPlayer(Character* player);
    // The current checkpoint puts the player back (the first player when null).
    virtual void RespawnPlayer(Character* player = nullptr);
    void RespawnPlayerOp() { RespawnPlayer(nullptr); }

    void FreezeCharacters();
    void UnFreezeCharacters();
    void ToggleCharacterPause();

    // Fades out, then loads the level through the loading scene.
    virtual void GotoLevel(std::string levelName);

    double LevelTime() const;
    void RestartLevelClock();

    void OnStart() override;

protected:
    // With a single player: the camera stops following, the respawn delay
    // passes, the camera follows again, the clock restarts, respawn is raised.
    virtual engine::Sequence SoloModeRestart();
    virtual engine::Sequence FadeAndLoad(std::string levelName);
    // Every respawn listener of the scene joins the checkpoint on its left
    // (the first one for those left of every checkpoint).
    virtual void AssignObjectsToCheckpoints();
    void FindPlayers();
    void FindCheckpoints();

private:
    std::vector<engine::Ref<Character>> players_;
    std::vector<engine::Ref<Checkpoint>> checkpoints_;
    engine::Ref<Checkpoint> currentCheckpoint_;
    double levelStart_ = 0;
    bool playersFound_ = false;
};

}  // namespace kit
