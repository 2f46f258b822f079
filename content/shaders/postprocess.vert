#version 110
// The screen quads of the post-processing chains: the quad's texture
// coordinates address the render targets and effect textures directly.
varying vec2 uv;

void main()
{
    gl_Position = ftransform();
    uv = gl_MultiTexCoord0.xy;
}
