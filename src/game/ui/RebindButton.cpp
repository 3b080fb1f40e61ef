/*
 * One binding slot on the options panel: it shows its key or a prompt, and hands itself to the
 * nearest dialog above it to listen.
 */
#include "game/ui/RebindButton.h"

#include "engine/data/Reflect.h"
#include "engine/scene/SceneObject.h"
#include "game/ui/OptionsDialog.h"

namespace game {

HILT_REGISTER(RebindButton, engine::Behaviour) {
    t.HILT_FIELD(action)
        .HILT_FIELD(slot)
        .HILT_FIELD(pad)
        .HILT_FIELD(label)
        .HILT_FIELD(promptFontSize)
        .HILT_OP(Listen);
}

void RebindButton::Listen() {
    for (engine::SceneObject* o = Object()->Parent(); o; o = o->Parent())
        if (auto* dialog = o->Get<OptionsDialog>()) return dialog->Listen(*this);
}

void RebindButton::Show(const std::string& text) {
    engine::Text* t = label.Get();
    if (!t) return;
    // 0 means not read yet; the size is taken before a prompt can change it.
    if (labelFontSize_ == 0) labelFontSize_ = t->fontSize;
    t->fontSize = labelFontSize_;
    t->text = text;
    t->translate = false;  // a key's or a button's name, as printed on it
}

void RebindButton::ShowPrompt(const std::string& text) {
    // Show must come first, since it saves and restores the normal size.
    Show(text);
    if (engine::Text* t = label.Get()) {
        t->fontSize = promptFontSize;
        t->translate = true;
    }
}

}  // namespace game
