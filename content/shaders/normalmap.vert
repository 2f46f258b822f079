#version 110
// Per-pixel lighting from a normal map, with the tangent as a vertex
// attribute.
attribute vec4 tangent;
varying vec2 texCoord0;
varying vec3 lightInTangentSpace;
#ifdef shadowmap
uniform mat4 shadowCam;
varying vec4 shadowCoord;
#endif

void main()
{
    gl_Position = ftransform();
    gl_FrontColor = gl_Color;
    texCoord0 = gl_MultiTexCoord0.xy;
    vec3 n = normalize(gl_NormalMatrix * gl_Normal);
    vec3 t = normalize(gl_NormalMatrix * tangent.xyz);
    vec3 b = cross(n, t) * tangent.w;
    vec3 light = normalize(gl_LightSource[0].position.xyz);
    lightInTangentSpace = vec3(dot(light, t), dot(light, b), dot(light, n));
#ifdef shadowmap
    shadowCoord = shadowCam * gl_Vertex;
#endif
}
