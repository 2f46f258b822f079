/*
 * Chooses black or light caption text by turning the colours into luminances and comparing each
 * candidate's contrast ratio with the face.
 */
#include "jrxkit/gui/base/ReadableText.h"

#include <algorithm>
#include <cmath>

namespace {

double LinearChannel(double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); }

double ContrastOfLuminances(double a, double b) { return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05); }

}  // namespace

double RelativeLuminance(const float rgb[3])
{
    const auto channel = [](float v) { return LinearChannel(std::clamp(double(v), 0.0, 1.0)); };
    return 0.2126 * channel(rgb[0]) + 0.7152 * channel(rgb[1]) + 0.0722 * channel(rgb[2]);
}

SReadableTextColour ReadableTextColourOn(const float face[3])
{
    const float light[3] = {kLightTextColour.r / 255.0f, kLightTextColour.g / 255.0f, kLightTextColour.b / 255.0f};
    const double faceLuminance = RelativeLuminance(face);
    const double onBlack = ContrastOfLuminances(faceLuminance, 0.0);
    const double onLight = ContrastOfLuminances(faceLuminance, RelativeLuminance(light));
    // A tie keeps black. A white face gives 21 for black against about 1.25 for light; a black
    // face gives 1 against about 16.8, so light wins.
    return onLight > onBlack ? kLightTextColour : SReadableTextColour{};
}
