#pragma once
// The error routine and the note log. Every routine catches its own
// exceptions and reports them here; none of these raises.
//
// Files live in the LogData folder of the data folder (AppFlags::dataPath()):
// - "YYYYMMDD.log": one line per reported error,
//   "YYYY-MM-DD HH:NN:SS│unit.routine:message";
// - "YYYYMMDD_MANAGE.csl": the note log, named by the start date and shared by
//   every start of that day; written in parts ("YYYYMMDD_MANAGE_1.csl" ... the
//   older ones), at most 10 parts.
// Folders are created readable by the user only (0700), files too (0600).

#include <QString>
#include <QtGlobal>
#include <exception>

// Reports a caught error: unit or form name, routine name, message, folder
// under the data folder (callers pass "LogData"). Makes sure the folder exists
// and appends the error line to the day's file; a report whose three texts are
// all empty adds no line.
void proc_WriteLog(const QString& unit, const QString& routine, const QString& message,
                   const QString& folder = QStringLiteral("LogData"));
// Makes sure the folder exists and records nothing: its callers pass
// parameter values (coordinates of route requests), which are not logged.
void proc_WriteLogLine(const QString& unit, const QString& routine, const QString& message,
                       const QString& folder = QStringLiteral("LogData"));
// Makes sure the folder exists and records nothing: its callers pass request
// and reply texts, which are not logged.
void proc_WriteTextLog(const QString& text, const QString& folder = QStringLiteral("LogData"));

// One note "%s.%s:%s" to the program's note log; reaches no file while the
// log is not open.
void proc_CodeSiteLog(const QString& unit, const QString& routine, const QString& text);
// Opens the note log of today (Clock::today()); nothing is opened when the
// LogData folder cannot be created.
void proc_InitCodeSiteLog();
// Closes the note log; later notes reach no file.
void proc_FreeCodeSiteLog();

// Markers with no effect.
inline void proc_DebugLog(const QString&) {}
inline void proc_IgnoreException(const std::exception&) {}

namespace LogUtils {

inline constexpr const char* logTag = "MANAGE";
inline constexpr qint64 defaultNotePartSize = 10240LL * 1024;
inline constexpr int noteMaxParts = 10;

// The largest size of one note log part in bytes (10240 KB unless changed;
// tests make it small).
void setNotePartSize(qint64 bytes);
qint64 notePartSize();

// The note log part being written, or an empty text while the log is closed.
QString noteLogFile();

// Creates the folder and any missing parent, each new one readable by the
// user only. True when the folder exists afterwards.
bool ensurePrivateFolder(const QString& path);
// Appends bytes to a file in one write, creating it readable by the user only.
bool appendPrivateFile(const QString& path, const QByteArray& bytes);

}  // namespace LogUtils
