/*
 * Draws small scenes offscreen and compares pixels with expected colours, to pin down how sprites,
 * lines, particles and cameras are rendered. The fixture puts one camera at the origin at 64
 * pixels per world unit, a test places objects through the world, and Drawn renders a frame before
 * reading a pixel. Pixel reads the frame already drawn, so it must follow a draw made after the
 * last change to the scene. Tests that loop over sprite cases destroy their objects and step the
 * world before the next case, as leftovers would cover the probed pixels.
 */
#include <gtest/gtest.h>

#include "RenderTestSupport.h"
#include "engine/log/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/LineView.h"
#include "engine/render/ParticleBurst.h"
#include "engine/render/SpriteView.h"

using namespace rendertest;
using engine::Camera;
using engine::SceneObject;
using engine::SpriteView;

namespace {

const Rgb kBackground{0, 0, 0};
// What the tests expect red_block, green_block and blue_block to look like.
const Rgb kRed{230, 30, 30}, kGreen{30, 200, 40}, kBlue{30, 60, 230};
// Yellow and cyan are the halves of two_tone; magenta is the placeholder for a sprite that can't
// be found.
const Rgb kYellow{255, 255, 0}, kCyan{0, 255, 255}, kMagenta{255, 0, 255};

// 64 px per world unit: orthographicSize 5.625 on 720 px.
class RenderSprites : public OffscreenTest {
protected:
    void SetUp() override {
        OffscreenTest::SetUp();
        cameraObject = world.CreateObject("Camera");
        camera = cameraObject->Add<Camera>();
        camera->orthographicSize = 5.625f;
        // Opaque black, which kBackground repeats: change both together.
        camera->background = {0, 0, 0, 1};
    }

    // Makes an object with one view and returns the view. The world owns both, so the pointer is
    // good until the object is destroyed; callers reach the object through Object().
    SpriteView* Sprite(const std::string& sprite, engine::Vec2 at, int order = 0) {
        SceneObject* o = world.CreateObject(sprite);
        o->localPosition = {at.x, at.y, 0};
        auto* v = o->Add<SpriteView>();
        v->sprite.name = sprite;
        v->sortingOrder = order;
        return v;
    }
    // World point to the offscreen pixel (camera at the origin).
    static int Px(float x) { return static_cast<int>(640 + x * 64); }
    // Subtracts because pixel rows count downwards while world y goes up: Py(1) is 296.
    static int Py(float y) { return static_cast<int>(360 - y * 64); }

    SceneObject* cameraObject = nullptr;
    Camera* camera = nullptr;
};

TEST_F(RenderSprites, SortingOrderThenCreationOrderDecidesWhatIsOnTop) {
    struct Case {
        int firstOrder, secondOrder;
        Rgb top;
    };
    // The higher order wins whichever object was made first. Equal orders, negative ones too, go
    // to the later object, so {-3, -3} shows green.
    const Case cases[] = {{1, 0, kRed}, {0, 1, kGreen}, {0, 0, kGreen}, {-3, -3, kGreen}, {5, -5, kRed}};
    for (const Case& c : cases) {
        SpriteView* first = Sprite("red_block", {0, 0}, c.firstOrder);
        SpriteView* second = Sprite("green_block", {0.25f, 0}, c.secondOrder);
        // x = 0.1 lies on both blocks: red spans -0.5 to 0.5 and green -0.25 to 0.75.
        EXPECT_TRUE(Near(Drawn(Px(0.1f), Py(0)), c.top)) << c.firstOrder << " vs " << c.secondOrder;
        world.Destroy(first->Object());
        world.Destroy(second->Object());
        world.Frame(0.02f);
    }
}

TEST_F(RenderSprites, FlipNegativeScaleAndRotationTurnTheImage) {
    // two_tone is 2x1 units: yellow on its left half, cyan on its right half.
    struct Case {
        const char* what;
        bool flipX;
        float scaleX, rotation;
        Rgb left;
    };
    // A flip, a negative scale and a half turn each swap left and right. Two swaps cancel out,
    // which is why flipX with scale -1 shows yellow on the left again.
    const Case cases[] = {
        {"plain", false, 1, 0, kYellow},         {"flipX", true, 1, 0, kCyan},
        {"negative scale", false, -1, 0, kCyan}, {"flipX on a negative scale", true, -1, 0, kYellow},
        {"half turn", false, 1, 180, kCyan},     {"half turn, flipped", true, 1, 180, kYellow},
    };
    for (const Case& c : cases) {
        SpriteView* v = Sprite("two_tone", {0, 0});
        v->flipX = c.flipX;
        v->Object()->localScale.x = c.scaleX;
        v->Object()->localRotation.z = c.rotation;
        Rgb left = Drawn(Px(-0.5f), Py(0)), right = Drawn(Px(0.5f), Py(0));
        Rgb otherSide = Near(c.left, kYellow) ? kCyan : kYellow;
        EXPECT_TRUE(Near(left, c.left)) << c.what << ": left " << Show(left);
        EXPECT_TRUE(Near(right, otherSide)) << c.what << ": right " << Show(right);
        world.Destroy(v->Object());
        world.Frame(0.02f);
    }
}

TEST_F(RenderSprites, QuarterTurnStandsTheSpriteUp) {
    Sprite("two_tone", {0, 0})->Object()->localRotation.z = 90;  // counter-clockwise: the left half goes down
    EXPECT_TRUE(Near(Drawn(Px(0), Py(-0.5f)), kYellow));
    EXPECT_TRUE(Near(Pixel(Px(0), Py(0.5f)), kCyan));
    // Lying flat the sprite reaches x = 1 and would cover 0.8; standing up it ends at 0.5.
    EXPECT_TRUE(Near(Pixel(Px(0.8f), Py(0)), kBackground));
}

TEST_F(RenderSprites, ParentsNegativeScaleMirrorsTheChild) {
    SceneObject* enemy = world.CreateObject("Enemy");
    enemy->localScale = {-1, 1, 1};
    SpriteView* body = Sprite("two_tone", {0, 0});
    body->Object()->SetParent(enemy, false);
    // Nothing on the child is flipped, so cyan on the left has to come from the parent's scale of
    // -1.
    EXPECT_TRUE(Near(Drawn(Px(-0.5f), Py(0)), kCyan));
}

TEST_F(RenderSprites, ColourTintsAndAlphaBlends) {
    SpriteView* v = Sprite("red_block", {0, 0});
    v->color = {0, 1, 1, 1};
    // The tint multiplies channel by channel: (230, 30, 30) times (0, 1, 1) is (0, 30, 30).
    EXPECT_TRUE(Near(Drawn(Px(0), Py(0)), {0, 30, 30}));
    v->color = {1, 1, 1, 0.5f};
    // Half of red_block over black: 230 * 0.5 = 115 and 30 * 0.5 = 15.
    EXPECT_TRUE(Near(Drawn(Px(0), Py(0)), {115, 15, 15}));
    v->color = {1, 1, 1, 0};
    EXPECT_TRUE(Near(Drawn(Px(0), Py(0)), kBackground));
}

TEST_F(RenderSprites, SizeAndPivotPlaceTheSprite) {
    SpriteView* v = Sprite("blue_block", {0, 0});
    v->size = {3, 1};
    v->pivot = {0, 0};  // bottom-left at the object's position
    // From this pivot the sprite covers x 0 to 3 and y 0 to 1. With a centred pivot it would end
    // at x = 1.5 and miss this point.
    EXPECT_TRUE(Near(Drawn(Px(2.9f), Py(0.9f)), kBlue));
    EXPECT_TRUE(Near(Pixel(Px(-0.1f), Py(0.5f)), kBackground));
    EXPECT_TRUE(Near(Pixel(Px(1), Py(-0.1f)), kBackground));
}

TEST_F(RenderSprites, MissingSpritesDrawMagentaAndAreLoggedOnce) {
    SpriteView* unlisted = Sprite("no_such_sprite", {-3, 0});
    SpriteView* absentFile = Sprite("listed_but_absent", {3, 0});
    Sprite("no_such_sprite", {0, 3});
    // The log may already hold warnings, so the check below uses the difference from here.
    size_t warnings = engine::Log::Count(engine::Log::Level::Warning);
    EXPECT_TRUE(Near(Drawn(Px(-3), Py(0)), kMagenta));
    EXPECT_TRUE(Near(Pixel(Px(3), Py(0)), kMagenta));
    EXPECT_TRUE(Near(Pixel(Px(0), Py(3)), kMagenta));
    // Three objects share two names: placeholders count per object, warnings per name.
    EXPECT_EQ(renderer->Stats().placeholders, 3);
    // A second frame meets the same missing names and must add no lines.
    renderer->Draw();
    EXPECT_EQ(engine::Log::Count(engine::Log::Level::Warning) - warnings, 2u) << "one line per missing name";

    unlisted->size = {2, 2};  // the placeholder takes the object's size
    // At 2x2 round (-3, 0) the placeholder reaches x = -4; a one-unit square would stop at -3.5.
    EXPECT_TRUE(Near(Drawn(Px(-3.9f), Py(0.9f)), kMagenta));
    (void)absentFile;
}

TEST_F(RenderSprites, NoSpriteButASizeIsAPlainRect) {
    SpriteView* v = Sprite("", {0, 0});
    v->size = {1, 1};
    v->color = {0, 0, 1, 1};
    EXPECT_TRUE(Near(Drawn(Px(0), Py(0)), {0, 0, 255}));
    v->size = {0, 0};
    EXPECT_TRUE(Near(Drawn(Px(0), Py(0)), kBackground));
}

TEST_F(RenderSprites, OnlyActiveObjectsAndEnabledViewsDraw) {
    SpriteView* v = Sprite("red_block", {0, 0});
    SceneObject* parent = world.CreateObject("Parent");
    v->Object()->SetParent(parent);
    const int x = Px(0), y = Py(0);

    v->enabled = false;
    EXPECT_TRUE(Near(Drawn(x, y), kBackground));
    v->enabled = true;
    // The child's own flags stay on; an inactive parent is enough to hide it.
    parent->SetActive(false);
    EXPECT_TRUE(Near(Drawn(x, y), kBackground));
    parent->SetActive(true);
    EXPECT_TRUE(Near(Drawn(x, y), kRed));
    // The child goes with its parent, so v must not be used after this.
    world.Destroy(parent);
    world.Frame(0.02f);
    EXPECT_TRUE(Near(Drawn(x, y), kBackground));
}

TEST_F(RenderSprites, CameraPositionAndSizeFrameTheWorld) {
    Sprite("red_block", {3, 0});
    cameraObject->localPosition = {3, 0, 0};
    EXPECT_TRUE(Near(Drawn(640, 360), kRed));
    camera->orthographicSize = 5.625f / 2;  // twice as close: the unit sprite spans 128 px
    // Half of 128 is 64, so 60 pixels out is inside and 70 is outside. Before the zoom the edge
    // was at 32.
    EXPECT_TRUE(Near(Drawn(640 + 60, 360), kRed));
    EXPECT_TRUE(Near(Pixel(640 + 70, 360), kBackground));

    camera->background = {0, 0.5f, 0, 1};
    cameraObject->localPosition = {-30, 0, 0};
    EXPECT_TRUE(Near(Drawn(640, 360), {0, 128, 0}));
    // The view now spans x from -35 to -25, so the block at 3 counts as culled and not as drawn.
    EXPECT_EQ(renderer->Stats().sprites, 0);
    EXPECT_EQ(renderer->Stats().culled, 1);
}

TEST_F(RenderSprites, TheFirstActiveCameraIsUsed) {
    SceneObject* second = world.CreateObject("Second Camera");
    second->Add<Camera>()->background = {1, 1, 1, 1};
    // A corner pixel that no object covers shows the background colour, which tells the two
    // cameras apart.
    EXPECT_TRUE(Near(Drawn(5, 5), kBackground));
    EXPECT_EQ(Camera::Main(), camera);
    cameraObject->SetActive(false);
    EXPECT_TRUE(Near(Drawn(5, 5), {255, 255, 255}));
    EXPECT_EQ(Camera::Main(), second->Get<Camera>());
}

TEST_F(RenderSprites, LinesJoinTheirPointsInLocalOrWorldSpace) {
    SceneObject* spider = world.CreateObject("Spider");
    spider->localPosition = {0, 2, 0};
    auto* thread = spider->Add<engine::LineView>();
    thread->start = {0, 0};
    thread->end = {0, -4};  // down to y = -2 in the world
    thread->width = 0.1f;
    thread->color = {1, 1, 1, 1};
    EXPECT_TRUE(Near(Drawn(Px(0), Py(0)), {255, 255, 255}));
    EXPECT_TRUE(Near(Pixel(Px(0), Py(-1.9f)), {255, 255, 255}));
    EXPECT_TRUE(Near(Pixel(Px(0), Py(-2.2f)), kBackground));
    // A width of 0.1 is about 6 pixels, 3 on either side; 0.3 is 19 pixels away.
    EXPECT_TRUE(Near(Pixel(Px(0.3f), Py(0)), kBackground));

    thread->worldSpace = true;  // now the points are world points: (0,0) to (0,-4)
    EXPECT_TRUE(Near(Drawn(Px(0), Py(-3.9f)), {255, 255, 255}));
    // y = 0.5 was on the line while its points were local. The object's offset of 2 no longer
    // counts.
    EXPECT_TRUE(Near(Pixel(Px(0), Py(0.5f)), kBackground));

    thread->sortingOrder = -1;
    Sprite("red_block", {0, -1});
    EXPECT_TRUE(Near(Drawn(Px(0), Py(-1)), kRed)) << "the sprite sorts over the line";
}

TEST_F(RenderSprites, ParticleBurstPlaysOnEnableAndEnds) {
    SceneObject* o = world.CreateObject("Coin effect");
    // Switched off while the fields are set: the burst starts on enable and would otherwise start
    // without them.
    o->SetActive(false);
    o->localPosition = {0, 0, 0};
    auto* burst = o->Add<engine::ParticleBurst>();
    burst->count = 30;
    burst->speed = 0.5f;
    burst->size = 0.3f;
    burst->lifetime = 0.5f;
    burst->color = {1, 1, 0, 1};
    EXPECT_FALSE(burst->IsPlaying());
    o->SetActive(true);
    EXPECT_TRUE(burst->IsPlaying());
    world.Frame(0.02f);
    renderer->Draw();
    EXPECT_GT(renderer->Stats().particles, 20);
    int lit = 0;
    // One square unit round the centre. Rows count down, so the loop starts from the larger y: 328
    // up to 392.
    for (int y = Py(0.5f); y < Py(-0.5f); ++y)
        for (int x = Px(-0.5f); x < Px(0.5f); ++x) lit += Pixel(x, y).r > 100;
    EXPECT_GT(lit, 100);

    // 30 frames of 0.02 s make 0.6 s, past the 0.5 s lifetime.
    for (int i = 0; i < 30; ++i) world.Frame(0.02f);
    EXPECT_FALSE(burst->IsPlaying());
    renderer->Draw();
    EXPECT_EQ(renderer->Stats().particles, 0);

    o->SetActive(false);
    o->SetActive(true);
    EXPECT_TRUE(burst->IsPlaying()) << "a pooled effect plays again when it is spawned";
}

TEST_F(RenderSprites, ParticlesAreSeededAndFall) {
    SceneObject* o = world.CreateObject("Dust");
    auto* burst = o->Add<engine::ParticleBurst>();
    // Play is called by hand straight after seeding, so both runs begin from the same random
    // state.
    burst->playOnEnable = false;
    burst->count = 8;
    burst->gravity = 20;
    burst->speed = 1;

    engine::ParticleBurst::SeedEffects(42);
    burst->Play();
    auto first = burst->Particles();
    engine::ParticleBurst::SeedEffects(42);
    burst->Play();
    ASSERT_EQ(burst->Particles().size(), 8u);
    for (size_t i = 0; i < first.size(); ++i) {
        EXPECT_EQ(first[i].velocity, burst->Particles()[i].velocity);
        EXPECT_EQ(first[i].lifetime, burst->Particles()[i].lifetime);
    }
    // After 0.5 s gravity alone gives a drop of 0.5 * 20 * 0.25 = 2.5, while a speed of 1 straight
    // up wins back 0.5. That leaves about -2, well below the limit of -1.
    for (const auto& p : burst->Particles()) EXPECT_LT(burst->PositionOf(p, 0.5f).y, -1.f);
}

}  // namespace
