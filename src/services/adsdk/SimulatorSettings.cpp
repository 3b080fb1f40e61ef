/*
 * Reads the ad simulator's settings from JSON and looks up the behaviour of a unit. Load reads the
 * file and passes its text to FromJson, which checks each member through the small readers.
 * Reading is strict: an unknown name or wrong type fails the whole text, with an error that names
 * the place. Results are built in local values and handed over at the end, so a failure leaves the
 * caller's settings as they were.
 */
#include "services/adsdk/SimulatorSettings.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/data/FileRead.h"
#include "engine/data/JsonText.h"

namespace services {

namespace {

constexpr size_t kMaxFileBytes = size_t(1) << 20;
// The error text in ReadSeconds spells out this limit, so change both together.
constexpr double kMaxSeconds = 3600;

using Json = nlohmann::json;

bool ReadBool(const Json& j, const std::string& where, bool& out, std::string& error) {
    if (!j.is_boolean()) {
        error = where + " is " + j.type_name() + ", not true or false";
        return false;
    }
    out = j.get<bool>();
    return true;
}

bool ReadSeconds(const Json& j, const std::string& where, float& out, std::string& error) {
    // The type test must come first, since get<double> throws on a string or object.
    if (!j.is_number() || !std::isfinite(j.get<double>()) || j.get<double>() < 0 ||
        j.get<double>() > kMaxSeconds) {
        error = where + " is " + engine::ShortJson(j) + ", not a number of seconds from 0 to 3600";
        return false;
    }
    out = static_cast<float>(j.get<double>());
    return true;
}

bool ReadUnit(const Json& j, const std::string& where, SimulatedUnit& out, std::string& error) {
    if (!j.is_object()) {
        error = where + " is " + j.type_name() + ", not an object";
        return false;
    }
    // Members left out keep the defaults of SimulatedUnit, not the values of the "default" entry.
    SimulatedUnit unit;
    for (auto it = j.begin(); it != j.end(); ++it) {
        const std::string at = where + "." + it.key();
        // The path grows with depth, so a bad value reads as "units.abc.fill is ...". For an
        // unknown key, the last branch stores the error and yields false through the comma
        // operator.
        bool ok =
            it.key() == "fill"          ? ReadBool(*it, at, unit.fill, error)
            : it.key() == "watched"     ? ReadBool(*it, at, unit.watched, error)
            : it.key() == "loadSeconds" ? ReadSeconds(*it, at, unit.loadSeconds, error)
            : it.key() == "showSeconds"
                ? ReadSeconds(*it, at, unit.showSeconds, error)
                : (error = "unknown member " + at + " (fill, loadSeconds, showSeconds, watched)", false);
        if (!ok) return false;
    }
    out = unit;
    return true;
}

}  // namespace

// The reference points into these settings, so it must not be kept beyond a change to them.
const SimulatedUnit& SimulatorSettings::Unit(const std::string& unitId) const {
    auto it = units.find(unitId);
    return it == units.end() ? fallback : it->second;
}

bool SimulatorSettings::FromJson(const std::string& text, SimulatorSettings& out, std::string& error) {
    Json j;
    if (!engine::ParseJsonText(text, j, error)) return false;
    if (!j.is_object()) {
        error = std::string("the settings are ") + j.type_name() + ", not a JSON object";
        return false;
    }
    SimulatorSettings read;
    for (auto it = j.begin(); it != j.end(); ++it) {
        const std::string& key = it.key();
        bool ok = true;
        if (key == "network") {
            ok = ReadBool(*it, key, read.network, error);
        } else if (key == "dependencyStatus") {
            // is_number_integer looks at the JSON type, so 2.0 is refused although its value is
            // whole.
            if (!it->is_number_integer() || it->get<long long>() < -1000000 ||
                it->get<long long>() > 1000000) {
                error = "dependencyStatus is " + engine::ShortJson(*it) + ", not a whole number";
                ok = false;
            } else {
                read.dependencyStatus = static_cast<int>(it->get<long long>());
            }
        } else if (key == "platform") {
            if (!it->is_string()) {
                error = std::string("platform is ") + it->type_name() + ", not a string";
                ok = false;
            } else {
                read.platform = it->get<std::string>();
            }
        } else if (key == "default") {
            ok = ReadUnit(*it, key, read.fallback, error);
        } else if (key == "units") {
            if (!it->is_object()) {
                error = std::string("units is ") + it->type_name() + ", not an object of unit identifiers";
                ok = false;
            }
            // Testing ok first skips the loop when units is not an object and stops it at the
            // first bad unit.
            for (auto u = it->begin(); ok && u != it->end(); ++u)
                ok = ReadUnit(*u, "units." + u.key(), read.units[u.key()], error);
        } else {
            error = "unknown member " + key + " (network, dependencyStatus, platform, default, units)";
            ok = false;
        }
        if (!ok) return false;
    }
    out = std::move(read);
    return true;
}

bool SimulatorSettings::Load(const std::string& path, SimulatorSettings& out, std::string& error) {
    std::string text;
    // The text is parsed only if the file could be read; either failure has left its message in
    // error, which then gets the path in front.
    if (!engine::ReadRegularFile(path, kMaxFileBytes, text, error) || !FromJson(text, out, error)) {
        error = path + ": " + error;
        return false;
    }
    return true;
}

}  // namespace services
