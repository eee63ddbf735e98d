// Meshes and the base look come from DataAsset when the tree is built; without one (a bare test world) the
// renderers stay empty and an error says why.
#include "game/gameplay/ModelPrefab.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/MeshRenderer.h"
#include "game/data/DataAsset.h"
#include "game/gameplay/Marbles.h"
#include "game/gameplay/ModelController.h"
#include "game/gameplay/PartTheModel.h"

namespace game {

// The factory lambda holds the shared template, so the template lives as long as the prefab and
// each instance is built from the same data. A null model gives an empty Prefab. The name is the
// one Build gives the root node.
engine::Prefab ModelPrefab::Make(std::shared_ptr<const ModelTemplate> model) {
    if (!model) return {};
    const std::string name(NameOf(model->type));
    return engine::Prefab(name, [model] { return Build(*model); });
}

// Returns a tree that the caller owns and that is not yet attached to a parent. The raw pointers
// used while building point into that tree, and the component fields keep them as Refs.
std::unique_ptr<engine::Node> ModelPrefab::Build(const ModelTemplate& model) {
    DataAsset* asset = DataAsset::I();
    if (!asset) engine::Log::Error("ModelPrefab: no DataAsset; '" + model.name + "' is built without looks");
    const engine::MeshRef mesh = asset ? asset->MeshNamed(model.mesh) : nullptr;
    const engine::MaterialRef base = asset ? asset->Palette(0) : nullptr;
    // Any material other than Ball counts as brick and gets a box collider.
    const bool brick = model.material != ModelMaterial::Ball;

    auto root = std::make_unique<engine::Node>(std::string(NameOf(model.type)));
    root->SetLocalEulerAngles(model.rotation);
    root->SetLocalScale(model.scale);
    auto* controller = root->AddComponent<ModelController>();
    controller->type = model.type;
    // Kept beside the node's own scale so that SetPositionDefault can put it back on a reused
    // instance.
    controller->vecScale = model.scale;
    controller->ModelMaterial = model.material;

    for (const ModelTemplate::Part& p : model.parts) {
        engine::Node* partNode = root->CreateChild(p.name);
        partNode->SetLocalPosition(p.resetVector3);
        partNode->SetLocalEulerAngles(p.rotation);
        auto* part = partNode->AddComponent<PartTheModel>();
        part->typePart = p.typePart;
        // The home position is stored as well as applied, because PartTheModel::SetUp moves a
        // revealed part back to it.
        part->resetVector3 = p.resetVector3;
        part->MarblesList.reserve(p.marbles.size());
        for (std::size_t i = 0; i < p.marbles.size(); ++i) {
            const ModelTemplate::Marble& m = p.marbles[i];
            engine::Node* marbleNode = partNode->CreateChild("Marble_" + std::to_string(i));
            marbleNode->SetLocalPosition(m.position);
            marbleNode->SetLocalEulerAngles(m.rotation);
            marbleNode->SetLayer(Marbles::kLayer);
            marbleNode->SetTag(Marbles::kTag);
            auto* renderer = marbleNode->AddComponent<engine::MeshRenderer>();
            renderer->mesh = mesh;
            // All marbles start on one shared material. Recolouring must swap the pointer, as
            // Marbles::SetMaterial does; editing the material in place would change the whole
            // model.
            renderer->sharedMaterial = base;
            if (brick)
                marbleNode->AddComponent<engine::BoxCollider>()->size = glm::vec3(kBrickSize);
            else
                marbleNode->AddComponent<engine::SphereCollider>()->radius = kBallRadius;
            auto* marble = marbleNode->AddComponent<Marbles>();
            marble->_renderer = engine::Ref<engine::MeshRenderer>(renderer);
            marble->Number = m.Number;
            // Id must equal the marble's position in MarblesList, since recorded ids are used as
            // indices into that list.
            marble->Id = static_cast<int>(i);
            part->MarblesList.emplace_back(marble);
        }
        partNode->SetActive(false);  // parts are hidden until revealed
        // Template order becomes colouring order: a part's place here is the Index its SetUp
        // receives.
        controller->PartTheModelList.emplace_back(part);
    }

    // A direct child of the root, so its local position is in the same space as the parts' home
    // positions, which GetPositionMiddleModelShow relies on.
    engine::Node* middle = root->CreateChild(model.middleToRotateName);
    middle->SetLocalPosition(model.middleToRotatePosition);
    middle->SetLocalScale(model.middleToRotateScale);
    controller->MiddleToRotate = engine::Ref<engine::Node>(middle);
    return root;
}

}  // namespace game
