#pragma once
#include <array>

#include "engine/core/Handle.h"
#include "engine/render/DrawList.h"
#include "engine/render/SpriteView.h"
#include "engine/scene/Component.h"

namespace engine {
class Camera;
class World;
}  // namespace engine

namespace game {

// The picture behind a level. It fills the camera's view and drifts a little
// against it as the camera moves, in copies laid side by side, every other one
// mirrored so their edges meet without a seam. A theme's sun is one more
// picture, fixed to the view, so it never repeats with the copies.
class LevelBackdrop : public engine::Behaviour {
public:
    engine::SpriteName sprite;
    // How far the picture scrolls for each unit the camera moves: 0 keeps it
    // fixed to the view, 1 fixed to the world.
    float parallax = 0.15f;
    int sortingOrder = -1000;  // behind every tile layer and object

    static constexpr int kCopies = 3;
    // Where the sun sits and how big it is, in heights of the view from its top left.
    static constexpr float kSunX = 0.42f, kSunY = 0.24f, kSunSize = 0.25f;

    // A backdrop object of this sprite, at the root of the world's scene.
    static LevelBackdrop* Spawn(engine::World& world, const std::string& sprite);

    void OnStart() override;
    void OnFrame() override;
    // Lays the copies out for a camera centred at `centre` showing `half` extents.
    void Follow(engine::Vec2 centre, engine::Vec2 half);

    const std::array<engine::Ref<engine::SceneObject>, kCopies>& Copies() const { return copies_; }
    engine::SceneObject* Sun() const { return sun_.Get(); }

private:
    engine::Ref<engine::SceneObject> camera_;
    std::array<engine::Ref<engine::SceneObject>, kCopies> copies_;
    engine::Ref<engine::SceneObject> sun_;
};

}  // namespace game
