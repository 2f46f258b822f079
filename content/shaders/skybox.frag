#version 110
// Nebulae tinted per vertex and added to the stars, both dimmed towards the
// light and scaled by the vertex brightness.
uniform sampler2D sfxSkyboxNebulae;
uniform sampler2D sfxSkyboxStars;
varying vec2 nebulaCoord;
varying vec2 starCoord;
varying float lightFactor;

void main()
{
    vec3 nebula = texture2D(sfxSkyboxNebulae, nebulaCoord).rgb * gl_Color.rgb;
    vec3 stars = texture2D(sfxSkyboxStars, starCoord).rgb;
    float dim = 0.35 + 0.65 * lightFactor;
    gl_FragColor = vec4((nebula + stars) * gl_Color.a * dim, 1.0);
}
