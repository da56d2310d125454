/*
 * Parses the small markup allowed in grid cells into runs of text and images, then paints such
 * cells into an image and counts pixels. Parsing and painting are separate steps: the parser
 * yields a cell with its alignment and runs, and the painter draws that cell with the image list
 * it is given. A text without a known tag stays plain and is kept exactly as written.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include "widgets/ColumnGrid.h"
#include "widgets/ColumnGridHtml.h"

namespace {

// Counts the pixels of one colour in the image.
int pixelsOf(const QImage& img, const QColor& color) {
  // Counts exact matches, so edge pixels blended with another colour are left out.
  int n = 0;
  for (int y = 0; y < img.height(); ++y)
    for (int x = 0; x < img.width(); ++x)
      if (img.pixelColor(x, y) == color) ++n;
  return n;
}

QImage render(const QString& text, const QList<QPixmap>& images = {}) {
  QImage img(240, 28, QImage::Format_ARGB32);
  // A new QImage has undefined contents, so it is filled before painting to make the pixel counts
  // repeatable.
  img.fill(Qt::white);
  QPainter p(&img);
  proc_PaintCellHtml(&p, img.rect(), func_ParseCellHtml(text), QFont(), Qt::black, taLeftJustify, images);
  return img;
}

}  // namespace

TEST(ColumnGridHtml, PickupNameWithBadgesParsesIntoRuns) {
  const QString text = QStringLiteral(
      "<p align=\"top\"><IMG src=\"idx:93\"><font bgcolor=\"#ae9ef2\" size=\"11\">카</font>."
      "<font bgcolor=\"#37bc9b\" size=\"11\">퀵</font>.맛있는 &amp; 집</p>");
  const THtmlCell cell = func_ParseCellHtml(text);
  ASSERT_TRUE(cell.html);
  EXPECT_EQ(cell.alignment, -1);  // "top" is no horizontal alignment
  // Image, badge, dot, badge and tail: the dot is a run of its own because it lacks the badges'
  // background.
  ASSERT_EQ(cell.runs.size(), 5);
  EXPECT_EQ(cell.runs[0].kind, THtmlRun::Image);
  EXPECT_EQ(cell.runs[0].image, 93);
  EXPECT_EQ(cell.runs[1].text, QStringLiteral("카"));
  EXPECT_EQ(cell.runs[1].background, QColor(0xae, 0x9e, 0xf2));
  EXPECT_EQ(cell.runs[1].pointSize, 11);
  EXPECT_EQ(cell.runs[2].text, QStringLiteral("."));
  EXPECT_FALSE(cell.runs[2].background.isValid());
  EXPECT_EQ(cell.runs[3].background, QColor(0x37, 0xbc, 0x9b));
  EXPECT_EQ(cell.runs[4].text, QStringLiteral(".맛있는 & 집"));
  // The image adds nothing to the plain text, while the texts of all other runs are joined in
  // order.
  EXPECT_EQ(cell.plainText(), QStringLiteral("카.퀵.맛있는 & 집"));
}

TEST(ColumnGridHtml, TextsTagsAndAttributes) {
  struct Case {
    const char* text;
    bool html;
    int alignment;
    const char* plain;
  };
  // Alignment is 1 for right, 2 for centre and -1 when none is given. Entities are decoded once a
  // known tag makes the text markup, so the last case turns &lt;font&gt; into visible text, not
  // into a tag.
  const Case cases[] = {
      {"홍길동", false, -1, "홍길동"},
      {"a &amp; b", false, -1, "a &amp; b"},               // plain text is not decoded
      {"<b>굵게</b>", false, -1, "<b>굵게</b>"},             // unknown tag shows as text
      {"<p align=center>가운데</p>", true, 2, "가운데"},
      {"<P ALIGN='right'>오른쪽</P>", true, 1, "오른쪽"},
      {"<img src=\"Idx:93\"><font size=\"1\">.</font>김기사", true, -1, ".김기사"},
      {"<p align=\"center\"><font size=\"10\">그룹</font><br><font size=\"12\">1.5분</font></p>", true, 2,
       "그룹\n1.5분"},
      {"<font color=\"clRed\">빨강 <u>밑줄</u></font>", true, -1, "빨강 <u>밑줄</u>"},
      {"1 < 2 > 0", false, -1, "1 < 2 > 0"},
      {"<font size=\"11\">열림", true, -1, "열림"},
      {"&lt;font&gt; <br/>&#54620;&#xAE00;", true, -1, "<font> \n한글"},
  };
  for (const Case& c : cases) {
    const THtmlCell cell = func_ParseCellHtml(QString::fromUtf8(c.text));
    EXPECT_EQ(cell.html, c.html) << c.text;
    EXPECT_EQ(cell.alignment, c.alignment) << c.text;
    EXPECT_EQ(cell.plainText(), QString::fromUtf8(c.plain)) << c.text;
  }
}

TEST(ColumnGridHtml, ColourAttributes) {
  EXPECT_EQ(func_HtmlColor(QStringLiteral("#ea5135")), QColor(0xea, 0x51, 0x35));
  EXPECT_EQ(func_HtmlColor(QStringLiteral("clYellow")), QColor(Qt::yellow));
  EXPECT_EQ(func_HtmlColor(QStringLiteral("red")), QColor(Qt::red));
  // Six hex digits are accepted without the leading hash sign.
  EXPECT_EQ(func_HtmlColor(QStringLiteral("d3d3d3")), QColor(0xd3, 0xd3, 0xd3));
  EXPECT_FALSE(func_HtmlColor(QStringLiteral("nocolour")).isValid());
}

TEST(ColumnGridHtml, BadgeColourIsPaintedBehindItsTextOnly) {
  const QImage badge = render(QStringLiteral("<font bgcolor=\"#ae9ef2\" size=\"11\">카</font>.매장"));
  // A lower bound, since the exact badge area depends on the font in use.
  EXPECT_GT(pixelsOf(badge, QColor(0xae, 0x9e, 0xf2)), 40);
  const QImage plain = render(QStringLiteral("<b>카</b>.매장"));
  EXPECT_EQ(pixelsOf(plain, QColor(0xae, 0x9e, 0xf2)), 0);
}

TEST(ColumnGridHtml, ImageOfTheListIsDrawnAndAMissingOneIsSkipped) {
  QPixmap mark(10, 10);
  mark.fill(QColor(0, 200, 0));
  const QImage drawn = render(QStringLiteral("<IMG src=\"idx:1\">x"), {QPixmap(), mark});
  // The 10 by 10 pixmap is drawn at full size, so 100 pixels. Image numbers count from 0, and
  // idx:1 is the second entry.
  EXPECT_EQ(pixelsOf(drawn, QColor(0, 200, 0)), 100);
  // The list holds one image, so number 5 is out of range and is passed over.
  const QImage missing = render(QStringLiteral("<IMG src=\"idx:5\">x"), {mark});
  EXPECT_EQ(pixelsOf(missing, QColor(0, 200, 0)), 0);
}
