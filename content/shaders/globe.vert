#version 110
// The vertex stage of the globe view's effects. The globe and its ribbons
// are drawn in the globe's own frame (the camera carries the globe's
// turn), so normals and the sun's direction meet without a transform. The
// sun's direction arrives as texture coordinate set 3, set once per frame.
// "sfxVeskar" and "sfxVeskarLow" read the planet's (u, v); the ribbons
// ("sfxBorder", "sfxAqueduct") read all four coordinates (u, v, w, q).
varying vec4 texCoord;
varying vec3 surfaceNormal;
varying vec3 sunDirection;

void main()
{
    gl_Position = ftransform();
    gl_FrontColor = gl_Color;
    texCoord = gl_MultiTexCoord0;
    surfaceNormal = gl_Normal;
    sunDirection = gl_MultiTexCoord3.xyz;
}
