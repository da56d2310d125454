#pragma once
// Colours written as the original's colour values ($00BBGGRR: blue in the high
// byte, red in the low byte). Every such value goes through these helpers; the
// result is an opaque 0xAARRGGBB value that QColor takes as it is.

#include <QString>
#include <QtGlobal>
#include <optional>

// 0x00BBGGRR -> 0xFFRRGGBB.
constexpr quint32 func_BgrToRgb(quint32 bgr) {
  const quint32 r = bgr & 0xFFu;
  const quint32 g = (bgr >> 8) & 0xFFu;
  const quint32 b = (bgr >> 16) & 0xFFu;
  return 0xFF000000u | (r << 16) | (g << 8) | b;
}

// 0x??RRGGBB -> 0x00BBGGRR.
constexpr quint32 func_RgbToBgr(quint32 rgb) {
  const quint32 r = (rgb >> 16) & 0xFFu;
  const quint32 g = (rgb >> 8) & 0xFFu;
  const quint32 b = rgb & 0xFFu;
  return (b << 16) | (g << 8) | r;
}

// A colour text "$00BBGGRR" (also "$BBGGRR", "0x..." or plain decimal) as
// 0xFFRRGGBB; nothing when the text is no colour value.
std::optional<quint32> func_BgrTextToRgb(const QString& text);
