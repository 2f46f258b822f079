#pragma once
// The map generator's access to the main window's model and particle
// managers and to the global file system. Without an application, a main
// window or a file, loads give null and releases do nothing.
namespace jrx {
class CBasicModel;
class CBasicParticle;
}  // namespace jrx

namespace GeneratorResources {

// True when `fileName` names a file of the global file system.
bool FileExists(const char* fileName);
// A shared model of the file; null when missing or unreadable.
jrx::CBasicModel* LoadModel(const char* fileName);
// A shared model or dummy model of the file; null when missing or
// unreadable.
jrx::CBasicModel* LoadAnyModel(const char* fileName);
// The shared particle system of the file; null when missing or unreadable.
jrx::CBasicParticle* LoadParticle(const char* fileName);
// Give a reference back and clear the pointer.
void ReleaseModel(jrx::CBasicModel*& model);
void ReleaseParticle(jrx::CBasicParticle*& particle);

}  // namespace GeneratorResources
