// Pictures of every window the factory makes, as it opens over the main
// window against the demo agency (a branch manager logged in, the start-up
// load in), and of the main window itself: drawn by scripts/screenshots.sh
// into the folder TARSEL_SCREENSHOTS names. A window that would open
// another modal one gets it closed at once; message dialogs answer OK.
#include <gtest/gtest.h>

#include <QDialog>
#include <QHash>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include "app/DemoMainFixture.h"
#include "support/EventWait.h"
#include "support/ScriptedMessageDialog.h"
#include "ui/common/ports/WindowFactory.h"
#include "ui/common/ports/Windows.h"
#include "widgets/FormRegistry.h"
#include "widgets/FormTag.h"

namespace {

class EveryWindowShot : public DemoMainFixture {
 protected:
  void TearDown() override {
    TMainF::proc_SetModalRunner(nullptr);
    DemoMainFixture::TearDown();
  }
};

TEST_F(EveryWindowShot, DISABLED_ShotOfEveryWindow) {
  const QString folder = qEnvironmentVariable("TARSEL_SCREENSHOTS");
  if (folder.isEmpty()) GTEST_SKIP() << "TARSEL_SCREENSHOTS names no folder";
  const ScopedMessageDialog dialogs;
  TMainF::proc_SetModalRunner([](QDialog* dialog) {
    QTimer::singleShot(0, dialog, [dialog] { dialog->done(QDialog::Rejected); });
    return dialog->exec();
  });
  ASSERT_NO_FATAL_FAILURE(logIn("B"));
  ASSERT_NO_FATAL_FAILURE(completeLogin());
  mainF->resize(1366, 768);
  mainF->show();
  ASSERT_TRUE(TestWait::func_Idle());
  mainF->grab().save(folder + QStringLiteral("/every_TMainF.png"));
  // What the windows that show a record are given by their openers: the
  // manager's company, the demo's first shop and first order.
  const QString company = QString::number(loginStaff->company.no);
  const QStringList shop = rows(TDbStatement(QStringLiteral("select no, name from t_shop order by no limit 1")))
                               .value(0).split(u'|');
  const QStringList order =
      rows(TDbStatement(QStringLiteral("select no, shop_name from t_order order by no limit 1"))).value(0).split(u'|');
  const QList<WindowFactory::TFormField> companyFields{{QStringLiteral("edt_companyNo"), company},
                                                       {QStringLiteral("edt_companyName"), loginStaff->company.name},
                                                       {QStringLiteral("edt_companyKindCode"), loginStaff->company.kindCode}};
  const QHash<QString, std::pair<qint32, QList<WindowFactory::TFormField>>> openers{
      {QStringLiteral("TBankSettingF"),
       {1021, {{QStringLiteral("edt_bankKindCode"), QStringLiteral("company")}, {QStringLiteral("edt_bankNo"), company}}}},
      {QStringLiteral("TDepositF"),
       {1031,
        {{QStringLiteral("edt_depositOutKindCode"), QStringLiteral("company")},
         {QStringLiteral("edt_depositOutUserNo"), company}}}},
      {QStringLiteral("TCompanyCreateF"), {0, {{QStringLiteral("edt_no"), company, true}}}},
      {QStringLiteral("TCompanySettingF"), {0, companyFields}},
      {QStringLiteral("TCompanyStatusF"), {0, companyFields}},
      {QStringLiteral("TGroupListF"), {1, companyFields}},
      {QStringLiteral("TShopRegionF"),
       {0, {{QStringLiteral("edt_companyNo"), company}, {QStringLiteral("edt_shopNo"), shop.value(0)}}}},
      {QStringLiteral("TMessageRequestF"),
       {1241, {{QStringLiteral("edt_shopName"), shop.value(1)}, {QStringLiteral("edt_shopNo"), shop.value(0)}}}},
      {QStringLiteral("TOrderTransactionF"),
       {0, {{QStringLiteral("lb_orderNo"), order.value(0)}, {QStringLiteral("lb_pickupName"), order.value(1)}}}},
  };
  for (const TFormKind& kind : Windows::func_Every()) {
    if (!WindowFactory::func_HasCreator(kind)) continue;  // a panel: drawn in the main window
    const QPointer<QWidget> window = WindowFactory::func_CreateForm(kind, mainF.get());
    ASSERT_FALSE(window.isNull());
    const QString name = FormRegistry::func_ClassNameOf(window);
    if (const auto opener = openers.constFind(name); opener != openers.constEnd()) {
      proc_SetFormTag(window, opener->first);
      for (const WindowFactory::TFormField& field : opener->second) WindowFactory::proc_SetFormField(window, field);
    }
    window->show();
    ASSERT_TRUE(TestWait::func_Idle()) << name.toStdString() << "'s requests were not answered";
    // A window that closed itself at once (nothing to show) has no picture.
    if (window && window->isVisible()) window->grab().save(folder + QStringLiteral("/every_%1.png").arg(name));
    delete window.data();
    QCoreApplication::processEvents();
  }
}

}  // namespace
