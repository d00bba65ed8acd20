#pragma once

#include <string>
#include <vector>

class GameObject;

// A loaded scene: a name and its root objects. Created by the World (directly or
// through the scene manager); its objects are destroyed when it is unloaded.
class Scene {
public:
    std::string name;
    std::string path;       // the file it came from, if any
    bool isLoaded = false;
    int handle = 0;

    const std::vector<GameObject*>& rootObjects() const { return roots_; }
    int rootCount() const { return static_cast<int>(roots_.size()); }

private:
    friend class World;
    friend class GameObject;
    friend class Transform;
    std::vector<GameObject*> roots_;
};
