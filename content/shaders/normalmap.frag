#version 110
uniform sampler2D diffuseTex;
uniform sampler2D normalTex;
varying vec2 texCoord0;
varying vec3 lightInTangentSpace;
#ifdef shadowmap
uniform sampler2DShadow shadowMapTex;
varying vec4 shadowCoord;
#endif

void main()
{
    vec3 normal = normalize(texture2D(normalTex, texCoord0).rgb * 2.0 - 1.0);
    float diffuse = max(dot(normal, normalize(lightInTangentSpace)), 0.0);
    vec4 colour = gl_Color * texture2D(diffuseTex, texCoord0);
    colour.rgb *= diffuse;
#ifdef shadowmap
    colour.rgb *= shadow2DProj(shadowMapTex, shadowCoord).r;
#endif
    gl_FragColor = colour;
}
