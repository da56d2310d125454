// No silent doors: every window another part of the program opens or looks up
// is listed by type (ui/common/ports/Windows.h); once the areas have
// registered, every listed window has a creator that makes a window of that
// type under its listed name, every class of the ribbon's command table is
// listed, and a call for a kind without a creator is logged.
#include <gtest/gtest.h>

#include <memory>

#include "app/MainFrm.h"
#include "core/LogUtils.h"
#include "services/ServiceTestSupport.h"
#include "support/TempProgramFolder.h"
#include "ui/common/ports/WindowFactory.h"
#include "widgets/FormRegistry.h"

namespace {

bool listed(const TFormKind& kind) {
  for (const TFormKind& w : Windows::func_Every())
    if (w.key == kind.key) return true;
  return false;
}

// Made by their hosts (the main window and its docked panels), not by the factory.
bool panel(const TFormKind& kind) {
  const void* panels[] = {
#define TARSEL_PANEL_KEY(T) func_FormKind<T>().key,
      TARSEL_ORDERDESK_PANELS(TARSEL_PANEL_KEY) TARSEL_COMPANY_PANELS(TARSEL_PANEL_KEY)
          TARSEL_SHOPSTAFF_PANELS(TARSEL_PANEL_KEY) TARSEL_APP_PANELS(TARSEL_PANEL_KEY)
#undef TARSEL_PANEL_KEY
  };
  for (const void* key : panels)
    if (key == kind.key) return true;
  return false;
}

TEST(WindowDoors, EveryListedWindowIsMadeUnderItsOwnTypeAndName) {
  TempProgramFolder folder;
  TMainF::proc_RegisterWindows();
  const QList<TFormKind> windows = Windows::func_Every();
  ASSERT_FALSE(windows.isEmpty());
  for (const TFormKind& kind : windows) {
    SCOPED_TRACE(kind.className);
    if (panel(kind)) {
      EXPECT_FALSE(WindowFactory::func_HasCreator(kind)) << "a panel is made by its host";
      continue;
    }
    ASSERT_TRUE(WindowFactory::func_HasCreator(kind));
    std::unique_ptr<QWidget> form(WindowFactory::func_CreateForm(kind, nullptr));
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(func_FindForm(kind), form.get()) << "found by its type";
    EXPECT_EQ(FormRegistry::func_ClassNameOf(form.get()), QString::fromLatin1(kind.className));
    EXPECT_EQ(QString::fromLatin1(form->metaObject()->className()), QString::fromLatin1(kind.className));
  }
}

TEST(WindowDoors, EveryWindowOfTheRibbonsTableIsListedWithACreator) {
  TMainF::proc_RegisterWindows();
  const QList<TFormKind> commands = TMainF::func_CommandWindows();
  ASSERT_FALSE(commands.isEmpty());
  for (const TFormKind& kind : commands) {
    EXPECT_TRUE(listed(kind)) << kind.className;
    EXPECT_TRUE(WindowFactory::func_HasCreator(kind)) << kind.className;
  }
}

TEST(WindowDoors, OrderEntrysPickersOpenTheirPlaceholders) {
  TMainF::proc_RegisterWindows();
  const struct {
    TFormKind kind;
    const char* caption;
  } cases[] = {{func_FormKind<TShopMiniF>(), "매장 찾기"}, {func_FormKind<TFindAddressF>(), "주소찾기"}};
  for (const auto& c : cases) {
    std::unique_ptr<QWidget> form(WindowFactory::func_CreateForm(c.kind, nullptr));
    ASSERT_NE(form, nullptr) << c.kind.className;
    EXPECT_EQ(FormRegistry::func_ClassNameOf(form.get()), QString::fromLatin1(c.kind.className));
    EXPECT_EQ(form->windowTitle(), QString::fromUtf8(c.caption));
  }
}

class TNoSuchWindowF;

TEST(WindowDoors, ACallForAKindWithoutACreatorWritesOneLineNamingIt) {
  TempProgramFolder folder;
  EXPECT_FALSE(WindowFactory::func_ShowModalForm(TFormKind{Targets::func_Key<TNoSuchWindowF>(), "TNoSuchWindowF"},
                                                 nullptr, 0));
  const QStringList lines = ServiceTest::errorLog().split(QLatin1Char('\n'), Qt::SkipEmptyParts);
  ASSERT_EQ(lines.size(), 1) << lines.join(QLatin1Char('\n')).toStdString();
  EXPECT_TRUE(lines[0].endsWith(QStringLiteral("WindowFactory.func_CreateForm:no window of class TNoSuchWindowF")))
      << lines[0].toStdString();
}

}  // namespace
