/*
 * Gives back the references held by a component's variants; this is why a Component cannot be
 * copied, as a copy would release them again.
 */
#include "VyxLib/generator/Component.h"

#include "VyxLib/generator/GeneratorResources.h"

Component::~Component()
{
    for (ModelVariant& variant : variants) {
        GeneratorResources::ReleaseParticle(variant.particle);
        GeneratorResources::ReleaseModel(variant.model);
        GeneratorResources::ReleaseModel(variant.dummyModel);
        GeneratorResources::ReleaseModel(variant.minimapModel);
        GeneratorResources::ReleaseModel(variant.lightMapModel);
    }
}
