/*
 * Runs a list of bound operations when a player uses the zone, and shows a prompt while it can be
 * used. Entering registers the zone with the player's ActionAbility and then either triggers at
 * once or shows the prompt; leaving undoes the registration. TriggerButtonAction is the full path:
 * it checks the remaining uses, runs the bindings, then counts the use. The prompt and the use
 * counter are linked, since a zone with no uses left hides its prompt and refuses a new one.
 */
#include "kit/zones/ActionZone.h"

#include "engine/core/World.h"
#include "engine/data/SceneLoader.h"
#include "engine/physics/Collider.h"
#include "engine/scene/SceneObject.h"
#include "kit/character/ActionAbility.h"
#include "kit/character/Character.h"
#include "kit/tools/ColliderBounds.h"

namespace kit {

engine::Collider* ActionZone::ZoneCollider() const {
    return Object()->Get<engine::Collider>();
}

Character* ActionZone::PlayerCharacter() const {
    ActionAbility* a = characterButtonActivation.Get();
    return a ? a->GetCharacter() : nullptr;
}

bool ActionZone::CheckNumberOfUses() const {
    return unlimitedActivations || numberOfActivationsLeft > 0;
}

void ActionZone::ButtonAction() {
    // Iterating over a copy keeps the loop valid if a binding changes onActivation.
    std::vector<engine::OpBinding> copy = onActivation;
    for (const auto& b : copy) b.Invoke();
}

void ActionZone::ActivateZone() {
    // With two activations, the first use leaves 1 and the prompt stays; the second leaves 0 and
    // hides it.
    if (!unlimitedActivations && numberOfActivationsLeft > 0) --numberOfActivationsLeft;
    if (!CheckNumberOfUses()) HidePrompt();
}

void ActionZone::TriggerButtonAction() {
    if (!CheckNumberOfUses()) return;
    ButtonAction();
    ActivateZone();
}

bool ActionZone::CanShowPrompt() {
    // An existing prompt blocks a second one, so repeated ShowPrompt calls are harmless.
    return !buttonPrompt && CheckNumberOfUses();
}

void ActionZone::ShowPrompt() {
    const engine::Template* tpl = buttonPromptTemplate.Get();
    if (!tpl || !CanShowPrompt()) return;
    engine::Vec3 at = Object()->Position();
    if (engine::Collider* c = ZoneCollider()) {
        ColliderBounds b = ColliderBounds::Of(*c);
        // With a collider the prompt sits at its top centre; without one it starts from the
        // object's position. promptOffset is added in both cases.
        at = {b.Center().x, b.Top(), 0};
    }
    at.x += promptOffset.x;
    at.y += promptOffset.y;
    buttonPrompt = engine::SceneLoader::Instantiate(*tpl, at, {}, Object());
}

void ActionZone::HidePrompt() {
    if (engine::SceneObject* p = buttonPrompt.Get()) GetWorld().Destroy(p);
    buttonPrompt.Reset();
}

void ActionZone::OnEnabled() {
    // Each enable refills the uses, so disabling and enabling a spent zone makes it usable again.
    numberOfActivationsLeft = maxNumberOfActivations;
    if (alwaysShowPrompt) ShowPrompt();
}

void ActionZone::OnDisabled() {
    if (!alwaysShowPrompt) HidePrompt();
}

void ActionZone::OnTriggerEntered(engine::Collider& other) {
    Character* c = other.Object() ? other.Object()->Get<Character>() : nullptr;
    if (c && c->IsPlayer()) OnPlayerEntered(*c);
}

void ActionZone::OnTriggerLeft(engine::Collider& other) {
    Character* c = other.Object() ? other.Object()->Get<Character>() : nullptr;
    if (c && c->IsPlayer()) OnPlayerLeft(*c);
}

void ActionZone::OnPlayerEntered(Character& player) {
    if (ActionAbility* a = player.FindAbility<ActionAbility>()) {
        a->EnterZone(this);
        // OnPlayerLeft does not clear this, so PlayerCharacter still gives the last player after
        // they leave.
        characterButtonActivation = a;
    }
    if (autoActivation)
        TriggerButtonAction();
    else if (!alwaysShowPrompt)
        ShowPrompt();
}

void ActionZone::OnPlayerLeft(Character& player) {
    if (ActionAbility* a = player.FindAbility<ActionAbility>()) a->LeaveZone(this);
    if (!alwaysShowPrompt) HidePrompt();
}

HILT_REGISTER(ActionZone, engine::Behaviour) {
    t.HILT_FIELD(autoActivation)
        .HILT_FIELD(alwaysShowPrompt)
        .HILT_FIELD(shouldUpdateState)
        .HILT_FIELD(buttonPromptTemplate)
        .HILT_FIELD(promptOffset)
        .HILT_FIELD(unlimitedActivations)
        .HILT_FIELD(maxNumberOfActivations)
        .HILT_FIELD(onActivation)
        .HILT_OP(TriggerButtonAction)
        .HILT_OP(ShowPrompt)
        .HILT_OP(HidePrompt);
}

}  // namespace kit
