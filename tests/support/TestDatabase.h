#pragma once
// Looks into database files the programs under test wrote.

#include <QString>

// The number of tables of a database file, opened read-only; -1 when it is
// no database.
int tableCount(const QString& path);
