#pragma once
#include <cstdint>
#include <vector>

namespace engine {

class Component;

// Tile layers keep their own list (TileLayerView::Active); the kind only sorts them.
enum class DrawKind : uint8_t { Sprite, Line, Particles, Canvas, Camera, TileLayer, Count };

// A component's place in the draw lists. The serial is taken when the
// component is made, so equal sorting orders draw in creation order.
struct DrawSlot {
    DrawSlot();
    ~DrawSlot();
    DrawSlot(const DrawSlot&) = delete;
    DrawSlot& operator=(const DrawSlot&) = delete;

    uint64_t serial;
    int index = -1;
    DrawKind kind = DrawKind::Sprite;
};

// What is active and can draw, by kind. Components join when their object
// becomes active in the hierarchy and leave when it stops being so, so the
// renderer never walks the whole scene.
class DrawList {
public:
    struct Entry {
        Component* component;
        DrawSlot* slot;
    };
    static void Join(Component* c, DrawKind kind, DrawSlot& slot);
    static void Leave(DrawSlot& slot);
    static void Update(Component* c, DrawKind kind, DrawSlot& slot, bool active) {
        active ? Join(c, kind, slot) : Leave(slot);
    }
    static const std::vector<Entry>& Entries(DrawKind kind);
};

}  // namespace engine
