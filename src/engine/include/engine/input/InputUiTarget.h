#pragma once
#include <functional>
#include <string>

#include "engine/core/Math.h"

namespace engine {

// Where the input module sends fingers and finds on-screen buttons. The real
// one is the UI (UiEvents); tests may put a recorder of calls in its place.
struct InputUiTarget {
    std::function<void(int finger, Vec2 canvas)> down, move, up;
    // The centre of the active element answering to a virtual button / named so.
    std::function<bool(const std::string& button, Vec2& centre)> findButton;
    std::function<bool(const std::string& name, Vec2& centre)> findNamed;
    std::function<void()> cancelAll;

    static InputUiTarget Ui();
};

}  // namespace engine
