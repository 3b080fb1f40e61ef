/*
 * Writes a line to the info log behind a real-time stamp with three decimals, 0.000 when there is
 * no current world.
 */
#include "kit/tools/DebugLog.h"

#include <cstdio>

#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"

namespace kit {

void DebugLog::LogTime(std::string_view text) {
    double t = engine::World::CurrentOrNull() ? engine::Time::RealTime() : 0.0;
    char stamp[32];
    std::snprintf(stamp, sizeof stamp, "[%.3f] ", t);
    engine::Log::Info(stamp, text);
}

}  // namespace kit
