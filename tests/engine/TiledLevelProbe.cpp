#include "TiledLevelProbe.h"

#include "engine/data/Reflect.h"

using leveltest::TiledLevelProbe;

HILT_REGISTER(TiledLevelProbe, Behaviour) {
    t.Field("value", &TiledLevelProbe::value)
        .Field("speed", &TiledLevelProbe::speed)
        .Field("dir", &TiledLevelProbe::dir)
        .Field("label", &TiledLevelProbe::label)
        .Field("target", &TiledLevelProbe::target);
}
