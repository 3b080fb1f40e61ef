#include "engine/render/SpriteView.h"

namespace engine {

HILT_REGISTER(SpriteView, Component) {
    t.Field("sprite", &SpriteView::sprite)
        .Field("color", &SpriteView::color)
        .Field("flipX", &SpriteView::flipX)
        .Field("flipY", &SpriteView::flipY)
        .Field("sortingOrder", &SpriteView::sortingOrder)
        .Field("enabled", &SpriteView::enabled)
        .Field("size", &SpriteView::size)
        .Field("pivot", &SpriteView::pivot);
}

}  // namespace engine
