/*
 * Describes the game's templates as classes for the Tiled editor. PlaceableTemplates gives the
 * names, and DescribeTemplateClass builds one template in a scratch world and turns its
 * components' fields into members through ToMember. The resulting list goes to either writer, one
 * giving the XML object types and the other the JSON project. Both writers add the start class
 * themselves, so callers pass the list without it, and both return text and leave saving to the
 * caller.
 */
#include "engine/tiled/TiledProject.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <pugixml.hpp>
#include <set>
#include <sstream>

#include "engine/core/World.h"
#include "engine/data/Registry.h"
#include "engine/data/Resources.h"
#include "engine/data/SceneLoader.h"
#include "engine/data/Template.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"
#include "engine/tiled/TiledObject.h"

namespace engine {

using nlohmann::json;

namespace {

// The shortest text that reads back as the same float: fields are floats,
// and 0.32f written as a double would show as 0.31999999284744263.
std::string FloatText(double d) {
    float f = float(d);
    char buf[32];
    // Nine significant digits are enough to tell any two floats apart, so the last round gives an
    // exact text even if no shorter one did. 0.32f stops at the second round.
    for (int precision = 1; precision <= 9; ++precision) {
        std::snprintf(buf, sizeof buf, "%.*g", precision, double(f));
        if (std::strtof(buf, nullptr) == f) break;
    }
    return buf;
}

// Goes down through arrays and objects; integers, strings and booleans pass unchanged. A whole
// float comes back as a JSON integer, since 2.0 is written "2" and parsed again.
json Rounded(const json& v) {
    if (v.is_number_float()) return json::parse(FloatText(v.get<double>()));
    if (v.is_array() || v.is_object()) {
        json out = v;
        for (auto it = out.begin(); it != out.end(); ++it) *it = Rounded(*it);
        return out;
    }
    return v;
}

// Maps 0 to 1 onto 0 to 255, rounding to nearest: 0.5 gives 128. Values outside are clamped, and
// one that is not a number counts as 1.
int Channel(const json& v) {
    double c = v.is_number() ? v.get<double>() : 1.0;
    return int(std::clamp(c, 0.0, 1.0) * 255.0 + 0.5);
}

// Tiled puts alpha first, while the field holds it last: [1, 0.5, 0] gives "#ffff8000", alpha
// being full when absent. Fewer than three channels give opaque white.
std::string ColorText(const json& v) {
    if (!v.is_array() || v.size() < 3) return "#ffffffff";
    char buf[16];
    std::snprintf(buf, sizeof buf, "#%02x%02x%02x%02x", v.size() > 3 ? Channel(v[3]) : 255, Channel(v[0]),
                  Channel(v[1]), Channel(v[2]));
    return buf;
}

// How the builder reads each kind of field back from a Tiled property.
bool ToMember(const FieldInfo& field, const json& value, TiledClassMember& out) {
    // Only the type and value of `out` are set here; the caller has already named the member.
    const std::string& kind = field.kind;
    if (kind == "bool" || kind == "int" || kind == "enum" || kind == "float") {
        out.type = kind == "enum" ? "int" : kind;
        out.value = value.is_null() ? json(0) : Rounded(value);
        // Null became 0 on the line above, which is no value for a bool, so it turns into false
        // here.
        if (kind == "bool" && !value.is_boolean()) out.value = false;
    } else if (kind == "string" || kind == "asset" || kind == "template") {
        out.type = "string";
        out.value = value.is_string() ? value : json("");
    } else if (kind == "color") {
        out.type = "color";
        out.value = ColorText(value);
    } else if (kind == "vec2" || kind == "vec3") {
        out.type = "string";
        std::string text;
        // The components are joined as text, so [1, 0.5] becomes "1, 0.5".
        for (const json& c : value)
            text += (text.empty() ? "" : ", ") + FloatText(c.is_number() ? c.get<double>() : 0);
        out.value = text;
    } else if (kind == "object" || kind == "component") {
        // A reference is to another object of the map, none by default.
        out.type = "object";
        out.value = 0;
    } else if (kind == "list") {
        out.type = "string";
        // The list travels as JSON text inside a string property.
        out.value = Rounded(value.is_array() ? value : json::array()).dump();
    } else {
        return false;  // UI bindings and the like have no Tiled form
    }
    return true;
}

}  // namespace

std::vector<std::string> PlaceableTemplates() {
    namespace fs = std::filesystem;
    std::vector<std::string> names;
    std::error_code ec;
    // With `ec` passed, a folder that cannot be opened gives an empty list instead of an
    // exception. Subfolders are not searched.
    for (const auto& entry : fs::directory_iterator(Resources::ContentPath("templates"), ec))
        if (entry.is_regular_file() && entry.path().extension() == ".json")
            names.push_back(entry.path().stem().string());
    // Directory order is unspecified; sorting keeps the result the same from run to run.
    std::sort(names.begin(), names.end());
    return names;
}

// The values come from built components and not from the template's JSON, so fields the template
// does not mention are described too. On failure `error` is set and `out` is left untouched.
bool DescribeTemplateClass(const std::string& templateName, TiledClass& out, std::string& error) {
    const Template* tpl = Resources::LoadTemplate(templateName);
    if (!tpl) {
        error = "no template named '" + templateName + "'";
        return false;
    }
    World scratch;
    LoadReport report;
    LoadContext ctx(scratch, tpl->file, report);
    SceneObject* root = SceneLoader::Build(json{{"template", templateName}}, ctx, nullptr);
    if (!root) {
        error = tpl->file + ": cannot be built";
        return false;
    }
    ctx.AddRoot(root);
    ctx.RunDeferred();
    root->SetActive(false);
    SceneLoader::Activate(scratch, ctx, {root});
    // Checked only after the deferred work and the activation, so that errors reported by those
    // steps count as well.
    if (!report.Ok()) {
        error = report.errors.front();
        return false;
    }

    out = TiledClass{templateName, {}};
    std::set<std::string> seen;
    for (const auto& c : root->Components()) {
        const TypeInfo* type = c->Type();
        // A property sets the first component of its type.
        if (!type || !seen.insert(type->name).second) continue;
        std::set<std::string> fields;
        // The walk goes from the component's own type up through its bases, so a field hides one
        // of the same name further up. The name is recorded before the getter is tested, so a
        // field without a getter hides it too.
        for (const TypeInfo* t = type; t; t = t->base)
            for (const FieldInfo& f : t->fields) {
                if (!fields.insert(f.name).second || !f.get) continue;
                // The prefix is the component's own type even for a field inherited from a base.
                TiledClassMember m{type->name + "." + f.name, "", nullptr};
                json value;
                f.get(*c, value);
                if (ToMember(f, value, m)) out.members.push_back(std::move(m));
            }
    }
    return true;
}

// Takes the list by value, so the caller's list does not gain the extra class.
std::vector<TiledClass> WithStartHere(std::vector<TiledClass> classes) {
    classes.push_back(TiledClass{kStartHereClass, {}});
    return classes;
}

// Tiled fills in the % names when it runs a command. The quotes keep a map path with spaces
// together as one argument.
std::vector<TiledCommand> GameCommands() {
    // %projectpath is the content folder; the game is built beside it.
    const std::string hilt = "%projectpath/../build/default/hilt";
    const std::string root = "%projectpath/..";
    return {{"Play this map (reloads on save)", hilt, "--level \"%mapfile\" --watch", root},
            {"Check this map", hilt, "levels check \"%mapfile\"", root},
            {"Check this map and play its script", hilt, "levels check --play \"%mapfile\"", root}};
}

std::string WriteTiledObjectTypes(const std::vector<TiledClass>& classes) {
    pugi::xml_document doc;
    pugi::xml_node decl = doc.append_child(pugi::node_declaration);
    decl.append_attribute("version") = "1.0";
    decl.append_attribute("encoding") = "UTF-8";
    pugi::xml_node root = doc.append_child("objecttypes");
    for (const TiledClass& c : WithStartHere(classes)) {
        pugi::xml_node type = root.append_child("objecttype");
        type.append_attribute("name") = c.name.c_str();
        type.append_attribute("color") = "#a0a0a4";
        for (const TiledClassMember& m : c.members) {
            pugi::xml_node prop = type.append_child("property");
            prop.append_attribute("name") = m.name.c_str();
            // Tiled 1.8's object types know no object references: an id.
            prop.append_attribute("type") = m.type == "object" ? "int" : m.type.c_str();
            // dump() would put quotes around a string, so strings are taken as they are; other
            // values become text such as true or 5.
            std::string text = m.value.is_string() ? m.value.get<std::string>() : m.value.dump();
            prop.append_attribute("default") = text.c_str();
        }
    }
    std::ostringstream out;
    doc.save(out, " ", pugi::format_default, pugi::encoding_utf8);
    return out.str();
}

std::string WriteTiledProject(const std::vector<TiledClass>& given, const std::string& objectTypesFile) {
    const std::vector<TiledClass> classes = WithStartHere(given);
    json types = json::array();
    // Ids count up from 1 in list order, so they change when the order of the classes does.
    int id = 0;
    for (const TiledClass& c : classes) {
        json members = json::array();
        // The type "object" is kept here, where the XML writer has to fall back to "int".
        for (const TiledClassMember& m : c.members)
            members.push_back({{"name", m.name}, {"type", m.type}, {"value", m.value}});
        types.push_back({{"id", ++id},
                         {"name", c.name},
                         {"type", "class"},
                         {"useAs", {"object"}},
                         {"color", "#ffa0a0a4"},
                         {"drawFill", true},
                         {"members", std::move(members)}});
    }
    json commands = json::array();
    for (const TiledCommand& c : GameCommands())
        commands.push_back({{"arguments", c.arguments},
                            {"command", c.executable},
                            {"executable", c.executable},
                            {"enabled", true},
                            {"name", c.name},
                            {"saveBeforeExecute", true},
                            {"shortcut", ""},
                            {"showOutput", true},
                            {"workingDirectory", c.workingDirectory}});
    // A single value in braces, as in folders, becomes a JSON array of one. The keys of a json
    // object are sorted, so the same classes give the same text each time.
    json project = {{"automappingRulesFile", ""},         {"commands", std::move(commands)},
                    {"extensionsPath", "extensions"},     {"folders", {"."}},
                    {"objectTypesFile", objectTypesFile}, {"propertyTypes", std::move(types)}};
    return project.dump(4) + "\n";
}

}  // namespace engine
