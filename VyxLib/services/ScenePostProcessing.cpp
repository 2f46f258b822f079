// Stand-in for the game scene's post-processing and shadow passes (the
// post-processing, vision and shadow subsystem): no post-processing
// material is made, the smart-gamma refresh keeps the mode, and the
// smart-gamma, stereo and shadowed frames are the plain frame. The
// post-processing issue replaces this file with the real passes; the
// scene's choice between them (RenderPostProcessedFrame) stays.
#include "VyxLib/scene/VyxUScene.h"

void VyxUScene::CreatePostProcessing() { postProcessingCreated = true; }

void VyxUScene::ReleasePostProcessing() { postProcessingCreated = false; }

void VyxUScene::RefreshSmartGamma() {}

void VyxUScene::RenderSmartGammaFrame() { RenderFrame(); }

void VyxUScene::RenderStereoFrame() { RenderFrame(); }

void VyxUScene::RenderShadowedFrame() { RenderFrame(); }
