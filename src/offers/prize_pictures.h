#pragma once
// The pictures of the gift and collection windows, drawn once when the main scene wakes: each
// listed product template rendered into a sprite of the given name, and the collection's prize car
// in its 26 stages (the car built up part by part over its dark outline) and its 26 parts (the
// slices that come out of the boxes). Without a renderer (headless runs) nothing is drawn and the
// windows show their images' plain colours. On the main scene's progression object.

#include <string>
#include <vector>

#include "platform/engine/component.h"

template <class T>
class Fields;
class Texture;

class PrizePictures : public Component {
public:
    // sprites[i] becomes the picture of templates[i].
    std::vector<std::string> sprites;
    std::vector<std::string> templates;
    std::string collectionTemplate = "cars/Body_MegaTruck";
    // Stage k (1..26) is named stagePrefix + k, part k (0..25) partPrefix + k.
    std::string stagePrefix = "CollectionStage";
    std::string partPrefix = "CollectionPart";
    int pictureSize = 256;

    static constexpr int kParts = 26;

    static void Describe(Fields<PrizePictures>& f);

    void Awake() override;

    // The picture after `parts` of 26: the car's columns up to parts/26 of its width as drawn, the
    // rest as its dark outline. `car` has alpha 0 where the car is not.
    static Texture Stage(const Texture& car, int parts);
    // The columns of the car's width that part k (0-based) covers: [first, last).
    static void PartColumns(const Texture& car, int part, int& first, int& last);

private:
    static std::shared_ptr<Texture> Render(const std::string& templateName, int size);
};
