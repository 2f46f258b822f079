#version 110
// The fragment stage of the globe view's effects, each switched on by the
// define of its name.
//
// "sfxVeskar": the planet. Colour set 1 (Tex0) turns towards set 2 (Tex5)
// with the terraform phase; where the height map (Tex2) lies below the
// terraform level the surface is water. The detail map (Tex4) roughens the
// colour, the gradient (Tex3) tints the night side's rim. Lit by the sun
// (texture coordinate set 3) over an ambient floor; the hovered point
// (SelectDir, its w 1 while hovering) glows in SelectColor.
// "sfxVeskarLow": the low-detail copy for the post-processing pass, flat.
// "sfxBorder": a border ribbon in its colour over the fibres texture,
// brightest and most opaque along the ribbon's crest (w), fading to
// nothing at its edges and up its fin.
// "sfxAqueduct": the aqueduct's channel over the detail texture.
varying vec4 texCoord;
varying vec3 surfaceNormal;
varying vec3 sunDirection;
#ifdef sfxVeskar
uniform sampler2D sfxVeskarTex0;
uniform sampler2D sfxVeskarTex1;
uniform sampler2D sfxVeskarTex2;
uniform sampler2D sfxVeskarTex3;
uniform sampler2D sfxVeskarTex4;
uniform sampler2D sfxVeskarTex5;
uniform vec4 sfxVeskarTeraform;
uniform vec4 sfxVeskarLightColor;
uniform vec4 sfxVeskarSelectDir;
uniform vec4 sfxVeskarSelectColor;
uniform vec4 sfxVeskarAmbientColor;
#endif
#ifdef sfxBorder
uniform vec4 sfxBorderColor;
uniform sampler2D sfxBorderTex;
#endif
#ifdef sfxAqueduct
uniform sampler2D sfxAqueductTex;
#endif

void main()
{
    vec3 n = normalize(surfaceNormal);
#ifdef sfxVeskar
    vec2 uv = texCoord.xy;
    vec3 first = texture2D(sfxVeskarTex0, uv).rgb;
    vec3 second = texture2D(sfxVeskarTex5, uv).rgb;
    vec3 colour = mix(first, second, clamp(sfxVeskarTeraform.y, 0.0, 1.0) * 0.5);
    float height = texture2D(sfxVeskarTex2, uv).r;
    if (height < sfxVeskarTeraform.x) colour = mix(colour, vec3(0.1, 0.25, 0.6), 0.8);
    colour *= 0.8 + 0.4 * texture2D(sfxVeskarTex4, uv * 8.0).r;
    float sun = max(dot(n, normalize(sunDirection)), 0.0);
    vec3 rim = texture2D(sfxVeskarTex3, vec2(sun, 0.5)).rgb;
    vec3 lit = colour * (sfxVeskarAmbientColor.rgb + sun * sfxVeskarLightColor.rgb) + 0.05 * rim;
    float hover = smoothstep(0.995, 0.999, dot(n, normalize(sfxVeskarSelectDir.xyz))) * sfxVeskarSelectDir.w;
    gl_FragColor = vec4(lit + hover * sfxVeskarSelectColor.rgb, 1.0);
#elif defined(sfxVeskarLow)
    gl_FragColor = vec4(0.6, 0.45, 0.35, 1.0);
#elif defined(sfxBorder)
    // The crest value is 0 along the ribbon's edges and at the top of its
    // fin: the fin is a glow that fades as it rises, not a wall standing
    // out of the planet's rim.
    vec4 fibres = texture2D(sfxBorderTex, texCoord.xy);
    float crest = clamp(texCoord.z, 0.0, 1.0);
    float glow = crest * crest;
    gl_FragColor = vec4(sfxBorderColor.rgb * (0.5 + 0.5 * fibres.rgb) * (0.6 + 0.4 * crest),
                        max(sfxBorderColor.a, fibres.a * 0.8) * glow);
#elif defined(sfxAqueduct)
    vec3 channel = texture2D(sfxAqueductTex, texCoord.xy * vec2(1.0, 40.0)).rgb;
    gl_FragColor = vec4(mix(vec3(0.55, 0.5, 0.45), vec3(0.2, 0.45, 0.8), texCoord.z) * (0.7 + 0.3 * channel), 1.0);
#else
    gl_FragColor = gl_Color;
#endif
}
