/*
 * Reads a layer mask from JSON as a number, a layer name or a list of names, and writes it back as
 * a number.
 */
#include "game/player/LayerMask.h"

#include <nlohmann/json.hpp>

#include "engine/data/Project.h"

bool engine::Codec<game::LayerMask>::Read(const Json& j, game::LayerMask& out, LoadContext&,
                                          std::string& err) {
    if (j.is_number_integer()) {
        out.value = static_cast<uint32_t>(j.get<long long>());
        return true;
    }
    // Bits gather in a local mask, so an unknown name leaves the output untouched. Layers 3 and 5
    // give 8 | 32 = 40; an empty list gives 0.
    uint32_t mask = 0;
    auto add = [&](const Json& name) {
        if (!name.is_string()) return err = "expected a layer name", false;
        int i = Project::Get().LayerIndex(name.get<std::string>());
        if (i < 0) return err = "no layer named '" + name.get<std::string>() + "'", false;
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

void engine::Codec<game::LayerMask>::Write(const game::LayerMask& v, Json& out) {
    out = v.value;
}
