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
// A record whose members sit in nested parts (a rider's setting, deposit,
// group) declares lines M(name, path, kind, use, column) instead: `name` gives
// the cache column and the grid's column member, `path` the record's field and
// the packet's dotted key ("deposit.totalPrice").
// A table written from several records (a company's own members and its
// setting's) is one list of the table's lines, each record's lines under a
// macro of its own; a record that carries members of another under names of
// its own (a setting's company number) lists them as lines A(name, path), the
// kind and rule those of the member `name`.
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
  Codes,     // a list of texts (of numbers in a nested member); comma text in the cache
  Option,    // the value of the option the member's name keys among the record's
             // option pairs (TOptionValues); text in the cache
  Records,   // a list of records of a nested member; JSON array text in the cache
};

enum class TMemberUse {
  Cell,     // read from packets, cached, a grid cell of its own
  Rider,    // the same, the cell shown only while the order shows its rider
  NoCell,   // read from packets and cached, no grid cell
  NotRead,  // cached and a cell, never read from a packet
  Stamp,    // cached and a cell, written by a statement of its own, never by the map
  Unwritten,  // cached and a cell, never written from a record
  Kept,       // cached, never written from a record, no cell
};

// The cache column's not-null mark and default, as the schema writes them.
enum class TColumnRule {
  NotNull,      // NOT NULL, no default
  NotNullZero,  // NOT NULL DEFAULT 0
  Zero,         // DEFAULT 0
  Null,         // DEFAULT NULL
  Plain,        // neither
  DefaultN,     // DEFAULT 'N'
  DefaultY,     // DEFAULT 'Y'
  DefaultF,     // DEFAULT 'F'
  NotNullY,     // NOT NULL DEFAULT 'Y'
  NotNullN,     // NOT NULL DEFAULT 'N'
};

constexpr bool func_ColumnNotNull(TColumnRule rule) {
  return rule == TColumnRule::NotNull || rule == TColumnRule::NotNullZero || rule == TColumnRule::NotNullY ||
         rule == TColumnRule::NotNullN;
}

// The column's default as SQLite reports it ("" for none).
constexpr const char* func_ColumnDefault(TColumnRule rule) {
  switch (rule) {
    case TColumnRule::NotNullZero:
    case TColumnRule::Zero: return "0";
    case TColumnRule::Null: return "NULL";
    case TColumnRule::DefaultN:
    case TColumnRule::NotNullN: return "'N'";
    case TColumnRule::DefaultF: return "'F'";
    case TColumnRule::DefaultY:
    case TColumnRule::NotNullY: return "'Y'";
    case TColumnRule::NotNull:
    case TColumnRule::Plain: return "";
  }
  return "";
}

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
    case TMemberKind::Codes:
    case TMemberKind::Option:
    case TMemberKind::Records: return "TEXT";
  }
  return "";
}

// The C++ type of a kind (options and records sit only in nested members).
template <TMemberKind K>
using TMemberValue = std::conditional_t<
    K == TMemberKind::Int || K == TMemberKind::Distance, qint32,
    std::conditional_t<
        K == TMemberKind::Flag, bool,
        std::conditional_t<K == TMemberKind::Decimal || K == TMemberKind::Money, double,
                           std::conditional_t<K == TMemberKind::Codes, TArgOfString,
                                              std::conditional_t<K == TMemberKind::Option ||
                                                                     K == TMemberKind::Records,
                                                                 void, QString>>>>>;

// The way to a nested field of `Record`.
template <class Record, class V>
using TMemberReach = const V& (*)(const Record&);

// The field of a declared member: a member of the record or, for a nested
// one, the way to it through its parts (`More` the types of a record's
// option pairs and lists of records).
template <class Record>
using TMemberField =
    std::variant<qint32 Record::*, QString Record::*, bool Record::*, double Record::*, TArgOfString Record::*>;
template <class Record, class... More>
using TMemberPathField =
    std::variant<TMemberReach<Record, qint32>, TMemberReach<Record, qint64>, TMemberReach<Record, QString>,
                 TMemberReach<Record, bool>, TMemberReach<Record, double>, TMemberReach<Record, TArgOfString>,
                 TMemberReach<Record, TArgOfInteger>, TMemberReach<Record, More>...>;

// One declared member of `Record` as data.
template <class Record, class Field = TMemberField<Record>>
struct TMemberDecl {
  using TField = Field;
  const char* member;
  TMemberKind kind;
  TMemberUse use;
  TField field;
  TColumnRule column;
  const char* path;  // the packet's key, dotted for a nested member
};
template <class Record, class... More>
using TMemberPathDecl = TMemberDecl<Record, TMemberPathField<Record, More...>>;

// A declared member's cache column without a record: its name, kind, use and
// rule.
struct TMemberColumnDecl {
  const char* member;
  TMemberKind kind;
  TMemberUse use;
  TColumnRule column;
};

// The field of a declaration line in a record.
template <class Record, class V>
const V& func_MemberRef(const Record& record, V Record::*field) {
  return record.*field;
}
template <class Record, class V>
V& func_MemberRef(Record& record, V Record::*field) {
  return record.*field;
}
template <class Record, class V>
const V& func_MemberRef(const Record& record, TMemberReach<Record, V> reach) {
  return reach(record);
}
template <class Record, class V>
V& func_MemberRef(Record& record, TMemberReach<Record, V> reach) {
  return const_cast<V&>(reach(record));  // the record itself is not const
}

// The field of a declaration line, in the record.
#define TARSEL_MEMBER_FIELD(member, kind, use, column) TMemberValue<TMemberKind::kind> member{};
// The declaration line as data; `Record` names the record where it is used.
#define TARSEL_MEMBER_DECL(member, kind, use, column) \
  {#member, TMemberKind::kind, TMemberUse::use, &Record::member, TColumnRule::column, #member},
// A nested declaration line as data.
#define TARSEL_MEMBER_PATH_DECL(name, path, kind, use, column)                                             \
  {#name, TMemberKind::kind, TMemberUse::use, +[](const Record& r) -> const auto& { return r.path; }, \
   TColumnRule::column, #path},

// A nested declaration line as a column without its record; a line left out.
#define TARSEL_MEMBER_COLUMN_DECL(name, path, kind, use, column) \
  {#name, TMemberKind::kind, TMemberUse::use, TColumnRule::column},
#define TARSEL_MEMBER_SKIP(name, path, kind, use, column)

// A grid's column record (the column index of each key, -1 while the grid
// has none) gets a member per declared member with a cell; `Cols` names the
// record where the entries are used.
#define TARSEL_MEMBER_COL_Cell(member) int member = -1;
#define TARSEL_MEMBER_COL_Rider(member) int member = -1;
#define TARSEL_MEMBER_COL_NotRead(member) int member = -1;
#define TARSEL_MEMBER_COL_Stamp(member) int member = -1;
#define TARSEL_MEMBER_COL_Unwritten(member) int member = -1;
#define TARSEL_MEMBER_COL_NoCell(member)
#define TARSEL_MEMBER_COL_Kept(member)
#define TARSEL_MEMBER_COL(member, kind, use, column) TARSEL_MEMBER_COL_##use(member)
// The same members as entries {key, column member, kind, use}.
#define TARSEL_MEMBER_CELL_Cell(member, kind, use) {#member, &Cols::member, TMemberKind::kind, TMemberUse::use},
#define TARSEL_MEMBER_CELL_Rider TARSEL_MEMBER_CELL_Cell
#define TARSEL_MEMBER_CELL_NotRead TARSEL_MEMBER_CELL_Cell
#define TARSEL_MEMBER_CELL_Stamp TARSEL_MEMBER_CELL_Cell
#define TARSEL_MEMBER_CELL_Unwritten TARSEL_MEMBER_CELL_Cell
#define TARSEL_MEMBER_CELL_NoCell(member, kind, use)
#define TARSEL_MEMBER_CELL_Kept(member, kind, use)
#define TARSEL_MEMBER_CELL(member, kind, use, column) TARSEL_MEMBER_CELL_##use(member, kind, use)

// The same members as binding entries {key, column member}.
#define TARSEL_MEMBER_BIND_Cell(name, path) {#path, &Cols::name},
#define TARSEL_MEMBER_BIND_Rider TARSEL_MEMBER_BIND_Cell
#define TARSEL_MEMBER_BIND_NotRead TARSEL_MEMBER_BIND_Cell
#define TARSEL_MEMBER_BIND_Stamp TARSEL_MEMBER_BIND_Cell
#define TARSEL_MEMBER_BIND_Unwritten TARSEL_MEMBER_BIND_Cell
#define TARSEL_MEMBER_BIND_NoCell(name, path)
#define TARSEL_MEMBER_BIND_Kept(name, path)
#define TARSEL_MEMBER_BIND(member, kind, use, column) TARSEL_MEMBER_BIND_##use(member, member)
// The column record's members and binding entries of nested lines, keyed by
// the dotted path.
#define TARSEL_MEMBER_PATH_COL(name, path, kind, use, column) TARSEL_MEMBER_COL_##use(name)
#define TARSEL_MEMBER_PATH_BIND(name, path, kind, use, column) TARSEL_MEMBER_BIND_##use(name, path)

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
