#version 110
// The fragment stage of the general effect group. Every effect of the group
// is switched on by the define of its name.
//
// Scene lighting, in world space: the lights of lights.glsl, per pixel or
// from the vertices as general.vert says; "lightMap3D" adds the light of
// four volume textures, each arriving from its base direction. Without
// "basicLights" (switched off) the surface starts fully lit. "fog" blends
// towards its colour from fogParams.x to fogParams.y (eye distance), by at
// most fogParams.z.
//
// The 3D interface: "gui3dBasic" draws its texture in its colour,
// "gui3dHilight" pulses towards the highlight colour with its timer (a
// fraction of the pulse), "gui3dOver" brightens; the selection highlight
// brightens ("sfxGuiHilight") or tints green ("sfxGuiSelected"). "debug"
// shows the view whose switch is 1: 0 the debug texture, 1 the texture
// coordinates, 2 the surface untextured, 3 the colour without the lighting
// and effects; the other switches keep the normal picture.
//
// The base texture is the "diffuse" term; "groundBlend3" mixes three
// ground textures instead (the material's first three), the first two by
// the vertex's blend factors and the third by what they leave. Surface detail: "perPixelNS"
// and "perPixelNS3" shade by a normal texture, "paralax" and "paralax3"
// shift the texture along the view, "selfIllumination" and "reflection"
// add their colour, "damaged" darkens towards its colour, "glittering"
// sparkles; "mixColorConst" tints by the map's surround colour and
// "tacticalSkyBox" lights the sky box with the map's colours.
// The vision modes write what their screen pass colours: "infra" heat,
// "night" the light amplified, "psiPassive" a dim noise and "psiActive"
// a bright glow, "emp" the electronics of a surface, "matrix" green glyphs
// and "cartoon" flat bands with dark outlines. "sfxShadowRender" writes the
// shadow term (1 lit, 0 turned away from the light) and "sfxShadowMap"
// darkens by the average of the four channels of the screen-space mask.
uniform sampler2D diffuseTex;
varying vec2 texCoord0;
varying vec2 texCoord1;
#ifdef lightMapRGB
uniform sampler2D lmTex;
#endif
#ifdef groundBlend3
uniform sampler2D blendTex;
uniform sampler2D blendTex2;
varying vec2 groundWeights;
#endif
#ifdef shadowmap
uniform sampler2DShadow shadowMapTex;
varying vec4 shadowCoord;
#endif
#ifdef pulse
uniform float pulseTime;
uniform vec4 pulseColor;
#endif
#ifdef mixColor
// The effect's define would rename its own parameter.
#undef mixColor
#define MIX_COLOR
uniform vec4 mixColor;
#endif
#if defined(basicLights) || defined(advancedLights) || defined(lightMap3D)
#define LIT
#endif
// The same choice of stage as general.vert makes.
#if defined(basicLights) && !defined(very_high)
#define DIRECTIONAL_PER_VERTEX
#endif
#if defined(advancedLights) && (defined(dynLight_medium) || defined(medium) || defined(low))
#define OMNI_PER_VERTEX
#endif
#if defined(DIRECTIONAL_PER_VERTEX) || defined(OMNI_PER_VERTEX)
varying vec3 vertexLight;
#endif
#if defined(basicLights) && !defined(DIRECTIONAL_PER_VERTEX)
#define DIRECTIONAL_PER_PIXEL
vec3 DirectionalLight(vec3 n);
#endif
#if defined(advancedLights) && !defined(OMNI_PER_VERTEX)
#define OMNI_PER_PIXEL
vec3 OmniLight(vec3 n, vec3 position);
#endif
#if defined(DIRECTIONAL_PER_PIXEL) || defined(OMNI_PER_PIXEL) || defined(lightMap3D)
#define LIT_PER_PIXEL
varying vec3 worldPosition;
varying vec3 worldNormal;
#endif
#ifdef lightMap3D
uniform vec3 l3dBase[4];
uniform vec3 l3dOrigin;
uniform vec3 l3dSizeReci;
uniform sampler3D l3dTex0;
uniform sampler3D l3dTex1;
uniform sampler3D l3dTex2;
uniform sampler3D l3dTex3;
#endif
#ifdef debug
uniform float dbSwitch[16];
uniform sampler2D dbTex;
#endif
#ifdef gui3dBasic
uniform sampler2D gui3dBasicTex;
uniform vec4 gui3dBasicCol;
#endif
#ifdef gui3dHilight
uniform vec4 gui3dHilightCol;
uniform float gui3dHilightTimer;
#endif
#ifdef fog
uniform vec4 fogColor;
uniform vec4 fogParams;
varying float eyeDistance;
#endif
#if defined(sfxShadowRender) || defined(sfxShadowMap) || defined(cartoon) || defined(night)
varying vec3 eyeNormal;
varying vec4 clipPosition;
#endif
#if defined(perPixelNS) || defined(perPixelNS3)
uniform sampler2D perPixelNSTex;
#endif
#ifdef paralax
uniform vec4 paralaxParams;
#endif
#ifdef selfIllumination
uniform vec4 selfIllumColor;
#endif
#ifdef reflection
uniform vec4 reflectionColor;
#endif
#ifdef damaged
uniform vec4 damagedColor;
#endif
#ifdef glittering
uniform float glitterTime;
#endif
#ifdef mixColorConst
uniform vec4 mixColorConstColor;
#endif
#ifdef tacticalSkyBox
uniform vec4 tsbDirL0;
uniform vec4 tsbColorL0;
uniform vec4 tsbColorAmbient;
uniform vec4 tsbColorFog;
uniform vec4 tsbColorSky;
uniform vec4 tsbColorSurround;
#endif
#ifdef infra
uniform sampler2D infraTex;
#endif
#ifdef psiActive
uniform sampler2D psiActiveTex;
#endif
#ifdef psiPassive
uniform sampler2D psiPassiveTex0;
uniform sampler2D psiPassiveTex1;
#endif
#ifdef emp
uniform sampler2D empTex0;
uniform sampler2D empTex1;
uniform sampler2D empTex2;
#endif
#ifdef matrix
uniform sampler2D matrixTex0;
uniform sampler2D matrixTex1;
uniform sampler2D matrixTex2;
uniform sampler2D matrixTex3;
#endif
#ifdef sfxShadowRender
uniform vec4 sfxsrPar;
uniform vec4 sfxsrDirs[3];
#endif
#ifdef sfxShadowMap
uniform sampler2D sfxsmTex0;
#endif

#ifdef LIT
vec3 SceneLight()
{
#if defined(DIRECTIONAL_PER_VERTEX) || defined(OMNI_PER_VERTEX)
    vec3 light = vertexLight;
#else
    vec3 light = vec3(0.0);
#endif
#ifndef basicLights
    light += vec3(1.0);
#endif
#ifdef LIT_PER_PIXEL
    vec3 n = normalize(worldNormal);
#endif
#ifdef DIRECTIONAL_PER_PIXEL
    light += DirectionalLight(n);
#endif
#ifdef OMNI_PER_PIXEL
    light += OmniLight(n, worldPosition);
#endif
#ifdef lightMap3D
    vec3 cell = worldPosition * l3dSizeReci + l3dOrigin;
    light += texture3D(l3dTex0, cell).rgb * max(dot(n, l3dBase[0]), 0.0);
    light += texture3D(l3dTex1, cell).rgb * max(dot(n, l3dBase[1]), 0.0);
    light += texture3D(l3dTex2, cell).rgb * max(dot(n, l3dBase[2]), 0.0);
    light += texture3D(l3dTex3, cell).rgb * max(dot(n, l3dBase[3]), 0.0);
#endif
    return light;
}
#endif

float Brightness(vec3 c) { return dot(c, vec3(0.299, 0.587, 0.114)); }

void main()
{
#if defined(paralax) || defined(paralax3)
#ifdef paralax
    vec2 surface = texCoord0 + (texture2D(diffuseTex, texCoord0).a - 0.5) * paralaxParams.x;
#else
    vec2 surface = texCoord0 + (texture2D(diffuseTex, texCoord0).a - 0.5) * 0.02;
#endif
#else
    vec2 surface = texCoord0;
#endif
#ifdef groundBlend3
    vec2 weights = clamp(groundWeights, 0.0, 1.0);
    vec4 colour = gl_Color * (texture2D(diffuseTex, surface) * weights.x + texture2D(blendTex, surface) * weights.y +
                              texture2D(blendTex2, surface) * max(1.0 - weights.x - weights.y, 0.0));
#else
    vec4 colour = gl_Color * texture2D(diffuseTex, surface);
#endif
#if defined(perPixelNS) || defined(perPixelNS3)
    vec3 bump = texture2D(perPixelNSTex, surface).xyz * 2.0 - 1.0;
    colour.rgb *= clamp(bump.z, 0.0, 1.0);
#endif
#ifdef debug
    vec4 unlit = colour;
#endif
#ifdef gui3dBasic
    colour = gui3dBasicCol * texture2D(gui3dBasicTex, texCoord0);
#endif
#ifdef lightMapRGB
#ifndef low
    colour.rgb *= texture2D(lmTex, texCoord1).rgb;
#endif
#endif
#ifdef LIT
    colour.rgb *= SceneLight();
#endif
#ifdef shadowmap
    colour.rgb *= shadow2DProj(shadowMapTex, shadowCoord).r;
#endif
#ifdef pulse
    colour = mix(colour, pulseColor, 0.5 + 0.5 * sin(6.2831853 * pulseTime));
#endif
#ifdef MIX_COLOR
    colour.rgb = mix(colour.rgb, mixColor.rgb, mixColor.a);
#endif
#ifdef mixColorConst
    colour.rgb *= mixColorConstColor.rgb;
#endif
#ifdef selfIllumination
    colour.rgb += selfIllumColor.rgb;
#endif
#ifdef reflection
    colour.rgb += reflectionColor.rgb;
#endif
#ifdef damaged
    colour.rgb = mix(colour.rgb, damagedColor.rgb, damagedColor.a);
#endif
#ifdef glittering
    colour.rgb += vec3(pow(max(sin(6.2831853 * (glitterTime + surface.x * 7.0 + surface.y * 5.0)), 0.0), 16.0));
#endif
#ifdef tacticalSkyBox
    vec3 skyLight = tsbColorAmbient.rgb * tsbColorAmbient.a + tsbColorL0.rgb * tsbColorL0.a;
    colour.rgb = mix(colour.rgb * tsbColorSky.rgb * skyLight, tsbColorSurround.rgb, 1.0 - gl_Color.a);
    colour.rgb = mix(colour.rgb, tsbColorFog.rgb, tsbColorFog.a);
#endif
#ifdef fog
    float fogAmount = clamp((eyeDistance - fogParams.x) / max(fogParams.y - fogParams.x, 0.001), 0.0, 1.0);
    colour.rgb = mix(colour.rgb, fogColor.rgb, fogAmount * fogParams.z);
#endif
#ifdef gui3dHilight
    float hilightPulse = 0.5 + 0.5 * sin(6.2831853 * gui3dHilightTimer);
    colour.rgb = mix(colour.rgb, gui3dHilightCol.rgb, gui3dHilightCol.a * hilightPulse);
#endif
#ifdef gui3dOver
    colour.rgb = min(colour.rgb * 1.5, vec3(1.0));
#endif
#ifdef sfxGuiHilight
    colour.rgb = min(colour.rgb + vec3(0.25), vec3(1.0));
#endif
#ifdef sfxGuiSelected
    colour.rgb = mix(colour.rgb, vec3(0.2, 1.0, 0.2), 0.35);
#endif
#ifdef infra
    float heat = Brightness(colour.rgb) * (0.5 + 0.5 * texture2D(infraTex, surface).r);
    colour = vec4(vec3(heat), colour.a);
#endif
#ifdef night
    colour.rgb = vec3(clamp(Brightness(colour.rgb) * 2.5, 0.0, 1.0));
#endif
#ifdef psiPassive
    float psiNoise = texture2D(psiPassiveTex0, surface).r;
    colour.rgb = texture2D(psiPassiveTex1, vec2(0.2 * psiNoise, 0.5)).rgb;
#endif
#ifdef psiActive
    colour.rgb = texture2D(psiActiveTex, vec2(0.6 + 0.4 * Brightness(colour.rgb), 0.5)).rgb;
#endif
#ifdef emp
    float field = texture2D(empTex0, surface).r * texture2D(empTex1, surface.yx).r;
    colour.rgb = Brightness(colour.rgb) * 0.2 + field * texture2D(empTex2, surface).rgb;
#endif
#ifdef matrix
    float glyph = texture2D(matrixTex1, surface * 4.0).g * texture2D(matrixTex0, surface).r;
    colour.rgb = vec3(0.0, max(glyph, texture2D(matrixTex2, surface).g) + texture2D(matrixTex3, surface).g * 0.2, 0.0);
#endif
#ifdef cartoon
    float band = floor(Brightness(colour.rgb) * 4.0 + 0.5) / 4.0;
    float outline = step(0.3, abs(normalize(eyeNormal).z));
    colour.rgb = normalize(colour.rgb + vec3(0.001)) * band * 1.7 * outline;
#endif
#ifdef sfxShadowRender
    // The term is quantised to sfxsrPar.x steps.
    float lit = smoothstep(-0.2, 0.2, dot(normalize(eyeNormal), normalize(sfxsrDirs[0].xyz + vec3(0.0, 0.0, 1.0))));
    colour = vec4(floor(lit * sfxsrPar.x + 0.5) * sfxsrPar.y);
#endif
#ifdef sfxShadowMap
    vec2 screen = clipPosition.xy / clipPosition.w * 0.5 + 0.5;
    vec4 mask = texture2D(sfxsmTex0, screen);
    colour.rgb *= 0.75 + 0.25 * dot(mask, vec4(0.25));
#endif
#ifdef debug
    vec4 view = dbSwitch[0] * texture2D(dbTex, texCoord0) + dbSwitch[1] * vec4(texCoord0, 0.0, 1.0) +
                dbSwitch[2] * gl_Color + dbSwitch[3] * unlit;
    float shown = dbSwitch[0] + dbSwitch[1] + dbSwitch[2] + dbSwitch[3];
    colour = mix(colour, view, clamp(shown, 0.0, 1.0));
#endif
    gl_FragColor = colour;
}
