#pragma once
// The save a run left (or the next run will read), opened in this process
// while `use` looks at it or changes it; closing writes the changes.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/prefs/Prefs.h"

namespace e2e {

template <class Fn>
void WithSave(const std::filesystem::path& db, Fn use) {
    engine::Prefs& prefs = engine::Prefs::Global();
    std::string error;
    ASSERT_TRUE(prefs.Open(db.string(), &error)) << error;
    use(prefs);
    prefs.Close();
}

}  // namespace e2e
