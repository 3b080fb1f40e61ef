#include "WideFields.h"

// Component files include the registration header alone; it must not bring
// the whole JSON library into each of them.
#ifdef INCLUDE_NLOHMANN_JSON_HPP_
#error "engine/data/Reflect.h pulls in <nlohmann/json.hpp>; it should need only <nlohmann/json_fwd.hpp>"
#endif

HILT_REGISTER(coretest::WideFields, engine::Behaviour) {
    t.HILT_FIELD(big)
        .HILT_FIELD(huge)
        .HILT_FIELD(shortish)
        .HILT_FIELD(precise)
        .HILT_FIELD(grid)
        .HILT_FIELD(probes)
        .HILT_FIELD(bindings)
        .HILT_FIELD(sounds)
        .HILT_OP(Scale)
        .HILT_OP(Light)
        .HILT_OP(Name)
        .HILT_OP(Count);
}
