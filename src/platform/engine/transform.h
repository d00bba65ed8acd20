#pragma once

#include <string_view>
#include <vector>

#include "platform/engine/math.h"

class GameObject;

// Position, rotation and scale of one GameObject and its place in the hierarchy.
// Owned by its GameObject and lives exactly as long; world values are cached and
// recomputed lazily when this transform or an ancestor changes.
class Transform {
public:
    explicit Transform(GameObject* owner) : gameObject_(owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject* gameObject() const { return gameObject_; }

    Vector3 localPosition() const { return localPosition_; }
    Quaternion localRotation() const { return localRotation_; }
    Vector3 localScale() const { return localScale_; }
    void SetLocalPosition(const Vector3& p);
    void SetLocalRotation(const Quaternion& q);
    void SetLocalScale(const Vector3& s);
    Vector3 localEulerAngles() const { return localRotation_.eulerAngles(); }
    void SetLocalEulerAngles(const Vector3& e) { SetLocalRotation(Quaternion::Euler(e)); }

    Vector3 position() const;
    Quaternion rotation() const;
    Vector3 lossyScale() const;
    Vector3 eulerAngles() const { return rotation().eulerAngles(); }
    void SetPosition(const Vector3& p);
    void SetRotation(const Quaternion& q);
    void SetEulerAngles(const Vector3& e) { SetRotation(Quaternion::Euler(e)); }
    void SetPositionAndRotation(const Vector3& p, const Quaternion& q);

    Vector3 forward() const { return rotation() * Vector3::forward; }
    Vector3 right() const { return rotation() * Vector3::right; }
    Vector3 up() const { return rotation() * Vector3::up; }

    const Matrix4x4& localToWorldMatrix() const;
    Matrix4x4 worldToLocalMatrix() const { return localToWorldMatrix().inverse(); }
    Vector3 TransformPoint(const Vector3& p) const;
    Vector3 InverseTransformPoint(const Vector3& p) const;
    Vector3 TransformDirection(const Vector3& d) const { return rotation() * d; }
    Vector3 InverseTransformDirection(const Vector3& d) const { return Quaternion::Inverse(rotation()) * d; }
    Vector3 TransformVector(const Vector3& v) const;
    Vector3 InverseTransformVector(const Vector3& v) const;

    void Translate(const Vector3& delta, bool worldSpace = false);
    void Rotate(const Vector3& eulerDegrees, bool worldSpace = false);
    void LookAt(const Vector3& target, const Vector3& worldUp = Vector3::up);

    Transform* parent() const { return parent_; }
    Transform* root();
    // Keeps the world pose when worldPositionStays, as the engine does by default.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    int childCount() const { return static_cast<int>(children_.size()); }
    Transform* GetChild(int index) const;
    const std::vector<Transform*>& children() const { return children_; }
    // Finds a descendant by a path of child names ("Body/Hood"), inactive ones included.
    Transform* Find(std::string_view path) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    bool IsChildOf(const Transform* other) const;

    // Set when the pose changes; cleared by whoever watches it (physics, renderer).
    bool hasChanged = true;
    // Counts the pose changes of this transform and its parents: a watcher that kept the last
    // count knows without asking anyone else whether it must look again.
    uint64_t changes() const { return changes_; }

private:
    friend class GameObject;
    friend class World;
    void MarkDirty();
    void DetachFromParent();

    GameObject* gameObject_;
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    Vector3 localPosition_ = Vector3::zero;
    Quaternion localRotation_ = Quaternion::identity;
    Vector3 localScale_ = Vector3::one;
    mutable bool dirty_ = true;
    uint64_t changes_ = 0;
    mutable Matrix4x4 world_;
    mutable Quaternion worldRotation_;
};
