#pragma once

#include <array>
#include <memory>
#include <string>

#include "platform/engine/component.h"
#include "platform/engine/weak.h"
#include "platform/render/material.h"
#include "platform/render/render_field_codecs.h"
#include "platform/render/texture.h"
#include "platform/scene/field_registry.h"

// The other kind of snow surface: one vehicle's wheel and body contacts go to a pair of positions
// of the height map's update material (texture space, (-1, -1) for none), and the map redraws
// itself from them each frame instead of being stamped here. snowID picks the pair, so two
// surfaces can share one material. On the surface's ground object; lives with the level.
class SnowBrush : public Component {
public:
    int layerMask = 1;
    std::shared_ptr<Texture> SnowHeightMap;
    std::shared_ptr<Material> HeightMapUpdate;
    std::array<Weak<GameObject>, 4> wheelsObj{};
    Weak<GameObject> carObj;
    int wheelIndex = 0;
    bool init = false;
    int snowID = 0;
    std::string myName;

    static inline const std::string DrawPositionA1 = "_DrawPositionA1";
    static inline const std::string DrawPositionB1 = "_DrawPositionB1";
    static inline const std::string DrawPositionA2 = "_DrawPositionA2";
    static inline const std::string DrawPositionB2 = "_DrawPositionB2";

    static void Describe(Fields<SnowBrush>& f);

    void Init(const std::array<GameObject*, 4>& newWheels, GameObject* car);

    void Start() override;
    void Update() override;

    static constexpr float WheelRay = 2.3f;
    static constexpr float BodyRay = 2.0f;
    static constexpr float BrushScale = 0.05f;
    static constexpr int MapSize = 128;
    static inline const Color NoContact{-1, -1, 0, 0};

private:
    const std::string& PositionA() const { return snowID == 0 ? DrawPositionA1 : DrawPositionA2; }
    const std::string& PositionB() const { return snowID == 0 ? DrawPositionB1 : DrawPositionB2; }
    bool Contact(Vector3 from, float length, Color& uv) const;
    // The update material's pass: the map presses down under each position that is set.
    void UpdateHeightMap();
};
