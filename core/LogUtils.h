#pragma once
// The error routine and the note log. Every routine catches its own
// exceptions and reports them here; none of these raises.

#include <QString>
#include <exception>

// Reports a caught error: unit or form name, routine name, message, folder
// under the program folder (callers pass "LogData").
void proc_WriteLog(const QString& unit, const QString& routine, const QString& message,
                   const QString& folder = QStringLiteral("LogData"));
void proc_WriteLogLine(const QString& unit, const QString& routine, const QString& message,
                       const QString& folder = QStringLiteral("LogData"));
void proc_WriteTextLog(const QString& text, const QString& folder = QStringLiteral("LogData"));

// One note "%s.%s:%s" to the program's note log.
void proc_CodeSiteLog(const QString& unit, const QString& routine, const QString& text);
void proc_InitCodeSiteLog();
void proc_FreeCodeSiteLog();

// Markers with no effect.
inline void proc_DebugLog(const QString&) {}
inline void proc_IgnoreException(const std::exception&) {}
