#version 110
// The fragment stage of the game's effects, one block per effect: each
// takes the texture coordinates and the particle's look (its second vector,
// or what the vertex stage made of it) from the vertex stage. The effect
// textures carry their shape in the colour channels (a sprite's coverage is
// its red channel), so no block depends on the textures' alpha.
varying vec2 uv;
varying vec4 look;

#if defined(prtFlash1)
uniform sampler2D prtFlash1Tex0;
uniform sampler2D prtFlash1Tex1;
uniform vec4 prtFlash1Params0;  // (gradient row, brightness)
vec4 Shade()
{
    vec4 ray = texture2D(prtFlash1Tex0, uv);
    vec4 tint = texture2D(prtFlash1Tex1, vec2(0.05, prtFlash1Params0.x));  // the row's hot end
    return vec4(tint.rgb * ray.r * prtFlash1Params0.y * 2.5, 1.0);
}
#elif defined(prtLine1)
uniform sampler2D prtLine1Txtr0;
uniform vec4 prtLine1Params0;  // (atlas offset)
uniform vec4 prtLine1Color;
vec4 Shade()
{
    vec4 spark = texture2D(prtLine1Txtr0, vec2(uv.x, uv.y + prtLine1Params0.x));
    return spark * prtLine1Color;
}
#elif defined(prtLine1b)
uniform sampler2D prtLine1bTex0;
uniform sampler2D prtLine1bTex1;
uniform vec4 prtLine1bColor;
vec4 Shade()
{
    vec4 streak = texture2D(prtLine1bTex0, uv) * texture2D(prtLine1bTex1, uv.yx);
    return vec4(streak.rgb * prtLine1bColor.rgb * look.w, 1.0);
}
#elif defined(prtSmoke1)
uniform sampler2D prtSmoke1Txtr0;
uniform vec4 prtSmoke1Params0;  // colour while young
uniform vec4 prtSmoke1Pars1;    // colour when old
vec4 Shade()
{
    vec4 puff = texture2D(prtSmoke1Txtr0, uv);
    vec3 colour = mix(prtSmoke1Params0.rgb, prtSmoke1Pars1.rgb, clamp(1.0 - look.w * 2.0, 0.0, 1.0));
    return vec4(colour, puff.r * look.w);
}
#elif defined(prtSolid1)
uniform sampler2D prtSolid1Tex0;
vec4 Shade()
{
    // One cell of the 4 x 4 shell atlas around the entry's cell centre.
    return texture2D(prtSolid1Tex0, look.zw + (uv - 0.5) * 0.25);
}
#elif defined(prtSmoke2)
uniform sampler2D prtSmoke2Tex0;
uniform vec4 prtSmoke2Params1;
vec4 Shade()
{
    vec4 puff = texture2D(prtSmoke2Tex0, uv);
    return vec4(vec3(0.6) + prtSmoke2Params1.rgb, puff.r * clamp(1.0 - look.w * 0.5, 0.0, 1.0));
}
#elif defined(prtSmoke3)
uniform sampler2D prtSmoke3Tex0;
uniform vec4 prtSmoke3Params0;  // atlas cell size and step
uniform vec4 prtSmoke3Color;
vec4 Shade()
{
    vec4 puff = texture2D(prtSmoke3Tex0, uv);
    return vec4(prtSmoke3Color.rgb, puff.r * prtSmoke3Color.a * look.w);
}
#elif defined(prtPlasma1)
uniform sampler2D prtPlasma1Tex0;
uniform sampler2D prtPlasma1Tex1;
vec4 Shade()
{
    vec4 blob = texture2D(prtPlasma1Tex0, uv);
    vec4 heat = texture2D(prtPlasma1Tex1, vec2(look.z, 0.5));
    return vec4(blob.rgb * heat.rgb, 1.0);
}
#elif defined(prtSimple1)
uniform sampler2D prtSimple1Tex0;
uniform vec4 prtSimple1Params0;  // atlas cell (u, v, width, height)
uniform vec4 prtSimple1Params1;  // tint
vec4 Shade()
{
    vec4 glow = texture2D(prtSimple1Tex0, prtSimple1Params0.xy + (uv - 0.5) * prtSimple1Params0.zw * 2.0);
    return vec4(glow.rgb * prtSimple1Params1.rgb, 1.0);
}
#elif defined(prtWarp1)
uniform sampler2D prtWarp1Tex0;
uniform vec4 prtWarp1Par0;  // (start time, ...)
vec4 Shade()
{
    return texture2D(prtWarp1Tex0, uv + vec2(look.x, 0.0));
}
#elif defined(prtWarp2)
uniform sampler2D prtWarp2Tex0;
uniform vec4 prtWarp2Par0;  // tint, start time
vec4 Shade()
{
    vec4 glow = texture2D(prtWarp2Tex0, vec2((uv.x + look.x) * 0.25, uv.y));
    return vec4(glow.rgb * prtWarp2Par0.rgb, 1.0);
}
#else
vec4 Shade() { return vec4(1.0); }
#endif

void main() { gl_FragColor = Shade(); }
