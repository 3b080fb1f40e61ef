#pragma once
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/tiled/TiledProperty.h"

namespace engine {

// Reads typed fields from Tiled JSON, failing with a message that names the
// file and where in it ("level-03.tmj: layer 'Ground': 'width' must be ...").
// Documents read from XML carry each element's line (kLineKey), and the
// message names it after the file: "level-03.tmx:12: layer 'Ground': ...".
class TiledJsonReader {
public:
    struct Failure : std::runtime_error {
        using std::runtime_error::runtime_error;
    };

    static constexpr const char* kLineKey = "\x01line";
    // The source line a node read from XML carries; 0 for JSON.
    static int LineOf(const nlohmann::json& node);

    // Keeps a step of the location ("layer 'Ground'") for as long as it lives.
    // A step may be empty, to give only a line; a file step starts the lines
    // of another file.
    class Scope {
    public:
        Scope(TiledJsonReader& r, std::string where, int line = 0, bool file = false) : reader(r) {
            reader.where.push_back({std::move(where), line, file});
        }
        Scope(TiledJsonReader& r, std::string where, const nlohmann::json& node)
            : Scope(r, std::move(where), LineOf(node)) {}
        ~Scope() { reader.where.pop_back(); }
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        TiledJsonReader& reader;
    };

    explicit TiledJsonReader(std::string file) : file(std::move(file)) {}

    [[noreturn]] void Fail(const std::string& what) const;
    std::string Location() const;

    static const char* TypeName(const nlohmann::json& v);
    const nlohmann::json* Find(const nlohmann::json& obj, const char* key) const;

    int Int(const nlohmann::json& obj, const char* key, int fallback) const;
    int RequiredInt(const nlohmann::json& obj, const char* key) const;
    float Float(const nlohmann::json& obj, const char* key, float fallback) const;
    bool Bool(const nlohmann::json& obj, const char* key, bool fallback) const;
    std::string String(const nlohmann::json& obj, const char* key, const std::string& fallback = {}) const;
    // Null when absent; fails when present with another type.
    const nlohmann::json* Array(const nlohmann::json& obj, const char* key) const;
    const nlohmann::json& RequiredArray(const nlohmann::json& obj, const char* key) const;
    void RequireObject(const nlohmann::json& v, const std::string& what) const;
    // The owner's "properties" list, each value checked against its type.
    std::vector<TiledProperty> Properties(const nlohmann::json& owner);

    // A whole number that fits 32 bits (Tiled ints, ids, gids).
    static bool AsInt64(const nlohmann::json& v, int64_t& out);

private:
    struct Step {
        std::string text;
        int line = 0;
        bool file = false;
    };
    std::string file;
    std::vector<Step> where;
};

}  // namespace engine
