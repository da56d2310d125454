// The desktop launcher to the updater: a freedesktop ".desktop" file.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include "core/AppFlags.h"
#include "platform/WinapiUtils.h"

namespace {

constexpr const char* launcherSuffix = ".desktop";
constexpr const char* nameSuffix = " 관리자";
// Used when the display name leaves nothing for a file name.
constexpr const char* fallbackDisplayName = "배달대행";
// Room for the suffixes within the 255 bytes of a file name.
constexpr int maxBaseBytes = 180;

// Line and paragraph separators (U+2028, U+2029) are tested by category because Unicode does not
// count them as control characters; left in a name, they would still break it over lines.
bool isBreakOrControl(QChar c) {
  const auto category = c.category();
  return category == QChar::Other_Control || category == QChar::Separator_Line ||
         category == QChar::Separator_Paragraph;
}

// Display name made fit for one file name: no separators, no control
// characters, no leading dots, at most maxBaseBytes UTF-8 bytes.
QString safeBaseName(const QString& displayName) {
  QString out;
  for (QChar c : displayName) {
    if (c == QLatin1Char('/') || c == QLatin1Char('\\') || isBreakOrControl(c)) continue;
    out += c;
  }
  out = out.trimmed();
  while (out.startsWith(QLatin1Char('.'))) out = out.mid(1).trimmed();
  int bytes = 0;
  int keep = 0;
  // Cuts between whole characters: a surrogate pair is measured and kept as one. A Hangul syllable
  // takes 3 bytes, so 60 of them fill the 180 and the 61st, which would make 183, is left out.
  while (keep < out.size()) {
    const bool pair = out.at(keep).isHighSurrogate() && keep + 1 < out.size();
    const int width = int(out.mid(keep, pair ? 2 : 1).toUtf8().size());
    if (bytes + width > maxBaseBytes) break;
    bytes += width;
    keep += pair ? 2 : 1;
  }
  return out.left(keep).trimmed();
}

// Escapes of a desktop-entry string value.
QString escapeValue(const QString& value) {
  QString out;
  for (QChar c : value) {
    switch (c.unicode()) {
      case '\\': out += QLatin1String("\\\\"); break;
      case '\n': out += QLatin1String("\\n"); break;
      case '\r': out += QLatin1String("\\r"); break;
      case '\t': out += QLatin1String("\\t"); break;
      default: out += c;
    }
  }
  return out;
}

// Undoes escapeValue and also reads \s as a blank. A backslash before an unknown character is
// dropped, one at the very end is kept.
QString unescapeValue(const QString& value) {
  QString out;
  for (int i = 0; i < value.size(); ++i) {
    const QChar c = value.at(i);
    if (c != QLatin1Char('\\') || i + 1 == value.size()) {
      out += c;
      continue;
    }
    const QChar n = value.at(++i);
    switch (n.unicode()) {
      case 's': out += QLatin1Char(' '); break;
      case 'n': out += QLatin1Char('\n'); break;
      case 't': out += QLatin1Char('\t'); break;
      case 'r': out += QLatin1Char('\r'); break;
      default: out += n;
    }
  }
  return out;
}

// One quoted argument of an Exec line.
QString quoteArgument(const QString& argument) {
  // Two layers protect the path: this quoting, then escapeValue over the whole value. /opt/a$b
  // becomes "/opt/a\$b" here and "/opt/a\\$b" in the file; reading undoes them in reverse order,
  // unescapeValue first and splitExec second.
  QString out = QStringLiteral("\"");
  for (QChar c : argument) {
    if (c == QLatin1Char('"') || c == QLatin1Char('`') || c == QLatin1Char('$') || c == QLatin1Char('\\'))
      out += QLatin1Char('\\');
    // A single % starts a field code in an Exec line, so a literal one is doubled.
    if (c == QLatin1Char('%')) out += QLatin1Char('%');
    out += c;
  }
  return out + QLatin1Char('"');
}

// The arguments of an (unescaped) Exec value.
QStringList splitExec(const QString& exec) {
  QStringList args;
  QString current;
  bool inQuotes = false;
  // Tells an empty quoted argument from no argument: "" sets started and is added as an empty
  // string, while a run of blanks adds nothing.
  bool started = false;
  for (int i = 0; i < exec.size(); ++i) {
    const QChar c = exec.at(i);
    if (c == QLatin1Char('\\') && i + 1 < exec.size()) {
      current += exec.at(++i);
      started = true;
    } else if (c == QLatin1Char('"')) {
      inQuotes = !inQuotes;
      started = true;
    } else if (c == QLatin1Char('%') && i + 1 < exec.size() && exec.at(i + 1) == QLatin1Char('%')) {
      current += c;
      ++i;
      started = true;
    } else if (!inQuotes && (c == QLatin1Char(' ') || c == QLatin1Char('\t'))) {
      if (started) args << current;
      current.clear();
      started = false;
    } else {
      current += c;
      started = true;
    }
  }
  if (started) args << current;
  return args;
}

QString iconPath(const QString& branchImageNo) {
  const QString images = AppFlags::appPath() + QStringLiteral("images/");
  // The number becomes part of a path; without separators or a leading dot it cannot lead out of
  // images/.
  const bool plainName = !branchImageNo.isEmpty() && !branchImageNo.contains(QLatin1Char('/')) &&
                         !branchImageNo.contains(QLatin1Char('\\')) && !branchImageNo.startsWith(QLatin1Char('.'));
  if (plainName) {
    const QString own = images + branchImageNo + QStringLiteral("_desktop_icon.ico");
    if (QFileInfo(own).isFile()) return own;
  }
  return images + QStringLiteral("_desktop_icon.ico");
}

QByteArray launcherText(const QString& displayName, const QString& branchImageNo) {
  QString name;
  for (QChar c : displayName) name += isBreakOrControl(c) ? QChar(QLatin1Char(' ')) : c;
  name = name.simplified();
  // Judged by the file-name rules, so a name such as "//" shows the fallback here just as it does
  // in func_ShortcutFileName.
  if (safeBaseName(name).isEmpty()) name = QString::fromUtf8(fallbackDisplayName);
  const QString folder = AppFlags::appPath();
  QString text = QStringLiteral("[Desktop Entry]\n");
  text += QStringLiteral("Version=1.0\nType=Application\n");
  text += QStringLiteral("Name=") + escapeValue(name + QString::fromUtf8(nameSuffix)) + QLatin1Char('\n');
  text += QStringLiteral("Exec=") + escapeValue(quoteArgument(WinapiUtils::func_UpdaterPath())) + QLatin1Char('\n');
  text += QStringLiteral("Path=") + escapeValue(folder) + QLatin1Char('\n');
  text += QStringLiteral("Icon=") + escapeValue(iconPath(branchImageNo)) + QLatin1Char('\n');
  text += QStringLiteral("Terminal=false\n");
  return text.toUtf8();
}

// Compares the paths as text after cleanPath, so /opt//up and /opt/x/../up agree, but links are
// not resolved. An empty path matches nothing, not even another empty one.
bool sameTarget(const QString& a, const QString& b) {
  return !a.isEmpty() && !b.isEmpty() && QDir::cleanPath(a) == QDir::cleanPath(b);
}

}  // namespace

namespace WinapiUtils {

// info.path is the input and outlives the reset; the other fields start from their defaults, so
// nothing from an earlier read remains when the file cannot be opened.
void proc_GetShortcutInfo(TShortcutInfo& info) {
  const QString path = info.path;
  info = TShortcutInfo();
  info.path = path;
  try {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return;
    bool inEntry = false;
    QString type;
    QString exec;
    while (!file.atEnd()) {
      const QString line = QString::fromUtf8(file.readLine()).trimmed();
      if (line.isEmpty() || line.startsWith(QLatin1Char('#'))) continue;
      if (line.startsWith(QLatin1Char('['))) {
        // Other groups, such as desktop actions, can have an Exec of their own; their keys must
        // not replace the main entry's.
        inEntry = line == QLatin1String("[Desktop Entry]");
        continue;
      }
      const int eq = line.indexOf(QLatin1Char('='));
      if (!inEntry || eq < 1) continue;
      const QString key = line.left(eq).trimmed();
      const QString value = unescapeValue(line.mid(eq + 1).trimmed());
      if (key == QLatin1String("Type")) type = value;
      else if (key == QLatin1String("Exec")) exec = value;
      else if (key == QLatin1String("Path")) info.workingDirectory = value;
      else if (key == QLatin1String("Comment")) info.description = value;
      else if (key == QLatin1String("Icon")) info.iconLocation = value;
    }
    QStringList args = splitExec(exec);
    if (!args.isEmpty()) info.targetPath = args.takeFirst();
    info.arguments = args.join(QLatin1Char(' '));
    info.showCmd = 1;
    info.valid = type == QLatin1String("Application") && !info.targetPath.isEmpty();
  } catch (...) {
    info.valid = false;
  }
}

// Walks the folder in name order, subfolders included, and matches by the program a launcher
// starts, not by its file name. A folder's scan ends at its first match.
bool func_DeleteShortcuts(const QString& folder, const QString& targetPath) {
  try {
    QDir dir(folder);
    const QFileInfoList entries = dir.entryInfoList(
        QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System, QDir::Name);
    for (const QFileInfo& entry : entries) {
      // Skipping links keeps the walk inside the folder and out of loops.
      if (entry.fileName().startsWith(QLatin1Char('.')) || entry.isSymLink()) continue;
      if (entry.isDir()) {
        func_DeleteShortcuts(entry.filePath(), targetPath);
        continue;
      }
      if (!entry.isFile() || !entry.fileName().toLower().endsWith(QLatin1String(launcherSuffix))) continue;
      TShortcutInfo info;
      info.path = entry.filePath();
      proc_GetShortcutInfo(info);
      if (info.valid && sameTarget(info.targetPath, targetPath)) return QFile::remove(entry.filePath());
    }
    return false;
  } catch (...) {
    return false;
  }
}

QString func_ShortcutFileName(const QString& displayName) {
  QString base = safeBaseName(displayName);
  if (base.isEmpty()) base = QString::fromUtf8(fallbackDisplayName);
  return base + QString::fromUtf8(nameSuffix) + QLatin1String(launcherSuffix);
}

bool proc_WriteDesktopShortcut(const QString& displayName, const QString& branchImageNo) {
  try {
    const QString desktop = func_GetDesktopPath();
    if (desktop.isEmpty()) return false;
    const QString target = desktop + QLatin1Char('/') + func_ShortcutFileName(displayName);
    const QFileInfo existing(target);
    // Tested before existence, because exists() follows the link and is false for a dangling one.
    // The link is removed so that QSaveFile does not write to the file it points to.
    if (existing.isSymLink()) {
      if (!QFile::remove(target)) return false;
    } else if (existing.exists() && !existing.isFile()) {
      return false;
    }
    // With no file of this name, an earlier launcher to the updater may stand under another
    // display name, so one is looked for and removed first. An existing file is replaced by
    // commit.
    if (!QFileInfo::exists(target)) func_DeleteShortcuts(desktop, func_UpdaterPath());
    // The text goes to a temporary file that commit renames over the target, so a failure leaves
    // the old launcher whole. commit also reports a failed write, so the result of write is not
    // looked at.
    QSaveFile file(target);
    if (!file.open(QIODevice::WriteOnly)) return false;
    file.write(launcherText(displayName, branchImageNo));
    if (!file.commit()) return false;
    QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup |
                                      QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther);
    return true;
  } catch (...) {
    return false;
  }
}

}  // namespace WinapiUtils
