#include "game/config/DialogUpdate.h"

#include "engine/app/AppServices.h"
#include "engine/data/Reflect.h"
#include "engine/prefs/Prefs.h"
#include "game/state/UtilsLocal.h"
#include "game/ui/DialogManager.h"

namespace game {

// The link service refuses anything but http and https, with a log line.
void DialogUpdate::ButtonUpdate() {
    engine::AppServices::OpenUrl(engine::Prefs::Global().GetString(UtilsLocal::LINKSTORE));
    if (auto* dialog = Object()->Get<DialogManager>()) dialog->ExitDialog();
}

void DialogUpdate::ButtonNo() {
    isFirstTime = true;
}

HILT_REGISTER(DialogUpdate, engine::Behaviour) {
    t.HILT_OP(ButtonUpdate).HILT_OP(ButtonNo);
}

}  // namespace game
