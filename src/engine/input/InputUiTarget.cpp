#include "engine/input/InputUiTarget.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/UiEvents.h"
#include "engine/ui/UiRect.h"

namespace engine {

namespace {
bool Centre(SceneObject* o, Vec2& centre) {
    const UiRect* rect = o ? o->Get<UiRect>() : nullptr;
    if (!rect) return false;
    centre = rect->CanvasRect().Center();
    return true;
}
}  // namespace

InputUiTarget InputUiTarget::Ui() {
    InputUiTarget t;
    t.down = &UiEvents::PointerDown;
    t.move = &UiEvents::PointerMove;
    t.up = &UiEvents::PointerUp;
    t.findButton = [](const std::string& button, Vec2& centre) {
        return Centre(UiEvents::FindByInputButton(button), centre);
    };
    t.findNamed = [](const std::string& name, Vec2& centre) {
        return Centre(UiEvents::FindByName(name), centre);
    };
    t.cancelAll = &UiEvents::CancelAll;
    return t;
}

}  // namespace engine
