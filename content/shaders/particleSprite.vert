#version 110
// The vertex stage of the effect sprites and points. A vertex is (corner a,
// corner b, particle index); the particle's entry of the effect's states
// array places the corner facing the camera, sized through the scale
// parameter (the projection scales x and y). Sprite layout, two vectors a
// particle: (x, y, z, size), (rotation, frame or variation, age, alpha or
// age value). Point layout, one vector: (x, y, z, size or frame).
#if defined(prtFlash1)
#define STATES prtFlash1States
#define SCALE prtFlash1Scale
#elif defined(prtSmoke1)
#define STATES prtSmoke1States
#define SCALE prtSmoke1Scale
#elif defined(prtSolid1)
#define STATES prtSolid1States0
#define SCALE prtSolid1Scale
#elif defined(prtSmoke2)
#define STATES prtSmoke2States
#define SCALE prtSmoke2Scale
#elif defined(prtSmoke3)
#define STATES prtSmoke3States
#define SCALE prtSmoke3Scale
#elif defined(prtPlasma1)
#define STATES prtPlasma1States
#define SCALE prtPlasma1Scale
#elif defined(prtSimple1)
#define STATES prtSimple1States
#define SCALE prtSimple1Scale
#define POINTS
#elif defined(prtWarp1)
#define STATES prtWarp1States
#define SCALE prtWarp1Scale
#define POINTS
#define POINT_SIZE 24.0
#elif defined(prtWarp2)
#define STATES prtWarp2States
#define SCALE prtWarp2Scale
#define POINTS
#define POINT_SIZE 30.0
#endif

uniform vec4 STATES[200];
uniform vec4 SCALE;
varying vec2 uv;
varying vec4 look;

void main()
{
    int i = int(gl_Vertex.z + 0.5);
    vec2 corner = gl_Vertex.xy;
#ifdef POINTS
    vec4 a = STATES[i];
#ifdef POINT_SIZE
    float size = a.w > 0.0 ? POINT_SIZE : 0.0;
    look = vec4(a.w, 0.0, 0.0, 1.0);
#else
    float size = a.w;
    look = vec4(0.0, 0.0, 0.0, 1.0);
#endif
#else
    vec4 a = STATES[2 * i];
    vec4 b = STATES[2 * i + 1];
    float size = a.w;
    float c = cos(b.x), s = sin(b.x);
    corner = vec2(c * corner.x - s * corner.y, s * corner.x + c * corner.y);
    look = b;
#endif
    vec4 clip = gl_ModelViewProjectionMatrix * vec4(a.xyz, 1.0);
    clip.xy += corner * size * SCALE.xy;
    gl_Position = clip;
    uv = gl_Vertex.xy * 0.5 + 0.5;
}
