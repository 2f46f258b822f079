#version 110
// The vertex stage of the general effect group: colour, two texture
// coordinate sets and, for shadow receivers, the shadow-map coordinate.
// The per-object constants of "localMatrix" (world space) and
// "inverseMatrix" (object space) arrive as the rows of texture coordinates
// 4 to 7. Lit materials need the world-space position and normal: with
// "localMatrix" the rows of units 4 to 6 place the vertex in the world,
// without it the vertex is taken as placed already (optimized meshes).
// The lights (lights.glsl) go where the qualities put them (the defines of
// "system/shaders" and "system/dyn_lights"). The directional lights of
// "basicLights" are summed here, per vertex, below "very_high": on a face
// of one normal that is the pixels' light exactly, and rounded faces bend
// too little between their vertices for the difference to show, while
// every pixel is spared the sum. The omni lights of "advancedLights" come
// per pixel at "dynLight_high", per vertex at "dynLight_medium" and at the
// "medium" and "low" qualities: a light's pool then spreads over a face
// from its corners. Light per pixel and the light map need the place and
// normal per pixel and get them.
// "groundBlend3" hands the vertex's two ground blend factors on.
varying vec2 texCoord0;
varying vec2 texCoord1;
#ifdef groundBlend3
attribute vec2 gbKoef;
varying vec2 groundWeights;
#endif
#ifdef shadowmap
uniform mat4 shadowCam;
varying vec4 shadowCoord;
#endif
#if defined(basicLights) || defined(advancedLights) || defined(lightMap3D)
#define LIT
#endif
#if defined(basicLights) && !defined(very_high)
#define DIRECTIONAL_PER_VERTEX
vec3 DirectionalLight(vec3 n);
#endif
#if defined(advancedLights) && (defined(dynLight_medium) || defined(medium) || defined(low))
#define OMNI_PER_VERTEX
vec3 OmniLight(vec3 n, vec3 position);
#endif
#if defined(DIRECTIONAL_PER_VERTEX) || defined(OMNI_PER_VERTEX)
varying vec3 vertexLight;
#endif
#if (defined(basicLights) && !defined(DIRECTIONAL_PER_VERTEX)) || (defined(advancedLights) && !defined(OMNI_PER_VERTEX)) || defined(lightMap3D)
#define LIT_PER_PIXEL
varying vec3 worldPosition;
varying vec3 worldNormal;
#endif
#ifdef fog
varying float eyeDistance;
#endif
#if defined(sfxShadowRender) || defined(sfxShadowMap) || defined(cartoon) || defined(night)
#define SCREEN_SPACE
varying vec3 eyeNormal;
varying vec4 clipPosition;
#endif

void main()
{
    gl_Position = ftransform();
#ifdef sfxShadowRender
    // The sub-pixel offset of this shadow pass, in texture unit 3.
    gl_Position.xy += gl_MultiTexCoord3.xy * 2.0 * gl_Position.w;
#endif
#ifdef SCREEN_SPACE
    eyeNormal = gl_NormalMatrix * gl_Normal;
    clipPosition = gl_Position;
#endif
    gl_FrontColor = gl_Color;
    texCoord0 = gl_MultiTexCoord0.xy;
    texCoord1 = gl_MultiTexCoord1.xy;
#ifdef groundBlend3
    groundWeights = gbKoef;
#endif
#ifdef shadowmap
    shadowCoord = shadowCam * gl_Vertex;
#endif
#ifdef LIT
#ifdef localMatrix
    vec3 placed = vec3(dot(gl_MultiTexCoord4, gl_Vertex), dot(gl_MultiTexCoord5, gl_Vertex),
                       dot(gl_MultiTexCoord6, gl_Vertex));
    vec3 normal = vec3(dot(gl_MultiTexCoord4.xyz, gl_Normal), dot(gl_MultiTexCoord5.xyz, gl_Normal),
                       dot(gl_MultiTexCoord6.xyz, gl_Normal));
#else
    vec3 placed = gl_Vertex.xyz;
    vec3 normal = gl_Normal;
#endif
#ifdef LIT_PER_PIXEL
    worldPosition = placed;
    worldNormal = normal;
#endif
#if defined(DIRECTIONAL_PER_VERTEX) || defined(OMNI_PER_VERTEX)
    vec3 n = normalize(normal);
    vertexLight = vec3(0.0);
#ifdef DIRECTIONAL_PER_VERTEX
    vertexLight += DirectionalLight(n);
#endif
#ifdef OMNI_PER_VERTEX
    vertexLight += OmniLight(n, placed);
#endif
#endif
#endif
#ifdef fog
    eyeDistance = length((gl_ModelViewMatrix * gl_Vertex).xyz);
#endif
}
