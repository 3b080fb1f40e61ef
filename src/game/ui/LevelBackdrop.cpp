/*
 * Draws a level's background as a row of side-by-side picture copies that follow the camera and
 * drift at their own rate. Spawn builds the child objects, and Follow resizes and places them
 * every frame from the camera's centre and half size. Every second picture is mirrored, so
 * neighbouring edges match. A theme may add a sun, which stays fixed in the view.
 */
#include "game/ui/LevelBackdrop.h"

#include <algorithm>
#include <cmath>

#include "engine/core/World.h"
#include "engine/data/Reflect.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"
#include "game/ui/LevelTheme.h"
#include "game/ui/SightSettings.h"

namespace game {

namespace {
constexpr float kPictureAspect = 1280.f / 720.f;
}  // namespace

LevelBackdrop* LevelBackdrop::Spawn(engine::World& world, const std::string& sprite) {
    engine::SceneObject* obj = world.CreateObject("LevelBackdrop");
    auto* backdrop = obj->Add<LevelBackdrop>();
    backdrop->sprite.name = sprite;
    // Made here rather than when it starts: objects made during the start
    // pass would put off the level's own starts by a frame.
    for (int i = 0; i < kCopies; ++i) {
        engine::SceneObject* copy = world.CreateObject("Picture" + std::to_string(i), obj);
        auto* view = copy->Add<engine::SpriteView>();
        view->sprite.name = sprite;
        view->sortingOrder = backdrop->sortingOrder;
        backdrop->copies_[i] = copy;
    }
    if (const LevelTheme* theme = LevelTheme::OfBackdrop(sprite); theme && !theme->sun.empty()) {
        engine::SceneObject* sun = world.CreateObject("Sun", obj);
        auto* view = sun->Add<engine::SpriteView>();
        view->sprite.name = theme->sun;
        view->sortingOrder = backdrop->sortingOrder + 1;
        backdrop->sun_ = sun;
    }
    return backdrop;
}

void LevelBackdrop::OnStart() {
    OnFrame();
}

void LevelBackdrop::OnFrame() {
    engine::SceneObject* cam = camera_.Get();
    // The camera is looked up again only when the kept reference is empty.
    if (!cam) {
        engine::Camera* first = engine::Camera::First(GetWorld());
        if (!first) return;
        cam = first->Object();
        camera_ = cam;
    }
    if (const engine::Camera* c = cam->Get<engine::Camera>()) Follow(cam->Position2D(), c->HalfExtents());
}

void LevelBackdrop::Follow(engine::Vec2 centre, engine::Vec2 half) {
    const float h = 2 * half.y;
    // A view wider than 16:9 stretches the picture, so one copy is at least as wide as the view.
    const float w = std::max(h * kPictureAspect, 2 * half.x);
    // w divides below, so an empty view stops here.
    if (!(w > 0)) return;
    // Reduced motion: the picture stays put behind the view instead of drifting.
    const float scroll = SightSettings::ReducedMotion() ? 0.f : centre.x * parallax;
    // With w = 20 and scroll = 50, n is 2 and phase 10, so the copy with offset 0 sits 10 left of
    // the centre.
    const float n = std::floor(scroll / w);
    const float phase = scroll - n * w;
    for (int k = 0; k < kCopies; ++k) {
        engine::SceneObject* copy = copies_[k].Get();
        if (!copy) continue;
        const int offset = k - kCopies / 2;
        copy->SetPosition({centre.x - phase + float(offset) * w, centre.y, 0});
        if (auto* view = copy->Get<engine::SpriteView>()) {
            view->size = {w, h};
            // Adding n keeps each picture's mirroring when the copies step over by one width. A
            // negative odd sum leaves -1, hence the test against 0.
            view->flipX = (static_cast<long long>(n) + offset) % 2 != 0;
        }
    }
    if (engine::SceneObject* sun = sun_.Get()) {
        // Measured from the view's top left corner in shares of its height.
        sun->SetPosition({centre.x - half.x + kSunX * h, centre.y + half.y - kSunY * h, 0});
        if (auto* view = sun->Get<engine::SpriteView>()) view->size = {kSunSize * h, kSunSize * h};
    }
}

HILT_REGISTER(LevelBackdrop, engine::Behaviour) {
    t.HILT_FIELD(sprite).HILT_FIELD(parallax).HILT_FIELD(sortingOrder);
}

}  // namespace game
