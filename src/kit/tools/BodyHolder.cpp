/*
 * Climbs from a part through its parents to the nearest object with a Body, falling back to the
 * part itself.
 */
#include "kit/tools/BodyHolder.h"

#include "engine/physics/Body.h"
#include "engine/scene/SceneObject.h"

namespace kit {

engine::SceneObject* BodyHolder(engine::SceneObject* part) {
    for (engine::SceneObject* o = part; o; o = o->Parent())
        if (o->Get<engine::Body>()) return o;
    return part;
}

}  // namespace kit
