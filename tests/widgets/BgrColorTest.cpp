/*
 * Checks conversions between a blue-green-red number, Qt colours and colour texts. Numbers are
 * converted there and back, so a swapped byte shows in one direction or the other, while texts are
 * compared with the colour of the equivalent number.
 */
#include <gtest/gtest.h>

#include "core/BgrColor.h"
#include "widgets/ColumnGrid.h"

TEST(BgrColor, ColourValuesAreBlueGreenRed) {
  struct Case {
    quint32 bgr;
    QColor rgb;
  };
  // Red sits in the low byte: 0xF0CAA6 splits into blue F0, green CA and red A6.
  const Case cases[] = {
      {0x0000FF, QColor(255, 0, 0)},        // red
      {0xFF0000, QColor(0, 0, 255)},        // blue
      {0x00FFFF, QColor(255, 255, 0)},      // yellow
      {0xF0CAA6, QColor(0xA6, 0xCA, 0xF0)}, // sky blue
      {0x9A9AE9, QColor(0xE9, 0x9A, 0x9A)},
      {0x00000000, QColor(0, 0, 0)},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(func_BgrColor(c.bgr), c.rgb) << std::hex << c.bgr;
    EXPECT_EQ(func_RgbToBgr(c.rgb.rgb()), c.bgr) << std::hex << c.bgr;
  }
}

TEST(BgrColor, ColourTexts) {
  EXPECT_EQ(func_BgrTextToRgb(QStringLiteral("$00FFFF")), func_BgrToRgb(0x00FFFF));
  EXPECT_EQ(func_BgrTextToRgb(QStringLiteral("$0000FFFF")), func_BgrToRgb(0x00FFFF));
  EXPECT_EQ(func_BgrTextToRgb(QStringLiteral(" 0xF0CAA6 ")), func_BgrToRgb(0xF0CAA6));
  // Without a prefix the digits are decimal, so 255 is 0x0000FF, pure red.
  EXPECT_EQ(func_BgrTextToRgb(QStringLiteral("255")), func_BgrToRgb(0x0000FF));
  EXPECT_FALSE(func_BgrTextToRgb(QString()).has_value());
  EXPECT_FALSE(func_BgrTextToRgb(QStringLiteral("$GG")).has_value());
  EXPECT_FALSE(func_BgrTextToRgb(QStringLiteral("yellow")).has_value());
}
