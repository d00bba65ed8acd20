/*
 * Presses vehicle tracks into a height map. Init supplies the wheels and the car, and Start
 * prepares the material and the map. Each Update casts rays down from one wheel and the body,
 * stores the hits as texture coordinates in the material, and UpdateHeightMap reads them back and
 * darkens the pixels around them. A missed ray leaves the last position stored, and stamping it
 * again changes nothing.
 */
#include "terrain/snow_brush.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/game_object.h"
#include "platform/engine/transform.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics.h"
#include "platform/physics/raycast_hit.h"

void SnowBrush::Describe(Fields<SnowBrush>& f) {
    f("layerMask", &SnowBrush::layerMask);
    f("SnowHeightMap", &SnowBrush::SnowHeightMap);
    f("HeightMapUpdate", &SnowBrush::HeightMapUpdate);
    f("wheelIndex", &SnowBrush::wheelIndex);
    f("init", &SnowBrush::init);
    f("snowID", &SnowBrush::snowID);
    f("myName", &SnowBrush::myName);
    f.Method("Init", &SnowBrush::Init);
}

void SnowBrush::Init(const std::array<GameObject*, 4>& newWheels, GameObject* car) {
    for (size_t i = 0; i < newWheels.size(); ++i) wheelsObj[i] = newWheels[i];
    carObj = car;
    init = true;
}

void SnowBrush::Start() {
    if (!HeightMapUpdate) HeightMapUpdate = std::make_shared<Material>();
    // Negative coordinates make UpdateHeightMap skip the position until a first contact is stored.
    HeightMapUpdate->SetColor(PositionA(), NoContact);
    HeightMapUpdate->SetColor(PositionB(), NoContact);
    if (!SnowHeightMap) SnowHeightMap = std::make_shared<Texture>(MapSize, MapSize);
    // 255 is untouched snow, and stamps only lower it; a configured map is reset here too.
    std::fill(SnowHeightMap->pixels().begin(), SnowHeightMap->pixels().end(), uint8_t{255});
    SnowHeightMap->MarkDirty();
    HeightMapUpdate->SetTexture("_HeightMap", SnowHeightMap);
    myName = gameObject()->name;
}

bool SnowBrush::Contact(Vector3 from, float length, Color& uv) const {
    RaycastHit hit;
    if (!Physics::Raycast(from, Vector3::down, hit, length, layerMask)) return false;
    // Only hits on an object with this surface's name count, so other ground under the vehicle
    // leaves no mark.
    if (!hit.collider || hit.collider->gameObject()->name != myName) return false;
    uv = Color(hit.textureCoord.x, hit.textureCoord.y, 0, 0);
    return true;
}

void SnowBrush::Update() {
    if (init) {
        Color uv;
        if (GameObject* wheel = wheelsObj[wheelIndex].get(); wheel && Contact(wheel->transform()->position(), WheelRay, uv))
            HeightMapUpdate->SetColor(PositionA(), uv);
        // One wheel is tested per frame, each every fourth frame; the index advances even when the
        // wheel is gone or misses.
        wheelIndex = (wheelIndex + 1) % 4;
        if (GameObject* car = carObj.get(); car && Contact(car->transform()->position(), BodyRay, uv))
            HeightMapUpdate->SetColor(PositionB(), uv);
    }
    UpdateHeightMap();
}

void SnowBrush::UpdateHeightMap() {
    if (!SnowHeightMap || !HeightMapUpdate) return;
    Texture& map = *SnowHeightMap;
    bool changed = false;
    for (const std::string* name : {&PositionA(), &PositionB()}) {
        Color at = HeightMapUpdate->GetColor(*name);
        if (at.r < 0 || at.g < 0) continue;
        const int w = map.width(), h = map.height();
        const float half = BrushScale * 0.5f;
        // The clamps keep a brush at the border inside the map. With at.g 0.5 and 128 rows, half
        // is 0.025 and the rows run from 60 to 67.
        for (int y = std::max(0, static_cast<int>((at.g - half) * h)); y <= std::min(h - 1, static_cast<int>((at.g + half) * h)); ++y)
            for (int x = std::max(0, static_cast<int>((at.r - half) * w)); x <= std::min(w - 1, static_cast<int>((at.r + half) * w)); ++x) {
                float du = ((x + 0.5f) / w - at.r) / half, dv = ((y + 0.5f) / h - at.g) / half;
                float r2 = du * du + dv * dv;
                if (r2 > 1) continue;
                // Deepest at the centre and level with the snow at the rim: r2 of 0 gives 38, 0.25
                // gives 52 and 1 gives 255.
                auto floor = static_cast<uint8_t>(std::lround(255 * (1 - 0.85f * (1 - r2 * r2))));
                uint8_t* p = &map.pixels()[(static_cast<size_t>(y) * w + x) * 4];
                // Keeps the deeper of the old and new values, so crossing tracks never fill each
                // other in and a standing car does not mark the map dirty.
                if (floor >= p[0]) continue;
                p[0] = p[1] = p[2] = floor;
                changed = true;
            }
    }
    if (changed) map.MarkDirty();
}
