#pragma once
#include <cstdint>
#include <string>

#include "engine/data/Project.h"
#include "engine/data/Reflect.h"

namespace game {

// A set of layers as the scene writes it: a bit mask, a layer name, or a list
// of layer names.
struct LayerMask {
    uint32_t value = 0;
    // The range test must come first: shifting by a negative count or by 32 or more is undefined.
    bool Contains(int layer) const { return layer >= 0 && layer < 32 && ((value >> layer) & 1u) != 0; }
};

}  // namespace game

template <>
struct engine::Codec<game::LayerMask> {
    static constexpr const char* kind = "layermask";
    static bool Read(const Json& j, game::LayerMask& out, LoadContext&, std::string& err);
    static void Write(const game::LayerMask& v, Json& out);
};
