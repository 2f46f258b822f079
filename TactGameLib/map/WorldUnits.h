#pragma once
// World units in a metre: the battle measures lengths in centimetres.
constexpr float kMetres = 100.0f;
