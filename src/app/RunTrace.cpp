/*
 * Records a run as one JSON object per frame and finds where two such recordings part. TraceFrame
 * samples the world; the diff command reads two files, FirstTraceDivergence walks their lines in
 * step and hands the first differing pair to FirstInFrame, and FormatDivergence words the result.
 * Hero and awake entries are arrays of four whose positions carry the meaning, so a change of
 * layout in TraceFrame must be matched in FirstInFrame.
 */
#include "app/RunTrace.h"

#include <cmath>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <vector>

#include "app/GameSummary.h"
#include "engine/core/World.h"
#include "engine/data/Resources.h"
#include "engine/physics/Body.h"
#include "engine/scene/SceneObject.h"
#include "game/state/GameManagerCustom.h"
#include "kit/character/Character.h"
#include "kit/health/Health.h"

namespace app {

using nlohmann::json;

namespace {

// Rounds to three decimals, so 1.23456 and 1.23459 are both recorded as 1.235. Working in double
// keeps the printed number short.
double Milli(float v) {
    return std::round(double(v) * 1000.0) / 1000.0;
}

std::string StateOf(const engine::SceneObject& o) {
    const auto* c = o.Get<kit::Character>();
    if (!c) return "";
    return std::string(ConditionName(c->conditionState.CurrentState())) + "/" +
           MovementName(c->movementState.CurrentState());
}

// Blank lines are dropped, so an empty line between records doesn't shift the pairing of frames.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        if (!line.empty()) lines.push_back(line);
    return lines;
}

std::string Text(const json& v) {
    return v.is_null() ? "nothing" : v.dump();
}

// The first field of two frames' records that differs, in the order they are written.
std::optional<TraceDivergence> FirstInFrame(long frame, const json& a, const json& b) {
    auto differ = [&](const std::string& object, const std::string& field, const json& x,
                      const json& y) -> std::optional<TraceDivergence> {
        if (x == y) return std::nullopt;
        return TraceDivergence{frame, object, field, Text(x), Text(y)};
    };
    // Each line is checked for its shape: a file of another make is compared, not trusted.
    auto state = [](const json& h) {
        // The two names are joined, as in "normal/idle", so a change in either is reported as one
        // field. If one isn't a string the pair is compared as an array, since get<std::string>()
        // would throw.
        return h[2].is_string() && h[3].is_string()
                   ? json(h[2].get<std::string>() + "/" + h[3].get<std::string>())
                   : json::array({h[2], h[3]});
    };
    static const char* const kHeroFields[] = {"x", "y", "condition/movement"};
    const json ha = a.value("hero", json()), hb = b.value("hero", json());
    // Comparing field by field needs exactly four elements on both sides; otherwise, as with a
    // null hero, the two values are compared whole.
    if (ha.is_array() && hb.is_array() && ha.size() == 4 && hb.size() == 4) {
        for (size_t i = 0; i < 3; ++i)
            if (auto d = differ("hero", kHeroFields[i], i < 2 ? ha[i] : state(ha), i < 2 ? hb[i] : state(hb)))
                return d;
    } else if (auto d = differ("hero", "", ha, hb)) {
        return d;
    }
    static const char* const kAwakeFields[] = {"x", "y", "hp", "state"};
    const json aa = a.value("awake", json::object()), ab = b.value("awake", json::object());
    if (!aa.is_object() || !ab.is_object()) {
        if (auto d = differ("", "awake", aa, ab)) return d;
    } else {
        // A merge walk over two sorted sets of keys. With A, C against A, B, C, the A entries are
        // compared first, then B < C shows that B is awake only in the second trace.
        auto ia = aa.begin(), ib = ab.begin();
        while (ia != aa.end() || ib != ab.end()) {
            // Both are sorted by path: the first path one lacks is where they part.
            if (ib == ab.end() || (ia != aa.end() && ia.key() < ib.key()))
                return TraceDivergence{frame, ia.key(), "awake", "awake", "asleep or gone"};
            if (ia == aa.end() || ib.key() < ia.key())
                return TraceDivergence{frame, ib.key(), "awake", "asleep or gone", "awake"};
            const json &x = ia.value(), &y = ib.value();
            if (!x.is_array() || !y.is_array()) {
                if (auto d = differ(ia.key(), "", x, y)) return d;
            } else {
                // An array shorter than four is filled up with null, so a missing element shows as
                // "nothing" instead of being read out of bounds.
                for (size_t k = 0; k < 4; ++k)
                    if (auto d = differ(ia.key(), kAwakeFields[k], k < x.size() ? x[k] : json(),
                                        k < y.size() ? y[k] : json()))
                        return d;
            }
            ++ia, ++ib;
        }
    }
    for (const char* counter : {"swords", "stars", "points"})
        if (auto d = differ("", counter, a.value(counter, json()), b.value(counter, json()))) return d;
    return std::nullopt;
}

}  // namespace

json TraceFrame(engine::World& world, long frame) {
    json j = json::object();
    j["f"] = frame;
    json hero = nullptr;
    engine::SceneObject* heroObject = world.FindByTag("Player");
    if (heroObject) {
        engine::Vec3 p = heroObject->Position();
        const auto* c = heroObject->Get<kit::Character>();
        hero = {Milli(p.x), Milli(p.y), c ? ConditionName(c->conditionState.CurrentState()) : "",
                c ? MovementName(c->movementState.CurrentState()) : ""};
    }
    json awake = json::object();
    for (kit::Health* h : world.FindAll<kit::Health>()) {
        engine::SceneObject* o = h->Object();
        if (o == heroObject || !o->ActiveInHierarchy()) continue;
        const auto* body = o->Get<engine::Body>();
        // An object without a Body counts as awake; only a sleeping body keeps it out of the
        // record.
        if (body && !body->IsAwake()) continue;
        // Copies of a template share a path: the later ones are told apart by their order.
        const std::string path = o->Path();
        std::string key = path;
        // The first copy keeps the plain path and the next become "path #2", "path #3"; otherwise
        // a later copy would overwrite the earlier entry.
        for (int n = 2; awake.contains(key); ++n) key = path + " #" + std::to_string(n);
        engine::Vec3 p = o->Position();
        awake[key] = {Milli(p.x), Milli(p.y), h->currentHealth, StateOf(*o)};
    }
    j["hero"] = hero;
    j["awake"] = awake;
    // Without a game manager the three counters are left out, and FirstInFrame then reads them as
    // null.
    if (game::GameManagerCustom* gm = game::GameManagerCustom::Instances.Get()) {
        j["swords"] = gm->Swords;
        j["stars"] = gm->Stars;
        j["points"] = gm->points;
    }
    return j;
}

std::optional<TraceDivergence> FirstTraceDivergence(const std::string& first, const std::string& second) {
    std::vector<std::string> a = Lines(first), b = Lines(second);
    for (size_t i = 0; i < a.size() && i < b.size(); ++i) {
        if (a[i] == b[i]) continue;
        // With exceptions turned off, a line that isn't JSON comes back as discarded and is
        // reported as raw text below.
        json ja = json::parse(a[i], nullptr, false), jb = json::parse(b[i], nullptr, false);
        // The number comes from the first trace's "f"; without an integer there, the line's place
        // counted from 1 stands in.
        long frame = ja.is_object() && ja.contains("f") && ja["f"].is_number_integer() ? ja["f"].get<long>()
                                                                                       : long(i) + 1;
        if (ja.is_discarded() || jb.is_discarded() || !ja.is_object() || !jb.is_object())
            return TraceDivergence{frame, "", "line " + std::to_string(i + 1), a[i], b[i]};
        if (auto d = FirstInFrame(frame, ja, jb)) return d;
        return TraceDivergence{frame, "", "record", a[i], b[i]};  // a field neither knows
    }
    if (a.size() == b.size()) return std::nullopt;
    // The shared lines all match, so one trace is simply longer: 100 lines against 120 gives frame
    // 101, "ended" against "went on".
    long frame = long(std::min(a.size(), b.size())) + 1;
    return TraceDivergence{frame, "", "end", a.size() < b.size() ? "ended" : "went on",
                           a.size() < b.size() ? "went on" : "ended"};
}

std::string FormatDivergence(const TraceDivergence& d, const std::string& first, const std::string& second) {
    char when[32];
    // Frames are steps of 1/60 s, so frame 90 prints as 1.50 s.
    std::snprintf(when, sizeof when, "%.2f s", double(d.frame) / 60.0);
    std::string what = d.object.empty() ? d.field : "'" + d.object + "' " + d.field;
    return "frame " + std::to_string(d.frame) + " (" + when + "): " + what + ": " + d.before + " in " +
           first + ", " + d.after + " in " + second;
}

uint64_t Fnv1a(std::string_view bytes) {
    uint64_t h = 1469598103934665603ull;
    for (unsigned char c : bytes) h = (h ^ c) * 1099511628211ull;
    return h;
}

std::string TraceDigest(const std::string& trace) {
    char out[17];
    // Sixteen hex digits, zeros in front included, plus the terminator fill the buffer exactly.
    std::snprintf(out, sizeof out, "%016llx", static_cast<unsigned long long>(Fnv1a(trace)));
    return out;
}

// Returns 0 when the traces match, 1 when they diverge and 2 when a file can't be read, so a
// script can tell a difference from a failure.
int RunTraceDiffCommand(const std::string& first, const std::string& second) {
    std::string texts[2];
    const std::string* paths[2] = {&first, &second};
    for (int i = 0; i < 2; ++i) {
        std::string error;
        if (!engine::Resources::ReadTextFile(*paths[i], texts[i], error, kMaxTraceBytes)) {
            std::cerr << "hilt: trace diff: " << error << "\n";
            return 2;
        }
    }
    std::optional<TraceDivergence> d = FirstTraceDivergence(texts[0], texts[1]);
    if (!d) {
        std::cout << "the traces are the same\n";
        return 0;
    }
    std::cout << FormatDivergence(*d) << "\n";
    return 1;
}

}  // namespace app
