// Frame time of the menu while its configuration fetch hangs on a server that
// accepts and never answers, beside the same menu with no fetch at all.
// Goal: no difference beyond noise.
#include <arpa/inet.h>
#include <benchmark/benchmark.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <memory>
#include <string>

#include "app/Modules.h"
#include "app/Options.h"
#include "engine/core/World.h"
#include "engine/data/Project.h"
#include "engine/data/Resources.h"
#include "engine/log/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Scenes.h"
#include "game/config/LoadJSON.h"
#include "services/net/HttpModule.h"

namespace {

// Completes connections in the kernel's backlog and never sends a byte.
struct SilentListener {
    int fd = -1;
    int port = 0;
    SilentListener() {
        fd = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        // The port stays zero, so the kernel picks a free one at bind; getsockname then reads it
        // back for the URL.
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a);
        listen(fd, 16);
        socklen_t len = sizeof a;
        getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len);
        port = ntohs(a.sin_port);
    }
    ~SilentListener() { close(fd); }
};

void MenuFrame(benchmark::State& state, bool fetch) {
    engine::Log::SetQuiet(true);
    engine::LoadReport report;
    engine::Project::Get().Load(engine::Resources::ContentPath("project.json"), report);
    // Declared before the world, so the socket stays open until the world is gone.
    SilentListener silent;
    std::string host = "http://127.0.0.1:" + std::to_string(silent.port);
    // Both entries name the silent port, so whichever is tried gets no answer. This must be set
    // before the Menu scene loads.
    engine::Project::Get().configHosts = {host, host};

    auto world = std::make_unique<engine::World>();
    app::Options options;
    options.headless = true;
    bool window = false;
    std::string error;
    app::InstallModules(*world, options, window, error);
    world->GetScenes().LoadNow("Menu", &report);
    // The two cases differ only in this object, switched off after the load but before the first
    // frame.
    if (!fetch)
        if (auto* loader = world->FindFirst<game::LoadJSON>()) loader->Object()->SetActive(false);
    // First-frame work, such as component starts, stays out of the timing.
    for (int i = 0; i < 10; ++i) world->Frame(1.0f / 60);

    for (auto _ : state) world->Frame(1.0f / 60);

    auto* http = world->GetModule<services::HttpModule>();
    // Shows whether the fetch was still hanging when timing ended. Read before the reset, because
    // the module belongs to the world.
    state.counters["requestsInFlight"] = http ? static_cast<double>(http->Client().Pending()) : 0;
    world.reset();
}

void BM_MenuFrame_FetchHanging(benchmark::State& state) {
    MenuFrame(state, true);
}
void BM_MenuFrame_NoFetch(benchmark::State& state) {
    MenuFrame(state, false);
}

}  // namespace

// The pair is registered twice, in turn, so the gap between two runs of the same case shows how
// much is noise.
BENCHMARK(BM_MenuFrame_FetchHanging)->Unit(benchmark::kMicrosecond)->MinTime(1.0);
BENCHMARK(BM_MenuFrame_NoFetch)->Unit(benchmark::kMicrosecond)->MinTime(1.0);
BENCHMARK(BM_MenuFrame_FetchHanging)->Unit(benchmark::kMicrosecond)->MinTime(1.0);
BENCHMARK(BM_MenuFrame_NoFetch)->Unit(benchmark::kMicrosecond)->MinTime(1.0);
BENCHMARK_MAIN();
