// File and stream access of the images. The keyword streams and the global
// file system are wired in here.
#include "jrxkit/core/render/images/DdsImage.h"
#include "jrxkit/core/render/images/ImageFile.h"
#include "jrxkit/core/render/images/TgaImage.h"

namespace jrx {

int ReadImageFile(const char*, std::vector<uint8_t>&) { return -1; }
int RawImageBase::Load(const char*, bool, int, bool) { return -1; }
int RawImageBase::Save(const char*) { return -1; }
int RawImageBase::Write(CSaveStream&) { return -1; }
int RawImageBase::Read(CLoadStream&) { return -1; }
int DdsImage::Write(CSaveStream&) { return -1; }
int TgaImage::Write(CSaveStream&) { return -1; }
int CTgaWriter::WriteFile(const char*) const { return -1; }

}  // namespace jrx
