#pragma once

// One in-game ad placement: a roadside board whose face shows a campaign of its provider. The
// first provider's boards wait for InGameAdProvider to start; the second provider's configure
// themselves. Placed by the billboard templates ("ads/BillboardFirst", "ads/BillboardSecond"); lives
// with its level. Each served campaign is recorded in <data dir>/in-game-ads-events.jsonl.

#include <memory>
#include <string>

#include "platform/engine/component.h"
#include "platform/scene/field_registry.h"

class EventSink;
class MeshRenderer;
class Texture;

class AdBillboard : public Component {
public:
    int provider = 2;              // 1 or 2
    std::string placementId;       // the provider's name for this surface
    MeshRenderer* face = nullptr;  // the board's front, given the campaign picture
    bool served = false;

    static void Describe(Fields<AdBillboard>& f);

    void Start() override;
    void Update() override;

    // The face picture of a campaign (or, for campaign -1, the grey waiting face).
    static std::shared_ptr<Texture> FacePicture(int provider, int campaign);
    static EventSink& Sink();

private:
    void Serve();
};
