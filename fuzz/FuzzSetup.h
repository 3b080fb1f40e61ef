#pragma once
#include <string>

#include "engine/data/Project.h"
#include "engine/data/Resources.h"
#include "engine/log/Log.h"
#include "engine/tiled/TiledLevelBuilder.h"

namespace fuzz {

inline std::string ContentDir() {
    return std::string(HILT_SOURCE_DIR) + "/content";
}

// The shipped project and templates, a quiet log: what every target runs against.
inline bool Setup() {
    engine::Log::SetQuiet(true);
    engine::Resources::SetContentRoot(ContentDir());
    engine::LoadReport report;
    engine::Project::Get().Load(ContentDir() + "/project.json", report);
    return true;
}

}  // namespace fuzz
