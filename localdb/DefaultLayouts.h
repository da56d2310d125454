#pragma once
// The default column layouts of the list grids, as data: for each grid (list
// name and purpose code) its layout routine, version, write mode, group of the
// start-up run and its columns in display order. The defaults writer turns
// them into t_local_setting rows (key_01 list name, key_02 purpose code,
// key_03 column name, value_01 to value_08, value_11 version).

#include <QString>
#include <span>

// How a layout's rows meet the rows already stored.
enum class TLayoutWriteMode {
  // Rows older than the version are purged, then the defaults are added where
  // missing: a layout saved under the current version survives.
  PurgeIgnore,
  // Rows older than the version are purged, then every default row is written
  // again: the defaults come back at every start.
  PurgeReplace,
  // No purge: only missing rows are added (columns marked `replace` are
  // written again at every start).
  Ignore,
};

struct TDefaultColumn {
  const char* name;         // key_03
  const char* position;     // value_01
  const char* subPosition;  // value_02
  int width;                // value_03; 0 hides the column
  bool fixed;               // value_04
  bool readOnly;            // value_05
  const char* header;       // value_06 (value_07 is always "2")
  char alignment;           // value_08: '0' left, '1' right, '2' centre
  bool replace;             // written with "insert or replace" in a layout that otherwise ignores
  const char* version;      // value_11 of this row when it is not the layout's version, else nullptr
};

struct TDefaultLayout {
  const char* listName;  // key_01
  int purposeCode;       // key_02
  const char* routine;   // the DataSchemaService routine that writes it
  const char* version;   // nullptr: a layout without a version
  TLayoutWriteMode mode;
  int group;             // start-up group 1 to 5
  const TDefaultColumn* columns;
  int columnCount;

  std::span<const TDefaultColumn> cols() const { return {columns, static_cast<std::size_t>(columnCount)}; }
};

namespace DefaultLayouts {

// Every default layout, in the order the start writes them.
std::span<const TDefaultLayout> func_Layouts();

// The layout of a list name and purpose code; nullptr when there is none.
const TDefaultLayout* func_FindLayout(const QString& listName, int purposeCode);

// The layout written by the named routine ("proc_SetDbShopList4000"); nullptr
// when there is none.
const TDefaultLayout* func_FindLayoutByRoutine(const QString& routine);

// The header alignment every default row carries.
inline constexpr const char* kHeaderAlignment = "2";

}  // namespace DefaultLayouts
