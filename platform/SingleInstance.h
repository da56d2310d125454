#pragma once
// One running instance per program and user: a named lock held until the
// process ends, however it ends.

#include <QString>

namespace SingleInstance {

inline constexpr const char* consoleLockName = "tarsel_manage";
inline constexpr const char* updaterLockName = "tarsel_manage_up";

// Takes the lock of that name for the rest of this process's life and writes
// this process's id into its file. False when another process holds it or it
// cannot be made; the caller then ends without a window. Taking a lock this
// process already holds again is true.
bool func_AcquireNamedLock(const QString& name);

// The process id written by the holder of the lock of that name; 0 when the
// lock is free, unknown or its file names no process.
qint64 func_LockHolder(const QString& name);

// The folder of the lock files: the user's runtime folder.
QString func_LockFolder();

}  // namespace SingleInstance
