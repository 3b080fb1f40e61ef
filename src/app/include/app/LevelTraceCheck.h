#pragma once
#include <string>

namespace app {

// A level's trace kept beside its input script: level-NN.trace-digest (the
// digest, committed with the level) and level-NN.trace.gz (the trace
// itself, gzipped, kept by whoever recorded it). `levels check --play --update-traces`
// writes both for every level it wins.
std::string TraceDigestPathForMap(const std::string& mapPath);
std::string RecordedTracePathForMap(const std::string& mapPath);

// What a play of the level says of its trace, as lines to print (empty when
// it matches the digest): the first divergence from the recorded trace
// when the digest changed or the level was not won. With update, a won
// level's digest and trace are written instead.
std::string CompareWithRecordedTrace(const std::string& mapPath, const std::string& name, bool won,
                                     const std::string& trace, bool update);

}  // namespace app
