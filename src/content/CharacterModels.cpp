/*
 * Assembles the game objects of a kart with its driver, and of a robot, from meshes that are
 * cached and shared between instances. Both builders limit kind and level first, then create a
 * root and hang the parts below it, each at its own pivot. Moving parts are children of the part
 * that carries them, so a leaning torso takes head and arms along. An animator goes on the node
 * above the moving limbs, and a flat shadow disc finishes the model.
 */
#include "content/CharacterModels.h"

#include <algorithm>
#include <string>
#include <vector>

#include "content/CharacterParts.h"
#include "engine/render/Renderer.h"

namespace content {
namespace {

using engine::GameObject;
using engine::MeshPtr;
using engine::Vector3;
using namespace character;

GameObject* Part(const char* name, engine::Transform* parent, MeshPtr mesh, const Vector3& pos,
                 const Vector3& euler = Vector3(0.0f)) {
    GameObject* go = GameObject::Create(name, parent);
    go->transform()->SetLocalPosition(pos);
    go->transform()->SetLocalEulerAngles(euler);
    // Without a mesh the object is still created, as a bare node. Materials are matched to slots
    // by position, lit first and glow second, and the slot count has to be read before the mesh is
    // moved away.
    if (mesh) {
        std::vector<engine::MaterialPtr> mats{LitMaterial()};
        if (mesh->subMeshCount() > 1) mats.push_back(GlowMaterial());
        go->AddComponent<engine::MeshRenderer>(std::move(mesh), std::move(mats));
    }
    return go;
}

void AddShadow(engine::Transform* parent, float width, float length) {
    GameObject* go = GameObject::Create("Shadow", parent);
    // Lifted slightly so the disc does not flicker against the road at height 0.
    go->transform()->SetLocalPosition(Vector3(0, 0.04f, 0));
    go->transform()->SetLocalScale(Vector3(width, 1.0f, length));
    go->AddComponent<engine::MeshRenderer>(ShadowDisc(), ShadowMaterial());
}

}  // namespace

GameObject* BuildCharacter(int kind, int level, std::string_view name, engine::Transform* parent) {
    // Must come first: the mesh functions use the raw numbers in their cache keys.
    kind = std::clamp(kind, 1, 5);
    level = std::clamp(level, 1, 5);
    const KindStyle& s = Style(kind);
    GameObject* root = GameObject::Create(std::string(name), parent);
    GameObject* body =
        Part((std::string(name) + "che").c_str(), root->transform(), BodyMesh(kind, level), Vector3(0.0f));
    MeshPtr wheel = WheelMesh(kind, level >= 4);
    const char* wheelNames[4] = {"lun_FL", "lun_FR", "lun_RL", "lun_RR"};
    for (int i = 0; i < 4; ++i) {
        // The index picks the corner and must agree with the names: even is left, below 2 is
        // front. So i = 2 gives -wheelX and rearZ, the rear left. At a height of wheelRadius the
        // tyres touch the ground.
        float x = (i % 2 == 0 ? -1.0f : 1.0f) * s.wheelX;
        float z = i < 2 ? s.frontZ : s.rearZ;
        Part(wheelNames[i], body->transform(), wheel, Vector3(x, s.wheelRadius, z));
    }

    GameObject* driver = GameObject::Create("Driver", root->transform());
    driver->transform()->SetLocalPosition(Vector3(0, s.seatY, s.seatZ));
    GameObject* torso = Part("Body", driver->transform(), TorsoMesh(kind, level), Vector3(0.0f));
    Part("Head", torso->transform(), HeadMesh(kind, level), Vector3(0, 0.78f, 0));
    MeshPtr arm = ArmMesh(kind);
    Part("ArmL", torso->transform(), arm, Vector3(-0.34f, 0.62f, 0.02f), kArmRest);
    Part("ArmR", torso->transform(), arm, Vector3(0.34f, 0.62f, 0.02f), kArmRest);
    driver->AddComponent<engine::Animator>()->SetController(DriverController());

    // These are half extents: from the middle to the tyre's outer face plus a margin of 0.35, and
    // half the length plus 0.5.
    AddShadow(root->transform(), s.wheelX + s.wheelWidth * 0.5f + 0.35f, s.bodyLength * 0.5f + 0.5f);
    return root;
}

GameObject* BuildMecha(int kind, int level, std::string_view name, engine::Transform* parent) {
    kind = std::clamp(kind, 1, 5);
    level = std::clamp(level, 1, 5);
    const MechaMeshes& m = MechaParts(kind, level);
    GameObject* root = GameObject::Create(std::string(name), parent);
    // The race puts the robot at (1, 1, 1) from the car's origin: the robot's own frame is
    // shifted back so that it stands on the road, centred on the car.
    GameObject* robot = GameObject::Create("Robot", root->transform());
    robot->transform()->SetLocalPosition(Vector3(-1.0f, -1.0f, -1.0f));
    const float hip = 2.2f;
    GameObject* torso = Part("Body", robot->transform(), m.torso, Vector3(0, hip, 0));
    Part("Head", torso->transform(), m.head, Vector3(0, 2.0f, 0));
    Part("ArmL", torso->transform(), m.arm, Vector3(-1.35f, 1.75f, 0));
    Part("ArmR", torso->transform(), m.arm, Vector3(1.35f, 1.75f, 0));
    // Legs hang from the robot, not the torso, so they stay put when it turns. From a hip at 2.2
    // the soles end at 0.05, just above the shadow at 0.04.
    Part("LegL", robot->transform(), m.leg, Vector3(-0.45f, hip, 0));
    Part("LegR", robot->transform(), m.leg, Vector3(0.45f, hip, 0));
    robot->AddComponent<engine::Animator>()->SetController(MechaController());
    AddShadow(robot->transform(), 1.8f, 1.6f);
    return root;
}

}  // namespace content
