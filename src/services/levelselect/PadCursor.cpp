/*
 * Moves a highlight over the unlocked icons and activates the marked one from buttons or keys.
 * OnStart picks the first icon, OnFrame turns presses into Step and Pick, and each change of mark
 * goes through Select, which also scrolls the map to it. The list of open icons is built anew for
 * each step, so newly unlocked levels join without any notice.
 */
#include "services/levelselect/PadCursor.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/data/Reflect.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/UiEvents.h"
#include "services/levelselect/DraggableMap.h"
#include "services/levelselect/IconActivation.h"
#include "services/levelselect/LevelIcon.h"
#include "services/levelselect/LevelProfile.h"

namespace services {

std::vector<LevelIcon*> PadCursor::OpenIcons() const {
    std::vector<LevelIcon*> open;
    for (LevelIcon* icon : GetWorld().FindAll<LevelIcon>())
        if (icon->Object()->ActiveInHierarchy() && !icon->IsLocked()) open.push_back(icon);
    // The sort gives level order, and being stable it keeps icons with equal numbers in the order
    // they were found.
    std::stable_sort(open.begin(), open.end(),
                     [](const LevelIcon* a, const LevelIcon* b) { return a->number < b->number; });
    return open;
}

LevelIcon* PadCursor::Selected() const {
    engine::SceneObject* o = selected_.Get();
    return o ? o->Get<LevelIcon>() : nullptr;
}

void PadCursor::Select(LevelIcon* icon) {
    selected_ = icon ? icon->Object() : nullptr;
    engine::SceneObject* mark = highlight.Get();
    if (mark) mark->SetActive(icon != nullptr);
    if (!icon) return;
    const engine::Vec3 p = icon->Object()->Position();
    // The highlight keeps its own z, so its depth against the icons does not change.
    if (mark) mark->SetPosition({p.x, p.y, mark->Position().z});
    // The first call uses the default margin of 2. The loop then tries 2.5 to 5.5 in half steps,
    // seven at most, and leaves the view as it is after that, since the map's edges can keep it
    // from moving further.
    if (auto* map = Object()->Get<DraggableMap>()) {
        map->BringIntoView({p.x, p.y});
        // A button over the screen's edge (the way home) would hide it: bring
        // it further in until nothing pressable lies over it.
        for (float margin = 2.5f; Covered(*icon) && margin < kMostMargin; margin += 0.5f)
            map->BringIntoView({p.x, p.y}, margin);
    }
}

bool PadCursor::Covered(const LevelIcon& icon) const {
    const engine::Camera* camera = engine::Camera::First(GetWorld());
    if (!camera) return false;
    const engine::Vec3 p = icon.Object()->Position();
    // The icon is tested at its four corners and its centre: at (3, 2) with a half size of 0.75,
    // the corners run from (2.25, 1.25) to (3.75, 2.75).
    for (engine::Vec2 corner : {engine::Vec2{-1, -1}, {1, -1}, {-1, 1}, {1, 1}, {0, 0}}) {
        engine::Vec2 at =
            camera->WorldToCanvas({p.x + corner.x * iconHalfSize, p.y + corner.y * iconHalfSize});
        if (engine::UiEvents::PressTarget(at)) return true;
    }
    return false;
}

void PadCursor::Step(int direction) {
    std::vector<LevelIcon*> open = OpenIcons();
    if (open.empty()) return Select(nullptr);
    auto at = std::find(open.begin(), open.end(), Selected());
    // A mark that is gone or no longer open falls back to the highest open level, whatever the
    // direction.
    if (at == open.end()) return Select(open.back());
    // The index is signed so that stepping back from 0 gives -1, which the clamp returns to 0;
    // with three icons, a step on from 2 stays at 2.
    const long i = std::clamp<long>((at - open.begin()) + direction, 0, static_cast<long>(open.size()) - 1);
    Select(open[static_cast<size_t>(i)]);
}

void PadCursor::Pick() {
    LevelIcon* icon = Selected();
    if (!icon) return;
    if (auto* map = Object()->Get<DraggableMap>())
        map->Activate(*icon);
    else
        IconActivation::DefaultStep(*icon);
}

void PadCursor::OnStart() {
    // The level last picked, else the furthest one open: where a player goes on.
    std::vector<LevelIcon*> open = OpenIcons();
    LevelIcon* start = open.empty() ? nullptr : open.back();
    // The current level's name counts only if its icon is among the open ones.
    for (LevelIcon* icon : open)
        if (icon->Entry() == LevelProfile::CurrentLevelName()) start = icon;
    Select(start);
}

void PadCursor::OnFrame() {
    if (engine::SceneObject* mark = highlight.Get()) {
        // With a pulse of 0.08 the scale swings between 0.92 and 1.08.
        const float s = 1 + pulse * std::sin(static_cast<float>(engine::Time::RealTime()) * 5);
        mark->localScale = {s, s, 1};
    }
    const DraggableMap* map = Object()->Get<DraggableMap>();
    // This comes after the pulse, so the highlight keeps breathing while the map rests.
    if (map && !map->dragEnabled) return;
    // A step of 0 keeps a valid mark, so it serves here to replace a missing or locked one with
    // the last open icon.
    if (LevelIcon* icon = Selected(); !icon || icon->IsLocked()) Step(0);
    if (engine::Input::GetButtonDown("left")) Step(-1);
    if (engine::Input::GetButtonDown("right")) Step(1);
    // Enter presses here as in every menu.
    if (engine::Input::GetButtonDown("jump") || engine::Input::GetKeyDown(engine::Key::Enter)) Pick();
}

HILT_REGISTER(PadCursor, engine::Behaviour) {
    t.HILT_FIELD(highlight).HILT_FIELD(pulse).HILT_FIELD(iconHalfSize).HILT_OP(Step).HILT_OP(Pick);
}

}  // namespace services
