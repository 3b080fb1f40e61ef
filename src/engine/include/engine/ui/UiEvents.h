#pragma once
#include <string>

#include "engine/core/Math.h"

namespace engine {

class SceneObject;

// Where the input module sends fingers, in canvas coordinates. Each finger is tracked on its own.
class UiEvents {
public:
    static void PointerDown(int finger, Vec2 canvasPos);
    static void PointerMove(int finger, Vec2 canvasPos);
    static void PointerUp(int finger, Vec2 canvasPos);
    // Topmost active, raycast-target UI element under the point, or null.
    static SceneObject* HitTest(Vec2 canvasPos);
    // What a finger going down here would press: the hit element or its nearest ancestor that listens.
    static SceneObject* PressTarget(Vec2 canvasPos);
    // The active element whose UiRect::inputButton is `button` (topmost first), or null.
    static SceneObject* FindByInputButton(const std::string& button);
    // An active UI object by name, or null.
    static SceneObject* FindByName(const std::string& name);
    static void CancelAll();  // releases every finger
};

}  // namespace engine
