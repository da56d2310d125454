/*
 * Runs the daily error log and the rotating note log against a temporary program folder and a
 * frozen clock, then compares the files on disk byte for byte or line by line. Error reports need
 * no opening call and go to a file named after the day. Notes are recorded only between
 * proc_InitCodeSiteLog and proc_FreeCodeSiteLog, and pass into numbered parts once a size limit is
 * reached. The clock, the open note log and the part size are shared by the whole process, so the
 * fixture puts them back after each test.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QStringList>
#include <stdexcept>
#include <thread>
#include <vector>

#include "core/Clock.h"
#include "core/DeploySettings.h"
#include "core/LogUtils.h"
#include "support/TempProgramFolder.h"

namespace {

// Expected names and stamps follow from this moment: 20261215 in file names, 2026-12-15 05:59:58
// at the start of error lines.
const QDateTime startMoment(QDate(2026, 12, 15), QTime(5, 59, 58));

class LogFiles : public ::testing::Test {
 protected:
  void SetUp() override { Clock::freezeAt(startMoment); }
  // Closes the note log even when a test has not done so or stopped at a failed assertion. Without
  // these resets a later test would inherit an open log, a tiny part size or a frozen clock.
  void TearDown() override {
    proc_FreeCodeSiteLog();
    LogUtils::setNotePartSize(LogUtils::defaultNotePartSize);
    Clock::useSystemClock();
  }

  QString logData() const { return folder_.file(QStringLiteral("LogData")); }
  QStringList logFiles() const { return QDir(logData()).entryList(QDir::Files, QDir::Name); }
  // A file that can't be opened reads as empty, so a missing file and an empty one look alike
  // here. Tests that care about existence check it separately.
  static QByteArray read(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
  }
  // Keeps only the nine permission bits; -1 means the path could not be examined and can match no
  // real mode.
  static int mode(const QString& path) {
    struct stat st {};
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? int(st.st_mode & 0777) : -1;
  }
  // The notes of all parts, oldest part first.
  QStringList allNotes(const QString& base) const {
    QStringList lines;
    // The highest suffix is the oldest part and the file without a suffix is the newest, so
    // counting down restores the order of writing. Parts that don't exist add no lines.
    for (int part = LogUtils::noteMaxParts - 1; part >= 0; --part) {
      const QString name =
          part == 0 ? base + QStringLiteral(".csl") : base + QStringLiteral("_%1.csl").arg(part);
      const QString text = QString::fromUtf8(read(logData() + QLatin1Char('/') + name));
      lines += text.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }
    return lines;
  }

  TempProgramFolder folder_;
};

}  // namespace

TEST_F(LogFiles, ErrorReportCreatesTheFolderAndWritesTheDailyLine) {
  // The folder must be absent at first, or the test would not show that the report itself creates
  // it.
  ASSERT_FALSE(QFileInfo::exists(logData()));
  proc_WriteLog(QStringLiteral("DataUtils"), QStringLiteral("func_DbSelect"), QStringLiteral("x"),
                QStringLiteral("LogData"));
  // One second later the second report must carry 05:59:59, which shows that each line takes its
  // own time while both share the day's file.
  Clock::freezeAt(startMoment.addSecs(1));
  proc_WriteLog(QStringLiteral("TMainF"), QStringLiteral("FormCloseQuery.backup"),
                QString::fromUtf8("디스크가 가득 찼습니다"));

  EXPECT_TRUE(QFileInfo(logData()).isDir());
  EXPECT_EQ(mode(logData()), 0700);
  EXPECT_EQ(logFiles(), QStringList{QStringLiteral("20261215.log")});
  const QString file = logData() + QStringLiteral("/20261215.log");
  EXPECT_EQ(QString::fromUtf8(read(file)),
            QString::fromUtf8("2026-12-15 05:59:58│DataUtils.func_DbSelect:x\n"
                              "2026-12-15 05:59:59│TMainF.FormCloseQuery.backup:"
                              "디스크가 가득 찼습니다\n"));
  EXPECT_EQ(mode(file), 0600);
}

TEST_F(LogFiles, ErrorLinesGoToTheFileOfTheirDay) {
  proc_WriteLog(QStringLiteral("A"), QStringLiteral("b"), QStringLiteral("before midnight"));
  Clock::freezeAt(QDateTime(QDate(2026, 12, 16), QTime(0, 0, 0)));
  proc_WriteLog(QStringLiteral("A"), QStringLiteral("b"), QStringLiteral("after midnight"));
  EXPECT_EQ(logFiles(),
            (QStringList{QStringLiteral("20261215.log"), QStringLiteral("20261216.log")}));
  // The three escaped bytes are the UTF-8 form of the separator │. The literal is split after them
  // because a hex escape takes in every hex digit that follows, and the A of "A.b" is one.
  EXPECT_EQ(read(logData() + QStringLiteral("/20261216.log")),
            QByteArray("2026-12-16 00:00:00\xE2\x94\x82"
                       "A.b:after midnight\n"));
}

TEST_F(LogFiles, EmptyReportAddsNoLine) {
  // With all three texts empty the folder is still made, but no log file appears in it.
  proc_WriteLog(QString(), QString(), QString());
  EXPECT_TRUE(QFileInfo(logData()).isDir());
  EXPECT_TRUE(logFiles().isEmpty());
}

TEST_F(LogFiles, ParameterRequestAndReplyTextsAreNotRecorded) {
  proc_WriteLogLine(QStringLiteral("ApiUtils"), QStringLiteral("proc_NaverDirectionsCar"),
                    QStringLiteral("127.1,37.5,127.2,37.6"));
  proc_WriteTextLog(QStringLiteral("{\"header\":{\"serviceCode\":\"X\"}}"));
  EXPECT_TRUE(QFileInfo(logData()).isDir());
  EXPECT_TRUE(logFiles().isEmpty());
}

TEST_F(LogFiles, MessageWithLineBreaksStaysOneLine) {
  // The pair \r\n turns into one space, not two, and a lone \n into one space as well.
  proc_WriteLog(QStringLiteral("U"), QStringLiteral("r"), QStringLiteral("first\r\nsecond\nthird"));
  EXPECT_EQ(read(logData() + QStringLiteral("/20261215.log")),
            QByteArray("2026-12-15 05:59:58\xE2\x94\x82U.r:first second third\n"));
}

TEST_F(LogFiles, LogsGoUnderTheConfiguredDataFolder) {
  // Neither level of this path is made by the test, so the logger has to create the parent folders
  // as well as LogData.
  const QString data = folder_.file(QStringLiteral("data/manage"));
  DeploySettings::instance().set(SettingKey::dataFolder, data);
  proc_WriteLog(QStringLiteral("U"), QStringLiteral("r"), QStringLiteral("m"));
  proc_InitCodeSiteLog();
  proc_CodeSiteLog(QStringLiteral("U"), QStringLiteral("r"), QStringLiteral("note"));
  EXPECT_TRUE(QFileInfo::exists(data + QStringLiteral("/LogData/20261215.log")));
  EXPECT_EQ(read(data + QStringLiteral("/LogData/20261215_MANAGE.csl")), QByteArray("U.r:note\n"));
  EXPECT_EQ(mode(data), 0700);
  EXPECT_FALSE(QFileInfo::exists(logData()));
}

TEST_F(LogFiles, UncreatableFolderIsSwallowed) {
  // A plain file with the folder's name makes creating the folder impossible. Each call must then
  // return without throwing, and the file must keep its content.
  folder_.write(QStringLiteral("LogData"), "a file in the way");
  proc_WriteLog(QStringLiteral("U"), QStringLiteral("r"), QStringLiteral("m"));
  proc_WriteTextLog(QStringLiteral("t"));
  proc_InitCodeSiteLog();
  // An empty path is how a note log that failed to open shows itself; the note sent next is
  // dropped.
  EXPECT_TRUE(LogUtils::noteLogFile().isEmpty());
  proc_CodeSiteLog(QStringLiteral("U"), QStringLiteral("r"), QStringLiteral("note"));
  EXPECT_EQ(read(logData()), QByteArray("a file in the way"));
}

TEST_F(LogFiles, StartsOnOneDayShareTheNoteLog) {
  // Notes sent before opening or after closing are dropped, which is why neither Early nor Late
  // appears in the expected content.
  proc_CodeSiteLog(QStringLiteral("Early"), QStringLiteral("r"), QStringLiteral("before open"));
  proc_InitCodeSiteLog();
  const QString first = LogUtils::noteLogFile();
  EXPECT_EQ(first, logData() + QStringLiteral("/20261215_MANAGE.csl"));
  proc_CodeSiteLog(QStringLiteral("TMainF"), QStringLiteral("ipw_TcpError"),
                   QString::fromUtf8("로그인 후 에러"));
  proc_FreeCodeSiteLog();
  proc_CodeSiteLog(QStringLiteral("Late"), QStringLiteral("r"), QStringLiteral("after close"));

  // An hour later is still the same day, so reopening appends to the first file instead of
  // emptying it.
  Clock::freezeAt(startMoment.addSecs(3600));
  proc_InitCodeSiteLog();
  EXPECT_EQ(LogUtils::noteLogFile(), first);
  proc_CodeSiteLog(QStringLiteral("OrderService"), QStringLiteral("proc_GetOrderSearch"),
                   QStringLiteral("second start"));
  proc_FreeCodeSiteLog();
  EXPECT_EQ(QString::fromUtf8(read(first)),
            QString::fromUtf8("TMainF.ipw_TcpError:로그인 후 에러\n"
                              "OrderService.proc_GetOrderSearch:second start\n"));
  EXPECT_EQ(mode(first), 0600);

  Clock::freezeAt(QDateTime(QDate(2026, 12, 16), QTime(9, 0)));
  proc_InitCodeSiteLog();
  EXPECT_EQ(LogUtils::noteLogFile(), logData() + QStringLiteral("/20261216_MANAGE.csl"));
}

TEST_F(LogFiles, NoteLogRotatesIntoAtMostTenParts) {
  // A note such as "U.r:note   0" takes 13 bytes with its line break, so at most seven fit into
  // 100 bytes. 200 notes need at least 29 parts, far more than are kept, so the oldest must be
  // dropped.
  LogUtils::setNotePartSize(100);
  proc_InitCodeSiteLog();
  const int notes = 200;
  for (int i = 0; i < notes; ++i)
    proc_CodeSiteLog(QStringLiteral("U"), QStringLiteral("r"), QStringLiteral("note %1").arg(i, 3));

  const QStringList files = logFiles();
  EXPECT_EQ(files.size(), LogUtils::noteMaxParts);
  for (const QString& name : files) {
    EXPECT_TRUE(name.startsWith(QStringLiteral("20261215_MANAGE"))) << name.toStdString();
    EXPECT_TRUE(name.endsWith(QStringLiteral(".csl"))) << name.toStdString();
    EXPECT_LE(QFileInfo(logData() + QLatin1Char('/') + name).size(), 100);
    EXPECT_EQ(mode(logData() + QLatin1Char('/') + name), 0600);
  }
  // The kept parts hold the newest notes, in order, none cut.
  const QStringList lines = allNotes(QStringLiteral("20261215_MANAGE"));
  ASSERT_FALSE(lines.isEmpty());
  // Numbering starts at the oldest surviving note: if 67 lines remain, the first must be number
  // 133 and the last 199.
  const int first = notes - int(lines.size());
  for (int i = 0; i < lines.size(); ++i)
    EXPECT_EQ(lines[i], QStringLiteral("U.r:note %1").arg(first + i, 3));
}

TEST_F(LogFiles, ANoteLargerThanAPartStillGetsWritten) {
  // Both lines, 16 and 22 bytes with their breaks, exceed the limit of 10. Each must still be
  // written whole in a part of its own, the earlier one moving to the suffix _1.
  LogUtils::setNotePartSize(10);
  proc_InitCodeSiteLog();
  proc_CodeSiteLog(QStringLiteral("U"), QStringLiteral("r"), QStringLiteral("a long note"));
  proc_CodeSiteLog(QStringLiteral("U"), QStringLiteral("r"), QStringLiteral("another long note"));
  EXPECT_EQ(read(logData() + QStringLiteral("/20261215_MANAGE_1.csl")),
            QByteArray("U.r:a long note\n"));
  EXPECT_EQ(read(logData() + QStringLiteral("/20261215_MANAGE.csl")),
            QByteArray("U.r:another long note\n"));
}

TEST_F(LogFiles, WorkerThreadsLoseAndInterleaveNoNote) {
  // The 8000 notes take 26 to 28 bytes each, 223120 in all, which fills about three and a half
  // parts of 65536 bytes.
  LogUtils::setNotePartSize(64 * 1024);  // rotates a few times, keeps every part
  proc_InitCodeSiteLog();
  const int threads = 8;
  const int perThread = 1000;
  std::vector<std::thread> workers;
  for (int t = 0; t < threads; ++t) {
    // The worker number is captured by value because the loop changes t while earlier threads are
    // still running.
    workers.emplace_back([t] {
      for (int n = 0; n < perThread; ++n)
        proc_CodeSiteLog(QStringLiteral("Worker%1").arg(t), QStringLiteral("proc_Run"),
                         QString::fromUtf8("알림 %1").arg(n));
    });
  }
  // Joining comes before closing the log, since a note sent after the close would be lost and
  // spoil the count.
  for (std::thread& worker : workers) worker.join();
  proc_FreeCodeSiteLog();

  // Staying below the limit shows that no old part had to be dropped, so a missing line would mean
  // a lost note.
  EXPECT_LT(logFiles().size(), LogUtils::noteMaxParts);
  const QStringList lines = allNotes(QStringLiteral("20261215_MANAGE"));
  EXPECT_EQ(lines.size(), threads * perThread);
  QSet<QString> seen;
  // Holds the number expected next from each worker. Lines of different workers may mix freely,
  // but within one worker a gap, repeat or swap fails at once.
  std::vector<int> next(threads, 0);
  for (const QString& line : lines) {
    const QString worker = line.section(QLatin1Char('.'), 0, 0);
    // Skips the six letters of "Worker". Text that is no number gives 0, so the comparison of the
    // full line below is what catches a damaged name.
    const int t = worker.mid(6).toInt();
    ASSERT_TRUE(worker.startsWith(QStringLiteral("Worker")) && t >= 0 && t < threads)
        << line.toStdString();
    // Each worker's notes arrive whole and in its own order.
    ASSERT_EQ(line, QStringLiteral("Worker%1.proc_Run:").arg(t) +
                        QString::fromUtf8("알림 %1").arg(next[t]));
    ++next[t];
    seen.insert(line);
  }
  EXPECT_EQ(seen.size(), threads * perThread);
}

TEST_F(LogFiles, ErrorReportsFromWorkerThreadsStayWhole) {
  std::vector<std::thread> workers;
  for (int t = 0; t < 4; ++t) {
    workers.emplace_back([t] {
      for (int n = 0; n < 200; ++n)
        proc_WriteLog(QStringLiteral("Svc%1").arg(t), QStringLiteral("proc_Get"),
                      QStringLiteral("failure %1").arg(n));
    });
  }
  for (std::thread& worker : workers) worker.join();
  const QStringList lines = QString::fromUtf8(read(logData() + QStringLiteral("/20261215.log")))
                                .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
  // Four threads with 200 reports each. Two lines run together would lower this count, and a torn
  // line would be likely to miss the common prefix, whose time is fixed by the frozen clock.
  EXPECT_EQ(lines.size(), 800);
  for (const QString& line : lines)
    ASSERT_TRUE(line.startsWith(QString::fromUtf8("2026-12-15 05:59:58│Svc")))
        << line.toStdString();
}

// Uses its own folder instead of the fixture, and expects that neither call leaves a file or
// folder in it.
TEST(LogMarkers, HaveNoEffect) {
  TempProgramFolder folder;
  proc_DebugLog(QStringLiteral("select * from t_order"));
  proc_IgnoreException(std::runtime_error("ignored"));
  EXPECT_TRUE(QDir(folder.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).isEmpty());
}
