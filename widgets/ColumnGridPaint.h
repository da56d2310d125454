#pragma once
// Painting parts of a ColumnGrid: the cell painter shared by the scrolling part
// and the footer, the header with its check boxes and sort mark, and the hint.

#include <QHeaderView>
#include <QLabel>
#include <QStyledItemDelegate>
#include <QTimer>

class ColumnGrid;

namespace ColumnGridLook {
QColor cellColor();
QColor fixedColor();
QColor footerColor();
QColor lineColor();
QColor selectionColor();
}  // namespace ColumnGridLook

class ColumnGridDelegate : public QStyledItemDelegate {
  Q_OBJECT

 public:
  explicit ColumnGridDelegate(ColumnGrid* grid);

  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
  // A numeric column's editor takes a number only.
  QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

  // The check box square of a cell rect, by the column's alignment.
  static QRect checkBoxRect(const QRect& cell, int alignment, const QWidget* widget);
  // Whether a data cell's one-line plain text is longer than its cell shows.
  bool textCut(int col, int row) const;

 private:
  ColumnGrid* m_grid;
};

class ColumnGridHeader : public QHeaderView {
  Q_OBJECT

 public:
  explicit ColumnGridHeader(ColumnGrid* grid);

  QSize sizeHint() const override;

  // How a header is drawn in its section: lines it takes (1 when it fits,
  // more when wrapped), cut at the right when even wrapped it does not fit;
  // a cut header has its whole text as its hint (empty otherwise).
  int headerLines(int logicalIndex) const;
  bool headerCut(int logicalIndex) const;
  QString headerHint(int logicalIndex) const;

 protected:
  void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override;
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  bool viewportEvent(QEvent* event) override;

 private:
  struct THeaderText {
    int flags = 0;
    int lines = 1;
    bool cut = false;
    bool html = false;
  };
  QRect sectionRect(int logicalIndex) const;
  int columnAt(int x) const;  // the column under x, frozen ones included
  QFont headerFont(int logicalIndex) const;
  QRect headerTextRect(const QRect& rect, int logicalIndex) const;
  THeaderText headerText(const QRect& textRect, int logicalIndex) const;
  ColumnGrid* m_grid;
  int m_frozenPress = -1;  // a frozen column pressed while the grid is scrolled sideways
};

class ColumnGridHint : public QLabel {
  Q_OBJECT

 public:
  ColumnGridHint();
  void showHint(const QPoint& globalPos, const QString& text, const QColor& color);

 private:
  QTimer m_timer;
};
