// The executable as a user or a bot runs it: exit codes, summary, screenshot, replay, window.
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "ShellRun.h"
#include "engine/prefs/Prefs.h"

namespace {

namespace fs = std::filesystem;

// What one run leaves behind: the exit status and standard output. Standard error is kept apart,
// in the file that StderrPath names, so that r.out can be parsed as JSON.
struct RunResult {
    int exitCode = -1;
    std::string out;
};

// The process id keeps test processes running at the same time apart. Within one process the path
// stays the same, and the shell's redirection empties the file at each run.
std::string StderrPath() {
    return (std::filesystem::temp_directory_path() / ("hilt-e2e-" + std::to_string(::getpid()) + ".stderr"))
        .string();
}

RunResult RunHilt(const std::string& args, const std::string& env = "") {
    // `env` goes in front of the command, so it can hold variable assignments or a whole wrapper
    // such as xvfb-run. The redirection covers the wrapper too: its complaints land in the same
    // file.
    const e2e::Ran ran = e2e::Shell(env + " " + e2e::HiltCommand(args) + " 2>" + StderrPath(), false);
    RunResult r;
    r.out = ran.out;
    r.exitCode = ran.exitCode;
    return r;
}

// Holds the errors of the latest RunHilt only, so read it before starting another run. A file that
// cannot be opened reads as an empty string.
std::string Stderr() {
    std::ifstream in(StderrPath());
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Gives each test a data directory of its own, wiped before and after. SetUp does not create it: a
// test that puts files there has to call create_directories first.
class AppCli : public ::testing::Test {
protected:
    void SetUp() override {
        dataDir =
            fs::temp_directory_path() / ("hilt-e2e-" + std::to_string(::getpid()) + "-" +
                                         ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // A process id can come round again, and a save left under the same name would change how
        // the run starts.
        fs::remove_all(dataDir);
    }
    void TearDown() override { fs::remove_all(dataDir); }
    std::string DataArg() const { return "--data-dir " + dataDir.string(); }
    fs::path dataDir;
};

// One bad command line. `name` becomes the test's suffix, so it must be unique and made of
// letters, digits or underscores; `mentions` is a part of the expected message, not all of it.
struct MisuseCase {
    const char* name;
    const char* args;
    const char* mentions;
};

class AppMisuse : public AppCli, public ::testing::WithParamInterface<MisuseCase> {};

TEST_P(AppMisuse, PrintsOneLineAndExitsWithTwo) {
    // The data directory comes last on purpose for FramesWithoutValue: the command reads "--frames
    // --data-dir ...", and the next option must not be taken as the missing number.
    RunResult r = RunHilt(std::string(GetParam().args) + " " + DataArg());
    EXPECT_EQ(r.exitCode, 2);
    std::string err = Stderr();
    EXPECT_NE(err.find(GetParam().mentions), std::string::npos) << err;
    // Exactly one newline: neither a second message nor a usage text may follow, and the one line
    // must be ended.
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
}

INSTANTIATE_TEST_SUITE_P(
    Table, AppMisuse,
    ::testing::Values(MisuseCase{"UnknownOption", "--bogus", "unknown option '--bogus'"},
                      MisuseCase{"FramesNotANumber", "--headless --frames ten", "not a whole number"},
                      MisuseCase{"NegativeSeconds", "--headless --seconds -1", "not a number of seconds"},
                      MisuseCase{"MissingInputFile", "--headless --input /no/such/file.json", "no such file"},
                      MisuseCase{"UnknownScene", "--headless --scene NoSuchScene",
                                 "unknown scene 'NoSuchScene'"},
                      MisuseCase{"FramesWithoutValue", "--headless --frames", "needs a value"},
                      MisuseCase{"BadInputScript", "--headless --input tests/fixtures/app/bad-input.json",
                                 "event 1: unknown button"},
                      MisuseCase{"SeedNotANumber", "--headless --seed x1", "not a whole number"},
                      MisuseCase{"FramesAndSeconds", "--headless --frames 3 --seconds 1", "not both"},
                      MisuseCase{"UnknownLevelsCommand", "levels frobnicate", "levels check"}),
    [](const ::testing::TestParamInfo<MisuseCase>& info) { return std::string(info.param.name); });

TEST_F(AppCli, HeadlessSceneRunsAndSummarises) {
    std::string shot = (dataDir / "shot.png").string();
    RunResult r =
        RunHilt("--headless --scene tests/fixtures/app/smoke.scene.json --seconds 2 --summary --screenshot " +
                shot + " " + DataArg());
    // Stops here on failure, because json::parse throws on output that is not JSON.
    ASSERT_EQ(r.exitCode, 0) << Stderr();
    auto j = nlohmann::json::parse(r.out);
    EXPECT_EQ(j["scene"], "smoke");
    // Two seconds in 120 frames means a fixed step of 1/60 s, however fast the machine runs. The
    // game time gets a small tolerance for rounding.
    EXPECT_EQ(j["frames"], 120);
    EXPECT_NEAR(j["gameTime"].get<double>(), 2.0, 1e-4);
    EXPECT_EQ(j["hero"]["name"], "Hero");
    EXPECT_EQ(j["loadErrors"], 0);

    SDL_Surface* s = IMG_Load(shot.c_str());
    ASSERT_NE(s, nullptr);
    // The conversion guarantees four bytes a pixel, which the lookup below relies on. It steps
    // rows by the pitch, not the width, since rows may be padded.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(s);
    // Sky at the top, something else where the ground is drawn.
    auto pixel = [&](int x, int y) { return static_cast<uint32_t*>(rgba->pixels)[y * rgba->pitch / 4 + x]; };
    EXPECT_NE(pixel(640, 20), pixel(640, 560));
    SDL_FreeSurface(rgba);
}

TEST_F(AppCli, MalformedSceneFailsNamingTheProblem) {
    RunResult r = RunHilt("--headless --scene tests/fixtures/app/broken.scene.json --frames 3 " + DataArg());
    // Bad content ends with 1, which keeps it apart from the 2 of a wrong command line.
    EXPECT_EQ(r.exitCode, 1);
    std::string err = Stderr();
    EXPECT_NE(
        err.find("broken.scene.json: object 'Thing': component 'SpriteView', field 'colour': unknown field"),
        std::string::npos)
        << err;
    // Both messages are expected from one run, so loading has to carry on after the first problem.
    EXPECT_NE(err.find("unknown component type 'NoSuchType'"), std::string::npos) << err;
}

TEST_F(AppCli, UnparsableSceneFileIsARuntimeFailure) {
    fs::create_directories(dataDir);
    std::string bad = (dataDir / "bad.scene.json").string();
    // The stream is a temporary: it is flushed and closed at the end of this statement, before the
    // executable opens the file.
    std::ofstream(bad) << "{\"objects\": [ {\"name\": ";
    RunResult r = RunHilt("--headless --scene " + bad + " --frames 3 " + DataArg());
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_NE(Stderr().find("malformed JSON"), std::string::npos) << Stderr();
}

TEST_F(AppCli, ScriptedRunReplaysToTheSameSummary) {
    fs::create_directories(dataDir);
    std::string script = (dataDir / "in.json").string();
    std::ofstream(script) << R"([{"t": 0.2, "press": "right"}, {"t": 0.9, "release": "right"},
                                 {"t": 1.0, "tap": [640, 360]}])";
    std::string args = "--headless --scene tests/fixtures/app/smoke.scene.json --seconds 1.5 --summary ";
    RunResult a = RunHilt(args + "--input " + script + " " + DataArg());
    // The second run uses the same data directory, so whatever the first one stored there must not
    // show in the summary either.
    RunResult b = RunHilt(args + "--input " + script + " " + DataArg());
    ASSERT_EQ(a.exitCode, 0) << Stderr();
    auto ja = nlohmann::json::parse(a.out), jb = nlohmann::json::parse(b.out);
    for (auto* j : {&ja, &jb}) {
        j->erase("log");
        j->erase("memory");  // the process's, not the game's
    }
    EXPECT_EQ(ja, jb);
}

TEST_F(AppCli, OpensAWindowUnderXvfb) {
    if (!fs::exists("/usr/bin/xvfb-run")) {
        // With the variable set, a missing xvfb-run is a failure, so a machine meant to run the
        // window tests cannot pass by skipping them.
        if (std::getenv("HILT_WINDOW_TESTS"))
            FAIL() << "xvfb-run is not installed (scripts/setup installs it)";
        GTEST_SKIP() << "xvfb-run is not installed";
    }
    // The X and D-Bus client libraries keep allocations to the end of the process, some from
    // modules already unloaded by then; sanitizer builds would report them as ours.
    RunResult r =
        RunHilt("--scene tests/fixtures/app/smoke.scene.json --frames 30 --summary " + DataArg(),
                "SDL_AUDIODRIVER=dummy LSAN_OPTIONS=detect_leaks=0 xvfb-run -a -s '-screen 0 1280x720x24'");
    ASSERT_EQ(r.exitCode, 0) << Stderr();
    // A headless fallback could also exit with 0 after 30 frames, so its message has to be ruled
    // out separately.
    EXPECT_EQ(Stderr().find("running headless"), std::string::npos) << Stderr();
    auto j = nlohmann::json::parse(r.out);
    EXPECT_EQ(j["frames"], 30);
}

TEST_F(AppCli, WithoutADisplayRunsTheDemo) {
    // Both variables are removed, or a developer's own desktop session would supply a display.
    RunResult r = RunHilt("--frames 5 " + DataArg(), "env -u DISPLAY -u WAYLAND_DISPLAY");
    EXPECT_NE(r.out.find("no display found"), std::string::npos) << r.out << Stderr();
    EXPECT_NE(r.out.find("screenshot saved to"), std::string::npos) << r.out;
}

}  // namespace

// Key rebinding kept in the save: the next start plays with it, and a stored
// binding that does not read is logged while the default stays.
TEST_F(AppCli, AStoredKeyBindingIsUsedAtTheNextStart) {
    fs::create_directories(dataDir);
    std::string script = (dataDir / "q.json").string();
    std::ofstream(script) << R"([{"t": 0.5, "key": "Q"}])";
    std::string args = "--headless --level content/levels/level-01.tmj --seconds 0.8 --summary --input " +
                       script + " " + DataArg();
    auto heroY = [](const RunResult& r) {
        return nlohmann::json::parse(r.out)["hero"]["position"][1].get<double>();
    };
    RunResult before = RunHilt(args);
    ASSERT_EQ(before.exitCode, 0) << Stderr();
    {
        // Written between the runs and closed before the second starts, so the new process finds
        // the stored bindings. One is valid and one is not, to check that the bad one does not
        // spoil the good one.
        engine::Prefs prefs;
        ASSERT_TRUE(prefs.Open((dataDir / "hilt.db").string()));
        prefs.SetString("BIND_jump", "Q");
        prefs.SetString("BIND_knife", "Kay");
        prefs.Close();
    }
    RunResult after = RunHilt(args);
    ASSERT_EQ(after.exitCode, 0) << Stderr();
    // Both runs play the same script, so the binding makes the difference. Q is pressed at 0.5 s
    // and the run ends at 0.8 s, while the hero is still in the air.
    EXPECT_GT(heroY(after), heroY(before) + 1) << "Q jumps once stored for \"jump\"";
    EXPECT_NE(Stderr().find("BIND_knife: unknown key 'Kay'; keeping the default (K)"), std::string::npos)
        << Stderr();
}
