/*
 * Shows a number as a centred row of child sprites, one per digit. Child objects are reused from
 * one call to the next: missing ones are created and surplus ones are hidden, not destroyed.
 */
#include "services/levelselect/SpriteNumber.h"

#include <vector>

#include "engine/core/World.h"
#include "engine/data/Reflect.h"
#include "engine/render/SpriteView.h"
#include "engine/scene/SceneObject.h"

namespace services {

namespace {
constexpr const char* kDigitName = "Digit";
}

void SpriteNumber::Show(const std::string& digits) {
    std::string kept;
    for (char c : digits)
        if (c >= '0' && c <= '9') kept += c;
    // The same digits again do no work, so a change to spacing or spritePrefix alone shows only
    // once the digits change.
    if (kept == shown_) return;
    shown_ = kept;
    std::vector<engine::SceneObject*> row;
    for (engine::SceneObject* child : Object()->Children())
        if (child->name == kDigitName && !child->IsDestroying()) row.push_back(child);
    while (row.size() < kept.size()) row.push_back(GetWorld().CreateObject(kDigitName, Object()));
    // Centres the row on the parent: 3 digits with spacing 2 start at -2 and stand at -2, 0 and 2.
    const float first = -spacing * static_cast<float>(kept.size() - 1) / 2;
    for (size_t i = 0; i < row.size(); ++i) {
        engine::SceneObject* digit = row[i];
        digit->SetActive(i < kept.size());
        // Going from "12" to "7" hides the second child, which the next two-digit number uses
        // again.
        if (i >= kept.size()) continue;
        auto* view = digit->Get<engine::SpriteView>();
        if (!view) view = digit->Add<engine::SpriteView>();
        view->sprite.name = spritePrefix + kept[i];
        view->size = digitSize;
        view->sortingOrder = sortingOrder;
        digit->localPosition = {first + spacing * static_cast<float>(i), 0, 0};
    }
}

HILT_REGISTER(SpriteNumber, engine::Behaviour) {
    t.HILT_FIELD(spritePrefix)
        .HILT_FIELD(digitSize)
        .HILT_FIELD(spacing)
        .HILT_FIELD(sortingOrder)
        .HILT_OP(Show);
}

}  // namespace services
