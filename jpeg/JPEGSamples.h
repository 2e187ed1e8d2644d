#pragma once

// Rows of packed 8-bit RGB into JPEG's samples: luminance, YCbCr, and chroma averaged 2 x 2.
// The fixed-point arithmetic is libjpeg-turbo's (jccolor.c, jcsample.c; based in part on the
// work of the Independent JPEG Group), so the samples are the ones it would encode.
namespace pagrex::JPEGSamples {

void luminance(const unsigned char *rgb, int width, unsigned char *y);
void yCbCr(const unsigned char *rgb, int width, unsigned char *y, unsigned char *cb, unsigned char *cr);
// Averages each 2 x 2 square of two rows (2 * width samples each) into `width` samples,
// rounding a half down and up in turn.
void downsample(const unsigned char *top, const unsigned char *bottom, int width, unsigned char *out);

} // namespace pagrex::JPEGSamples
