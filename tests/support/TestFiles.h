#pragma once
// Whole-file reads and writes of the tests.

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>
#include <string>

// The file's bytes; empty when it cannot be read.
QByteArray readAll(const QString& path);
// Writes the bytes, making the folders on the way.
void writeFile(const QString& path, const QByteArray& content);

// A folder of one test's own, removed with all it holds when the test ends.
class TestFolder {
 public:
  bool isValid() const { return dir_.isValid(); }
  std::string path() const { return dir_.path().toStdString(); }

 private:
  QTemporaryDir dir_;
};
