/*
 * Turns the layers written in scene data into one 32-bit mask, one bit per layer index, that game
 * code tests with Contains.
 */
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
    static bool Read(const Json& j, game::LayerMask& out, LoadContext&, std::string& err) {
        if (j.is_number_integer()) {
            // The cast wraps, so -1 sets all 32 bits.
            out.value = static_cast<uint32_t>(j.get<long long>());
            return true;
        }
        // Collected apart from `out`, so a bad name leaves `out` unchanged; an empty list gives 0.
        uint32_t mask = 0;
        auto add = [&](const Json& name) {
            if (!name.is_string()) return err = "expected a layer name", false;
            int i = Project::Get().LayerIndex(name.get<std::string>());
            if (i < 0) return err = "no layer named '" + name.get<std::string>() + "'", false;
            // Index 3 adds 8; a repeated name changes nothing.
            mask |= 1u << i;
            return true;
        };
        if (j.is_string()) {
            if (!add(j)) return false;
        } else if (j.is_array()) {
            for (const Json& n : j)
                if (!add(n)) return false;
        } else {
            return err = "expected a layer mask, a layer name or a list of names", false;
        }
        out.value = mask;
        return true;
    }
    // Names are not kept: a mask read from them is written as a number.
    static Json Write(const game::LayerMask& v) { return v.value; }
};
