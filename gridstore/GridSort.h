#pragma once
// The column grid's sort keys and its stable multi-key sort order, on rows
// as plain data (no widget): the grid sorts its own rows by it, and a row
// block laid out on a worker is sorted by it before the grid takes it.

#include <QList>
#include <QString>
#include <vector>

enum class TSortStyle {
  ssAutomatic,   // empty texts first, then numbers by value, then other texts
  ssAlphabetic,  // texts by character codes
  ssNumeric,     // by value; a text that is no number counts as 0
  ssDate,        // "yyyy-MM-dd" or "yyyyMMdd" dates by day; a text that is no date comes first
  ssAlphaNoCase  // texts by character codes, letters without regard to case
};

struct TSortKey {
  int col = 0;
  bool ascending = true;
  TSortStyle style = TSortStyle::ssAutomatic;

  bool operator==(const TSortKey&) const = default;
};

struct TGridRow;

// A cell's text as a number: thousands commas and outer spaces left out.
bool func_GridReadNumber(const QString& text, double& value);
// The day of a "yyyy-MM-dd" or "yyyyMMdd" text (its Julian day).
bool func_GridReadDate(const QString& text, double& value);

// The stable order of rows first .. first+count-1 by the keys (keys outside
// 0 .. colCount-1 are left out): the i-th index is the offset from `first`
// of the row that goes i-th. Empty when nothing is to be sorted.
std::vector<int> func_GridSortOrder(const std::vector<TGridRow>& rows, int first, int count,
                                    const QList<TSortKey>& keys, int colCount);
