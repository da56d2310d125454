#pragma once
// Who reports a failure, and how: every service routine, reader and cache
// writer names its unit and its own routine, and reports a caught exception
// by its policy.

#include <QString>
#include <exception>
#include <utility>

namespace ServiceFrame {

enum class TErrorPolicy {
  ErrorRoutine,  // proc_WriteLog(unit, routine, message, "LogData")
  LogNote,       // proc_CodeSiteLog(unit, routine, message)
  Silent,        // dropped
};

struct TRoutine {
  QString unit;
  QString routine;
  TErrorPolicy policy = TErrorPolicy::ErrorRoutine;

  TRoutine(QString unitName, QString routineName, TErrorPolicy errorPolicy = TErrorPolicy::ErrorRoutine)
      : unit(std::move(unitName)), routine(std::move(routineName)), policy(errorPolicy) {}
  TRoutine(const char* unitName, const char* routineName, TErrorPolicy errorPolicy = TErrorPolicy::ErrorRoutine)
      : TRoutine(QString::fromUtf8(unitName), QString::fromUtf8(routineName), errorPolicy) {}
};

// Reports one failure by the routine's policy. Never raises.
void proc_Report(const TRoutine& routine, const QString& message) noexcept;

// The message of a caught exception (UTF-8 what()).
QString func_ExceptionText(const std::exception& error);

// Runs `work`; any exception is reported by the routine's policy and goes no
// further. True when the work ran to its end.
template <class Work>
bool func_Guard(const TRoutine& routine, Work&& work) noexcept {
  try {
    std::forward<Work>(work)();
    return true;
  } catch (const std::exception& error) {
    proc_Report(routine, func_ExceptionText(error));
  } catch (...) {
    proc_Report(routine, QStringLiteral("unknown error"));
  }
  return false;
}

}  // namespace ServiceFrame
