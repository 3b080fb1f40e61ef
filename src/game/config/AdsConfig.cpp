/*
 * Parses the ads configuration text into lists of ids and one optional string. Every member may be
 * missing, and unknown members are ignored, but a known member of the wrong type fails the whole
 * read. Results collect in a local object that replaces the caller's only at the end.
 */
#include "game/config/AdsConfig.h"

#include <nlohmann/json.hpp>

namespace game {

namespace {

// Appends straight to out, so a failure can leave part of a list behind; FromJson passes lists of
// its local object, which it then drops. A missing member is success with nothing added, while an
// explicit null is present and fails as not an array.
bool ReadList(const nlohmann::json& j, const char* member, std::vector<std::string>& out,
              std::string& error) {
    auto it = j.find(member);
    if (it == j.end()) return true;
    if (!it->is_array()) {
        error =
            std::string("ads_config: \"") + member + "\" is " + it->type_name() + ", not an array of strings";
        return false;
    }
    for (const auto& id : *it) {
        if (!id.is_string()) {
            error =
                std::string("ads_config: \"") + member + "\" holds " + id.type_name() + ", not only strings";
            return false;
        }
        out.push_back(id.get<std::string>());
    }
    return true;
}

}  // namespace

bool AdsConfig::FromJson(const std::string& text, AdsConfig& out, std::string& error) {
    // The last argument turns parse exceptions off, so bad text comes back as a discarded value.
    nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded()) {
        error = "ads_config: not valid JSON (or not UTF-8)";
        return false;
    }
    if (!j.is_object()) {
        error = std::string("ads_config: the value is ") + j.type_name() + ", not a JSON object";
        return false;
    }
    AdsConfig read;
    if (!ReadList(j, "video", read.video, error) || !ReadList(j, "videox2", read.videox2, error) ||
        !ReadList(j, "popupOpen", read.popupOpen, error) || !ReadList(j, "popup", read.popup, error) ||
        !ReadList(j, "popupExit", read.popupExit, error))
        return false;
    if (auto it = j.find("videoWinlose"); it != j.end()) {
        if (!it->is_string()) {
            error = std::string("ads_config: \"videoWinlose\" is ") + it->type_name() + ", not a string";
            return false;
        }
        read.videoWinlose = it->get<std::string>();
    }
    out = std::move(read);
    return true;
}

}  // namespace game
