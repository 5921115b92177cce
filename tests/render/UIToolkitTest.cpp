// The UI toolkit: touches reach the topmost button their camera's event mask allows; widgets
// draw where the design space says, in one call per clipped area.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/ui/SpriteAtlas.h"
#include "engine/ui/UIControls.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UISystem.h"
#include "support/OffscreenWindow.h"

namespace {

using namespace engine;

// Registers a plain white 64 x 64 sprite, so a widget's own colour shows unchanged. Each fixture's
// SetUp calls this again under the same name.
void RegisterPlate() {
    SpriteAtlas::Register("test_plate", [] {
        SpriteImage s;
        s.image = Image(64, 64, Color32(255, 255, 255, 255));
        s.pixelsPerUnit = 1.0f;
        s.borderPixels = Vector4(8.0f);
        return s;
    });
}

// A counter that buttons hold by reference; it has to outlive any tap on them.
struct Clicks {
    int count = 0;
};

// Makes a clickable plate centred on pos. The layer matters twice: a UI camera must include it in
// its mask to draw the button, and in its event mask to pass touches to it.
GameObject* Button(const char* name, Transform* parent, Vector2 pos, Vector2 size, int layer, Clicks& clicks,
                   Color color = Color::White()) {
    GameObject* go = GameObject::Create(name, parent);
    go->SetLayer(layer);
    go->transform()->SetLocalPosition(Vector3(pos, 0.0f));
    auto* sprite = go->AddComponent<UISprite>("test_plate");
    sprite->size = size;
    sprite->color = color;
    go->AddComponent<UIButton>()->AddOnClick([&clicks] { ++clicks.count; });
    return go;
}

/// A tap at a design point (press one frame, release the next).
void Tap(Vector2 design, int finger = 1) {
    // Design points have their origin in the middle of the screen with y upwards; touches are fed
    // in screen coordinates.
    Vector2 screen = Screen::DesignToScreen(design);
    // Each input frame is opened before its events are added, and Engine::Frame then lets the
    // widgets see them. Press and release need a frame each.
    Input::BeginFrame();
    Input::TouchDown(finger, screen);
    Engine::Frame(1.0f / 30.0f);
    Input::BeginFrame();
    Input::TouchUp(finger, screen);
    Engine::Frame(1.0f / 30.0f);
    // A last frame without events lets the release pass, so the next tap starts with no finger
    // down.
    Input::BeginFrame();
    Engine::Frame(1.0f / 30.0f);
}

class UIEvents : public kr_test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Input is static and would otherwise carry touches over from an earlier test.
        Input::Reset();
        // At this size one design unit is one pixel.
        Screen::SetSize(1280, 720);
        RegisterPlate();
        root = GameObject::Create("UIRoot")->transform();
    }
    Transform* root = nullptr;
};

TEST_F(UIEvents, ATapClicksTheButtonUnderIt) {
    UISystem::CreateCamera("UICamera", 1, 1 << 5);
    Clicks a, b;
    // The button covers x from -250 to -150 and y from -30 to 30, so the tap at (-200, 10) hits it
    // off centre.
    Button("A", root, {-200, 0}, {100, 60}, 5, a);
    Button("B", root, {200, 0}, {100, 60}, 5, b);
    Tap({-200, 10});
    EXPECT_EQ(a.count, 1);
    EXPECT_EQ(b.count, 0);
    Tap({0, 0});  // between them
    // The sum is still the one click from before, so the tap in the gap reached neither button.
    EXPECT_EQ(a.count + b.count, 1);
}

TEST_F(UIEvents, ReleasingOutsideTheButtonDoesNotClick) {
    UISystem::CreateCamera("UICamera", 1, 1 << 5);
    Clicks a;
    Button("A", root, {0, 0}, {100, 60}, 5, a);
    Input::BeginFrame();
    Input::TouchDown(1, Screen::DesignToScreen({0, 0}));
    Engine::Frame(0.03f);
    Input::BeginFrame();
    // The finger leaves the button, which ends at x = 50, while still down, so press and release
    // happen over different places.
    Input::TouchMove(1, Screen::DesignToScreen({300, 0}));
    Engine::Frame(0.03f);
    Input::BeginFrame();
    Input::TouchUp(1, Screen::DesignToScreen({300, 0}));
    Engine::Frame(0.03f);
    EXPECT_EQ(a.count, 0);
}

TEST_F(UIEvents, TheTopmostButtonTakesTheTouch) {
    UISystem::CreateCamera("UICamera", 1, 1 << 5);
    Clicks under, over, lifted;
    Button("Under", root, {0, 0}, {200, 200}, 5, under);
    Button("Over", root, {0, 0}, {100, 100}, 5, over);  // later sibling: drawn on top
    Tap({0, 0});
    EXPECT_EQ(over.count, 1);
    EXPECT_EQ(under.count, 0);
    // A higher sorting order lifts a widget above later siblings.
    GameObject* l = Button("Lifted", root, {0, 0}, {200, 200}, 5, lifted);
    // Order -1 and the first place among the siblings both put this widget at the bottom, so it
    // cannot win the tap although it covers the same point.
    l->GetComponent<UISprite>()->sortingOrder = -1;
    l->transform()->SetAsFirstSibling();
    // Under is an earlier sibling than Over, so only its order of 10 can bring it to the front.
    root->Find("Under")->gameObject()->GetComponent<UISprite>()->sortingOrder = 10;
    Tap({0, 0});
    EXPECT_EQ(under.count, 1);
}

TEST_F(UIEvents, TheEventMaskDecidesWhichLayersTakeTouches) {
    // Two cameras: the HUD on layer 5, a dialog on layer 11 above it.
    Camera* hud = UISystem::CreateCamera("UICamera", 1, 1 << 5);
    // The second camera has the higher depth, 2 against 1, so its layer lies above the HUD.
    Camera* dialog = UISystem::CreateCamera("DialogCamera1", 2, 1 << 11);
    Clicks hudClicks, dialogClicks;
    // The HUD button reaches 150 units from the centre and the dialog button only 50. Both lie
    // under a tap at the centre.
    Button("Hud", root, {0, 0}, {300, 300}, 5, hudClicks);
    Button("Dialog", root, {0, 0}, {100, 100}, 11, dialogClicks);

    Tap({0, 0});
    EXPECT_EQ(dialogClicks.count, 1);
    EXPECT_EQ(hudClicks.count, 0);

    // Only the dialog tier is touchable: the HUD around the dialog ignores touches.
    for (Camera* c : {hud, dialog})
        c->GetComponent<UICamera>()->eventReceiverMask = 1 << 11;
    // This point is inside the HUD button but outside the dialog button, so a click here could
    // only be the HUD's.
    Tap({120, 120});
    EXPECT_EQ(hudClicks.count, 0);
    // Nothing touchable at all.
    for (Camera* c : {hud, dialog})
        c->GetComponent<UICamera>()->eventReceiverMask = 0;
    Tap({0, 0});
    // Still the one click from the first tap: with an empty mask even the topmost button gets
    // nothing.
    EXPECT_EQ(dialogClicks.count, 1);
    // Back to the HUD layer: the dialog button no longer takes touches, the HUD's does.
    for (Camera* c : {hud, dialog})
        c->GetComponent<UICamera>()->eventReceiverMask = 1 << 5;
    // The dialog button is still drawn on top at this point, but a masked layer does not block
    // what lies below it.
    Tap({0, 0});
    EXPECT_EQ(hudClicks.count, 1);
    EXPECT_EQ(dialogClicks.count, 1);
}

// Switches off the button, the touch area and the object in turn. Each is switched on again before
// the next, so each must stop the tap alone. The last tap, with everything on, shows that the
// earlier zeros were not a faulty setup.
TEST_F(UIEvents, DisabledButtonsAndTouchAreasIgnoreTouches) {
    UISystem::CreateCamera("UICamera", 1, 1 << 5);
    Clicks a;
    GameObject* b = Button("A", root, {0, 0}, {100, 60}, 5, a);
    b->GetComponent<UIButton>()->SetEnabled(false);
    Tap({0, 0});
    EXPECT_EQ(a.count, 0);
    b->GetComponent<UIButton>()->SetEnabled(true);
    // Button() adds no touch area itself; the one found here comes with UIButton.
    b->GetComponent<UITouchArea>()->SetEnabled(false);
    Tap({0, 0});
    EXPECT_EQ(a.count, 0);
    b->GetComponent<UITouchArea>()->SetEnabled(true);
    b->SetActive(false);
    Tap({0, 0});
    EXPECT_EQ(a.count, 0);
    b->SetActive(true);
    Tap({0, 0});
    EXPECT_EQ(a.count, 1);
}

TEST_F(UIEvents, AScrollAreaDragsItsContentAndClipsTouches) {
    UISystem::CreateCamera("UICamera", 1, 1 << 5);
    GameObject* area = GameObject::Create("List", root);
    area->SetLayer(5);
    auto* scroll = area->AddComponent<UIScrollArea>();
    scroll->viewSize = {300, 200};
    // Content of 1000 in a view of 200 leaves a scroll range of 0 to 800.
    scroll->contentLength = 1000;
    GameObject* content = GameObject::Create("Content", area->transform());
    content->SetLayer(5);
    Clicks first, hidden;
    // The view reaches from -100 to 100, so this button, covering 20 to 80, is fully visible.
    Button("First", content->transform(), {0, 50}, {200, 60}, 5, first);
    Button("Hidden", content->transform(), {0, -400}, {200, 60}, 5, hidden);  // below the view

    Tap({0, -400});
    EXPECT_EQ(hidden.count, 0);  // clipped away
    Tap({0, 50});
    EXPECT_EQ(first.count, 1);

    // Dragging up by 150 units scrolls the content up and does not click.
    Input::BeginFrame();
    Input::TouchDown(2, Screen::DesignToScreen({0, 50}));
    Engine::Frame(0.03f);
    // Five moves of 30 units, one per frame, take the finger from 50 to 200. The content must
    // follow it one to one, hence the 150 expected below.
    for (int i = 1; i <= 5; ++i) {
        Input::BeginFrame();
        Input::TouchMove(2, Screen::DesignToScreen({0, 50.0f + 30.0f * i}));
        Engine::Frame(0.03f);
    }
    EXPECT_NEAR(content->transform()->localPosition().y, 150.0f, 1.0f);
    Input::BeginFrame();
    Input::TouchUp(2, Screen::DesignToScreen({0, 200}));
    Engine::Frame(0.03f);
    // The press began on the button, but a drag must not end as a click; the count is the one from
    // the earlier tap.
    EXPECT_EQ(first.count, 1);
    // Momentum and the bounds: it comes to rest within [0, 1000 - 200].
    for (int i = 0; i < 120; ++i)
        Engine::Frame(0.03f);
    // After 3.6 s without input the content may have coasted on in the direction of the drag, but
    // it must not fall back below 150 or pass the end at 800.
    float y = content->transform()->localPosition().y;
    EXPECT_GE(y, 150.0f);
    EXPECT_LE(y, 800.0f);
    // 1.0 is the far end of the range, 1000 - 200 = 800, and the position is set at once without a
    // frame.
    scroll->SetNormalizedPosition(1.0f);
    EXPECT_NEAR(content->transform()->localPosition().y, 800.0f, 0.01f);
}

TEST_F(UIEvents, TheMouseWheelScrollsTheAreaUnderThePointer) {
    UISystem::CreateCamera("UICamera", 1, 1 << 5);
    GameObject* area = GameObject::Create("Map", root);
    area->SetLayer(5);
    auto* scroll = area->AddComponent<UIScrollArea>();
    // A horizontal strip scrolls towards negative x: content of 1000 in a view of 400 moves
    // between 0 and -600.
    scroll->movement = UIScrollArea::Movement::Horizontal;
    scroll->viewSize = {400, 200};
    scroll->contentLength = 1000;
    scroll->wheelStep = 100;
    GameObject* content = GameObject::Create("Content", area->transform());
    content->SetLayer(5);
    Clicks none;
    Button("Level", content->transform(), {0, 0}, {100, 60}, 5, none);
    // Sends one wheel event with the pointer at a design point, then runs 20 more frames so that
    // any gliding has ended before the position is read.
    auto wheel = [](Vector2 design, Vector2 notches) {
        Input::BeginFrame();
        Input::SetMousePosition(Screen::DesignToScreen(design));
        Input::AddMouseScroll(notches);
        Engine::Frame(0.03f);
        // Opens a new input frame so the notches are not applied again in the frames that follow.
        Input::BeginFrame();
        for (int i = 0; i < 20; ++i)
            Engine::Frame(0.03f);
    };
    // Two notches toward the player over a button of the strip: 200 units along it.
    wheel({0, 0}, {0, -1});
    // A second event adds to the first: two notches of 100 units each.
    wheel({0, 0}, {0, -1});
    EXPECT_NEAR(content->transform()->localPosition().x, -200.0f, 0.5f);
    // Away from the player goes back; never past either end.
    wheel({50, 0}, {0, 5});
    // Five notches back would be 500 units from -200, but the content stops at its start.
    EXPECT_NEAR(content->transform()->localPosition().x, 0.0f, 0.5f);
    wheel({0, 0}, {0, -20});
    // Twenty notches ask for 2000 units and stop at the other end, 400 - 1000 = -600.
    EXPECT_NEAR(content->transform()->localPosition().x, -600.0f, 0.5f);
    // Outside the view the wheel reaches nothing.
    wheel({0, 300}, {0, 3});
    // The pointer was at y = 300 and the view ends at 100, so the strip stays where it was.
    EXPECT_NEAR(content->transform()->localPosition().x, -600.0f, 0.5f);
    // Turning the wheel over the button must not count as pressing it.
    EXPECT_EQ(none.count, 0);
}

TEST_F(UIEvents, ASliderFollowsThePointer) {
    UISystem::CreateCamera("UICamera", 1, 1 << 5);
    GameObject* go = GameObject::Create("Volume", root);
    go->SetLayer(5);
    // The bar runs from -200 to 200, so a tap at x = 100 is 300 of 400 units along it, a value of
    // 0.75.
    go->AddComponent<UISprite>("test_plate")->size = {400, 40};
    go->AddComponent<UITouchArea>();
    auto* slider = go->AddComponent<UISlider>();
    // Starts at a value the slider does not report here, so 0.75 later shows that the callback
    // ran.
    float reported = -1.0f;
    slider->onValueChanged = [&](float v) { reported = v; };
    Tap({100, 0});
    EXPECT_NEAR(slider->value(), 0.75f, 0.01f);
    EXPECT_NEAR(reported, 0.75f, 0.01f);
    Tap({-300, 0});  // outside the bar: no change
    EXPECT_NEAR(slider->value(), 0.75f, 0.01f);
}

TEST_F(UIEvents, AnchorsFollowTheScreenWidth) {
    GameObject* go = GameObject::Create("Corner", root);
    auto* a = go->AddComponent<UIAnchor>();
    a->side = UIAnchor::Side::TopRight;
    // Negative offsets lead inwards from the top right corner: (640, 360) becomes (590, 320).
    a->offset = {-50, -40};
    Engine::Frame(0.03f);
    EXPECT_NEAR(go->transform()->localPosition().x, 640.0f - 50.0f, 0.01f);
    EXPECT_NEAR(go->transform()->localPosition().y, 360.0f - 40.0f, 0.01f);
    // The design height stays 720, so 1080 pixels make a scale of 1.5 and the width becomes 2400 /
    // 1.5 = 1600 units, half of which is 800. Another frame is needed for the anchor to follow.
    Screen::SetSize(2400, 1080);  // 20:9
    Engine::Frame(0.03f);
    EXPECT_NEAR(go->transform()->localPosition().x, 800.0f - 50.0f, 0.01f);
}

/// Insets of a phone for one test; the window has none again after it.
struct PhoneInsets {
    explicit PhoneInsets(const ScreenInsets& insets) { Screen::SetSafeArea(insets); }
    ~PhoneInsets() { Screen::SetSafeArea({}); }
};

TEST_F(UIEvents, TheDesignSpaceIsTheSafeAreaAndTapsFindItsCorners) {
    Screen::SetSize(720, 1560);
    PhoneInsets phone({110, 60, 0, 0});  // a cut-out at the top, the home bar at the bottom
    // 720 units high over the 1390 pixels between them, as wide as that aspect makes it.
    EXPECT_NEAR(Screen::designWidth(), 720.0f * 720.0f / 1390.0f, 0.01f);
    EXPECT_NEAR(Screen::DesignToScreen({0, 360}).y, 1560.0f - 110.0f, 0.01f);
    EXPECT_NEAR(Screen::DesignToScreen({0, -360}).y, 60.0f, 0.01f);
    EXPECT_NEAR(Screen::windowMax().y - Screen::windowMin().y, 1560.0f / Screen::designScale(), 0.01f);
    UISystem::CreateCamera("UICamera", 1, 1 << 5);
    Clicks corner;
    GameObject* go = Button("Corner", root, {0, 0}, {80, 80}, 5, corner);
    go->AddComponent<UIAnchor>()->side = UIAnchor::Side::TopRight;
    GameObject* back = GameObject::Create("Backdrop", root);
    back->AddComponent<UISprite>("test_plate")->size = {10, 10};
    back->AddComponent<UIWindowFill>();
    Engine::Frame(0.03f);
    // The corner button sits in the safe area's corner, under the cut-out, and a tap there finds it.
    const Vector2 at = Screen::DesignToScreen(Vector2(go->transform()->position()));
    EXPECT_NEAR(at.x, 720.0f, 0.5f);
    EXPECT_NEAR(at.y, 1560.0f - 110.0f, 0.5f);
    Tap(Vector2(go->transform()->position()) - Vector2(20.0f));
    EXPECT_EQ(corner.count, 1);
    // The backdrop covers the window, the bands beyond the safe area too.
    const Vector2 size = back->GetComponent<UISprite>()->size, centre(back->transform()->position());
    EXPECT_LE(centre.y - size.y * 0.5f, Screen::windowMin().y);
    EXPECT_GE(centre.y + size.y * 0.5f, Screen::windowMax().y);
    EXPECT_GE(size.x, Screen::windowMax().x - Screen::windowMin().x);
}

TEST_F(UIEvents, InsetsLeaveAtLeastHalfTheWindow) {
    Screen::SetSize(1000, 500);
    PhoneInsets wrong({400, 400, -20, 900});  // a report no phone makes
    const ScreenInsets& in = Screen::safeArea();
    EXPECT_EQ(in.left, 0);
    EXPECT_LE(in.left + in.right, 500);
    EXPECT_LE(in.top + in.bottom, 250);
    EXPECT_EQ(in.top, in.bottom);
    EXPECT_NEAR(Screen::designScale() * Screen::kDesignHeight, 500.0f - in.top - in.bottom, 0.01f);
}

// ---- drawing ----

class UIDrawing : public kr_test::RenderTest {
protected:
    void SetUp() override {
        RenderTest::SetUp();
        RegisterPlate();
    }
    /// The UI camera over a black screen.
    static Camera* BlackUICamera() {
        Camera* ui = UISystem::CreateCamera("UICamera", 1, 1 << 5);
        ui->clearFlags = CameraClearFlags::SolidColor;
        ui->backgroundColor = Color::Black();
        return ui;
    }
};

TEST_F(UIDrawing, WidgetsDrawInDesignSpaceOverTheScene) {
    Camera* world = GameObject::Create("Main")->AddComponent<Camera>();
    world->clearFlags = CameraClearFlags::SolidColor;
    world->backgroundColor = Color::Black();
    // Layer 0 only, so the widgets on layer 5 are drawn by the UI camera alone.
    world->cullingMask = 1;
    Camera* ui = UISystem::CreateCamera("UICamera", 1, 1 << 5);
    Transform* root = GameObject::Create("UIRoot")->transform();
    auto plate = [&](Vector2 pos, Color c) {
        GameObject* go = GameObject::Create("Plate", root);
        go->SetLayer(5);
        go->transform()->SetLocalPosition(Vector3(pos, 0));
        auto* s = go->AddComponent<UISprite>("test_plate");
        s->size = {100, 100};
        s->color = c;
        return s;
    };
    plate({-400, 200}, Color(1, 0, 0));  // top left quarter
    plate({400, -200}, Color(0, 0, 1));  // bottom right quarter
    GameObject* label = GameObject::Create("Label", root);
    label->SetLayer(5);
    auto* text = label->AddComponent<UILabel>("Lap 1/3 💎", 60.0f);
    text->color = Color(0, 1, 0);

    Image img = Draw();
    // Averages a few pixels around a design point. Screen y grows upwards and image rows grow
    // downwards, hence the flip.
    auto at = [&](Vector2 design) {
        Vector3 s = ui->WorldToScreenPoint(Vector3(design, 0));
        int x = static_cast<int>(s.x), y = img.height() - 1 - static_cast<int>(s.y);
        return kr_test::MeanColor(img, x - 2, y - 2, x + 2, y + 2);
    };
    EXPECT_GT(at({-400, 200}).r, 0.9f);
    EXPECT_GT(at({400, -200}).b, 0.9f);
    // No widget covers this point, so the world camera's black must show through the UI layer.
    EXPECT_LT(at({0, 250}).r + at({0, 250}).g + at({0, 250}).b, 0.05f);
    // The label is laid out and drawn: green texels around the centre, and the pictogram's
    // own colours (not green) at its end.
    Vector2 size = text->printedSize();
    EXPECT_GT(size.x, 200.0f);
    EXPECT_GT(size.y, 50.0f);
    // The text is centred on its object at the origin, so its corners lie half the printed size
    // away on either side.
    Vector3 c0 = ui->WorldToScreenPoint(Vector3(-size.x / 2, -size.y / 2, 0));
    Vector3 c1 = ui->WorldToScreenPoint(Vector3(size.x / 2, size.y / 2, 0));
    int greens = 0, blues = 0;
    // After the flip the upper corner c1 gives the smaller row, so the loop starts there.
    for (int y = img.height() - static_cast<int>(c1.y); y < img.height() - static_cast<int>(c0.y); ++y) {
        for (int x = static_cast<int>(c0.x); x < static_cast<int>(c1.x); ++x) {
            Color32 c = img.Get(x, y);
            // Strict limits count only solid text colour and leave out blended glyph edges.
            if (c.g > 200 && c.r < 60 && c.b < 60) ++greens;
            if (c.b > 150 && c.r < 150) ++blues;
        }
    }
    EXPECT_GT(greens, 200);
    EXPECT_GT(blues, 20);  // the jewel is blue
    // Sprites and text share one atlas: one call for all of it, plus the clear.
    EXPECT_EQ(Graphics::lastFrame().drawCalls, 1);
}

TEST_F(UIDrawing, TheUIDrawsInTheSafeAreaAndBackdropsFillTheWindow) {
    PhoneInsets phone({30, 20, 60, 40});  // a phone turned, its cut-out on the left
    Camera* world = GameObject::Create("Main")->AddComponent<Camera>();
    world->clearFlags = CameraClearFlags::SolidColor;
    world->backgroundColor = Color::Black();
    world->cullingMask = 1;
    UISystem::CreateCamera("UICamera", 1, 1 << 5);
    Transform* root = GameObject::Create("UIRoot")->transform();
    auto plate = [&](const char* name, Color c) {
        GameObject* go = GameObject::Create(name, root);
        go->SetLayer(5);
        auto* sprite = go->AddComponent<UISprite>("test_plate");
        sprite->size = {60, 60};
        sprite->color = c;
        return go;
    };
    plate("Backdrop", Color(0, 0, 1))->AddComponent<UIWindowFill>();
    auto* corner = plate("Corner", Color(1, 0, 0))->AddComponent<UIAnchor>();
    corner->side = UIAnchor::Side::TopRight;
    corner->offset = {-40, -40};
    const Image img = Draw();
    auto at = [&](float x, float y) {  // pixels from the bottom left
        const int px = static_cast<int>(x), py = img.height() - 1 - static_cast<int>(y);
        return kr_test::MeanColor(img, px - 1, py - 1, px + 1, py + 1);
    };
    const float k = (360.0f - 50.0f) / 720.0f;  // pixels per design unit
    const Color red = at(640.0f - 40.0f - 40.0f * k, 360.0f - 30.0f - 40.0f * k);
    EXPECT_GT(red.r, 0.9f);
    EXPECT_LT(red.b, 0.1f);
    for (const Vector2 p : {Vector2(3, 3), Vector2(636, 356), Vector2(20, 180)})
        EXPECT_GT(at(p.x, p.y).b, 0.9f) << "the backdrop leaves the window's edge at " << p.x << ", " << p.y;
}

TEST_F(UIDrawing, TheFirstFrameOfANewWorldDrawsItsWidgets) {
    // A world drawn for one frame, then a new one (Engine::Reset) whose frame numbers start
    // again: its first frame, numbered as the last one drawn, is laid out and drawn anew.
    auto plateFrame = [&] {
        BlackUICamera();
        GameObject* go = GameObject::Create("Plate");
        go->SetLayer(5);
        auto* s = go->AddComponent<UISprite>("test_plate");
        s->size = {400, 400};
        s->color = Color(1, 0, 0);
        const Image img = Draw();
        return kr_test::MeanColor(img, img.width() / 2 - 2, img.height() / 2 - 2, img.width() / 2 + 2,
                                  img.height() / 2 + 2);
    };
    EXPECT_GT(plateFrame().r, 0.9f);
    Engine::Reset();
    EXPECT_GT(plateFrame().r, 0.9f);
}

TEST_F(UIDrawing, ShrinkingTextMakesItSmallerToFitItsBox) {
    UISystem::CreateCamera("UICamera", 1, 1 << 5);
    GameObject* go = GameObject::Create("Label");
    go->SetLayer(5);
    auto* text = go->AddComponent<UILabel>("Don't be last when the clock runs out", 40.0f);
    text->overflow = UILabel::Overflow::Shrink;
    text->size = {300, 70};
    Draw();
    // It wraps into the box at a smaller size, not at the full size in blurred pixels.
    const Vector2 printed = text->printedSize();
    // Half a unit of slack for the width; the height has to stay within the box.
    EXPECT_LE(printed.x, 300.5f);
    EXPECT_LE(printed.y, 70.0f);
    EXPECT_GT(printed.y, 40.0f);  // two lines of a still readable size
}

TEST_F(UIDrawing, FilledSpritesShowTheirShare) {
    Camera* ui = BlackUICamera();
    GameObject* go = GameObject::Create("Bar");
    go->SetLayer(5);
    auto* s = go->AddComponent<UISprite>("test_plate");
    s->size = {400, 50};
    s->type = UISprite::Type::Filled;
    s->fillAmount = 0.25f;
    auto* bar = go->AddComponent<UIProgressBar>();
    bar->foreground = s;
    bar->SetValue(0.25f);
    Image img = Draw();
    auto at = [&](float x) {
        Vector3 p = ui->WorldToScreenPoint(Vector3(x, 0, 0));
        return kr_test::MeanColor(img, static_cast<int>(p.x) - 1, img.height() / 2 - 1,
                                  static_cast<int>(p.x) + 1, img.height() / 2 + 1);
    };
    EXPECT_GT(at(-150).r, 0.9f);  // inside the first quarter
    EXPECT_LT(at(-50).r, 0.1f);   // past it
    EXPECT_LT(at(150).r, 0.1f);
}

TEST_F(UIDrawing, PicturesOfManyHeightsPackCloselyAndDrawAsThemselves) {
    // A race's mix: four tall pictures, sixteen icons, ten short bars. Short ones fill in beside
    // and under tall ones instead of each height opening rows across the atlas of its own.
    struct Kind {
        const char* name;
        int count, w, h;
        uint8_t red;
    };
    const Kind kinds[] = {{"tall", 4, 260, 260, 40}, {"icon", 16, 132, 132, 80}, {"bar", 10, 64, 36, 120}};
    long long area = 0;
    std::vector<std::pair<std::string, uint8_t>> names;
    for (const Kind& k : kinds) {
        for (int i = 0; i < k.count; ++i) {
            std::string name = std::string("test_") + k.name + std::to_string(i);
            const uint8_t red = static_cast<uint8_t>(k.red + i);
            SpriteAtlas::Register(name, [k, red] {
                SpriteImage s;
                s.image = Image(k.w, k.h, Color32(red, 0, 0, 255));
                return s;
            });
            ASSERT_NE(SpriteAtlas::Find(name), nullptr) << name;
            names.emplace_back(name, red);
            area += static_cast<long long>(k.w + 4) * (k.h + 4);
        }
    }
    const int width = SpriteAtlas::texture()->width();
    const long long leastRows = area / width;
    EXPECT_LE(SpriteAtlas::spriteRows(), leastRows * 3 / 2) << "at least " << leastRows;
    // Each picture draws its own colour: no two overlap.
    Camera* ui = UISystem::CreateCamera("UICamera", 1, 1 << 5);
    ui->clearFlags = CameraClearFlags::SolidColor;
    ui->backgroundColor = Color::Black();
    std::vector<GameObject*> shown;
    for (size_t i = 0; i < names.size(); ++i) {
        GameObject* go = GameObject::Create(names[i].first);
        go->SetLayer(5);
        go->transform()->SetLocalPosition(Vector3(-600.0f + 40.0f * static_cast<float>(i % 30),
                                                  300.0f - 40.0f * static_cast<float>(i / 30), 0));
        go->AddComponent<UISprite>(names[i].first)->size = {20, 20};
        shown.push_back(go);
    }
    Image img = Draw();
    for (size_t i = 0; i < names.size(); ++i) {
        Vector3 p = ui->WorldToScreenPoint(shown[i]->transform()->position());
        const int x = static_cast<int>(p.x), y = img.height() - 1 - static_cast<int>(p.y);
        EXPECT_NEAR(img.Get(x, y).r, names[i].second, 1) << names[i].first;
    }
}

TEST_F(UIDrawing, TheAtlasGrowsForAScreenThatNeedsMoreAndKeepsWhatItHolds) {
    BlackUICamera();
    GameObject* go = GameObject::Create("Plate");
    go->SetLayer(5);
    go->transform()->SetLocalPosition(Vector3(-300, 0, 0));
    auto* plate = go->AddComponent<UISprite>("test_plate");
    plate->size = {100, 100};
    plate->color = Color(1, 0, 0);
    GameObject* label = GameObject::Create("Label");
    label->SetLayer(5);
    label->transform()->SetLocalPosition(Vector3(200, 0, 0));
    label->AddComponent<UILabel>("Lap 1/3", 60.0f)->color = Color(0, 1, 0);
    auto count = [&](const Image& img, bool red) {
        int n = 0;
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x) {
                Color32 c = img.Get(x, y);
                if (red ? (c.r > 200 && c.g < 60) : (c.g > 200 && c.r < 60)) ++n;
            }
        return n;
    };
    Image before = Draw();
    const int firstHeight = SpriteAtlas::texture()->height();
    // Wide banners, each a shelf of its own, until the first height is full.
    for (int i = 0; i < 4; ++i) {
        std::string name = "test_banner" + std::to_string(i);
        SpriteAtlas::Register(name, [] {
            SpriteImage s;
            s.image = Image(2000, 150, Color32(0, 0, 255, 255));
            return s;
        });
        ASSERT_NE(SpriteAtlas::Find(name), nullptr) << name;
    }
    EXPECT_GT(SpriteAtlas::texture()->height(), firstHeight);
    Image after = Draw();
    // The plate and the text draw as before: the plate's texture coordinates follow its rows,
    // the glyphs are drawn again.
    EXPECT_NEAR(count(after, true), count(before, true), count(before, true) / 50);
    EXPECT_NEAR(count(after, false), count(before, false), count(before, false) / 10);
    EXPECT_GT(count(before, false), 200);
}

}  // namespace
