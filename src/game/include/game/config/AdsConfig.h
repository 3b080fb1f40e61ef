#pragma once
#include <string>
#include <vector>

namespace game {

// The advertising configuration "ads_config": ad unit identifiers per
// placement, each list in the order to try.
struct AdsConfig {
    std::vector<std::string> video;
    std::vector<std::string> videox2;
    std::vector<std::string> popupOpen;
    std::vector<std::string> popup;
    std::vector<std::string> popupExit;
    std::string videoWinlose;

    // Members are matched by name, absent ones stay empty, others are ignored.
    // A document that is not an object, or a member of the wrong type, fails
    // with `error` naming it and leaves `out` untouched.
    static bool FromJson(const std::string& text, AdsConfig& out, std::string& error);
};

}  // namespace game
