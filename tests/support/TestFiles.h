#pragma once
// Whole-file reads and writes of the tests.

#include <QByteArray>
#include <QString>

// The file's bytes; empty when it cannot be read.
QByteArray readAll(const QString& path);
// Writes the bytes, making the folders on the way.
void writeFile(const QString& path, const QByteArray& content);
