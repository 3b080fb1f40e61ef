/*
 * Reads a Tiled map from a file or from text, turning the parser's exceptions into a false return
 * with a message.
 */
#include "engine/tiled/TiledLoader.h"

#include <filesystem>
#include <new>

#include "engine/tiled/TiledMapParser.h"

namespace engine {

bool ParseTiledMap(const std::string& jsonText, const std::string& pathForMessages,
                   const std::string& baseDir, TiledMap& out, std::string& error) {
    try {
        TiledMapParser parser(pathForMessages, baseDir);
        TiledMap map = parser.Parse(jsonText);
        map.path = pathForMessages;
        // Assigned only after parsing succeeds, so a failed parse leaves out as it was.
        out = std::move(map);
        return true;
    } catch (const TiledJsonReader::Failure& f) {
        // This text is used as it stands; the handlers below add the path.
        error = f.what();
    } catch (const std::bad_alloc&) {
        error = pathForMessages + ": out of memory while reading the map";
    } catch (const std::exception& e) {
        error = pathForMessages + ": " + e.what();
    }
    return false;
}

bool LoadTiledMap(const std::string& path, TiledMap& out, std::string& error) {
    std::string text;
    if (!TiledMapParser::ReadFile(path, text, error)) {
        error = path + ": " + error;
        return false;
    }
    std::string baseDir = std::filesystem::path(path).parent_path().string();
    return ParseTiledMap(text, path, baseDir, out, error);
}

}  // namespace engine
