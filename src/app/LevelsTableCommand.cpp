/*
 * Builds a Markdown table of the shipped levels and prints it or puts it into a file. BuildRows
 * makes a row for each level from its map and input script, and the jitter record supplies the win
 * rates. All of this is read before any output, so a level or record that cannot be read leaves
 * the target file untouched.
 */
#include "app/LevelsTableCommand.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>

#include "app/GameApp.h"
#include "app/LevelPlayCheck.h"
#include "app/LevelTable.h"
#include "app/Modules.h"
#include "engine/data/FileWrite.h"
#include "engine/data/Project.h"
#include "engine/data/Resources.h"
#include "engine/input/InputScript.h"
#include "engine/log/Log.h"
#include "engine/tiled/TiledLoader.h"
#include "engine/tiled/TiledMap.h"

namespace app {

namespace fs = std::filesystem;

namespace {

// Stops at the first level that fails, with the reason in error. Rows added before that stay in
// the list, so the caller must not use them after false.
bool BuildRows(std::vector<LevelSummaryRow>& rows, std::string& error) {
    for (const LevelToPlay& level : ShippedLevelsToPlay()) {
        engine::TiledMap map;
        if (!engine::LoadTiledMap(level.map, map, error)) return false;
        // Stays at -1 for a level that has no script, which marks the duration as unknown. A
        // script that exists but does not load is an error instead.
        double seconds = -1;
        std::error_code ec;
        if (fs::exists(level.script, ec)) {
            engine::InputScript script;
            if (!engine::InputScript::Load(level.script, engine::Project::Get().inputActions, script, error))
                return false;
            seconds = ScriptDuration(script, GameApp::kFrameSeconds);
        }
        rows.push_back(SummariseLevel(level.scene, map, seconds));
    }
    return true;
}

// Through a file beside it, so a failed write leaves the old one whole.
bool WriteWhole(const std::string& path, const std::string& text, std::string& error) {
    if (engine::WriteFileReplacing(path, text, error)) return true;
    error = "cannot write '" + path + "': " + error;
    return false;
}

}  // namespace

int RunLevelsTableCommand(const Options& options) {
    engine::Log::SetQuiet(true);
    engine::LoadReport report;
    if (!engine::Project::Get().Load(engine::Resources::ContentPath("project.json"), report)) {
        for (const auto& e : report.errors) std::cerr << "hilt: " << e << "\n";
        return 1;
    }
    std::vector<LevelSummaryRow> rows;
    std::string error;
    if (!BuildRows(rows, error)) {
        std::cerr << "hilt: levels table: " << error << "\n";
        return 1;
    }
    JitterRecord jitter;
    // A missing record passes as an empty one, so this stops only on a file that cannot be read or
    // parsed.
    if (!ReadJitterRecord(engine::Resources::ContentPath(kJitterRecordFile), jitter, error)) {
        std::cerr << "hilt: levels table: " << error << "\n";
        return 1;
    }
    const std::string table = LevelTableMarkdown(rows, jitter);
    const std::string& out = options.tableOut;
    if (out.empty()) {
        std::cout << table;
        return 0;
    }
    // Starts as the bare table, which is what a new file receives. For a file that exists, the
    // text is replaced by its contents, and the table then goes between the two marker lines.
    std::string text = table;
    std::error_code ec;
    if (fs::exists(out, ec)) {
        if (!engine::Resources::ReadTextFile(out, text, error)) {
            std::cerr << "hilt: levels table: " << error << "\n";
            return 1;
        }
        if (!ReplaceLevelTable(text, table)) {
            std::cerr << "hilt: levels table: " << out << " has no place for the table (a line \""
                      << kTableBegin << "\" and, after it, \"" << kTableEnd << "\"); left as it was\n";
            return 1;
        }
    }
    if (!WriteWhole(out, text, error)) {
        std::cerr << "hilt: levels table: " << error << "\n";
        return 1;
    }
    std::cout << "wrote the table of " << rows.size() << " levels to " << out << "\n";
    return 0;
}

}  // namespace app
