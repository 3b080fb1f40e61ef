/*
 * Builds a full-screen test ad from ordinary scene objects: a root canvas holding a backdrop,
 * three labels and a close button. The caller keeps the countdown current through SetSecondsLeft
 * and supplies onClose, which the close button runs. Nothing here removes the overlay itself, so
 * taking it down is left to that callback or its owner.
 */
#include "services/adsdk/AdOverlay.h"

#include <cmath>

#include "engine/core/World.h"
#include "engine/data/Reflect.h"
#include "engine/locale/FillIn.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRect.h"

namespace services {

namespace {

// Both anchors share one point, so size is the rect's real size and position runs from that point
// to its centre.
engine::UiRect* Place(engine::SceneObject* o, engine::Vec2 anchor, engine::Vec2 position, engine::Vec2 size) {
    auto* rect = o->Add<engine::UiRect>();
    rect->anchorMin = rect->anchorMax = anchor;
    rect->pivot = {0.5f, 0.5f};
    rect->anchoredPosition = position;
    rect->sizeDelta = size;
    return rect;
}

engine::Text* Label(engine::World& world, engine::SceneObject* parent, const char* name, std::string text,
                    int size, engine::Vec2 position) {
    engine::SceneObject* o = world.CreateObject(name, parent);
    // Labels let raycasts through, so the "X" does not catch presses meant for the close button
    // beneath it. The height follows the font: size 40 gives 64.
    Place(o, {0.5f, 0.5f}, position, {1000, size * 1.6f})->raycastTarget = false;
    auto* t = o->Add<engine::Text>();
    t->text = std::move(text);
    t->fontSize = size;
    t->bold = true;
    return t;
}

}  // namespace

AdOverlay* AdOverlay::Create(engine::World& world, const std::string& unitId, bool rewarded,
                             std::function<void()> onClose) {
    engine::SceneObject* root = world.CreateObject("AdOverlay");
    world.KeepAcrossLoads(root);
    root->Add<engine::Canvas>()->sortingOrder = kSortingOrder;
    auto* overlay = root->Add<AdOverlay>();
    overlay->onClose = std::move(onClose);
    overlay->rewarded = rewarded;

    engine::SceneObject* backdrop = world.CreateObject("AdBackdrop", root);
    auto* full = backdrop->Add<engine::UiRect>();
    full->anchorMin = {0, 0};
    full->anchorMax = {1, 1};
    // With the anchors on opposite corners, a zero size delta means exactly the parent's size.
    full->sizeDelta = {0, 0};
    backdrop->Add<engine::Image>()->color = {0.07f, 0.08f, 0.13f, 1};

    Label(world, root, "AdTitle", "Test ad", 80, {0, -70});
    Label(world, root, "AdKind", std::string(rewarded ? "Rewarded video" : "Interstitial") + "  ·  " + unitId,
          24, {0, 20});
    overlay->countdown = Label(world, root, "AdCountdown", "", 36, {0, 100});

    engine::SceneObject* close = world.CreateObject("AdClose", root);
    // The centre sits 64 in from both edges of the corner and half the button is 40, which leaves
    // a gap of 24.
    auto* rect = Place(close, {1, 0}, {-64, 64}, {80, 80});
    rect->pivot = {0.5f, 0.5f};
    close->Add<engine::Image>()->color = {0.85f, 0.85f, 0.88f, 1};
    close->Add<AdCloseButton>()->overlay = overlay;
    engine::Text* x = Label(world, close, "AdCloseX", "X", 40, {0, 0});
    x->color = {0.1f, 0.1f, 0.15f, 1};
    x->shadow = false;
    // Label made this rect 1000 by 64; it is cut down to the button's own size.
    if (auto* r = x->Object()->Get<engine::UiRect>()) r->sizeDelta = {80, 80};
    return overlay;
}

void AdOverlay::SetSecondsLeft(float seconds) {
    if (engine::Text* t = countdown.Get()) {
        // Rounded up, so 2.1 seconds reads 3, and 0 appears only once no time is left.
        const std::string left = std::to_string(static_cast<int>(std::ceil(seconds)));
        t->text =
            rewarded ? engine::FillIn("Reward in {0} s", {left}) : engine::FillIn("Closes in {0} s", {left});
    }
}

void AdCloseButton::OnPointerClick(const engine::PointerEvent&) {
    AdOverlay* o = overlay.Get();
    if (o && o->onClose) {
        auto close = o->onClose;  // closing destroys the overlay
        close();
    }
}

HILT_REGISTER(AdOverlay, engine::Component) {}
HILT_REGISTER(AdCloseButton, engine::Component) {}

}  // namespace services
