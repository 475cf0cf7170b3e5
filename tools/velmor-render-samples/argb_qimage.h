// An engine image as a QImage, for the tools that write or compare drawings.
#pragma once

#include <QImage>

#include "engine/platform/argb_image.h"

namespace velmor::tools {

// The engine's pixels are premultiplied ARGB: with
// Format_ARGB32_Premultiplied they mean what they meant on screen; with
// Format_ARGB32 they are read as they are, the colours Wine shows for a
// layered window.
inline QImage ToQImage(const platform::ArgbImage& img, QImage::Format format) {
  QImage q(img.width, img.height, format);
  for (int y = 0; y < img.height; ++y)
    for (int x = 0; x < img.width; ++x) q.setPixel(x, y, img.At(x, y));
  return q;
}

}  // namespace velmor::tools
