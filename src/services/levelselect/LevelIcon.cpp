/*
 * Works out from the level profile whether a level is open and how many stars it has, and shows
 * that on the icon's scene objects. Refresh does this at start and whenever it is called; nothing
 * here watches the profile, so a later change shows only after another Refresh. IsLocked and
 * UnlockRule use the same unlockedBy list with the same fallback to the previous level, and must
 * stay in step.
 */
#include "services/levelselect/LevelIcon.h"

#include "engine/data/Reflect.h"
#include "engine/locale/FillIn.h"
#include "engine/render/SpriteView.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Text.h"
#include "services/levelselect/LevelProfile.h"
#include "services/levelselect/SpriteNumber.h"

namespace services {

namespace {
constexpr const char* kOpenSprite = "map_icon";
constexpr const char* kLockedSprite = "map_icon_locked";
}  // namespace

std::string LevelIcon::Entry() const {
    return "Level" + std::to_string(number);
}

bool LevelIcon::IsLocked() const {
    // Level 1 is open by default only without a list of its own; with one, it follows that list.
    if (openAtStart || (number <= 1 && unlockedBy.empty())) return false;
    if (unlockedBy.empty()) return !LevelProfile::IsCompleted("Level" + std::to_string(number - 1));
    // One completed entry is enough, which is why UnlockRule joins them with "or".
    for (const std::string& entry : unlockedBy)
        if (LevelProfile::IsCompleted(entry)) return false;
    return true;
}

namespace {
// "Level12" reads "Level 12"; any other entry name is shown as it is.
std::string Spoken(const std::string& entry) {
    // The first digit must be at index 5, straight after "Level", so "LevelA3" is returned
    // unchanged.
    size_t digits = entry.find_first_of("0123456789");
    if (entry.rfind("Level", 0) != 0 || digits != 5) return entry;
    return engine::FillIn("Level {0}", {entry.substr(digits)});
}
}  // namespace

std::string LevelIcon::UnlockRule() const {
    std::vector<std::string> entries = unlockedBy;
    if (entries.empty()) entries.push_back("Level" + std::to_string(number - 1));
    std::string which;
    // The text grows from the left: Level4, Level7 and Level9 become "Level 4", then "Level 4,
    // Level 7", then "Level 4, Level 7 or Level 9".
    for (size_t i = 0; i < entries.size(); ++i) {
        which = i == 0                    ? Spoken(entries[i])
                : i + 1 == entries.size() ? engine::FillIn("{0} or {1}", {which, Spoken(entries[i])})
                                          : engine::FillIn("{0}, {1}", {which, Spoken(entries[i])});
    }
    return engine::FillIn("Finish {0} to unlock", {which});
}

int LevelIcon::StarsEarned() const {
    int stars = 0;
    for (int i = 1; i <= kStars; ++i)
        if (LevelProfile::GetBool(Entry(), "star_" + std::to_string(i))) ++stars;
    return stars;
}

void LevelIcon::Refresh() {
    const bool locked = IsLocked();
    // A locked icon shows no stars even if the profile holds some.
    const int stars = locked ? 0 : StarsEarned();
    if (engine::SceneObject* label = numberLabel.Get()) {
        if (auto* text = label->Get<engine::Text>()) text->SetText(std::to_string(number));
        if (auto* digits = label->Get<SpriteNumber>()) digits->Show(std::to_string(number));
        label->SetActive(!locked);
    }
    if (engine::SceneObject* mark = lockedMark.Get()) mark->SetActive(locked);
    // Marks light up by count, not by name: a level with star_1 and star_3 lights the first two
    // marks.
    for (size_t i = 0; i < starMarks.size(); ++i)
        if (engine::SceneObject* star = starMarks[i].Get()) star->SetActive(static_cast<int>(i) < stars);
    if (auto* view = Object()->Get<engine::SpriteView>())
        view->sprite.name = locked ? kLockedSprite : kOpenSprite;
}

void LevelIcon::OnStart() {
    Refresh();
}

HILT_REGISTER(LevelIcon, engine::Behaviour) {
    t.HILT_FIELD(number)
        .HILT_FIELD(numberLabel)
        .HILT_FIELD(lockedMark)
        .HILT_FIELD(starMarks)
        .HILT_FIELD(unlockedBy)
        .HILT_FIELD(openAtStart)
        .HILT_OP(Refresh);
}

}  // namespace services
