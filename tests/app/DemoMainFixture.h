#pragma once
// The main window against the stand-in's demo agency: every address on the
// stand-in (the plain-HTTP profile), the demo's field cipher, and a demo
// manager logged in as the login window leaves it.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QThreadPool>
#include <memory>

#include "app/MainFrm.h"
#include "core/AppFlags.h"
#include "core/DeploySettings.h"
#include "core/RequestPool.h"
#include "localdb/DefaultSettings.h"
#include "net/Session.h"
#include "services/LoginService.h"
#include "services/ServiceTestSupport.h"
#include "support/EventWait.h"
#include "support/MainThreadSendCheck.h"
#include "tools/standin/ConsoleSettings.h"
#include "tools/standin/DemoAgency.h"
#include "tools/standin/FieldCipherHook.h"

class DemoMainFixture : public ServiceTest::StandInCacheFixture {
 protected:
  void SetUp() override {
    StandInCacheFixture::SetUp();
    DataSchemaService::proc_InitSetLocalDb();
    standin::proc_PointConsoleAt(QString::fromStdString(server_.host()), server_.restHttpPort(), server_.tcpPort(),
                                 server_.webPort());
    server_.setFieldCipher(standin::fieldCipherWithKey(QString::fromLatin1(ServiceTest::cipherKey)));
    demo_.install(server_);
    mainF = std::make_unique<TMainF>();
  }
  void TearDown() override {
    // The workers' answers (identity flags, staff groups, notice) are in
    // before the window and the cache go.
    EXPECT_TRUE(func_RequestPool()->waitForDone(10000));
    QCoreApplication::processEvents();
    mainF.reset();
    AppFlags::setLoginYn(false);
    loginStaff.clear();
    loginCompany.clear();
    StandInCacheFixture::TearDown();
  }

  // The demo manager of the kind logs in as the login window leaves it.
  void logIn(const char* kind) {
    for (const standin::DemoLogin& who : demo_.logins()) {
      if (who.companyKind != kind) continue;
      TStaffLoginRequest request;
      request.body.id = QString::fromStdString(who.id);
      request.body.pwd = QString::fromStdString(who.password);
      TStaffLoginResponse response;
      {
        const TMainThreadSendAllowed setUp;
        LoginService::proc_GetRestStaffLogin(request, response);
      }
      ASSERT_EQ(response.header.resultCode, "0000");
      localSetting.edit([&](TLocalSettingDto& s) { s.token = response.header.token; });
      loginStaff.replace(response.body);
      // As the accepted login leaves them: logged in, not closing.
      AppFlags::setLoginYn(true);
      AppFlags::setCloseYn(false);
      return;
    }
    FAIL() << "no demo login of kind " << kind;
  }

  // The login completes as at program start: the start-up load, the
  // panels, and the company's groups (on workers) are in.
  void completeLogin() {
    mainF->proc_InitLogin();
    ASSERT_TRUE(TestWait::func_Until([this] { return mainF->startUpComplete(); })) << "the start did not complete";
  }

  standin::DemoAgency demo_ = standin::DemoAgency::load(standin::DemoAgency::defaultFolder());
  std::unique_ptr<TMainF> mainF;
};
