#pragma once
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace engine {

// A custom class of a Tiled project, as a level designer picks it for an
// object: one member per settable "Component.field".
struct TiledClassMember {
    std::string name;  // "Component.field"
    std::string type;  // a Tiled property type
    nlohmann::json value;
};
struct TiledClass {
    std::string name;
    std::vector<TiledClassMember> members;
};

// The templates a level may place: those directly in content/templates
// (its folders hold the effects and UI the game spawns itself), by name.
std::vector<std::string> PlaceableTemplates();

// The template's class: the fields of every component on its root, typed as
// Tiled types them and valued as a placed copy starts out. Read from the
// registry on a copy of the template built, inactive, in a scratch world.
bool DescribeTemplateClass(const std::string& templateName, TiledClass& out, std::string& error);

// A command Tiled runs on the open map (its %mapfile and %projectpath filled in).
struct TiledCommand {
    std::string name, executable, arguments, workingDirectory;
};
// Play the open map with reloading, check it, check it and play its script.
std::vector<TiledCommand> GameCommands();

// A .tiled-project showing the folder it is in, with these classes and a
// StartHere class, the game's commands, and the Tiled 1.8 object-types file
// (relative to the project) named when one is given.
std::string WriteTiledProject(const std::vector<TiledClass>& classes,
                              const std::string& objectTypesFile = "");
// The same classes as Tiled 1.8's object types (objecttypes.xml), whose
// objects list each member with its default.
std::string WriteTiledObjectTypes(const std::vector<TiledClass>& classes);

}  // namespace engine
