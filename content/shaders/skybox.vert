#version 110
// The star and nebula dome: set 0 places the nebula patch, set 1 wraps the
// stars around the sphere; the colour carries the tint and, in alpha, the
// brightness. Texture unit 3's coordinate is the sky light vector (its w
// grows as the camera looks away from the light).
varying vec2 nebulaCoord;
varying vec2 starCoord;
varying float lightFactor;

void main()
{
    gl_Position = ftransform();
    gl_FrontColor = gl_Color;
    nebulaCoord = gl_MultiTexCoord0.xy;
    starCoord = gl_MultiTexCoord1.xy;
    lightFactor = gl_MultiTexCoord3.w;
}
