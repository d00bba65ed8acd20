/*
 * Keeps the snow's height map in memory and lowers its pixels wherever a wheel or a vehicle body
 * is found above the surface. Start fills the map and hands it to the surface material.
 * FixedUpdate then alternates between the two vehicles: StampVehicle sends rays down through
 * HitsThisSurface and passes the texture coordinates of a hit to DrawTracks. A vehicle takes part
 * only once InitPlayer or InitBot has supplied its wheels and body. LowestInCells reads the same
 * map back as a coarse grid.
 */
#include "terrain/snow_tracks.h"

#include <algorithm>
#include <cmath>

#include "core/global_variables.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/engine/transform.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics.h"
#include "platform/physics/raycast_hit.h"
#include "platform/render/mesh_renderer.h"

namespace {

// A round dip: `depth` (0..1) at the centre, easing to nothing at the rim.
std::shared_ptr<Texture> RoundStamp(int size, float depth) {
    auto tex = std::make_shared<Texture>(size, size);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            // Pixel centres are mapped to -1..1, so the dip is symmetrical: at size 16 the first
            // column gives -0.9375 and the last 0.9375.
            float dx = (x + 0.5f) / size * 2 - 1, dy = (y + 0.5f) / size * 2 - 1;
            float r2 = dx * dx + dy * dy;
            // The profile is 1 - r^4, nearly flat in the middle and steep at the rim: at half the
            // radius 0.9375 of the depth is left. In the corners r2 exceeds 1, and the clamp turns
            // the negative result into 0 before the cast to a byte.
            auto v = static_cast<uint8_t>(std::lround(255 * depth * std::clamp(1 - r2 * r2, 0.0f, 1.0f)));
            tex->SetPixel(x, y, v, v, v);
        }
    tex->name = "snow stamp";
    return tex;
}

// The stamp's red channel at (u, v) in 0..1, bilinear.
float SampleRed(const Texture& tex, float u, float v) {
    // Texel centres lie at half steps, hence the -0.5: with 16 texels u = 0.5 gives 7.5, an equal
    // blend of texels 7 and 8. The clamp keeps the outer half texel on the edge value.
    float fx = std::clamp(u * tex.width() - 0.5f, 0.0f, tex.width() - 1.0f);
    float fy = std::clamp(v * tex.height() - 0.5f, 0.0f, tex.height() - 1.0f);
    int x0 = static_cast<int>(fx), y0 = static_cast<int>(fy);
    // On the last column or row the neighbour is the texel itself, so nothing is read past the
    // end.
    int x1 = std::min(x0 + 1, tex.width() - 1), y1 = std::min(y0 + 1, tex.height() - 1);
    float tx = fx - x0, ty = fy - y0;
    auto at = [&](int x, int y) { return tex.pixels()[(static_cast<size_t>(y) * tex.width() + x) * 4] / 255.0f; };
    return Mathf::Lerp(Mathf::Lerp(at(x0, y0), at(x1, y0), tx), Mathf::Lerp(at(x0, y1), at(x1, y1), tx), ty);
}

}  // namespace

std::shared_ptr<Texture> SnowTracks::DefaultTireTexture() { return RoundStamp(16, 0.85f); }
std::shared_ptr<Texture> SnowTracks::DefaultCarTexture() { return RoundStamp(32, 0.35f); }

// heightMap, drawMaterial and the vehicle references are not registered here: Start and the two
// Init methods fill them at run time.
void SnowTracks::Describe(Fields<SnowTracks>& f) {
    f("snowMaterial", &SnowTracks::snowMaterial);
    f("rt", &SnowTracks::rt);
    f("tireTexture", &SnowTracks::tireTexture);
    f("carTexture", &SnowTracks::carTexture);
    f("startedMap", &SnowTracks::startedMap);
    f("startedMapReserv", &SnowTracks::startedMapReserv);
    f("layerMask", &SnowTracks::layerMask);
    f("initPlayer", &SnowTracks::initPlayer);
    f("initBot", &SnowTracks::initBot);
    f("wheelIndexPlayer", &SnowTracks::wheelIndexPlayer);
    f("wheelIndexBot", &SnowTracks::wheelIndexBot);
    f("myName", &SnowTracks::myName);
    f("stady", &SnowTracks::stady);
    f.Method("InitPlayer", &SnowTracks::InitPlayer);
    f.Method("InitBot", &SnowTracks::InitBot);
    f.Method("LowestInCells", &SnowTracks::LowestInCells);
}

// The wheels and body go into weak references, which StampVehicle tests before each use. The order
// of the array is the order in which the wheels are stamped.
void SnowTracks::InitPlayer(const std::array<GameObject*, 4>& newWheels, GameObject* car) {
    for (size_t i = 0; i < newWheels.size(); ++i) wheelsObjPlayer[i] = newWheels[i];
    carObj = car;
    initPlayer = true;
}

void SnowTracks::InitBot(const std::array<GameObject*, 4>& newWheels, GameObject* car) {
    for (size_t i = 0; i < newWheels.size(); ++i) wheelsObjBot[i] = newWheels[i];
    botObj = car;
    initBot = true;
}

void SnowTracks::Start() {
    if (!tireTexture) tireTexture = DefaultTireTexture();
    if (!carTexture) carTexture = DefaultCarTexture();
    drawMaterial = std::make_shared<Material>();
    drawMaterial->SetTexture("_DrawBrush", tireTexture);
    drawMaterial->SetFloat("_BrushScale", StartBrushScale);

    // rt and heightMap are the same texture from here on, so whatever reads rt sees the tracks
    // too.
    if (!rt) rt = std::make_shared<Texture>(MapSize, MapSize);
    heightMap = rt;
    heightMap->filterLinear = true;
    // Levels 0, 5, 10 and so on start from startedMapReserv, the others from startedMap. The
    // chosen map is assigned into the existing texture; pointing heightMap at it instead would
    // stamp tracks into the initial map and detach rt.
    const std::shared_ptr<Texture>& initial = GlobalVariables::levelOfGame % 5 == 0 ? startedMapReserv : startedMap;
    if (initial) {
        *heightMap = *initial;
    } else {
        // No initial map: the whole surface starts as untouched snow.
        std::fill(heightMap->pixels().begin(), heightMap->pixels().end(), uint8_t{255});
        heightMap->MarkDirty();
    }

    if (!snowMaterial)
        if (auto* surface = gameObject()->GetComponentInChildren<MeshRenderer>()) snowMaterial = surface->material;
    // Without a material the error is logged and stamping still goes on, so LowestInCells keeps
    // working though no ruts are shown.
    if (snowMaterial) snowMaterial->SetTexture("_HeightMap", heightMap);
    else Log::Error("SnowTracks-Start-no snow material on " + gameObject()->Path());
    // Replaces any configured value. HitsThisSurface compares against this name, so renaming the
    // object after Start would make its rays miss.
    myName = gameObject()->name;

    // Centred on the map's corner, so only a quarter of the stamp falls inside: on a 128-pixel map
    // that is pixels 0 to 6 in both directions.
    DrawTracks(Vector4(0, 0, 0, 0), tireTexture, StartBrushScale);
}

void SnowTracks::DrawTracks(Vector4 coord, const std::shared_ptr<Texture>& tex, float scaleTrack) {
    if (!heightMap || !drawMaterial) return;
    drawMaterial->SetColor("_Coordinate", Color(coord.x, coord.y, coord.z, coord.w));
    drawMaterial->SetTexture("_DrawBrush", tex);
    drawMaterial->SetFloat("_BrushScale", scaleTrack);
    // The material values above are set even when nothing can be stamped. A zero scale has to stop
    // here because the stamp coordinates below are divided by it.
    if (!tex || scaleTrack <= 0) return;

    // The pass: every map pixel under the stamp's square goes down to the stamp's depth there,
    // never up, so a second tyre over a rut leaves it as deep as the deeper of the two.
    Texture& map = *heightMap;
    const int w = map.width(), h = map.height();
    const float half = scaleTrack * 0.5f;
    // The bounds are rounded outwards and cut to the map. For coord.x = 0.5, scale 0.05 and 128
    // pixels they are 60 and 68. A stamp wholly off the map gives an empty range, and the loops do
    // nothing.
    const int x0 = std::max(0, static_cast<int>(std::floor((coord.x - half) * w)));
    const int x1 = std::min(w - 1, static_cast<int>(std::ceil((coord.x + half) * w)));
    const int y0 = std::max(0, static_cast<int>(std::floor((coord.y - half) * h)));
    const int y1 = std::min(h - 1, static_cast<int>(std::ceil((coord.y + half) * h)));
    bool changed = false;
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) {
            // Position of the pixel's centre within the stamp, 0..1 from edge to edge. It weeds
            // out the surplus of the rounded bounds: in the example above pixel 60 gives about
            // -0.05 and is skipped, while 61 gives about 0.11 and is stamped.
            float bu = ((x + 0.5f) / w - (coord.x - half)) / scaleTrack;
            float bv = ((y + 0.5f) / h - (coord.y - half)) / scaleTrack;
            if (bu < 0 || bu > 1 || bv < 0 || bv > 1) continue;
            // The stamp stores depth and the map stores height, so the value is inverted. The
            // centre of the default tyre stamp is 217, which presses the snow to 38; that of the
            // default body stamp is 89, which leaves 166.
            auto floor = static_cast<uint8_t>(std::lround(255 * (1 - SampleRed(*tex, bu, bv))));
            uint8_t* p = &map.pixels()[(static_cast<size_t>(y) * w + x) * 4];
            if (floor >= p[0]) continue;
            // Red, green and blue stay equal, so comparing red alone is enough. Alpha is left as
            // it was.
            p[0] = p[1] = p[2] = floor;
            changed = true;
        }
    // A vehicle standing in its own rut changes no pixel, so the texture is not marked again.
    if (changed) map.MarkDirty();
}

// Only the single hit the ray returns counts: if that collider belongs to an object with another
// name, the result is false. coord is written only on success, so callers must check the result
// first.
bool SnowTracks::HitsThisSurface(Vector3 from, Vector4& coord) const {
    RaycastHit hit;
    if (!Physics::Raycast(from, Vector3::down, hit, RayLength, layerMask)) return false;
    if (!hit.collider || hit.collider->gameObject()->name != myName) return false;
    coord = Vector4(hit.textureCoord.x, hit.textureCoord.y, 0, 0);
    return true;
}

// One wheel and the body are stamped per call. With a turn every second physics step, a given
// wheel is stamped every eighth step. index is used before it is wrapped, so it must already be 0
// to 3.
void SnowTracks::StampVehicle(const std::array<Weak<GameObject>, 4>& wheels, const Weak<GameObject>& body, int& index) {
    Vector4 coord;
    if (GameObject* wheel = wheels[index].get(); wheel && HitsThisSurface(wheel->transform()->position(), coord))
        DrawTracks(coord, tireTexture, TireScale);
    // Moves on even when the wheel is gone or off the snow, so one missing wheel does not hold up
    // the other three.
    index = (index + 1) % 4;
    if (GameObject* car = body.get(); car && HitsThisSurface(car->transform()->position(), coord))
        DrawTracks(coord, carTexture, CarScale);
}

void SnowTracks::FixedUpdate() {
    // The turn passes over even if this vehicle was never set up, so the stamping rate of one does
    // not depend on the other being present.
    if (stady == 0) {
        if (initPlayer) StampVehicle(wheelsObjPlayer, carObj, wheelIndexPlayer);
        stady = 1;
    } else {
        if (initBot) StampVehicle(wheelsObjBot, botObj, wheelIndexBot);
        stady = 0;
    }
}

std::vector<int> SnowTracks::LowestInCells(int cells) const {
    // More cells than pixels would leave some blocks without a pixel, still reading 255 as if
    // untouched, so such a request gets an empty result.
    if (!heightMap || cells <= 0 || cells > heightMap->width() || cells > heightMap->height()) return {};
    std::vector<int> lowest(static_cast<size_t>(cells) * cells, 255);
    const Texture& map = *heightMap;
    for (int y = 0; y < map.height(); ++y)
        for (int x = 0; x < map.width(); ++x) {
            // Multiplying before dividing spreads the pixels over the blocks when the sizes don't
            // divide evenly. On a 128-pixel map with 4 cells, pixel (100, 40) falls in column 3,
            // row 1, which is entry 7.
            int& cell = lowest[static_cast<size_t>(y * cells / map.height()) * cells + x * cells / map.width()];
            cell = std::min<int>(cell, map.pixels()[(static_cast<size_t>(y) * map.width() + x) * 4]);
        }
    return lowest;
}
