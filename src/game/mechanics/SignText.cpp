/*
 * Writes a sign's message to its text through BindingLabels, at the start and again when the
 * input's bindings version differs from the one last shown.
 */
#include "game/mechanics/SignText.h"

#include "engine/data/Reflect.h"
#include "engine/input/InputModule.h"
#include "engine/ui/Text.h"
#include "game/ui/BindingLabels.h"

namespace game {

HILT_REGISTER(SignText, engine::Behaviour) {
    t.HILT_FIELD(message).HILT_FIELD(text);
}

void SignText::OnStart() {
    Apply();
}

void SignText::OnFrame() {
    // A message with no brace has nothing to fill in, so the text written at the start stands.
    if (message.find('{') == std::string::npos) return;
    const engine::InputModule* input = engine::InputModule::Get();
    if ((input ? input->BindingsVersion() : 0) != shownVersion_) Apply();
}

void SignText::Apply() {
    const engine::InputModule* input = engine::InputModule::Get();
    shownVersion_ = input ? input->BindingsVersion() : 0;
    engine::Text* t = text.Get();
    if (!t || message.empty()) return;
    std::string shown = BindingLabels::Fill(message, BindingLabels::Live());
    if (t->text != shown) t->text = shown;
}

}  // namespace game
