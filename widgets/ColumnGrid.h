#pragma once
// The column grid of every list window: a view of the ColumnGridStore it
// owns (cells, rows, key index, sort, nodes, sums), whose calls it forwards,
// drawing again what the store tells it changed. Named columns built from stored
// layouts, text cells addressed as cells(col, row) with row 0 the header,
// fixed rows on top, footer rows that stay last and visible at the bottom,
// check-box cells, the small cell markup of ColumnGridHtml.h, per-cell colours
// and highlights, hints and a stable multi-key sort; collapsible nested
// nodes of rows and frozen columns on the left.
//
// Rows are numbered as on screen: 0 .. fixedRows()-1 are the fixed rows (row 0
// the header), then the data rows, then fixedFooters() footer rows. Columns are
// numbered by their logical index: a column the user drags elsewhere keeps its
// index, so column index records stay valid until the layout is stored and
// applied again (visualColumnOrder() gives the on-screen order).
//
// Nothing done from code (cells, rows, check boxes, current cell, widths) emits the
// user signals below; they answer only what the user did.

#include <QColor>
#include <QFont>
#include <QHash>
#include <QList>
#include <QMargins>
#include <QPixmap>
#include <QSize>
#include <QString>
#include <QAbstractItemDelegate>
#include <QTableView>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "core/BgrColor.h"
#include "gridstore/ColumnGridStore.h"

// Alignment codes of the stored layouts: "0" left, "1" right, "2" centre.
enum TAlignment { taLeftJustify = 0, taRightJustify = 1, taCenter = 2 };

// A colour value $00BBGGRR as a QColor.
inline QColor func_BgrColor(quint32 bgr) { return QColor::fromRgb(func_BgrToRgb(bgr)); }

// How a column shows its cells; the cells keep their texts.
enum class TDisplayFormat {
  dfText,       // as it is
  dfThousands   // a number rounded to a whole one with thousands separators; other texts as they are
};

// What the cell-colour handler may change while a cell is painted.
struct TCellColor {
  QColor background;
  QColor font;
  bool bold = false;
};

class ColumnGridBodyModel;
class ColumnGridFooterModel;
class ColumnGridDelegate;
class ColumnGridHeader;
class ColumnGridHint;

class ColumnGrid : public QTableView, private ColumnGridStore::Listener {
  Q_OBJECT

 public:
  using CellColorHandler = std::function<void(int col, int row, TCellColor& color)>;
  using HintHandler = std::function<QString(int col, int row)>;
  // What a data cell shows in place of its text as its column format shows
  // it (the cell keeps its text).
  using DisplayTextHandler = std::function<QString(int col, int row, const QString& text)>;

  explicit ColumnGrid(QWidget* parent = nullptr);
  ~ColumnGrid() override;

  // --- size -------------------------------------------------------------
  int colCount() const { return m_store.colCount(); }
  void setColCount(int count);  // new columns: no name, width 64, not fixed, read-only, plain text
  int rowCount() const { return m_store.rowCount(); }
  // Data rows are added or removed above the footer rows; footer rows keep their cells.
  void setRowCount(int count);
  int fixedRows() const { return m_store.fixedRows(); }
  void setFixedRows(int count);
  int fixedFooters() const { return m_store.fixedFooters(); }
  void setFixedFooters(int count);
  int firstDataRow() const { return fixedRows(); }
  int dataRowCount() const { return m_store.dataRowCount(); }  // rows between the fixed rows and the footer rows
  bool isDataRow(int row) const { return m_store.isDataRow(row); }
  bool isFooterRow(int row) const { return m_store.isFooterRow(row); }

  int defaultRowHeight() const;
  void setDefaultRowHeight(int height);
  int headerHeight() const;
  void setHeaderHeight(int height);

  int tag() const { return m_tag; }
  void setTag(int tag) { m_tag = tag; }

  // --- columns ----------------------------------------------------------
  QString columnName(int col) const;
  void setColumnName(int col, const QString& name);  // "checkbox" also opens the column's boxes
  static constexpr const char* boxColumnName = "checkbox";
  int columnByName(const QString& name) const;  // the first column of that name, -1 when none
  int colWidth(int col) const;                   // 0: hidden
  void setColWidth(int col, int width);
  bool columnFixed(int col) const;
  void setColumnFixed(int col, bool fixed);
  bool columnReadOnly(int col) const;
  // A read-only column takes neither typing nor ticks; a writable one both.
  void setColumnReadOnly(int col, bool readOnly);
  // Whether the user's click and Space toggle the column's check boxes. A
  // column named "checkbox" (the select or remove box of every list) takes
  // them as soon as it is named, read-only for typing or not; read-only set
  // afterwards takes them away again.
  bool columnTicks(int col) const;
  void setColumnTicks(int col, bool ticks);
  QString columnHeader(int col) const;
  void setColumnHeader(int col, const QString& text);
  int headerAlignment(int col) const;            // TAlignment code
  void setHeaderAlignment(int col, int code);
  int columnAlignment(int col) const;            // TAlignment code
  void setColumnAlignment(int col, int code);
  QColor columnFontColor(int col) const;         // invalid: the grid's text colour
  void setColumnFontColor(int col, const QColor& color);
  // A plain-text column (every column, until a window says otherwise) shows
  // its cells as they are, never as markup; only a column whose cells the
  // console writes as markup of ColumnGridHtml.h (marks, tags, a name escaped
  // into them) is set to markup, after its layout is applied.
  bool columnPlainText(int col) const;
  void setColumnPlainText(int col, bool plain);
  // A button column: each data cell shows a push button of that caption and
  // size, centred, in place of its text; a click on it emits buttonClick
  // (the click on the cell is still reported). An empty caption ends it.
  QString columnButton(int col) const;
  void setColumnButton(int col, const QString& caption, const QSize& size);
  // The button of a data cell of a button column, in viewport coordinates;
  // empty otherwise.
  QRect buttonRect(int col, int row) const;
  TSortStyle columnSortStyle(int col) const;
  void setColumnSortStyle(int col, TSortStyle style);
  TDisplayFormat columnDisplayFormat(int col) const;
  void setColumnDisplayFormat(int col, TDisplayFormat format);
  // Header font of one column; resetHeaderFonts gives every header the same.
  void setHeaderFont(int col, const QFont& font, const QColor& color);
  void resetHeaderFonts(const QFont& font, const QColor& color);
  void clearHeaderFont(int col);  // back to the grid's font and the window-text colour
  QFont headerFont(int col) const;
  QColor headerFontColor(int col) const;
  // The user's "hide this column" command: the column becomes fixed with width 0
  // and columnHidden is emitted.
  void hideGridColumn(int col);
  // Logical column indices in on-screen order (column 0 first).
  QList<int> visualColumnOrder() const;
  // Puts every column back at its own index on screen.
  void resetColumnOrder();

  // --- cells ------------------------------------------------------------
  // Both throw std::out_of_range for a column or row outside the grid. A
  // cell given the text it holds is not shown again.
  QString cells(int col, int row) const;
  void setCells(int col, int row, const QString& text);
  // What the cell shows: its text in the column's display format, then through
  // the grid's display-text hook on data rows.
  QString displayText(int col, int row) const;
  // Empties the cells of the rectangle: texts, check boxes and highlights.
  void clearRect(int col1, int row1, int col2, int row2) { m_store.clearRect(col1, row1, col2, row2); }
  void clearRows(int row, int count);
  // A value kept with a row and shown in no cell (ColumnGridStore::rowData).
  const QVariant& rowData(int row) const { return m_store.rowData(row); }
  void setRowData(int row, const QVariant& value) { m_store.setRowData(row, value); }
  // Empties every cell that is neither in a fixed row nor in a footer row.
  void clearNormalCells();
  // The first row from `fromRow` (default: the first data row) whose cell in
  // col equals text; -1 when none.
  int findRow(int col, const QString& text, int fromRow = -1) const { return m_store.findRow(col, text, fromRow); }
  // The grid keeps an index of one column's texts (the rows' keys, as order
  // numbers), so that findRow on that column finds a row without reading the
  // others; the index follows every change of its cells and of the rows.
  // -1 (the default) keeps none.
  void setIndexedColumn(int col) { m_store.setIndexedColumn(col); }
  int indexedColumn() const { return m_store.indexedColumn(); }
  // The sum of a column's cells over the data rows as numbers (a text that
  // is no number counts 0), for a footer row: kept exact by the store and
  // followed through each change (ColumnGridStore::columnSum).
  long double columnSum(int col) const { return m_store.columnSum(col); }

  // --- rows -------------------------------------------------------------
  void addRow();                        // one data row at the end, above the footer
  void insertRows(int row, int count);  // before `row`, kept between fixed and footer rows
  void removeRows(int row, int count);  // data rows only
  // Data row `from` moved to `to`, the rows between shifting by one; its
  // cells, check boxes and highlights go with it.
  void moveRow(int from, int to);

  // --- check boxes --------------------------------------------------------
  // Row 0 of a grid with fixed rows is the header: a check box there is the
  // header's select-all box.
  void addCheckBox(int col, int row, bool state);
  void removeCheckBox(int col, int row);
  bool hasCheckBox(int col, int row) const { return m_store.hasCheckBox(col, row); }
  bool checkBoxState(int col, int row) const { return m_store.checkBoxState(col, row); }  // false when the cell has none
  void setCheckBoxState(int col, int row, bool state);
  // Sets every data-row check box of the column (cells without one stay so).
  void setAllCheckBoxes(int col, bool state);
  // Whether a click on the header box also sets the column's boxes (default on).
  void setHeaderSelectsAll(bool on) { m_headerSelectsAll = on; }

  // --- look -------------------------------------------------------------
  void setImages(const QList<QPixmap>& images);
  const QList<QPixmap>& images() const { return m_images; }
  void setCellColorHandler(CellColorHandler handler);
  const CellColorHandler& cellColorHandler() const { return m_cellColor; }
  // The highlight (gradient end colour) of one cell; an invalid colour removes it.
  void setColorsTo(int col, int row, const QColor& color);
  QColor colorsTo(int col, int row) const;
  void setRowColorsTo(int row, const QColor& color);
  void setHintHandler(HintHandler handler);
  // The grid's display-text hook, after the column's display format, on data
  // rows; an empty handler leaves the formatted texts.
  void setDisplayTextHandler(DisplayTextHandler handler);
  const DisplayTextHandler& displayTextHandler() const { return m_displayText; }
  void setHintColor(const QColor& color);
  QColor hintColor() const { return m_hintColor; }
  void setShowSelection(bool on);
  bool showSelection() const { return m_showSelection; }
  void setEditing(bool on);  // user may type into cells of columns neither fixed nor read-only
  bool editing() const { return m_editing; }

  // --- in-cell editing (with setEditing on) ------------------------------
  // With the Enter walk on (default off), the current cell is marked rather
  // than its row, and Enter, in a cell or in its editor, moves to the next
  // editable cell of the row (shown, neither fixed nor read-only, no check
  // box), then to the first of the next row; Enter in the last one of the
  // last data row appends a data row, emits autoAddRow with it and moves into
  // it. Focus leaving the grid ends a pending edit, keeping what was typed.
  void setEnterWalk(bool on);
  bool enterWalk() const { return m_enterWalk; }
  // A numeric column edits with digits, one leading sign and one ".", right-aligned.
  bool columnNumeric(int col) const;
  void setColumnNumeric(int col, bool numeric);
  // Ends an open cell editor, keeping its text; false when none was open.
  bool finishEditing();
  bool cellEditorOpen() const { return state() == QAbstractItemView::EditingState; }
  // Whether Ctrl+Delete removes the current data row (default off);
  // rowDeleted follows with its former row number.
  void setUserRowDelete(bool on) { m_userRowDelete = on; }
  bool userRowDelete() const { return m_userRowDelete; }
  // The next editable cell after (col, row) in reading order; false at the end.
  bool nextEditableCell(int& col, int& row) const;
  void repaintRow(int row);
  void repaintGrid();

  // --- sorting ----------------------------------------------------------
  // Stable sort of the data rows by the keys in order; fixed and footer rows
  // keep their places, and so does the current row number.
  void sortByKeys(const QList<TSortKey>& keys);
  // A click on a header sorts by that column, again the other way.
  void setSortOnHeaderClick(bool on) { m_sortOnHeaderClick = on; }
  int sortColumn() const { return m_sortColumn; }
  void clearSortColumn() { setSortColumn(-1, true); }
  // The header's sort mark on that column (-1 none), the rows as they are.
  void setSortColumn(int col, bool ascending);

  // --- what the user may do to columns ----------------------------------
  // The columns a user may drag: none placed before visual position `first`
  // (column 0 always stays first); -1 none at all. Default 0: any column.
  void setFirstMovableColumn(int first);
  int firstMovableColumn() const { return m_firstMovable; }
  // The columns a user may size by their header edge.
  enum class TColumnSizing { Any, NotFixed, None };
  void setColumnSizing(TColumnSizing sizing) { m_sizing = sizing; }
  bool sortAscending() const { return m_sortAscending; }

  // --- nodes --------------------------------------------------------------
  // A node is a run of data rows headed by its first row, whose cell in the
  // node column shows an expand/collapse button. Nodes nest: a node lies wholly
  // inside another or apart from it (one over the same rows as another is not
  // added twice). Collapsing a node hides its rows but the head; hidden rows
  // keep their cells, check boxes and place. A change of the rows (count,
  // insert, remove, move, sort) removes every node first.
  bool addNode(int row, int span);  // false: no data rows, span < 2 or a crossing node
  void removeAllNodes();            // every row shown again
  int nodeCount() const { return m_store.nodeCount(); }
  bool isNode(int row) const { return m_store.isNode(row); }  // the row heads a node
  // Of the nodes headed by the row, outermost first.
  QList<int> nodeSpans(int row) const { return m_store.nodeSpans(row); }
  // span 0: the outermost node of the row
  bool nodeExpanded(int row, int span = 0) const { return m_store.nodeExpanded(row, span); }
  // span 0: every node of the row
  void setNodeExpanded(int row, bool expanded, int span = 0) { m_store.setNodeExpanded(row, expanded, span); }
  void setAllNodesExpanded(bool expanded) { m_store.setAllNodesExpanded(expanded); }
  // Hidden by a collapsed node.
  bool rowInCollapsedNode(int row) const { return m_store.rowInCollapsedNode(row); }
  int nodeColumn() const { return m_nodeColumn; }
  void setNodeColumn(int col);
  QColor nodeColor() const { return m_nodeColor; }
  void setNodeColor(const QColor& color);

  // --- frozen columns ------------------------------------------------------
  // The first `count` columns on screen stay in view when the grid scrolls
  // sideways (0: every column scrolls).
  int frozenCols() const { return m_frozenCols; }
  void setFrozenCols(int count);

  // --- update bracket ----------------------------------------------------
  // Brackets nest; the screen is told of the changed cells once, at the last end.
  void beginUpdate() { m_store.beginUpdate(); }
  void endUpdate() { m_store.endUpdate(); }
  bool updating() const { return m_store.updating(); }

  // --- current cell -----------------------------------------------------
  int currentRow() const;  // grid row, -1 when none
  int currentCol() const;
  void setCurrentCell(int col, int row);  // data rows only; scrolls it into view (once shown)
  void setCurrentRow(int row);
  // No current cell and no selection, until the user or the program picks one.
  void clearCurrent();
  // The grid cell under a point of the grid's viewport; false outside any cell.
  bool cellAt(const QPoint& viewportPos, int& col, int& row) const;
  // Both know the frozen columns: drawn, and hit, where they stay.
  QModelIndex indexAt(const QPoint& pos) const override;
  QRect visualRect(const QModelIndex& index) const override;

  // Internal: read by the models and the painter.
  struct TColumn {
    QString name;
    int width = 64;
    bool fixed = false;
    bool readOnly = true;
    bool ticks = false;   // the user may toggle its check boxes
    int headerAlignment = taCenter;
    int alignment = taLeftJustify;
    QColor fontColor;
    QFont headerFont;
    bool hasHeaderFont = false;
    QColor headerFontColor;
    TSortStyle sortStyle = TSortStyle::ssAutomatic;
    TDisplayFormat displayFormat = TDisplayFormat::dfText;
    bool plainText = true;
    bool numeric = false;
    QString button;       // a button column's caption
    QSize buttonSize;
  };
  using TRow = ColumnGridStore::TRow;
  // The data rows replaced at once by rows laid out away from the grid
  // (each of colCount() cells): fixed and footer rows stay, nodes go, the
  // index is built again and every row is drawn anew; no current cell stays.
  // Gives the old data rows back, so that the caller may let them go on
  // another thread (a whole board's cells take a while to free).
  [[nodiscard]] std::vector<TRow> replaceDataRows(std::vector<TRow> rows);
  const TColumn& column(int col) const { return m_columns[col]; }
  const TRow& gridRow(int row) const { return m_store.row(row); }
  const ColumnGridStore& store() const { return m_store; }
  int headerRows() const { return m_store.headerRows(); }
  int bodyRowCount() const { return rowCount() - headerRows() - fixedFooters(); }  // rows shown in the scrolling part
  int footerStart() const { return m_store.footerStart(); }
  QTableView* footerView() const { return m_footerView; }
  // Node decoration of one cell of the node column: the buttons of the nodes
  // the row heads and the lines of the expanded nodes it lies in.
  using TNodeMark = ColumnGridStore::TNodeMark;
  QList<TNodeMark> nodeMarks(int row) const { return m_store.nodeMarks(row); }
  static QRect nodeButtonRect(const QRect& cell, int depth);
  // Frozen columns, read by the header.
  bool inFrozenArea(int x) const;            // viewport x over the frozen columns while scrolled
  int frozenColumnAt(int x) const;           // the frozen column under x, -1 when none
  int sectionViewportX(int logical) const;   // where the column is drawn
  int frozenWidth() const;

 signals:
  void clickCell(int row, int col);
  void dblClickCell(int row, int col);
  void checkBoxClick(int col, int row, bool state);
  // The user's click on the button of a button column's cell.
  void buttonClick(int col, int row);
  void headerCheckBoxClick(int col, bool state);
  void columnMoved(int fromIndex, int toIndex);
  void columnSized(int col, int width);
  void columnHidden(int col);
  void mouseDown(Qt::MouseButton button, int col, int row, const QPoint& globalPos);
  void selectCell(int col, int row);
  void cellEdited(int col, int row);
  // The user's Enter in the last editable cell appended this data row.
  void autoAddRow(int row);
  // The user's Ctrl+Delete removed this data row.
  void rowDeleted(int row);
  // The user's click on a node button; the node is already expanded or collapsed.
  void nodeClick(int row, bool expanded);

 protected:
  void showEvent(QShowEvent* event) override;
  void updateGeometries() override;
  void doItemsLayout() override;
  bool event(QEvent* event) override;
  void scrollTo(const QModelIndex& index, ScrollHint hint = EnsureVisible) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  bool viewportEvent(QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
  void focusInEvent(QFocusEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void scrollContentsBy(int dx, int dy) override;
  void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override;

 private:
  friend class ColumnGridBodyModel;
  friend class ColumnGridFooterModel;
  friend class ColumnGridDelegate;
  friend class ColumnGridHeader;

  void checkCell(int col, int row) const { m_store.checkCell(col, row); }
  TColumn& columnRef(int col);              // checked
  const TColumn& columnAt(int col) const;   // checked
  // What the store tells of its changes.
  void rowsAboutToBeInserted(int row, int count) override;
  void rowsInserted(int row, int count) override;
  void rowsAboutToBeRemoved(int row, int count) override;
  void rowsRemoved(int row, int count) override;
  void rowsAboutToBeSorted() override;
  void rowsSorted() override;
  void columnsAboutToBeInserted(int col, int count) override;
  void columnsInserted(int col, int count) override;
  void columnsAboutToBeRemoved(int col, int count) override;
  void columnsRemoved(int col, int count) override;
  void cellChanged(int col, int row) override;
  void rowsChanged(int first, int last) override;
  void headerChanged(int first, int last) override;
  void shapeChanged() override;
  void nodesChanged() override;
  void applyColumnToViews(int col);
  void applyAllColumnsToViews();
  void resetModels();
  void toggleCheckBox(int col, int row);
  void clickHeaderCheckBox(int col);
  void handleSectionResized(int logical, int oldSize, int newSize);
  void handleSectionMoved(int logical, int oldVisual, int newVisual);
  void handleHeaderClicked(int logical);
  void syncFooterOrder();
  void showHint(const QPoint& globalPos, int col, int row);
  void scrollToCurrentCell();
  void keepSelectionOnCurrent();
  void emitClick(Qt::MouseButton button, int col, int row);
  int modelRowToGridRow(int modelRow) const { return modelRow + headerRows(); }
  QModelIndex indexOfCell(int col, int row) const;  // body index, invalid outside the body
  uchar flagOf(int col, int row) const { return m_store.flagOf(col, row); }
  void applyNodeRows();          // hides the rows of collapsed nodes, shows the others
  bool clickNodeButton(const QPoint& viewportPos);
  bool isFrozenColumn(int logical) const;
  bool cellEditable(int col, int row) const;
  void enterNextCell();   // the user's Enter
  bool editKey(QKeyEvent* event);  // Enter and Ctrl+Delete of an editing grid

  ColumnGridStore m_store;
  std::vector<TColumn> m_columns;  // how each column shows; its header text is in the store
  int m_rowHeight = 24;
  int m_headerHeight = 28;
  int m_tag = 0;
  int m_rowsMovedFrom = -1;   // first body row inserted or removed since the last layout
  int m_changedFirst = -1;    // body rows whose cells changed while that layout was pending
  int m_changedLast = -1;
  // What the last full geometry update laid the grid out for, beside its
  // row count: while it stays, a change of the row count only moves the
  // vertical scroll range.
  struct TLayoutShape {
    QSize size;
    QMargins margins;
    int headerHeight = 0;
    int headerLength = 0;
    int footers = 0;
    bool headerHidden = false;
    bool horizontalBar = false;
    bool verticalBar = false;
    bool operator==(const TLayoutShape&) const = default;
  };
  std::optional<TLayoutShape> m_layoutShape;
  TLayoutShape layoutShape() const;
  bool m_layoutWhole = false;  // the next layout draws every row
  bool m_inProgramChange = false;  // widths, moves and the current cell set from code
  bool m_scrollOnShow = false;     // a current cell set before the grid was shown
  bool m_headerSelectsAll = true;
  bool m_sortOnHeaderClick = false;
  int m_sortColumn = -1;
  int m_firstMovable = 0;
  TColumnSizing m_sizing = TColumnSizing::Any;
  bool m_sortAscending = true;
  bool m_showSelection = true;
  bool m_editing = false;
  bool m_userRowDelete = false;
  bool m_enterWalk = false;
  QColor m_hintColor = QColor(255, 255, 0);
  QList<QPixmap> m_images;
  CellColorHandler m_cellColor;
  HintHandler m_hint;
  DisplayTextHandler m_displayText;
  int m_pressCol = -1;
  int m_pressRow = -1;
  int m_nodeColumn = 0;
  QColor m_nodeColor = QColor(0x40, 0x40, 0x40);
  int m_frozenCols = 0;

  // The footer rows' view: its frozen columns stay in place as the body's do.
  class FooterView;

  ColumnGridBodyModel* m_body = nullptr;
  ColumnGridFooterModel* m_footer = nullptr;
  ColumnGridDelegate* m_delegate = nullptr;
  ColumnGridHeader* m_header = nullptr;
  QTableView* m_footerView = nullptr;
  ColumnGridHint* m_hintLabel = nullptr;
};
