#pragma once
#include <memory>
#include <nlohmann/json_fwd.hpp>

namespace engine {

// A JSON value held by a struct that many files copy (a UI binding's
// argument): copying or destroying it compiles no JSON code in those files.
class StoredJson {
public:
    StoredJson();
    StoredJson(const nlohmann::json& value);
    StoredJson(const StoredJson& other);
    StoredJson(StoredJson&& other) noexcept;
    StoredJson& operator=(const StoredJson& other);
    StoredJson& operator=(StoredJson&& other) noexcept;
    ~StoredJson();

    // Null when nothing is held.
    const nlohmann::json& Get() const;
    bool IsNull() const;

private:
    std::unique_ptr<nlohmann::json> value_;
};

}  // namespace engine
