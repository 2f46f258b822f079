#version 110
// The scene's lights in world space, linked into both stages of the general
// effect group: each stage calls them where the qualities put the work.
// "basicLights" gives ambient plus two directional lights (directions point
// towards the lights); each of the six omni lights of "advancedLights"
// falls off as 1 / (1 + w * d^2), w being the fourth component of its
// position. `n` is the unit normal. Both are here whatever the effects: a
// stage that calls neither links them away, and a stage of no declaration
// at all would not compile, leaving the unlit programs unlinked.
uniform vec4 blDirL0;
uniform vec4 blDirL1;
uniform vec4 blColorL0;
uniform vec4 blColorL1;
uniform vec4 blAmbientColor;

vec3 DirectionalLight(vec3 n)
{
    return blAmbientColor.rgb + max(dot(n, blDirL0.xyz), 0.0) * blColorL0.rgb +
           max(dot(n, blDirL1.xyz), 0.0) * blColorL1.rgb;
}

uniform vec4 alOmniColor[6];
uniform vec4 alOmniPosition[6];

vec3 OmniLight(vec3 n, vec3 position)
{
    vec3 light = vec3(0.0);
    for (int i = 0; i < 6; ++i) {
        vec3 toLight = alOmniPosition[i].xyz - position;
        float squared = dot(toLight, toLight);
        float facing = max(dot(n, toLight * inversesqrt(max(squared, 1e-6))), 0.0);
        light += alOmniColor[i].rgb * facing / (1.0 + alOmniPosition[i].w * squared);
    }
    return light;
}
