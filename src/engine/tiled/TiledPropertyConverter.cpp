/*
 * Turns Tiled property values into the JSON that the engine's fields take. AddObject has to be
 * called for the map's objects before Convert, which resolves an object reference to a path
 * through the two maps filled there. Convert goes by the property's Tiled type first and by the
 * field's kind after that, and passes on unchanged whatever needs no treatment.
 */
#include "engine/tiled/TiledPropertyConverter.h"

#include "engine/data/JsonText.h"

namespace engine {

using nlohmann::json;

void TiledPropertyConverter::AddObject(int id, const std::string& path) {
    auto [it, added] = pathById_.emplace(id, path);
    if (!added) it->second.clear();  // a repeated id points nowhere for sure
    // Counted for a repeated id too, because the object still occupies the path. Convert refuses a
    // path with a count above 1, as it would not say which object is meant.
    ++pathUses_[path];
}

namespace {
bool WantsStructured(const std::string& kind) {
    return kind == "vec2" || kind == "vec3" || kind == "list" || kind == "binding";
}
}  // namespace

bool TiledPropertyConverter::Convert(const TiledProperty& p, const FieldInfo& field, json& out,
                                     std::string& error) const {
    if (p.type == "color") {
        Color c;
        if (!p.value.is_string() || !ParseTiledColor(p.value.get<std::string>(), c)) {
            error = "colour property holds " + ShortJson(p.value) + ", not \"#aarrggbb\"";
            return false;
        }
        out = json::array({c.r, c.g, c.b, c.a});
        return true;
    }
    if (p.type == "object") {
        // A value that is no integer becomes -1 and is turned down below like an unknown id. Id 0
        // is Tiled's way of saying no object, and gives null.
        int64_t id = p.value.is_number_integer() ? p.value.get<int64_t>() : -1;
        if (id == 0) {
            out = nullptr;
            return true;
        }
        auto it = pathById_.find(int(id));
        if (id < 0 || it == pathById_.end()) {
            error = "refers to object " + ShortJson(p.value) + ", which is not in the map";
            return false;
        }
        // An empty path is the mark AddObject leaves for an id it has met twice.
        if (it->second.empty()) {
            error = "refers to object " + std::to_string(id) + ", but two objects have that id";
            return false;
        }
        if (auto uses = pathUses_.find(it->second); uses != pathUses_.end() && uses->second > 1) {
            error = "refers to object " + std::to_string(id) + " at '" + it->second +
                    "', a path other objects share; give it a name of its own";
            return false;
        }
        out = it->second;
        return true;
    }
    // Tiled has no empty value but the empty text: for a template, none.
    if (field.kind == "template" && p.value == "") {
        out = nullptr;
        return true;
    }
    // Tiled holds these kinds as text. For vectors, "1, 2" is no JSON document by itself, so it is
    // tried again as "[1, 2]". Text that still does not parse goes out as the plain string,
    // without an error from here.
    if (p.value.is_string() && WantsStructured(field.kind)) {
        const std::string& text = p.value.get<std::string>();
        json parsed;
        std::string ignored;
        bool ok = ParseJsonText(text, parsed, ignored);
        if (!ok && (field.kind == "vec2" || field.kind == "vec3"))
            ok = ParseJsonText("[" + text + "]", parsed, ignored);
        out = ok ? parsed : p.value;
        return true;
    }
    out = p.value;
    return true;
}

}  // namespace engine
