/*
 * Lets dialog buttons pause and resume by sending game events; GameManagerCustom listens and does
 * the actual work.
 */
#include "game/ui/DialogButtons.h"

#include "engine/data/Reflect.h"
#include "kit/events/GameEvent.h"

namespace game {

HILT_REGISTER(DialogButtons, engine::Behaviour) {
    t.HILT_OP(Pause).HILT_OP(Resume);
}

void DialogButtons::Pause() {
    kit::GameEvent::Trigger(GetWorld(), kit::GameEventType::Pause);
}

void DialogButtons::Resume() {
    kit::GameEvent::Trigger(GetWorld(), kit::GameEventType::UnPause);
}

}  // namespace game
