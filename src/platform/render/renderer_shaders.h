// GLSL sources of the renderer's programs: the lit mesh program, the shadow map's depth
// program, the sky and the sprite program (particles, interface). Private to renderer.cpp.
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
// World to the sun's shadow map; the offset along the normal keeps a surface from shadowing itself.
uniform mat4 uShadowMatrix;
uniform float uShadowOffset;
out vec3 vNormal;
out vec2 vUv;
out vec2 vHeightUv;
out vec4 vColor;
out vec3 vWorld;
out vec3 vShadow;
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
    vec3 n = normalize(vNormal + vec3(0.0, 1e-6, 0.0));
    vShadow = (uShadowMatrix * vec4(world.xyz + n * uShadowOffset, 1.0)).xyz * 0.5 + 0.5;
}
)";

// Built three times, after "#version" and the defines of a kind: plain, SURFACE (a ground kind's
// image and highlight) and SURFACE with WATER; a branch on a uniform still costs its whole body
// on a software rasteriser.
inline constexpr const char* kShaderLitFragment = R"(
in vec3 vNormal;
in vec2 vUv;
in vec4 vColor;
in vec2 vHeightUv;
// Distance is taken per fragment: interpolated across a large triangle it would be far too long.
in vec3 vWorld;
in vec3 vShadow;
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
// The ground kind's image, mapped by world position so long strips do not stretch it.
uniform sampler2D uSurfaceMap;
uniform vec4 uSurfaceLook;   // metres per image, highlight strength, tightness, bump height
uniform float uMaskedSpecular;
uniform vec3 uGlow;
uniform float uTime;
uniform sampler2DShadow uShadowMap;
uniform vec2 uShadowParams;  // strength, the distance it fades out by
uniform vec4 uSkyColor;
uniform vec4 uSkyHorizon;
uniform vec3 uHaze;          // on, start, end
out vec4 fragColor;

// Outside the map the border reads as lit; beyond its far end the depth is held at the end.
float Lit() {
    vec3 p = vec3(vShadow.xy, min(vShadow.z, 1.0));
    // One look-up, compared and blended over 2 x 2 texels by the sampler: a soft edge for one fetch.
    float s = texture(uShadowMap, p);
    float fade = smoothstep(0.8 * uShadowParams.y, uShadowParams.y, length(vWorld - uCameraPos));
    return mix(1.0, mix(1.0, s, uShadowParams.x), 1.0 - fade);
}

// Bumps the normal by a height given per fragment, from how it changes across the screen.
vec3 Bump(vec3 n, float h) {
    vec3 dpdx = dFdx(vWorld), dpdy = dFdy(vWorld);
    vec3 r1 = cross(dpdy, n), r2 = cross(n, dpdx);
    float det = dot(dpdx, r1);
    vec3 g = sign(det) * (dFdx(h) * r1 + dFdy(h) * r2);
    return normalize(abs(det) * n - g);
}

vec3 Sky(vec3 d) { return mix(uSkyHorizon.rgb, uSkyColor.rgb, sqrt(clamp(d.y, 0.0, 1.0))); }

void main() {
    vec4 base = uColor * vColor;
    if (uHasTexture > 0.5) base *= texture(uTexture, vUv);
    if (uHasHeightMap > 0.5) base.rgb *= mix(uHeightShade, 1.0, texture(uHeightMap, vHeightUv).r);
    if (base.a < uCutoff) discard;
    vec3 n = normalize(vNormal);
    vec3 toEye = uCameraPos - vWorld;
    float distance = length(toEye);
    vec3 v = toEye / max(distance, 1e-4);
    float mask = 0.0;
#ifdef SURFACE
    {
        vec3 a = abs(n);
        vec2 p = a.y >= max(a.x, a.z) ? vWorld.xz : (a.x > a.z ? vWorld.zy : vWorld.xy);
        p /= uSurfaceLook.x;
#ifdef WATER
        {
            // Two ripple fields drifting across each other, and slow swells.
            vec2 q = vWorld.xz;
            vec2 g = vec2(0.0);
            g += vec2(0.8, 0.6) * 0.16 * cos(dot(q, vec2(0.8, 0.6)) * 1.3 + uTime * 1.7);
            g += vec2(-0.5, 0.86) * 0.12 * cos(dot(q, vec2(-0.5, 0.86)) * 2.1 + uTime * 2.3);
            g += vec2(0.2, -0.98) * 0.08 * cos(dot(q, vec2(0.2, -0.98)) * 3.7 + uTime * 3.1);
            n = normalize(vec3(-g.x, 1.0, -g.y));
            n = Bump(n, texture(uSurfaceMap, p + uTime * vec2(0.03, 0.02)).a * uSurfaceLook.w);
        }
#else
        {
            vec4 t = texture(uSurfaceMap, p);
            base.rgb *= t.rgb * 2.0;
            mask = t.a;
            n = Bump(n, t.r * uSurfaceLook.w);
        }
#endif
    }
#endif
    vec3 rgb = base.rgb;
    float alpha = base.a;
    if (uUnlit < 0.5) {
        float lit = Lit();
        float diffuse = max(dot(n, -uLightDir), 0.0) * lit;
        rgb = base.rgb * (uAmbient.rgb + uLightColor.rgb * diffuse);
#ifdef SURFACE
        {
            vec3 h = normalize(v - uLightDir);
            float strength = uSurfaceLook.y * (uMaskedSpecular > 0.5 ? mask : 1.0);
            float highlight = pow(max(dot(n, h), 0.0), uSurfaceLook.z) * strength * lit;
#ifdef WATER
            {
                float fresnel = 0.03 + 0.97 * pow(1.0 - max(dot(n, v), 0.0), 5.0);
                rgb = mix(rgb, Sky(reflect(-v, n)), fresnel);
                alpha = mix(alpha, 1.0, fresnel);
                highlight *= 3.0;
            }
#endif
            rgb += uLightColor.rgb * highlight;
            rgb += base.rgb * uGlow * mask;
        }
#endif
    }
    rgb = rgb * uIntensity + uEmission.rgb;
    if (uFog.x > 0.5 && uUnlit < 0.5) {
        float f = clamp((uFog.z - distance) / max(uFog.z - uFog.y, 1e-4), 0.0, 1.0);
        rgb = mix(uFogColor.rgb, rgb, f);
    }
    if (uHaze.x > 0.5 && uUnlit < 0.5) rgb = mix(rgb, uSkyHorizon.rgb, smoothstep(uHaze.y, uHaze.z, distance));
    fragColor = vec4(rgb, alpha);
}
)";

// The shadow map's pass: depth only, snow lowered as the lit program lowers it.
inline constexpr const char* kShaderDepthVertex = R"(#version 330 core
in vec3 aPosition;
in vec3 aNormal;
in vec2 aUv;
uniform mat4 uMvp;
uniform float uHasHeightMap;
uniform float uHeightDepth;
uniform sampler2D uHeightMap;
void main() {
    vec3 position = aPosition;
    if (uHasHeightMap > 0.5) position -= aNormal * (1.0 - texture(uHeightMap, aUv).r) * uHeightDepth;
    gl_Position = uMvp * vec4(position, 1.0);
}
)";

// The body is empty because the rasteriser writes the interpolated depth by itself, and the map's
// frame buffer has no colour attachment to fill. Writing gl_FragDepth here would replace that
// depth and lose the polygon offset ShadowPass::Draw sets up. Nothing is discarded either, so a
// cut-out material would cast the shadow of its whole triangles; Draw therefore skips materials
// whose _Cutoff is above 0. Letting them cast would need texture coordinates passed on from the
// depth vertex stage, the material's texture and the same alpha test as the lit program.
inline constexpr const char* kShaderDepthFragment = R"(#version 330 core
void main() {}
)";

// The sky behind everything: horizon to zenith, the sun's glow and soft clouds drifting on a high
// plane. Drawn as a fine grid over the screen with all of it worked out per vertex: a look-up per
// pixel would cost more than the rest of the sky on a software rasteriser.
inline constexpr const char* kShaderSkyVertex = R"(#version 330 core
in vec3 aPosition;
uniform mat4 uInverseViewProjection;
uniform vec4 uSkyColor;
uniform vec4 uSkyHorizon;
uniform vec4 uLightColor;
uniform vec3 uLightDir;
uniform float uCloudCover;
uniform float uTime;
uniform sampler2D uClouds;
out vec3 vSky;
void main() {
    vec4 near = uInverseViewProjection * vec4(aPosition.xy, -1.0, 1.0);
    vec4 far = uInverseViewProjection * vec4(aPosition.xy, 1.0, 1.0);
    vec3 d = normalize(far.xyz / far.w - near.xyz / near.w);
    float sun = max(dot(d, -uLightDir), 0.0);
    float glow = sun * sun;
    glow *= glow;
    glow *= glow;
    vec3 sky = mix(uSkyHorizon.rgb, uSkyColor.rgb, sqrt(clamp(d.y, 0.0, 1.0))) + uLightColor.rgb * (glow * glow * 0.2);
    vec2 p = d.xz / (max(d.y, 0.0) + 0.12) * 0.35 + uTime * vec2(0.004, 0.0015);
    vec4 c = textureLod(uClouds, p, 1.0);
    float density = c.r * 0.75 + c.g * 0.25;
    // None at and below the horizon, where the plane's pattern would crowd into a line.
    float cover = smoothstep(1.0 - uCloudCover, 1.0 - uCloudCover + 0.3, density) * smoothstep(0.0, 0.25, d.y);
    vec3 cloud = mix(uSkyHorizon.rgb, vec3(1.0), 0.6) * (0.82 + 0.25 * c.g);
    vSky = mix(sky, cloud, cover * 0.9);
    gl_Position = vec4(aPosition.xy, 1.0, 1.0);
}
)";

// Only interpolates the finished colour, so the glow and clouds can be no finer than the grid's
// vertices. The vertex stage squares the sun term up to its 16th power: a dot of 0.9 gives about
// 0.185, times 0.2 adds 0.037 of the light's colour. It also puts z and w at 1, which places the
// sky at depth 1, the far plane; a depth test of GL_LESS against a buffer cleared to 1 would
// reject it. Away from the glow, directions at or below the horizon get plain uSkyHorizon, the
// colour the lit program's haze fades to, so distant ground merges with the sky.
inline constexpr const char* kShaderSkyFragment = R"(#version 330 core
in vec3 vSky;
out vec4 fragColor;
void main() { fragColor = vec4(vSky, 1.0); }
)";

// uMvp is the only transform, so the quads of one draw must already have their corners in one
// common space. There is no normal, light or fog here: the vertex colour passes through and the
// fragment stage combines it with the texture. For colour (1, 0.5, 0, 0.8) and texel (0.2, 0.2,
// 0.2, 0.5), coverage gives (1, 0.5, 0, 0.4) and tinting gives (0.2, 0.1, 0, 0.4). With
// uHasTexture at 0 the vertex colour is used alone and uCoverage has no effect. Alpha is only
// output, not tested, so transparency depends on the blend state set by the caller.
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

