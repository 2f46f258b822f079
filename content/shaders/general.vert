#version 110
// The vertex stage of the general effect group: colour, two texture
// coordinate sets and, for shadow receivers, the shadow-map coordinate.
// The per-object constants of "localMatrix" (world space) and
// "inverseMatrix" (object space) arrive as the rows of texture coordinates
// 4 to 7. Lit materials need the world-space position and normal: with
// "localMatrix" the rows of units 4 to 6 place the vertex in the world,
// without it the vertex is taken as placed already (optimized meshes).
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
    worldPosition = vec3(dot(gl_MultiTexCoord4, gl_Vertex), dot(gl_MultiTexCoord5, gl_Vertex),
                         dot(gl_MultiTexCoord6, gl_Vertex));
    worldNormal = vec3(dot(gl_MultiTexCoord4.xyz, gl_Normal), dot(gl_MultiTexCoord5.xyz, gl_Normal),
                       dot(gl_MultiTexCoord6.xyz, gl_Normal));
#else
    worldPosition = gl_Vertex.xyz;
    worldNormal = gl_Normal;
#endif
#endif
#ifdef fog
    eyeDistance = length((gl_ModelViewMatrix * gl_Vertex).xyz);
#endif
}
