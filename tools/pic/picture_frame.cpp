#include "tools/pic/picture_frame.h"

#include "common/render/paper.h"
#include "common/toolkit/screen.h"

namespace morv {

Framebuffer PictureFrame(const PictureImage& picture) {
  Framebuffer frame(kPictureWidth * kPixelsAcross, kPictureHeight * kPixelsDown);
  for (int r = 0; r < kPictureHeight; ++r)
    for (int c = 0; c < kPictureWidth; ++c)
      frame.Bar(c * kPixelsAcross, r * kPixelsDown, (c + 1) * kPixelsAcross - 1, (r + 1) * kPixelsDown - 1,
                PictureDot(picture, r, c) ? kBlack : kWhite);
  return frame;
}

}  // namespace morv
