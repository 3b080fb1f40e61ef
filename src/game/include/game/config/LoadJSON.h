#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "engine/scene/Component.h"
#include "engine/sched/Sequence.h"
#include "services/net/HttpClient.h"

namespace game {

// Fetches the configuration document when its scene starts, keeps and stores
// its links and identifiers, and offers the update when a newer version exists.
class LoadJSON : public engine::Behaviour {
public:
    static constexpr const char* kFirstPath = "/larkmoor/loaddata.json";
    static constexpr const char* kSecondPath = "/pellwick/loaddata.json";
    // The game's own version code, against which the document's is compared.
    static constexpr int32_t kVersionCode = 14;

    // Session: what the configuration document said, kept until the next fetch.
    static inline bool isConnected = false;
    static inline std::string linkDownload, linkstore, linkNewGame1, linkNewGame2, typeBannerAds;
    static inline std::string appIdAdmobAndroid, bannerAdmobAndroid, popupAdmobAndroid, rewardAdmobAndroid;

    void OnStart() override;

    // The reachability probe's verdict: a response arrived and its whole body was read.
    static bool isValid(const services::HttpResponse& probe) { return probe.done && probe.ok; }
    void ParserVersion(const std::string& jsonString);

    const std::string& Url() const { return url; }
    const std::string& VersionCode() const { return versionCode; }
    static const std::string& TypePopupsAds() { return typePopupsAds; }
    static const std::string& TypeVideoReward() { return typeVideoReward; }

    // A decimal integer that fits 16 signed bits, or nothing.
    static std::optional<int16_t> ParseVersionCode(const std::string& text);

private:
    engine::Sequence FetchConfig();

    int32_t currentVersion = kVersionCode;
    std::string versionCode;
    std::string url;
    services::HttpRequest request;  // the probe, then the fetch
    static inline std::string typePopupsAds, typeVideoReward;
};

}  // namespace game
