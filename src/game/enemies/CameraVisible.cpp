#include "game/enemies/CameraVisible.h"

#include <cmath>
#include <limits>

#include "engine/anim/Animator.h"
#include "engine/core/World.h"
#include "engine/data/Reflect.h"
#include "engine/physics/Body.h"
#include "game/enemies/SwitchBehaviours.h"
#include "game/state/TAG.h"

namespace game {

HILT_REGISTER(CameraVisible, engine::Behaviour) {
    t.HILT_FIELD(player).HILT_OP(CheckDistance).HILT_OP(HandleComponent);
}

void CameraVisible::OnCreate() {
    anim = Object()->Get<engine::Animator>();
}

void CameraVisible::OnStart() {
    player = GetWorld().FindByTag(TAG::PLAYER);
    // Every enemy checks on the whole second after its start. Spreading the
    // checks over frames (by handle, or by start order) made an enemy's wake
    // time depend on what else the level or the process had made, so adding
    // one enemy could change how a recorded run of the level ends.
    check_ = kit::ProximityChecks::For(GetWorld())
                 .Repeat(*this, player.Get(), kPeriod, kPeriod,
                         [](engine::Behaviour& b) { static_cast<CameraVisible&>(b).CheckDistance(); });
}

float CameraVisible::GetDistance() const {
    const engine::SceneObject* hero = player.Get();
    if (!hero) return std::numeric_limits<float>::infinity();
    engine::Vec3 a = hero->Position(), b = Object()->Position();
    engine::Vec3 d{a.x - b.x, a.y - b.y, a.z - b.z};
    return std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
}

void CameraVisible::CheckDistance() {
    kit::ProximityChecks& checks = kit::ProximityChecks::For(GetWorld());
    if (!player) {
        // Looked up once: a hero that is gone does not come back.
        checks.QuietBeyond(check_, -1);
        return;
    }
    bool near = GetDistance() <= kWakeDistance;
    HandleComponent(near);
    if (!near) checks.QuietBeyond(check_, kWakeDistance);
}

bool CameraVisible::IsStill() const {
    const engine::Body* body = body_.Get();
    return switched_ && !switchedTo_ && switchedAt_ == Object()->ComponentsVersion() &&
           (!body || !body->IsAwake());
}

void CameraVisible::HandleComponent(bool state) {
    engine::SceneObject& self = *Object();
    // Unchanged since they were all switched to this state, the other
    // behaviours still have it: only the animator and body are set again.
    if (switched_ && switchedTo_ == state && switchedAt_ == self.ComponentsVersion()) {
        if (engine::Animator* a = anim.Get()) a->SetEnabled(state);
    } else {
        SwitchBehaviours(self, this, anim.Get(), state);
        body_ = self.Get<engine::Body>();
        switched_ = true;
        switchedTo_ = state;
        switchedAt_ = self.ComponentsVersion();
    }
}

}  // namespace game
