#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"

namespace game {

class OptionsDialog;

// A page over the options panel (a child of the panel's object): the panel
// steps aside while it is open and comes back when it closes. Keys and pads
// move a cursor down its `rows`, press the marked one with Enter/Space/A,
// and close it with Escape/B/Back.
class OptionsSubPage : public engine::Behaviour {
public:
    engine::Ref<engine::SceneObject> panel;
    std::vector<engine::Ref<engine::SceneObject>> rows;
    // Drawn around what keys and pads would press; hidden while touch is in use.
    engine::Ref<engine::SceneObject> cursor;

    void Open();
    void Close();
    bool IsOpen() const;
    void MoveCursor(int rows);
    void PressCursor();
    engine::SceneObject* Marked() const;

    void OnStart() override;
    void OnFrame() override;

protected:
    // Each time the page opens and after each change it makes.
    virtual void Refresh() {}

private:
    void Navigate();
    void PlaceCursor();

    int marked_ = 0;
    uint64_t openedFrame_ = 0;
};

}  // namespace game
