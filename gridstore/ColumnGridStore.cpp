/*
 * Holds a grid's texts, check boxes, highlights and row data in memory and reports changes to a
 * listener. All rows share one vector in the order fixed rows, data rows, footers, while the texts
 * of row 0 live in m_headers when there is a fixed row. A change of the row layout drops the
 * nodes, settles the column sums, edits the vector, then repairs the key index, with listener
 * calls around the edit. Column sums are worked out on demand and then kept up to date cell by
 * cell. While m_updateDepth is above zero, cell and header notices are gathered, and endUpdate
 * sends them once.
 */
#include "gridstore/ColumnGridStore.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>
#include <string>

#include "core/CommonUtils.h"

namespace {

// Flags and colorsTo stay empty until a row first needs them; once present they must be as long as
// the cells, since they are indexed by column without a further check.
void resizeRow(ColumnGridStore::TRow& r, int cols) {
  r.cells.resize(cols);
  if (!r.flags.isEmpty()) {
    const qsizetype old = r.flags.size();
    if (cols > old) r.flags.append(QByteArray(cols - old, '\0'));
    else r.flags.truncate(cols);
  }
  if (!r.colorsTo.isEmpty()) r.colorsTo.resize(cols);
}

// A row's members are all relocatable (checked beside TGridRow), so a run of
// rows slides by its bytes: a row taken out or put in amid 10,000 costs one
// memmove, not a move of each row below it member by member.

// Rows first..middle-1 and middle..last-1 trade places.
void rotateRows(std::vector<ColumnGridStore::TRow>& rows, std::size_t first, std::size_t middle, std::size_t last) {
  if (first >= middle || middle >= last) return;
  auto* const base = reinterpret_cast<unsigned char*>(rows.data());
  unsigned char* const f = base + first * sizeof(ColumnGridStore::TRow);
  unsigned char* const m = base + middle * sizeof(ColumnGridStore::TRow);
  unsigned char* const l = base + last * sizeof(ColumnGridStore::TRow);
  const std::size_t a = std::size_t(m - f);
  const std::size_t b = std::size_t(l - m);
  // The shorter run is set aside, so the extra memory is at most half of the range. With first 2,
  // middle 3 and last 10, one row is held, seven slide up by one and the held row lands at 9. The
  // copy must come before the memmove overwrites it. No constructor or destructor runs, yet each
  // row still exists exactly once afterwards.
  if (a <= b) {
    const std::vector<unsigned char> held(f, m);
    std::memmove(f, m, b);
    std::memcpy(f + b, held.data(), a);
  } else {
    const std::vector<unsigned char> held(m, l);
    std::memmove(f + b, f, a);
    std::memcpy(f, held.data(), b);
  }
}

// Appends the copies at the end and rotates them into place. With 5 rows, at 2 and count 3, the
// new rows start at 5..7 and end at 2..4, and the old 2..4 become 5..7.
void insertRowsAt(std::vector<ColumnGridStore::TRow>& rows, std::size_t at, std::size_t count,
                  const ColumnGridStore::TRow& row) {
  const std::size_t old = rows.size();
  rows.insert(rows.end(), count, row);
  rotateRows(rows, at, old, rows.size());
}

// The range excludes last. The doomed rows are rotated to the end, where the vector destroys them
// without shifting any others.
void eraseRows(std::vector<ColumnGridStore::TRow>& rows, std::size_t first, std::size_t last) {
  rotateRows(rows, first, last, rows.size());
  rows.erase(rows.end() - std::ptrdiff_t(last - first), rows.end());
}

// Node order: by head row, and for the same head the longer node first, so 3..9 comes before 3..5.
// An outer node thus precedes those inside it, which the depth and hiding passes rely on.
bool nodeBefore(int rowA, int lastA, int rowB, int lastB) {
  return rowA != rowB ? rowA < rowB : lastA > lastB;
}

}  // namespace

// One shared instance, made on first use. The methods here call m_listener without a null test, so
// it must point to some Listener.
ColumnGridStore::Listener& ColumnGridStore::noListener() {
  static Listener none;
  return none;
}

ColumnGridStore::ColumnGridStore() : m_headers(1) {
  m_rows.push_back(newRow());
  m_rows.push_back(newRow());
}

ColumnGridStore::TRow ColumnGridStore::newRow() const {
  TRow r;
  r.cells.resize(colCount());
  return r;
}

// --- size ---------------------------------------------------------------------

void ColumnGridStore::setColCount(int count) {
  count = std::max(1, count);
  const int old = colCount();
  if (count == old) return;
  if (count > old)
    m_listener->columnsAboutToBeInserted(old, count - old);
  else
    m_listener->columnsAboutToBeRemoved(count, old - count);
  m_headers.resize(std::size_t(count));
  for (auto& r : m_rows) resizeRow(r, count);
  // m_sums is empty until columnSum is first called. The sums go stale before the resize because
  // cutting off a live entry would leave m_keptSums too high.
  if (!m_sums.empty()) {
    rowsReshaped();
    m_sums.resize(std::size_t(count));
  }
  if (m_indexCol >= count) setIndexedColumn(-1);
  if (count > old)
    m_listener->columnsInserted(old, count - old);
  else
    m_listener->columnsRemoved(count, old - count);
}

void ColumnGridStore::setRowCount(int count) {
  // The count includes fixed rows and footers and cannot fall below them: with one of each, a
  // count of 0 becomes 2 and leaves no data rows.
  count = std::max(count, m_fixedRows + m_fixedFooters);
  const int oldData = dataRowCount();
  const int newData = count - m_fixedRows - m_fixedFooters;
  if (newData == oldData) return;
  dropNodes();
  if (newData > oldData) {  // empty rows: the sums stay
    const int at = footerStart();
    const int n = newData - oldData;
    m_listener->rowsAboutToBeInserted(at, n);
    insertRowsAt(m_rows, std::size_t(at), std::size_t(n), newRow());
    // The footers below the new rows have moved as well, so places are renewed down to the last
    // row.
    indexPlaces(at, rowCount());
    m_listener->rowsInserted(at, n);
  } else {
    removeRows(m_fixedRows + newData, oldData - newData);
  }
}

// Existing rows are not moved but change their role: going from 1 to 2 turns the first data row
// into a fixed one. Rows are appended only when there are too few. The index begins at
// m_fixedRows, so it has to be rebuilt.
void ColumnGridStore::setFixedRows(int count) {
  count = std::max(0, count);
  if (count == m_fixedRows) return;
  dropNodes();
  rowsReshaped();
  while (rowCount() < count + m_fixedFooters) m_rows.push_back(newRow());
  m_fixedRows = count;
  if (m_indexCol >= 0) indexRebuild();
  m_listener->shapeChanged();
}

void ColumnGridStore::setFixedFooters(int count) {
  count = std::max(0, count);
  if (count == m_fixedFooters) return;
  dropNodes();
  rowsReshaped();
  const int old = rowCount();
  while (rowCount() < m_fixedRows + count) m_rows.push_back(newRow());
  // Footer rows are indexed like data rows, so a row changing between the two keeps its entry;
  // only the appended rows need a place, and their empty keys are not indexed.
  indexPlaces(old, rowCount());
  m_fixedFooters = count;
  m_listener->shapeChanged();
}

// --- cells --------------------------------------------------------------------

void ColumnGridStore::throwOutside(int col, int row) {
  throw std::out_of_range("grid cell " + std::to_string(col) + "," + std::to_string(row) + " is outside the grid");
}

void ColumnGridStore::setHeader(int col, const QString& text) {
  checkCell(col, 0);
  m_headers[std::size_t(col)] = text;
  headerChanged(col, col);
}

const QString& ColumnGridStore::cells(int col, int row) const {
  checkCell(col, row);
  if (row == 0 && m_fixedRows > 0) return m_headers[std::size_t(col)];
  return m_rows[std::size_t(row)].cells[col];
}

// The old key must go out while its text is still in the cell, because indexKeyOut reads it from
// there.
void ColumnGridStore::setKey(int row, const QString& text) {
  indexKeyOut(row);
  m_rows[std::size_t(row)].cells[m_indexCol] = text;
  indexKeyIn(row);
}

void ColumnGridStore::setCellTracked(int col, int row, const QString& text) {
  if (row == 0 && m_fixedRows > 0) {
    setHeader(col, text);
    return;
  }
  QString& cell = m_rows[std::size_t(row)].cells[col];
  if (cell == text) return;
  // The sums cover data rows only. The old text is taken off and the new one added before the cell
  // is overwritten, so changing "5" to "8" moves a kept sum by 3 without reading the column again.
  if (isDataRow(row)) {
    sumTerm(col, cell, false);
    sumTerm(col, text, true);
  }
  if (col == m_indexCol && indexes(row))  // footer rows are indexed too
    setKey(row, text);
  else
    cell = text;
  cellChanged(col, row);
}

void ColumnGridStore::clearRect(int col1, int row1, int col2, int row2) {
  col1 = std::max(0, col1);
  row1 = std::max(0, row1);
  col2 = std::min(colCount() - 1, col2);
  row2 = std::min(rowCount() - 1, row2);
  if (col1 > col2 || row1 > row2) return;
  for (int r = row1; r <= row2; ++r) {
    if (r == 0 && m_fixedRows > 0) {
      for (int c = col1; c <= col2; ++c) m_headers[std::size_t(c)].clear();
      headerChanged(col1, col2);
      continue;
    }
    // The key and the sum terms are taken out while the texts are still there. Nothing is put back
    // afterwards, since an empty text is not indexed and counts as zero.
    if (m_indexCol >= col1 && m_indexCol <= col2 && indexes(r)) indexKeyOut(r);
    TRow& row = m_rows[std::size_t(r)];
    if (isDataRow(r))
      for (int c = col1; c <= col2; ++c) sumTerm(c, row.cells[c], false);
    for (int c = col1; c <= col2; ++c) row.cells[c].clear();
    if (!row.flags.isEmpty())
      for (int c = col1; c <= col2; ++c) row.flags[c] = '\0';
    if (!row.colorsTo.isEmpty())
      for (int c = col1; c <= col2; ++c) row.colorsTo[c] = 0;
    // The row's data goes only when the rectangle spans all columns; a partial clear keeps it.
    if (col1 == 0 && col2 == colCount() - 1) row.data.clear();
  }
  rowsChanged(row1, row2);
}

int ColumnGridStore::findRow(int col, const QString& text, int fromRow) const {
  checkCell(col, 0);
  const int from = fromRow < 0 ? m_fixedRows : fromRow;
  // The index knows the rows from m_fixedRows down and no empty keys, so only a search that starts
  // there for a non-empty text can use it. When several rows hold the key, manyRows sends the
  // search on to the scan, which finds the topmost.
  if (col == m_indexCol && from == m_fixedRows && !text.isEmpty()) {
    const int row = indexedRow(text);
    if (row != manyRows) return row;
  }
  for (int r = from; r < rowCount(); ++r) {
    if (r == 0 && m_fixedRows > 0) continue;
    if (m_rows[std::size_t(r)].cells[col] == text) return r;
  }
  return -1;
}

void ColumnGridStore::tellCell(int col, int row) {
  if (row == 0 && m_fixedRows > 0)
    m_listener->headerChanged(col, col);
  else
    m_listener->cellChanged(col, row);
}

void ColumnGridStore::touchRows(int first, int last) { rowsChanged(first, last); }

void ColumnGridStore::rowsChanged(int first, int last) {
  if (first > last) return;
  if (m_updateDepth > 0) {
    markDirty(first, last);
    return;
  }
  m_listener->rowsChanged(first, last);
}

void ColumnGridStore::headerChanged(int first, int last) {
  if (m_updateDepth > 0) {
    // The column range is not remembered, so endUpdate reports the whole header.
    m_headerDirty = true;
    return;
  }
  m_listener->headerChanged(first, last);
}

void ColumnGridStore::endUpdate() {
  // An end without a matching start does nothing, and an inner end of nested updates only lowers
  // the depth.
  if (m_updateDepth == 0) return;
  if (--m_updateDepth > 0) return;
  const int first = m_dirtyFirst;
  // Rows may have been removed since they were marked, so the range is cut to the present row
  // count.
  const int last = std::min(m_dirtyLast, rowCount() - 1);
  const bool header = m_headerDirty;
  // The gathered state is reset before the listener is called, so an update begun from within that
  // call starts with an empty range.
  m_dirtyFirst = m_dirtyLast = -1;
  m_headerDirty = false;
  if (first >= 0 && first <= last) m_listener->rowsChanged(first, last);
  if (header) m_listener->headerChanged(0, colCount() - 1);
}

// --- rows ---------------------------------------------------------------------

void ColumnGridStore::insertRows(int row, int count) {
  if (count <= 0) return;
  dropNodes();
  row = std::clamp(row, m_fixedRows, footerStart());  // empty rows: the sums stay
  m_listener->rowsAboutToBeInserted(row, count);
  insertRowsAt(m_rows, std::size_t(row), std::size_t(count), newRow());
  indexPlaces(row, rowCount());
  m_listener->rowsInserted(row, count);
}

void ColumnGridStore::removeRows(int row, int count) {
  if (count <= 0) return;
  // The range is cut to the data rows. With one fixed row and footers from 6, removing 3 rows at 0
  // takes out only rows 1 and 2.
  const int first = std::max(row, m_fixedRows);
  const int last = std::min(row + count - 1, footerStart() - 1);
  if (first > last) return;
  dropNodes();
  // Both sumRowsOut and indexDrop read the cells of the leaving rows, so they must run before
  // eraseRows.
  sumRowsOut(first, last + 1);
  m_listener->rowsAboutToBeRemoved(first, last - first + 1);
  indexDrop(first, last + 1);
  eraseRows(m_rows, std::size_t(first), std::size_t(last) + 1);
  indexPlaces(first, rowCount());
  m_listener->rowsRemoved(first, last - first + 1);
}

// The row ends up at index to. Moving 2 to 5 shifts rows 3..5 up by one; moving 5 to 2 shifts rows
// 2..4 down by one. Only places in that range change, and the sums do not depend on order.
void ColumnGridStore::moveRow(int from, int to) {
  if (!isDataRow(from) || !isDataRow(to) || from == to) return;
  dropNodes();
  if (from < to)
    rotateRows(m_rows, std::size_t(from), std::size_t(from) + 1, std::size_t(to) + 1);
  else
    rotateRows(m_rows, std::size_t(to), std::size_t(from), std::size_t(from) + 1);
  indexPlaces(std::min(from, to), std::max(from, to) + 1);
  rowsChanged(std::min(from, to), std::max(from, to));
}

// Takes over the given rows and hands back the former data rows, so a caller can put them in again
// later. Fixed rows and footers stay.
std::vector<ColumnGridStore::TRow> ColumnGridStore::replaceDataRows(std::vector<TRow> rows) {
  dropNodes();
  rowsReshaped();
  const int first = m_fixedRows;
  std::vector<TRow> old;
  if (const int count = dataRowCount(); count > 0) {
    m_listener->rowsAboutToBeRemoved(first, count);
    old.assign(std::make_move_iterator(m_rows.begin() + first),
               std::make_move_iterator(m_rows.begin() + first + count));
    m_rows.erase(m_rows.begin() + first, m_rows.begin() + first + count);
    m_listener->rowsRemoved(first, count);
  }
  if (!rows.empty()) {
    for (TRow& r : rows) {
      // The rows may have been built for another column count, and may still carry a uid from an
      // earlier stay in a store, which means nothing now.
      resizeRow(r, colCount());
      r.uid = -1;
    }
    const int n = static_cast<int>(rows.size());
    m_listener->rowsAboutToBeInserted(first, n);
    m_rows.insert(m_rows.begin() + first, std::make_move_iterator(rows.begin()), std::make_move_iterator(rows.end()));
    m_listener->rowsInserted(first, n);
  }
  indexRebuild();
  return old;
}

bool ColumnGridStore::sortByKeys(const QList<TSortKey>& keys) {
  const int first = m_fixedRows;
  const int n = footerStart() - first;
  const std::vector<int> order = func_GridSortOrder(m_rows, first, n, keys, colCount());
  if (order.empty()) return false;
  dropNodes();
  m_listener->rowsAboutToBeSorted();
  std::vector<TRow> sorted;
  sorted.reserve(std::size_t(n));
  // Each entry of order is the old offset of the row that belongs at that position: a leading 3
  // puts row first + 3 on top. Rows are moved out, so each offset must occur exactly once.
  for (int i : order) sorted.push_back(std::move(m_rows[std::size_t(first + i)]));
  std::move(sorted.begin(), sorted.end(), m_rows.begin() + first);
  indexPlaces(first, first + n);
  m_listener->rowsSorted();
  return true;
}

// --- index --------------------------------------------------------------------

void ColumnGridStore::setIndexedColumn(int col) {
  m_indexCol = col >= 0 && col < colCount() ? col : -1;
  indexRebuild();
}

// The index goes from key to uid and from uid to row number. When rows shift, only m_rowOfUid is
// rewritten and the key table stays as it is. Uids must be given before keys go in, since
// indexKeyIn copies them.
void ColumnGridStore::indexRebuild() {
  m_keyRows.clear();
  m_rowOfUid.clear();
  m_freeUids.clear();
  for (TRow& r : m_rows) r.uid = -1;
  if (m_indexCol < 0) return;
  indexPlaces(m_fixedRows, rowCount());
  for (int r = m_fixedRows; r < rowCount(); ++r) indexKeyIn(r);
}

// Records the present row number of each row in the range and gives a uid to those without one,
// reusing freed uids first so that m_rowOfUid does not grow with every insert.
void ColumnGridStore::indexPlaces(int from, int to) {
  if (m_indexCol < 0) return;
  to = std::min(to, rowCount());
  for (int r = std::max(from, m_fixedRows); r < to; ++r) {
    TRow& row = m_rows[std::size_t(r)];
    if (row.uid < 0) {
      if (!m_freeUids.empty()) {
        row.uid = m_freeUids.back();
        m_freeUids.pop_back();
      } else {
        row.uid = static_cast<int>(m_rowOfUid.size());
        m_rowOfUid.push_back(-1);
      }
    }
    m_rowOfUid[static_cast<size_t>(row.uid)] = r;
  }
}

void ColumnGridStore::indexDrop(int from, int to) {
  if (m_indexCol < 0) return;
  for (int r = std::max(from, m_fixedRows); r < std::min(to, rowCount()); ++r) {
    indexKeyOut(r);
    TRow& row = m_rows[std::size_t(r)];
    if (row.uid < 0) continue;
    m_rowOfUid[static_cast<size_t>(row.uid)] = -1;
    m_freeUids.push_back(row.uid);
    row.uid = -1;
  }
}

void ColumnGridStore::indexKeyIn(int row) {
  const QString& key = m_rows[std::size_t(row)].cells[m_indexCol];
  if (key.isEmpty()) return;
  TKeyRows& k = m_keyRows[key];
  // Only the first holder's uid is noted; further rows with the same key are merely counted.
  if (k.count++ == 0) k.uid = m_rows[std::size_t(row)].uid;
}

void ColumnGridStore::indexKeyOut(int row) {
  const QString& key = m_rows[std::size_t(row)].cells[m_indexCol];
  if (key.isEmpty()) return;
  const auto it = m_keyRows.find(key);
  if (it == m_keyRows.end()) return;
  // If rows A and B share a key and the noted A leaves, the count drops to 1 and the uid becomes
  // -1, meaning the holder is unknown. The next indexedRow scans for B and notes its uid.
  if (--it->count <= 0)
    m_keyRows.erase(it);
  else if (it->uid == m_rows[std::size_t(row)].uid)
    it->uid = -1;
}

int ColumnGridStore::indexedRow(const QString& key) const {
  const auto it = m_keyRows.find(key);
  if (it == m_keyRows.end()) return -1;
  if (it->count > 1) return manyRows;  // the first of them is looked for in order
  if (it->uid < 0) {
    // The one row left of several that held the key: found once.
    for (int r = m_fixedRows; r < rowCount(); ++r)
      if (m_rows[std::size_t(r)].cells[m_indexCol] == key) {
        it->uid = m_rows[std::size_t(r)].uid;
        return r;
      }
    return -1;
  }
  return m_rowOfUid[static_cast<size_t>(it->uid)];
}

// --- check boxes and highlights -------------------------------------------------

uchar& ColumnGridStore::flagRef(int col, int row) {
  TRow& r = m_rows[std::size_t(row)];
  if (r.flags.isEmpty()) r.flags = QByteArray(colCount(), '\0');
  return reinterpret_cast<uchar&>(r.flags[col]);
}

uchar ColumnGridStore::flagOf(int col, int row) const {
  checkCell(col, row);
  const TRow& r = m_rows[std::size_t(row)];
  return r.flags.isEmpty() ? 0 : static_cast<uchar>(r.flags[col]);
}

void ColumnGridStore::addCheckBox(int col, int row, bool state) {
  // Bit 1 says that the cell has a box and bit 2 that it is checked, so a box is stored as 1 or 3
  // and 0 means none.
  const auto flag = static_cast<uchar>(1 | (state ? 2 : 0));
  if (flagOf(col, row) == flag) return;
  flagRef(col, row) = flag;
  cellChanged(col, row);
}

void ColumnGridStore::removeCheckBox(int col, int row) {
  if (flagOf(col, row) == 0) return;
  flagRef(col, row) = 0;
  cellChanged(col, row);
}

void ColumnGridStore::setCheckBoxState(int col, int row, bool state) {
  const auto flag = static_cast<uchar>(1 | (state ? 2 : 0));
  const uchar now = flagOf(col, row);
  // A cell without a box is left alone; setting a state never creates one.
  if (!(now & 1) || now == flag) return;
  flagRef(col, row) = flag;
  cellChanged(col, row);
}

void ColumnGridStore::setAllCheckBoxes(int col, bool state) {
  checkCell(col, 0);
  const int first = m_fixedRows;
  const int last = footerStart() - 1;
  for (int r = first; r <= last; ++r)
    if (flagOf(col, r) & 1) flagRef(col, r) = static_cast<uchar>(1 | (state ? 2 : 0));
  rowsChanged(first, last);
}

quint32 ColumnGridStore::colorsTo(int col, int row) const {
  checkCell(col, row);
  const TRow& r = m_rows[std::size_t(row)];
  return r.colorsTo.isEmpty() ? 0 : r.colorsTo[col];
}

void ColumnGridStore::setColorsTo(int col, int row, quint32 argb) {
  checkCell(col, row);
  TRow& r = m_rows[std::size_t(row)];
  // Zero means no highlight, so clearing one never allocates colorsTo for a row that has none.
  if (argb == 0) {
    if (r.colorsTo.isEmpty() || r.colorsTo[col] == 0) return;
    r.colorsTo[col] = 0;
  } else {
    if (r.colorsTo.isEmpty()) r.colorsTo.resize(colCount(), 0);
    r.colorsTo[col] = argb;
  }
  cellChanged(col, row);
}

// --- sums ---------------------------------------------------------------------

namespace {

__extension__ typedef __int128 TExact;
constexpr int exactPlaces = 10;
constexpr int exactWholeDigits = 27;  // with the 10 places, within 128 bits

// The cell as func_TextToFloat(text, 10) reads it, in units of 1e-10;
// false for a text that routine raises for or a number too long to hold.
bool exactValue(const QString& text, TExact& value) {
  // "12.5" is read as 125 with one place and then multiplied by ten nine times, giving
  // 125000000000. Whole-number units let a term be added and later taken off without rounding
  // drift.
  value = 0;
  if (text.isEmpty()) return true;
  const QString s = func_NumberText(text, QStringLiteral("0"));
  qsizetype i = 0;
  const bool negative = s.startsWith(u'-');
  if (negative) ++i;
  int digits = 0;
  int places = -1;  // after the point; -1 before it
  for (; i < s.size(); ++i) {
    const QChar c = s.at(i);
    if (c == u'.') {
      if (places >= 0) return false;
      places = 0;
      continue;
    }
    if (c < u'0' || c > u'9') return false;
    if (places >= exactPlaces) continue;  // cut, never rounded
    ++digits;
    if (places < 0 && digits > exactWholeDigits) return false;
    value = value * 10 + (c.unicode() - u'0');
    if (places >= 0) ++places;
  }
  if (digits == 0) return false;
  for (int p = std::max(places, 0); p < exactPlaces; ++p) value *= 10;
  if (negative) value = -value;
  return true;
}

// The whole part and the fraction are converted apart and then added: 125000000000 gives 12 and
// 0.5. For a negative value both carry the minus sign.
long double exactToFloat(TExact value) {
  constexpr TExact unit = 10000000000;  // 1e10
  const TExact whole = value / unit;
  const TExact part = value % unit;
  return static_cast<long double>(whole) + static_cast<long double>(part) / 1e10L;
}

}  // namespace

void ColumnGridStore::rowsReshaped() const {
  for (TColumnSum& sum : m_sums)
    if (sum.state != TColumnSum::None) setSumState(sum, TColumnSum::Stale);
}

// m_keptSums counts the sums that are Exact or Added, so every change of state must pass through
// here. Going from Exact to Stale lowers it by one, and at zero cell edits skip the sum work.
void ColumnGridStore::setSumState(TColumnSum& sum, TColumnSum::TState state) const {
  const auto live = [](TColumnSum::TState s) { return s == TColumnSum::Exact || s == TColumnSum::Added; };
  m_keptSums += int(live(state)) - int(live(sum.state));
  sum.state = state;
}

ColumnGridStore::TColumnSum* ColumnGridStore::keptSum(int col) const {
  if (m_keptSums == 0 || std::size_t(col) >= m_sums.size()) return nullptr;
  TColumnSum& sum = m_sums[std::size_t(col)];
  return sum.state == TColumnSum::Exact || sum.state == TColumnSum::Added ? &sum : nullptr;
}

void ColumnGridStore::sumTerm(int col, const QString& text, bool in) const {
  TColumnSum* sum = keptSum(col);
  if (!sum) return;
  TExact value = 0;
  // Only an exact sum can be adjusted. An Added sum, an unreadable text or an overflow makes it
  // stale, and the next columnSum adds up the column afresh.
  if (sum->state == TColumnSum::Exact && exactValue(text, value)) {
    const bool over = in ? __builtin_add_overflow(sum->exact, value, &sum->exact)
                         : __builtin_sub_overflow(sum->exact, value, &sum->exact);
    if (!over) return;
  }
  setSumState(*sum, TColumnSum::Stale);
}

void ColumnGridStore::sumRowsOut(int from, int to) {
  if (m_keptSums == 0) return;
  // Taking many rows off costs more than adding up those that stay.
  if (to - from > dataRowCount() - (to - from)) {
    // Of 10 data rows, taking out 6 leaves 4 to add up, so the sums just go stale; taking out 5 is
    // still subtracted row by row.
    rowsReshaped();
    return;
  }
  for (int col = 0; col < static_cast<int>(m_sums.size()); ++col)
    if (keptSum(col))
      for (int r = from; r < to; ++r) sumTerm(col, m_rows[std::size_t(r)].cells[col], false);
}

long double ColumnGridStore::columnSum(int col) const {
  checkCell(col, 0);
  if (m_sums.empty()) m_sums.resize(std::size_t(colCount()));
  TColumnSum& sum = m_sums[std::size_t(col)];
  if (sum.state == TColumnSum::Exact) return exactToFloat(sum.exact);
  if (sum.state == TColumnSum::Added) return sum.added;
  // The exact sum is tried first and stops at the first cell that does not fit. The floating-point
  // pass then starts again from the top; if it throws, the state is unchanged and the next call
  // tries again.
  TExact exact = 0;
  bool isExact = true;
  for (int r = m_fixedRows; r < footerStart() && isExact; ++r) {
    TExact value = 0;
    isExact = exactValue(m_rows[std::size_t(r)].cells[col], value) && !__builtin_add_overflow(exact, value, &exact);
  }
  if (isExact) {
    sum.exact = exact;
    setSumState(sum, TColumnSum::Exact);
    return exactToFloat(exact);
  }
  // Raises as func_TextToFloat does for a cell it cannot read.
  long double added = 0;
  for (int r = m_fixedRows; r < footerStart(); ++r) added += func_TextToFloat(m_rows[std::size_t(r)].cells[col], 10);
  sum.added = added;
  setSumState(sum, TColumnSum::Added);
  return added;
}

// --- nodes --------------------------------------------------------------------

bool ColumnGridStore::addNode(int row, int span) {
  const int last = row + span - 1;
  if (span < 2 || !isDataRow(row) || !isDataRow(last)) return false;
  for (const TNode& n : m_nodes) {
    if (n.row == row && n.last == last) return false;
    // Nodes may lie apart or nest but never cross. Beside a node 3..7, both 4..6 and 2..9 are
    // accepted, while 5..9 is refused.
    const bool apart = last < n.row || row > n.last;
    const bool inside = n.row <= row && last <= n.last;
    const bool around = row <= n.row && n.last <= last;
    if (!apart && !inside && !around) return false;
  }
  auto at = std::upper_bound(m_nodes.begin(), m_nodes.end(), TNode{row, last, true, 0},
                             [](const TNode& a, const TNode& b) { return nodeBefore(a.row, a.last, b.row, b.last); });
  m_nodes.insert(at, TNode{row, last, true, 0});
  m_nodeDepthsDirty = true;
  rowsChanged(row, last);
  return true;
}

void ColumnGridStore::removeAllNodes() {
  m_nodes.clear();
  m_nodeDepthsDirty = false;
  m_listener->nodesChanged();
}

// Nodes hold plain row numbers that are not adjusted when rows move, so methods that insert,
// remove, reorder or reshape rows call this first. Without nodes the listener hears nothing.
void ColumnGridStore::dropNodes() {
  if (!m_nodes.empty()) removeAllNodes();
}

bool ColumnGridStore::isNode(int row) const {
  return std::any_of(m_nodes.begin(), m_nodes.end(), [row](const TNode& n) { return n.row == row; });
}

QList<int> ColumnGridStore::nodeSpans(int row) const {
  QList<int> spans;
  for (const TNode& n : m_nodes)
    if (n.row == row) spans.append(n.last - n.row + 1);
  return spans;
}

// With span 0 the first node at the head row answers, which is the longest one. A row without a
// matching node counts as expanded.
bool ColumnGridStore::nodeExpanded(int row, int span) const {
  for (const TNode& n : m_nodes)
    if (n.row == row && (span == 0 || n.last - n.row + 1 == span)) return n.expanded;
  return true;
}

void ColumnGridStore::setNodeExpanded(int row, bool expanded, int span) {
  bool changed = false;
  for (TNode& n : m_nodes) {
    if (n.row != row || (span != 0 && n.last - n.row + 1 != span) || n.expanded == expanded) continue;
    n.expanded = expanded;
    changed = true;
  }
  if (changed) m_listener->nodesChanged();
}

void ColumnGridStore::setAllNodesExpanded(bool expanded) {
  for (TNode& n : m_nodes) n.expanded = expanded;
  m_listener->nodesChanged();
}

bool ColumnGridStore::rowInCollapsedNode(int row) const { return collapsedHead(row) >= 0; }

// Returns the outermost collapsed node's head, as that node comes first in the order. A head is
// not inside its own node and so stays visible unless another node covers it.
int ColumnGridStore::collapsedHead(int row) const {
  for (const TNode& n : m_nodes)
    if (!n.expanded && n.row < row && row <= n.last) return n.row;
  return -1;
}

std::vector<char> ColumnGridStore::hiddenRows() const {
  std::vector<char> hide(m_rows.size(), 0);
  int coverEnd = -1;  // nodes come by head row, so a collapsed one inside another is already covered
  for (const TNode& n : m_nodes) {
    // With 2..6 and 3..4 both collapsed, the first hides rows 3..6 and the second is skipped
    // because 4 is not beyond 6.
    if (n.expanded || n.last <= coverEnd) continue;
    for (int r = std::max(n.row + 1, coverEnd + 1); r <= n.last; ++r) hide[std::size_t(r)] = 1;
    coverEnd = n.last;
  }
  return hide;
}

// Walks the nodes with a stack of the last rows still open; its height is the depth. For 2..9,
// 3..5 and 6..8 the depths are 0, 1 and 1, as 3..5 is popped before 6..8 is placed.
void ColumnGridStore::updateNodeDepths() const {
  if (!m_nodeDepthsDirty) return;
  std::vector<int> open;  // last rows of the nodes around the current one
  for (TNode& n : m_nodes) {
    while (!open.empty() && open.back() < n.row) open.pop_back();
    n.depth = static_cast<int>(open.size());
    open.push_back(n.last);
  }
  m_nodeDepthsDirty = false;
}

QList<ColumnGridStore::TNodeMark> ColumnGridStore::nodeMarks(int row) const {
  QList<TNodeMark> marks;
  if (m_nodes.empty()) return marks;
  updateNodeDepths();
  for (const TNode& n : m_nodes) {
    // Nodes are ordered by head row, so none after this one can touch the row. A collapsed node
    // marks only its head, an expanded one also the rows beneath, with the last of them flagged.
    if (n.row > row) break;
    if (n.row == row) marks.append(TNodeMark{n.depth, true, n.expanded, false});
    else if (row <= n.last && n.expanded) marks.append(TNodeMark{n.depth, false, true, row == n.last});
  }
  return marks;
}

// Gives span and depth for each node headed at the row, outermost first; the span is what
// nodeExpanded and setNodeExpanded need to pick one of several.
QList<std::pair<int, int>> ColumnGridStore::nodeButtons(int row) const {
  QList<std::pair<int, int>> buttons;
  updateNodeDepths();
  for (const TNode& n : m_nodes) {
    if (n.row > row) break;
    if (n.row == row) buttons.append({n.last - n.row + 1, n.depth});
  }
  return buttons;
}
