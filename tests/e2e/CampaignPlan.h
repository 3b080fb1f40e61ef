#pragma once
// One player's session as one input script, made from the shipped level
// scripts unchanged: each level is first lost (its script with one jump left
// out), the revive or fail dialog is answered, the level is replayed from its
// start and won by its own script, and the victory dialog leads on.
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace e2e {

struct CampaignLevel {
    int number = 0;
    nlohmann::json win;  // the shipped script's events
    int winPoints = 0;   // what its win pays, as a run of it alone showed
    int winStars = 0;
    long peakKiB = 0;            // the peak memory of that run
    nlohmann::json failDeath;    // a losing run that ends in the fail dialog, or null
    nlohmann::json reviveDeath;  // one that ends in the revive dialog, or null
    int reviveDeathPoints = 0;   // the coins a gold revive there banks, or -1
};

enum class Answer { GiveUp, GoldRevive, VideoRevive };
enum class Onward { Next, Map };

struct CampaignStep {
    int level = 0;
    Answer answer = Answer::GiveUp;
    bool pauseAndOptions = false;
    Onward onward = Onward::Next;
};

struct CampaignExpect {
    int gold = 0;
    int goldRevives = 0, videoRevives = 0, levelButtonPresses = 0;
};

// Plays each shipped level alone (in parallel processes) to learn how it is
// won and how it can be lost.
std::vector<CampaignLevel> LearnLevels(const std::string& scratchDir);
// The session's script; `expect` gets what the save and the summary must show.
nlohmann::json CampaignScript(const std::vector<CampaignLevel>& levels,
                              const std::vector<CampaignStep>& steps, int startGold, CampaignExpect& expect);

}  // namespace e2e
