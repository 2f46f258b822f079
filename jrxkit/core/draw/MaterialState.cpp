/*
 * Sets OpenGL state only where a material departs from the defaults and later undoes just those
 * calls. The small predicates decide what counts as a departure, and the apply and unapply
 * functions ask the same ones, so nothing about the changes has to be saved. This works only while
 * the caller hands UnapplyMaterialState the same state, draw flags and extensions it applied with.
 * A draw runs ApplyMaterialState, ApplyMaterialBlending, the geometry, then UnapplyMaterialState.
 */
#include "jrxkit/core/draw/MaterialState.h"

#include "jrxkit/core/gl/GLEntryPoints.h"
#include "jrxkit/core/gl/GLExtensions.h"

namespace jrx {

namespace {

bool HasExtension(const CGLExtensions* extensions, EGLExtension extension)
{
    return extensions && extensions->Has(extension);
}

bool CustomEquation(const SMaterialState& state) { return state.blendEquation != GL_FUNC_ADD; }

bool CustomFactors(const SMaterialState& state)
{
    return state.sourceRGB != GL_SRC_ALPHA || state.sourceAlpha != GL_SRC_ALPHA ||
           state.destinationRGB != GL_ONE_MINUS_SRC_ALPHA || state.destinationAlpha != GL_ONE_MINUS_SRC_ALPHA;
}

// All four components count, so (0, 0, 0, 1) is custom although its red, green and blue match the
// default.
bool CustomBlendColour(const SMaterialState& state)
{
    for (float component : state.blendColour)
        if (component != 0.0f) return true;
    return false;
}

bool CustomAlphaFunction(const SMaterialState& state)
{
    return state.alphaFunction != GL_GREATER || state.alphaReference != 0.5f;
}

bool TexturingOff(const SMaterialState& state, int drawFlags)
{
    return (drawFlags & 2) != 0 || state.textureCount == 0;
}

}  // namespace

void ApplyMaterialState(const SMaterialState& state, int drawFlags, int& mask)
{
    if (state.twoSided) glDisable(GL_CULL_FACE);
    if (drawFlags & 0x20) mask &= ~8;
    mask |= 4;
    if (drawFlags & 0x80)
        glColor4f(1, 1, 1, 1);
    else
        glColor4f(state.colour[0], state.colour[1], state.colour[2], state.colour[3]);
    if (TexturingOff(state, drawFlags)) glDisable(GL_TEXTURE_2D);
}

void ApplyMaterialBlending(const SMaterialState& state, const CGLExtensions* extensions)
{
    if (state.blendMode != 0) {
        if (CustomEquation(state) && HasExtension(extensions, gleEXT_blend_minmax))
            glBlendEquationEXT(GLenum(state.blendEquation));
        if (CustomFactors(state)) {
            // Without separate factors the RGB pair serves alpha too: source RGB GL_ONE with
            // source alpha GL_ZERO then blends both with GL_ONE.
            if (HasExtension(extensions, gleEXT_blend_func_separate))
                glBlendFuncSeparateEXT(GLenum(state.sourceRGB), GLenum(state.destinationRGB), GLenum(state.sourceAlpha),
                                       GLenum(state.destinationAlpha));
            else
                glBlendFunc(GLenum(state.sourceRGB), GLenum(state.destinationRGB));
        }
        if (CustomBlendColour(state) && HasExtension(extensions, gleEXT_blend_color))
            glBlendColorEXT(state.blendColour[0], state.blendColour[1], state.blendColour[2], state.blendColour[3]);
        glEnable(GL_BLEND);
    }
    if (state.alphaTest) {
        if (CustomAlphaFunction(state)) glAlphaFunc(GLenum(state.alphaFunction), state.alphaReference);
        glEnable(GL_ALPHA_TEST);
    }
}

void UnapplyMaterialState(const SMaterialState& state, int drawFlags, const CGLExtensions* extensions)
{
    if (state.twoSided) glEnable(GL_CULL_FACE);
    if (TexturingOff(state, drawFlags)) glEnable(GL_TEXTURE_2D);
    if (state.blendMode != 0) {
        if (CustomEquation(state) && HasExtension(extensions, gleEXT_blend_minmax)) glBlendEquationEXT(GL_FUNC_ADD);
        // glBlendFunc sets the RGB and alpha factors together, so this one call undoes either
        // branch of the apply, with or without the separate-factor extension.
        if (CustomFactors(state)) glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        if (CustomBlendColour(state) && HasExtension(extensions, gleEXT_blend_color)) glBlendColorEXT(0, 0, 0, 0);
        glDisable(GL_BLEND);
    }
    if (state.alphaTest) {
        if (CustomAlphaFunction(state)) glAlphaFunc(GL_GREATER, 0.5f);
        glDisable(GL_ALPHA_TEST);
    }
}

}  // namespace jrx
