#pragma once

// Starts the social-network service and offers the game's two social app events. A component on a
// services object that survives scene loads; the last one created is Instance until it is destroyed.

#include "platform/engine/component.h"

template <class T>
class Fields;

class SocialEventsManager : public Component {
public:
    static inline SocialEventsManager* Instance = nullptr;

    void Awake() override;
    void OnDestroy() override;

    // Completion of the service's initialisation.
    void InitCallback();
    // The service covers (false) or uncovers (true) the game: the game pauses behind it.
    void OnVisibilityChanged(bool isGameShown);

    void CompleteGameLevel(int worldNumber, int levelNumber);
    void FirstStartGame();

    static void Describe(Fields<SocialEventsManager>& f);
};
