#pragma once
// Process-wide state that many layers read: a login has been accepted, the
// program is closing, the cache reported itself damaged, and the program
// folder. Safe to read and write from any thread.

#include <QString>

namespace AppFlags {

bool loginYn();
void setLoginYn(bool value);

bool closeYn();
void setCloseYn(bool value);

bool dbError();
void setDbError(bool value);

// The program folder, ending with a path separator: the folder of the running
// executable unless set.
QString appPath();
void setAppPath(const QString& folder);

// The folder of DB/, LogData/ and backup/ (the data_folder setting or
// appPath()), ending with a path separator.
QString dataPath();

}  // namespace AppFlags
