/*
 * Checks a run's trace against what was kept beside the map: a digest file, and a gzipped trace of
 * the whole run. The digest decides whether a won run matches, and the full trace serves to say
 * where a run went another way. With update set, both are rewritten, but only from a won run. An
 * empty answer means there is nothing to report.
 */
#include "app/LevelTraceCheck.h"

#include <filesystem>

#include "app/RunTrace.h"
#include "engine/data/FileWrite.h"
#include "engine/data/Resources.h"
#include "engine/tiled/TileDataCodec.h"

namespace app {

namespace fs = std::filesystem;

namespace {

std::string Beside(const std::string& mapPath, const char* extension) {
    // Only the last extension is replaced: "maps/level-01.tmj" with ".trace.gz" gives
    // "maps/level-01.trace.gz".
    fs::path p(mapPath);
    return (p.parent_path() / (p.stem().string() + extension)).string();
}

bool ReadAll(const std::string& path, std::string& text, size_t maxBytes) {
    std::string error;
    return engine::Resources::ReadTextFile(path, text, error, maxBytes);
}

// Written whole or not at all: another check may be reading it.
bool WriteAll(const std::string& path, const std::string& text) {
    std::string error;
    return engine::WriteFileReplacing(path, text, error);
}

bool ReadTrace(const std::string& path, std::string& trace) {
    std::string packed, error;
    // The same limit is given for the packed file and for the unpacked text, as a small gzip file
    // can unpack to a very large one.
    return ReadAll(path, packed, kMaxTraceBytes) &&
           engine::InflateTileData(packed, engine::TileCompression::Gzip, kMaxTraceBytes, trace, error);
}
bool WriteTrace(const std::string& path, const std::string& trace) {
    return WriteAll(path, engine::DeflateTileData(trace, engine::TileCompression::Gzip));
}

}  // namespace

std::string TraceDigestPathForMap(const std::string& mapPath) {
    return Beside(mapPath, ".trace-digest");
}

std::string RecordedTracePathForMap(const std::string& mapPath) {
    return Beside(mapPath, ".trace.gz");
}

std::string CompareWithRecordedTrace(const std::string& mapPath, const std::string& name, bool won,
                                     const std::string& trace, bool update) {
    const std::string digestPath = TraceDigestPathForMap(mapPath),
                      tracePath = RecordedTracePathForMap(mapPath);
    const std::string digest = TraceDigest(trace);
    if (update) {
        if (!won) return name + ": trace not recorded, the level was not won\n";
        // The digest goes first, and if it cannot be written the trace is not attempted.
        if (!WriteAll(digestPath, digest + "\n") || !WriteTrace(tracePath, trace))
            return name + ": could not write " + digestPath + " or " + tracePath + "\n";
        return "";
    }
    std::string kept;
    // A level without a digest is mentioned only when the run was won, since only a won run could
    // be recorded.
    if (!ReadAll(digestPath, kept, 4096))
        return won ? name + ": no trace digest yet (hilt levels check --play --update-traces)\n" : "";
    // Cuts the line end that the update adds, whether it is "\n" or "\r\n", so that the bare
    // digests can be compared.
    kept = kept.substr(0, kept.find_first_of("\r\n"));
    std::string recorded;
    // A trace on disk counts only if it hashes to the kept digest. One left from an earlier
    // recording is treated as absent, so no divergence is reported against the wrong run.
    const bool haveTrace = ReadTrace(tracePath, recorded) && TraceDigest(recorded) == kept;
    if (won && kept == digest) {
        // A clone has the digest only: the first matching run keeps its trace.
        if (!haveTrace) WriteTrace(tracePath, trace);
        return "";
    }
    std::string what = won ? name + ": won, but the run went differently from its recorded trace"
                           : name + ": against its recorded trace";
    if (!haveTrace)
        return what + " (digest " + kept + ", now " + digest + "); no recorded trace here (" + tracePath +
               ") to say where\n";
    std::optional<TraceDivergence> d = FirstTraceDivergence(recorded, trace);
    if (!d) return "";
    return what + ": first divergence at " + FormatDivergence(*d, "the recorded trace", "this run") + "\n";
}

}  // namespace app
