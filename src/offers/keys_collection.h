#pragma once
// The key panel beside the collection: up to three key icons, each with its empty slot, earned by
// the level reached. In the collection window, set by whoever shows it; lives with the window.

#include "platform/engine/component.h"

template <class T>
class Fields;

class KeysCollection : public Component {
public:
    GameObject* parentKeys = nullptr;
    GameObject* key1 = nullptr;
    GameObject* key2 = nullptr;
    GameObject* key3 = nullptr;
    GameObject* key1field = nullptr;
    GameObject* key2field = nullptr;
    GameObject* key3field = nullptr;

    static void Describe(Fields<KeysCollection>& f);

    void SetKeys(int levelNumber);
    void ActivateKeys(bool pk, bool k1, bool k2, bool k3);
};
