#version 110
// The vertex stage of the general effect group: colour, two texture
// coordinate sets and, for shadow receivers, the shadow-map coordinate.
// The per-object constants of "localMatrix" (world space) and
// "inverseMatrix" (object space) arrive as the rows of texture coordinates
// 4 to 7; this stage transforms by the fixed-function matrices and needs
// neither.
varying vec2 texCoord0;
varying vec2 texCoord1;
#ifdef shadowmap
uniform mat4 shadowCam;
varying vec4 shadowCoord;
#endif

void main()
{
    gl_Position = ftransform();
    gl_FrontColor = gl_Color;
    texCoord0 = gl_MultiTexCoord0.xy;
    texCoord1 = gl_MultiTexCoord1.xy;
#ifdef shadowmap
    shadowCoord = shadowCam * gl_Vertex;
#endif
}
