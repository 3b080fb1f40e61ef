#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/sched/Sequence.h"
#include "kit/zones/ActionZone.h"

namespace kit {
class SpeechBox;
}

namespace game {

// A talking spot: inside it the action button opens a speech box above the
// zone that shows Dialogue one message after another (on each press, or by
// itself every MessageDuration seconds); after the last one the zone rests
// InactiveTime seconds, or switches itself off for good.
class DialogueZoneCustom : public kit::ActionZone {
public:
    static constexpr const char* kBoxResource = "Dialog/DialogueBoxCustom";

    engine::Color TextBackgroundColor{0, 0, 0, 1};
    engine::Color TextColor{1, 1, 1, 1};
    bool ArrowVisible = true;
    std::string TextFont;  // a font name; empty keeps the box's own
    int32_t TextSize = 20;
    int32_t Alignment = 4;  // a text anchor, middle centre
    float FadeDuration = 0.2f;
    float TransitionTime = 0.2f;
    float DistanceFromTop = 0;
    bool CanMoveWhileTalking = true;
    bool ButtonHandled = true;
    float MessageDuration = 3;
    bool ActivableMoreThanOnce = true;
    float InactiveTime = 2;
    std::vector<std::string> Dialogue;

    bool CanShowPrompt() override;
    void OnEnabled() override;
    void TriggerButtonAction() override;

    virtual void StartDialogue();
    virtual engine::Sequence PlayNextDialogue();
    virtual engine::Sequence AutoNextDialogue();
    virtual engine::Sequence Reactivate();

    kit::SpeechBox* Box() const { return _dialogueBox.Get(); }
    bool Playing() const { return _playing; }
    bool Activable() const { return _activable; }
    int32_t CurrentIndex() const { return _currentIndex; }

protected:
    engine::Ref<kit::SpeechBox> _dialogueBox;
    bool _activated = false;
    bool _playing = false;
    int32_t _currentIndex = 0;
    bool _activable = true;
    float _transitionTimeWFS = 0, _messageDurationWFS = 0, _inactiveTimeWFS = 0;

private:
    bool OpenBox();
    void EndConversation();
};

}  // namespace game
