#pragma once
// What a texture that shows a pixel buffer needs of that buffer. The texture
// manager calls BindTexImage after binding such a texture and
// ReleaseTexImage before unbinding it.

namespace jrx {

class ITexturePixelBuffer {
public:
    virtual ~ITexturePixelBuffer() = default;
    virtual int GetWidth() const = 0;
    virtual int GetHeight() const = 0;
    // Makes the colour buffer `buffer` the image of the 2D texture bound on
    // the active unit; false on failure.
    virtual bool BindTexImage(int buffer) = 0;
    virtual bool ReleaseTexImage(int buffer) = 0;
};

}  // namespace jrx
