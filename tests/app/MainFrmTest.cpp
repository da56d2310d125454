// The main window's frame: creation, the server profile, the purge of old
// files, the quick-menu options, the close with its backups and the end.
#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QStatusBar>
#include <QToolButton>

#include "ui/common/ports/Windows.h"
#include "MainFrameFixture.h"
#include "core/AppFlags.h"
#include "core/Constants.h"
#include "localdb/DmFrm.h"
#include "net/TcpLink.h"
#include "tools/standin/StandIn.h"
#include "ui/statistics/TotalFrm.h"
#include "widgets/FormRegistry.h"
#include "widgets/RibbonPager.h"
#include "widgets/ToolPanelTab.h"

namespace {

using MainFrame = MainFrameFixture;

// The shared flags, the session settings and the login company are given leftover values first.
// The checks below then show that the constructor resets them, which untouched defaults could not
// prove. The cache must stay closed here, because in createWithCache() it is start(), called after
// the constructor, that brings it up.
TEST_F(MainFrame, CreationSetsTheCaptionAndTheFlagsAndTouchesNoCache) {
  AppFlags::setLoginYn(true);
  AppFlags::setDbError(true);
  localSetting.edit([](TLocalSettingDto& s) {
    s.tcpError = true;
    s.token = QStringLiteral("old");
  });
  loginCompany.edit([](TCompanyDetailDto& c) { c.no = 5; });

  mainF = std::make_unique<TMainF>();

  EXPECT_EQ(mainF->objectName(), "MainF");
  EXPECT_EQ(mainF->windowTitle(), "배달대행 플랫폼 관제 솔루션   (ver : 1.0.0.0)");
  EXPECT_EQ(localSetting->version, "1.0.0.0");
  EXPECT_FALSE(AppFlags::loginYn());
  // Construction leaves the closing flag up. A test that needs the state of a running program has
  // to lower it itself after the window is made.
  EXPECT_TRUE(AppFlags::closeYn());
  EXPECT_FALSE(AppFlags::dbError());
  EXPECT_FALSE(localSetting->tcpError);
  EXPECT_TRUE(localSetting->token.isEmpty()) << "the session settings start empty";
  EXPECT_EQ(loginCompany->no, 0);
  EXPECT_EQ(func_FindFormOf<TMainF>(), mainF.get());

  EXPECT_FALSE(TDmF::instance().connected());
  EXPECT_FALSE(QFileInfo::exists(folder_->file(QStringLiteral("DB"))));

  EXPECT_EQ(mainF->tbp_menu_pager->activePage(), 0);
  EXPECT_TRUE(mainF->tbp_menu_pager->isItemVisible(QStringLiteral("tb_company_manager")));
  // The three counters begin with the text 0, not with an empty box.
  for (const QLineEdit* count : {mainF->edt_unassignCount, mainF->edt_assignCount, mainF->edt_completeCount})
    EXPECT_EQ(count->text(), "0") << count->objectName().toStdString();
  EXPECT_TRUE(mainF->txt_notice->text().isEmpty());
  // The link object exists as soon as the window does, but it is idle: its threads are paused and
  // neither timer runs until proc_Start() is called.
  ASSERT_NE(mainF->tcpLink(), nullptr);
  EXPECT_TRUE(mainF->tcpLink()->func_ThreadsPaused());
  EXPECT_FALSE(mainF->tcpLink()->func_ConnectTimerActive());
  EXPECT_FALSE(mainF->tcpLink()->func_PingTimerActive());
}

// The constructor turns the OS version setting into a set of addresses and ports in localSetting.
// The setting therefore has to be in place before each window is made.
TEST_F(MainFrame, TheServerProfileFollowsTheOsVersionSetting) {
  struct TCase {
    const char* osVersion;
    const char* httpUrl;
    const char* webUrl;
    int restPort;
    int webPort;
  };
  // Version 6.0 gets the plain HTTP addresses with ports 32201 and 80. Version 6.1 gets HTTPS with
  // 33201 and 20443. The empty text and the word "windows" hold no number and end in the same
  // HTTPS profile as 6.1.
  const TCase cases[] = {
      {"6.0", "http://api.agency.test", "http://www.agency.test", 32201, 80},
      {"6.1", "https://api.agency.test", "https://www.agency.test", 33201, 20443},
      {"", "https://api.agency.test", "https://www.agency.test", 33201, 20443},
      {"windows", "https://api.agency.test", "https://www.agency.test", 33201, 20443},
  };
  for (const TCase& c : cases) {
    DeploySettings::instance().set(QString::fromLatin1(SettingKey::osVersion), QString::fromLatin1(c.osVersion));
    mainF = std::make_unique<TMainF>();
    const auto s = localSetting.snapshot();
    EXPECT_EQ(s->deliveryHttpUrl, c.httpUrl) << c.osVersion;
    EXPECT_EQ(s->deliveryTcpUrl, "api.agency.test") << c.osVersion;
    EXPECT_EQ(s->posHttpUrl, c.webUrl) << c.osVersion;
    EXPECT_EQ(s->deliveryHttpPort, c.restPort) << c.osVersion;
    // The TCP host and port 32202 are the same in both profiles; the version changes just the HTTP
    // and web entries.
    EXPECT_EQ(s->deliveryTcpPort, 32202) << c.osVersion;
    EXPECT_EQ(s->posHttpPort, c.webPort) << c.osVersion;
    // The window is destroyed before the next round. Assigning a new one over it would run the new
    // constructor first and the old destructor afterwards, with both working on the same shared
    // settings.
    mainF.reset();
  }
}

TEST_F(MainFrame, AMissingAddressIsNamed) {
  // An address set to an empty string counts as missing, just as one that was never set would.
  DeploySettings::instance().set(QString::fromLatin1(SettingKey::apiHttpsUrl), QString());
  try {
    // Version 10.0 selects the HTTPS profile, which needs the address removed above. The exception
    // is caught by hand because the key it carries is checked too, not just its type.
    TMainF::func_ServerProfile(10.0);
    ADD_FAILURE() << "no error for a missing address";
  } catch (const TSettingMissing& e) {
    EXPECT_EQ(e.key(), SettingKey::apiHttpsUrl);
  }
  EXPECT_NO_THROW(TMainF::func_ServerProfile(6.0)) << "the plain-HTTP profile does not need it";
}

// The purge runs in the constructor and goes by the date in the file name. The files here are all
// written at the same moment, so their time stamps could not tell old from new. With the clock at
// 31 March 2026, .csl logs and backups are kept from 24 March on, seven days back, and .log files
// from 28 February on, one month back. The cut-off day itself is kept.
TEST_F(MainFrame, CreationDeletesLogsAndBackupsOlderThanTheirCutOff) {
  // On 31 March the text-log cut-off is the last day of February.
  Clock::freezeAt(QDateTime(QDate(2026, 3, 31), QTime(10, 0)));
  struct TCase {
    const char* file;
    bool kept;
  };
  // The rows sit in pairs around each cut-off, one day apart. The others show what the purge must
  // leave alone: names without eight leading digits, other extensions, and dated databases outside
  // the backup folder.
  const TCase cases[] = {
      {"LogData/20260323_MANAGE.csl", false},  // 8 days
      {"LogData/20260324_MANAGE.csl", true},   // 7 days
      {"LogData/20260324_MANAGE_3.csl", true},
      {"LogData/20260101_MANAGE.csl", false},
      {"LogData/MANAGE.csl", true},            // no date
      {"LogData/2026032.csl", true},           // seven digits
      {"LogData/20260227.log", false},
      {"LogData/20260228.log", true},
      {"LogData/20260331.log", true},
      {"LogData/notes.log", true},
      {"LogData/20260101.txt", true},          // other pattern
      {"backup/20260323_tarsel_manage.db", false},
      {"backup/20260324_tarsel_manage.db", true},
      {"backup/tarsel_manage.db", true},
      {"DB/_manage_backup.db", true},
      {"DB/20200101_tarsel_manage.db", true},  // not the backup folder
  };
  // The files must be there before the window is made, since no later call in this test starts the
  // purge.
  for (const TCase& c : cases) folder_->write(QString::fromLatin1(c.file), "x");

  mainF = std::make_unique<TMainF>();

  for (const TCase& c : cases)
    EXPECT_EQ(QFileInfo::exists(folder_->file(QString::fromLatin1(c.file))), c.kept) << c.file;
}

// The same old log is put into the data folder and into the program folder. With a data folder
// set, the one in it goes and its twin in the program folder stays.
TEST_F(MainFrame, PurgeWorksInTheDataFolder) {
  Clock::freezeAt(QDateTime(QDate(2026, 3, 31), QTime(10, 0)));
  QTemporaryDir data;
  DeploySettings::instance().set(QString::fromLatin1(SettingKey::dataFolder), data.path());
  QDir(data.path()).mkpath(QStringLiteral("LogData"));
  QFile f(data.filePath(QStringLiteral("LogData/20260101.log")));
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  // The file is closed before the window is made, because Windows can refuse to delete a file that
  // is still open.
  f.close();
  folder_->write(QStringLiteral("LogData/20260101.log"), "x");

  mainF = std::make_unique<TMainF>();

  EXPECT_FALSE(QFileInfo::exists(data.filePath(QStringLiteral("LogData/20260101.log"))));
  EXPECT_TRUE(QFileInfo::exists(folder_->file(QStringLiteral("LogData/20260101.log"))));
}

// A click on a box has two effects: the flag in localSetting changes at once, and a row under
// manager, 1000 and the option's key is written. The cache must be open for the second, hence
// createWithCache().
TEST_F(MainFrame, QuickMenuOptionsSetTheSessionFlagAndStoreTheirRow) {
  createWithCache();
  struct TCase {
    QCheckBox* box;
    const char* key;
    // A function rather than a value, so that each check reads the setting as it is after the
    // click.
    std::function<bool()> flag;
  };
  const TCase cases[] = {
      {mainF->cb_shopMessagePopupYn, "shopMessagePopupYn", [] { return localSetting->shopMessagePopupYn; }},
      {mainF->cb_deliverMessagePopupYn, "deliverMessagePopupYn", [] { return localSetting->deliverMessagePopupYn; }},
      {mainF->cb_companyMessagePopupYn, "companyMessagePopupYn", [] { return localSetting->companyMessagePopupYn; }},
      {mainF->cb_manageMessagePopupYn, "manageMessagePopupYn", [] { return localSetting->manageMessagePopupYn; }},
      {mainF->cb_viewMapRiderAssignedYn, "viewMapRiderAssignedYn",
       [] { return localSetting->viewMapRiderAssignedYn; }},
      {mainF->cb_callSoundYn, "callSoundYn", [] { return localSetting->callSoundYn; }},
      {mainF->cb_messageSoundYn, "messageSoundYn", [] { return localSetting->messageSoundYn; }},
  };
  for (const TCase& c : cases) {
    // The clicks below toggle. A box that began checked would store N first and turn both
    // expectations round.
    ASSERT_FALSE(c.box->isChecked()) << c.key;
    c.box->click();
    EXPECT_TRUE(c.flag()) << c.key;
    // The state is kept in value_01 as Y or N; value_02 and value_03 are written as 0 and N
    // whatever the state.
    EXPECT_EQ(row("manager", "1000", c.key), (QStringList{"Y", "0", "N"})) << c.key;
    c.box->click();
    EXPECT_FALSE(c.flag()) << c.key;
    EXPECT_EQ(row("manager", "1000", c.key), (QStringList{"N", "0", "N"})) << c.key;
  }
  EXPECT_EQ(mainF->cb_callSoundYn->text(), "주문 알림음");
  EXPECT_EQ(mainF->cb_messageSoundYn->text(), "메세지 알림음");

  // Setting a box from code stores nothing.
  mainF->cb_shopMessagePopupYn->setChecked(true);
  // setChecked() emits toggled but not clicked, so the box is now on while the stored row still
  // says N. Code that fills the boxes can therefore do so without writing to the cache.
  EXPECT_EQ(row("manager", "1000", "shopMessagePopupYn"), (QStringList{"N", "0", "N"}));
}

// The text is taken over when the button is pressed, not while typing. Leading digits count and
// the rest is dropped, so "12건" gives 12, while an empty box or plain letters give 0. The row
// receives the parsed number, not the typed text.
TEST_F(MainFrame, TheDispatchCountIsReadFromItsBoxAndStored) {
  createWithCache();
  struct TCase {
    const char* typed;
    int count;
  };
  for (const TCase& c : {TCase{"7", 7}, TCase{"12건", 12}, TCase{"", 0}, TCase{"abc", 0}}) {
    mainF->edt_deliverProcessCount->setText(QString::fromUtf8(c.typed));
    mainF->btn_deliverProcessCount->click();
    EXPECT_EQ(localSetting->deliverProcessCount, c.count) << c.typed;
    EXPECT_EQ(row("manager", "1000", "deliverProcessCount"), (QStringList{QString::number(c.count), "0", "N"}))
        << c.typed;
  }
}

// Pressing the pin locks or unlocks the panel and stores its width, its height and the lock state.
// Both limits are exclusive: 100 and 600 store nothing, 250 and 599 are stored.
TEST_F(MainFrame, TheRiderPanelPinStoresItsSizeOnlyBetween100And600Pixels) {
  createWithCache();
  mainF->resize(1400, 900);
  mainF->show();
  ToolPanel* panel = mainF->tp_staffList;
  QToolButton* pin = panel->pinButton();
  // The stored height is compared with the panel's real height further down, so the panel has to
  // be on screen and laid out first.
  ASSERT_TRUE(waitUntil([&] { return panel->isVisible(); }));

  // Two clicks a round try both locking and unlocking at a width outside the limits, and leave the
  // panel unlocked for the next round. After the loop there must still be no row at all.
  for (int width : {600, 100, 700}) {
    panel->setOpenWidth(width);
    pin->click();
    pin->click();
    EXPECT_TRUE(row("panel", "1000", "tp_staffList").isEmpty()) << width;
  }

  panel->setOpenWidth(250);
  pin->click();
  EXPECT_TRUE(panel->isLocked());
  EXPECT_EQ(row("panel", "1000", "tp_staffList"), (QStringList{"250", QString::number(panel->height()), "Y"}));
  panel->setOpenWidth(599);
  pin->click();
  // Unlocking writes as well: the same row now carries the new width 599 and N in place of Y.
  EXPECT_EQ(row("panel", "1000", "tp_staffList"), (QStringList{"599", QString::number(panel->height()), "N"}));
  // Once unlocked, the button offers to pin again, so its tip is back to the lock hint.
  EXPECT_EQ(pin->toolTip(), "창 고정");
}

// close() has to raise the closing flag, disconnect the data module, emit closed once and leave
// two copies of the cache. The frozen date gives the first copy its name,
// 20260504_tarsel_manage.db.
TEST_F(MainFrame, ClosingSetsTheClosingFlagDisconnectsAndWritesBothBackups) {
  Clock::freezeAt(QDateTime(QDate(2026, 5, 4), QTime(18, 30)));
  createWithCache();
  // Construction has already raised this flag. Unless it is lowered here, the check after close()
  // would pass even if closing never touched it.
  AppFlags::setCloseYn(false);
  // The spy must be connected before close(), because it records just the signals emitted after it
  // was made.
  QSignalSpy closed(mainF.get(), &TMainF::closed);

  EXPECT_TRUE(mainF->close());

  EXPECT_TRUE(AppFlags::closeYn());
  EXPECT_FALSE(TDmF::instance().connected());
  EXPECT_TRUE(mainF->formClosed());
  EXPECT_EQ(closed.count(), 1);
  const QString dated = folder_->file(QStringLiteral("backup/20260504_tarsel_manage.db"));
  // Asking each copy for its settings table proves that it is a readable database with content; an
  // empty or damaged file would pass a mere check for existence.
  EXPECT_EQ(readFrom(dated, "select count(*) from sqlite_master where name = 't_local_setting'"), "1");
  EXPECT_EQ(readFrom(copyFile(), "select count(*) from sqlite_master where name = 't_local_setting'"), "1");
}

// A backup that cannot be written must not hold the user in the program: close() still returns
// true, and the failure goes to the error log.
TEST_F(MainFrame, AFailedBackupIsReportedAndTheWindowStillCloses) {
  Clock::freezeAt(QDateTime(QDate(2026, 5, 4), QTime(18, 30)));
  createWithCache();
  // An ordinary file takes the name of the backup folder, so the folder cannot be created and the
  // dated copy has nowhere to go.
  folder_->write(QStringLiteral("backup"), "a file where the folder belongs");

  EXPECT_TRUE(mainF->close());

  EXPECT_TRUE(mainF->formClosed());
  // The log entry carries the name of the step that failed, which is how this failure is told from
  // others in the same log.
  EXPECT_TRUE(errorLog().contains(QStringLiteral("MainF.FormCloseQuery.backup:"))) << errorLog().toStdString();
}

// With nobody logged in, proc_InitLogin() closes the window itself. That close takes the normal
// route, so the window counts as closed although it was never visible, and both backups are
// written.
TEST_F(MainFrame, WithoutALoginTheWindowClosesBeforeItIsShownWithItsBackups) {
  Clock::freezeAt(QDateTime(QDate(2026, 5, 4), QTime(18, 30)));
  createWithCache();
  ASSERT_FALSE(AppFlags::loginYn());

  mainF->proc_InitLogin();

  EXPECT_TRUE(mainF->formClosed());
  EXPECT_FALSE(mainF->isVisible());
  EXPECT_TRUE(QFileInfo::exists(folder_->file(QStringLiteral("backup/20260504_tarsel_manage.db"))));
  EXPECT_TRUE(QFileInfo::exists(copyFile()));
}

// The link's waits (a read pass, the ping and reconnect gaps) last longer
// than the suite may run: the destruction ends only by waking both threads.
TEST_F(MainFrame, DestructionWakesBothLinkThreadsOutOfTheirWaits) {
  standin::Options options;
  standin::StandIn server(options);
  server.start();
  // The first connection is tried after 5 ms so that the test gets going at once. The three waits
  // set next are one hour each, 3600000 ms, far more than a test run could sit out.
  DeploySettings::instance().set(QString::fromLatin1(SettingKey::tcpFirstConnectMs), QStringLiteral("5"));
  for (const char* wait : {SettingKey::tcpPassMs, SettingKey::tcpPingIntervalMs, SettingKey::tcpConnectIntervalMs})
    DeploySettings::instance().set(QString::fromLatin1(wait), QStringLiteral("3600000"));
  mainF = std::make_unique<TMainF>();
  localSetting.edit([&server](TLocalSettingDto& s) {
    s.deliveryTcpUrl = QString::fromStdString(server.host());
    s.deliveryTcpPort = server.tcpPort();
  });
  // The constructor left the program logged out and closing. Both flags are turned round before
  // the link starts, as they stand in a running session.
  AppFlags::setLoginYn(true);
  AppFlags::setCloseYn(false);
  TTcpLink* link = mainF->tcpLink();
  link->proc_Start();
  // The window may be destroyed only once the link is connected and its threads are running.
  // Earlier, the threads might not have entered the long waits this test is about.
  ASSERT_TRUE(waitUntil([&] { return link->func_Connected() && !link->func_ThreadsPaused(); }));

  // The check is that this line returns. A thread left asleep would show up as a hanging test, not
  // as a failed expectation. The link goes with the window, so the pointer must not be used
  // afterwards.
  mainF.reset();
  EXPECT_FALSE(AppFlags::loginYn());
}

TEST_F(MainFrame, TheLayoutCarriesItsNamesAndTexts) {
  mainF = std::make_unique<TMainF>();
  RibbonPager* pager = mainF->tbp_menu_pager;
  EXPECT_EQ(pager->objectName(), "tbp_menu_pager");
  const QStringList pages = {"주 문", "매 장", "직 원", "업 체", "설 정"};
  // A fatal check, because the loop below uses the length of the expected list as its index range
  // into the pager.
  ASSERT_EQ(pager->count(), pages.size());
  for (int i = 0; i < pages.size(); ++i) EXPECT_EQ(pager->tabText(i), pages[i]);
  EXPECT_EQ(pager->widget(0)->objectName(), "AdvPage1");
  // The object names do not follow the tab order: the last page, at index 4, is named AdvPage2.
  EXPECT_EQ(pager->widget(4)->objectName(), "AdvPage2");

  const std::pair<const char*, const char*> buttons[] = {
      {"btn_totalList", "집계조회"},       {"btn_orderGroup", "주문지역그룹"}, {"btn_mapView", "지도관제"},
      {"btn_orderCreate", "주문등록"},     {"btn_message", "메세지"},         {"btn_shopCreate", "매장등록"},
      {"btn_shopList", "매장관리"},        {"btn_shopGroup", "매장그룹"},     {"btn_staffCreate", "직원등록"},
      {"btn_staffList", "직원관리"},       {"btn_staffGroup", "직원그룹"},    {"btn_otpReset", "OTP 설정"},
      {"btn_passwordReset", "비밀번호변경"}, {"btn_companyList", "업체관리"},   {"btn_companyBank", "출금계좌관리"},
      {"btn_companyOutPrice", "출 금"},    {"btn_depositPwdReset", "출금비번설정"},
      {"btn_product", "상품주문/관리"},    {"btn_rentManage", "비용관리"},    {"btn_costManage", "수당관리"},
      {"btn_companyTax", "인증서 등록/갱신"}, {"btn_companyEdit", "업체정보수정"},
      {"btn_remote_center", "원격지원"},   {"btn_manual", "메뉴얼보기"},      {"btn_companySetting", "환경설정"},
      {"btn_companyStatus", "운영설정"},   {"btn_cidSetting", "CID 설정"},
  };
  for (const auto& [name, caption] : buttons) {
    // findChild() searches the whole tree under the window, so a button may move to another ribbon
    // page without breaking this check, while a changed object name breaks it.
    auto* button = mainF->findChild<QToolButton*>(QString::fromLatin1(name));
    ASSERT_NE(button, nullptr) << name;
    EXPECT_EQ(button->text(), QString::fromUtf8(caption)) << name;
  }
  for (const char* name : {"tb_company_manager", "tb_company_setting", "pnl_shopGroups", "tpt_fastMenu",
                           "cg_orderGroup", "pnl_orderGroup", "pnl_order", "pnl_orderList", "pnl_staffOrderList",
                           "VrClock1", "btn_staffOrderViewYn", "pnl_companyStatusInfo", "pnl_notice", "txt_notice",
                           "errAlert", "Alert"})
    EXPECT_NE(mainF->findChild<QObject*>(QString::fromLatin1(name)), nullptr) << name;
  // The two searches are chained to prove that the button sits inside this tool bar. The bar is
  // shown or hidden as a whole, so its place matters as well as its caption.
  EXPECT_EQ(mainF->findChild<RibbonToolBar*>(QStringLiteral("tb_company_setting"))
                ->findChild<QToolButton*>(QStringLiteral("btn_companySetting"))
                ->text(),
            "환경설정");

  // The leading blank in the first two captions is part of the text and is compared too.
  const std::pair<ToolPanel*, const char*> panels[] = {
      {mainF->tp_staffList, " 직원현황"}, {mainF->AdvToolPanel1, " 빠른 메뉴"}, {mainF->tp_companyList, "업체정보"}};
  for (const auto& [panel, caption] : panels) EXPECT_EQ(panel->caption(), QString::fromUtf8(caption));
  EXPECT_EQ(mainF->tp_staffList->lockHint(), "창 고정");
  EXPECT_EQ(mainF->tp_staffList->unlockHint(), "창고정 해제");
  EXPECT_EQ(mainF->btn_deliverProcessCount->text(), "입 력");

  const std::pair<QLineEdit*, const char*> strip[] = {
      {mainF->edt_deliverAssignYn, "기사배차"}, {mainF->edt_exposeShareYn, "공 유"},
      {mainF->edt_rainYn, "우천할증"},          {mainF->edt_snowYn, "폭설할증"},
      {mainF->edt_holidayYn, "공휴일 할증"},     {mainF->edt_rejectRainYn, "침수구역차단"},
      {mainF->edt_rejectSnowYn, "결빙구역차단"}};
  for (const auto& [edit, text] : strip) EXPECT_EQ(edit->text(), QString::fromUtf8(text));

  mainF->resize(1400, 900);
  mainF->show();
  // Widths are settled by the layout when the window is shown, so they are measured after that.
  // The first three status panels are fixed, while the last is checked against a minimum.
  ASSERT_TRUE(waitUntil([&] { return mainF->sb_main->isVisible(); }));
  EXPECT_EQ(mainF->statusPanel(0)->width(), 240);
  EXPECT_EQ(mainF->statusPanel(1)->width(), 160);
  EXPECT_EQ(mainF->statusPanel(2)->width(), 150);
  EXPECT_GE(mainF->statusPanel(3)->width(), 50);
}

}  // namespace

namespace {

// This window needs neither the main window nor the cache, so it is tested without the fixture.
// Making it enters it in the form registry, where it is found by its type, and it does not show
// itself.
TEST(StatisticsWindow, IsMadeHiddenWithItsCaptionAndListedByItsClassName) {
  TTotalF totalF;
  EXPECT_FALSE(totalF.isVisible());
  EXPECT_TRUE(totalF.isWindow());
  EXPECT_EQ(totalF.windowTitle(), "통계관리");
  EXPECT_EQ(func_FindFormOf<TTotalF>(), &totalF);
  totalF.setTag(7001);
  EXPECT_EQ(totalF.tag(), 7001);
}

}  // namespace
