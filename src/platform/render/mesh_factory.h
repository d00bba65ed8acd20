// Builds the procedural meshes the low-poly art is made of (box, ramp, cylinder,
// sphere, plane, height field, extruded track strip) from code or from their JSON
// form in scene files. Stateless; every call returns a new Mesh.
//
// JSON forms (sizes in metres, all keys but "shape" optional):
//   {"shape":"box", "size":[x,y,z], "center":[x,y,z]}
//   {"shape":"ramp", "size":[length,height,width], "center":[...]}   rises towards +X
//   {"shape":"cylinder", "radius":0.5, "height":1, "segments":16, "axis":"y"|"x"|"z"}
//   {"shape":"sphere", "radius":0.5, "segments":16, "rings":8}
//   {"shape":"plane", "size":[x,z], "resolution":[nx,nz]}             faces +Y
//   {"shape":"heightfield", "size":[x,z], "heights":[[row z0: x0..xn], [row z1], ...]}
//   {"shape":"heightfield", "size":[x,z], "resolution":[nx,nz], "heights":[flat, (nx+1)*(nz+1)]}
//   {"shape":"strip", "profile":[[x,y],...], "width":4, "bottom":-1}  profile along +X, extruded
//        across Z from -width/2 to +width/2; with "bottom", side walls reach down to that height
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/render/mesh.h"

class MeshFactory {
public:
    enum class Axis { X, Y, Z };

    static std::shared_ptr<Mesh> Box(Vector3 size, Vector3 center = Vector3::zero);
    static std::shared_ptr<Mesh> Ramp(Vector3 size, Vector3 center = Vector3::zero);
    static std::shared_ptr<Mesh> Cylinder(float radius, float height, int segments = 16, Axis axis = Axis::Y);
    static std::shared_ptr<Mesh> Sphere(float radius, int segments = 16, int rings = 8);
    static std::shared_ptr<Mesh> Plane(Vector2 size, int resolutionX = 1, int resolutionZ = 1);
    // heights: (resolutionX + 1) * (resolutionZ + 1) values, rows along X, row 0 at -Z.
    static std::shared_ptr<Mesh> HeightField(Vector2 size, int resolutionX, int resolutionZ, const std::vector<float>& heights);
    static std::shared_ptr<Mesh> Strip(const std::vector<Vector2>& profile, float width, bool walls = false, float bottom = 0);

    // Null with error (naming the key) when the description is wrong.
    static std::shared_ptr<Mesh> FromJson(const nlohmann::json& description, std::string& error);
};
