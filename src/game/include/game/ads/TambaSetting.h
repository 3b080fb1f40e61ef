#pragma once
#include <string>
#include <vector>

#include "services/adsdk/AdUnit.h"

namespace game {

struct AdsConfig;

// The ad wrapper's settings asset: ad unit identifiers per placement, each
// list in the order to try (the next only after a failed load).
struct TambaSetting {
    static constexpr const char* kShippedAsset = "ads/TambaSetting.json";

    std::string objectName = "TambaSetting";
    bool isTestDevice = true;
    services::AdPosition bannerPosition = services::AdPosition::Bottom;
    std::string appId;  // not read by the wrapper
    std::vector<std::string> banners;
    std::vector<std::string> popupExits;
    std::vector<std::string> popups;
    std::vector<std::string> openPopups;
    std::vector<std::string> videos;
    std::vector<std::string> x2Videos;

    // The remote lists replace all but banners and appId.
    void InitId(const AdsConfig& config);

    // Members by name, absent ones keep their defaults; an unknown member or
    // a wrong type fails naming it and leaves `out` untouched.
    static bool FromJson(const std::string& text, TambaSetting& out, std::string& error);
    static bool Load(const std::string& path, TambaSetting& out, std::string& error);
};

}  // namespace game
