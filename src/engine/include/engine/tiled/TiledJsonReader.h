#pragma once
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/tiled/TiledProperty.h"

namespace engine {

// Reads typed fields from Tiled JSON, failing with a message that names the
// file and where in it ("level-03.tmj: layer 'Ground': 'width' must be ...").
class TiledJsonReader {
public:
    struct Failure : std::runtime_error {
        using std::runtime_error::runtime_error;
    };

    // Keeps a step of the location ("layer 'Ground'") for as long as it lives.
    class Scope {
    public:
        Scope(TiledJsonReader& r, std::string where) : reader(r) { reader.where.push_back(std::move(where)); }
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
    std::string file;
    std::vector<std::string> where;
};

}  // namespace engine
