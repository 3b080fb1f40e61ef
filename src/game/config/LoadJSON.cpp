/*
 * Fetches a configuration document over HTTP when the behaviour starts, keeps its values and
 * offers an update when the document names a newer version. FetchConfig waits for the response
 * without blocking the frame, then ParserVersion reads the text members, stores links and ad ids
 * in the preferences and compares versions. The members url, request and isConnected carry state
 * between these steps: the log lines name url, and the dialog needs isConnected.
 */
#include "game/config/LoadJSON.h"

#include <limits>
#include <nlohmann/json.hpp>

#include "engine/core/World.h"
#include "engine/data/Project.h"
#include "engine/data/Reflect.h"
#include "engine/log/Log.h"
#include "engine/prefs/Prefs.h"
#include "game/config/DialogUpdate.h"
#include "game/state/UtilsLocal.h"
#include "game/ui/DialogManager.h"
#include "services/net/HttpModule.h"

namespace game {

namespace {

// An index past the end gives the last host, so with a single configured host Host(1) is the same
// as Host(0). With no hosts the result is empty and the url is just the path.
std::string Host(size_t i) {
    const std::vector<std::string>& hosts = engine::Project::Get().configHosts;
    if (hosts.empty()) return {};
    return hosts[i < hosts.size() ? i : hosts.size() - 1];
}

// Starts a GET on the world's client; without one the request fails at once.
services::HttpRequest Fetch(engine::World& world, const std::string& url) {
    if (auto* http = world.GetModule<services::HttpModule>()) return http->Client().Get(url);
    auto failed = std::make_shared<services::HttpResponse>();
    failed->done = true;
    failed->error = "no HTTP service to fetch " + url;
    return failed;
}

// The reference points into data, so it is good only while the parsed document lives;
// ParserVersion copies it into a member at once. Failures are thrown so that one catch there
// covers every member.
const std::string& Text(const nlohmann::json& data, const char* member) {
    auto it = data.find(member);
    if (it == data.end()) throw std::runtime_error(std::string("\"data\" has no member \"") + member + "\"");
    if (!it->is_string())
        throw std::runtime_error(std::string("\"data\".\"") + member + "\" is " + it->type_name() +
                                 ", not a string");
    return it->get_ref<const std::string&>();
}

}  // namespace

void LoadJSON::OnStart() {
    StartSequence(FetchConfig());
}

// The request is kept in a member because the wait conditions look at it again on later frames.
// Even a request that could not be sent is marked done, so the waits still end.
engine::Sequence LoadJSON::FetchConfig() {
    url = Host(0) + kFirstPath;
    request = Fetch(GetWorld(), url);
    co_await engine::WaitUntil([this] { return request->done; });
    if (!isValid(*request)) url = Host(1) + kSecondPath;
    request = Fetch(GetWorld(), url);
    co_await engine::WaitUntil([this] { return request->done; });
    if (!request->ok) {
        isConnected = false;
        engine::Log::Error("ERROR: ", request->error);
        co_return;
    }
    // Set before parsing, since ParserVersion opens the dialog only while connected.
    isConnected = true;
    ParserVersion(request->body);
}

// Accepts an optional sign and one to six digits, nothing else: "-12" gives -12, while "", "-", "
// 12" and "1.2" give nullopt.
std::optional<int16_t> LoadJSON::ParseVersionCode(const std::string& text) {
    size_t i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
    // Six digits reach at most 999999, which fits in a long, so the sum below cannot overflow.
    // Leading zeros count too: "000012" is 12, but "0000012" is refused.
    if (i == text.size() || text.size() - i > 6) return std::nullopt;
    long value = 0;
    for (; i < text.size(); ++i) {
        if (text[i] < '0' || text[i] > '9') return std::nullopt;
        value = value * 10 + (text[i] - '0');
    }
    if (negative) value = -value;
    // The range is checked while the value is still a long, because the cast would change it:
    // 32767 passes and 32768 gives nullopt.
    if (value < std::numeric_limits<int16_t>::min() || value > std::numeric_limits<int16_t>::max())
        return std::nullopt;
    return static_cast<int16_t>(value);
}

void LoadJSON::ParserVersion(const std::string& jsonString) {
    // A bad document ends the reading where it goes wrong: nothing is stored
    // and no dialog opens; the values read before stay kept.
    try {
        nlohmann::json doc = nlohmann::json::parse(jsonString);
        if (!doc.is_object()) throw std::runtime_error("the document is not a JSON object");
        auto data = doc.find("data");
        if (data == doc.end() || !data->is_object())
            throw std::runtime_error("the document has no \"data\" object");
        linkDownload = Text(*data, "linkdownload");
        linkstore = Text(*data, "linkstore");
        versionCode = Text(*data, "versioncode");
        typeBannerAds = Text(*data, "typebannerads");
        typePopupsAds = Text(*data, "typepopupads");
        typeVideoReward = Text(*data, "typevideoreward");
        appIdAdmobAndroid = Text(*data, "appidadmobandroid");
        bannerAdmobAndroid = Text(*data, "banneradmobandroid");
        popupAdmobAndroid = Text(*data, "popupadmobandroid");
        rewardAdmobAndroid = Text(*data, "rewardadmobandroid");
        linkNewGame1 = Text(*data, "linknewgame1");
        linkNewGame2 = Text(*data, "linknewgame2");
    } catch (const std::exception& e) {
        engine::Log::Error("configuration document from ", url, ": ", e.what());
        return;
    }
    // Reached only when all twelve members were read, so the preferences never get part of a
    // document. They are written before the dialog can open because its update button takes the
    // store link from there.
    engine::Prefs& prefs = engine::Prefs::Global();
    prefs.SetString(UtilsLocal::LINKSTORE, linkstore);
    prefs.SetString(UtilsLocal::LINKNEWGAME1, linkNewGame1);
    prefs.SetString(UtilsLocal::LINKNEWGAME2, linkNewGame2);
    prefs.SetString(UtilsLocal::APPID, appIdAdmobAndroid);
    prefs.SetString(UtilsLocal::BANNER, bannerAdmobAndroid);
    prefs.SetString(UtilsLocal::POPUP, popupAdmobAndroid);
    prefs.SetString(UtilsLocal::REWARD, rewardAdmobAndroid);

    std::optional<int16_t> version = ParseVersionCode(versionCode);
    // A bad version code only stops the update offer; the links and ids stored above remain.
    if (!version) {
        engine::Log::Error("configuration document from ", url, ": \"versioncode\" '", versionCode,
                           "' is not a whole number from -32768 to 32767");
        return;
    }
    engine::Log::Info("configuration fetched from ", url, " (version code ", versionCode, ")");
    // Only a strictly newer version opens the dialog: with currentVersion 12, a document saying 13
    // does and 12 does not. DialogUpdate::ButtonNo sets isFirstTime, which keeps the dialog from
    // opening here afterwards.
    if (isConnected && !DialogUpdate::isFirstTime && currentVersion < *version)
        if (DialogManager* dialog = DialogManager::Of<DialogUpdate>()) dialog->ShowDialog();
}

HILT_REGISTER(LoadJSON, engine::Behaviour) {}

}  // namespace game
