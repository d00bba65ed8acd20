#pragma once
// The run-out's look: gives the run-out's renderers the level's plain, wet and water materials when
// the level starts. Placed on the needle run-out of level scenes (template finish/NeedleRunOut);
// lives with the level.

#include <memory>
#include <vector>

#include "platform/engine/component.h"
#include "platform/render/render_field_codecs.h"

template <class T>
class Fields;
class Material;
class MeshRenderer;

class EndMultiplierMaterialChanger : public Component {
public:
    GameObject* levelConnector = nullptr;  // the level's LevelConnector
    std::shared_ptr<Material> standartMaterial;
    std::shared_ptr<Material> wetMaterial;
    std::shared_ptr<Material> waterMaterial;
    std::vector<MeshRenderer*> objForStandart;
    std::vector<MeshRenderer*> objForWet;
    MeshRenderer* objForWater = nullptr;

    static void Describe(Fields<EndMultiplierMaterialChanger>& f);

    void Start() override;
};
