/*
 * Alternates a tortoise between two poses on a fixed timer, changing its box collider along with
 * the animation. It runs from start without looking for the hero, one cycle taking 0.6 + 0.5 + 2 =
 * 3.1 s.
 */
#include "game/enemies/TortoiseThorn.h"

#include "engine/data/Reflect.h"
#include "engine/physics/BoxCollider.h"
#include "engine/scene/SceneObject.h"
#include "game/enemies/EnemyShot.h"

namespace game {

HILT_REGISTER(TortoiseThorn, engine::Behaviour) {}

namespace {
void Shape(engine::SceneObject& o, engine::Vec2 offset, engine::Vec2 size) {
    auto* box = o.Get<engine::BoxCollider>();
    if (!box) return;
    box->SetOffset(offset);
    box->SetSize(size);
}
}  // namespace

void TortoiseThorn::OnStart() {
    StartSequence(AttackAction());
}

engine::Sequence TortoiseThorn::AttackAction() {
    for (;;) {
        co_await engine::WaitSeconds(0.6);
        SetSkeletonAnimation(*Object(), "Attack");
        co_await engine::WaitSeconds(0.5);
        // The larger wait comes after this change: the box switches 0.5 s after "Attack" begins
        // and keeps the out shape for 2 s.
        Shape(*Object(), kOutOffset, kOutSize);
        co_await engine::WaitSeconds(2);
        SetSkeletonAnimation(*Object(), "Idle");
        Shape(*Object(), kInOffset, kInSize);
    }
}

}  // namespace game
