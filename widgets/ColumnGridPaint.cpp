/*
 * Paints the grid's cells and header and handles the mouse on the header. A cell is painted in
 * layers, each over the last: background, selection tint, grid lines, node marks, then either a
 * button or the check box and text. Cell texts and markup headers go through one helper, which
 * picks the markup painter, a cached layout or a cut line. The check box place and the header's
 * text rect come from shared functions, so drawing, hit tests and hints agree. Frozen header
 * sections are painted and clicked separately, since Qt's header has no such notion.
 */
#include "widgets/ColumnGridPaint.h"

#include <QFontMetricsF>
#include <QHash>
#include <QMouseEvent>
#include <QPainter>
#include <QStaticText>
#include <QStyleOptionButton>
#include <QToolTip>
#include <algorithm>

#include "widgets/ColumnGrid.h"
#include "widgets/ColumnGridHtml.h"
#include "widgets/ColumnGridModel.h"

namespace ColumnGridLook {
QColor cellColor() { return QColor(255, 255, 255); }
QColor fixedColor() { return QColor(0xE6, 0xED, 0xF7); }
QColor footerColor() { return QColor(0xEE, 0xF3, 0xFA); }
QColor lineColor() { return QColor(0xD3, 0xDC, 0xE8); }
// Partly transparent, so the cell's own background stays visible under the selection.
QColor selectionColor() { return QColor(0x33, 0x8C, 0xF0, 64); }
}  // namespace ColumnGridLook

namespace {

// Space at the left and right of a cell's content; the right side adds one pixel for the grid
// line.
constexpr int kInset = 3;

int hAlignFlag(int code) {
  if (code == taRightJustify) return Qt::AlignRight;
  if (code == taCenter) return Qt::AlignHCenter;
  return Qt::AlignLeft;
}

void drawCheckBox(QPainter* painter, const QRect& box, bool checked, const QWidget* widget) {
  QStyleOptionButton opt;
  opt.rect = box;
  opt.state = QStyle::State_Enabled | (checked ? QStyle::State_On : QStyle::State_Off);
  widget->style()->drawPrimitive(QStyle::PE_IndicatorCheckBox, &opt, painter, widget);
}

// A one-line text laid out in a font, with the advance its alignment uses.
struct TLaidOutText {
  QStaticText line;
  qreal advance = 0;
};

// The laid-out line of a one-line text in `font`, kept for the texts last
// drawn; none for a text with line breaks or tabs.
const TLaidOutText* laidOutText(const QString& text, const QFont& font) {
  // The cache is shared by all grids and has no lock, so it belongs to the GUI thread. A returned
  // pointer holds until the next call, which may insert or clear.
  constexpr int kept = 8192;
  static QHash<QFont, QHash<QString, TLaidOutText>> fonts;
  static int count = 0;
  for (const QChar c : text)
    if (c == QLatin1Char('\n') || c == QLatin1Char('\r') || c == QLatin1Char('\t') || c == QChar::LineSeparator ||
        c == QChar::ParagraphSeparator)
      return nullptr;
  QHash<QString, TLaidOutText>& texts = fonts[font];
  auto it = texts.find(text);
  if (it != texts.end()) return &it.value();
  // count runs over the texts of all fonts. At the limit everything goes, including the table that
  // texts refers to, so the lookup starts over; it recurses once, since count is 0 by then.
  if (count >= kept) {
    fonts.clear();
    count = 0;
    return laidOutText(text, font);
  }
  TLaidOutText laid{QStaticText(text), QFontMetricsF(font).horizontalAdvance(text)};
  // Otherwise QStaticText would guess the format and could read a text with tags as rich text.
  laid.line.setTextFormat(Qt::PlainText);
  laid.line.setPerformanceHint(QStaticText::AggressiveCaching);
  laid.line.prepare(QTransform(), font);
  ++count;
  return &texts.insert(text, laid).value();
}

// A rect filled top to bottom from one colour to another. The raster engine
// rounds a gradient by where a paint starts, so a cell repainted in part
// would differ from one painted whole by a shade: the fill is one column of
// pixels made once per height and colours, tiled across.
void fillVerticalGradient(QPainter* painter, const QRect& rect, const QColor& top, const QColor& bottom) {
  if (rect.isEmpty()) return;
  struct TKey {
    int height;
    QRgb top;
    QRgb bottom;
    bool operator==(const TKey&) const = default;
  };
  // Up to 64 fills are kept, the oldest made going first; using one does not move it up.
  static QList<std::pair<TKey, QPixmap>> kept;
  const TKey key{rect.height(), top.rgba(), bottom.rgba()};
  const QPixmap* column = nullptr;
  for (const auto& [k, pixmap] : kept)
    if (k == key) column = &pixmap;
  if (!column) {
    QImage image(1, rect.height(), QImage::Format_ARGB32_Premultiplied);
    QPainter p(&image);
    // The end point is the last pixel row, so a fill of height 20 runs from row 0 to row 19.
    QLinearGradient grad(0, 0, 0, rect.height() - 1);
    grad.setColorAt(0, top);
    grad.setColorAt(1, bottom);
    // The new image's pixels are uninitialised. Source mode overwrites them, where the default
    // mode would blend a translucent colour with them.
    p.setCompositionMode(QPainter::CompositionMode_Source);
    p.fillRect(image.rect(), grad);
    p.end();
    // Room is made before the append and the pointer is taken after it, since both steps can move
    // the entries.
    if (kept.size() >= 64) kept.removeFirst();
    kept.append({key, QPixmap::fromImage(image)});
    column = &kept.last().second;
  }
  painter->drawTiledPixmap(rect, *column);
}

// Text or markup of one cell.
void drawCellText(QPainter* painter, const QRect& rect, const QString& text, const QFont& font,
                  const QColor& color, int alignment, const QList<QPixmap>& images, bool plain) {
  if (text.isEmpty()) return;
  // The '<' is a cheap first test; if the parser then finds no known tag, the text goes on below
  // and is drawn as written.
  if (!plain && text.contains(QLatin1Char('<'))) {
    const THtmlCell cell = func_ParseCellHtml(text);
    if (cell.html) {
      proc_PaintCellHtml(painter, rect, cell, font, color, alignment, images);
      return;
    }
  }
  painter->setFont(font);
  painter->setPen(color);
  // A text that fits its cell is drawn as laid out the last time: a grid
  // repaints the same texts at every row that changes. A line that does not
  // fit starts at the left and ends in "…", so its start stays readable
  // whatever the alignment (the grid's hint shows the whole).
  if (const TLaidOutText* laid = laidOutText(text, font)) {
    const qreal width = std::max(laid->advance, laid->line.size().width());
    const qreal height = laid->line.size().height();
    if (width > rect.width()) {
      const QString cut = QFontMetrics(font).elidedText(text, Qt::ElideRight, std::max(0, rect.width()));
      painter->drawText(rect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, cut);
      return;
    }
    // A text taller than its cell, or one with line breaks or tabs, is left to the plain drawText
    // at the end.
    if (height <= rect.height()) {
      const int align = hAlignFlag(alignment);
      // In a cell from x = 10 and 100 wide, a text 40 wide starts at 70 when right aligned and at
      // 40 when centred.
      const qreal x = align == Qt::AlignRight     ? rect.x() + rect.width() - laid->advance
                      : align == Qt::AlignHCenter ? rect.x() + (rect.width() - laid->advance) / 2
                                                  : rect.x();
      painter->drawStaticText(QPointF(x, rect.y() + (rect.height() - height) / 2), laid->line);
      return;
    }
  }
  painter->drawText(rect, hAlignFlag(alignment) | Qt::AlignVCenter | Qt::TextSingleLine, text);
}

// The node buttons of a head row and the lines of the expanded nodes a row lies in.
void drawNodeMarks(QPainter* painter, const QRect& cell, const QList<ColumnGrid::TNodeMark>& marks,
                   const QColor& color) {
  painter->save();
  painter->setRenderHint(QPainter::Antialiasing, false);
  QPen dotted(color, 1, Qt::DotLine);
  for (const auto& m : marks) {
    const QRect box = ColumnGrid::nodeButtonRect(cell, m.depth);
    const int cx = box.center().x();
    const int cy = box.center().y();
    // Below its head row a node is a dotted line down the cell; in its last row the line stops
    // half way and turns 6 pixels to the right.
    if (!m.head) {
      painter->setPen(dotted);
      painter->drawLine(cx, cell.top(), cx, m.lastRow ? cy : cell.bottom());
      if (m.lastRow) painter->drawLine(cx, cy, cx + 6, cy);
      continue;
    }
    if (m.expanded) {
      painter->setPen(dotted);
      painter->drawLine(cx, box.bottom() + 1, cx, cell.bottom());
    }
    painter->setPen(color);
    painter->setBrush(Qt::white);
    // drawRect with a one pixel pen covers one pixel more each way, hence the smaller rect.
    painter->drawRect(box.adjusted(0, 0, -1, -1));
    painter->drawLine(box.left() + 2, cy, box.right() - 2, cy);
    if (!m.expanded) painter->drawLine(cx, box.top() + 2, cx, box.bottom() - 2);
  }
  painter->restore();
}

}  // namespace

ColumnGridDelegate::ColumnGridDelegate(ColumnGrid* grid) : QStyledItemDelegate(grid), m_grid(grid) {}

// Painting and the header's mouse test both call this, so the box reacts where it is drawn. In a
// cell 60 wide from x = 0, a centred box 16 wide starts at 22.
QRect ColumnGridDelegate::checkBoxRect(const QRect& cell, int alignment, const QWidget* widget) {
  const int w = widget->style()->pixelMetric(QStyle::PM_IndicatorWidth);
  const int h = widget->style()->pixelMetric(QStyle::PM_IndicatorHeight);
  int x = cell.left() + kInset;
  if (alignment == taCenter) x = cell.left() + (cell.width() - w) / 2;
  else if (alignment == taRightJustify) x = cell.right() - kInset - w;
  return QRect(x, cell.top() + (cell.height() - h) / 2, w, h);
}

// Repeats the text rect of paint() without painting, so a change to the insets or the box there
// has to be made here too. Button cells and possible markup are not reported as cut.
bool ColumnGridDelegate::textCut(int col, int row) const {
  const ColumnGrid* g = m_grid;
  if (!g->isDataRow(row) || col < 0 || col >= g->colCount()) return false;
  const ColumnGrid::TColumn& c = g->column(col);
  const QString text = g->displayText(col, row);
  if (text.isEmpty() || !c.button.isEmpty() || (!c.plainText && text.contains(QLatin1Char('<')))) return false;
  const QRect cell(0, 0, g->colWidth(col), g->defaultRowHeight());
  QRect textRect = cell.adjusted(kInset, 0, -kInset - 1, -1);
  if (g->hasCheckBox(col, row))
    textRect.setLeft(checkBoxRect(cell, taLeftJustify, g).right() + 1 + kInset);
  return QFontMetricsF(g->font()).horizontalAdvance(text) > textRect.width();
}

void ColumnGridDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                               const QModelIndex& index) const {
  const ColumnGrid* g = m_grid;
  // One delegate serves both models; the index's model tells which conversion turns its row into a
  // grid row.
  const bool footer = index.model() == static_cast<const QAbstractItemModel*>(g->m_footer);
  const int col = index.column();
  const int row = footer ? g->m_footer->gridRow(index.row()) : g->m_body->gridRow(index.row());
  if (col >= g->colCount() || row >= g->rowCount()) return;
  const ColumnGrid::TColumn& c = g->column(col);
  const ColumnGrid::TRow& r = g->gridRow(row);
  const QRect rect = option.rect;

  // Defaults are filled in first, so the colour handler needs to set just what it changes.
  TCellColor cc;
  cc.background = footer ? ColumnGridLook::footerColor()
                         : (c.fixed || row < g->fixedRows() ? ColumnGridLook::fixedColor()
                                                             : ColumnGridLook::cellColor());
  cc.font = c.fontColor.isValid() ? c.fontColor : option.palette.color(QPalette::Text);
  if (g->m_cellColor) {
    try {
      g->m_cellColor(col, row, cc);
    } catch (...) {
      // A colour handler that fails leaves the default colours.
    }
  }

  // An empty list means no gradient in the whole row, and 0 none for this cell; otherwise the
  // background runs down into this colour.
  const QRgb to = r.colorsTo.isEmpty() ? 0 : r.colorsTo[col];
  if (to != 0) {
    fillVerticalGradient(painter, rect, cc.background, QColor::fromRgba(to));
  } else {
    painter->fillRect(rect, cc.background);
  }
  // Drawn after the background and before the lines and text, so the tint leaves those two at full
  // strength. Fixed columns and the footer show no selection.
  if (!footer && g->m_showSelection && (option.state & QStyle::State_Selected) && !c.fixed)
    painter->fillRect(rect, ColumnGridLook::selectionColor());

  painter->setPen(ColumnGridLook::lineColor());
  painter->drawLine(rect.topRight(), rect.bottomRight());
  painter->drawLine(rect.bottomLeft(), rect.bottomRight());
  if (footer && index.row() == 0) {
    painter->setPen(QColor(0x9F, 0xB2, 0xCC));
    painter->drawLine(rect.topLeft(), rect.topRight());
  }

  if (!footer && col == g->nodeColumn() && g->nodeCount() > 0 && g->isDataRow(row))
    drawNodeMarks(painter, rect, g->nodeMarks(row), g->nodeColor());

  // A button column shows neither text nor check box in its data rows: the cell ends here.
  if (!footer && !c.button.isEmpty() && g->isDataRow(row)) {
    QStyleOptionButton opt;
    opt.rect = QRect(QPoint(0, 0), c.buttonSize.boundedTo(rect.size()));
    opt.rect.moveCenter(rect.center());
    opt.text = c.button;
    opt.state = QStyle::State_Enabled | QStyle::State_Raised;
    opt.fontMetrics = QFontMetrics(option.font);
    option.widget->style()->drawControl(QStyle::CE_PushButton, &opt, painter, option.widget);
    return;
  }
  QRect textRect = rect.adjusted(kInset, 0, -kInset - 1, -1);
  // Bit 1 says there is a box and bit 2 that it is ticked: 1 is an empty box, 3 a ticked one.
  const uchar flag = r.flags.isEmpty() ? 0 : static_cast<uchar>(r.flags[col]);
  if (flag & 1) {
    // A box alone follows the column's alignment; beside text it goes left and the text moves
    // over. With a box 16 wide at x = 3 the text starts at 22.
    const QRect box = checkBoxRect(rect, r.cells[col].isEmpty() ? c.alignment : taLeftJustify, option.widget);
    drawCheckBox(painter, box, flag & 2, option.widget);
    textRect.setLeft(box.right() + 1 + kInset);
  }
  QFont font = option.font;
  if (cc.bold) font.setBold(true);
  drawCellText(painter, textRect, g->displayText(col, row), font, cc.font, c.alignment, g->m_images, c.plainText);
}

ColumnGridHeader::ColumnGridHeader(ColumnGrid* grid) : QHeaderView(Qt::Horizontal, grid), m_grid(grid) {
  setSectionsClickable(true);
  setSectionsMovable(true);
  setHighlightSections(false);
  setStretchLastSection(false);
  setDefaultSectionSize(64);
  setMinimumSectionSize(8);
  QPalette pal = palette();
  pal.setColor(QPalette::Base, QColor(0xE9, 0xEF, 0xF8));
  pal.setColor(QPalette::Button, QColor(0xE9, 0xEF, 0xF8));
  setPalette(pal);
}

QSize ColumnGridHeader::sizeHint() const {
  // The grid sets the header's height and the view its width: the sections'
  // contents are not measured (the view asks again at every layout).
  return QSize(length(), m_grid->headerHeight());
}

QRect ColumnGridHeader::sectionRect(int logicalIndex) const {
  return QRect(m_grid->sectionViewportX(logicalIndex), 0, sectionSize(logicalIndex), height());
}

// Frozen sections are asked first, because a scrolled section can lie beneath one at the same x.
int ColumnGridHeader::columnAt(int x) const {
  const int frozen = m_grid->frozenColumnAt(x);
  return frozen >= 0 ? frozen : logicalIndexAt(x);
}

// While the grid is scrolled sideways the frozen sections are drawn again in their place.
void ColumnGridHeader::paintEvent(QPaintEvent* event) {
  // The base class paints the sections scrolled, and the frozen ones then go over them. At offset
  // 0 they already stand in place, so nothing more is drawn.
  QHeaderView::paintEvent(event);
  if (m_grid->frozenCols() <= 0 || offset() <= 0) return;
  const int width = m_grid->frozenWidth();
  if (width <= 0) return;
  QPainter painter(viewport());
  painter.setClipRect(QRect(0, 0, width, height()) & event->rect());
  const int n = std::min(m_grid->frozenCols(), count());
  for (int v = 0; v < n; ++v) {
    const int logical = logicalIndex(v);
    if (isSectionHidden(logical)) continue;
    // sectionPosition() leaves the scroll offset out, which is what keeps these sections still.
    paintSection(&painter, QRect(sectionPosition(logical), 0, sectionSize(logical), height()), logical);
  }
}

void ColumnGridHeader::paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const {
  if (!rect.isValid() || logicalIndex >= m_grid->colCount()) return;
  const ColumnGrid::TColumn& c = m_grid->column(logicalIndex);
  const QString& header = m_grid->store().header(logicalIndex);
  fillVerticalGradient(painter, rect, QColor(0xF5, 0xF8, 0xFC), QColor(0xD9, 0xE4, 0xF2));
  painter->setPen(QColor(0xA5, 0xB7, 0xCF));
  painter->drawLine(rect.topRight(), rect.bottomRight());
  painter->drawLine(rect.bottomLeft(), rect.bottomRight());

  // The header's check box lives in the flags of grid row 0, with the same two bits as in a cell.
  if (m_grid->fixedRows() > 0) {
    const ColumnGrid::TRow& r = m_grid->gridRow(0);
    const uchar flag = r.flags.isEmpty() ? 0 : static_cast<uchar>(r.flags[logicalIndex]);
    if (flag & 1) {
      const QRect box = ColumnGridDelegate::checkBoxRect(
          rect, header.isEmpty() ? taCenter : taLeftJustify, this);
      drawCheckBox(painter, box, flag & 2, this);
    }
  }
  // The triangle reaches from 12 to 4 pixels before the right edge; headerTextRect keeps the text
  // 14 away from it.
  if (m_grid->sortColumn() == logicalIndex) {
    const int cx = rect.right() - 8;
    const int cy = rect.center().y();
    QPolygon tri;
    if (m_grid->sortAscending()) tri << QPoint(cx - 4, cy + 2) << QPoint(cx + 4, cy + 2) << QPoint(cx, cy - 3);
    else tri << QPoint(cx - 4, cy - 2) << QPoint(cx + 4, cy - 2) << QPoint(cx, cy + 3);
    painter->setBrush(QColor(0x50, 0x64, 0x82));
    painter->setPen(Qt::NoPen);
    painter->drawPolygon(tri);
  }
  const QFont font = headerFont(logicalIndex);
  const QColor color = c.headerFontColor.isValid() ? c.headerFontColor : palette().color(QPalette::WindowText);
  const QRect textRect = headerTextRect(rect, logicalIndex);
  // The same decision serves headerLines and headerCut, so their answers match what is drawn here.
  const THeaderText shown = headerText(textRect, logicalIndex);
  if (shown.html) {
    drawCellText(painter, textRect, header, font, color, c.headerAlignment, m_grid->images(), false);
    return;
  }
  if (header.isEmpty()) return;
  painter->save();
  painter->setClipRect(textRect, Qt::IntersectClip);
  painter->setFont(font);
  painter->setPen(color);
  painter->drawText(textRect, shown.flags, header);
  painter->restore();
}

QFont ColumnGridHeader::headerFont(int logicalIndex) const {
  const ColumnGrid::TColumn& c = m_grid->column(logicalIndex);
  return c.hasHeaderFont ? c.headerFont : m_grid->font();
}

QRect ColumnGridHeader::headerTextRect(const QRect& rect, int logicalIndex) const {
  const QString& header = m_grid->store().header(logicalIndex);
  QRect textRect = rect.adjusted(kInset, 0, -kInset - 1, -1);
  if (m_grid->fixedRows() > 0) {
    const ColumnGrid::TRow& r = m_grid->gridRow(0);
    const uchar flag = r.flags.isEmpty() ? 0 : static_cast<uchar>(r.flags[logicalIndex]);
    if (flag & 1) {
      const QRect box = ColumnGridDelegate::checkBoxRect(rect, header.isEmpty() ? taCenter : taLeftJustify, this);
      textRect.setLeft(box.right() + 1 + kInset);
    }
  }
  if (m_grid->sortColumn() == logicalIndex) textRect.setRight(rect.right() - 14);
  return textRect;
}

// A header that fits stands on one line by its alignment; one that does not
// wraps onto the lines the header row has room for; else it starts at the
// left and is cut at the right, so its start stays readable.
ColumnGridHeader::THeaderText ColumnGridHeader::headerText(const QRect& textRect, int logicalIndex) const {
  const ColumnGrid::TColumn& c = m_grid->column(logicalIndex);
  const QString& header = m_grid->store().header(logicalIndex);
  THeaderText shown;
  if (header.contains(QLatin1Char('<')) && func_ParseCellHtml(header).html) {
    shown.html = true;
    return shown;
  }
  const QFontMetrics metrics(headerFont(logicalIndex));
  const int align = hAlignFlag(c.headerAlignment) | Qt::AlignVCenter;
  shown.flags = align | Qt::TextSingleLine;
  if (header.isEmpty() || metrics.horizontalAdvance(header) <= textRect.width()) return shown;
  // Breaking between words is tried first. A single word wider than the column fails the width
  // test, and then breaks at any character are tried.
  for (const int wrap : {int(Qt::TextWordWrap), int(Qt::TextWrapAnywhere)}) {
    // The height is practically unlimited so that the full need is measured; the real limit comes
    // next, with 2 pixels of tolerance.
    const QRect needed = metrics.boundingRect(QRect(0, 0, std::max(1, textRect.width()), 100000), align | wrap, header);
    if (needed.width() <= textRect.width() && needed.height() <= textRect.height() + 2) {
      shown.flags = align | wrap;
      // n lines measure n line spacings less one leading, hence the addition: height 29, leading 1
      // and spacing 15 give 2.
      shown.lines = std::max(2, (needed.height() + metrics.leading()) / std::max(1, metrics.lineSpacing()));
      return shown;
    }
  }
  shown.flags = Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine;
  shown.cut = true;
  return shown;
}

int ColumnGridHeader::headerLines(int logicalIndex) const {
  if (logicalIndex < 0 || logicalIndex >= m_grid->colCount()) return 0;
  return headerText(headerTextRect(sectionRect(logicalIndex), logicalIndex), logicalIndex).lines;
}

bool ColumnGridHeader::headerCut(int logicalIndex) const {
  if (logicalIndex < 0 || logicalIndex >= m_grid->colCount()) return false;
  return headerText(headerTextRect(sectionRect(logicalIndex), logicalIndex), logicalIndex).cut;
}

QString ColumnGridHeader::headerHint(int logicalIndex) const {
  return headerCut(logicalIndex) ? m_grid->store().header(logicalIndex) : QString();
}

bool ColumnGridHeader::viewportEvent(QEvent* event) {
  if (event->type() == QEvent::ToolTip) {
    auto* help = static_cast<QHelpEvent*>(event);
    // Off the sections columnAt gives -1, headerHint then gives an empty text, and a hint still
    // showing is hidden.
    const QString hint = headerHint(columnAt(help->pos().x()));
    if (hint.isEmpty())
      QToolTip::hideText();
    else
      QToolTip::showText(help->globalPos(), hint, this);
    return true;
  }
  return QHeaderView::viewportEvent(event);
}

void ColumnGridHeader::mousePressEvent(QMouseEvent* event) {
  const int x = event->position().toPoint().x();
  if (event->button() == Qt::LeftButton && m_grid->fixedRows() > 0) {
    const int logical = columnAt(x);
    // The box is tested before all else and its press is not passed on, so the base class starts
    // neither a click nor a drag.
    if (logical >= 0 && m_grid->hasCheckBox(logical, 0)) {
      const QRect rect = sectionRect(logical);
      const QRect box = ColumnGridDelegate::checkBoxRect(
          rect, m_grid->store().header(logical).isEmpty() ? taCenter : taLeftJustify, this);
      if (box.adjusted(-2, -2, 2, 2).contains(event->position().toPoint())) {
        m_grid->clickHeaderCheckBox(logical);
        event->accept();
        return;
      }
    }
  }
  // A frozen section over scrolled ones: a click on it is its own, and it is
  // neither dragged nor sized there.
  if (m_grid->inFrozenArea(x)) {
    // Remembered for the release; -1 means no press in the frozen area is pending.
    m_frozenPress = event->button() == Qt::LeftButton ? columnAt(x) : -1;
    event->accept();
    return;
  }
  m_frozenPress = -1;
  QHeaderView::mousePressEvent(event);
}

void ColumnGridHeader::mouseMoveEvent(QMouseEvent* event) {
  // The base class does not see these moves, so it shows no resize cursor for a scrolled section
  // beneath.
  if (m_frozenPress >= 0 || (event->buttons() == Qt::NoButton && m_grid->inFrozenArea(event->position().toPoint().x()))) {
    unsetCursor();
    event->accept();
    return;
  }
  QHeaderView::mouseMoveEvent(event);
}

void ColumnGridHeader::mouseReleaseEvent(QMouseEvent* event) {
  if (m_frozenPress >= 0) {
    const int pressed = m_frozenPress;
    m_frozenPress = -1;
    // The base class did not get the press, so the click is announced here, provided the button is
    // let go over the same section.
    if (event->button() == Qt::LeftButton && columnAt(event->position().toPoint().x()) == pressed)
      emit sectionClicked(pressed);
    event->accept();
    return;
  }
  QHeaderView::mouseReleaseEvent(event);
}

void ColumnGridHeader::mouseDoubleClickEvent(QMouseEvent* event) {
  // Swallowed, or the base class would take it for the scrolled section beneath.
  if (m_grid->inFrozenArea(event->position().toPoint().x())) {
    event->accept();
    return;
  }
  QHeaderView::mouseDoubleClickEvent(event);
}

ColumnGridHint::ColumnGridHint() : QLabel(nullptr, Qt::ToolTip | Qt::FramelessWindowHint) {
  // The text is shown as written, tags included.
  setTextFormat(Qt::PlainText);
  setMargin(3);
  m_timer.setSingleShot(true);
  m_timer.setInterval(5000);
  connect(&m_timer, &QTimer::timeout, this, &QWidget::hide);
}

void ColumnGridHint::showHint(const QPoint& globalPos, const QString& text, const QColor& color) {
  setText(text);
  QPalette pal = palette();
  pal.setColor(QPalette::Window, color);
  pal.setColor(QPalette::WindowText, Qt::black);
  setPalette(pal);
  setAutoFillBackground(true);
  setFrameStyle(QFrame::Box | QFrame::Plain);
  // The size depends on the text and the frame, so both are set before.
  adjustSize();
  move(globalPos + QPoint(12, 16));
  show();
  // start() on a running timer begins anew, so a later hint gets its full 5 seconds.
  m_timer.start();
}
