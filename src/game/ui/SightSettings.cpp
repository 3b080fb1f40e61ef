/*
 * Reads and writes the display choices in the global prefs, with no values cached here, so a
 * change is seen at the next read. Switches are kept as 1 or 0, and the text size as a percentage
 * from a fixed list. Sizes outside that list are refused on writing and replaced on reading.
 */
#include "game/ui/SightSettings.h"

#include <string>

#include "engine/prefs/Prefs.h"

namespace game {

// Some are read every frame (the drift, the backdrop): each key is made once.
namespace {
bool On(const std::string& key) {
    // Anything but 1 reads as off.
    return engine::Prefs::Global().GetInt(key) == 1;
}
void Set(const std::string& key, bool on) {
    engine::Prefs::Global().SetInt(key, on ? 1 : 0);
}
const std::string& TextSizeKey() {
    static const std::string key = SightSettings::TEXT_SIZE;
    return key;
}
const std::string& HighContrastKey() {
    static const std::string key = SightSettings::HIGH_CONTRAST;
    return key;
}
const std::string& ReducedMotionKey() {
    static const std::string key = SightSettings::REDUCED_MOTION;
    return key;
}
const std::string& ShapeMarksKey() {
    static const std::string key = SightSettings::SHAPE_MARKS;
    return key;
}
}  // namespace

int SightSettings::TextSize() {
    const int stored = engine::Prefs::Global().GetInt(TextSizeKey());
    for (int s : kTextSizes)
        if (s == stored) return s;
    // Reached when the stored number is not on the list.
    return 100;
}

void SightSettings::SetTextSize(int percent) {
    // An unlisted size matches nothing and leaves the stored one as it was.
    for (int s : kTextSizes)
        if (s == percent) engine::Prefs::Global().SetInt(TextSizeKey(), s);
}

int SightSettings::NextTextSize(int percent) {
    constexpr int n = sizeof kTextSizes / sizeof kTextSizes[0];
    // The last size wraps to the first, and an unlisted one also starts there.
    for (int i = 0; i < n; ++i)
        if (kTextSizes[i] == percent) return kTextSizes[(i + 1) % n];
    return kTextSizes[0];
}

bool SightSettings::HighContrast() {
    return On(HighContrastKey());
}
void SightSettings::SetHighContrast(bool on) {
    Set(HighContrastKey(), on);
}
bool SightSettings::ReducedMotion() {
    return On(ReducedMotionKey());
}
void SightSettings::SetReducedMotion(bool on) {
    Set(ReducedMotionKey(), on);
}
bool SightSettings::ShapeMarks() {
    return On(ShapeMarksKey());
}
void SightSettings::SetShapeMarks(bool on) {
    Set(ShapeMarksKey(), on);
}

}  // namespace game
