// The ribbon's commands: one table of what each button opens, with its checks
// in order, and one routine that runs a row. Windows come from the window
// factory by type; each area registers its own.
#include "app/MainFrm.h"

#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QTabWidget>
#include <QToolButton>
#include <exception>
#include <optional>
#include <stdexcept>
#include <vector>

#include "app/BankSettingFrm.h"
#include "app/PwdSettingFrm.h"
#include "core/CommonUtils.h"
#include "core/Constants.h"
#include "core/LogUtils.h"
#include "net/Session.h"
#include "platform/WinapiUtils.h"
#include "ui/common/ports/FormOpenedAgain.h"
#include "ui/common/ports/WindowFactory.h"
#include "ui/company/CompanyWindows.h"
#include "ui/maps/MapWindows.h"
#include "ui/orderdesk/OrderDeskForms.h"
#include "ui/shopstaff/ShopStaffWindows.h"
#include "ui/statistics/StatisticsWindows.h"
#include "widgets/AlertWindow.h"
#include "widgets/FormRegistry.h"
#include "widgets/FormTag.h"
#include "widgets/FormUtils.h"
#include "widgets/RibbonPager.h"

// Turns clicks on the ribbon into windows. A constant table holds a row per button: the checks,
// the window type, how it opens and which fields it is given. proc_ConnectRibbon ties the buttons
// to proc_RunCommand, which finds the row by button name, runs its checks against the shared
// loginStaff and localSetting, then shows, reuses or creates the window. The creators have to be
// registered through proc_RegisterWindows before a command runs, and a login has to be in place,
// since loginStaff is read without a test. Remote support and the manual open an address instead
// and stand outside the table.
TARSEL_APP_PANELS(TARSEL_CHECK_PANEL)

namespace {

const QString unit = QString::fromLatin1(TMainF::formName);

// A check of a command, in the table's order; the first that fails ends it.
enum class TCheck {
  NotUpperKind,    // kind "H" or "Q": nothing
  LowerKindOnly,   // kind neither "B" nor "A": nothing
  CompanyManager,  // child4.no 1 or more, or no "MC": nothing
  ManagerRight,    // no "MC": the alert
  WithdrawRights,  // no "MC" or no "MD": the alert
  OtpSetUp,        // OTP not set up: the alert with the otp text
};

// What a field of the opened window is given.
enum class TValue { Text, CompanyNo, CompanyName, CompanyKind, TaxCertExpireDt };

// One field to fill in the opened window. The text counts only for TValue::Text; the other values
// are read from the login when the command runs, so the table itself holds no login data.
struct TField {
  const char* name;
  TValue value;
  const char* text = "";
  bool hint = false;  // the same text as the edit's hint
};

// The rows fill this by position and leave out the tail they don't need, so a new member belongs
// at the end: put in the middle, it would shift the values of the longer rows.
struct TCommand {
  const char* button;
  const char* handler;
  std::vector<TCheck> checks;
  TFormKind window;
  bool modal = false;
  int tag = 0;  // 0: not set
  std::vector<TField> fields;
  const char* alertTitle = "";
  const char* alertText = "";
  bool onTop = false;
  bool freeOnClose = true;  // a non-modal window frees itself when closed
  // Tells "page 0" from "no Tag": btn_shopGroup has tag 0 and pageTag true, so 0 is written, while
  // btn_message has tag 0 without it and its window's Tag is left alone.
  bool pageTag = false;     // the Tag is a page, so 0 is written too
};

const char* const otpText = "OTP 설정 후 사용할 수 있습니다.";
const char* const noRight = "권한이 없습니다.";

const std::vector<TField> companyFields{{"edt_companyNo", TValue::CompanyNo},
                                        {"edt_companyName", TValue::CompanyName},
                                        {"edt_companyKindCode", TValue::CompanyKind}};

const std::vector<TCommand>& commands() {
  using C = TCheck;
  // Built once, on the first call, and constant afterwards, so references and pointers to its rows
  // stay valid. In the three group rows the closing "false, true, true" are onTop, freeOnClose and
  // pageTag; their tags 2, 0 and 1 pick the page of the same window type.
  static const std::vector<TCommand> table{
      {"btn_totalList", "btn_totalListClick", {}, func_FormKind<TTotalF>()},
      {"btn_orderGroup", "btn_orderGroupClick", {C::NotUpperKind}, func_FormKind<TGroupListF>(), false, 2, companyFields, "", "", false, true, true},
      {"btn_mapView", "btn_mapViewClick", {}, func_FormKind<TMapControlF>(), false, 1100, {}, "", "", false, false},
      {"btn_orderCreate", "btn_orderCreateClick", {}, func_FormKind<TOrderCreateF>(), true, 7020},
      {"btn_message", "btn_messageClick", {}, func_FormKind<TMessageF>(), false, 0, {}, "", "", false, false},
      {"btn_shopCreate", "btn_shopCreateClick", {}, func_FormKind<TShopCreateF>(), false, 0, {{"edt_no", TValue::Text, "0"}}},
      {"btn_shopList", "btn_shopListClick", {}, func_FormKind<TShopListF>()},
      {"btn_shopGroup", "btn_shopGroupClick", {C::NotUpperKind}, func_FormKind<TGroupListF>(), false, 0, companyFields, "", "", false, true, true},
      {"btn_staffCreate", "btn_staffCreateClick", {}, func_FormKind<TStaffCreateF>(), true},
      {"btn_staffList", "btn_staffListClick", {}, func_FormKind<TStaffListF>()},
      {"btn_staffGroup", "btn_staffGroupClick", {C::NotUpperKind}, func_FormKind<TGroupListF>(), false, 1, companyFields, "", "", false, true, true},
      {"btn_otpReset", "btn_otpResetClick", {}, func_FormKind<TPwdSettingF>(), true, 1011},
      {"btn_passwordReset", "btn_passwordResetClick", {}, func_FormKind<TPwdSettingF>(), true, 1003},
      {"btn_companyList", "btn_companyListClick", {C::CompanyManager}, func_FormKind<TCompanyListF>()},
      {"btn_companyBank", "btn_companyBankClick", {C::WithdrawRights, C::OtpSetUp}, func_FormKind<TBankSettingF>(), true, 1021,
       {{"edt_bankKindCode", TValue::Text, "company"}, {"edt_bankNo", TValue::CompanyNo}}, "출금계좌", noRight},
      {"btn_companyOutPrice", "btn_companyOutPriceClick", {C::WithdrawRights, C::OtpSetUp}, func_FormKind<TDepositF>(), true, 1031,
       {{"edt_depositOutKindCode", TValue::Text, "company"}, {"edt_depositOutUserNo", TValue::CompanyNo}}, "출 금",
       "출금 권한이 없습니다."},
      {"btn_depositPwdReset", "btn_depositPwdResetClick", {C::WithdrawRights, C::OtpSetUp}, func_FormKind<TPwdSettingF>(), true, 1005,
       {}, "출금비밀번호", noRight},
      {"btn_product", "btn_productClick", {}, func_FormKind<TProductListF>(), false, 0, {{"pgr_product", TValue::Text, "0"}}},
      {"btn_rentManage", "btn_rentManageClick", {}, func_FormKind<TRentManageF>()},
      {"btn_costManage", "btn_costManageClick", {}, func_FormKind<TCostManageF>()},
      {"btn_companyTax", "btn_companyTaxClick", {}, func_FormKind<TTaxCertF>(), true, 0,
       {{"lb_taxCertExpireDt", TValue::TaxCertExpireDt}}, "", "", true},
      {"btn_companyEdit", "btn_companyEditClick", {C::ManagerRight}, func_FormKind<TCompanyCreateF>(), true, 0,
       {{"edt_no", TValue::CompanyNo, "", true}}, "접근권한", "업체관리 권한이 없습니다."},
      {"btn_companySetting", "btn_companySettingClick", {C::LowerKindOnly}, func_FormKind<TCompanySettingF>(), true, 0,
       {{"edt_companyNo", TValue::CompanyNo},
        {"edt_companyKindCode", TValue::CompanyKind},
        {"edt_companyName", TValue::CompanyName}}},
      {"btn_companyStatus", "btn_companyStatusClick", {C::LowerKindOnly}, func_FormKind<TCompanyStatusF>(), true, 0,
       {{"edt_companyNo", TValue::CompanyNo}, {"edt_companyName", TValue::CompanyName}}},
  };
  return table;
}

bool hasRole(const QString& role) { return loginStaff->roles.contains(role); }

// Reads the company at the moment of the click, so a later login or a changed company shows in the
// next opening. Numbers go in as decimal text, and Text falls out of the switch to the row's own
// constant.
QString valueOf(const TField& field) {
  const TCompanySummaryDto company = loginStaff->company;
  switch (field.value) {
    case TValue::CompanyNo:
      return QString::number(company.no);
    case TValue::CompanyName:
      return company.name;
    case TValue::CompanyKind:
      return company.kindCode;
    case TValue::TaxCertExpireDt:
      return company.taxCertExpireDt;
    case TValue::Text:
      break;
  }
  return QString::fromUtf8(field.text);
}

WindowFactory::TFormField formField(const TField& field) {
  return {QString::fromLatin1(field.name), valueOf(field), field.hint};
}

}  // namespace

// The leading :: picks the free function; without it the member would call itself without end.
void TMainF::proc_SetModalRunner(TModalRunner runner) { ::proc_SetModalRunner(std::move(runner)); }

void TMainF::proc_RegisterWindows() {
  proc_RegisterOrderDeskForms();
  MapWindows::proc_RegisterWindows();
  CompanyWindows::proc_RegisterWindows();
  ShopStaffWindows::proc_RegisterWindows();
  StatisticsWindows::proc_RegisterWindows();
  TARSEL_APP_WINDOWS(TARSEL_SET_CREATOR)
}

// Gives one entry per row, in table order, so a type used by several buttons comes up several
// times: TGroupListF and TPwdSettingF three times each.
QList<TFormKind> TMainF::func_CommandWindows() {
  QList<TFormKind> windows;
  for (const TCommand& command : commands()) windows << command.window;
  return windows;
}

// Call it once per window: a second call would connect the lambdas again and each click would run
// its command twice. A row whose button the pager doesn't have is skipped.
void TMainF::proc_ConnectRibbon() {
  for (const TCommand& command : commands()) {
    QToolButton* button = tbp_menu_pager->button(QString::fromLatin1(command.button));
    if (!button) continue;
    const QString name = QString::fromLatin1(command.button);
    connect(button, &QToolButton::clicked, this, [this, name] { proc_RunCommand(name); });
  }
  connect(tbp_menu_pager->button(QStringLiteral("btn_remote_center")), &QToolButton::clicked, this,
          &TMainF::btn_remote_centerClick);
  connect(tbp_menu_pager->button(QStringLiteral("btn_manual")), &QToolButton::clicked, this,
          &TMainF::btn_manualClick);
}

// Returns true when the window was shown, raised or run to its end, and false for an unknown
// button, a failed check or an error. The checks come before any window is looked up, so a refused
// command leaves open windows untouched.
bool TMainF::proc_RunCommand(const QString& button) {
  const TCommand* found = nullptr;
  for (const TCommand& c : commands())
    if (QLatin1String(c.button) == button) found = &c;
  if (!found) return false;
  const TCommand& command = *found;

  const QString kind = loginStaff->company.kindCode;
  const QString title = QString::fromUtf8(command.alertTitle);
  for (const TCheck check : command.checks) {
    switch (check) {
      case TCheck::NotUpperKind:
        if (kind == u"H" || kind == u"Q") return false;
        break;
      case TCheck::LowerKindOnly:
        // An empty or unknown kind is refused here, whereas NotUpperKind lets it through.
        if (kind != u"B" && kind != u"A") return false;
        break;
      case TCheck::CompanyManager:
        if (loginStaff->company.child4.no >= 1 || !hasRole(QStringLiteral("MC"))) return false;
        break;
      case TCheck::ManagerRight:
      case TCheck::WithdrawRights:
        // Both rights checks share this branch: staff with "MC" but no "MD" pass ManagerRight and
        // fail WithdrawRights. The rows list WithdrawRights before OtpSetUp, so staff without the
        // right see that alert and not the OTP text.
        if (!hasRole(QStringLiteral("MC")) || (check == TCheck::WithdrawRights && !hasRole(QStringLiteral("MD")))) {
          proc_ShowAlert(errAlert, title, QString::fromUtf8(command.alertText), 1000, 2, 0, false);
          return false;
        }
        break;
      case TCheck::OtpSetUp:
        if (!localSetting->otpVerificationYn) {
          proc_ShowAlert(errAlert, title, QString::fromUtf8(otpText), 1000, 2, 0, false);
          return false;
        }
        break;
    }
  }

  const std::string noWindow = std::string("no window of class ") + command.window.className;
  // A QPointer, because the window may be destroyed while it runs; it then turns null and the
  // deletes below do nothing.
  QPointer<QWidget> window = func_FindForm(command.window);
  // Remembers whether this call makes the window, so that the error path frees only its own and
  // never one that was already there.
  const bool created = !window;
  // A window already on screen takes the new Tag and fields as a new opening.
  const bool openAgain = !created && window->isVisible();
  try {
    // A class without a creator is logged once, under the handler.
    if (created && !WindowFactory::func_HasCreator(command.window))
      throw std::runtime_error(noWindow);
    QList<WindowFactory::TFormField> fields;
    for (const TField& field : command.fields) fields << formField(field);
    // Tag 7020 is passed on as it is; 0 becomes "no value" unless the row sets pageTag.
    const std::optional<qint32> tag =
        command.tag != 0 || command.pageTag ? std::optional<qint32>(command.tag) : std::nullopt;
    if (!command.modal) {
      // The non-modal path hands over finding, filling and showing in one call. The local pointer
      // isn't set to a new window here, so the catch below has nothing to delete.
      if (!WindowFactory::func_ShowForm(command.window, this, tag, fields, command.freeOnClose))
        throw std::runtime_error(noWindow);
      return true;
    }
    // A window found hidden is used again rather than created; it gets the Tag and fields like a
    // new one.
    if (created) window = WindowFactory::func_CreateForm(command.window, this);
    if (!window) throw std::runtime_error(noWindow);
    // A modal command's window another opener keeps open non-modally is
    // raised as it is: its fields stay, it is neither run modally nor freed.
    if (openAgain && dynamic_cast<IFormOpenedAgain*>(window.data())) {
      window->raise();
      window->activateWindow();
      func_TellOpenedAgain(window);
      return true;
    }
    if (tag) proc_SetFormTag(window, *tag);
    for (const WindowFactory::TFormField& field : fields) WindowFactory::proc_SetFormField(window, field);
    // Has to come before the window is shown, as changing a window flag hides a visible widget in
    // Qt.
    if (command.onTop) window->setWindowFlag(Qt::WindowStaysOnTopHint);
    auto* dialog = qobject_cast<QDialog*>(window.data());
    if (dialog) {
      func_RunModal(dialog);
      // The dialog is freed after its run whether it was created or found, and whatever
      // freeOnClose says, so the next click starts with a fresh one.
      delete window.data();
    } else {
      // A modal command whose window is no dialog shows it as the others.
      if (!window->isWindow()) window->setWindowFlag(Qt::Window);
      if (command.freeOnClose) window->setAttribute(Qt::WA_DeleteOnClose);
      window->show();
      window->raise();
      window->activateWindow();
    }
    return true;
  } catch (const std::exception& e) {
    // Failures go to the log under the row's handler name, such as "btn_orderCreateClick"; the
    // user gets no alert for them.
    proc_WriteLog(unit, QString::fromLatin1(command.handler), QString::fromUtf8(e.what()));
    // No half-open window stays behind.
    if (created && window) delete window.data();
    return false;
  }
}

void TMainF::btn_remote_centerClick() {
  try {
    WinapiUtils::func_OpenUrl(Constants::remoteSupportUrl());
  } catch (const std::exception& e) {
    proc_WriteLog(unit, QStringLiteral("btn_remote_centerClick"), QString::fromUtf8(e.what()));
    proc_ShowAlert(errAlert, QStringLiteral("원격지원"), QString::fromUtf8(e.what()), 1000, 2, 0, false);
  }
}

// Kind "Q" ends the address in "/?actor=quarter", "B" and "A" in "/?actor=branch"; for other
// kinds, "H" among them, the actor stays empty but the parameter is still sent.
QString TMainF::func_ManualAddress() {
  const QString kind = loginStaff->company.kindCode;
  const QString actor = kind == u"Q" ? QStringLiteral("quarter")
                        : (kind == u"B" || kind == u"A") ? QStringLiteral("branch")
                                                         : QString();
  return Constants::manualUrl() + QStringLiteral("/?") + QStringLiteral("actor=") + actor;
}

void TMainF::btn_manualClick() {
  try {
    const QString address = func_ManualAddress();
    // Where no browser can be started, the manager is told so.
    if (!WinapiUtils::func_OpenUrl(address))
      throw std::runtime_error(QStringLiteral("브라우저를 열 수 없습니다: %1").arg(address).toStdString());
  } catch (const std::exception& e) {
    proc_WriteLog(unit, QStringLiteral("btn_manualClick"), QString::fromUtf8(e.what()));
    proc_ShowAlert(errAlert, QStringLiteral("메뉴얼보기"), QString::fromUtf8(e.what()), 1000, 2, 0, false);
  }
}
