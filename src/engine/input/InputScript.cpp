/*
 * Turns the JSON text of an input script into a list of checked events, and an event back into
 * JSON. Load reads the file, Parse turns its text into Json and FromJson walks the list, handing
 * each entry to ReadEvent, which passes scene and shown waits on to ReadWait. The reading
 * functions report failure by returning false with a message in error, and a single bad event
 * fails the whole script. Button names are looked up in the InputBindings passed in, so ToJson
 * needs bindings that give the same ids the same names.
 */
#include "engine/input/InputScript.h"

#include <cmath>
#include <cstdint>
#include <nlohmann/json.hpp>

#include "engine/data/JsonText.h"
#include "engine/data/Resources.h"

namespace engine {

using Json = nlohmann::json;

namespace {

// A run waits for its script's last event: a day is longer than any run.
constexpr double kLongestScriptSeconds = 24 * 3600;
// The same day counted at 120 frames a second, 10,368,000 frames in all.
constexpr int64_t kLatestScriptFrame = 24 * 3600 * 120;

// The finite check comes after the narrowing to float, because a number such as 1e300 is fine as a
// double but too large for a float. On false, out may already have been overwritten.
bool ReadPoint(const Json& j, Vec2& out) {
    if (!j.is_array() || j.size() != 2 || !j[0].is_number() || !j[1].is_number()) return false;
    out = {j[0].get<float>(), j[1].get<float>()};
    return std::isfinite(out.x) && std::isfinite(out.y);
}

// The caller must have checked that j is an object holding the field named by what, as indexing a
// const Json needs the key to exist. The returns here and in ReadEvent use the comma operator:
// error is assigned first, then false is returned.
bool ReadWait(const Json& j, const char* what, InputScript::Event& e, std::string& error) {
    for (auto it = j.begin(); it != j.end(); ++it)
        if (it.key() != what && it.key() != "comment")
            return error = std::string("a \"") + what + "\" event takes no other field (it has '" +
                           it.key().substr(0, 40) + "')",
                   false;
    const Json& v = j[what];
    if (!v.is_string() || v.get<std::string>().empty())
        return error = std::string("\"") + what + "\" names what to wait for", false;
    // what is a bare pointer, so it is made a string to compare the characters rather than the
    // addresses.
    e.kind = std::string(what) == "scene" ? InputScript::Kind::WaitScene : InputScript::Kind::WaitShown;
    e.name = v.get<std::string>();
    return true;
}

bool ReadEvent(const Json& j, const InputBindings& table, InputScript::Event& e, std::string& error) {
    using Kind = InputScript::Kind;
    if (!j.is_object()) return error = "an event is an object like {\"t\": 1.2, \"press\": \"jump\"}", false;
    // Waits branch off before the time check below, since they take neither "t" nor "frame". An
    // event with both scene and shown goes to the first ReadWait, which refuses shown as an extra
    // field.
    if (j.contains("scene")) return ReadWait(j, "scene", e, error);
    if (j.contains("shown")) return ReadWait(j, "shown", e, error);
    static const char* const actions[] = {"press", "release", "tap", "key", "down", "move", "up", "hover"};
    const char* action = nullptr;
    for (auto it = j.begin(); it != j.end(); ++it) {
        const std::string& k = it.key();
        bool isAction = false;
        for (const char* a : actions)
            if (k == a) {
                // action still holds the earlier match, so an event with both press and tap is
                // refused instead of one of them winning by key order.
                if (action)
                    return error = std::string("has both \"") + action + "\" and \"" + a + "\"", false;
                action = a;
                isAction = true;
            }
        if (!isAction && k != "t" && k != "frame" && k != "finger" && k != "comment")
            return error = "unknown field '" + ShortText(k) + "'", false;
    }
    if (!action)
        return error = "needs one of press, release, tap, key, down, move, up, hover, scene, shown", false;
    bool hasT = j.contains("t"), hasFrame = j.contains("frame");
    if (hasT == hasFrame) return error = "needs either \"t\" (seconds) or \"frame\"", false;
    if (hasT) {
        // A NaN compares false with everything and would pass both range checks, hence the
        // separate finite test.
        if (!j["t"].is_number() || !std::isfinite(j["t"].get<double>()) || j["t"].get<double>() < 0)
            return error = "\"t\" must be a number of seconds, 0 or more", false;
        if (j["t"].get<double>() > kLongestScriptSeconds)
            return error = "\"t\" is past " + std::to_string(int(kLongestScriptSeconds)) +
                           " s, longer than any run",
                   false;
        e.t = j["t"].get<double>();
    } else {
        const Json& f = j["frame"];
        if (!f.is_number_integer() || (!f.is_number_unsigned() && f.get<int64_t>() < 0))
            return error = "\"frame\" must be a whole number, 0 or more", false;
        // An unsigned value is compared as unsigned first: 18446744073709551615 read as int64_t
        // would become -1 and slip under the limit.
        if (f.is_number_unsigned() ? f.get<uint64_t>() > uint64_t(kLatestScriptFrame)
                                   : f.get<int64_t>() > kLatestScriptFrame)
            return error =
                       "\"frame\" is past " + std::to_string(kLatestScriptFrame) + ", longer than any run",
                   false;
        // A frame of 0 or more is also what marks the event as timed by frames: ToJson and
        // InputScriptPlayer look at it before t.
        e.frame = j["frame"].get<int64_t>();
    }
    const Json& v = j[action];
    std::string a = action;
    if (a == "press" || a == "release") {
        e.kind = a == "press" ? Kind::Press : Kind::Release;
        if (!v.is_string())
            return error = "\"" + a + "\" names a button (" + table.Names() + "), not " + ShortJson(v), false;
        e.action = table.Find(v.get<std::string>());
        if (e.action == kNoAction)
            return error = "unknown button '" + ShortText(v.get<std::string>()) +
                           "' (buttons: " + table.Names() + ")",
                   false;
    } else if (a == "tap") {
        if (v.is_string() && !v.get<std::string>().empty()) {
            e.kind = Kind::TapName;
            e.name = v.get<std::string>();
        } else if (ReadPoint(v, e.point)) {
            e.kind = Kind::TapPoint;
        } else {
            return error = "\"tap\" takes a UI object's name or canvas coordinates [x, y]", false;
        }
    } else if (a == "key") {
        e.kind = Kind::Key;
        if (!v.is_string() || !KeyFromName(v.get<std::string>(), e.key))
            return error = "unknown key " +
                           (v.is_string() ? "'" + ShortText(v.get<std::string>()) + "'" : ShortJson(v)),
                   false;
    } else {
        e.kind = a == "down" ? Kind::Down : a == "move" ? Kind::Move : a == "up" ? Kind::Up : Kind::Hover;
        if (!ReadPoint(v, e.point)) return error = "\"" + a + "\" takes canvas coordinates [x, y]", false;
        // Finger 0 is the one SdlInput gives the mouse; the block below can replace it, though not
        // for hover.
        e.finger = 0;
    }
    if (j.contains("finger")) {
        if (e.kind != Kind::TapPoint && e.kind != Kind::Down && e.kind != Kind::Move && e.kind != Kind::Up)
            return error = "\"finger\" goes with a tap at a point, down, move or up", false;
        if (!j["finger"].is_number_integer() || j["finger"].get<int64_t>() < 0 ||
            j["finger"].get<int64_t>() > kTapFinger)
            return error = "\"finger\" must be a whole number from 0 to " + std::to_string(kTapFinger), false;
        e.finger = j["finger"].get<int>();
    }
    return true;
}

}  // namespace

bool InputScript::FromJson(const Json& j, const std::string& file, const InputBindings& actions,
                           InputScript& out, std::string& error) {
    // out is emptied up front and again on a bad event, so a failed read leaves no half script
    // behind.
    out = InputScript{};
    const Json* list = &j;
    // Both a bare list and an object with the list under "events" are accepted; other fields of
    // that object are ignored.
    if (j.is_object() && j.contains("events")) list = &j["events"];
    if (!list->is_array()) {
        error = file + ": an input script is a list of events";
        return false;
    }
    for (size_t i = 0; i < list->size(); ++i) {
        Event e;
        std::string why;
        if (!ReadEvent((*list)[i], actions, e, why)) {
            error = file + ": event " + std::to_string(i) + ": " + why;
            out.events_.clear();
            return false;
        }
        out.events_.push_back(std::move(e));
    }
    return true;
}

// Text that is not valid JSON returns before FromJson runs, and out then keeps what it held.
bool InputScript::Parse(const std::string& text, const std::string& file, const InputBindings& actions,
                        InputScript& out, std::string& error) {
    Json j;
    // Events nest three deep; a deeper text would only feed the parser's recursion.
    if (std::string deep; !JsonTextWithin(text, kMaxJsonDepth, SIZE_MAX, deep)) {
        error = file + ": not valid JSON (" + deep + ")";
        return false;
    }
    // parse_error is itself a Json::exception, so its handler must come first to report the byte
    // position.
    try {
        j = Json::parse(text);
    } catch (const Json::parse_error& ex) {
        error = file + ": not valid JSON (at byte " + std::to_string(ex.byte) + ")";
        return false;
    } catch (const Json::exception&) {  // a number beyond any double, say
        error = file + ": not valid JSON (a number out of range)";
        return false;
    }
    return FromJson(j, file, actions, out, error);
}

bool InputScript::Load(const std::string& path, const InputBindings& actions, InputScript& out,
                       std::string& error) {
    std::string text;
    if (!Resources::ReadTextFile(path, text, error)) return false;
    return Parse(text, path, actions, out, error);
}

// ReadEvent in reverse. ordered_json keeps insertion order, so the time is written first, then the
// action, then the finger.
nlohmann::ordered_json InputScript::ToJson(const Event& e, const InputBindings& actions) {
    using Out = nlohmann::ordered_json;
    Out j = Out::object();
    if (e.kind == Kind::WaitScene || e.kind == Kind::WaitShown) {
        j[e.kind == Kind::WaitScene ? "scene" : "shown"] = e.name;
        return j;
    }
    if (e.frame >= 0)
        j["frame"] = e.frame;
    else
        j["t"] = e.t;
    auto point = [&] { return Out::array({e.point.x, e.point.y}); };
    switch (e.kind) {
        case Kind::Press:
            j["press"] = actions.Action(e.action).name;
            break;
        case Kind::Release:
            j["release"] = actions.Action(e.action).name;
            break;
        case Kind::TapName:
            j["tap"] = e.name;
            break;
        case Kind::TapPoint:
            j["tap"] = point();
            if (e.finger != kTapFinger) j["finger"] = e.finger;
            break;
        case Kind::Key:
            j["key"] = KeyName(e.key);
            break;
        case Kind::Down:
            j["down"] = point(), j["finger"] = e.finger;
            break;
        case Kind::Move:
            j["move"] = point(), j["finger"] = e.finger;
            break;
        case Kind::Up:
            j["up"] = point(), j["finger"] = e.finger;
            break;
        case Kind::Hover:
            // No finger here: ReadEvent refuses that field on a hover.
            j["hover"] = point();
            break;
        case Kind::WaitScene:
        case Kind::WaitShown:
            break;
    }
    return j;
}

}  // namespace engine
