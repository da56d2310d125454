#pragma once
// A temporary program folder for one test: AppFlags::appPath() points at it
// while the object lives, and the deployment settings are back to the defaults.

#include <QString>
#include <QTemporaryDir>

class TempProgramFolder {
 public:
  TempProgramFolder();
  ~TempProgramFolder();
  TempProgramFolder(const TempProgramFolder&) = delete;
  TempProgramFolder& operator=(const TempProgramFolder&) = delete;

  // The folder, ending with "/".
  QString path() const;
  // A path inside the folder.
  QString file(const QString& relative) const;
  // Writes a text file inside the folder (folders made as needed).
  void write(const QString& relative, const QByteArray& content) const;

 private:
  QTemporaryDir dir_;
};
