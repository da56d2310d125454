// No silent doors: every window class that the code opens through the window
// factory, and every class of the ribbon's command table, has a creator once
// the areas have registered; a call for a class without one is logged.
#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <memory>

#include "app/MainFrm.h"
#include "core/LogUtils.h"
#include "services/ServiceTestSupport.h"
#include "support/TempProgramFolder.h"
#include "ui/common/ports/WindowFactory.h"
#include "widgets/FormRegistry.h"

namespace {

struct TDoor {
  QString className;
  QString where;  // file:line
};

// The first argument of every factory call in the program's sources: a
// literal, or a name given a literal earlier in the same file. A call whose
// class cannot be read this way is listed with an empty class name, so that
// it is looked at; the ribbon's table-driven call is covered by its table.
QList<TDoor> factoryDoors() {
  static const QRegularExpression call(QStringLiteral(R"re(WindowFactory::func_(?:ShowModalForm|CreateForm)\(\s*([^,]+),)re"));
  static const QRegularExpression literal(QStringLiteral(R"re(^QStringLiteral\("(T\w+F)"\)$)re"));
  const QDir source(QStringLiteral(TARSEL_SOURCE_DIR));
  QList<TDoor> doors;
  for (const char* layer : {"core", "platform", "localdb", "widgets", "dto", "net", "services", "ui", "app"}) {
    QDirIterator it(source.filePath(QString::fromLatin1(layer)), {QStringLiteral("*.cpp"), QStringLiteral("*.h")},
                    QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
      const QString path = it.next();
      if (path.endsWith(QLatin1String("ui/common/ports/WindowFactory.cpp")) ||
          path.endsWith(QLatin1String("ui/common/ports/WindowFactory.h")))
        continue;  // the factory itself and its usage note
      QFile file(path);
      if (!file.open(QIODevice::ReadOnly)) continue;
      const QString text = QString::fromUtf8(file.readAll());
      for (auto m = call.globalMatch(text); m.hasNext();) {
        const auto match = m.next();
        const QString arg = match.captured(1).trimmed();
        const QString where =
            source.relativeFilePath(path) + QLatin1Char(':') + QString::number(text.left(match.capturedStart()).count(u'\n') + 1);
        if (path.endsWith(QLatin1String("app/MainRibbon.cpp")) && arg == QLatin1String("className")) continue;
        QString name;
        if (const auto lit = literal.match(arg); lit.hasMatch()) {
          name = lit.captured(1);
        } else {
          // The nearest earlier `arg = QStringLiteral("T…F")`.
          const QRegularExpression given(QRegularExpression::escape(arg) + QStringLiteral(R"re(\s*=\s*QStringLiteral\("(T\w+F)"\))re"));
          for (auto g = given.globalMatch(text.left(match.capturedStart())); g.hasNext();) name = g.next().captured(1);
        }
        doors.append({name, where});
      }
    }
  }
  return doors;
}

TEST(WindowDoors, EveryClassTheCodeOrTheRibbonOpensHasACreator) {
  TMainF::proc_RegisterWindows();
  QList<TDoor> doors = factoryDoors();
  ASSERT_FALSE(doors.isEmpty()) << "no factory call found under " << TARSEL_SOURCE_DIR;
  for (const QString& name : TMainF::func_CommandClassNames()) doors.append({name, QStringLiteral("the ribbon's table")});
  QStringList missing;
  for (const TDoor& door : doors)
    if (door.className.isEmpty() || !WindowFactory::func_HasCreator(door.className))
      missing << (door.className.isEmpty() ? QStringLiteral("(unread class)") : door.className) + QStringLiteral(" at ") + door.where;
  EXPECT_TRUE(missing.isEmpty()) << missing.join(QLatin1Char('\n')).toStdString();
}

TEST(WindowDoors, OrderEntrysPickersOpenTheirPlaceholders) {
  TMainF::proc_RegisterWindows();
  const struct {
    const char* className;
    const char* caption;
  } cases[] = {{"TShopMiniF", "매장 찾기"}, {"TFindAddressF", "주소찾기"}};
  for (const auto& c : cases) {
    std::unique_ptr<QWidget> form(WindowFactory::func_CreateForm(QString::fromLatin1(c.className), nullptr));
    ASSERT_NE(form, nullptr) << c.className;
    EXPECT_EQ(FormRegistry::func_ClassNameOf(form.get()), QString::fromLatin1(c.className));
    EXPECT_EQ(form->windowTitle(), QString::fromUtf8(c.caption));
  }
}

TEST(WindowDoors, ACallForAClassWithoutACreatorWritesOneLineNamingIt) {
  TempProgramFolder folder;
  EXPECT_FALSE(WindowFactory::func_ShowModalForm(QStringLiteral("TNoSuchWindowF"), nullptr, 0));
  const QStringList lines = ServiceTest::errorLog().split(QLatin1Char('\n'), Qt::SkipEmptyParts);
  ASSERT_EQ(lines.size(), 1) << lines.join(QLatin1Char('\n')).toStdString();
  EXPECT_TRUE(lines[0].endsWith(QStringLiteral("WindowFactory.func_CreateForm:no window of class TNoSuchWindowF")))
      << lines[0].toStdString();
}

}  // namespace
