/*
 * Local position, rotation and scale are the stored truth; the world matrix and rotation are
 * caches. A setter changes a local value and calls MarkDirty, which flags the whole subtree, and
 * the next world read rebuilds the caches from the nearest up-to-date ancestor down. World-space
 * setters convert their target into the parent's space and end in the local setters. Hierarchy
 * changes must keep parent_, the parent's children_ and, for roots, the scene's roots_ in step.
 */
#include "platform/engine/transform.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/game_object.h"
#include "platform/engine/scene.h"

namespace {

// World matrices are affine (last row 0 0 0 1), so their inverse needs only the
// cofactors of the top three rows: the general inverse's arithmetic with its zero
// terms left out, giving the same bits at a fraction of the cost. A singular matrix
// inverts to zero, as the general inverse does.
Matrix4x4 InverseAffine(const Matrix4x4& m) {
    // The translation sits in elements 12 to 14. Sums run in double and are narrowed to float
    // after the division.
    double a[16];
    for (int i = 0; i < 16; ++i) a[i] = m.m[i];
    double inv[16] = {};
    inv[0] = a[5] * a[10] - a[9] * a[6];
    inv[4] = -a[4] * a[10] + a[8] * a[6];
    inv[8] = a[4] * a[9] - a[8] * a[5];
    inv[12] = -a[4] * a[9] * a[14] + a[4] * a[10] * a[13] + a[8] * a[5] * a[14] - a[8] * a[6] * a[13] -
              a[12] * a[5] * a[10] + a[12] * a[6] * a[9];
    inv[1] = -a[1] * a[10] + a[9] * a[2];
    inv[5] = a[0] * a[10] - a[8] * a[2];
    inv[9] = -a[0] * a[9] + a[8] * a[1];
    inv[13] = a[0] * a[9] * a[14] - a[0] * a[10] * a[13] - a[8] * a[1] * a[14] + a[8] * a[2] * a[13] +
              a[12] * a[1] * a[10] - a[12] * a[2] * a[9];
    inv[2] = a[1] * a[6] - a[5] * a[2];
    inv[6] = -a[0] * a[6] + a[4] * a[2];
    inv[10] = a[0] * a[5] - a[4] * a[1];
    inv[14] = -a[0] * a[5] * a[14] + a[0] * a[6] * a[13] + a[4] * a[1] * a[14] - a[4] * a[2] * a[13] -
              a[12] * a[1] * a[6] + a[12] * a[2] * a[5];
    // The fourth term of the expansion drops out because a[3] is 0. For a uniform scale of 2,
    // inv[0] is 4 and det is 8, so r.m[0] becomes 0.5.
    double det = a[0] * inv[0] + a[1] * inv[4] + a[2] * inv[8];
    // A zero scale on one axis makes det 0 and ends here, before the division.
    if (det == 0 || !std::isfinite(det)) return Matrix4x4::zero;
    Matrix4x4 r;
    for (int i : {0, 1, 2, 4, 5, 6, 8, 9, 10, 12, 13, 14}) r.m[i] = static_cast<float>(inv[i] / det);
    r.m[15] = 1;
    return r;
}

bool IsAffine(const Matrix4x4& m) { return m.m[3] == 0 && m.m[7] == 0 && m.m[11] == 0 && m.m[15] == 1; }

Matrix4x4 Inverse(const Matrix4x4& m) { return IsAffine(m) ? InverseAffine(m) : m.inverse(); }

}  // namespace

void Transform::SetLocalPosition(const Vector3& p) {
    localPosition_ = p;
    MarkDirty();
}

void Transform::SetLocalRotation(const Quaternion& q) {
    // Products of unit quaternions drift from unit length through rounding, so the stored rotation
    // is normalised on each write.
    localRotation_ = q.normalized();
    MarkDirty();
}

void Transform::SetLocalScale(const Vector3& s) {
    localScale_ = s;
    MarkDirty();
}

// Rebuilds the cache when dirty, asking the parent first, which may rebuild in turn. The reference
// points at the cache, so its contents change with a later rebuild.
const Matrix4x4& Transform::localToWorldMatrix() const {
    if (dirty_) {
        Matrix4x4 local = Matrix4x4::TRS(localPosition_, localRotation_, localScale_);
        if (parent_) {
            world_ = parent_->localToWorldMatrix() * local;
            // Rotation is composed on its own because the matrix also carries scale, which would
            // distort a rotation read from it.
            worldRotation_ = (parent_->rotation() * localRotation_).normalized();
        } else {
            world_ = local;
            worldRotation_ = localRotation_;
        }
        dirty_ = false;
    }
    return world_;
}

Vector3 Transform::position() const {
    const Matrix4x4& m = localToWorldMatrix();
    return Vector3(m.m[12], m.m[13], m.m[14]);
}

Quaternion Transform::rotation() const {
    localToWorldMatrix();
    return worldRotation_;
}

// Multiplies scales axis by axis and ignores rotation: (1, 3, 1) under a parent of (2, 1, 1) gives
// (2, 3, 1).
Vector3 Transform::lossyScale() const {
    Vector3 s = localScale_;
    for (const Transform* t = parent_; t; t = t->parent_) s = Vector3::Scale(s, t->localScale_);
    return s;
}

void Transform::SetPosition(const Vector3& p) {
    SetLocalPosition(parent_ ? parent_->InverseTransformPoint(p) : p);
}

void Transform::SetRotation(const Quaternion& q) {
    SetLocalRotation(parent_ ? Quaternion::Inverse(parent_->rotation()) * q : q);
}

void Transform::SetPositionAndRotation(const Vector3& p, const Quaternion& q) {
    SetPosition(p);
    SetRotation(q);
}

Vector3 Transform::TransformPoint(const Vector3& p) const { return localToWorldMatrix().MultiplyPoint3x4(p); }

Vector3 Transform::InverseTransformPoint(const Vector3& p) const {
    return Inverse(localToWorldMatrix()).MultiplyPoint3x4(p);
}

Vector3 Transform::TransformVector(const Vector3& v) const { return localToWorldMatrix().MultiplyVector(v); }

Vector3 Transform::InverseTransformVector(const Vector3& v) const {
    return Inverse(localToWorldMatrix()).MultiplyVector(v);
}

void Transform::Translate(const Vector3& delta, bool worldSpace) {
    // A local delta is turned by the rotation but not scaled, so its length is a world distance.
    SetPosition(position() + (worldSpace ? delta : TransformDirection(delta)));
}

void Transform::Rotate(const Vector3& eulerDegrees, bool worldSpace) {
    Quaternion q = Quaternion::Euler(eulerDegrees);
    // The new turn goes on the left to act about the world axes, and on the right to act about the
    // object's own axes.
    if (worldSpace) SetRotation(q * rotation());
    else SetLocalRotation(localRotation_ * q);
}

void Transform::LookAt(const Vector3& target, const Vector3& worldUp) {
    Vector3 dir = target - position();
    // Closer than about 1e-6 units there is no usable direction, so the rotation stays as it was.
    if (dir.sqrMagnitude() < 1e-12f) return;
    SetRotation(Quaternion::LookRotation(dir, worldUp));
}

Transform* Transform::root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return t;
}

// Removes this from the one list that holds it. It leaves scene_ and the dirty flag alone, so
// callers must settle both.
void Transform::DetachFromParent() {
    if (parent_) {
        auto& siblings = parent_->children_;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
        parent_ = nullptr;
    } else if (Scene* scene = gameObject_->scene_) {
        auto& roots = scene->roots_;
        roots.erase(std::remove(roots.begin(), roots.end(), gameObject_), roots.end());
    }
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    if (newParent == parent_) return;
    if (newParent && (newParent == this || newParent->IsChildOf(this))) return;  // would make a cycle
    // The world pose and the scene are read while the old parent link still stands; a child has no
    // scene_ of its own.
    Vector3 p = position();
    Quaternion r = rotation();
    Vector3 s = lossyScale();
    Scene* scene = gameObject_->scene();
    DetachFromParent();
    parent_ = newParent;
    if (newParent) {
        newParent->children_.push_back(this);
        gameObject_->scene_ = nullptr;
    } else {
        gameObject_->scene_ = scene;
        if (scene) scene->roots_.push_back(gameObject_);
    }
    if (worldPositionStays) {
        SetPosition(p);
        SetRotation(r);
        Vector3 ps = newParent ? newParent->lossyScale() : Vector3::one;
        // World scale 6 under a parent scale of 2 gives local 3. A parent axis of zero cannot be
        // divided out, so the world value is kept.
        auto div = [](float a, float b) { return b != 0 ? a / b : a; };
        SetLocalScale(Vector3(div(s.x, ps.x), div(s.y, ps.y), div(s.z, ps.z)));
    }
    // Needed when the local values are kept: no setter has run, yet the new parent changes the
    // world pose.
    MarkDirty();
    gameObject_->RefreshActiveInHierarchy();
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= childCount()) return nullptr;
    return children_[index];
}

Transform* Transform::Find(std::string_view path) const {
    size_t slash = path.find('/');
    std::string_view head = path.substr(0, slash);
    for (Transform* child : children_) {
        if (child->gameObject_->name != head) continue;
        if (slash == std::string_view::npos) return child;
        // When a matching child lacks the rest of the path, the search goes on to later siblings
        // of the same name.
        if (Transform* found = child->Find(path.substr(slash + 1))) return found;
    }
    return nullptr;
}

int Transform::GetSiblingIndex() const {
    if (parent_) {
        const auto& list = parent_->children_;
        return static_cast<int>(std::find(list.begin(), list.end(), this) - list.begin());
    }
    if (Scene* scene = gameObject_->scene_) {
        const auto& roots = scene->roots_;
        return static_cast<int>(std::find(roots.begin(), roots.end(), gameObject_) - roots.begin());
    }
    return 0;
}

// Reorders children only; a root is left in place. The index counts positions after this one is
// taken out: in A B C, moving A to 1 gives B A C.
void Transform::SetSiblingIndex(int index) {
    if (!parent_) return;
    auto& list = parent_->children_;
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
    index = std::clamp(index, 0, static_cast<int>(list.size()));
    list.insert(list.begin() + index, this);
}

void Transform::SetAsLastSibling() {
    // The size still counts this transform, so the clamp in SetSiblingIndex brings it down to the
    // end.
    if (parent_) SetSiblingIndex(static_cast<int>(parent_->children_.size()));
}

// A transform counts as a child of itself.
bool Transform::IsChildOf(const Transform* other) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == other) return true;
    return false;
}

// Does not stop at a child that is already dirty: its watcher may have cleared hasChanged, and
// changes_ must rise for each change.
void Transform::MarkDirty() {
    hasChanged = true;
    dirty_ = true;
    ++changes_;
    for (Transform* child : children_) child->MarkDirty();
}
