// tarsel_demo_images: the login window's company images for the demo, made
// from the demo data: for every demo company (and "00000000", the number of
// a first start that remembers no company) its application icon, login logo
// and login banner, named by the company number padded to 8 digits with the
// endings the console looks for in its program folder's images/.
//
//   tarsel_demo_images [--data DIR] OUT-FOLDER
//
// Drawn offscreen with the Korean font of the machine; files that are there
// already are written over, so every run shows the data's names.

#include <QColor>
#include <QDir>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QString>
#include <cstdio>
#include <exception>
#include <string>
#include <vector>

#include "core/Constants.h"
#include "tools/standin/DemoAgency.h"

namespace {

const QColor deepBlue(0x2b, 0x4c, 0x7e);
const QColor lightBlue(0x4f, 0x86, 0xc6);

// Sized in pixels, not points, so the text keeps its proportion to the fixed image sizes whatever
// the resolution. Where the named family is not installed, Qt substitutes another.
QFont demoFont(int pixels, bool bold) {
  QFont font(QStringLiteral("NanumGothic"));
  font.setPixelSize(pixels);
  font.setBold(bold);
  return font;
}

// A 64 by 64 tile with one mark in the middle; the square spans 2 to 62, leaving a margin of 2
// pixels on each side.
QImage icon(const QString& mark) {
  QImage image(64, 64, QImage::Format_ARGB32);
  // A new QImage holds undefined pixels, so the ground is cleared before drawing; what the rounded
  // square leaves uncovered stays transparent.
  image.fill(Qt::transparent);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  p.setBrush(deepBlue);
  p.setPen(Qt::NoPen);
  p.drawRoundedRect(QRectF(2, 2, 60, 60), 12, 12);
  p.setPen(Qt::white);
  p.setFont(demoFont(34, true));
  p.drawText(image.rect(), Qt::AlignCenter, mark);
  return image;
}

// The square ends at x 48 and the text starts at 58, with 220 pixels to itself up to 278 of 280.
// Neither text has a wrap flag, so a long name is not broken onto the line below.
QImage logo(const QString& name) {
  QImage image(280, 60, QImage::Format_ARGB32);
  image.fill(Qt::transparent);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  p.setRenderHint(QPainter::TextAntialiasing);
  p.setBrush(deepBlue);
  p.setPen(Qt::NoPen);
  p.drawRoundedRect(QRectF(4, 8, 44, 44), 8, 8);
  p.setPen(Qt::white);
  p.setFont(demoFont(26, true));
  p.drawText(QRectF(4, 8, 44, 44), Qt::AlignCenter, QStringLiteral("T"));
  p.setPen(deepBlue);
  p.setFont(demoFont(22, true));
  p.drawText(QRectF(58, 4, 220, 34), Qt::AlignLeft | Qt::AlignVCenter, name);
  p.setPen(QColor(0x60, 0x60, 0x60));
  p.setFont(demoFont(12, false));
  p.drawText(QRectF(58, 36, 220, 20), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("배달대행 관제 솔루션 · 데모"));
  return image;
}

// No alpha and no clearing first: the gradient covers every pixel, from light at the top to dark
// at y 360.
QImage banner(const QString& name) {
  QImage image(300, 360, QImage::Format_RGB32);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  p.setRenderHint(QPainter::TextAntialiasing);
  QLinearGradient sky(0, 0, 0, 360);
  sky.setColorAt(0, lightBlue);
  sky.setColorAt(1, deepBlue);
  p.fillRect(image.rect(), sky);
  // A road with a rider's route on it.
  p.setPen(QPen(QColor(255, 255, 255, 90), 10, Qt::SolidLine, Qt::RoundCap));
  // Runs from x -20 to 320, past both edges of the 300 pixel image, so the round ends of the line
  // do not show.
  p.drawLine(QPointF(-20, 300), QPointF(320, 210));
  p.setPen(QPen(QColor(255, 220, 90), 3, Qt::DashLine, Qt::RoundCap));
  // Follows the road's line: at x 40 the road is at 300 - 60 * 90 / 340, about 284. Move both
  // lines together.
  p.drawLine(QPointF(40, 284), QPointF(250, 227));
  p.setBrush(QColor(255, 220, 90));
  p.setPen(Qt::NoPen);
  p.drawEllipse(QPointF(40, 284), 7, 7);
  p.drawEllipse(QPointF(250, 227), 7, 7);
  p.setPen(Qt::white);
  p.setFont(demoFont(28, true));
  // A long name wraps within its box, y 60 to 140; the next text begins right below it.
  p.drawText(QRectF(20, 60, 260, 80), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap, name);
  p.setFont(demoFont(15, false));
  p.drawText(QRectF(20, 140, 260, 60), Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap,
             QStringLiteral("배달대행 플랫폼 관제 솔루션"));
  p.setFont(demoFont(12, false));
  p.drawText(QRectF(20, 320, 260, 24), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("데모 에이전시 · 연습용 자료"));
  return image;
}

// Stops at the first image that cannot be saved; those saved before it stay. The formats are named
// outright, so they do not depend on the file endings.
bool writeImages(const QString& folder, const QString& no, const QString& name) {
  const QString base = folder + QLatin1Char('/') + no;
  // The icon's mark is the first character of the name, one UTF-16 unit, which is enough for a
  // Hangul syllable; an empty name gets "T".
  const QString mark = name.isEmpty() ? QStringLiteral("T") : name.left(1);
  return icon(mark).save(base + QString::fromLatin1(Constants::imageFileNames[0]), "ICO") &&
         logo(name).save(base + QString::fromLatin1(Constants::imageFileNames[2]), "PNG") &&
         banner(name).save(base + QString::fromLatin1(Constants::imageFileNames[3]), "PNG");
}

}  // namespace

// Exits with 0 when all images are written, 1 when loading or writing fails and 2 for a wrong
// command line.
int main(int argc, char** argv) {
  // Drawn without a screen.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  // Must exist before any text is drawn. It also takes the options Qt itself knows, such as
  // -platform, out of argc and argv, so the loop below sees only the rest.
  QGuiApplication app(argc, argv);
  std::string data = standin::DemoAgency::defaultFolder();
  QString out;
  bool bad = false;
  for (int i = 1; i < argc && !bad; ++i) {
    const std::string arg = argv[i];
    // A "--data" at the end, without a value, falls through to the last branch and counts as bad,
    // as do an unknown option, an empty argument and a second folder.
    if (arg == "--data" && i + 1 < argc)
      data = argv[++i];
    else if (out.isEmpty() && !arg.empty() && arg[0] != '-')
      out = QString::fromLocal8Bit(argv[i]);
    else
      bad = true;
  }
  if (bad || out.isEmpty()) {
    std::fprintf(stderr, "usage: tarsel_demo_images [--data DIR] OUT-FOLDER\n");
    return 2;
  }
  try {
    const standin::DemoAgency demo = standin::DemoAgency::load(data);
    // Makes missing parent folders too, and succeeds when the folder is there already.
    if (!QDir().mkpath(out)) {
      std::fprintf(stderr, "tarsel_demo_images: cannot make %s\n", out.toLocal8Bit().constData());
      return 1;
    }
    // Numbers are padded on the left: 12 becomes "00000012", while one longer than 8 digits stays
    // whole. The fixed entry comes first, so a company numbered 0 in the data would write over its
    // images.
    std::vector<std::pair<QString, QString>> companies{{QStringLiteral("00000000"), QStringLiteral("타르셀 데모")}};
    for (const standin::JsonValue& c : demo.companies())
      companies.emplace_back(QString::number(c["no"].asInt()).rightJustified(8, QLatin1Char('0')),
                             QString::fromStdString(c["name"].asString()));
    for (const auto& [no, name] : companies) {
      if (!writeImages(out, no, name)) {
        std::fprintf(stderr, "tarsel_demo_images: cannot write the images of %s\n", no.toLocal8Bit().constData());
        return 1;
      }
    }
    std::printf("demo images: %zu companies in %s\n", companies.size(), out.toLocal8Bit().constData());
  } catch (const std::exception& e) {
    std::fprintf(stderr, "tarsel_demo_images: %s\n", e.what());
    return 1;
  }
  return 0;
}
