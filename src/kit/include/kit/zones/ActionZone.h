#pragma once
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/data/Reflect.h"
#include "engine/scene/Component.h"

namespace engine {
class Collider;
}

namespace kit {

class ActionAbility;
class Character;

// A zone whose button the player presses from inside it (or that activates
// by itself on entry). A prompt object invites the press.
//
// A press runs TriggerButtonAction: the use check (CheckNumberOfUses), the
// zone's own button action (ButtonAction: its onActivation bindings), then
// the zone-activated step (ActivateZone). A zone that replaces
// TriggerButtonAction calls those three pieces itself.
class ActionZone : public engine::Behaviour {
public:
    bool autoActivation = false;
    bool alwaysShowPrompt = true;
    // Set the player's movement state to idle when the zone freezes it.
    bool shouldUpdateState = true;
    engine::TemplateRef buttonPromptTemplate;
    engine::Vec2 promptOffset{0, 0.5f};  // above the top of the zone's collider
    bool unlimitedActivations = true;
    int maxNumberOfActivations = 1;
    int numberOfActivationsLeft = 0;
    std::vector<engine::OpBinding> onActivation;

    // The prompt while it is shown, and the player's ability known since it entered.
    engine::Ref<engine::SceneObject> buttonPrompt;
    engine::Ref<ActionAbility> characterButtonActivation;

    engine::Collider* ZoneCollider() const;
    Character* PlayerCharacter() const;

    virtual void TriggerButtonAction();
    virtual bool CanShowPrompt();
    virtual void ShowPrompt();
    virtual void HidePrompt();

    // The enable step: the uses are counted again; the prompt shows when always shown.
    void OnEnabled() override;
    void OnDisabled() override;
    void OnTriggerEntered(engine::Collider& other) override;
    void OnTriggerLeft(engine::Collider& other) override;

protected:
    virtual bool CheckNumberOfUses() const;
    void ButtonAction();
    virtual void ActivateZone();
    virtual void OnPlayerEntered(Character& player);
    virtual void OnPlayerLeft(Character& player);
};

}  // namespace kit
