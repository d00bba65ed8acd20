// GLSL sources of the renderer's two programs: the lit mesh program and the
// sprite program (particles, interface, sky). Private to renderer.cpp.
#pragma once


inline constexpr const char* kShaderLitVertex = R"(#version 330 core
in vec3 aPosition;
in vec3 aNormal;
in vec2 aUv;
in vec4 aColor;
uniform mat4 uMvp;
uniform mat4 uModel;
uniform mat4 uNormalMatrix;
uniform vec4 uTexST;
// A height map (snow) lowers the surface where its red channel is below 1.
uniform float uHasHeightMap;
uniform float uHeightDepth;
uniform sampler2D uHeightMap;
out vec3 vNormal;
out vec2 vUv;
out vec2 vHeightUv;
out vec4 vColor;
out vec3 vWorld;
void main() {
    vec3 position = aPosition;
    if (uHasHeightMap > 0.5) position -= aNormal * (1.0 - texture(uHeightMap, aUv).r) * uHeightDepth;
    vec4 world = uModel * vec4(position, 1.0);
    gl_Position = uMvp * vec4(position, 1.0);
    vNormal = mat3(uNormalMatrix) * aNormal;
    vUv = aUv * uTexST.xy + uTexST.zw;
    vHeightUv = aUv;
    vColor = aColor;
    vWorld = world.xyz;
}
)";

inline constexpr const char* kShaderLitFragment = R"(#version 330 core
in vec3 vNormal;
in vec2 vUv;
in vec4 vColor;
in vec2 vHeightUv;
// Distance is taken per fragment: interpolated across a large triangle it would be far too long.
in vec3 vWorld;
uniform vec3 uCameraPos;
uniform vec4 uColor;
uniform vec4 uEmission;
uniform vec4 uLightColor;
uniform vec3 uLightDir;
uniform vec4 uAmbient;
uniform vec4 uFogColor;
uniform vec3 uFog;
uniform float uIntensity;
uniform float uUnlit;
uniform float uCutoff;
uniform float uHasTexture;
uniform sampler2D uTexture;
uniform float uHasHeightMap;
uniform float uHeightShade;
uniform sampler2D uHeightMap;
out vec4 fragColor;
void main() {
    vec4 base = uColor * vColor;
    if (uHasTexture > 0.5) base *= texture(uTexture, vUv);
    if (uHasHeightMap > 0.5) base.rgb *= mix(uHeightShade, 1.0, texture(uHeightMap, vHeightUv).r);
    if (base.a < uCutoff) discard;
    vec3 rgb = base.rgb;
    if (uUnlit < 0.5) {
        float diffuse = max(dot(normalize(vNormal), -uLightDir), 0.0);
        rgb = base.rgb * (uAmbient.rgb + uLightColor.rgb * diffuse);
    }
    rgb = rgb * uIntensity + uEmission.rgb;
    if (uFog.x > 0.5 && uUnlit < 0.5) {
        float f = clamp((uFog.z - length(vWorld - uCameraPos)) / max(uFog.z - uFog.y, 1e-4), 0.0, 1.0);
        rgb = mix(uFogColor.rgb, rgb, f);
    }
    fragColor = vec4(rgb, base.a);
}
)";

inline constexpr const char* kShaderSpriteVertex = R"(#version 330 core
in vec3 aPosition;
in vec2 aUv;
in vec4 aColor;
uniform mat4 uMvp;
out vec2 vUv;
out vec4 vColor;
void main() {
    gl_Position = uMvp * vec4(aPosition, 1.0);
    vUv = aUv;
    vColor = aColor;
}
)";

// Coverage textures (the font atlas) give alpha only; others tint the vertex colour.
inline constexpr const char* kShaderSpriteFragment = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
uniform float uHasTexture;
uniform float uCoverage;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() {
    vec4 c = vColor;
    if (uHasTexture > 0.5) {
        vec4 t = texture(uTexture, vUv);
        if (uCoverage > 0.5) c.a *= t.a; else c *= t;
    }
    fragColor = c;
}
)";

