/*
 * Ties together a character's condition, movement state, facing, abilities and animator. Each
 * frame runs the abilities in three passes, then derives the movement state from the controller,
 * then feeds the animators, so that they show the state the frame ended with. The ability list is
 * rebuilt from the object's components at start, death, respawn and reset. Animator setters that
 * take a name act only on names registered beforehand.
 */
#include "kit/character/Character.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/data/Reflect.h"
#include "engine/scene/SceneObject.h"
#include "engine/tiled/LevelBounds.h"
#include "kit/character/Ability.h"
#include "kit/character/CharacterController.h"
#include "kit/health/Health.h"

namespace kit {

using engine::Vec3;

namespace {
// The name and the type must both match; a type other than Float or Bool is compared as a Trigger.
bool KindMatches(const engine::Animator& a, const std::string& name, AnimatorParameterType type) {
    if (!a.HasParameter(name)) return false;
    const engine::AnimatorController* c = const_cast<engine::Animator&>(a).Controller();
    if (!c) return false;
    int i = c->FindParameter(name);
    if (i < 0) return false;
    using P = engine::AnimatorController::ParamType;
    P want = type == AnimatorParameterType::Float  ? P::Float
             : type == AnimatorParameterType::Bool ? P::Bool
                                                   : P::Trigger;
    return c->parameters[static_cast<size_t>(i)].type == want;
}
}  // namespace

CharacterController* Character::Controller() const {
    if (CharacterController* c = controller_.Get()) return c;
    // Looked up again whenever the cached reference is empty, so a controller added later is still
    // found.
    controller_ = Object()->Get<CharacterController>();
    return controller_.Get();
}
Health* Character::GetHealth() const {
    if (Health* h = health_.Get()) return h;
    health_ = Object()->Get<Health>();
    return health_.Get();
}

engine::Animator* Character::GetAnimator() const {
    if (engine::Animator* a = characterAnimator.Get()) return a;
    return Object()->Get<engine::Animator>();
}

bool Character::IsFacingRight() const {
    // The sign of the x scale means opposite things for the two kinds of art: with art drawn
    // facing left, a positive scale gives true != true, so the character faces left.
    return (Object()->localScale.x >= 0) != artFacesLeft;
}

void Character::Face(bool right) {
    // Only the sign changes, so a scaled character keeps its size. Calling this twice with the
    // same side changes nothing, unlike Flip.
    float magnitude = std::fabs(Object()->localScale.x);
    Object()->SetLocalScaleX((right != artFacesLeft) ? magnitude : -magnitude);
}

void Character::Flip() {
    Object()->SetLocalScaleX(-Object()->localScale.x);
}

void Character::RegisterAnimatorParameter(const std::string& name, AnimatorParameterType type) {
    if (IsAnimatorParameterRegistered(name)) return;
    engine::Animator* a = GetAnimator();
    // A parameter the animator lacks, or holds under another type, is not recorded, and later sets
    // by that name are quietly dropped. The animator must therefore be in place before
    // registration.
    if (!a || !KindMatches(*a, name, type)) return;
    animatorParameters_.push_back(name);
    animatorParameterTypes_.push_back(type);
}

bool Character::IsAnimatorParameterRegistered(const std::string& name) const {
    return std::find(animatorParameters_.begin(), animatorParameters_.end(), name) !=
           animatorParameters_.end();
}

void Character::SetAnimatorBool(const std::string& name, bool value) {
    if (!IsAnimatorParameterRegistered(name)) return;
    if (engine::Animator* a = GetAnimator()) a->SetBool(name, value);
}

void Character::SetAnimatorFloat(const std::string& name, float value) {
    if (!IsAnimatorParameterRegistered(name)) return;
    if (engine::Animator* a = GetAnimator()) a->SetFloat(name, value);
}

void Character::SetAnimatorTrigger(const std::string& name) {
    if (!IsAnimatorParameterRegistered(name)) return;
    if (engine::Animator* a = GetAnimator()) a->SetTrigger(name);
}

void Character::Freeze() {
    // Death outranks freezing; otherwise UnFreeze would later turn a dead character Normal.
    if (conditionState.CurrentState() == CharacterConditions::Dead) return;
    if (conditionState.CurrentState() != CharacterConditions::Frozen)
        conditionState.ChangeState(CharacterConditions::Frozen);
    if (CharacterController* c = Controller()) c->SetFrozen(true);
}

void Character::UnFreeze() {
    // Acts only on Frozen, so it cannot lift a pause or undo a death.
    if (conditionState.CurrentState() != CharacterConditions::Frozen) return;
    conditionState.ChangeState(CharacterConditions::Normal);
    if (CharacterController* c = Controller()) c->SetFrozen(false);
}

void Character::TogglePause() {
    CharacterController* c = Controller();
    if (conditionState.CurrentState() == CharacterConditions::Paused) {
        // Returns to the condition held before the pause. If that was Frozen, the controller stays
        // frozen until UnFreeze.
        conditionState.RestorePreviousState();
        if (c && conditionState.CurrentState() != CharacterConditions::Frozen) c->SetFrozen(false);
    } else {
        conditionState.ChangeState(CharacterConditions::Paused);
        if (c) c->SetFrozen(true);
    }
}

void Character::OnDeath() {
    // Set before the abilities are told, so their OnDeath already sees the Dead condition.
    conditionState.ChangeState(CharacterConditions::Dead);
    if (CharacterController* c = Controller()) c->SetVelocity({0, 0});
    CacheAbilities();
    for (auto& a : abilities_)
        if (Ability* ab = a.Get()) ab->OnDeath();
}

void Character::RespawnAt(Vec3 position, bool facingRight) {
    if (!Object()->ActiveSelf()) Object()->SetActive(true);
    if (CharacterController* c = Controller()) {
        // The reset comes before the move, so the controller starts from the new position with its
        // old state already dropped.
        c->ResetController();
        c->Teleport(position);
    } else {
        Object()->SetPosition(position);
    }
    if (Health* h = GetHealth()) h->Revive();
    Face(facingRight);
    conditionState.ChangeState(CharacterConditions::Normal);
    movementState.ChangeState(MovementStates::Idle);
    // The abilities hear of the respawn last, once position, health, facing and both states are in
    // place.
    CacheAbilities();
    for (auto& a : abilities_)
        if (Ability* ab = a.Get()) ab->OnRespawn();
}

// Resets only the two states and the abilities; position, health, facing and the controller are
// left as they are, unlike RespawnAt.
void Character::Reset() {
    conditionState.ChangeState(CharacterConditions::Normal);
    movementState.ChangeState(MovementStates::Idle);
    CacheAbilities();
    for (auto& a : abilities_)
        if (Ability* ab = a.Get()) ab->ResetAbility();
}

void Character::OnCreate() {
    // An animator assigned in the data wins over the one on this object.
    if (!characterAnimator) characterAnimator = Object()->Get<engine::Animator>();
}

void Character::OnStart() {
    CacheAbilities();
    InitializeAnimatorParameters();
    // Without level bounds the threshold keeps its initial value.
    if (const engine::LevelBounds* bounds = GetWorld().FindFirst<engine::LevelBounds>())
        killBelow_ = bounds->min.y - kFallOutMargin;
}

// The order of the components becomes the order in which abilities run within each pass. Clearing
// first keeps repeated calls from listing an ability twice.
void Character::CacheAbilities() {
    abilities_.clear();
    for (auto& c : Object()->Components())
        if (auto* a = dynamic_cast<Ability*>(c.get())) abilities_.push_back(a);
}

void Character::InitializeAnimatorParameters() {
    RegisterAnimatorParameter("Grounded", AnimatorParameterType::Bool);
    RegisterAnimatorParameter("Alive", AnimatorParameterType::Bool);
    RegisterAnimatorParameter("xSpeed", AnimatorParameterType::Float);
    RegisterAnimatorParameter("ySpeed", AnimatorParameterType::Float);
}

void Character::OnFrame() {
    // A fall past every kill area (a gap in them, a seam it slipped through)
    // must still end, and end as a death in the level does (for the hero:
    // the revive dialog), or the level would wait for one that never comes.
    if (Object()->Position().y < killBelow_)
        if (Health* h = Object()->Get<Health>(); h && !h->IsDead()) h->Deplete();
    // Abilities that went away since the last frame drop out here.
    std::erase_if(abilities_, [](const engine::Ref<Ability>& a) { return !a; });
    // Separate loops, so every enabled ability finishes its early step before any runs its main
    // one, and likewise for the late step. Enabled is asked again in each pass, so an ability
    // switched off midway skips the rest.
    for (auto& a : abilities_)
        if (Ability* ab = a.Get(); ab && ab->Enabled()) ab->EarlyProcessAbility();
    for (auto& a : abilities_)
        if (Ability* ab = a.Get(); ab && ab->Enabled()) ab->ProcessAbility();
    for (auto& a : abilities_)
        if (Ability* ab = a.Get(); ab && ab->Enabled()) ab->LateProcessAbility();
    UpdateMovementStateFromController();
    UpdateAnimators();
}

void Character::UpdateMovementStateFromController() {
    CharacterController* c = Controller();
    if (!c) return;
    // Its colliders have no friction: a dead character on the ground would slide on.
    if (conditionState.CurrentState() == CharacterConditions::Dead && c->Grounded())
        c->SetHorizontalVelocity(0);
    // Frozen, paused and dead characters keep the movement state they had.
    if (conditionState.CurrentState() != CharacterConditions::Normal) return;
    MovementStates s = movementState.CurrentState();
    if (c->Grounded()) {
        // Landing ends only Falling: a Jumping character still reported as grounded keeps its
        // state.
        if (s == MovementStates::Falling) movementState.ChangeState(MovementStates::Idle);
    } else if (c->Velocity().y < -0.01f) {
        // States outside this list are left alone even while the character drops, so the ability
        // that set one must also end it.
        if (s == MovementStates::Idle || s == MovementStates::Walking || s == MovementStates::Running ||
            s == MovementStates::Jumping || s == MovementStates::DoubleJumping)
            movementState.ChangeState(MovementStates::Falling);
    }
}

const Character::FrameParameters& Character::ResolveFrameParameters(engine::Animator& a) {
    FrameParameters& p = frameParameters_;
    const engine::AnimatorController* ctrl = a.Controller();
    // Looking up indices by name is skipped while the animator, its controller and the number of
    // registered names are unchanged. Names are only appended here, so an equal count means the
    // same names.
    if (p.animator == &a && p.controller == ctrl && p.registered == animatorParameters_.size()) return p;
    using P = engine::AnimatorController::ParamType;
    auto find = [&](const char* name, P type) {
        return IsAnimatorParameterRegistered(name) ? a.ParameterIndex(name, type) : -1;
    };
    p = {&a,
         ctrl,
         animatorParameters_.size(),
         find("Grounded", P::Bool),
         find("Alive", P::Bool),
         find("xSpeed", P::Float),
         find("ySpeed", P::Float)};
    return p;
}

void Character::UpdateAnimators() {
    if (!animatorParameters_.empty()) {
        CharacterController* c = Controller();
        engine::Vec2 v = c ? c->Velocity() : engine::Vec2{};
        if (engine::Animator* a = GetAnimator()) {
            const FrameParameters& p = ResolveFrameParameters(*a);
            // Without a controller the character counts as not grounded and both speeds are 0.
            // xSpeed drops the direction while ySpeed keeps its sign: a velocity of (-3, -5) gives
            // 3 and -5.
            a->SetBool(p.grounded, c && c->Grounded());
            a->SetBool(p.alive, conditionState.CurrentState() != CharacterConditions::Dead);
            a->SetFloat(p.xSpeed, std::fabs(v.x));
            a->SetFloat(p.ySpeed, v.y);
        }
    }
    // Outside the check above, so abilities update their animators even when the character has no
    // registered parameters.
    for (auto& a : abilities_)
        if (Ability* ab = a.Get(); ab && ab->Enabled()) ab->UpdateAnimator();
}

HILT_REGISTER(Character, engine::Behaviour) {
    t.HILT_ENUM(characterType, {{"Player", 0}, {"AI", 1}})
        .HILT_FIELD(playerID)
        .HILT_FIELD(artFacesLeft)
        .HILT_FIELD(characterAnimator)
        .HILT_OP(Freeze)
        .HILT_OP(UnFreeze)
        .HILT_OP(TogglePause)
        .HILT_OP(Flip)
        .HILT_OP(Reset);
}

}  // namespace kit
