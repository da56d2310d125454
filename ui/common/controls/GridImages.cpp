/*
 * Paints the badge on first use and returns the same list on later calls.
 */
#include "ui/common/controls/GridImages.h"

#include <QFont>
#include <QPainter>

namespace {

QPixmap otherCompanyBadge() {
  QPixmap badge(16, 16);
  badge.fill(Qt::transparent);
  QPainter p(&badge);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(41, 98, 186));
  // The half-pixel inset keeps the smoothed edge inside the 16 by 16 pixmap.
  p.drawRoundedRect(QRectF(0.5, 0.5, 15, 15), 3, 3);
  QFont font = p.font();
  font.setPixelSize(11);
  font.setBold(true);
  p.setFont(font);
  p.setPen(Qt::white);
  p.drawText(QRect(0, 0, 16, 16), Qt::AlignCenter, QStringLiteral("공"));
  return badge;
}

}  // namespace

const QList<QPixmap>& func_GridImages() {
  static const QList<QPixmap> images = [] {
    // 93 + 1 = 94 entries make index 93 valid; the rest stay null pixmaps.
    QList<QPixmap> list(otherCompanyImage + 1);
    list[otherCompanyImage] = otherCompanyBadge();
    return list;
  }();
  return images;
}
