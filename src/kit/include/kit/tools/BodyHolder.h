#pragma once

namespace engine {
class SceneObject;
}

namespace kit {

// The object a part belongs to: the nearest ancestor (or itself) with a body,
// else the object itself. In a built level every object shares one root, so
// the root cannot stand for "the same thing".
engine::SceneObject* BodyHolder(engine::SceneObject* part);

}  // namespace kit
