#pragma once

namespace kit {

enum class AnimatorParameterType { Float, Bool, Trigger };

}  // namespace kit
