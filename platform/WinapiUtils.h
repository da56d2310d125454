#pragma once
// Operating-system helpers of the console and the updater: the reported OS
// version, the version of our own programs, the desktop folder and the
// launcher to the updater on it, the file search of the start-up purge, the
// disk serial that identifies the device at login, opening web addresses, and
// the process list of the updater.

#include <QList>
#include <QString>
#include <QStringList>

namespace WinapiUtils {

// Version reported when the setting os_version is not given: it picks the
// HTTPS server profile (6.1 and above).
inline constexpr double hostOsVersion = 10.0;

// The operating-system version as major.minor. The setting os_version (a
// number, "." decimals) overrides it; a value that is not a number is ignored.
double func_GetOsVersion();

// This platform's file name of a program named "<name>.exe" in the constants:
// the name without ".exe".
QString func_ExecutableName(const QString& windowsFileName);

// The updater in the program folder: appPath() + its executable name.
QString func_UpdaterPath();

// "%d.%d.%d.%d" of the build's version for our own programs (the console, the
// updater, the running executable), named with or without folder and ".exe";
// empty for every other file.
QString func_GetFileVersion(const QString& fileName);

// The desktop folder of the current user: XDG_DESKTOP_DIR, else DESKTOP of
// the user-dirs file ($XDG_CONFIG_HOME or ~/.config), else ~/Desktop; empty
// when that folder does not exist.
QString func_GetDesktopPath();

// What a launcher on the desktop holds.
struct TShortcutInfo {
  QString path;  // the launcher file (input)
  QString targetPath;
  QString arguments;
  QString workingDirectory;
  QString description;
  QString iconLocation;
  int iconIndex = 0;
  int hotKey = 0;
  int showCmd = 0;
  bool valid = false;  // the file was read as an application launcher
};

// Reads the launcher named by info.path into info.
void proc_GetShortcutInfo(TShortcutInfo& info);

// Searches folder (and, without use of their result, its subfolders; links
// are not followed) for launchers whose target is exactly targetPath and
// deletes the first one found in folder itself. True when one was deleted
// there.
bool func_DeleteShortcuts(const QString& folder, const QString& targetPath);

// The launcher's file name for a display name: display name + " 관리자" made
// safe as one file name, + ".desktop".
QString func_ShortcutFileName(const QString& displayName);

// Writes the desktop launcher to the updater after a login: named by the
// display name, working folder the program folder, icon
// images/<branchImageNo>_desktop_icon.ico or else images/_desktop_icon.ico.
// A launcher under a new name first replaces one older launcher to our
// updater. False on any failure; never raises.
bool proc_WriteDesktopShortcut(const QString& displayName, const QString& branchImageNo);

// Adds the files of folder that match mask (wildcards, without regard to
// case) to list: folder + name when fullPath is 1, the name only otherwise.
// With recurse, the files of every subfolder follow, by name only. Returns 0
// when the folder was searched, an error number when it could not be read.
int func_FindFiles(const QString& folder, const QString& mask, QStringList& list, int fullPath,
                   bool recurse);

// The serial number of the first fixed disk that reports one, as reported
// (spaces kept); empty when none. root is the file-system root in which /sys
// and /run/udev/data are read.
QString func_GetDiskSerial();
QString func_GetDiskSerialAt(const QString& root);

// Opens an http or https address with the user's default handler; any other
// address is refused. True when it was handed over.
bool func_OpenUrl(const QString& address);

// A running program, as the process list sees it.
struct TProcessEntry {
  qint64 pid = 0;
  QString executable;  // full path of its executable
};

// The running programs (other than this one) whose executable lies directly
// in folder and whose file name equals exeName without regard to case.
QList<TProcessEntry> func_ListProcesses(const QString& folder, const QString& exeName);

// Ends every program of func_ListProcesses(folder, exeName) and waits a short
// while for each to go. The result is that of the last attempt, false when
// none matched. Nothing outside folder is touched.
bool KillProcessByName(const QString& exeName, const QString& folder);

// Starts a program on its own (it outlives the caller), in workingFolder or
// in the program's folder when that is empty. False when it could not start.
bool func_StartDetached(const QString& program, const QStringList& arguments = {},
                        const QString& workingFolder = QString());

}  // namespace WinapiUtils
