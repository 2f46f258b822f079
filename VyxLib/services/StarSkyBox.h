#pragma once
// Stand-in for the star and nebula sky box of the globe view (the
// post-processing and sky issue): made by its game scene on first request,
// with that scene, and deleted with it. It builds and draws nothing. That
// issue replaces this header with the real sky box, keeping the
// constructor.
class VyxUScene;

class CStarSkyBox {
public:
    explicit CStarSkyBox(VyxUScene* scene) : scene(scene) {}
    virtual ~CStarSkyBox() = default;
    CStarSkyBox(const CStarSkyBox&) = delete;
    CStarSkyBox& operator=(const CStarSkyBox&) = delete;

    VyxUScene* GetScene() const { return scene; }

private:
    VyxUScene* scene;
};
