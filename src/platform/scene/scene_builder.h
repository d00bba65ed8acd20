#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/scene/field_registry.h"

class Scene;

// Turns one scene or template file into objects, a few at a time so a load can
// be spread over frames. Objects stay inactive and silent until Finish resolves
// the references and activates them. Created by the scene manager or a template
// instantiation; lives for one load.
class SceneBuilder {
public:
    // Objects become roots of scene, or children of parent when given.
    SceneBuilder(std::string file, Json document, Scene* scene, Transform* parent = nullptr);
    ~SceneBuilder();

    // Builds up to maxObjects more objects; true when all are built (or on error).
    bool Step(int maxObjects);
    // Builds what is left and resolves the references (once); false (with error()) on failure.
    bool ResolveReferences();
    // Resolves references and activates; false (with error()) when anything failed.
    bool Finish();
    // A single-mode load: references may reach only this scene and the surviving one.
    void SetReplacingOtherScenes(bool replacing) { replacing_ = replacing; }
    // Destroys what was built after a failure.
    void Abandon();

    bool failed() const { return !error_.empty(); }
    const std::string& error() const { return error_; }
    float progress() const;
    const std::vector<GameObject*>& roots() const { return roots_; }

    // Where templates are found ("cars/Body01" -> DIR/cars/Body01.json).
    static void SetTemplateDirectory(std::string dir);
    static const std::string& TemplateDirectory();
    // A template's root object as its file holds it (cached); false and error on failure.
    static bool LoadTemplate(const std::string& name, Json& out, std::string& error);

private:
    struct Work;
    struct Scope {
        std::unordered_map<std::string, GameObject*> byPath;
    };

    bool BuildObject(Work& work);
    bool BuildFromTemplate(Work& work);
    bool AddComponents(GameObject* go, const Json& list, const std::string& where, const std::vector<int>& scopes);
    bool SetTransform(GameObject* go, const Json& node, const std::string& where);
    bool Fail(const std::string& where, const std::string& message);
    GameObject* Resolve(const std::vector<int>& scopes, const std::string& path) const;

    std::string file_;
    Json document_;
    Scene* scene_;
    Transform* parent_;
    std::vector<std::unique_ptr<Work>> queue_;  // depth-first, next object at the back
    std::vector<std::unique_ptr<Scope>> scopes_;
    std::vector<GameObject*> roots_;
    std::vector<std::unique_ptr<Json>> templates_;  // instantiated template nodes, kept while queued
    ReadContext ctx_;
    struct PendingScope {
        std::vector<int> scopes;
        std::string where;
    };
    std::vector<PendingScope> pendingScopes_;
    bool resolved_ = false;
    bool replacing_ = false;
    int built_ = 0;
    int total_ = 0;
    std::string error_;
};
