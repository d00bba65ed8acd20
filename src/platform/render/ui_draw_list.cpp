/*
 * Collects interface triangles into one vertex array and a list of commands, each naming a run of
 * that array. The clip stack, world-space model and coverage flag are current state that
 * CommandFor copies into a new command, so they must be set before the quads they apply to.
 * Neighbouring adds with equal state share a command, which keeps the painter's order.
 */
#include "platform/render/ui_draw_list.h"

UiDrawList& UiDrawList::Current() {
    static UiDrawList list;
    return list;
}

// Resets the state as well, so an unmatched PushClip or BeginWorldSpace does not carry into the
// next use.
void UiDrawList::Clear() {
    vertices_.clear();
    commands_.clear();
    clips_.clear();
    world_ = false;
    coverage_ = false;
    model_ = Matrix4x4::identity;
}

// Returns the last command if it can grow, otherwise a new one. The caller must append its
// vertices at once and raise vertexCount, since a run has to stay contiguous. The reference is
// valid only until the next command is added.
UiDrawCommand& UiDrawList::CommandFor(const Texture* texture) {
    bool clipped = !clips_.empty();
    // Only the innermost clip counts; it is not intersected with the outer ones.
    Rect clip = clipped ? clips_.back() : Rect{};
    if (!commands_.empty()) {
        UiDrawCommand& last = commands_.back();
        bool sameClip = last.clipped == clipped && (!clipped || (last.clip.x == clip.x && last.clip.y == clip.y &&
                                                                  last.clip.width == clip.width && last.clip.height == clip.height));
        // World-space runs each carry their own model matrix, so they are never merged.
        if (last.texture == texture && sameClip && !world_ && !last.worldSpace && last.alphaIsCoverage == coverage_) return last;
    }
    UiDrawCommand command;
    command.texture = texture;
    // The run starts at the current end of the array, so this must be read before the vertices are
    // added.
    command.firstVertex = static_cast<int>(vertices_.size());
    command.clipped = clipped;
    command.clip = clip;
    command.worldSpace = world_;
    command.model = model_;
    command.alphaIsCoverage = coverage_;
    commands_.push_back(command);
    return commands_.back();
}

void UiDrawList::AddQuad(const Texture* texture, const Vector2 corners[4], const Vector2 uvs[4], const Color& color) {
    UiDrawCommand& command = CommandFor(texture);
    // Two triangles share the diagonal from corner 0 to corner 2, so a quad's four corners become
    // six vertices.
    static constexpr int kOrder[6] = {0, 1, 2, 0, 2, 3};
    for (int i : kOrder) vertices_.push_back({corners[i], uvs[i], color});
    command.vertexCount += 6;
}

void UiDrawList::AddTriangles(const Texture* texture, const std::vector<UiVertex>& vertices) {
    UiDrawCommand& command = CommandFor(texture);
    vertices_.insert(vertices_.end(), vertices.begin(), vertices.end());
    command.vertexCount += static_cast<int>(vertices.size());
}

void UiDrawList::PushClip(const Rect& clip) { clips_.push_back(clip); }

void UiDrawList::PopClip() {
    // A pop without a push does nothing.
    if (!clips_.empty()) clips_.pop_back();
}

// Does not nest: a second call replaces the model, and one EndWorldSpace returns to screen space.
void UiDrawList::BeginWorldSpace(const Matrix4x4& model) {
    world_ = true;
    model_ = model;
}

void UiDrawList::EndWorldSpace() {
    world_ = false;
    model_ = Matrix4x4::identity;
}
