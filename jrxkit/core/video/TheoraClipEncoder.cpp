/*
 * Turns frames drawn by a callback into a complete Ogg Theora file held in memory. The header
 * packets are written before the first frame. After that, each frame is filled, encoded and passed
 * through one Ogg stream, whose pages are appended to the result as they come out. Pages still
 * open at the end are flushed before the encoder is freed.
 */
#include "jrxkit/core/video/TheoraClipEncoder.h"

#include <theora/theoraenc.h>

namespace jrx {

namespace {

// The page only points into the stream's own buffers, which later calls on the stream may change,
// so its bytes are copied at once.
void AppendPage(std::vector<uint8_t>& out, const ogg_page& page)
{
    out.insert(out.end(), page.header, page.header + page.header_len);
    out.insert(out.end(), page.body, page.body + page.body_len);
}

}  // namespace

std::vector<uint8_t> EncodeTheoraClip(const STheoraClip& clip, const FrameFiller& fill)
{
    th_info ti;
    th_info_init(&ti);
    ti.frame_width = ti.pic_width = uint32_t(clip.width);
    ti.frame_height = ti.pic_height = uint32_t(clip.height);
    ti.fps_numerator = uint32_t(clip.fps);
    ti.fps_denominator = 1;
    ti.aspect_numerator = ti.aspect_denominator = 1;
    ti.pixel_fmt = TH_PF_420;
    ti.quality = clip.quality;
    ti.colorspace = TH_CS_UNSPECIFIED;
    // The low 6 bits of a granule position count the frames since the last keyframe, which limits
    // the keyframe distance to 64.
    ti.keyframe_granule_shift = 6;
    th_enc_ctx* enc = th_encode_alloc(&ti);
    th_info_clear(&ti);
    std::vector<uint8_t> out;
    if (!enc) return out;
    ogg_stream_state os;
    ogg_stream_init(&os, clip.serial);
    th_comment tc;
    th_comment_init(&tc);
    ogg_packet op;
    ogg_page og;
    bool first = true;
    while (th_encode_flushheader(enc, &tc, &op) > 0) {
        ogg_stream_packetin(&os, &op);
        if (first) {  // the identification header alone on the first page
            while (ogg_stream_flush(&os, &og)) AppendPage(out, og);
            first = false;
        }
    }
    while (ogg_stream_flush(&os, &og)) AppendPage(out, og);

    const int chromaWidth = clip.width / 2, chromaHeight = clip.height / 2;
    // Chroma starts at the neutral 128. At 16x16 the planes hold 256, 64 and 64 bytes. They are
    // reused, so whatever `fill` leaves alone stays from the frame before.
    std::vector<uint8_t> y(size_t(clip.width) * clip.height), u(y.size() / 4, 128), v(y.size() / 4, 128);
    for (int k = 0; k < clip.frames; ++k) {
        fill(k, y, u, v);
        th_ycbcr_buffer buf;
        buf[0] = {clip.width, clip.height, clip.width, y.data()};
        buf[1] = {chromaWidth, chromaHeight, chromaWidth, u.data()};
        buf[2] = {chromaWidth, chromaHeight, chromaWidth, v.data()};
        th_encode_ycbcr_in(enc, buf);
        // The flag is set for the last frame so that its packet ends the stream.
        while (th_encode_packetout(enc, k == clip.frames - 1, &op) > 0) {
            ogg_stream_packetin(&os, &op);
            while (clip.pagePerPacket ? ogg_stream_flush(&os, &og) : ogg_stream_pageout(&os, &og)) AppendPage(out, og);
        }
    }
    while (ogg_stream_flush(&os, &og)) AppendPage(out, og);
    th_comment_clear(&tc);
    ogg_stream_clear(&os);
    th_encode_free(enc);
    return out;
}

}  // namespace jrx
