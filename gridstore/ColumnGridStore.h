#pragma once
// What a column grid holds, with no widget: the header texts, the rows with
// their cells, check boxes and highlights, the fixed and footer rows, the key
// index of one column, the stable multi-key sort, the nested nodes and the
// sums of columns. Its listener (the grid's view) hears of every change:
// which rows came, went or moved and which cells changed.
//
// Rows are numbered as on screen: 0 .. fixedRows()-1 are the fixed rows (row 0
// the header, whose texts are the header texts), then the data rows, then
// fixedFooters() footer rows.

#include <QHash>
#include <QList>
#include <QString>
#include <vector>

#include "gridstore/GridRowBlock.h"
#include "gridstore/GridSort.h"

class ColumnGridStore {
 public:
  // Told of each change, in grid rows. An "about to" call comes before the
  // store changes, its pair after. Inside an update bracket the changed
  // cells are told once, at its last end, as rowsChanged and headerChanged.
  class Listener {
   public:
    virtual ~Listener() = default;
    virtual void rowsAboutToBeInserted(int /*row*/, int /*count*/) {}
    virtual void rowsInserted(int /*row*/, int /*count*/) {}
    virtual void rowsAboutToBeRemoved(int /*row*/, int /*count*/) {}
    virtual void rowsRemoved(int /*row*/, int /*count*/) {}
    // The data rows put in another order (a sort).
    virtual void rowsAboutToBeSorted() {}
    virtual void rowsSorted() {}
    virtual void columnsAboutToBeInserted(int /*col*/, int /*count*/) {}
    virtual void columnsInserted(int /*col*/, int /*count*/) {}
    virtual void columnsAboutToBeRemoved(int /*col*/, int /*count*/) {}
    virtual void columnsRemoved(int /*col*/, int /*count*/) {}
    // One cell of a row below the header: text, check box or highlight.
    virtual void cellChanged(int /*col*/, int /*row*/) {}
    // Cells of rows first..last (the header among them when first is 0).
    virtual void rowsChanged(int /*first*/, int /*last*/) {}
    // Header texts or header check boxes of columns first..last.
    virtual void headerChanged(int /*first*/, int /*last*/) {}
    // The count of fixed or footer rows.
    virtual void shapeChanged() {}
    // Which rows the nodes hide (nodes added, removed, expanded or collapsed).
    virtual void nodesChanged() {}
  };

  using TRow = TGridRow;
  // Node decoration of one cell of the node column: the buttons of the nodes
  // the row heads and the lines of the expanded nodes it lies in.
  struct TNodeMark {
    int depth = 0;
    bool head = false;      // a button (else a line through the row)
    bool expanded = true;
    bool lastRow = false;   // the node's last row: the line ends in it
  };

  // One column, one header row and one data row.
  ColumnGridStore();
  // nullptr: no one listens.
  void setListener(Listener* listener) { m_listener = listener ? listener : &noListener(); }

  // --- size ----------------------------------------------------------------
  int colCount() const { return static_cast<int>(m_headers.size()); }
  void setColCount(int count);  // at least 1
  int rowCount() const { return static_cast<int>(m_rows.size()); }
  // Data rows are added or removed above the footer rows; footer rows keep their cells.
  void setRowCount(int count);
  int fixedRows() const { return m_fixedRows; }
  void setFixedRows(int count);
  int fixedFooters() const { return m_fixedFooters; }
  void setFixedFooters(int count);
  int headerRows() const { return m_fixedRows > 0 ? 1 : 0; }
  int footerStart() const { return rowCount() - m_fixedFooters; }
  int dataRowCount() const { return rowCount() - m_fixedRows - m_fixedFooters; }
  bool isDataRow(int row) const { return row >= m_fixedRows && row < footerStart(); }
  bool isFooterRow(int row) const { return row >= footerStart() && row < rowCount(); }

  // --- cells -----------------------------------------------------------------
  // Throws std::out_of_range for a column or row outside the store.
  void checkCell(int col, int row) const {
    if (unsigned(col) >= unsigned(colCount()) || unsigned(row) >= unsigned(rowCount())) throwOutside(col, row);
  }
  const QString& header(int col) const { return m_headers[std::size_t(col)]; }
  void setHeader(int col, const QString& text);
  // Row 0 of a store with fixed rows reads and writes the header texts. A
  // cell given the text it holds is not told again.
  const QString& cells(int col, int row) const;
  void setCells(int col, int row, const QString& text) {
    // checkCell, the columns counted by the row: every row holds colCount() cells.
    if (unsigned(row) >= unsigned(rowCount())) throwOutside(col, row);
    TRow* const r = &m_rows[std::size_t(row)];
    if (unsigned(col) >= unsigned(r->cells.size())) throwOutside(col, row);
    // The header, the key column and summed columns take the longer way.
    if ((row == 0 && m_fixedRows > 0) || col == m_indexCol || m_keptSums > 0) {
      setCellTracked(col, row, text);
      return;
    }
    QString& cell = r->cells[col];
    if (cell == text) return;  // nothing to tell
    QString copy(text);        // inline, where QString's operator= is a call
    cell.swap(copy);
    cellChanged(col, row);
  }
  // Empties the cells of the rectangle (clipped to the store): texts, check
  // boxes and highlights; rows it spans from the first column to the last
  // lose their row data too.
  void clearRect(int col1, int row1, int col2, int row2);
  // The first row from `fromRow` (default: the first data row) whose cell in
  // col equals text; -1 when none.
  int findRow(int col, const QString& text, int fromRow = -1) const;
  // An index of one column's texts (the rows' keys), so that findRow on that
  // column finds a row without reading the others; it follows every change
  // of its cells and of the rows. -1 keeps none.
  void setIndexedColumn(int col);
  int indexedColumn() const { return m_indexCol; }
  const TRow& row(int row) const { return m_rows[std::size_t(row)]; }
  // A value kept with a row and shown in no cell (what a window must know of
  // the row beyond its cells): it goes wherever the row goes through sorts
  // and moves, and a new row has none. Nothing is drawn again for it.
  const QVariant& rowData(int row) const {
    checkCell(0, row);
    return m_rows[std::size_t(row)].data;
  }
  void setRowData(int row, const QVariant& value) {
    checkCell(0, row);
    m_rows[std::size_t(row)].data = value;
  }

  // --- rows ------------------------------------------------------------------
  void addRow() { setRowCount(rowCount() + 1); }  // one data row at the end, above the footer
  void insertRows(int row, int count);  // before `row`, kept between fixed and footer rows
  void removeRows(int row, int count);  // data rows only
  // Data row `from` moved to `to`, the rows between shifting by one.
  void moveRow(int from, int to);
  // The data rows replaced at once by rows laid out elsewhere: nodes go and
  // the index is built again. Gives the old data rows back.
  [[nodiscard]] std::vector<TRow> replaceDataRows(std::vector<TRow> rows);
  // Stable sort of the data rows by the keys in order; false when nothing moved.
  bool sortByKeys(const QList<TSortKey>& keys);

  // --- check boxes and highlights (checked cells) -------------------------------
  uchar flagOf(int col, int row) const;  // 1 has check box, 2 ticked
  void addCheckBox(int col, int row, bool state);
  void removeCheckBox(int col, int row);
  bool hasCheckBox(int col, int row) const { return flagOf(col, row) & 1; }
  bool checkBoxState(int col, int row) const { return (flagOf(col, row) & 3) == 3; }
  void setCheckBoxState(int col, int row, bool state);  // a cell without a box stays so
  void setAllCheckBoxes(int col, bool state);          // every data row's box of the column
  quint32 colorsTo(int col, int row) const;            // #AARRGGBB, 0 none
  void setColorsTo(int col, int row, quint32 argb);    // 0 removes it

  // --- sums --------------------------------------------------------------------
  // The sum of a column's cells over the data rows, each read as
  // func_TextToFloat(text, 10) reads it (a text that is no number counts 0;
  // what that routine raises for a cell is raised here). Once asked for, a
  // column's sum is kept exact in decimal (up to 10 places) and follows each
  // change of its cells and of the rows, so a changed row costs its own cells
  // alone; a column holding a number too long for that is added up again as
  // long double after each change.
  long double columnSum(int col) const;

  // --- update bracket ----------------------------------------------------------
  void beginUpdate() { ++m_updateDepth; }
  void endUpdate();
  bool updating() const { return m_updateDepth > 0; }
  // Rows first..last to be drawn again, told now or at the bracket's end.
  void touchRows(int first, int last);

  // --- nodes -------------------------------------------------------------------
  // A node is a run of data rows headed by its first row. Nodes nest: a node
  // lies wholly inside another or apart from it (one over the same rows as
  // another is not added twice). Collapsing a node hides its rows but the
  // head. A change of the rows (count, insert, remove, move, sort) removes
  // every node first.
  bool addNode(int row, int span);  // false: no data rows, span < 2 or a crossing node
  void removeAllNodes();
  int nodeCount() const { return static_cast<int>(m_nodes.size()); }
  bool isNode(int row) const;
  QList<int> nodeSpans(int row) const;  // of the nodes headed by the row, outermost first
  bool nodeExpanded(int row, int span = 0) const;              // span 0: the outermost node of the row
  void setNodeExpanded(int row, bool expanded, int span = 0);  // span 0: every node of the row
  void setAllNodesExpanded(bool expanded);
  bool rowInCollapsedNode(int row) const;
  // The head of the outermost collapsed node hiding the row; -1 when none.
  int collapsedHead(int row) const;
  // Per row: whether a collapsed node hides it.
  std::vector<char> hiddenRows() const;
  QList<TNodeMark> nodeMarks(int row) const;
  // The node buttons of a row, outermost first: (span, depth).
  QList<std::pair<int, int>> nodeButtons(int row) const;

 private:
  struct TNode {
    int row = 0;
    int last = 0;
    bool expanded = true;
    int depth = 0;
  };
  // The index: each row under a number of its own that stays with it
  // through moves and sorts, where that number's row is, and which row (by
  // number) holds each key, with how many rows hold it.
  struct TKeyRows {
    int uid = -1;   // -1: to be looked for (a row that held it too has gone)
    int count = 0;
  };
  static constexpr int manyRows = -2;  // indexedRow: the key is in several rows

  // A column's sum: exact in units of 1e-10 while `state` is Exact.
  __extension__ typedef __int128 TExact;
  struct TColumnSum {
    enum TState : char { None, Stale, Exact, Added } state = None;
    TExact exact = 0;
    long double added = 0;  // Added: as last added up
  };

  [[noreturn]] static void throwOutside(int col, int row);
  void setCellTracked(int col, int row, const QString& text);
  TColumnSum* keptSum(int col) const;  // nullptr: the column's sum is not followed now
  // A data row's cell comes into the column's sum (in) or leaves it.
  void sumTerm(int col, const QString& text, bool in) const;
  void sumRowsOut(int from, int to);                // data rows from..to-1 are about to go
  void setSumState(TColumnSum& sum, TColumnSum::TState state) const;
  TRow newRow() const;
  uchar& flagRef(int col, int row);
  void cellChanged(int col, int row) {
    if (m_updateDepth > 0)
      markDirty(row, row);
    else
      tellCell(col, row);
  }
  void tellCell(int col, int row);
  void markDirty(int first, int last) {
    if (m_dirtyFirst < 0 || first < m_dirtyFirst) m_dirtyFirst = first;
    if (last > m_dirtyLast) m_dirtyLast = last;
  }
  void rowsChanged(int first, int last);
  void headerChanged(int first, int last);
  void setKey(int row, const QString& text);  // the indexed column's cell
  void rowsReshaped() const;  // the data rows are others now: every sum added up again
  bool indexes(int row) const { return m_indexCol >= 0 && row >= m_fixedRows; }
  void indexPlaces(int from, int to);  // rows from..to-1 where they now are
  void indexDrop(int from, int to);    // rows from..to-1 are about to go
  void indexKeyIn(int row);            // after the row's key was written
  void indexKeyOut(int row);           // before it changes
  void indexRebuild();
  int indexedRow(const QString& key) const;
  void dropNodes();  // before the rows change
  void updateNodeDepths() const;

  static Listener& noListener();
  Listener* m_listener = &noListener();
  std::vector<QString> m_headers;
  std::vector<TRow> m_rows;
  int m_fixedRows = 1;
  int m_fixedFooters = 0;
  int m_updateDepth = 0;
  int m_dirtyFirst = -1;  // rows changed inside the bracket
  int m_dirtyLast = -1;
  bool m_headerDirty = false;
  int m_indexCol = -1;
  mutable QHash<QString, TKeyRows> m_keyRows;
  std::vector<int> m_rowOfUid;  // by uid; -1 for a free uid
  std::vector<int> m_freeUids;
  mutable std::vector<TNode> m_nodes;  // by head row, outer nodes first
  mutable bool m_nodeDepthsDirty = false;
  mutable std::vector<TColumnSum> m_sums;  // by column; empty until a sum is asked for
  mutable int m_keptSums = 0;             // columns whose sum is Exact or Added
};
