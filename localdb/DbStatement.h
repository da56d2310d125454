#pragma once
// A cache statement: SQL text whose values stand as "?" placeholders, and the
// values for them in order. A text may hold several statements separated by
// ";"; each takes as many values from the list, in order, as it has
// placeholders.

#include <QList>
#include <QString>
#include <QVariant>
#include <QVariantList>

struct TDbStatement {
  QString sql;
  QVariantList params;

  TDbStatement() = default;
  TDbStatement(const QString& text) : sql(text) {}  // NOLINT: a plain text is a statement
  TDbStatement(const char* text) : sql(QString::fromUtf8(text)) {}  // NOLINT
  TDbStatement(QString text, QVariantList values) : sql(std::move(text)), params(std::move(values)) {}

  // True when the text holds nothing but white space.
  bool isBlank() const;
};

using TDbStatements = QList<TDbStatement>;
