#version 110
// The vertex stage of the effect lines. A vertex is (a, b, particle index):
// a runs from -1 at the head (or a tracer's start) through 0 to 1 at the
// tail (or end), b is the side. The line is widened across its direction
// on the screen; the middle row of the six-vertex lines is the widest, so
// sparks taper to both ends. Line layout, two vectors a particle: (head x,
// y, z, width or brightness), (tail x, y, z, frame x 0.25). Tracer layout,
// three vectors: (start, width), (end, alpha), (u0, v0, u1, v1).
#if defined(prtLine1)
#define STATES prtLine1States
#define SCALE prtLine1Scale
#define VECTORS 2
#define COUNT 200
#elif defined(prtLine1b)
#define STATES prtLine1bStates
#define SCALE prtLine1bScale
#define VECTORS 2
#define COUNT 200
#elif defined(prtLine2)
#define STATES prtLine2States
#define SCALE prtLine2Scale
#define VECTORS 3
#define COUNT 198
#endif

uniform vec4 STATES[COUNT];
uniform vec4 SCALE;
varying vec2 uv;
varying vec4 look;

void main()
{
    int i = int(gl_Vertex.z + 0.5);
    vec4 head = STATES[VECTORS * i];
    vec4 tail = STATES[VECTORS * i + 1];
    float t = gl_Vertex.x * 0.5 + 0.5;
    vec4 h = gl_ModelViewProjectionMatrix * vec4(head.xyz, 1.0);
    vec4 e = gl_ModelViewProjectionMatrix * vec4(tail.xyz, 1.0);
    vec4 clip = mix(h, e, t);
    vec2 along = e.xy / max(e.w, 0.001) - h.xy / max(h.w, 0.001);
    vec2 across = dot(along, along) > 0.0 ? normalize(vec2(-along.y, along.x)) : vec2(0.0, 1.0);
    float taper = VECTORS == 3 || gl_Vertex.x == 0.0 ? 1.0 : 0.4;
    clip.xy += across * gl_Vertex.y * head.w * taper * SCALE.xy;
    gl_Position = clip;
#if VECTORS == 3
    vec4 rect = STATES[3 * i + 2];
    uv = vec2(mix(rect.x, rect.z, t), rect.y + gl_Vertex.y * 0.03);
    look = vec4(1.0, 1.0, 1.0, tail.w);
#else
    uv = vec2(t, tail.w + (gl_Vertex.y * 0.5 + 0.5) * 0.25);
    look = vec4(1.0, 1.0, 1.0, tail.w);
#endif
}
