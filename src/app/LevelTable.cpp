/*
 * Builds a Markdown table of levels and puts it into a longer text. SummariseLevel turns one map
 * into a row, sorting its placed objects into counts by what KindOfTemplate finds in their
 * templates. LevelTableMarkdown prints the rows, looking up win rates in the jitter record by
 * level name, and ReplaceLevelTable swaps the result for the old table. The printed table carries
 * its own begin and end markers, so the next replacement can find it again.
 */
#include "app/LevelTable.h"

#include <cmath>
#include <cstdio>
#include <iterator>
#include <nlohmann/json.hpp>

#include "engine/data/Resources.h"
#include "engine/data/Template.h"
#include "engine/tiled/TiledMap.h"
#include "game/ui/LevelTheme.h"

namespace app {

namespace {

using nlohmann::json;

// Searches the node and then its children to any depth. Missing or wrongly typed lists count as
// empty.
bool HasComponent(const json& node, const std::string& type) {
    if (node.contains("components") && node["components"].is_array())
        for (const json& c : node["components"])
            if (c.is_object() && c.value("type", "") == type) return true;
    if (node.contains("children") && node["children"].is_array())
        for (const json& child : node["children"])
            if (HasComponent(child, type)) return true;
    return false;
}

bool AnyComponent(const json& node, std::initializer_list<const char*> types) {
    for (const char* t : types)
        if (HasComponent(node, t)) return true;
    return false;
}

// Names come out in the map's sorted order, and a count of one is left off: Bat 1 and Saw 3 give
// "Bat, Saw ×3".
std::string Counted(const std::map<std::string, int>& counts) {
    if (counts.empty()) return "–";
    std::string out;
    for (const auto& [name, n] : counts)
        out += (out.empty() ? "" : ", ") + name + (n > 1 ? " ×" + std::to_string(n) : "");
    return out;
}

// One table cell: a '|' or a line break in a map's text would split the row.
std::string Cell(const std::string& text) {
    if (text.empty()) return "–";
    std::string out;
    for (char c : text) {
        if (c == '|')
            out += "\\|";
        else if (c == '\n' || c == '\r')
            out += ' ';
        else
            out += c;
    }
    return out;
}

std::string Length(double seconds) {
    if (seconds < 0) return "no script";
    // Rounded to whole seconds before the split, so 59.6 gives "1:00" and not "0:60".
    const long s = std::lround(seconds);
    char buf[32];
    std::snprintf(buf, sizeof buf, "%ld:%02ld", s / 60, s % 60);
    return buf;
}

}  // namespace

// The first test that matches decides, so an object tagged Enemy that also holds a star counts as
// an enemy. None keeps it out of the table, which is also the outcome for a template that cannot
// be loaded.
PlacedKind KindOfTemplate(const std::string& templateName) {
    const engine::Template* t = engine::Resources::LoadTemplate(templateName);
    if (!t || !t->root.is_object()) return PlacedKind::None;
    const json& root = t->root;
    const std::string tag = root.value("tag", "");
    // Dropped first, or a collider on one of these would have it listed as a mechanic.
    if (tag == "Player" || tag == "LevelBounds" || templateName == "Goal") return PlacedKind::None;
    if (tag == "Enemy") return PlacedKind::Enemy;
    if (HasComponent(root, "StarItem")) return PlacedKind::Star;
    if (AnyComponent(root, {"Coin", "SwordItem", "ShieldItem", "MargnetItem", "TimeModifier", "DoorKey"}))
        return PlacedKind::Pickup;
    // Whatever is left counts as a mechanic if it has a box or circle collider anywhere in its
    // tree; the rest is left out.
    if (!AnyComponent(root, {"BoxCollider", "CircleCollider"})) return PlacedKind::None;
    return PlacedKind::Mechanic;
}

// A negative scriptSeconds stands for a level without a script, and Length prints it that way.
LevelSummaryRow SummariseLevel(const std::string& level, const engine::TiledMap& map, double scriptSeconds) {
    LevelSummaryRow row;
    row.level = level;
    std::string warning;
    row.theme = game::LevelTheme::OfMap(map, warning).name;
    if (!warning.empty()) row.theme += " (unknown theme)";
    // An idea that is missing or not a string leaves the field empty, which Cell shows as a dash.
    if (const engine::TiledProperty* idea = engine::FindTiledProperty(map.properties, "idea");
        idea && idea->value.is_string())
        row.idea = idea->value.get<std::string>();
    row.seconds = scriptSeconds;
    std::map<std::string, PlacedKind> kinds;
    for (const engine::TiledLayer& layer : map.layers)
        for (const engine::TiledObject& o : layer.objects) {
            if (o.templateName.empty()) continue;
            // Each template is looked up once per map: 200 objects of one template cost one
            // KindOfTemplate call.
            auto [it, added] = kinds.try_emplace(o.templateName, PlacedKind::None);
            if (added) it->second = KindOfTemplate(o.templateName);
            switch (it->second) {
                case PlacedKind::Enemy:
                    ++row.enemies[o.templateName];
                    break;
                case PlacedKind::Star:
                    ++row.stars;
                    break;
                case PlacedKind::Pickup:
                    ++row.pickups[o.templateName];
                    break;
                case PlacedKind::Mechanic:
                    ++row.mechanics[o.templateName];
                    break;
                case PlacedKind::None:
                    break;
            }
        }
    return row;
}

// The header, the separator and each row loop over the same list of jitter values, so their column
// counts agree. A fixed column added to one has to be added to all three.
std::string LevelTableMarkdown(const std::vector<LevelSummaryRow>& rows, const JitterRecord& jitter) {
    std::string out = std::string(kTableBegin) + "\n\n";
    out += "| level | theme | idea | length |";
    for (double s : kTableJitterSeconds) out += " won at ±" + JitterThresholdKey(s) + " s |";
    out += " enemies | mechanics and traps | pickups | stars |\n";
    out += "|---|---|---|---|";
    for (size_t i = 0; i < std::size(kTableJitterSeconds); ++i) out += "---|";
    out += "---|---|---|---|\n";
    for (const LevelSummaryRow& r : rows) {
        out += "| " + r.level + " | " + r.theme + " | " + Cell(r.idea) + " | " + Length(r.seconds) + " |";
        for (double s : kTableJitterSeconds) out += " " + JitterRate(jitter, r.level, s) + " |";
        out += " " + Counted(r.enemies) + " | " + Counted(r.mechanics) + " | " + Counted(r.pickups) + " | " +
               std::to_string(r.stars) + " |\n";
    }
    out += "\n" + std::string(kTableEnd) + "\n";
    return out;
}

// Needs both markers; if either is missing, the text stays unchanged and the result is false.
bool ReplaceLevelTable(std::string& text, const std::string& table) {
    const size_t begin = text.find(kTableBegin);
    if (begin == std::string::npos) return false;
    // Searched from the begin marker on, so an end marker earlier in the text is ignored.
    size_t end = text.find(kTableEnd, begin);
    if (end == std::string::npos) return false;
    end += std::string(kTableEnd).size();
    // The new table ends with its own line break; leaving the old one in place would add a blank
    // line with every replacement.
    if (end < text.size() && text[end] == '\n') ++end;
    text.replace(begin, end - begin, table);
    return true;
}

}  // namespace app
