#include "engine/render/Camera.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/render/Light.h"

namespace engine {
namespace {
std::vector<Camera*>& Registry() {
    // Never destroyed: objects may still unregister while the program exits.
    static auto* list = new std::vector<Camera*>();
    return *list;
}
void SortByDepth() {
    std::stable_sort(Registry().begin(), Registry().end(),
                     [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
}
}  // namespace

Camera* Camera::main() {
    for (Camera* c : Registry()) {
        if (c->gameObject()->CompareTag("MainCamera")) return c;
    }
    return nullptr;
}

const std::vector<Camera*>& Camera::allCameras() {
    // Depth may be changed at any time; the list is short.
    SortByDepth();
    return Registry();
}

void Camera::OnEnable() {
    if (registered_) return;
    Registry().push_back(this);
    registered_ = true;
}

void Camera::OnDisable() {
    Unregister();
}
Camera::~Camera() {
    Unregister();
}

void Camera::Unregister() {
    if (!registered_) return;
    std::erase(Registry(), this);
    registered_ = false;
}

int Camera::pixelWidth() const {
    return std::max(1, static_cast<int>(rect.width * Screen::width() + 0.5f));
}
int Camera::pixelHeight() const {
    return std::max(1, static_cast<int>(rect.height * Screen::height() + 0.5f));
}
float Camera::aspect() const {
    return static_cast<float>(pixelWidth()) / static_cast<float>(pixelHeight());
}

Matrix4 Camera::worldToCameraMatrix() const {
    const Transform* t = transform();
    Matrix4 rot = glm::mat4_cast(glm::conjugate(t->rotation()));
    Matrix4 view = rot * glm::translate(Matrix4(1.0f), -t->position());
    // Left-handed world to right-handed eye space: the camera looks down -z.
    Matrix4 flip = glm::scale(Matrix4(1.0f), Vector3(1.0f, 1.0f, -1.0f));
    return flip * view;
}

Matrix4 Camera::projectionMatrix() const {
    if (orthographic) {
        float h = orthographicSize, w = orthographicSize * aspect();
        return glm::ortho(-w, w, -h, h, nearClipPlane, farClipPlane);
    }
    // Nothing beyond the fog's end can be told from the fog (it is measured as the distance from
    // the eye, never less than the depth), so the view stops there: fewer triangles to draw, and
    // the depth buffer spends its precision on what is seen. The sky is drawn on its own.
    float farPlane = farClipPlane;
    if (RenderSettings::fog)
        farPlane = std::min(farPlane, std::max(RenderSettings::fogEndDistance, nearClipPlane * 2.0f));
    return glm::perspective(fieldOfView * kDeg2Rad, aspect(), nearClipPlane, farPlane);
}

Vector3 Camera::WorldToViewportPoint(const Vector3& world) const {
    Vector4 clip = viewProjectionMatrix() * Vector4(world, 1.0f);
    Vector3 eye = Vector3(worldToCameraMatrix() * Vector4(world, 1.0f));
    float w = std::fabs(clip.w) > 1e-6f ? clip.w : 1e-6f;
    return {(clip.x / w) * 0.5f + 0.5f, (clip.y / w) * 0.5f + 0.5f, -eye.z};
}

Vector3 Camera::WorldToScreenPoint(const Vector3& world) const {
    Vector3 v = WorldToViewportPoint(world);
    float x0 = rect.x * Screen::width(), y0 = rect.y * Screen::height();
    return {x0 + v.x * pixelWidth(), y0 + v.y * pixelHeight(), v.z};
}

Vector3 Camera::ScreenToWorldPoint(const Vector3& screen) const {
    float x0 = rect.x * Screen::width(), y0 = rect.y * Screen::height();
    float nx = (screen.x - x0) / pixelWidth() * 2.0f - 1.0f;
    float ny = (screen.y - y0) / pixelHeight() * 2.0f - 1.0f;
    Matrix4 invProj = glm::inverse(projectionMatrix());
    Matrix4 invView = glm::inverse(worldToCameraMatrix());
    if (orthographic) {
        Vector4 eye = invProj * Vector4(nx, ny, 0.0f, 1.0f);
        eye /= eye.w;
        eye.z = -screen.z;
        return Vector3(invView * Vector4(Vector3(eye), 1.0f));
    }
    Vector4 eye = invProj * Vector4(nx, ny, 1.0f, 1.0f);
    Vector3 dir = Vector3(eye) / eye.w;
    dir *= screen.z / -dir.z;  // scale to the wanted depth
    return Vector3(invView * Vector4(dir, 1.0f));
}

Ray Camera::ScreenPointToRay(const Vector2& screen) const {
    Vector3 nearP = ScreenToWorldPoint(Vector3(screen, nearClipPlane));
    Vector3 farP = ScreenToWorldPoint(Vector3(screen, nearClipPlane + 1.0f));
    return {nearP, Normalized(farP - nearP)};
}

}  // namespace engine
