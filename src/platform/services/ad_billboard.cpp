/*
 * Gives a board its face picture, painted pixel by pixel, and records the campaign it shows. Start
 * puts up the waiting face and serves at once unless the provider is 1; such a board is served
 * from Update, once InGameAdProvider is initialized. Serve picks the campaign, has FacePicture
 * paint it and appends one event to the sink that all boards share.
 */
#include "platform/services/ad_billboard.h"

#include <array>
#include <cstdint>
#include <functional>

#include "platform/render/mesh_renderer.h"
#include "platform/render/texture.h"
#include "platform/services/event_sink.h"
#include "platform/services/in_game_ad_provider.h"

namespace {

struct Rgb {
    uint8_t r, g, b;
};

// Campaign colours (background, lettering) by provider; the campaign index picks the row.
constexpr std::array<std::array<Rgb, 2>, 3> kFirstCampaigns = {{{{{214, 40, 40}, {255, 236, 179}}},
                                                                {{{30, 96, 180}, {255, 255, 255}}},
                                                                {{{250, 163, 7}, {40, 24, 10}}}}};
constexpr std::array<std::array<Rgb, 2>, 3> kSecondCampaigns = {{{{{46, 160, 67}, {255, 255, 255}}},
                                                                 {{{120, 40, 170}, {255, 220, 90}}},
                                                                 {{{20, 20, 20}, {0, 230, 200}}}}};

// "AD" in a 3x5 block font, rows from the top.
constexpr std::array<const char*, 5> kLetters = {"###.##.", "#.#.#.#", "###.#.#", "#.#.#.#", "#.#.##."};

}  // namespace

void AdBillboard::Describe(Fields<AdBillboard>& f) {
    f("provider", &AdBillboard::provider);
    f("placementId", &AdBillboard::placementId);
    f("face", &AdBillboard::face);
    f("served", &AdBillboard::served);
}

void AdBillboard::Start() {
    if (face) face->material->texture = FacePicture(provider, -1);
    if (provider != 1) Serve();
}

void AdBillboard::Update() {
    if (!served && provider == 1 && InGameAdProvider::IsInitialized()) Serve();
}

void AdBillboard::Serve() {
    // Set first, so that Update does not serve the board again.
    served = true;
    // The remainder is 0 to 2, one for each row of the colour tables. Within a run the same
    // placementId gives the same campaign.
    const int campaign = static_cast<int>(std::hash<std::string>{}(placementId) % 3);
    // A board without a face is still marked served and recorded.
    if (face) {
        face->material->texture = FacePicture(provider, campaign);
        face->material->color = Color::white;
    }
    nlohmann::ordered_json event = EventSink::Stamped();
    event["name"] = "placement_served";
    event["provider"] = provider;
    event["placement"] = placementId;
    event["campaign"] = campaign;
    Sink().Append(event);
}

std::shared_ptr<Texture> AdBillboard::FacePicture(int provider, int campaign) {
    constexpr int kWidth = 64, kHeight = 32, kCell = 3;
    auto picture = std::make_shared<Texture>(kWidth, kHeight);
    picture->filterLinear = false;
    picture->name = "AdBillboardFace";
    const auto& table = provider == 1 ? kFirstCampaigns : kSecondCampaigns;
    // The waiting face has no row in the table, so a negative campaign must be caught before the
    // index is used.
    const Rgb back = campaign < 0 ? Rgb{120, 120, 120} : table[static_cast<size_t>(campaign)][0];
    const Rgb ink = campaign < 0 ? Rgb{160, 160, 160} : table[static_cast<size_t>(campaign)][1];
    // The lettering is 7 by 5 cells, so 21 by 15 pixels. It starts at left (64 - 21) / 2 = 21 and
    // bottom (32 - 15) / 2 = 8.
    const int letterWidth = 7 * kCell, letterHeight = 5 * kCell;
    const int left = (kWidth - letterWidth) / 2, bottom = (kHeight - letterHeight) / 2;
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            const bool border = x < 2 || y < 2 || x >= kWidth - 2 || y >= kHeight - 2;
            // Rows of kLetters run from the top while y runs from the bottom, hence the flip: y =
            // 8 gives row 4 and y = 22 gives row 0. Outside the lettering cx and cy can be out of
            // range, so the bounds are tested before kLetters is read.
            const int cx = (x - left) / kCell, cy = 4 - (y - bottom) / kCell;
            const bool letter = x >= left && x < left + letterWidth && y >= bottom && y < bottom + letterHeight &&
                                kLetters[static_cast<size_t>(cy)][cx] == '#';
            const Rgb c = border || letter ? ink : back;
            picture->SetPixel(x, y, c.r, c.g, c.b);
        }
    }
    picture->MarkDirty();
    return picture;
}

EventSink& AdBillboard::Sink() {
    static EventSink sink("ingameads", "in-game-ads-events.jsonl");
    return sink;
}
