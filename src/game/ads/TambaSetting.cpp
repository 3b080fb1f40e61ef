/*
 * Holds ad settings and fills them in two ways: by copying id lists from an already read
 * AdsConfig, or by parsing a JSON asset. Load reads the file and hands its text to FromJson, which
 * checks each member's type through the small readers above it. Parsing is strict and works on a
 * local copy, so the caller's object changes only when the whole asset is accepted.
 */
#include "game/ads/TambaSetting.h"

#include <nlohmann/json.hpp>

#include "engine/data/FileRead.h"
#include "engine/data/JsonText.h"
#include "game/config/AdsConfig.h"

namespace game {

namespace {

using Json = nlohmann::json;

// 256 shifted left by 10 is 262144 bytes, the limit Load passes to the file reader.
constexpr size_t kMaxAssetBytes = size_t(256) << 10;

struct PositionName {
    const char* name;
    services::AdPosition position;
};
// The names are matched exactly, so "topLeft" is accepted and "TopLeft" is not. FromJson repeats
// this list in its error text, so a new position has to be added in both places.
constexpr PositionName kPositions[] = {
    {"top", services::AdPosition::Top},
    {"bottom", services::AdPosition::Bottom},
    {"topLeft", services::AdPosition::TopLeft},
    {"topRight", services::AdPosition::TopRight},
    {"bottomLeft", services::AdPosition::BottomLeft},
    {"bottomRight", services::AdPosition::BottomRight},
    {"center", services::AdPosition::Center},
};

// On a wrong type the comma expression stores the message and then yields false; out is left as it
// was.
bool ReadText(const Json& j, const std::string& key, std::string& out, std::string& error) {
    if (!j.is_string()) return error = "\"" + key + "\" is " + j.type_name() + ", not a string", false;
    out = j.get<std::string>();
    return true;
}

// Ids are gathered in a local list and moved over at the end, so one bad element leaves out
// untouched. An empty array is valid and gives an empty list.
bool ReadList(const Json& j, const std::string& key, std::vector<std::string>& out, std::string& error) {
    if (!j.is_array())
        return error = "\"" + key + "\" is " + j.type_name() + ", not an array of strings", false;
    std::vector<std::string> read;
    for (const Json& id : j) {
        if (!id.is_string())
            return error = "\"" + key + "\" holds " + id.type_name() + ", not only strings", false;
        read.push_back(id.get<std::string>());
    }
    out = std::move(read);
    return true;
}

}  // namespace

// Replaces just these five lists; the app id, banners, banner position and test flag keep their
// values.
void TambaSetting::InitId(const AdsConfig& config) {
    popupExits = config.popupExit;
    popups = config.popup;
    openPopups = config.popupOpen;
    videos = config.video;
    x2Videos = config.videox2;
}

// Members absent from the JSON keep the defaults of a new TambaSetting, not the values out held
// before. An unknown member is an error, so a misspelt key is reported instead of being ignored.
bool TambaSetting::FromJson(const std::string& text, TambaSetting& out, std::string& error) {
    Json j;
    if (!engine::ParseJsonText(text, j, error)) return false;
    if (!j.is_object())
        return error = std::string("the asset is ") + j.type_name() + ", not a JSON object", false;
    TambaSetting read;
    for (auto it = j.begin(); it != j.end(); ++it) {
        const std::string& key = it.key();
        bool ok = true;
        if (key == "objectName")
            ok = ReadText(*it, key, read.objectName, error);
        else if (key == "appId")
            ok = ReadText(*it, key, read.appId, error);
        else if (key == "isTestDevice") {
            if (!it->is_boolean())
                ok = (error = "\"isTestDevice\" is not true or false", false);
            else
                read.isTestDevice = it->get<bool>();
        } else if (key == "bannerPosition") {
            std::string name;
            ok = ReadText(*it, key, name, error);
            bool known = false;
            // This search also runs after ReadText has failed. The test of ok below then keeps the
            // type error from being replaced by the unknown position message.
            for (const PositionName& p : kPositions)
                if (name == p.name) read.bannerPosition = p.position, known = true;
            if (ok && !known)
                ok = (error =
                          "\"bannerPosition\" '" + name +
                          "' is not one of top, bottom, topLeft, topRight, bottomLeft, bottomRight, center",
                      false);
        } else if (key == "banners")
            ok = ReadList(*it, key, read.banners, error);
        else if (key == "popupExits")
            ok = ReadList(*it, key, read.popupExits, error);
        else if (key == "popups")
            ok = ReadList(*it, key, read.popups, error);
        else if (key == "openPopups")
            ok = ReadList(*it, key, read.openPopups, error);
        else if (key == "videos")
            ok = ReadList(*it, key, read.videos, error);
        else if (key == "x2Videos")
            ok = ReadList(*it, key, read.x2Videos, error);
        else
            ok = (error = "unknown member \"" + key + "\"", false);
        if (!ok) return false;
    }
    out = std::move(read);
    return true;
}

bool TambaSetting::Load(const std::string& path, TambaSetting& out, std::string& error) {
    std::string text;
    // The parse is attempted only if the read succeeded, so error holds the reason from the step
    // that failed before the path is put in front.
    if (!engine::ReadRegularFile(path, kMaxAssetBytes, text, error) || !FromJson(text, out, error)) {
        error = path + ": " + error;
        return false;
    }
    return true;
}

}  // namespace game
