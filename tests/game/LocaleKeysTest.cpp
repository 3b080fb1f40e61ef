// Every text the game shows has its entry in every language's table: the
// keys are gathered from what the game really shows (the Text, sign and
// dialogue fields of every template, scene and level, the texts the code marks
// with UiText and FillIn, the action names the options list), so a text added
// or reworded anywhere fails here until each language has it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include "engine/data/Project.h"
#include "engine/locale/Language.h"
#include "engine/locale/StringTable.h"
#include "game/ui/BindingLabels.h"

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

// Gathers the texts the game shows from its content files and C++ sources, then compares them with
// the string table of each translated language in both directions. ShownTexts runs the collectors
// into one map from a text to the place it was found; two of them walk JSON trees, one searches
// source code. The fixture loads the table of one language per run. One test looks for texts
// without an entry, the other for entries without a text and for slots that differ.
const fs::path kRoot = HILT_SOURCE_DIR;

std::string ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// A text with a letter in it, or with a slot; "100" and "-" are shown as they are.
bool NeedsTranslation(const std::string& text) {
    // Checked before the letters because a slot may be a bare number: "{0}/{1}" has no letter in
    // it but still needs an entry.
    if (std::regex_search(text, std::regex(R"(\{[A-Za-z0-9_]+\})"))) return true;
    for (char c : text)
        if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')) return true;
    return false;
}

// Where each key was first seen, for the failure message.
using Keys = std::map<std::string, std::string>;

// emplace leaves an existing entry alone, so a text used in several places is kept once, with the
// first place it was seen.
void Add(Keys& keys, const std::string& text, const std::string& where) {
    if (NeedsTranslation(text)) keys.emplace(text, where);
}

// Visits every value in the tree, so components are found at any depth, in child objects as well
// as at the top.
void FromObjects(const Json& node, const std::string& where, Keys& keys) {
    if (node.is_array()) {
        for (const Json& n : node) FromObjects(n, where, keys);
        return;
    }
    // A file that does not parse arrives here as a discarded value, neither array nor object, and
    // adds no keys.
    if (!node.is_object()) return;
    if (auto comps = node.find("components"); comps != node.end() && comps->is_array())
        for (const Json& c : *comps) {
            if (!c.is_object()) continue;
            const std::string type = c.value("type", "");
            // A missing "translate" counts as true; only a Text that sets it to false is left out.
            if (type == "Text" && c.value("translate", true) && c.contains("text") && c["text"].is_string())
                Add(keys, c["text"], where);
            if (type == "SignText" && c.contains("message") && c["message"].is_string())
                Add(keys, c["message"], where);
            if (type == "DialogueZoneCustom" && c.contains("Dialogue") && c["Dialogue"].is_array())
                for (const Json& line : c["Dialogue"])
                    if (line.is_string()) Add(keys, line, where);
        }
    for (const auto& [name, value] : node.items()) FromObjects(value, where, keys);
}

// Level files hold component fields as a flat list of properties named "Component.field", so the
// name alone tells which values are shown.
void FromLevel(const Json& node, const std::string& where, Keys& keys) {
    if (node.is_array()) {
        for (const Json& n : node) FromLevel(n, where, keys);
        return;
    }
    if (!node.is_object()) return;
    if (auto props = node.find("properties"); props != node.end() && props->is_array())
        for (const Json& p : *props) {
            if (!p.is_object() || !p.contains("value") || !p["value"].is_string()) continue;
            const std::string name = p.value("name", "");
            const std::string value = p["value"];
            if (name == "SignText.message" || name == "Text.text") Add(keys, value, where);
            if (name == "DialogueZoneCustom.Dialogue") {
                // The lines are stored as a string that itself holds a JSON array: the value
                // ["Hi", "Bye"] adds two keys. Text that is not valid JSON gives a discarded
                // value, which the array check skips.
                Json lines = Json::parse(value, nullptr, false);
                if (lines.is_array())
                    for (const Json& line : lines)
                        if (line.is_string()) Add(keys, line, where);
            }
        }
    for (const auto& [name, value] : node.items()) FromLevel(value, where, keys);
}

void FromSources(Keys& keys) {
    // Matches a string literal that directly follows the bracket, even on the next line. A
    // backslash is taken together with the character after it, so an escaped quote does not end
    // the text. A call that passes a variable is not matched.
    const std::regex marked(R"re(\b(?:UiText|FillIn)\(\s*"((?:[^"\\]|\\.)*)")re");
    for (const auto& entry : fs::recursive_directory_iterator(kRoot / "src")) {
        const std::string ext = entry.path().extension().string();
        if (ext != ".cpp" && ext != ".h") continue;
        const std::string code = ReadAll(entry.path());
        for (std::sregex_iterator it(code.begin(), code.end(), marked), end; it != end; ++it) {
            std::string text = (*it)[1];
            text = std::regex_replace(text, std::regex(R"(\\(["\\]))"), "$1");
            Add(keys, text, fs::relative(entry.path(), kRoot).string());
        }
    }
}

Keys ShownTexts() {
    Keys keys;
    for (const char* dir : {"content/templates", "content/scenes", "content/resources"})
        for (const auto& entry : fs::recursive_directory_iterator(kRoot / dir))
            if (entry.path().extension() == ".json")
                FromObjects(Json::parse(ReadAll(entry.path()), nullptr, false),
                            fs::relative(entry.path(), kRoot).string(), keys);
    // Looks in this folder only, while the folders above are searched with their subfolders.
    for (const auto& entry : fs::directory_iterator(kRoot / "content/levels"))
        if (entry.path().extension() == ".tmj")
            FromLevel(Json::parse(ReadAll(entry.path()), nullptr, false),
                      fs::relative(entry.path(), kRoot).string(), keys);
    FromSources(keys);
    // The options name every action on its row.
    Json project = Json::parse(ReadAll(kRoot / "content/project.json"), nullptr, false);
    // value() throws when project.json did not parse, so a broken file fails the tests instead of
    // quietly dropping the action names.
    for (const Json& action : project.value("inputActions", Json::array()))
        Add(keys, game::BindingLabels::Upper(action.value("name", "")), "content/project.json");
    return keys;
}

// Gives a set, so a translation may change the order of slots or repeat one, but may not lose, add
// or rename any.
std::set<std::string> Slots(const std::string& text) {
    std::set<std::string> slots;
    const std::regex slot(R"(\{[A-Za-z0-9_]+\})");
    for (std::sregex_iterator it(text.begin(), text.end(), slot), end; it != end; ++it)
        slots.insert(it->str());
    return slots;
}

class EveryLanguage : public ::testing::TestWithParam<std::string> {
protected:
    void SetUp() override {
        std::string error;
        // A fatal failure in SetUp keeps the test body from running, so the tests never work on a
        // table that failed to load.
        ASSERT_TRUE(table.Load((kRoot / "content/locales" / (GetParam() + ".json")).string(), error))
            << error;
    }
    engine::StringTable table;
};

TEST_P(EveryLanguage, HasEveryTextTheGameShows) {
    const Keys keys = ShownTexts();
    ASSERT_GT(keys.size(), 50u) << "the scan found next to nothing: it is looking in the wrong place";
    // Collected into one message, so a single run lists all the texts a language lacks.
    std::string missing;
    for (const auto& [text, where] : keys)
        if (!table.Find(text)) missing += "\n  \"" + text + "\" (" + where + ")";
    EXPECT_TRUE(missing.empty()) << GetParam() << " lacks:" << missing;
}

TEST_P(EveryLanguage, KeepsEverySlotAndNothingStale) {
    const Keys keys = ShownTexts();
    for (const std::string& key : table.Keys()) {
        EXPECT_TRUE(keys.count(key))
            << GetParam() << ": \"" << key
            << "\" is no longer shown anywhere (reworded? then translate the new text)";
        // The key is the shown text itself, so its own slots are the ones to expect.
        EXPECT_EQ(Slots(*table.Find(key)), Slots(key)) << GetParam() << ": \"" << key << "\"";
    }
}

std::vector<std::string> Translated() {
    std::vector<std::string> codes;
    for (const engine::Language& l : engine::Languages())
        if (l.code != engine::English().code) codes.push_back(l.code);
    return codes;
}

// GoogleTest allows only letters, digits and underscores in these names, so a code such as pt-BR
// has to become pt_BR.
INSTANTIATE_TEST_SUITE_P(Locales, EveryLanguage, ::testing::ValuesIn(Translated()), [](const auto& info) {
    std::string name = info.param;
    for (char& c : name)
        if (c == '-') c = '_';
    return name;
});

}  // namespace
