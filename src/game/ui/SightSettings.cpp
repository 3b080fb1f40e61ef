#include "game/ui/SightSettings.h"

#include "engine/prefs/Prefs.h"

namespace game {

namespace {
bool On(const char* key) {
    return engine::Prefs::Global().GetInt(key) == 1;
}
void Set(const char* key, bool on) {
    engine::Prefs::Global().SetInt(key, on ? 1 : 0);
}
}  // namespace

int SightSettings::TextSize() {
    const int stored = engine::Prefs::Global().GetInt(TEXT_SIZE);
    for (int s : kTextSizes)
        if (s == stored) return s;
    return 100;
}

void SightSettings::SetTextSize(int percent) {
    for (int s : kTextSizes)
        if (s == percent) engine::Prefs::Global().SetInt(TEXT_SIZE, s);
}

int SightSettings::NextTextSize(int percent) {
    constexpr int n = sizeof kTextSizes / sizeof kTextSizes[0];
    for (int i = 0; i < n; ++i)
        if (kTextSizes[i] == percent) return kTextSizes[(i + 1) % n];
    return kTextSizes[0];
}

bool SightSettings::HighContrast() {
    return On(HIGH_CONTRAST);
}
void SightSettings::SetHighContrast(bool on) {
    Set(HIGH_CONTRAST, on);
}
bool SightSettings::ReducedMotion() {
    return On(REDUCED_MOTION);
}
void SightSettings::SetReducedMotion(bool on) {
    Set(REDUCED_MOTION, on);
}
bool SightSettings::ShapeMarks() {
    return On(SHAPE_MARKS);
}
void SightSettings::SetShapeMarks(bool on) {
    Set(SHAPE_MARKS, on);
}

}  // namespace game
