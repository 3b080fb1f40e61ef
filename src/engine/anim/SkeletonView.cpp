/*
 * Plays a named animation by swapping the sprite name on the object's SpriteView. Resolve turns
 * skin and animation name into a list of sprite names, and Show picks one from the elapsed time.
 * Changing the skin or animation has to go through Resolve before Show, since Show only reads
 * frames_.
 */
#include "engine/anim/SkeletonView.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <map>

#include "engine/anim/SpriteNames.h"
#include "engine/core/Time.h"
#include "engine/data/Reflect.h"
#include "engine/render/SpriteView.h"

namespace engine {

HILT_REGISTER(SkeletonView, Behaviour) {
    t.HILT_FIELD(skin)
        .HILT_FIELD(animationName)
        .HILT_FIELD(loop)
        .HILT_FIELD(timeScale)
        .HILT_FIELD(fps)
        .HILT_FIELD(poses)
        .HILT_OP(AnimationName);
}

namespace {
const std::string kNone;

std::string Lower(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

std::vector<std::string> FramesOf(const std::string& prefix) {
    std::vector<std::string> frames;
    // The list size doubles as the next number, so frames start at 0 and end at the first gap:
    // with _0, _1 and _3 known, only two are found.
    while (SpriteNames::Has(prefix + "_" + std::to_string(frames.size())))
        frames.push_back(prefix + "_" + std::to_string(frames.size()));
    if (frames.empty() && SpriteNames::Has(prefix)) frames.push_back(prefix);
    return frames;
}
}  // namespace

void SkeletonView::AnimationName(const std::string& name) {
    SetAnimation(name, loop);
}

void SkeletonView::SetAnimation(const std::string& name, bool loops) {
    // Asking again for the current animation keeps time_, so repeated calls do not restart it.
    if (name == animationName && resolved_ && Resolved()) {
        loop = loops;
        return;
    }
    animationName = name;
    loop = loops;
    time_ = 0;
    Resolve();
    Show();
}

void SkeletonView::Resolve() {
    resolvedSkin_ = skin;
    resolvedAnimation_ = animationName;
    resolved_ = true;
    // No index equals -1, so the next Show writes a sprite even if it lands on the same index as
    // before.
    frame_ = -1;
    std::string pose = Lower(animationName);
    for (const std::string& p : poses) {
        // An entry reads "animation=pose". The left side ignores case, the right side is used as
        // written, and the first match wins.
        size_t eq = p.find('=');
        if (eq != std::string::npos && Lower(p.substr(0, eq)) == pose) {
            pose = p.substr(eq + 1);
            break;
        }
    }
    // Looked up once per skin and pose: the sprite list does not change while running.
    static std::map<std::string, std::vector<std::string>> cache;
    static unsigned cachedVersion = 0;
    // Names added or reset since the last lookup make cached lists stale. A view keeps its own
    // copy in frames_ until it resolves again.
    if (cachedVersion != SpriteNames::Version()) {
        cache.clear();
        cachedVersion = SpriteNames::Version();
    }
    std::string key = skin + "|" + pose;
    auto it = cache.find(key);
    if (it == cache.end()) {
        std::vector<std::string> frames =
            pose.empty() ? std::vector<std::string>{} : FramesOf(skin + "_" + pose);
        // Falls back to the idle frames, then to the bare skin name, so frames_ holds at least one
        // entry.
        if (frames.empty()) frames = FramesOf(skin + "_idle");
        if (frames.empty()) frames = {skin};
        it = cache.emplace(key, std::move(frames)).first;
    }
    frames_ = it->second;
}

const std::string& SkeletonView::CurrentSprite() const {
    return frame_ >= 0 && frame_ < static_cast<int>(frames_.size()) ? frames_[frame_] : kNone;
}

bool SkeletonView::IsComplete() const {
    // Eight frames at 4 fps are complete once time_ reaches 2 seconds.
    return !loop && fps > 0 && time_ * fps >= static_cast<float>(frames_.size());
}

void SkeletonView::OnCreate() {
    Resolve();
    Show();
}

void SkeletonView::OnFrame() {
    if (!resolved_ || !Resolved()) {
        time_ = 0;
        Resolve();
    }
    time_ += Time::DeltaTime() * timeScale;
    Show();
}

void SkeletonView::Show() {
    if (frames_.empty()) return;
    int n = static_cast<int>(frames_.size());
    int i = fps > 0 ? static_cast<int>(std::floor(time_ * fps)) : 0;
    // The second modulo handles negative time: with n = 4, i = -1 gives (-1 + 4) % 4 = 3. Without
    // loop the index stops at either end.
    i = loop ? ((i % n) + n) % n : std::max(0, std::min(i, n - 1));
    if (i == frame_) return;
    frame_ = i;
    if (auto* view = Object()->Get<SpriteView>(); view && view->sprite.name != frames_[i])
        view->sprite.name = frames_[i];
}

}  // namespace engine
