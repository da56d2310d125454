/*
 * Shows a text grid kept in m_store through three views that share one row numbering: header rows
 * first, then the body, then footer rows pinned to the bottom. A change goes to the store, which
 * calls back to the grid as its listener; those callbacks tell the body and footer models, and the
 * models tell the views. Column settings live in m_columns and are pushed to both headers.
 * m_inProgramChange is raised around changes made by code, so that the handlers answer the user.
 * The rest keeps repaints small and draws frozen columns again in place after a sideways scroll.
 */
#include "widgets/ColumnGrid.h"

#include <QDate>
#include <QHelpEvent>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionSlider>
#include <algorithm>
#include <numeric>
#include <stdexcept>

#include "core/CommonUtils.h"
#include "widgets/ColumnGridModel.h"
#include "widgets/ColumnGridPaint.h"

namespace {

// Guards a flag for the length of a scope.
class TFlagGuard {
 public:
  // The old value is put back, not false, so guards can nest: applyColumnToViews inside
  // setColCount leaves the flag raised for the outer call.
  explicit TFlagGuard(bool& flag) : m_flag(flag), m_old(flag) { m_flag = true; }
  ~TFlagGuard() { m_flag = m_old; }

 private:
  bool& m_flag;
  bool m_old;
};

int validAlignment(int code) { return (code >= taLeftJustify && code <= taCenter) ? code : taLeftJustify; }

// A scroll bar that keeps its last picture. Rows coming or going change its
// range, and Qt repaints a scroll bar at every change of its range or value
// (and whatever lies under it) even when its handle did not move by a pixel:
// such a change repaints nothing, and a repaint for another reason draws the
// kept picture again instead of the style's. Under the mouse or pressed it is
// the style's picture every time.
class TKeptScrollBar : public QScrollBar {
 public:
  TKeptScrollBar(Qt::Orientation orientation, QWidget* parent) : QScrollBar(orientation, parent) {}

 protected:
  // The base call would schedule a repaint. It is skipped while the kept picture still matches,
  // for example when a pushed row changes the range but the handle's rectangle stays the same
  // pixels. A change of orientation, a missing picture, the mouse or a pressed handle takes the
  // base path.
  void sliderChange(SliderChange change) override {
    if (change != SliderOrientationChange && !m_picture.isNull() && !underMouse() && !isSliderDown()) {
      QStyleOptionSlider option;
      if (pictureKey(option) == m_key) return;
    }
    QScrollBar::sliderChange(change);
  }

  void paintEvent(QPaintEvent* event) override {
    if (underMouse() || isSliderDown()) {
      // The kept picture is dropped, so the first paint after the mouse has left draws anew
      // instead of showing a stale state.
      m_picture = QPixmap();
      QScrollBar::paintEvent(event);
      return;
    }
    QStyleOptionSlider option;
    const TKey key = pictureKey(option);
    if (m_picture.isNull() || !(key == m_key)) {
      // The pixmap has device pixels: a bar of 16 by 300 on a screen of ratio 2 gets 32 by 600,
      // and the ratio set on it lets the painting go on in widget units.
      m_picture = QPixmap(size() * key.ratio);
      m_picture.setDevicePixelRatio(key.ratio);
      m_picture.fill(Qt::transparent);
      QPainter painter(&m_picture);
      style()->drawComplexControl(QStyle::CC_ScrollBar, &option, &painter, this);
      m_key = key;
    }
    QPainter(this).drawPixmap(0, 0, m_picture);
  }

 private:
  // What two pictures are compared by; equal keys count as the same picture. Anything further that
  // alters the look has to join it, or sliderChange would skip repaints that are due.
  struct TKey {
    QSize size;
    QRect handle;
    int state = 0;
    bool atMinimum = false;  // an end's arrow may be drawn off
    bool atMaximum = false;
    qint64 palette = 0;
    const QStyle* style = nullptr;
    qreal ratio = 1;
    bool operator==(const TKey&) const = default;
  };

  // What the picture shows: its size, where the handle is, the state and the
  // look; `option` is set up to draw it.
  TKey pictureKey(QStyleOptionSlider& option) const {
    initStyleOption(&option);
    option.subControls = QStyle::SC_All;
    option.activeSubControls = QStyle::SC_None;
    return TKey{size(),
                style()->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarSlider, this),
                int(option.state),
                value() == minimum(),
                value() == maximum(),
                palette().cacheKey(),
                style(),
                devicePixelRatio()};
  }

  TKey m_key;
  QPixmap m_picture;
};

}  // namespace

// While scrolled sideways the footer draws its frozen cells again in their
// place over what scrolled below them, as the body does.
class ColumnGrid::FooterView : public QTableView {
 public:
  explicit FooterView(ColumnGrid* grid) : QTableView(grid), m_grid(grid) {}

 protected:
  // The base class paints the scrolled cells first; then the frozen strip at the left is wiped and
  // its cells are painted over it. Nothing more is needed while the view is not scrolled, as the
  // cells then stand in their place anyway.
  void paintEvent(QPaintEvent* event) override {
    QTableView::paintEvent(event);
    const int offset = horizontalOffset();
    const int width = m_grid->frozenWidth();
    if (m_grid->m_frozenCols <= 0 || offset <= 0 || width <= 0) return;
    QPainter painter(viewport());
    const QRect area(0, 0, width, viewport()->height());
    painter.setClipRect(area & event->rect());
    painter.fillRect(area, viewport()->palette().color(viewport()->backgroundRole()));
    const QHeaderView* header = horizontalHeader();
    const int n = std::min(m_grid->m_frozenCols, int(header->count()));
    for (int r = 0; r < model()->rowCount(); ++r) {
      for (int v = 0; v < n; ++v) {
        const int logical = header->logicalIndex(v);
        if (header->isSectionHidden(logical)) continue;
        const QModelIndex index = model()->index(r, logical);
        QStyleOptionViewItem option;
        initViewItemOption(&option);
        // visualRect gives the scrolled place; adding the offset undoes the scroll. At offset 50
        // the first cell lies at -50 and is painted at 0.
        option.rect = visualRect(index).translated(offset, 0);
        itemDelegate()->paint(&painter, option, index);
      }
    }
    painter.setPen(QColor(0x9F, 0xB2, 0xCC));
    painter.drawLine(width - 1, 0, width - 1, viewport()->height());
  }

  void scrollContentsBy(int dx, int dy) override {
    QTableView::scrollContentsBy(dx, dy);
    // The base class shifts the pixels already drawn, the frozen cells among them, so the strip
    // must be painted again.
    if (dx != 0 && m_grid->m_frozenCols > 0) viewport()->update();
  }

 private:
  ColumnGrid* m_grid;
};

ColumnGrid::ColumnGrid(QWidget* parent) : QTableView(parent) {
  // Column 0 starts hidden, fixed and read-only. m_columns has to hold one entry per store column
  // before applyAllColumnsToViews reads it.
  m_columns.resize(1);
  m_columns[0].width = 0;
  m_columns[0].fixed = true;
  m_columns[0].readOnly = true;
  m_store.setListener(this);

  m_body = new ColumnGridBodyModel(this);
  m_footer = new ColumnGridFooterModel(this);
  m_header = new ColumnGridHeader(this);
  setHorizontalHeader(m_header);
  setModel(m_body);
  // What the next layout has to draw again (doItemsLayout).
  const auto rowsMoved = [this](const QModelIndex&, int first, int) {
    // The smallest row wins: inserts at 7 and then at 3 before the next layout leave 3, and
    // everything from there down is redrawn.
    if (m_rowsMovedFrom < 0 || first < m_rowsMovedFrom) m_rowsMovedFrom = first;
  };
  const auto layoutWhole = [this] { m_layoutWhole = true; };
  connect(m_body, &QAbstractItemModel::rowsInserted, this, rowsMoved);
  connect(m_body, &QAbstractItemModel::rowsRemoved, this, rowsMoved);
  connect(m_body, &QAbstractItemModel::layoutChanged, this, layoutWhole);
  connect(m_body, &QAbstractItemModel::modelReset, this, layoutWhole);
  connect(m_body, &QAbstractItemModel::columnsInserted, this, layoutWhole);
  connect(m_body, &QAbstractItemModel::columnsRemoved, this, layoutWhole);
  // Qt does not repaint rows whose cells change while a layout is pending
  // (the layout repaints the whole view): the short layout repaints them.
  connect(m_body, &QAbstractItemModel::dataChanged, this, [this](const QModelIndex& from, const QModelIndex& to) {
    if (m_rowsMovedFrom < 0) return;
    if (m_changedFirst < 0 || from.row() < m_changedFirst) m_changedFirst = from.row();
    m_changedLast = std::max(m_changedLast, to.row());
  });
  // The selection is the current row (or cell) and nothing else, whatever
  // the rows did around it (after the selection model has followed them).
  for (auto rows : {&QAbstractItemModel::rowsInserted, &QAbstractItemModel::rowsRemoved})
    connect(m_body, rows, this, [this] { keepSelectionOnCurrent(); });
  connect(m_body, &QAbstractItemModel::layoutChanged, this, [this] { keepSelectionOnCurrent(); });
  connect(m_body, &QAbstractItemModel::modelReset, this, [this] { keepSelectionOnCurrent(); });
  // Selecting inside keepSelectionOnCurrent raises this signal again; its early returns end the
  // round once the selection is right.
  connect(selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] { keepSelectionOnCurrent(); });
  m_delegate = new ColumnGridDelegate(this);
  setItemDelegate(m_delegate);

  setVerticalScrollBar(new TKeptScrollBar(Qt::Vertical, this));
  setHorizontalScrollBar(new TKeptScrollBar(Qt::Horizontal, this));
  // Qt lays both bars out again at every change of the vertical range, and
  // raising them there repaints them and what lies under them; each pushed
  // row changes that range. They are laid out again only when the vertical
  // bar is to be shown or hidden (updateGeometries moves the range).
  QScrollBar* vbar = verticalScrollBar();
  QObject::disconnect(vbar, SIGNAL(rangeChanged(int, int)), this, SLOT(_q_showOrHideScrollBars()));
  connect(
      vbar, &QScrollBar::rangeChanged, this,
      [this](int min, int max) {
        // A range above zero needs the bar, an empty one does not; nothing is done while the bar
        // already agrees. Otherwise the forgotten shape sends the next updateGeometries down its
        // full path, and setting the same margins again lays the bars out.
        if ((max > min) == verticalScrollBar()->isVisibleTo(this)) return;
        m_layoutShape.reset();
        setViewportMargins(viewportMargins());
      },
      Qt::QueuedConnection);
  verticalHeader()->hide();
  verticalHeader()->setMinimumSectionSize(1);
  verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  verticalHeader()->setDefaultSectionSize(m_rowHeight);
  setShowGrid(false);
  setWordWrap(false);
  setCornerButtonEnabled(false);
  setSelectionBehavior(QAbstractItemView::SelectRows);
  setSelectionMode(QAbstractItemView::SingleSelection);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
  setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
  verticalScrollBar()->setSingleStep(m_rowHeight);

  m_footerView = new FooterView(this);
  m_footerView->setObjectName(QStringLiteral("footer"));
  m_footerView->setModel(m_footer);
  m_footerView->setItemDelegate(m_delegate);
  m_footerView->horizontalHeader()->hide();
  m_footerView->horizontalHeader()->setMinimumSectionSize(0);
  m_footerView->horizontalHeader()->setDefaultSectionSize(64);
  m_footerView->verticalHeader()->hide();
  m_footerView->verticalHeader()->setMinimumSectionSize(1);
  m_footerView->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  m_footerView->verticalHeader()->setDefaultSectionSize(m_rowHeight);
  m_footerView->setShowGrid(false);
  m_footerView->setWordWrap(false);
  m_footerView->setFrameShape(QFrame::NoFrame);
  m_footerView->setSelectionMode(QAbstractItemView::NoSelection);
  m_footerView->setEditTriggers(QAbstractItemView::NoEditTriggers);
  m_footerView->setFocusPolicy(Qt::NoFocus);
  m_footerView->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
  m_footerView->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  m_footerView->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // Footer cells have no handlers of their own: eventFilter turns their mouse and tooltip events
  // into the grid's signals.
  m_footerView->viewport()->installEventFilter(this);
  m_footerView->hide();

  connect(m_header, &QHeaderView::sectionResized, this, &ColumnGrid::handleSectionResized);
  connect(m_header, &QHeaderView::sectionMoved, this, &ColumnGrid::handleSectionMoved);
  connect(m_header, &QHeaderView::sectionClicked, this, &ColumnGrid::handleHeaderClicked);
  connect(horizontalScrollBar(), &QScrollBar::valueChanged, m_footerView->horizontalScrollBar(),
          &QScrollBar::setValue);

  applyAllColumnsToViews();
}

// The store is a member and goes after this body, so it loses its listener first. The hint label
// is made without a parent and must be deleted by hand; it is null if no hint was shown.
ColumnGrid::~ColumnGrid() {
  m_store.setListener(nullptr);
  delete m_hintLabel;
}

// --- size -------------------------------------------------------------------

void ColumnGrid::setColCount(int count) {
  TFlagGuard guard(m_inProgramChange);  // a current cell moved off a removed column is no user choice
  m_store.setColCount(count);
}

void ColumnGrid::columnsAboutToBeInserted(int col, int count) {
  m_body->beginInsertColumns({}, col, col + count - 1);
  m_footer->beginInsertColumns({}, col, col + count - 1);
}

void ColumnGrid::columnsInserted(int col, int count) {
  // m_columns needs its new size before the end calls, as the views ask for the new columns as
  // soon as those signal. Widths and footer order follow once both headers have the sections.
  m_columns.resize(std::size_t(colCount()));
  m_body->endInsertColumns();
  m_footer->endInsertColumns();
  for (int c = col; c < col + count; ++c) applyColumnToViews(c);
  syncFooterOrder();
}

void ColumnGrid::columnsAboutToBeRemoved(int col, int count) {
  m_body->beginRemoveColumns({}, col, col + count - 1);
  m_footer->beginRemoveColumns({}, col, col + count - 1);
}

void ColumnGrid::columnsRemoved(int, int) {
  m_columns.resize(std::size_t(colCount()));
  m_body->endRemoveColumns();
  m_footer->endRemoveColumns();
  // A sort column that no longer exists is forgotten.
  if (m_sortColumn >= colCount()) m_sortColumn = -1;
}

void ColumnGrid::setRowCount(int count) {
  TFlagGuard guard(m_inProgramChange);  // a current cell moved off a removed row is no user choice
  m_store.setRowCount(count);
}

void ColumnGrid::rowsAboutToBeInserted(int row, int count) {
  // Grid rows become body rows by taking off the header rows, and the last row is inclusive: 3
  // rows at grid row 5 under one header row are body rows 4 to 6.
  m_body->beginInsertRows({}, row - headerRows(), row - headerRows() + count - 1);
}

void ColumnGrid::rowsInserted(int, int) { m_body->endInsertRows(); }

void ColumnGrid::rowsAboutToBeRemoved(int row, int count) {
  m_body->beginRemoveRows({}, row - headerRows(), row - headerRows() + count - 1);
}

void ColumnGrid::rowsRemoved(int, int) { m_body->endRemoveRows(); }

void ColumnGrid::rowsAboutToBeSorted() {
  // This signal and the one in rowsSorted bracket the store's reordering and belong together. The
  // second one also asks for a layout of the whole view and has the selection put back on the
  // current row.
  emit m_body->layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
}

void ColumnGrid::rowsSorted() { emit m_body->layoutChanged({}, QAbstractItemModel::VerticalSortHint); }

// Swaps the data rows and hands the old ones to the caller. The current cell is given up first, so
// no row is chosen afterwards; the guard keeps all of it from counting as a user's choice.
std::vector<ColumnGrid::TRow> ColumnGrid::replaceDataRows(std::vector<TRow> rows) {
  TFlagGuard guard(m_inProgramChange);
  clearCurrent();
  std::vector<TRow> old = m_store.replaceDataRows(std::move(rows));
  repaintGrid();
  return old;
}

void ColumnGrid::setFixedRows(int count) {
  TFlagGuard guard(m_inProgramChange);
  m_store.setFixedRows(count);
}

// The header view stands for grid row 0 and is shown only while there is a fixed row. The models
// are reset because the same grid row may now belong to another part of the grid.
void ColumnGrid::shapeChanged() {
  horizontalHeader()->setVisible(fixedRows() > 0);
  resetModels();
}

void ColumnGrid::setFixedFooters(int count) {
  // The count is compared after a negative one is taken as 0, so setFixedFooters(-1) on a grid
  // without footers does nothing.
  if (std::max(0, count) == fixedFooters()) return;
  TFlagGuard guard(m_inProgramChange);
  m_store.setFixedFooters(count);
  updateGeometries();
}

int ColumnGrid::defaultRowHeight() const { return m_rowHeight; }

// The body rows, the footer rows and the scroll step share this height, and updateGeometries sizes
// the footer from it, so they change together. Heights under 1 become 1.
void ColumnGrid::setDefaultRowHeight(int height) {
  m_rowHeight = std::max(1, height);
  verticalHeader()->setDefaultSectionSize(m_rowHeight);
  verticalScrollBar()->setSingleStep(m_rowHeight);
  m_footerView->verticalHeader()->setDefaultSectionSize(m_rowHeight);
  updateGeometries();
}

int ColumnGrid::headerHeight() const { return m_headerHeight; }

void ColumnGrid::setHeaderHeight(int height) {
  m_headerHeight = std::max(1, height);
  m_header->setFixedHeight(m_headerHeight);
  updateGeometries();
}

// --- columns ----------------------------------------------------------------

QString ColumnGrid::columnName(int col) const {
  return columnAt(col).name;
}

// Naming a column also sets whether it ticks: the box column ticks even when read-only, another
// one when it can be edited.
void ColumnGrid::setColumnName(int col, const QString& name) {
  TColumn& c = columnRef(col);
  c.name = name;
  c.ticks = name == QLatin1String(boxColumnName) || !c.readOnly;
}

int ColumnGrid::columnByName(const QString& name) const {
  for (int c = 0; c < colCount(); ++c)
    if (m_columns[c].name == name) return c;
  return -1;
}

int ColumnGrid::colWidth(int col) const {
  return columnAt(col).width;
}

void ColumnGrid::setColWidth(int col, int width) {
  columnRef(col).width = std::max(0, width);
  applyColumnToViews(col);
}

bool ColumnGrid::columnFixed(int col) const {
  return columnAt(col).fixed;
}

void ColumnGrid::setColumnFixed(int col, bool fixed) {
  columnRef(col).fixed = fixed;
  viewport()->update();
}

bool ColumnGrid::columnPlainText(int col) const { return columnAt(col).plainText; }

void ColumnGrid::setColumnPlainText(int col, bool plain) {
  columnRef(col).plainText = plain;
  viewport()->update();
}

QString ColumnGrid::columnButton(int col) const { return columnAt(col).button; }

void ColumnGrid::setColumnButton(int col, const QString& caption, const QSize& size) {
  TColumn& c = columnRef(col);
  c.button = caption;
  c.buttonSize = size;
  viewport()->update();
}

// Viewport rectangle of the column's button, empty for a cell that is not a data cell, has no
// button or is hidden. The button is cut to the cell and centred: 60 by 24 in a cell of 50 by 20
// becomes 50 by 20.
QRect ColumnGrid::buttonRect(int col, int row) const {
  if (col < 0 || col >= colCount() || !isDataRow(row)) return QRect();
  const TColumn& c = m_columns[col];
  if (c.button.isEmpty()) return QRect();
  const QRect cell = visualRect(indexOfCell(col, row));
  if (!cell.isValid()) return QRect();
  QRect box(QPoint(0, 0), c.buttonSize.boundedTo(cell.size()));
  box.moveCenter(cell.center());
  return box;
}

bool ColumnGrid::columnReadOnly(int col) const {
  return columnAt(col).readOnly;
}

// Overwrites the tick setting as well, also for the box column. A tick setting that differs from
// this has to be made afterwards with setColumnTicks.
void ColumnGrid::setColumnReadOnly(int col, bool readOnly) {
  TColumn& c = columnRef(col);
  c.readOnly = readOnly;
  c.ticks = !readOnly;
}

bool ColumnGrid::columnTicks(int col) const {
  return columnAt(col).ticks;
}

void ColumnGrid::setColumnTicks(int col, bool ticks) {
  columnRef(col).ticks = ticks;
}

QString ColumnGrid::columnHeader(int col) const {
  checkCell(col, 0);
  return m_store.header(col);
}

void ColumnGrid::setColumnHeader(int col, const QString& text) { m_store.setHeader(col, text); }

int ColumnGrid::headerAlignment(int col) const {
  return columnAt(col).headerAlignment;
}

void ColumnGrid::setHeaderAlignment(int col, int code) {
  columnRef(col).headerAlignment = validAlignment(code);
  headerChanged(col, col);
}

int ColumnGrid::columnAlignment(int col) const {
  return columnAt(col).alignment;
}

void ColumnGrid::setColumnAlignment(int col, int code) {
  columnRef(col).alignment = validAlignment(code);
  viewport()->update();
}

QColor ColumnGrid::columnFontColor(int col) const {
  return columnAt(col).fontColor;
}

void ColumnGrid::setColumnFontColor(int col, const QColor& color) {
  columnRef(col).fontColor = color;
  viewport()->update();
}

TSortStyle ColumnGrid::columnSortStyle(int col) const {
  return columnAt(col).sortStyle;
}

void ColumnGrid::setColumnSortStyle(int col, TSortStyle style) {
  columnRef(col).sortStyle = style;
}

TDisplayFormat ColumnGrid::columnDisplayFormat(int col) const { return columnAt(col).displayFormat; }

void ColumnGrid::setColumnDisplayFormat(int col, TDisplayFormat format) {
  columnRef(col).displayFormat = format;
  viewport()->update();
  m_footerView->viewport()->update();
}

void ColumnGrid::setHeaderFont(int col, const QFont& font, const QColor& color) {
  TColumn& c = columnRef(col);
  c.headerFont = font;
  c.hasHeaderFont = true;
  c.headerFontColor = color;
  headerChanged(col, col);
}

// Gives every column its own copy of the font, so a later change of the widget's font does not
// reach these headers until clearHeaderFont.
void ColumnGrid::resetHeaderFonts(const QFont& font, const QColor& color) {
  for (auto& c : m_columns) {
    c.headerFont = font;
    c.hasHeaderFont = true;
    c.headerFontColor = color;
  }
  headerChanged(0, colCount() - 1);
}

void ColumnGrid::clearHeaderFont(int col) {
  columnRef(col).hasHeaderFont = false;
  m_columns[col].headerFontColor = QColor();
  headerChanged(col, col);
}

QFont ColumnGrid::headerFont(int col) const {
  return columnAt(col).hasHeaderFont ? m_columns[col].headerFont : font();
}

QColor ColumnGrid::headerFontColor(int col) const {
  return columnAt(col).headerFontColor;
}

// Hiding also makes the column fixed, and that stays when setColWidth shows it again.
void ColumnGrid::hideGridColumn(int col) {
  columnRef(col).fixed = true;
  m_columns[col].width = 0;
  applyColumnToViews(col);
  emit columnHidden(col);
}

QList<int> ColumnGrid::visualColumnOrder() const {
  QList<int> order;
  order.reserve(colCount());
  for (int v = 0; v < colCount(); ++v) order.append(m_header->logicalIndex(v));
  return order;
}

// Columns are placed from left to right, so a move never disturbs those already placed: order 0,
// 2, 1 finds column 1 at place 2 and moves it to place 1. The guard keeps handleSectionMoved out
// of it; the footer is brought in line once at the end.
void ColumnGrid::resetColumnOrder() {
  TFlagGuard guard(m_inProgramChange);
  for (int c = 0; c < colCount(); ++c) {
    const int v = m_header->visualIndex(c);
    if (v != c) m_header->moveSection(v, c);
  }
  syncFooterOrder();
}

void ColumnGrid::applyColumnToViews(int col) {
  TFlagGuard guard(m_inProgramChange);
  const int w = m_columns[col].width;
  // Both headers get the same width, or the footer cells would no longer stand under their
  // columns. Width 0 becomes a hidden section, and the guard keeps handleSectionResized from
  // taking this for a user's drag.
  for (QHeaderView* h : {static_cast<QHeaderView*>(m_header), m_footerView->horizontalHeader()}) {
    if (w <= 0) {
      h->setSectionHidden(col, true);
    } else {
      h->setSectionHidden(col, false);
      h->resizeSection(col, w);
    }
  }
}

void ColumnGrid::applyAllColumnsToViews() {
  for (int c = 0; c < colCount(); ++c) applyColumnToViews(c);
}

void ColumnGrid::syncFooterOrder() {
  QHeaderView* f = m_footerView->horizontalHeader();
  // While columns are being inserted or removed the two headers can differ in length for a moment;
  // there is no common order to copy then.
  if (f->count() != m_header->count()) return;
  for (int v = 0; v < m_header->count(); ++v) {
    const int logical = m_header->logicalIndex(v);
    const int fv = f->visualIndex(logical);
    if (fv != v) f->moveSection(fv, v);
  }
}

void ColumnGrid::resetModels() {
  // A reset makes the headers build their sections anew, losing order and widths. The order is
  // read before it, the widths come back from m_columns and the sections are then moved to their
  // old places from left to right.
  const QList<int> order = visualColumnOrder();
  m_body->beginResetModel();
  m_footer->beginResetModel();
  m_body->endResetModel();
  m_footer->endResetModel();
  applyAllColumnsToViews();
  {
    TFlagGuard guard(m_inProgramChange);
    for (int v = 0; v < order.size() && v < colCount(); ++v) {
      const int from = m_header->visualIndex(order[v]);
      if (from >= 0 && from != v) m_header->moveSection(from, v);
    }
  }
  syncFooterOrder();
}

// A negative number forbids moving columns. With 2, the header lets any section be dragged, and
// handleSectionMoved puts back a move from or to places 0 and 1.
void ColumnGrid::setFirstMovableColumn(int first) {
  m_firstMovable = first;
  m_header->setSectionsMovable(first >= 0);
}

void ColumnGrid::handleSectionResized(int logical, int oldSize, int newSize) {
  if (m_inProgramChange || logical < 0 || logical >= colCount()) return;
  if (m_header->isSectionHidden(logical)) return;
  if (m_sizing == TColumnSizing::None || (m_sizing == TColumnSizing::NotFixed && m_columns[logical].fixed)) {
    // A size the grid does not allow goes back.
    TFlagGuard guard(m_inProgramChange);
    m_header->resizeSection(logical, oldSize);
    return;
  }
  // The width is stored and the footer resized before columnSized goes out, so a handler finds
  // both in their new state.
  m_columns[logical].width = newSize;
  {
    TFlagGuard guard(m_inProgramChange);
    m_footerView->horizontalHeader()->resizeSection(logical, newSize);
  }
  emit columnSized(logical, newSize);
}

void ColumnGrid::handleSectionMoved(int logical, int oldVisual, int newVisual) {
  if (m_inProgramChange) return;
  if (m_firstMovable < 0 || oldVisual < m_firstMovable || newVisual < m_firstMovable) {
    // A move the grid does not allow goes back.
    TFlagGuard guard(m_inProgramChange);
    m_header->moveSection(newVisual, oldVisual);
    return;
  }
  {
    // Column 0 stays first.
    TFlagGuard guard(m_inProgramChange);
    // With m_firstMovable 0 a column can land before column 0. Dragging column 2 to the front of
    // 0, 1, 2 gives 2, 0, 1; column 0 is moved back, giving 0, 2, 1, and columnMoved reports the
    // place read again, from 2 to 1.
    const int v0 = m_header->visualIndex(0);
    if (v0 != 0) m_header->moveSection(v0, 0);
  }
  syncFooterOrder();
  Q_UNUSED(newVisual);
  if (logical != 0) emit columnMoved(oldVisual, m_header->visualIndex(logical));
}

void ColumnGrid::handleHeaderClicked(int logical) {
  if (logical < 0 || logical >= colCount()) return;
  if (m_sortOnHeaderClick) {
    // A click on the column already sorted turns the direction; another column starts ascending.
    m_sortAscending = (m_sortColumn == logical) ? !m_sortAscending : true;
    m_sortColumn = logical;
    sortByKeys({TSortKey{logical, m_sortAscending, m_columns[logical].sortStyle}});
    m_header->viewport()->update();
  }
  // Comes after the sort, so a handler of clickCell sees the rows in their new order.
  if (fixedRows() > 0) emit clickCell(0, logical);
}

// --- cells ------------------------------------------------------------------

ColumnGrid::TColumn& ColumnGrid::columnRef(int col) {
  // Row 0 goes along merely because checkCell wants a cell; the column is what is checked before
  // m_columns is read.
  checkCell(col, 0);
  return m_columns[col];
}

const ColumnGrid::TColumn& ColumnGrid::columnAt(int col) const {
  checkCell(col, 0);
  return m_columns[col];
}

QString ColumnGrid::cells(int col, int row) const { return m_store.cells(col, row); }

QString ColumnGrid::displayText(int col, int row) const {
  // Header text is shown as stored. Other text gets its thousands format first, if it reads as a
  // number, and the display hook then receives that formatted text, for data rows but not for
  // footers.
  QString text = cells(col, row);
  if (row == 0 && fixedRows() > 0) return text;
  double value = 0;
  if (m_columns[col].displayFormat == TDisplayFormat::dfThousands && func_GridReadNumber(text, value))
    text = func_FloatToMoneyText(value);
  return m_displayText && isDataRow(row) ? m_displayText(col, row, text) : text;
}

void ColumnGrid::setCells(int col, int row, const QString& text) { m_store.setCells(col, row, text); }

void ColumnGrid::clearRows(int row, int count) { clearRect(0, row, colCount() - 1, row + count - 1); }

void ColumnGrid::clearNormalCells() {
  // Without data rows the range would end before it starts.
  if (dataRowCount() > 0) clearRect(0, fixedRows(), colCount() - 1, footerStart() - 1);
}

void ColumnGrid::cellChanged(int col, int row) {
  // The colour and display hooks read the row's other cells too: the whole
  // row is drawn again (Qt would draw the one cell).
  if (isFooterRow(row)) {
    const QModelIndex i = m_footer->index(row - footerStart(), col);
    emit m_footer->dataChanged(i, i);
    const QRect r = m_footerView->visualRect(i);
    m_footerView->viewport()->update(QRect(0, r.top(), m_footerView->viewport()->width(), r.height()));
  } else {
    const QModelIndex i = m_body->index(row - headerRows(), col);
    emit m_body->dataChanged(i, i);
    if (isVisible()) {
      const int y = rowViewportPosition(i.row());
      viewport()->update(QRect(0, y, viewport()->width(), rowHeight(i.row())));
    }
  }
}

// Splits a range of grid rows among the three parts. With one header row, footerStart() 10 and 11
// rows, the range 0 to 10 redraws the header and signals body rows 0 to 8 and footer row 0.
void ColumnGrid::rowsChanged(int first, int last) {
  const int lastCol = colCount() - 1;
  if (first == 0 && fixedRows() > 0) headerChanged(0, lastCol);
  const int bodyFirst = std::max(first, headerRows());
  const int bodyLast = std::min(last, footerStart() - 1);
  if (bodyFirst <= bodyLast)
    emit m_body->dataChanged(m_body->index(bodyFirst - headerRows(), 0),
                             m_body->index(bodyLast - headerRows(), lastCol));
  const int footFirst = std::max(first, footerStart());
  const int footLast = std::min(last, rowCount() - 1);
  if (footFirst <= footLast)
    emit m_footer->dataChanged(m_footer->index(footFirst - footerStart(), 0),
                               m_footer->index(footLast - footerStart(), lastCol));
}

void ColumnGrid::headerChanged(int first, int last) {
  emit m_body->headerDataChanged(Qt::Horizontal, first, last);
  m_header->viewport()->update();
}

// --- rows -------------------------------------------------------------------

void ColumnGrid::addRow() { setRowCount(rowCount() + 1); }

void ColumnGrid::insertRows(int row, int count) {
  TFlagGuard guard(m_inProgramChange);
  m_store.insertRows(row, count);
}

void ColumnGrid::removeRows(int row, int count) {
  TFlagGuard guard(m_inProgramChange);
  m_store.removeRows(row, count);
}

void ColumnGrid::moveRow(int from, int to) { m_store.moveRow(from, to); }

// --- check boxes ------------------------------------------------------------

void ColumnGrid::addCheckBox(int col, int row, bool state) { m_store.addCheckBox(col, row, state); }

void ColumnGrid::removeCheckBox(int col, int row) { m_store.removeCheckBox(col, row); }

void ColumnGrid::setCheckBoxState(int col, int row, bool state) { m_store.setCheckBoxState(col, row, state); }

void ColumnGrid::setAllCheckBoxes(int col, bool state) { m_store.setAllCheckBoxes(col, state); }

// The path of a click or the space key: the signal carries the new state. Code that calls
// setCheckBoxState itself raises no checkBoxClick here.
void ColumnGrid::toggleCheckBox(int col, int row) {
  const bool state = !checkBoxState(col, row);
  setCheckBoxState(col, row, state);
  emit checkBoxClick(col, row, state);
}

void ColumnGrid::clickHeaderCheckBox(int col) {
  const bool state = !checkBoxState(col, 0);
  setCheckBoxState(col, 0, state);
  // The rows are set before the signal, so its handler finds them in their final state.
  if (m_headerSelectsAll) setAllCheckBoxes(col, state);
  emit headerCheckBoxClick(col, state);
}

// --- look -------------------------------------------------------------------

void ColumnGrid::setImages(const QList<QPixmap>& images) {
  m_images = images;
  viewport()->update();
}

void ColumnGrid::setCellColorHandler(CellColorHandler handler) {
  m_cellColor = std::move(handler);
  viewport()->update();
}

void ColumnGrid::setColorsTo(int col, int row, const QColor& color) {
  // 0 is kept for no colour. The alpha is forced to full, so even a transparent black, whose value
  // is 0, is stored as 0xFF000000 and not mistaken for none.
  m_store.setColorsTo(col, row, color.isValid() ? color.rgba() | 0xFF000000u : 0);
}

QColor ColumnGrid::colorsTo(int col, int row) const {
  const quint32 argb = m_store.colorsTo(col, row);
  return argb == 0 ? QColor() : QColor::fromRgba(argb);
}

void ColumnGrid::setRowColorsTo(int row, const QColor& color) {
  checkCell(0, row);
  beginUpdate();
  for (int c = 0; c < colCount(); ++c) setColorsTo(c, row, color);
  endUpdate();
}

void ColumnGrid::setHintHandler(HintHandler handler) { m_hint = std::move(handler); }

void ColumnGrid::setHintColor(const QColor& color) { m_hintColor = color; }

void ColumnGrid::setShowSelection(bool on) {
  m_showSelection = on;
  viewport()->update();
}

void ColumnGrid::setDisplayTextHandler(DisplayTextHandler handler) {
  m_displayText = std::move(handler);
  repaintGrid();
}

void ColumnGrid::setEditing(bool on) {
  m_editing = on;
  setEditTriggers(on ? (QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                        QAbstractItemView::AnyKeyPressed)
                     : QAbstractItemView::NoEditTriggers);
}

void ColumnGrid::repaintRow(int row) {
  checkCell(0, row);
  if (updating()) {
    m_store.touchRows(row, row);
    return;
  }
  if (row == 0 && fixedRows() > 0) {
    m_header->viewport()->update();
  } else if (isFooterRow(row)) {
    m_footerView->viewport()->update();
  } else {
    const int y = rowViewportPosition(row - headerRows());
    viewport()->update(QRect(0, y, viewport()->width(), rowHeight(row - headerRows())));
  }
}

void ColumnGrid::repaintGrid() {
  viewport()->update();
  m_header->viewport()->update();
  m_footerView->viewport()->update();
}

// --- sorting ----------------------------------------------------------------

void ColumnGrid::sortByKeys(const QList<TSortKey>& keys) {
  TFlagGuard guard(m_inProgramChange);
  m_store.sortByKeys(keys);
}

// Sets just the column and direction the header goes by; the rows are not sorted. A column outside
// the grid counts as none, and the direction does not matter then.
void ColumnGrid::setSortColumn(int col, bool ascending) {
  col = col >= 0 && col < colCount() ? col : -1;
  if (col == m_sortColumn && (col < 0 || ascending == m_sortAscending)) return;
  m_sortColumn = col;
  m_sortAscending = ascending;
  m_header->viewport()->update();
}

// --- current cell -----------------------------------------------------------

QModelIndex ColumnGrid::indexOfCell(int col, int row) const {
  // Header and footer rows have no body index: such a cell gives an invalid one, which callers
  // must check.
  if (col < 0 || col >= colCount() || row < headerRows() || row >= footerStart()) return {};
  return m_body->index(row - headerRows(), col);
}

int ColumnGrid::currentRow() const {
  const QModelIndex i = currentIndex();
  return i.isValid() ? modelRowToGridRow(i.row()) : -1;
}

int ColumnGrid::currentCol() const {
  const QModelIndex i = currentIndex();
  return i.isValid() ? i.column() : -1;
}

void ColumnGrid::setCurrentCell(int col, int row) {
  const QModelIndex i = indexOfCell(col, row);
  // Row numbers under fixedRows() are refused even where the body model has them.
  if (!i.isValid() || row < fixedRows()) return;
  TFlagGuard guard(m_inProgramChange);
  setCurrentIndex(i);
  // Before the grid is shown its viewport has no real size yet: scrolling
  // now would leave it scrolled sideways, so it scrolls when shown.
  if (!isVisible()) {
    m_scrollOnShow = true;
    return;
  }
  scrollToCurrentCell();
}

void ColumnGrid::scrollToCurrentCell() {
  const QModelIndex i = currentIndex();
  if (!i.isValid()) return;
  int visibleCol = i.column();
  // The view does not scroll to a cell in a hidden column, so the first visible column in display
  // order lends its place to bring the row into view.
  if (isColumnHidden(visibleCol)) {
    visibleCol = -1;
    for (int v = 0; v < colCount(); ++v) {
      const int logical = m_header->logicalIndex(v);
      if (!isColumnHidden(logical)) {
        visibleCol = logical;
        break;
      }
    }
  }
  if (visibleCol >= 0) scrollTo(m_body->index(i.row(), visibleCol));
}

void ColumnGrid::showEvent(QShowEvent* event) {
  QTableView::showEvent(event);
  if (!m_scrollOnShow) return;
  m_scrollOnShow = false;
  horizontalScrollBar()->setValue(0);
  scrollToCurrentCell();
}

void ColumnGrid::clearCurrent() {
  TFlagGuard guard(m_inProgramChange);
  if (QItemSelectionModel* model = selectionModel()) {
    model->clearSelection();
    model->clearCurrentIndex();
  }
}

void ColumnGrid::setCurrentRow(int row) {
  const int col = currentCol();
  setCurrentCell(col >= 0 ? col : 0, row);
}

bool ColumnGrid::cellAt(const QPoint& viewportPos, int& col, int& row) const {
  const QModelIndex i = indexAt(viewportPos);
  if (!i.isValid()) {
    col = row = -1;
    return false;
  }
  col = i.column();
  row = modelRowToGridRow(i.row());
  return true;
}

void ColumnGrid::focusInEvent(QFocusEvent* event) {
  // Qt makes the first cell current when a grid without one takes the
  // focus; no row is chosen until the user or the program chooses one.
  const bool none = !currentIndex().isValid();
  QTableView::focusInEvent(event);
  if (none && currentIndex().isValid()) clearCurrent();
}

void ColumnGrid::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
  QTableView::currentChanged(current, previous);
  // The selection is put right before selectCell goes out, so its handler finds the new row
  // selected.
  keepSelectionOnCurrent();
  if (!m_inProgramChange && current.isValid())
    emit selectCell(current.column(), modelRowToGridRow(current.row()));
}

// --- geometry ---------------------------------------------------------------

void ColumnGrid::keepSelectionOnCurrent() {
  QItemSelectionModel* model = selectionModel();
  if (!model) return;
  const QModelIndex current = model->currentIndex();
  if (!current.isValid()) {
    if (model->hasSelection()) model->clearSelection();
    return;
  }
  // The current row, or the current cell where the grid marks its cell.
  if (selectionBehavior() != SelectRows) {
    const QModelIndexList cells = model->selectedIndexes();
    if (cells.size() == 1 && cells.first() == current) return;
    model->select(current, QItemSelectionModel::ClearAndSelect);
    return;
  }
  const QModelIndexList rows = model->selectedRows();
  if (rows.size() == 1 && rows.first().row() == current.row()) return;
  model->select(current, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

void ColumnGrid::doItemsLayout() {
  // The notes are taken and cleared before the layout runs, so changes that arrive during it count
  // for the next one.
  const int from = std::exchange(m_rowsMovedFrom, -1);
  const bool whole = std::exchange(m_layoutWhole, false);
  const int changedFirst = std::exchange(m_changedFirst, -1);
  const int changedLast = std::exchange(m_changedLast, -1);
  QWidget* view = viewport();
  // With updates already switched off the short way is not taken: it would switch them on again at
  // its end.
  if (whole || from < 0 || !view->updatesEnabled()) {
    QTableView::doItemsLayout();
    return;
  }
  // Rows were only inserted or removed: the rows above the first of them
  // kept their place and their pixels, so only the rows from it down are
  // drawn again (a board's pushed row far below the view draws nothing).
  const int x = horizontalOffset();
  const int y = verticalOffset();
  // The attribute is set directly because setUpdatesEnabled(true) would itself repaint the whole
  // view, which is what this path avoids.
  view->setAttribute(Qt::WA_UpdatesDisabled, true);
  QTableView::doItemsLayout();
  view->setAttribute(Qt::WA_UpdatesDisabled, false);
  // A scrolled view has moved all its pixels, the rows above included.
  if (x != horizontalOffset() || y != verticalOffset()) {
    view->update();
    return;
  }
  const int rows = m_body->rowCount();
  // Where redrawing starts. If the last rows went, it is the bottom edge of the last row left: ten
  // rows of 20 without rows 8 and 9 start at 160. A row above the view gives 0.
  int top = 0;
  if (from < rows)
    top = rowViewportPosition(from);
  else if (rows > 0)
    top = rowViewportPosition(rows - 1) + rowHeight(rows - 1);
  top = std::max(0, top);
  if (top < view->height()) view->update(QRect(0, top, view->width(), view->height() - top));
  // Rows above the first that moved whose cells changed meanwhile (a row
  // that moved since is below it, drawn above).
  const int last = std::min(changedLast, std::min(from, rows) - 1);
  // With rows moved from 5 on and cells changed in rows 2 to 8, rows 2 to 4 are drawn here.
  if (changedFirst >= 0 && changedFirst <= last) {
    const int y = rowViewportPosition(changedFirst);
    const int bottom = rowViewportPosition(last) + rowHeight(last);
    if (bottom > 0 && y < view->height()) view->update(QRect(0, y, view->width(), bottom - y));
  }
}

bool ColumnGrid::event(QEvent* event) {
  // A new font or style lays every row out anew.
  if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange) m_layoutWhole = true;
  return QTableView::event(event);
}

// What the places of header, viewport, bars and footer depend on. updateGeometries compares it
// with the one noted after Qt's last full update; if they are equal and the bar stays needed, just
// the range is moved.
ColumnGrid::TLayoutShape ColumnGrid::layoutShape() const {
  TLayoutShape shape;
  shape.size = size();
  shape.margins = viewportMargins();
  shape.headerHeight = horizontalHeader()->height();
  shape.headerLength = horizontalHeader()->length();
  shape.footers = fixedFooters();
  shape.headerHidden = horizontalHeader()->isHidden();
  shape.horizontalBar = horizontalScrollBar()->isVisibleTo(this);
  shape.verticalBar = verticalScrollBar()->isVisibleTo(this);
  return shape;
}

void ColumnGrid::updateGeometries() {
  const int fh = fixedFooters() * m_rowHeight;
  const TLayoutShape shape = layoutShape();
  // Rows inserted or removed in a grid that still needs its vertical bar
  // only move the bar's range. Qt's own update sets the viewport margins
  // again, which lays the scroll bars out and raises them: each raise
  // repaints the bars, the frame and what lies under them.
  const bool rowsOnly = m_layoutShape && *m_layoutShape == shape && shape.verticalBar &&
                        verticalScrollMode() == ScrollPerPixel && isLeftToRight() &&
                        verticalHeader()->length() + fh > viewport()->height();
  // Qt's own range leaves out the footer rows: rows that fit the view but
  // not above the footer would lose their scroll at every layout.
  const int keepY = verticalScrollBar()->value();
  if (rowsOnly) {
    // The range the footer rows leave (set below again, then unchanged).
    const int shown = m_footerView && fh > 0 ? fh : 0;
    QScrollBar* vb = verticalScrollBar();
    // The footer covers the bottom of the viewport, so its height is added to the range: 600 of
    // rows, a footer of 20 and a viewport of 200 end at 420, with a page of 180.
    vb->setRange(0, std::max(0, verticalHeader()->length() + shown - viewport()->height()));
    vb->setPageStep(std::max(1, viewport()->height() - shown));
    // Goes past QTableView's version, the one that sets the margins again.
    QAbstractItemView::updateGeometries();
  } else {
    QTableView::updateGeometries();
    // Read again after the update, which may itself have shown a bar or changed the margins.
    m_layoutShape = layoutShape();
  }
  // Qt can call this from the constructor, before the footer view is made.
  if (!m_footerView) return;
  if (fh <= 0) {
    m_footerView->hide();
    return;
  }
  const QRect vg = viewport()->geometry();
  // The footer lies over the last fh pixels of the viewport: top 24 and height 200 end at 223, so
  // a footer of 20 starts at 204.
  m_footerView->setGeometry(vg.left(), vg.bottom() + 1 - fh, vg.width(), fh);
  m_footerView->show();
  m_footerView->raise();
  QScrollBar* vb = verticalScrollBar();
  const int content = verticalHeader()->length();
  vb->setRange(0, std::max(0, content + fh - vg.height()));
  vb->setPageStep(std::max(1, vg.height() - fh));
  // Qt's range without the footer may have cut the value; it goes back after the wider range is
  // set.
  if (vb->value() != keepY) vb->setValue(keepY);
  m_footerView->horizontalScrollBar()->setValue(horizontalScrollBar()->value());
}

void ColumnGrid::scrollTo(const QModelIndex& index, ScrollHint hint) {
  QScrollBar* hb = horizontalScrollBar();
  // Read before the base class scrolls, so that a frozen column can undo a sideways move.
  const int keepX = hb->value();
  QTableView::scrollTo(index, hint);
  if (m_frozenCols > 0 && index.isValid()) {
    // A frozen cell is always in view sideways; another one must not end
    // up under the frozen columns.
    if (isFrozenColumn(index.column())) {
      hb->setValue(keepX);
    } else {
      const int left = visualRect(index).left();
      const int frozen = frozenWidth();
      // With 120 of frozen columns and a cell that begins at 80, the bar goes back by 40 and the
      // cell begins at 120.
      if (left < frozen) hb->setValue(hb->value() - (frozen - left));
    }
  }
  if (fixedFooters() <= 0 || !index.isValid()) return;
  // The footer hides the rows below this line. At limit 180 a cell ending at 185 scrolls by 6 and
  // ends at 179, the last free pixel.
  const int limit = viewport()->height() - fixedFooters() * m_rowHeight;
  const QRect r = visualRect(index);
  if (r.isValid() && r.bottom() >= limit)
    verticalScrollBar()->setValue(verticalScrollBar()->value() + r.bottom() + 1 - limit);
}

// --- user input -------------------------------------------------------------

void ColumnGrid::emitClick(Qt::MouseButton button, int col, int row) {
  if (button != Qt::LeftButton || col < 0 || row < 0) return;
  // Toggles first, so a clickCell handler reads the new tick. clickCell and dblClickCell pass the
  // row first, whereas checkBoxClick, buttonClick and selectCell pass the column first.
  if (flagOf(col, row) & 1 && m_columns[col].ticks) toggleCheckBox(col, row);
  emit clickCell(row, col);
}

void ColumnGrid::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton && clickNodeButton(event->position().toPoint())) {
    // Forgetting the pressed cell keeps the coming release from counting as a click on the row.
    m_pressCol = m_pressRow = -1;
    event->accept();
    return;
  }
  int col = -1, row = -1;
  cellAt(event->position().toPoint(), col, row);
  // Kept before the base handler runs, as that may change the current cell and run handlers of the
  // program.
  m_pressCol = col;
  m_pressRow = row;
  QTableView::mousePressEvent(event);
  emit mouseDown(event->button(), col, row, event->globalPosition().toPoint());
}

void ColumnGrid::mouseReleaseEvent(QMouseEvent* event) {
  QTableView::mouseReleaseEvent(event);
  int col = -1, row = -1;
  const QPoint pos = event->position().toPoint();
  // A click is a press and a release in the same cell; dragging off and letting go elsewhere
  // raises none. buttonClick comes after clickCell and needs the release inside the button.
  if (cellAt(pos, col, row) && col == m_pressCol && row == m_pressRow) {
    emitClick(event->button(), col, row);
    if (event->button() == Qt::LeftButton && buttonRect(col, row).contains(pos)) emit buttonClick(col, row);
  }
  m_pressCol = m_pressRow = -1;
}

void ColumnGrid::mouseDoubleClickEvent(QMouseEvent* event) {
  // The second click on a node button turns the node again; it is no double click on the row.
  if (event->button() == Qt::LeftButton && clickNodeButton(event->position().toPoint())) {
    event->accept();
    return;
  }
  QTableView::mouseDoubleClickEvent(event);
  int col = -1, row = -1;
  if (event->button() == Qt::LeftButton && cellAt(event->position().toPoint(), col, row))
    emit dblClickCell(row, col);
}

// Keys go to the editing first; what it takes ends here. Space then ticks the current cell without
// raising clickCell, and other keys move on to the view.
void ColumnGrid::keyPressEvent(QKeyEvent* event) {
  if (editKey(event)) {
    event->accept();
    return;
  }
  if (event->key() == Qt::Key_Space && event->modifiers() == Qt::NoModifier) {
    const int col = currentCol();
    const int row = currentRow();
    if (col >= 0 && row >= 0 && (flagOf(col, row) & 1) && m_columns[col].ticks) {
      toggleCheckBox(col, row);
      event->accept();
      return;
    }
  }
  QTableView::keyPressEvent(event);
}

void ColumnGrid::showHint(const QPoint& globalPos, int col, int row) {
  QString text;
  if (m_hint && col >= 0 && row >= 0) {
    try {
      text = m_hint(col, row);
    } catch (...) {
      text.clear();
    }
  }
  // A cell cut short shows its whole text.
  if (text.isEmpty() && m_delegate->textCut(col, row)) text = displayText(col, row);
  if (text.isEmpty()) {
    if (m_hintLabel) m_hintLabel->hide();
    return;
  }
  if (!m_hintLabel) m_hintLabel = new ColumnGridHint();
  m_hintLabel->showHint(globalPos, text, m_hintColor);
}

bool ColumnGrid::viewportEvent(QEvent* event) {
  if (event->type() == QEvent::ToolTip) {
    auto* help = static_cast<QHelpEvent*>(event);
    int col = -1, row = -1;
    cellAt(help->pos(), col, row);
    showHint(help->globalPos(), col, row);
    // Answered even without a hint, so Qt shows no tooltip of its own.
    return true;
  }
  if (event->type() == QEvent::Leave && m_hintLabel) m_hintLabel->hide();
  return QTableView::viewportEvent(event);
}

bool ColumnGrid::eventFilter(QObject* watched, QEvent* event) {
  // Gives footer cells the clicks, double clicks and hints of body cells, with rows in grid
  // numbering. Handled events return true and do not reach the footer view. The pressed cell is
  // kept in the same fields as for the body.
  if (m_footerView && watched == m_footerView->viewport()) {
    auto footerCell = [&](const QPoint& pos, int& col, int& row) {
      const QModelIndex i = m_footerView->indexAt(pos);
      col = i.isValid() ? i.column() : -1;
      row = i.isValid() ? m_footer->gridRow(i.row()) : -1;
      return i.isValid();
    };
    int col = -1, row = -1;
    switch (event->type()) {
      case QEvent::MouseButtonPress: {
        auto* me = static_cast<QMouseEvent*>(event);
        footerCell(me->position().toPoint(), col, row);
        m_pressCol = col;
        m_pressRow = row;
        emit mouseDown(me->button(), col, row, me->globalPosition().toPoint());
        return true;
      }
      case QEvent::MouseButtonRelease: {
        auto* me = static_cast<QMouseEvent*>(event);
        if (footerCell(me->position().toPoint(), col, row) && col == m_pressCol && row == m_pressRow)
          emitClick(me->button(), col, row);
        m_pressCol = m_pressRow = -1;
        return true;
      }
      case QEvent::MouseButtonDblClick: {
        auto* me = static_cast<QMouseEvent*>(event);
        if (me->button() == Qt::LeftButton && footerCell(me->position().toPoint(), col, row))
          emit dblClickCell(row, col);
        return true;
      }
      case QEvent::ToolTip: {
        auto* help = static_cast<QHelpEvent*>(event);
        footerCell(help->pos(), col, row);
        showHint(help->globalPos(), col, row);
        return true;
      }
      default: break;
    }
  }
  return QTableView::eventFilter(watched, event);
}

// --- nodes ------------------------------------------------------------------

namespace {

constexpr int kNodeIndent = 14;
constexpr int kNodeBox = 9;

}  // namespace

bool ColumnGrid::addNode(int row, int span) { return m_store.addNode(row, span); }

void ColumnGrid::removeAllNodes() { m_store.removeAllNodes(); }

void ColumnGrid::setNodeColumn(int col) {
  m_nodeColumn = col;
  viewport()->update();
}

void ColumnGrid::setNodeColor(const QColor& color) {
  m_nodeColor = color;
  viewport()->update();
}

void ColumnGrid::nodesChanged() { applyNodeRows(); }

void ColumnGrid::applyNodeRows() {
  // Indexed by grid row. A row's state is set only where it differs, as each setRowHidden has the
  // view lay out again.
  const std::vector<char> hide = m_store.hiddenRows();
  for (int r = fixedRows(); r < footerStart(); ++r) {
    const int modelRow = r - headerRows();
    if (isRowHidden(modelRow) != bool(hide[std::size_t(r)])) setRowHidden(modelRow, hide[std::size_t(r)]);
  }
  // A current row that went out of sight moves to the head of its collapsed node.
  const int current = currentRow();
  if (const int head = current >= 0 ? m_store.collapsedHead(current) : -1; head >= 0) {
    TFlagGuard guard(m_inProgramChange);
    setCurrentIndex(m_body->index(head - headerRows(), std::max(0, currentCol())));
  }
  viewport()->update();
}

// A node at depth 2 in a cell at left 100 and 20 high has its button at 100 + 4 + 28 = 132, 5
// below the top.
QRect ColumnGrid::nodeButtonRect(const QRect& cell, int depth) {
  return QRect(cell.left() + 4 + depth * kNodeIndent, cell.top() + (cell.height() - kNodeBox) / 2, kNodeBox, kNodeBox);
}

bool ColumnGrid::clickNodeButton(const QPoint& viewportPos) {
  if (nodeCount() == 0) return false;
  int col = -1, row = -1;
  if (!cellAt(viewportPos, col, row) || col != m_nodeColumn || !isDataRow(row)) return false;
  const QRect cell = visualRect(indexOfCell(col, row));
  // One row can head several nodes, told apart by their span, each with its own button at its
  // depth. The target reaches 2 pixels beyond the box on each side, so it is 13 by 13.
  for (const auto& [span, depth] : m_store.nodeButtons(row)) {
    if (!nodeButtonRect(cell, depth).adjusted(-2, -2, 2, 2).contains(viewportPos)) continue;
    const bool expanded = !nodeExpanded(row, span);
    setNodeExpanded(row, expanded, span);
    emit nodeClick(row, expanded);
    return true;
  }
  return false;
}

// --- frozen columns ---------------------------------------------------------

void ColumnGrid::setFrozenCols(int count) {
  m_frozenCols = std::max(0, count);
  viewport()->update();
  m_header->viewport()->update();
}

// Frozen goes by the place on screen, not by the column number: a column dragged into the first
// places becomes frozen.
bool ColumnGrid::isFrozenColumn(int logical) const {
  if (m_frozenCols <= 0) return false;
  const int v = m_header->visualIndex(logical);
  return v >= 0 && v < m_frozenCols;
}

int ColumnGrid::frozenWidth() const {
  int width = 0;
  const int n = std::min(m_frozenCols, colCount());
  for (int v = 0; v < n; ++v) {
    const int logical = m_header->logicalIndex(v);
    if (!m_header->isSectionHidden(logical)) width += m_header->sectionSize(logical);
  }
  return width;
}

// True only while the grid is scrolled sideways. Unscrolled, the frozen cells stand where Qt puts
// them and its own lookups serve.
bool ColumnGrid::inFrozenArea(int x) const {
  return m_frozenCols > 0 && horizontalOffset() > 0 && x >= 0 && x < frozenWidth();
}

int ColumnGrid::frozenColumnAt(int x) const {
  if (!inFrozenArea(x)) return -1;
  const int n = std::min(m_frozenCols, colCount());
  for (int v = 0; v < n; ++v) {
    const int logical = m_header->logicalIndex(v);
    if (m_header->isSectionHidden(logical)) continue;
    // sectionPosition does not count the scroll, and frozen cells are drawn unscrolled, so it
    // compares directly with the viewport x.
    const int left = m_header->sectionPosition(logical);
    if (x >= left && x < left + m_header->sectionSize(logical)) return logical;
  }
  return -1;
}

int ColumnGrid::sectionViewportX(int logical) const {
  if (horizontalOffset() > 0 && isFrozenColumn(logical)) return m_header->sectionPosition(logical);
  return m_header->sectionViewportPosition(logical);
}

QModelIndex ColumnGrid::indexAt(const QPoint& pos) const {
  // Over the frozen strip Qt's lookup would name the cell scrolled beneath it; the drawn column is
  // looked up instead.
  if (inFrozenArea(pos.x())) {
    const int col = frozenColumnAt(pos.x());
    const int row = rowAt(pos.y());
    if (col < 0 || row < 0) return {};
    return m_body->index(row, col);
  }
  return QTableView::indexAt(pos);
}

QRect ColumnGrid::visualRect(const QModelIndex& index) const {
  QRect r = QTableView::visualRect(index);
  // Adding the offset undoes the scroll: a frozen cell that Qt puts at -50 with offset 50 lies at
  // 0.
  if (index.isValid() && horizontalOffset() > 0 && isFrozenColumn(index.column())) r.translate(horizontalOffset(), 0);
  return r;
}

void ColumnGrid::scrollContentsBy(int dx, int dy) {
  QTableView::scrollContentsBy(dx, dy);
  if (dx == 0) return;
  // The frozen columns were moved with the rest: they are drawn again in their place.
  if (m_frozenCols > 0) viewport()->update();
  // The header row is drawn whole: pixels it moved sideways were at times
  // left from an earlier offset at its left edge.
  m_header->viewport()->update();
}

// Everything is painted scrolled first, then the strip of frozen columns is wiped and drawn on
// top. Its cells use the same delegate, so they look like the rest.
void ColumnGrid::paintEvent(QPaintEvent* event) {
  QTableView::paintEvent(event);
  if (m_frozenCols <= 0 || horizontalOffset() <= 0) return;
  const int width = frozenWidth();
  if (width <= 0) return;
  QPainter painter(viewport());
  const QRect area(0, 0, width, viewport()->height());
  painter.setClipRect(area & event->rect());
  painter.fillRect(area, viewport()->palette().color(viewport()->backgroundRole()));
  int top = rowAt(0);
  int bottom = rowAt(viewport()->height() - 1);
  // No row at the bottom edge means the rows end above it. rowAt(0) gives -1 in an empty grid, and
  // then just the background and the line are drawn.
  if (bottom < 0) bottom = m_body->rowCount() - 1;
  if (top >= 0) {
    const int n = std::min(m_frozenCols, colCount());
    for (int r = top; r <= bottom; ++r) {
      if (isRowHidden(r)) continue;
      for (int v = 0; v < n; ++v) {
        const int logical = m_header->logicalIndex(v);
        if (m_header->isSectionHidden(logical)) continue;
        const QModelIndex index = m_body->index(r, logical);
        QStyleOptionViewItem option;
        initViewItemOption(&option);
        option.rect = visualRect(index);
        // A fresh option knows nothing of the cell's selection, so it is added here; without it a
        // selected row would look unselected in the frozen columns.
        if (selectionModel() && selectionModel()->isSelected(index)) option.state |= QStyle::State_Selected;
        m_delegate->paint(&painter, option, index);
      }
    }
  }
  painter.setPen(QColor(0x9F, 0xB2, 0xCC));
  painter.drawLine(width - 1, 0, width - 1, viewport()->height());
}
