/*
 * Reads, checks and writes the text that describes a release. func_Parse walks through it line by
 * line, hands versions to func_ParseVersion and names to func_IsBareFileName, and gives out a
 * result only after the whole text has passed. toBytes goes the other way and writes the form that
 * func_Parse accepts. The functions share no state, so they can be called in any order.
 */
#include "updater/ControlFile.h"

#include <QRegularExpression>
#include <QStringList>

#include "updater/UpdateConstants.h"

// The name must match exactly, case included. The pointer leads into the list, so it is good only
// until files changes; an unlisted name gives null.
const TReleaseFile* TControlFile::file(const QString& name) const {
  for (const TReleaseFile& f : files)
    if (f.name == name) return &f;
  return nullptr;
}

// Checks nothing, so the fields must be valid already. The fixed order and bare line feeds give
// the same bytes for the same fields, which matters because a signature covers exact bytes.
QByteArray TControlFile::toBytes() const {
  QByteArray out = "[release]\nversion=" + version.toUtf8() + "\nrestart=" + (restart ? "1" : "0") + "\n[files]\n";
  for (const TReleaseFile& f : files) out += f.name.toUtf8() + '=' + QByteArray::number(f.size) + ' ' + f.sha256 + '\n';
  return out;
}

namespace ControlFile {

namespace {

bool fail(QString* error, const QString& reason) {
  if (error) *error = reason;
  return false;
}

}  // namespace

// parts is written only on success and may be null when just the check is wanted.
bool func_ParseVersion(const QString& text, QList<int>* parts) {
  const QStringList pieces = text.split(QLatin1Char('.'));
  if (pieces.size() != 4) return false;
  QList<int> numbers;
  for (const QString& piece : pieces) {
    // Five digits at most keep toInt from overflowing; 70000 still passes here and is stopped by
    // the range test. Leading zeros are allowed, so "05" reads as 5.
    static const QRegularExpression digits(QStringLiteral("^[0-9]{1,5}$"));
    if (!digits.match(piece).hasMatch()) return false;
    const int value = piece.toInt();
    if (value > 0xFFFF) return false;
    numbers << value;
  }
  if (parts) *parts = numbers;
  return true;
}

int func_CompareVersions(const QString& a, const QString& b) {
  QList<int> x, y;
  func_ParseVersion(a, &x);
  func_ParseVersion(b, &y);
  for (int i = 0; i < 4; ++i) {
    const int l = i < x.size() ? x[i] : 0;
    const int r = i < y.size() ? y[i] : 0;
    if (l != r) return l < r ? -1 : 1;
  }
  return 0;
}

bool func_IsBareFileName(const QString& name) {
  if (name.isEmpty() || name.size() > 255 || name == QLatin1String(".")) return false;
  // Two dots are refused anywhere in the name, so "a..zip" fails as well as "..".
  if (name.contains(QLatin1Char('/')) || name.contains(QLatin1Char('\\')) || name.contains(QLatin1String("..")) ||
      name.contains(QLatin1Char(':')))
    return false;
  for (const QChar c : name)
    if (c.unicode() < 0x20 || c.unicode() == 0x7F) return false;
  if (name.endsWith(QLatin1String(UpdateConstants::partSuffix), Qt::CaseInsensitive)) return false;
  // Compared without regard to case, because on Windows a name in other capitals would still be
  // the same file.
  for (const char* own : {UpdateConstants::keptControlFileName, UpdateConstants::keptSignatureFileName,
                          UpdateConstants::installedVersionFileName})
    if (name.compare(QLatin1String(own), Qt::CaseInsensitive) == 0) return false;
  return true;
}

bool func_Parse(const QByteArray& bytes, TControlFile& out, QString* error) {
  // Emptied first, so after a failure the caller holds no values from an earlier read.
  out = TControlFile();
  QByteArray text = bytes;
  if (text.startsWith("\xEF\xBB\xBF")) text.remove(0, 3);
  const QString decoded = QString::fromUtf8(text);
  // Invalid bytes decode to a replacement character, which encodes to other bytes than came in;
  // the round trip reveals them.
  if (decoded.toUtf8() != text) return fail(error, QStringLiteral("not UTF-8 text"));

  TControlFile read;
  bool haveVersion = false;
  QString section;
  int lineNo = 0;
  for (QString line : decoded.split(QLatin1Char('\n'))) {
    ++lineNo;
    // Trimming also takes off the carriage return of files with Windows line ends.
    line = line.trimmed();
    if (line.isEmpty() || line.startsWith(QLatin1Char(';')) || line.startsWith(QLatin1Char('#'))) continue;
    const QString where = QStringLiteral("line %1: ").arg(lineNo);
    if (line.startsWith(QLatin1Char('['))) {
      if (!line.endsWith(QLatin1Char(']'))) return fail(error, where + QStringLiteral("broken section"));
      section = line.mid(1, line.size() - 2).trimmed().toLower();
      if (section != QLatin1String("release") && section != QLatin1String("files"))
        return fail(error, where + QStringLiteral("unknown section"));
      continue;
    }
    const int eq = line.indexOf(QLatin1Char('='));
    // Covers both a missing equals sign (-1) and an empty key (0).
    if (eq <= 0) return fail(error, where + QStringLiteral("not key=value"));
    const QString key = line.left(eq).trimmed();
    const QString value = line.mid(eq + 1).trimmed();
    if (section == QLatin1String("release")) {
      if (key == QLatin1String("version")) {
        if (!func_ParseVersion(value)) return fail(error, where + QStringLiteral("version is not four numbers"));
        read.version = value;
        haveVersion = true;
      } else if (key == QLatin1String("restart")) {
        if (value != QLatin1String("0") && value != QLatin1String("1"))
          return fail(error, where + QStringLiteral("restart is not 0 or 1"));
        read.restart = value == QLatin1String("1");
      }
      // Other keys of [release] are left for later releases.
    } else if (section == QLatin1String("files")) {
      if (!func_IsBareFileName(key)) return fail(error, where + QStringLiteral("file name refused"));
      if (read.file(key)) return fail(error, where + QStringLiteral("file listed twice"));
      // Fifteen digits always fit a qint64. The hash is accepted in either case and stored in
      // lower case, as TReleaseFile promises.
      static const QRegularExpression form(QStringLiteral("^([0-9]{1,15})\\s+([0-9a-fA-F]{64})$"));
      const auto match = form.match(value);
      if (!match.hasMatch()) return fail(error, where + QStringLiteral("file is not size and SHA-256"));
      read.files.append({key, match.captured(1).toLongLong(), match.captured(2).toLower().toLatin1()});
    } else {
      return fail(error, where + QStringLiteral("outside a section"));
    }
  }
  if (!haveVersion) return fail(error, QStringLiteral("no version"));
  if (read.files.isEmpty()) return fail(error, QStringLiteral("no files"));
  out = read;
  return true;
}

}  // namespace ControlFile
