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
//   {"shape":"roundedbox", "size":[x,y,z], "radius":0.1, "segments":2, "center":[...]}
//        edges and corners rounded with that radius; one segment makes a plain bevel
//   {"shape":"extrusion", "profile":[[z,y],...], "width":2, "bevel":0.1, "segments":2, "smooth":30,
//        "center":[...], "uvBox":[z0,y0,z1,y1]}  a closed side outline (either winding) extruded
//        across X, its rims rounded; outline corners sharper than "smooth" degrees stay creased.
//        Textures are laid on from the side over uvBox (default: the outline's box), as a body's
//        painted dirt is, so parts sharing one painted texture can name one box
//   {"shape":"lathe", "profile":[[r,h],...], "segments":16, "smooth":30, "axis":"x"|"y"|"z"}
//        a line of (radius, height) points turned about the axis; the outside lies to the right
//        of the line walked in +h at positive radius (trace it from h low to h high outside)
//   {"shape":"tyre", "radius":0.9, "width":0.6, "rim":0.55, "tread":0.08, "blocks":12,
//        "segments":24, "axis":"x"}  a rounded carcass open at the rim, with two staggered
//        rows of tread blocks standing out to the radius
//   {"shape":"group", "parts":[{...any shape..., "color":"#rrggbb", "position":[...],
//        "rotation":[euler degrees], "mirror":true}, ...]}  one mesh of several shapes, each
//        in its vertex colour; "mirror" adds its copy reflected across x = 0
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
    static std::shared_ptr<Mesh> RoundedBox(Vector3 size, float radius, int segments = 2, Vector3 center = Vector3::zero);
    // profile: (z, y) points of a closed outline, extruded across X over width.
    static std::shared_ptr<Mesh> Extrusion(const std::vector<Vector2>& profile, float width, float bevel = 0, int segments = 2,
                                           float smoothDegrees = 30, Vector3 center = Vector3::zero,
                                           Vector2 uvMin = Vector2::zero, Vector2 uvMax = Vector2::zero);
    // profile: (radius, height along the axis) points.
    static std::shared_ptr<Mesh> Lathe(const std::vector<Vector2>& profile, int segments = 16, float smoothDegrees = 30,
                                       Axis axis = Axis::Y);
    struct TyreShape {
        float radius = 0.9f, width = 0.6f, rim = 0.55f, tread = 0.08f;
        int blocks = 12, segments = 24;
    };
    // A tyre about the X axis; every shape with equal counts has its vertices in the same order.
    static std::shared_ptr<Mesh> Tyre(const TyreShape& shape);
    // Reflects a mesh across x = 0, keeping its triangles facing out.
    static void MirrorX(Mesh& mesh);
    static std::shared_ptr<Mesh> Strip(const std::vector<Vector2>& profile, float width, bool walls = false, float bottom = 0);

    // Null with error (naming the key) when the description is wrong.
    static std::shared_ptr<Mesh> FromJson(const nlohmann::json& description, std::string& error);
};
