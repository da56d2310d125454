#pragma once
// The members of a cached record, declared once. A record's declaration is a
// list macro of lines M(member, kind, use, column); from it come the record's
// fields, the packet reader, the cache map and row reader, the grid's column
// record and its row writer. A line names:
//   member  the record's field and the packet's JSON key; the cache column is
//           its snake_case spelling ("pickupLng" is "pickup_lng");
//   kind    the value's type, how the packet gives it and how a cell shows it,
//           and the cache column's type;
//   use     where it goes beyond the cache (see TMemberUse);
//   column  the cache column's not-null mark and default (see TColumnRule).
// Tables that must stay separate (the schema, the default layouts) are held
// against the declaration by tests.

#include <QByteArray>
#include <QString>
#include <span>
#include <type_traits>
#include <variant>

#include "core/CustomDataTypeDto.h"

enum class TMemberKind {
  Int,       // qint32, a number
  Text,      // QString
  Phone,     // QString, personal: read through the field cipher
  Flag,      // bool; "Y" / "N" in the cache
  Decimal,   // double, shown in its shortest form
  Money,     // double, shown "#,##0"
  Distance,  // qint32 metres, shown as km
  Codes,     // a list of texts; comma text in the cache
};

enum class TMemberUse {
  Cell,     // read from packets, cached, a grid cell of its own
  Rider,    // the same, the cell shown only while the order shows its rider
  NoCell,   // read from packets and cached, no grid cell
  NotRead,  // cached and a cell, never read from a packet
};

// The cache column's not-null mark and default, as the schema writes them.
enum class TColumnRule {
  NotNull,      // NOT NULL, no default
  NotNullZero,  // NOT NULL DEFAULT 0
  Zero,         // DEFAULT 0
  Null,         // DEFAULT NULL
};

// The cache column's type of a kind, as SQLite reports it.
constexpr const char* func_ColumnType(TMemberKind kind) {
  switch (kind) {
    case TMemberKind::Int:
    case TMemberKind::Distance: return "INTEGER";
    case TMemberKind::Decimal:
    case TMemberKind::Money: return "REAL";
    case TMemberKind::Text:
    case TMemberKind::Phone:
    case TMemberKind::Flag:
    case TMemberKind::Codes: return "TEXT";
  }
  return "";
}

// The C++ type of a kind.
template <TMemberKind K>
using TMemberValue = std::conditional_t<
    K == TMemberKind::Int || K == TMemberKind::Distance, qint32,
    std::conditional_t<K == TMemberKind::Flag, bool,
                       std::conditional_t<K == TMemberKind::Decimal || K == TMemberKind::Money, double,
                                          std::conditional_t<K == TMemberKind::Codes, TArgOfString, QString>>>>;

// One declared member of `Record` as data.
template <class Record>
struct TMemberDecl {
  using TField =
      std::variant<qint32 Record::*, QString Record::*, bool Record::*, double Record::*, TArgOfString Record::*>;
  const char* member;
  TMemberKind kind;
  TMemberUse use;
  TField field;
  TColumnRule column;
};

// The field of a declaration line, in the record.
#define TARSEL_MEMBER_FIELD(member, kind, use, column) TMemberValue<TMemberKind::kind> member{};
// The declaration line as data; `Record` names the record where it is used.
#define TARSEL_MEMBER_DECL(member, kind, use, column) \
  {#member, TMemberKind::kind, TMemberUse::use, &Record::member, TColumnRule::column},

// A grid's column record (the column index of each key, -1 while the grid
// has none) gets a member per declared member with a cell; `Cols` names the
// record where the entries are used.
#define TARSEL_MEMBER_COL_Cell(member) int member = -1;
#define TARSEL_MEMBER_COL_Rider(member) int member = -1;
#define TARSEL_MEMBER_COL_NotRead(member) int member = -1;
#define TARSEL_MEMBER_COL_NoCell(member)
#define TARSEL_MEMBER_COL(member, kind, use, column) TARSEL_MEMBER_COL_##use(member)
// The same members as entries {key, column member, kind, use}.
#define TARSEL_MEMBER_CELL_Cell(member, kind, use) {#member, &Cols::member, TMemberKind::kind, TMemberUse::use},
#define TARSEL_MEMBER_CELL_Rider TARSEL_MEMBER_CELL_Cell
#define TARSEL_MEMBER_CELL_NotRead TARSEL_MEMBER_CELL_Cell
#define TARSEL_MEMBER_CELL_NoCell(member, kind, use)
#define TARSEL_MEMBER_CELL(member, kind, use, column) TARSEL_MEMBER_CELL_##use(member, kind, use)

// The same members as binding entries {key, column member}.
#define TARSEL_MEMBER_BIND_Cell(member) {#member, &Cols::member},
#define TARSEL_MEMBER_BIND_Rider TARSEL_MEMBER_BIND_Cell
#define TARSEL_MEMBER_BIND_NotRead TARSEL_MEMBER_BIND_Cell
#define TARSEL_MEMBER_BIND_NoCell(member)
#define TARSEL_MEMBER_BIND(member, kind, use, column) TARSEL_MEMBER_BIND_##use(member)

// A declared member's grid cell: its key, its member in the column record.
template <class Cols>
struct TMemberCell {
  const char* member;
  int Cols::*col;
  TMemberKind kind;
  TMemberUse use;
};

// "pickupLng" -> "pickup_lng": the cache column of a member.
inline QByteArray func_MemberColumn(const char* member) {
  QByteArray column;
  for (const char* c = member; *c; ++c) {
    if (*c >= 'A' && *c <= 'Z') {
      column += '_';
      column += char(*c - 'A' + 'a');
    } else {
      column += *c;
    }
  }
  return column;
}
