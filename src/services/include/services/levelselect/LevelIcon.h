#pragma once
#include <string>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/scene/Component.h"

namespace services {

// A level on the map: its number label, its lock state from the level profile
// and its stars ("star_1".."star_3"). The profile is only read here.
class LevelIcon : public engine::Behaviour {
public:
    int number = 1;
    engine::Ref<engine::SceneObject> numberLabel;  // a Text holding `number`; a SpriteNumber draws it
    engine::Ref<engine::SceneObject> lockedMark;   // shown while locked
    std::vector<engine::Ref<engine::SceneObject>> starMarks;
    // Profile entries whose completion opens this icon; empty means the level
    // before it ("Level" n - 1). Level 1 and icons marked open start unlocked.
    std::vector<std::string> unlockedBy;
    bool openAtStart = false;

    static constexpr int kStars = 3;

    std::string Entry() const;  // "Level12"
    bool IsLocked() const;
    // What opens a locked icon, in the player's words: "Finish Level 4 to unlock".
    std::string UnlockRule() const;
    int StarsEarned() const;
    // Reads the profile again and shows the result.
    void Refresh();

    void OnStart() override;
};

}  // namespace services
