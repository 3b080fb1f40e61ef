// A save point (what a level's victory writes: completion, stars, gold, the
// level number, its profile record) as the frame pays for it, with another
// thread keeping the same disk busy (writes of 1 MiB, each synced). Saved on
// the writer thread, as the game's frames save, and, beside it, written in
// the frame as before. Goal: the frame's part under 1 ms.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "ShippedLevel.h"
#include "engine/log/Log.h"
#include "engine/prefs/Prefs.h"

namespace {

namespace fs = std::filesystem;

// Beside the build, on the disk the saves use (the temp folder may be in memory).
fs::path Folder() {
    fs::path p = fs::current_path() / ("bench-prefs-" + std::to_string(::getpid()));
    fs::create_directories(p);
    return p;
}

class BusyDisk {
public:
    explicit BusyDisk(const fs::path& file) : file_(file) {
        thread_ = std::thread([this] {
            std::vector<char> block(1 << 20, 'x');
            int fd = ::open(file_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
            if (fd < 0) return;
            while (!stop_) {
                ::lseek(fd, 0, SEEK_SET);
                if (::write(fd, block.data(), block.size()) < 0) break;
                ::fsync(fd);
            }
            ::close(fd);
        });
    }
    ~BusyDisk() {
        stop_ = true;
        thread_.join();
        std::error_code ec;
        fs::remove(file_, ec);
    }

private:
    fs::path file_;
    std::atomic<bool> stop_{false};
    std::thread thread_;
};

void SavePoint(engine::Prefs& prefs, int i) {
    prefs.SetInt("SumCoins", 1000 + i);
    prefs.SetInt("StarLevel" + std::to_string(1 + i % 50), 1 + i % 3);
    prefs.SetInt("LevelCurrent", 1 + i % 50);
    prefs.SetRecord("level_profile", "Level" + std::to_string(1 + i % 50),
                    R"({"completed":true,"star_1":true,"star_2":true,"star_3":)" +
                        std::string(i % 2 ? "true" : "false") + "}");
}

void Run(benchmark::State& state, bool background) {
    engine::Log::SetQuiet(true);
    fs::path folder = Folder();
    engine::Prefs prefs;
    if (!prefs.Open((folder / "hilt.db").string())) {
        state.SkipWithError("cannot open the save");
        return;
    }
    BusyDisk disk(folder / "busy.bin");
    std::vector<double> ms;
    int i = 0;
    for (auto _ : state) {
        SavePoint(prefs, i++);
        auto start = std::chrono::steady_clock::now();
        if (background)
            prefs.CommitInBackground();
        else
            prefs.Commit();
        double s = bench::Seconds(start);
        state.SetIterationTime(s);
        ms.push_back(s * 1e3);
        // One save point a few frames apart, as a level's start and end are.
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    prefs.Close();
    bench::Spread s = bench::SpreadOf(ms);
    state.counters["median_ms"] = s.median;
    state.counters["max_ms"] = s.max;
    std::printf("%s: frame work per save point %s\n", background ? "writer thread" : "in the frame",
                bench::Show(s, "ms", 3).c_str());
    std::error_code ec;
    fs::remove_all(folder, ec);
}

void BM_SavePointOnTheWriterThread(benchmark::State& state) {
    Run(state, true);
}
void BM_SavePointInTheFrame(benchmark::State& state) {
    Run(state, false);
}

BENCHMARK(BM_SavePointOnTheWriterThread)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(60);
BENCHMARK(BM_SavePointInTheFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(60);

}  // namespace

BENCHMARK_MAIN();
