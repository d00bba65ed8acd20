// Draws each frame into the Window: every enabled Camera by depth (the sun's shadow map
// of what it sees near it; the scene's MeshRenderers by culling mask, lit by one
// directional light with ambient, shadows, linear fog and the sky's haze, ground kinds
// with their detail images, opaque, then the sky, then transparent; then particles as
// camera-facing quads; then the pixelation effect when the camera asks), then the
// UiDrawList, which it clears. Also draws pictures of single objects into textures (PictureRenderer frames them).
// Created by the app after the Window, added to the World, destroyed before the Window;
// never exists headless. Owns every GL object it makes.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/world_system.h"

class MeshRenderer;
class Texture;
class Window;
struct PictureOptions;
struct PictureView;

class Renderer : public WorldSystem {
public:
    explicit Renderer(Window& window);
    ~Renderer() override;
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // False (with error()) when the shaders did not build; Render then does nothing.
    bool ok() const;
    const std::string& error() const;

    SystemSlot slot() const override;
    void Render() override;

    // The one that runs, or null (headless runs, before the window opens).
    static Renderer* current();

    // Draws `renderers` once from `view` into a new texture of options' size, between frames, with
    // the frame's lit program and GPU copies; null with error when the frame buffer cannot be made.
    std::shared_ptr<Texture> DrawPicture(const std::vector<MeshRenderer*>& renderers, const PictureView& view,
                                         const PictureOptions& options, std::string& error);

    // The last frame Render drew (kept in an off-screen buffer, so this works
    // before or after Present), as an opaque PNG.
    bool SaveScreenshot(const std::string& pngPath, std::string& error);

    struct Stats {
        int drawCalls = 0;
        int triangles = 0;
        int particles = 0;
        int culled = 0;
    };
    // Of the last frame.
    const Stats& stats() const;

private:
    struct Gl;
    std::unique_ptr<Gl> gl_;
};
