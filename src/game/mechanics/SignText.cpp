#include "game/mechanics/SignText.h"

#include "engine/data/Reflect.h"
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
    if (message.find('{') != std::string::npos) Apply();
}

void SignText::Apply() {
    engine::Text* t = text.Get();
    if (!t || message.empty()) return;
    std::string shown = BindingLabels::Fill(message, BindingLabels::Live());
    if (t->text != shown) t->text = shown;
}

}  // namespace game
