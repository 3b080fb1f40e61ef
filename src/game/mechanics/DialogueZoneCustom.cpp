/*
 * Runs a conversation in a speech box above the zone's collider, one Dialogue entry at a time.
 * StartDialogue opens the box if needed and starts PlayNextDialogue, which shows the entry at
 * _currentIndex and moves the index on; the next step comes from another button press, or from
 * AutoNextDialogue when ButtonHandled is false. Past the last entry, EndConversation destroys the
 * box, lifts the freeze and either deactivates the object or leaves it to Reactivate to open the
 * zone again. _playing, _activable and _activated tell these steps which stage the zone is in.
 */
#include "game/mechanics/DialogueZoneCustom.h"

#include "engine/core/World.h"
#include "engine/data/Reflect.h"
#include "engine/data/SceneLoader.h"
#include "engine/log/Log.h"
#include "engine/physics/Collider.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Text.h"
#include "kit/character/ActionAbility.h"
#include "kit/character/Character.h"
#include "kit/level/LevelManager.h"
#include "kit/tools/ColliderBounds.h"
#include "kit/zones/SpeechBox.h"

namespace game {

HILT_REGISTER(DialogueZoneCustom, kit::ActionZone) {
    t.HILT_FIELD(TextBackgroundColor)
        .HILT_FIELD(TextColor)
        .HILT_FIELD(ArrowVisible)
        .HILT_FIELD(TextFont)
        .HILT_FIELD(TextSize)
        .HILT_FIELD(Alignment)
        .HILT_FIELD(FadeDuration)
        .HILT_FIELD(TransitionTime)
        .HILT_FIELD(DistanceFromTop)
        .HILT_FIELD(CanMoveWhileTalking)
        .HILT_FIELD(ButtonHandled)
        .HILT_FIELD(MessageDuration)
        .HILT_FIELD(ActivableMoreThanOnce)
        .HILT_FIELD(InactiveTime)
        .HILT_FIELD(Dialogue)
        .HILT_OP(StartDialogue);
}

bool DialogueZoneCustom::CanShowPrompt() {
    return !buttonPrompt && _activable && !_playing;
}

void DialogueZoneCustom::OnEnabled() {
    ActionZone::OnEnabled();
    _currentIndex = 0;
    // The three waits are copied here, so a change to the fields while the zone is enabled takes
    // effect at the next enabling.
    _transitionTimeWFS = TransitionTime;
    _messageDurationWFS = MessageDuration;
    _inactiveTimeWFS = InactiveTime;
}

void DialogueZoneCustom::TriggerButtonAction() {
    if (!CheckNumberOfUses()) return;
    // While entries advance on a timer a press is ignored, since it would start a second
    // PlayNextDialogue beside the timed one.
    if (_playing && !ButtonHandled) return;
    ButtonAction();
    StartDialogue();
    ActivateZone();
}

void DialogueZoneCustom::StartDialogue() {
    HidePrompt();
    engine::Collider* zone = ZoneCollider();
    // _activated is set at the end of a conversation, so in a one-time zone it blocks a second run
    // but not the presses that page through the first. _activable is cleared for the rest period
    // that Reactivate waits out.
    if (!zone || (_activated && !ActivableMoreThanOnce) || !_activable) return;
    if (!CanMoveWhileTalking) {
        if (kit::LevelManager* level = kit::LevelManager::InstanceIfAny()) level->FreezeCharacters();
        if (shouldUpdateState)
            if (kit::Character* player = PlayerCharacter())
                player->movementState.ChangeState(kit::MovementStates::Idle);
    }
    // The first press opens the box; later presses find _playing set and page on in the same one.
    if (!_playing && !OpenBox()) {
        // No box to talk in: nobody may stay frozen waiting for it.
        if (!CanMoveWhileTalking)
            if (kit::LevelManager* level = kit::LevelManager::InstanceIfAny()) level->UnFreezeCharacters();
        return;
    }
    StartSequence(PlayNextDialogue());
}

// Needs a zone collider, which StartDialogue has checked before calling. _dialogueBox and _playing
// are set only once a SpeechBox is found, so a failed opening leaves the zone ready for another
// try.
bool DialogueZoneCustom::OpenBox() {
    const engine::Template* tpl = engine::Resources::LoadTemplate(kBoxResource);
    kit::ColliderBounds b = kit::ColliderBounds::Of(*ZoneCollider());
    // The box is centred on the collider in x and raised above its top: a top at y = 3 with
    // DistanceFromTop 0.5 puts it at y = 3.5.
    engine::Vec3 at{b.Center().x, b.Top() + DistanceFromTop, 0};
    engine::SceneObject* copy = tpl ? engine::SceneLoader::Instantiate(*tpl, at, {}) : nullptr;
    kit::SpeechBox* box = copy ? copy->Get<kit::SpeechBox>() : nullptr;
    if (!box) {
        engine::Log::Error("dialogue zone '", Object()->name, "': the resource \"", kBoxResource,
                           "\" is missing or has no SpeechBox");
        // A copy without a SpeechBox is removed again, or each failed try would leave one more
        // object in the scene.
        if (copy) GetWorld().Destroy(copy);
        return false;
    }
    _dialogueBox = box;
    _playing = true;
    box->ChangeColor(TextBackgroundColor, TextColor);
    box->ButtonActive(ButtonHandled);
    box->SetFont(TextFont);
    // A TextSize of 0 keeps the font size the box came with.
    if (TextSize != 0) box->SetFontSize(TextSize);
    box->SetAlignment(Alignment);
    if (!ArrowVisible) box->HideArrow();
    box->Place();
    return true;
}

engine::Sequence DialogueZoneCustom::PlayNextDialogue() {
    if (!_dialogueBox) co_return;
    // The first entry has no earlier text to fade out, so it appears without the transition wait.
    if (_currentIndex != 0) {
        _dialogueBox->FadeOut(FadeDuration);
        co_await engine::WaitSeconds(_transitionTimeWFS);
        // The box can be destroyed during the wait, so the reference is tested again.
        if (!_dialogueBox) co_return;
    }
    if (_currentIndex < static_cast<int32_t>(Dialogue.size())) {
        if (_dialogueBox->MessageText()) {
            _dialogueBox->FadeIn(FadeDuration);
            _dialogueBox->SetText(Dialogue[static_cast<size_t>(_currentIndex)]);
        }
        // The index moves past the entry just shown. With two entries, successive calls see 0, 1
        // and 2, and the third ends the conversation; an empty Dialogue ends it on the first call.
        ++_currentIndex;
        if (!ButtonHandled) StartSequence(AutoNextDialogue());
        co_return;
    }
    EndConversation();
}

void DialogueZoneCustom::EndConversation() {
    _currentIndex = 0;
    if (kit::SpeechBox* box = _dialogueBox.Get()) GetWorld().Destroy(box->Object());
    _dialogueBox.Reset();
    if (engine::Collider* zone = ZoneCollider()) zone->SetEnabled(false);
    _activated = true;
    if (!CanMoveWhileTalking)
        if (kit::LevelManager* level = kit::LevelManager::InstanceIfAny()) level->UnFreezeCharacters();
    if (kit::ActionAbility* a = characterButtonActivation.Get()) {
        // The ability has to be told before Reset drops the reference used to reach it.
        a->LeaveZone(this);
        characterButtonActivation.Reset();
    }
    if (ActivableMoreThanOnce) {
        _activable = false;
        _playing = false;
        StartSequence(Reactivate());
    } else {
        Object()->SetActive(false);
    }
}

engine::Sequence DialogueZoneCustom::AutoNextDialogue() {
    co_await engine::WaitSeconds(_messageDurationWFS);
    StartSequence(PlayNextDialogue());
}

// Turns back on what EndConversation turned off. _activated stays true, which StartDialogue
// overlooks in zones that may run more than once.
engine::Sequence DialogueZoneCustom::Reactivate() {
    co_await engine::WaitSeconds(_inactiveTimeWFS);
    if (engine::Collider* zone = ZoneCollider()) zone->SetEnabled(true);
    _activable = true;
    _playing = false;
    _currentIndex = 0;
    if (alwaysShowPrompt) ShowPrompt();
}

}  // namespace game
