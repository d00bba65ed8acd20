#pragma once
// Puts the text of one key, in the device language, on the Text of its own object when it starts.
// Placed by scenes and templates on labels (interface texts, or texts on a world-space canvas in
// the 3D scene); fills its label once and keeps no state beyond its configuration.

#include "localization/localization_key_type.h"
#include "platform/engine/component.h"

template <class T>
class Fields;

class LocalizationText : public Component {
public:
    LocalizationKeyType localizationKey = LocalizationKeyType::KeyDailybonus;
    bool useInterfaceText = true;
    bool useSceneText = false;

    static void Describe(Fields<LocalizationText>& f);

    void Start() override;

    // The interface text becomes the key's text; keys whose texts code sets leave it as it is.
    void SetText();
    // The 3D text becomes the key's text, for the level and bonus signs only.
    void SetSceneText();

private:
    void Fill(const char* operation);
};
