/*
 * Runs the UI's frame: the hierarchies of widgets and touch areas are flattened into one sorted
 * list, read forwards to draw and backwards to find what lies under a pointer. EnsureStarted hooks
 * this into the engine: cameras are framed and input is dispatched before the frame, and a
 * graphics pass later turns the list into quads for its camera. Press, Move and Release turn mouse
 * and finger input into press, drag and click calls on UIInteractive components. They share the
 * one State from S(), so a rebuild of the list overwrites the entries an earlier caller still
 * refers to.
 */
#include "engine/ui/UISystem.h"

#include <algorithm>
#include <unordered_map>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/ui/SpriteAtlas.h"
#include "engine/ui/UIControls.h"
#include "engine/ui/UIWidget.h"

namespace engine {
namespace {

// With on false nothing is clipped and min and max mean nothing, so test on before reading them.
struct ClipRect {
    bool on = false;
    Vector2 min{0.0f}, max{0.0f};  // design units
};

struct Entry {
    GameObject* go;
    UIWidget* widget;    // may be null
    UITouchArea* touch;  // may be null
    // The sum of the sorting orders of the enclosing panels and the widget's own; a touch area
    // without a widget takes the panels' sum alone.
    int sortKey;         // panel order + widget order
    int order;           // hierarchy order
    // Product of the alphas of the enclosing panels; the widget's own colour alpha is not in it.
    float alpha;
    ClipRect clip;
};

struct Ordered {
    // The frame the entries were built in; -1 matches no frame, so the next Order call builds
    // them.
    long long frame = -1;
    std::vector<Entry> entries;  // sorted for drawing
};

// What one pointer, the mouse or a finger, is doing between its press and its release. The pressed
// object and the drag target can differ: a press on a button inside a list may turn into a drag of
// the list.
struct PointerState {
    int id = 0;
    Ref<GameObject> pressed;
    Ref<UIInteractive> dragTarget;
    UIPointer info;
    bool active = false;
};

struct State {
    bool started = false;
    Ordered ordered;
    std::vector<PointerState> pointers;
    Ref<GameObject> hover;
    std::vector<Transform*> roots;
    std::vector<Entry> scratch;
    UIGeometry geometry;
    std::vector<Vertex> frameVertices;
    /// Runs of frameVertices drawn with one clip.
    struct Batch {
        ClipRect clip;
        // Index of the run's first vertex. The end is not stored: it is the next batch's first, or
        // the end of frameVertices for the last batch.
        size_t first;
    };
    std::vector<Batch> batches;
    std::vector<UIWidget*> widgets;
    std::vector<UIInteractive*> handlers;
    long long drawnFrame = -1;
    const Scene* scene = nullptr;  // active when the UI was last drawn
};

State& S() {
    static State s;
    return s;
}

// Declared ahead because Order reads the registry, which is defined further down in the same
// unnamed namespace.
std::vector<UITouchArea*>& TouchRegistry();

// Walks depth first and adds a parent before its children, so with equal sort keys children draw
// over their parent. Panel order, alpha and clip are passed down by value, so a panel affects its
// own object and its descendants but not its siblings.
void Visit(Transform* t, int panelOrder, float alpha, const ClipRect& clip, int& counter,
           std::vector<Entry>& out) {
    GameObject* go = t->gameObject();
    // Leaving here drops the whole subtree, which is why testing the object's own flag is enough.
    if (!go->activeSelf()) return;
    int order = panelOrder;
    float a = alpha;
    ClipRect c = clip;
    if (auto* panel = go->GetComponent<UIPanel>(); panel && panel->enabled()) {
        // Nested panels add up: a panel of order 10 holding a panel of order 5 gives a widget of
        // order 2 inside both the key 17.
        order += panel->sortingOrder;
        a *= panel->alpha;
        if (panel->clipping) {
            const Matrix4& m = t->localToWorldMatrix();
            Vector2 h = panel->clipSize * 0.5f;
            Vector3 p0 = Vector3(m * Vector4(panel->clipOffset - h, 0.0f, 1.0f));
            Vector3 p1 = Vector3(m * Vector4(panel->clipOffset + h, 0.0f, 1.0f));
            // A negative scale can swap the two corners, so they are sorted again into a minimum
            // and a maximum.
            Vector2 mn = glm::min(Vector2(p0), Vector2(p1)), mx = glm::max(Vector2(p0), Vector2(p1));
            if (c.on) {
                mn = glm::max(mn, c.min);
                mx = glm::min(mx, c.max);
            }
            c.on = true;
            c.min = mn;
            // Panels that don't overlap would give a maximum below the minimum; this collapses the
            // clip to zero width or height, which DrawPass skips.
            c.max = glm::max(mn, mx);
        }
    }
    UIWidget* w = go->GetComponent<UIWidget>();
    UITouchArea* touch = go->GetComponent<UITouchArea>();
    if (w && !w->enabled()) w = nullptr;
    if (touch && !touch->enabled()) touch = nullptr;
    int mine = counter++;
    // The widget's sorting order goes into its own key only; children are visited with the panels'
    // order, so raising a widget does not raise what hangs below it.
    if (w || touch) out.push_back({go, w, touch, order + (w ? w->sortingOrder : 0), mine, a, c});
    for (Transform* child : t->children())
        Visit(child, order, a, c, counter, out);
}

/// Widgets and touch areas of every UI hierarchy, in drawing order, once per frame.
const std::vector<Entry>& Order(bool refresh = false) {
    State& s = S();
    // Within a frame the list is reused as it stands. Callers that must see objects made, moved or
    // hidden since it was built pass refresh.
    if (!refresh && s.ordered.frame == Time::frameCount()) return s.ordered.entries;
    s.ordered.frame = Time::frameCount();
    s.roots.clear();
    auto addRoot = [&](Component* c) {
        Transform* r = c->transform()->root();
        // Many widgets share a root; adding it once keeps its hierarchy from being visited, and
        // drawn, twice.
        if (std::find(s.roots.begin(), s.roots.end(), r) == s.roots.end()) s.roots.push_back(r);
    };
    for (UIWidget* w : UIWidget::Active())
        addRoot(w);
    for (UITouchArea* t : TouchRegistry())
        addRoot(t);
    // Sorting by serial makes the order between hierarchies independent of the order in which
    // their widgets were registered.
    std::sort(s.roots.begin(), s.roots.end(), [](Transform* a, Transform* b) {
        return a->gameObject()->serial() < b->gameObject()->serial();
    });
    auto& out = s.ordered.entries;
    out.clear();
    int counter = 0;
    for (Transform* r : s.roots)
        Visit(r, 0, 1.0f, ClipRect{}, counter, out);
    std::stable_sort(out.begin(), out.end(), [](const Entry& a, const Entry& b) {
        if (a.sortKey != b.sortKey) return a.sortKey < b.sortKey;
        return a.order < b.order;
    });
    return out;
}

bool CameraSees(const Camera* cam, const GameObject* go) {
    return (cam->cullingMask & (1 << go->layer())) != 0;
}

PixelRect ToScissor(const Camera* cam, const ClipRect& c) {
    Vector3 a = cam->WorldToScreenPoint(Vector3(c.min, 0.0f));
    Vector3 b = cam->WorldToScreenPoint(Vector3(c.max, 0.0f));
    // Rounds outwards so that partly covered pixels stay visible: 10.4 to 20.2 becomes 10 to 21, a
    // width of 11.
    int x0 = static_cast<int>(std::floor(std::min(a.x, b.x))),
        y0 = static_cast<int>(std::floor(std::min(a.y, b.y)));
    int x1 = static_cast<int>(std::ceil(std::max(a.x, b.x))),
        y1 = static_cast<int>(std::ceil(std::max(a.y, b.y)));
    return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

// Called with one camera at a time. The first call in a frame rebuilds the list, later ones reuse
// it, but the vertices are built anew for each camera because its culling mask picks the widgets.
void DrawPass(const CameraPass& pass) {
    State& s = S();
    const Camera* cam = pass.camera;
    // Laid out once per frame, after everything moved.
    if (s.drawnFrame != Time::frameCount()) {
        // A new scene keeps none of the last one's pictures: the atlas holds one scene's sprites
        // at a time (the menu's and the race's together would need twice the rows).
        if (const Scene* scene = SceneManager::GetActiveScene(); scene != s.scene) {
            // At the first draw there is no earlier scene, so sprites that are already packed are
            // kept.
            if (s.scene) SpriteAtlas::DropAll();
            s.scene = scene;
        }
        Order(true);
        s.drawnFrame = Time::frameCount();
    }
    const auto& entries = s.ordered.entries;
    if (entries.empty()) return;
    const TexturePtr& atlas = SpriteAtlas::texture();
    auto& verts = s.frameVertices;
    auto& batches = s.batches;
    // The quads of every widget first, in runs of the same clip; drawn once all are made.
    auto build = [&]() {
        verts.clear();
        batches.clear();
        for (const Entry& e : entries) {
            if (!e.widget || !CameraSees(cam, e.go) || !e.widget->isActiveAndEnabled()) continue;
            if (e.alpha <= 0.0f || e.widget->color.a <= 0.0f) continue;
            if (!e.widget->HasContent()) continue;
            s.geometry.Clear();
            e.widget->Fill(s.geometry);
            if (s.geometry.vertices.empty()) continue;
            if (e.clip.on && (e.clip.max.x <= e.clip.min.x || e.clip.max.y <= e.clip.min.y)) continue;
            // The conditional yields a copy, not a reference into batches, so the push_back below
            // cannot leave it dangling.
            const ClipRect& last = batches.empty() ? ClipRect{} : batches.back().clip;
            // Only neighbours in drawing order are merged. Widgets clipped by A, then B, then A
            // again make three batches, since joining the two A runs would change what covers
            // what.
            bool sameClip = !batches.empty() && last.on == e.clip.on &&
                            (!last.on || (last.min == e.clip.min && last.max == e.clip.max));
            // Reached only with vertices to add, so a batch is never empty.
            if (!sameClip) batches.push_back({e.clip, verts.size()});
            const Matrix4& m = e.go->transform()->localToWorldMatrix();
            // Works on a copy of each vertex: positions go from the widget's space to world space,
            // and the alpha is scaled and rounded, so 255 at a panel alpha of 0.5 becomes 128.
            for (Vertex v : s.geometry.vertices) {
                v.position = Vector3(m * Vector4(v.position, 1.0f));
                v.color.a = static_cast<uint8_t>(v.color.a * mathf::Clamp01(e.alpha) + 0.5f);
                verts.push_back(v);
            }
        }
    };
    // Taken before the first build, because filling a widget can itself change these values.
    const int rows = SpriteAtlas::height(), glyphs = SpriteAtlas::generation(),
              sprites = SpriteAtlas::spriteGeneration();
    build();
    // A widget that packed a new picture may have grown the atlas or dropped its glyphs: the
    // quads made before it point at the old places. Made again, with everything now packed.
    if (rows != SpriteAtlas::height() || glyphs != SpriteAtlas::generation() ||
        sprites != SpriteAtlas::spriteGeneration())
        build();
    QuadState qs;
    qs.texture = atlas.get();
    qs.blend = BlendMode::Transparent;
    qs.depthTest = false;
    for (size_t i = 0; i < batches.size(); ++i) {
        // Four vertices make a quad: with batches starting at 0 and 12 and 20 vertices in all, the
        // draws are 3 and 2 quads.
        const size_t end = i + 1 < batches.size() ? batches[i + 1].first : verts.size();
        // The quad state is shared by the whole loop; without the reset an unclipped batch would
        // inherit the previous batch's scissor.
        qs.scissor.reset();
        if (batches[i].clip.on) qs.scissor = ToScissor(cam, batches[i].clip);
        pass.device->DrawQuads(verts.data() + batches[i].first,
                               static_cast<int>((end - batches[i].first) / 4), qs);
    }
}

bool ClipContains(const ClipRect& c, const Vector2& p) {
    return !c.on || (p.x >= c.min.x && p.y >= c.min.y && p.x <= c.max.x && p.y <= c.max.y);
}

// Asks the cameras from the highest depth down and returns the first touch area that contains the
// point. A camera that finds nothing passes the point on to the next one. Widgets without a touch
// area are ignored, so they don't block what lies behind them.
GameObject* Hit(const Vector2& screen) {
    const auto& entries = Order();
    static std::vector<UICamera*> cams;  // reused: the hover test runs every frame
    // Sorting is done on this copy, which leaves the cameras' own list in its order.
    cams = UICamera::All();
    std::stable_sort(cams.begin(), cams.end(), [](UICamera* a, UICamera* b) {
        return a->GetComponent<Camera>()->depth > b->GetComponent<Camera>()->depth;
    });
    for (UICamera* uc : cams) {
        Camera* cam = uc->GetComponent<Camera>();
        if (!uc->handlesEvents || !cam || !cam->isActiveAndEnabled()) continue;
        float x0 = cam->rect.x * Screen::width(), y0 = cam->rect.y * Screen::height();
        if (screen.x < x0 || screen.y < y0 || screen.x > x0 + cam->pixelWidth() ||
            screen.y > y0 + cam->pixelHeight())
            continue;
        Vector2 p = Vector2(cam->ScreenToWorldPoint(Vector3(screen, 0.0f)));
        // A layer takes input only if the camera both draws it and accepts events from it.
        int mask = cam->cullingMask & uc->eventReceiverMask;
        // Backwards, because what is drawn last lies on top.
        for (auto it = entries.rbegin(); it != entries.rend(); ++it) {
            if (!it->touch || !(mask & (1 << it->go->layer()))) continue;
            if (!it->touch->isActiveAndEnabled()) continue;
            if (!ClipContains(it->clip, p)) continue;
            if (it->touch->Contains(p)) return it->go;
        }
    }
    return nullptr;
}

void Send(GameObject* go, const std::function<void(UIInteractive*)>& fn) {
    if (!go) return;
    // Handlers are gathered before the first call, so one added during the event does not receive
    // it. Whether a handler is enabled is checked just before its turn, so an earlier one can
    // still switch it off.
    std::vector<UIInteractive*> list;
    go->GetComponents<UIInteractive>(list);
    for (UIInteractive* h : list) {
        if (h->isActiveAndEnabled()) fn(h);
    }
}

// Climbs from the pressed object to the root and takes the nearest enabled handler that wants
// drags, which lets a container be dragged by the things inside it.
UIInteractive* FindDragTarget(GameObject* go) {
    for (Transform* t = go ? go->transform() : nullptr; t; t = t->parent()) {
        std::vector<UIInteractive*> list;
        t->gameObject()->GetComponents<UIInteractive>(list);
        for (UIInteractive* h : list) {
            if (h->isActiveAndEnabled() && h->WantsDrag()) return h;
        }
    }
    return nullptr;
}

constexpr float kDragThreshold = 10.0f;  // design units

/// The wheel goes to the nearest object under the pointer, or above it, that takes it.
void Scroll(const Vector2& screen, const Vector2& notches) {
    GameObject* over = Hit(screen);
    std::vector<UIInteractive*> list;
    for (Transform* t = over ? over->transform() : nullptr; t; t = t->parent()) {
        list.clear();
        t->gameObject()->GetComponents<UIInteractive>(list);
        for (UIInteractive* h : list) {
            // A handler that returns false lets the wheel travel on to the next handler and then
            // up to the parent.
            if (h->isActiveAndEnabled() && h->OnPointerScroll(notches)) return;
        }
    }
}

void Press(PointerState& ps, const Vector2& screen) {
    // Set even when nothing is hit: the pointer then counts as held on empty space, and hover
    // stays off until the release.
    ps.active = true;
    ps.info.position = Screen::ScreenToDesign(screen);
    ps.info.pressPosition = ps.info.position;
    ps.info.delta = Vector2(0.0f);
    ps.info.dragging = false;
    Order(true);
    GameObject* go = Hit(screen);
    ps.pressed = go;
    ps.dragTarget.reset();
    Send(go, [&](UIInteractive* h) { h->OnPointerPress(true, ps.info); });
}

void Move(PointerState& ps, const Vector2& screen) {
    if (!ps.active) return;
    Vector2 p = Screen::ScreenToDesign(screen);
    ps.info.delta = p - ps.info.position;
    ps.info.position = p;
    // Measured from the press, not from the last move, so slow drags count too. A move of (6, 8)
    // is exactly 10 and does not start a drag; (6, 9) does. If no drag target is found, dragging
    // stays false and the release can still click.
    if (!ps.info.dragging && glm::length(p - ps.info.pressPosition) > kDragThreshold && ps.pressed) {
        if (UIInteractive* target = FindDragTarget(ps.pressed.get())) {
            ps.info.dragging = true;
            ps.dragTarget = target;
            // The pressed object lets go without a click, unless it is the dragger itself.
            if (target->gameObject() != ps.pressed.get()) {
                Send(ps.pressed.get(), [&](UIInteractive* h) { h->OnPointerPress(false, ps.info); });
                target->OnPointerPress(true, ps.info);
            }
        }
    }
    // The first drag call carries the delta of this one move, not the whole way from the press.
    if (ps.info.dragging && ps.dragTarget && ps.info.delta != Vector2(0.0f))
        ps.dragTarget->OnPointerDrag(ps.info);
}

void Release(PointerState& ps, const Vector2& screen) {
    if (!ps.active) return;
    // Applies the last position first. This can itself start a drag, and the release then ends
    // that drag instead of clicking.
    Move(ps, screen);
    ps.active = false;
    if (ps.info.dragging) {
        if (UIInteractive* t = ps.dragTarget.get()) {
            t->OnPointerDragEnd(ps.info);
            t->OnPointerPress(false, ps.info);
        }
        ps.dragTarget.reset();
        ps.pressed.reset();
        // A drag ends without a click, even if the pointer is back over the pressed object.
        return;
    }
    GameObject* go = ps.pressed.get();
    ps.pressed.reset();
    if (!go) return;
    Send(go, [&](UIInteractive* h) { h->OnPointerPress(false, ps.info); });
    // The handlers just called may have moved or hidden objects, so the list is rebuilt before
    // checking that the pointer is still over the pressed object.
    Order(true);
    if (Hit(screen) == go) Send(go, [&](UIInteractive* h) { h->OnPointerClick(ps.info); });
}

// Finds the record for an id or adds one; records stay after a release and are reused by the same
// id. The reference holds only until another id is added, as the vector may then move its
// contents.
PointerState& Pointer(int id) {
    auto& list = S().pointers;
    for (auto& p : list) {
        if (p.id == id) return p;
    }
    list.push_back({});
    list.back().id = id;
    list.back().info.id = id;
    return list.back();
}

}  // namespace

// ---- touch area registry (kept here with the system that reads it) ----
namespace {
std::vector<UITouchArea*>& TouchRegistry() {
    // Never destroyed: objects may still unregister while the program exits.
    static auto* list = new std::vector<UITouchArea*>();
    return *list;
}
}  // namespace

// Registering twice or removing an absent area does nothing, so callers need not track whether the
// area is already listed.
void detail::RegisterTouchArea(UITouchArea* t, bool on) {
    auto& list = TouchRegistry();
    auto it = std::find(list.begin(), list.end(), t);
    if (on && it == list.end()) list.push_back(t);
    if (!on && it != list.end()) list.erase(it);
}

namespace {
/// The UI cameras follow the window's size and safe area: before the frame's touches, and again
/// before drawing for cameras made or screens changed during the frame.
void FrameCameras() {
    for (UICamera* ui : UICamera::All()) {
        if (Camera* cam = ui->GetComponent<Camera>()) UISystem::FrameCamera(cam);
    }
}
}  // namespace

void UISystem::EnsureStarted() {
    State& s = S();
    // Reset leaves this flag set, so the hooks and the pass are not added again afterwards.
    if (s.started) return;
    s.started = true;
    Engine::AddHook(FramePhase::BeforeFrame, [] {
        // Must come before the events: Hit turns screen positions into world positions through
        // these cameras.
        FrameCameras();
        ProcessEvents();
    });
    Engine::AddHook(FramePhase::AfterLateUpdate, [] { FrameCameras(); });
    Engine::AddResetHandler([] { Reset(); });
    Graphics::AddPass(200, DrawPass);
}

Camera* UISystem::CreateCamera(const char* name, float depth, int cullingMask, int eventMask) {
    GameObject* go = GameObject::Create(name);
    // Puts z = 0 at a distance of 1000, between the clip planes at 1 and 3000, with room for
    // widgets in front and behind.
    go->transform()->SetPosition(Vector3(0.0f, 0.0f, -1000.0f));
    auto* cam = go->AddComponent<Camera>();
    cam->orthographic = true;
    cam->nearClipPlane = 1.0f;
    cam->farClipPlane = 3000.0f;
    cam->depth = depth;
    cam->cullingMask = cullingMask;
    cam->clearFlags = CameraClearFlags::Depth;
    cam->fullResolution = true;
    auto* ui = go->AddComponent<UICamera>();
    ui->eventReceiverMask = eventMask;
    FrameCamera(cam);
    return cam;
}

void UISystem::FrameCamera(Camera* camera) {
    const Vector2 lo = Screen::windowMin(), hi = Screen::windowMax();
    // The orthographic size is half the visible height: a window from -360 to 360 gives 360.
    camera->orthographicSize = (hi.y - lo.y) * 0.5f;
    Transform* t = camera->transform();
    const Vector3 at = t->position();
    const Vector2 centre = (lo + hi) * 0.5f;
    // Writes the position only when the centre has changed, and keeps z, so the distance set by
    // CreateCamera survives.
    if (at.x != centre.x || at.y != centre.y) t->SetPosition(Vector3(centre, at.z));
}

// Refreshes cameras and list first, so the answer reflects changes made earlier in the same frame.
GameObject* UISystem::Raycast(const Vector2& screen) {
    FrameCameras();
    Order(true);
    return Hit(screen);
}

// Gives the widgets on the camera's layers in drawing order, replacing what was in out.
// Transparent or empty widgets are included, although DrawPass would leave them out.
void UISystem::CollectWidgets(const Camera* camera, std::vector<UIWidget*>& out) {
    out.clear();
    for (const Entry& e : Order(true)) {
        if (e.widget && CameraSees(camera, e.go)) out.push_back(e.widget);
    }
}

void UISystem::ProcessEvents() {
    State& s = S();
    // The mouse.
    {
        PointerState& ps = Pointer(-1);
        Vector2 m = Input::mousePosition();
        if (Input::GetMouseButtonDown(0))
            Press(ps, m);
        else if (ps.active && Input::GetMouseButton(0))
            Move(ps, m);
        // Tested apart from the branches above, so a button pressed and let go within one frame
        // gets both its press and its release.
        if (Input::GetMouseButtonUp(0)) Release(ps, m);
        if (Input::mouseScrollDelta() != Vector2(0.0f)) Scroll(m, Input::mouseScrollDelta());
        // Hover, for the mouse only.
        if (Input::mousePresent() && !UICamera::All().empty()) {
            // While the button is held, hover stays with the pressed object wherever the mouse
            // goes.
            GameObject* over = ps.active ? ps.pressed.get() : Hit(m);
            if (over != s.hover.get()) {
                // The old object is told first, so at no time are two objects hovered by the
                // mouse.
                Send(s.hover.get(), [](UIInteractive* h) { h->OnPointerHover(false); });
                s.hover = over;
                Send(over, [](UIInteractive* h) { h->OnPointerHover(true); });
            }
        }
    }
    // Fingers.
    for (int i = 0; i < Input::touchCount(); ++i) {
        const Touch& t = Input::GetTouch(i);
        PointerState& ps = Pointer(t.fingerId);
        switch (t.phase) {
            case TouchPhase::Began:
                Press(ps, t.position);
                break;
            case TouchPhase::Moved:
                Move(ps, t.position);
                break;
            case TouchPhase::Ended:
            case TouchPhase::Canceled:
                if (!ps.active) Press(ps, t.position);  // a tap within one frame
                Release(ps, t.position);
                break;
            case TouchPhase::Stationary:
                break;
        }
    }
}

// Forgets presses, drags and hover without sending any release or hover calls to the objects
// involved.
void UISystem::Reset() {
    State& s = S();
    s.pointers.clear();
    s.hover.reset();
    s.ordered = {};
    // A new world counts its frames from 0 again: its first frame is laid out, not taken for
    // the last one drawn before the reset (which would draw no widget at all).
    s.drawnFrame = -1;
}

}  // namespace engine
