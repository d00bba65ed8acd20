#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/math.h"
#include "platform/engine/weak.h"
#include "platform/render/material.h"
#include "platform/render/render_field_codecs.h"
#include "platform/render/texture.h"
#include "platform/scene/field_registry.h"

// One snow surface of a winter level: a small greyscale height map (red 255 = untouched snow,
// lower = pressed down) that the tyres and the underbody of both vehicles stamp into, every second
// physics step one vehicle, and that the surface's material shows as ruts. Sits on the surface's
// ground object, whose collider the contact rays must hit; the level's set-up hands it the
// vehicles. Lives with the level, and rebuilds its map from the initial one whenever it starts.
class SnowTracks : public Component {
public:
    // The surface's material, which reads the map as "_HeightMap"; when none is configured, the
    // material of the first renderer on this object or below it.
    std::shared_ptr<Material> snowMaterial;
    std::shared_ptr<Texture> rt;
    std::shared_ptr<Texture> tireTexture;
    std::shared_ptr<Texture> carTexture;
    std::shared_ptr<Texture> startedMap;
    std::shared_ptr<Texture> startedMapReserv;
    std::shared_ptr<Texture> heightMap;
    int layerMask = 1;  // the track's Default layer
    std::array<Weak<GameObject>, 4> wheelsObjPlayer{};
    Weak<GameObject> carObj;
    std::array<Weak<GameObject>, 4> wheelsObjBot{};
    Weak<GameObject> botObj;
    // Holds the stamp's "_DrawBrush", "_BrushScale" and "_Coordinate" (as a colour: u, v, 0, 0).
    std::shared_ptr<Material> drawMaterial;
    bool initPlayer = false;
    bool initBot = false;
    int wheelIndexPlayer = 0;
    int wheelIndexBot = 0;
    std::string myName;
    int stady = 0;

    static void Describe(Fields<SnowTracks>& f);

    void InitPlayer(const std::array<GameObject*, 4>& newWheels, GameObject* car);
    void InitBot(const std::array<GameObject*, 4>& newWheels, GameObject* car);
    // Presses tex into the map centred on (coord.x, coord.y) in texture space, scaleTrack wide.
    void DrawTracks(Vector4 coord, const std::shared_ptr<Texture>& tex, float scaleTrack);

    // The map cut into cells x cells blocks, row by row from v = 0: the lowest red value in each
    // (255 untouched). For the driver and the level checks.
    std::vector<int> LowestInCells(int cells) const;

    void Start() override;
    void FixedUpdate() override;

    static constexpr int MapSize = 128;
    static constexpr float RayLength = 2.3f;
    static constexpr float StartBrushScale = 0.11f;
    static constexpr float TireScale = 0.05f;
    static constexpr float CarScale = 0.3f;
    // The stamps drawn when a level configures none: a tyre presses the snow most of the way
    // down, the underbody only skims the ridge between the ruts.
    static std::shared_ptr<Texture> DefaultTireTexture();
    static std::shared_ptr<Texture> DefaultCarTexture();

private:
    // Stamps wheel `index` and the body of one vehicle when their rays meet this surface.
    void StampVehicle(const std::array<Weak<GameObject>, 4>& wheels, const Weak<GameObject>& body, int& index);
    bool HitsThisSurface(Vector3 from, Vector4& coord) const;
};
