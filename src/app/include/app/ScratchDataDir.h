#pragma once
#include <string>

namespace app {

// A save folder of its own for one run, removed afterwards, so a check or a
// preview never touches the player's save.
class ScratchDataDir {
public:
    explicit ScratchDataDir(const std::string& purpose);
    ~ScratchDataDir();
    ScratchDataDir(const ScratchDataDir&) = delete;
    ScratchDataDir& operator=(const ScratchDataDir&) = delete;
    const std::string& Path() const { return path_; }

private:
    std::string path_;
};

}  // namespace app
