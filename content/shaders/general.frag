#version 110
// The fragment stage of the general effect group. Every effect of the group
// is switched on by the define of its name.
uniform sampler2D diffuseTex;
varying vec2 texCoord0;
varying vec2 texCoord1;
#ifdef lightMapRGB
uniform sampler2D lmTex;
#endif
#ifdef groundBlend3
uniform sampler2D blendTex;
#endif
#ifdef shadowmap
uniform sampler2DShadow shadowMapTex;
varying vec4 shadowCoord;
#endif
#ifdef pulse
uniform float pulseTime;
uniform vec4 pulseColor;
#endif
#ifdef mixColor
// The effect's define would rename its own parameter.
#undef mixColor
#define MIX_COLOR
uniform vec4 mixColor;
#endif

void main()
{
    vec4 colour = gl_Color * texture2D(diffuseTex, texCoord0);
#ifdef groundBlend3
    vec4 blended = texture2D(blendTex, texCoord0);
    colour.rgb = mix(colour.rgb, blended.rgb, blended.a);
#endif
#ifdef lightMapRGB
#ifndef low
    colour.rgb *= texture2D(lmTex, texCoord1).rgb;
#endif
#endif
#ifdef shadowmap
    colour.rgb *= shadow2DProj(shadowMapTex, shadowCoord).r;
#endif
#ifdef pulse
    colour = mix(colour, pulseColor, 0.5 + 0.5 * sin(6.2831853 * pulseTime));
#endif
#ifdef MIX_COLOR
    colour.rgb = mix(colour.rgb, mixColor.rgb, mixColor.a);
#endif
    gl_FragColor = colour;
}
