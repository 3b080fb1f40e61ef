#pragma once
#include <algorithm>
#include <cstdint>
#include <vector>

namespace engine {

// One thing that can hold an action or a key down: a key on the keyboard, a
// key a script pressed, a pad button, the script itself, or an action that
// holds a key while pressed.
struct InputSource {
    enum class Kind : uint8_t { Key, ScriptKey, Pad, Script, Action };
    Kind kind = Kind::Key;
    int code = 0;
    bool operator==(const InputSource&) const = default;
};

// The sources holding one action or key. It is down from the first source's
// press until the last source lets go, however many there are.
class InputSourceSet {
public:
    // True when this press made the set go from empty to held.
    bool Add(InputSource s) {
        if (std::find(held_.begin(), held_.end(), s) != held_.end()) return false;
        held_.push_back(s);
        return held_.size() == 1;
    }
    // True when this release let go of the last source.
    bool Remove(InputSource s) {
        auto it = std::find(held_.begin(), held_.end(), s);
        if (it == held_.end()) return false;
        held_.erase(it);
        return held_.empty();
    }
    bool Held() const { return !held_.empty(); }
    bool Has(InputSource s) const { return std::find(held_.begin(), held_.end(), s) != held_.end(); }
    void Clear() { held_.clear(); }

private:
    std::vector<InputSource> held_;
};

}  // namespace engine
