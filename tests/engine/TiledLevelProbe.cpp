/*
 * Registers the probe's fields by name, so properties such as TiledLevelProbe.value can set them.
 */
#include "TiledLevelProbe.h"

#include "engine/data/Reflect.h"

using leveltest::TiledLevelProbe;

HILT_REGISTER(TiledLevelProbe, engine::Behaviour) {
    t.HILT_FIELD(value).HILT_FIELD(speed).HILT_FIELD(dir).HILT_FIELD(label).HILT_FIELD(target);
}
