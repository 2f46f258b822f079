#version 110
// The screen effects of the post-processing chains, switched on by the
// define of its name; each is a group of its own (one main each), and each
// material enables exactly one of them.
//
// Smart gamma: "ipSG2Separation" keeps the bright parts of the scene image,
// "ipBlur" and "ipBlur13" blur along their direction (ipBlurPars.xy is the
// step, zw weights the two axes), "ipSG2F3" to "ipSG2F0" average 4 x 4
// blocks of the target below, "ipSG2F0AB" moves the adapted average a step
// towards the new one, and "ipSG2Compose" adds the glow and scales the
// image towards the target brightness: Par0.x is the glow, Par0.y the
// target brightness, Par0.z the weight of the local average, Par1.y and z
// the limits of the adaptation and Par1.w the player's gamma (0 to 2).
// The vision frames: infra, night, psi and EMP each colour a processed
// scene image through their gradient and add scanlines and haze.
varying vec2 uv;

float Luminance(vec3 c) { return dot(c, vec3(0.299, 0.587, 0.114)); }

// The mean of the 4 x 4 texels of `source` covered by this output texel.
vec4 Average16(sampler2D source)
{
    vec4 sum = vec4(0.0);
    vec2 step = vec2(dFdx(uv.x), dFdy(uv.y)) * 0.25;
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) sum += texture2D(source, uv + (vec2(float(x), float(y)) - 1.5) * step);
    return sum / 16.0;
}

// Five taps along `direction`.
vec4 Blur5(sampler2D source, vec2 direction)
{
    return texture2D(source, uv) * 0.36 + (texture2D(source, uv + direction) + texture2D(source, uv - direction)) * 0.22 +
           (texture2D(source, uv + 2.0 * direction) + texture2D(source, uv - 2.0 * direction)) * 0.1;
}

#ifdef ipTest
uniform sampler2D ipTestTex0;
void main() { gl_FragColor = texture2D(ipTestTex0, uv); }
#endif

#ifdef ipPPSVA
uniform sampler2D ipPPSVATex;
uniform vec4 ipPPSVAColorMaskR;
uniform vec4 ipPPSVAColorMaskG;
uniform vec4 ipPPSVAColorMaskB;
void main()
{
    vec3 c = texture2D(ipPPSVATex, uv).rgb;
    gl_FragColor = vec4(dot(c, ipPPSVAColorMaskR.rgb), dot(c, ipPPSVAColorMaskG.rgb), dot(c, ipPPSVAColorMaskB.rgb), 1.0);
}
#endif

#ifdef ipHaloBlend
uniform sampler2D ipHaloBlendTex;
uniform vec4 ipHaloBlendColor;
void main()
{
    float halo = Luminance(texture2D(ipHaloBlendTex, uv).rgb);
    gl_FragColor = vec4(ipHaloBlendColor.rgb, ipHaloBlendColor.a * halo);
}
#endif

#if defined(ipBlur) || defined(ipBlur13)
uniform sampler2D ipBlurTex;
uniform vec4 ipBlurPars;
void main()
{
#ifdef ipBlur13
    vec4 sum = Blur5(ipBlurTex, ipBlurPars.xy) * 0.5 + Blur5(ipBlurTex, ipBlurPars.xy * 3.0) * 0.5;
#else
    vec4 sum = Blur5(ipBlurTex, ipBlurPars.xy);
#endif
    gl_FragColor = sum;
}
#endif

#ifdef ipSG2Separation
uniform sampler2D ipSG2SeparationTex;
void main()
{
    vec4 c = texture2D(ipSG2SeparationTex, uv);
    gl_FragColor = vec4(max(c.rgb - vec3(0.7), vec3(0.0)) / 0.3, Luminance(c.rgb));
}
#endif

#ifdef ipSG2F3
uniform sampler2D ipSG2F3Tex;
void main() { gl_FragColor = Average16(ipSG2F3Tex); }
#endif
#ifdef ipSG2F2
uniform sampler2D ipSG2F2Tex;
void main() { gl_FragColor = Average16(ipSG2F2Tex); }
#endif
#ifdef ipSG2FLocal
uniform sampler2D ipSG2FLocalTex;
void main() { gl_FragColor = Blur5(ipSG2FLocalTex, vec2(1.0 / 64.0, 1.0 / 64.0)); }
#endif
#ifdef ipSG2F1
uniform sampler2D ipSG2F1Tex;
void main() { gl_FragColor = Average16(ipSG2F1Tex); }
#endif
#ifdef ipSG2F0
uniform sampler2D ipSG2F0Tex;
void main() { gl_FragColor = Average16(ipSG2F0Tex); }
#endif

#ifdef ipSG2F0AB
uniform sampler2D ipSG2F0ABTex0;  // the adapted average so far
uniform sampler2D ipSG2F0ABTex1;  // this frame's average
void main()
{
    vec4 adapted = texture2D(ipSG2F0ABTex0, vec2(0.5));
    gl_FragColor = mix(adapted, texture2D(ipSG2F0ABTex1, vec2(0.5)), 0.05);
}
#endif

#ifdef ipSG2Compose
uniform sampler2D ipSG2ComposeTex0;  // the scene
uniform sampler2D ipSG2ComposeTex1;  // the glow
uniform sampler2D ipSG2ComposeTex2;  // the adapted average
uniform sampler2D ipSG2ComposeTex3;  // the local average
uniform sampler2D ipSG2ComposeTex4;  // the gamma map
uniform vec4 ipSG2ComposePar0;
uniform vec4 ipSG2ComposePar1;
void main()
{
    vec3 scene = texture2D(ipSG2ComposeTex0, uv).rgb;
    vec3 glow = texture2D(ipSG2ComposeTex1, uv).rgb;
    float average = mix(texture2D(ipSG2ComposeTex2, vec2(0.5)).a, texture2D(ipSG2ComposeTex3, uv).a,
                        ipSG2ComposePar0.z * 0.5);
    float scale = clamp(ipSG2ComposePar0.y * 0.5 / max(average, 0.01), ipSG2ComposePar1.y, 1.0 / ipSG2ComposePar1.z);
    vec3 c = scene * scale + glow * ipSG2ComposePar0.x;
    float gammaRow = ipSG2ComposePar1.w * 0.5;
    gl_FragColor = vec4(texture2D(ipSG2ComposeTex4, vec2(c.r, gammaRow)).r, texture2D(ipSG2ComposeTex4, vec2(c.g, gammaRow)).r,
                        texture2D(ipSG2ComposeTex4, vec2(c.b, gammaRow)).r, 1.0);
}
#endif

#ifdef ipInfraBlur
uniform sampler2D ipInfraBlurTex;
uniform vec4 ipInfraBlurParams;
void main() { gl_FragColor = Blur5(ipInfraBlurTex, ipInfraBlurParams.xy * ipInfraBlurParams.z); }
#endif

#ifdef ipInfra
uniform sampler2D ipInfraTex0;  // the blurred heat image
uniform sampler2D ipInfraTex1;  // the heat gradient
uniform sampler2D ipInfraTex2;  // scanlines
uniform sampler2D ipInfraTex3;  // haze
uniform float ipInfraTime;
void main()
{
    float heat = Luminance(texture2D(ipInfraTex0, uv).rgb);
    vec3 c = texture2D(ipInfraTex1, vec2(heat, 0.5)).rgb;
    c *= texture2D(ipInfraTex2, uv * vec2(1.0, 128.0)).r;
    c += texture2D(ipInfraTex3, uv + vec2(0.0, ipInfraTime)).rgb * 0.1;
    gl_FragColor = vec4(c, 1.0);
}
#endif

#ifdef ipNightSeparation
uniform sampler2D ipNightSeparationTex;
void main()
{
    vec4 c = texture2D(ipNightSeparationTex, uv);
    gl_FragColor = vec4(max(c.rgb - vec3(0.5), vec3(0.0)) * 2.0, 1.0);
}
#endif

#ifdef ipNightBlur
uniform sampler2D ipNightBlurTex;
uniform vec4 ipNightBlurParams;
void main() { gl_FragColor = Blur5(ipNightBlurTex, ipNightBlurParams.xy * ipNightBlurParams.z); }
#endif

#ifdef ipNight
uniform sampler2D ipNightTex0;  // the blurred bright parts
uniform sampler2D ipNightTex1;  // the green gradient
uniform sampler2D ipNightTex2;  // scanlines
uniform float ipNightTime;
void main()
{
    float light = clamp(Luminance(texture2D(ipNightTex0, uv).rgb) * 1.5, 0.0, 1.0);
    vec3 c = texture2D(ipNightTex1, vec2(light, 0.5)).rgb;
    gl_FragColor = vec4(c * texture2D(ipNightTex2, uv * vec2(1.0, 128.0) + vec2(0.0, ipNightTime)).r, 1.0);
}
#endif

#ifdef ipPsiBlur
uniform sampler2D ipPsiBlurTex;
uniform vec4 ipPsiBlurParams;
void main() { gl_FragColor = Blur5(ipPsiBlurTex, ipPsiBlurParams.xy * ipPsiBlurParams.z); }
#endif

#ifdef ipPsiBlur2
uniform sampler2D ipPsiBlur2Tex0;  // the new blurred image
uniform sampler2D ipPsiBlur2Tex1;  // the trail kept from the last frames
uniform vec4 ipPsiBlurParams;
void main()
{
    vec4 fresh = Blur5(ipPsiBlur2Tex0, ipPsiBlurParams.xy * ipPsiBlurParams.z);
    gl_FragColor = max(fresh, texture2D(ipPsiBlur2Tex1, uv) * 0.85);
}
#endif

#ifdef ipPsiStore
uniform sampler2D ipPsiStoreTex;
void main() { gl_FragColor = texture2D(ipPsiStoreTex, uv); }
#endif

#ifdef ipPsi
uniform sampler2D ipPsiTex0;  // the trail
uniform sampler2D ipPsiTex1;  // the psi gradient
uniform sampler2D ipPsiTex2;  // scanlines
uniform sampler2D ipPsiTex3;  // haze
uniform sampler2D ipPsiTex4;  // stars
uniform sampler2D ipPsiTex5;  // the sharp image
uniform float ipPsiTime;
void main()
{
    float psi = max(Luminance(texture2D(ipPsiTex0, uv).rgb), Luminance(texture2D(ipPsiTex5, uv).rgb));
    vec3 c = texture2D(ipPsiTex1, vec2(psi, 0.5)).rgb * texture2D(ipPsiTex2, uv * vec2(1.0, 128.0)).r;
    c += texture2D(ipPsiTex3, uv + vec2(ipPsiTime, 0.0)).rgb * 0.1 + texture2D(ipPsiTex4, uv).rgb * 0.2;
    gl_FragColor = vec4(c, 1.0);
}
#endif

#ifdef ipEmpSeparation
uniform sampler2D ipEmpSeparationTex0;
uniform vec4 ipEmpSeparationParams;
void main()
{
    vec3 c = Blur5(ipEmpSeparationTex0, ipEmpSeparationParams.xy).rgb;
    gl_FragColor = vec4(max(c - vec3(0.6), vec3(0.0)) * 2.5, 1.0);
}
#endif

#if defined(ipEmpBlur1) || defined(ipEmpBlur2)
uniform sampler2D ipEmpBlurTex;
uniform vec4 ipEmpBlurParams;
void main() { gl_FragColor = Blur5(ipEmpBlurTex, ipEmpBlurParams.xy * 0.25 + ipEmpBlurParams.zw); }
#endif

#ifdef ipEmp
uniform sampler2D ipEmpTex0;  // the scene
uniform sampler2D ipEmpTex1;  // the blurred fields
uniform sampler2D ipEmpTex2;  // scanlines
uniform sampler2D ipEmpTex3;  // haze
uniform float ipEmpTime;
void main()
{
    float base = Luminance(texture2D(ipEmpTex0, uv).rgb) * 0.4;
    vec3 field = texture2D(ipEmpTex1, uv).rgb;
    vec3 c = vec3(base * 0.3, base * 0.6, base) + field * vec3(0.6, 0.8, 1.0);
    c *= texture2D(ipEmpTex2, uv * vec2(1.0, 128.0)).r;
    gl_FragColor = vec4(c + texture2D(ipEmpTex3, uv + vec2(0.0, ipEmpTime)).rgb * 0.05, 1.0);
}
#endif
