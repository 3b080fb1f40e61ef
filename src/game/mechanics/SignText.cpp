/*
 * Puts message into the linked Text at start; an empty message keeps the text already there.
 */
#include "game/mechanics/SignText.h"

#include "engine/data/Reflect.h"
#include "engine/ui/Text.h"

namespace game {

HILT_REGISTER(SignText, engine::Behaviour) {
    t.HILT_FIELD(message).HILT_FIELD(text);
}

void SignText::OnStart() {
    if (engine::Text* t = text.Get(); t && !message.empty()) t->text = message;
}

}  // namespace game
