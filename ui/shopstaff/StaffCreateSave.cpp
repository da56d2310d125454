// The rider window: "입 력" with its checks, the create, the edit and the
// removal, each on the window's save turn with the busy bar; the answer's
// record goes into the cache on the worker, so a window closed meanwhile
// loses nothing of it.
#include <QCheckBox>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <memory>
#include <utility>

#include "core/CommonUtils.h"
#include "core/InputCheckUtils.h"
#include "core/LogUtils.h"
#include "core/MessageDialogPort.h"
#include "core/ResultMessages.h"
#include "services/PushTargets.h"
#include "services/ServiceFrame.h"
#include "services/StaffService.h"
#include "ui/common/controls/IdentityChecks.h"
#include "ui/common/requests/RequestRunner.h"
#include "ui/shopstaff/StaffCreateFrm.h"
#include "widgets/AlertWindow.h"
#include "widgets/ColumnComboBox.h"
#include "ui/common/ports/Windows.h"
#include "widgets/FormRegistry.h"
#include "widgets/FormUtils.h"

namespace {

const QString infoTitle = QStringLiteral("직원정보");

using RequestRunner::TSaved;

// The answer's rider goes into the cache on the worker.
void storeStaff(const TStaffDetailDto& staff) { StaffService::proc_SaveDbStaffDetail(staff); }

// Both readers cut blanks at the ends, so a field holding only spaces counts as empty in the
// checks and in the request.
QString trimmed(const QLineEdit* edit) { return edit->text().trimmed(); }
// Hyphens are dropped after func_DigitsText, so a number typed with them equals the same number
// typed without; btn_saveClick compares the result with a hint and needs one form.
QString digits(const QLineEdit* edit) { return func_DigitsText(edit->text()).remove(QLatin1Char('-')); }
// The number is read from column 0 of the chosen row, so the list that fills the combo must keep
// the group number there.
qint64 groupNumber(const ColumnComboBox* combo) {
  return func_TextToInt(combo->columnText(combo->itemIndex(), 0).trimmed());
}

// The keys the create and the edit share, read from the window.
template <class Form>
void readForm(const TStaffCreateF& w, Form& f) {
  // Form is the create's or the edit's body. What only one of them has, companyNo and id or no, is
  // set by the caller after this.
  f.statusCode = w.ccbb_statusCode->columnText(w.ccbb_statusCode->itemIndex(), 0);
  f.name = trimmed(w.edt_name);
  f.telNo = digits(w.edt_telNo);
  // Each box stands beside the code it sends. With "배달기사" and the shop box ticked the roles become
  // D and MS; with the shop box alone only MS, which func_CheckForm refuses.
  const std::pair<const char*, const QCheckBox*> boxes[] = {
      {"D", w.cb_deliver},         {"M", w.cb_manager},         {"MFR", w.cb_managerRole},
      {"MD", w.cb_managerDeposit}, {"MC", w.cb_managerCompany}, {"MF", w.cb_managerStaff},
      {"MS", w.cb_managerShop},    {"MV", w.cb_managerVan},     {"MR", w.cb_managerRent}};
  // The codes are appended below, so the list has to start empty.
  f.roles.clear();
  for (const auto& [code, box] : boxes)
    if (box->isChecked()) f.roles << QString::fromLatin1(code);
  f.groupNo = groupNumber(w.ccbb_group);
  f.orderGroupNo = groupNumber(w.ccbb_orderGroup);
  f.bossName = trimmed(w.edt_bossName);
  f.businessName = trimmed(w.edt_businessName);
  f.businessClass = trimmed(w.edt_businessClass);
  f.businessType = trimmed(w.edt_businessType);
  f.contactName = trimmed(w.edt_contactName);
  f.email = trimmed(w.edt_email);
  // Read through the same digits() as the comparison in btn_saveClick, so the number sent is the
  // one that was compared.
  f.registrationNo = digits(w.edt_registrationNo);
  f.address = trimmed(w.edt_address);
  f.addressBunji = trimmed(w.edt_addressBunji);
  f.addressDetail = trimmed(w.edt_addressDetail);
  f.addressStreet = trimmed(w.edt_addressStreet);
  f.addressBuilding = trimmed(w.edt_addressBuilding);
  f.vanSStoreCode = trimmed(w.edt_vanSmartroStoreCode);
  f.vanKStoreCode = trimmed(w.edt_vanKiccStoreCode);
  f.vanIStoreCode = trimmed(w.edt_vanKisStoreCode);
  f.vanCStoreCode = trimmed(w.edt_vanNiceStoreCode);
  f.vanNStoreCode = trimmed(w.edt_vanKsnetStoreCode);
}

}  // namespace

// One button for three jobs. With a staff number it sends the settings when tab 1 is open and the
// edit otherwise; without a number it creates, whichever tab is open. The checks run in order and
// the first that fails ends the click.
void TStaffCreateF::btn_saveClick() {
  // Both turns count: after a create the settings go out on their own turn when the save turn has
  // already been answered.
  if (m_saveTurn.out() || m_settingTurn.out()) return;
  // Two conditions make a check pending: the number differs from the loaded one kept in the hint,
  // and the status button's tag is 1. A number typed back to the loaded one no longer holds up the
  // save.
  const bool registrationPending = digits(edt_registrationNo) != edt_registrationNo->toolTip() &&
                                   func_FormTag(btn_businessStatus) == 1;
  auto refuse = [this](const char* title, const char* text) {
    proc_ShowAlert(errAlert, QString::fromUtf8(title), QString::fromUtf8(text));
  };
  if (staffNo() > 0) {
    // The settings leave before the registration check because their request carries no business
    // number.
    if (pgr_staff->currentIndex() == 1) return proc_SaveStaffSetting(staffNo());
    if (registrationPending) return refuse("사업자확인", "사업자 검증을 진행하세요.");
    return proc_SaveStaffEdit();
  }
  // A company number that reads as 0 means that no company has been chosen yet.
  if (func_TextToInt(edt_companyNo->text()) == 0) return refuse("업체정보", "등록할 업체를 선택하세요.");
  if (edt_companyStatusCode->text().trimmed() != QLatin1String("Y")) return refuse("업체정보", "업체가 중지상태입니다.");
  // Tag 0 means the id has not passed its duplicate check. Only a create asks for this, as an edit
  // does not send the id.
  if (func_FormTag(edt_id) == 0) return refuse("아이디 중복확인", "아이디 중복확인 하세요");
  if (registrationPending) return refuse("사업자확인", "사업자 검증을 진행하세요.");
  proc_SaveStaffCreate();
}

// Runs before either request is sent; false means nothing goes out. The order is id length, id
// characters, name, email, roles, and the first failure ends it. The creating flag changes no
// rule, only whether the last two refusals come as a dialog or in the alert window.
bool TStaffCreateF::func_CheckForm(const QString& id, const QString& name, const QString& email,
                                   const TArgOfString& roles, bool creating) {
  if (!func_CheckLength(QStringLiteral("아이디"), id, 4, 20)) return false;
  if (!func_CheckIdPassword(id, QStringLiteral("id"), 4, 20)) {
    proc_ShowAlert(Alert, infoTitle, func_IdRuleText());
    return false;
  }
  if (!func_CheckLength(QStringLiteral("이름"), name, 2, 20)) return false;
  auto refuse = [&](const QString& title, const QString& text) {
    if (creating)
      func_ShowMessageDialog(title, 1, text);
    else
      proc_ShowAlert(errAlert, title, text);
    return false;
  };
  // An empty email passes; only one that was typed has to have the right form.
  if (!email.isEmpty() && !func_IsEmail(email))
    return refuse(QStringLiteral("이메일"), QStringLiteral("이메일 형식이 일치하지 않습니다."));
  // The finer manager codes do not count here: MS and MV without D or M are refused.
  if (!func_ArgOfStringHas(roles, QStringLiteral("D")) && !func_ArgOfStringHas(roles, QStringLiteral("M")))
    return refuse(QStringLiteral("직원권한"), QStringLiteral("배달기사 또는 관리자권한을 한가지 이상 선택해야 합니다."));
  return true;
}

void TStaffCreateF::proc_RefreshList(qint32 no) {
  // The list is looked up at the moment of the call, so with no list open there is simply nothing
  // to refresh.
  if (auto* list = func_FindFormAs<TStaffListF, IStaffListPush>())
    list->proc_GetDbStaffSearch(no);
}

void TStaffCreateF::proc_SaveStaffCreate() {
  TStaffCreateRequest request;
  request.header.serviceCode = QStringLiteral("STAFF_CREATE_REQUEST");
  TStaffCreateRequestForm& f = request.body;
  readForm(*this, f);
  f.companyNo = func_TextToInt(edt_companyNo->text());
  f.id = trimmed(edt_id);
  // Checked once the form is complete but before the turn is taken, so a refusal leaves the window
  // ready for the next click.
  if (!func_CheckForm(f.id, f.name, f.email, f.roles, true)) return;
  RequestRunner::proc_SendSave(this, m_saveTurn, {formName, "proc_SaveStaffCreate"}, request,
      &StaffService::proc_SaveRestStaffCreate, storeStaff,
      [this](const TSaved<TStaffCreateResponse>& response) {
        // A save that did not run through is kept apart from one the server refused. The first may
        // close the window; the second shows the server's text and leaves the page for another
        // try.
        if (!response.ran) {
          func_ShowMessageDialog(infoTitle, 3, QStringLiteral("입력 중 문제가 발생하였습니다."));
          if (staffNo() > 0) close();
          return;
        }
        if (!ServiceFrame::func_IsOk(response.header))
          return proc_ShowAlert(errAlert, infoTitle, func_ResultText(response.header));
        try {
          // The settings page as the user left it: the company choice run again
          // by the fill below refills its partner grid.
          const TStaffDetailDto staff = response.body;
          // Held by a shared pointer because the callback below runs after this handler has
          // returned and still needs the gathered page.
          auto settings = std::make_shared<TStaffSettingEditRequest>();
          // The number comes from the answer, not from edt_no. When gathering fails only the
          // settings are skipped; the account, the message and the list still follow.
          const bool gathered = func_StaffSettingForm(staff.no, settings->body);
          // Once the company's groups have answered: the account, the
          // settings, the word and the list.
          proc_SetUIStaffInfo(staff, [this, staff, settings, gathered] {
            // A try of its own: the callback runs later, when the outer try has been left and can
            // catch nothing for it.
            try {
              // Only the staff number is given; 0 for the company and the shop makes the account
              // the rider's.
              if (func_VbankCreateTicked()) proc_SaveVbankCreate(0, staff.no, 0);
              // func_StaffSettingDiffers stays on the left of the &&: it also writes the stored
              // values into the hints, which must happen even when gathered is false.
              if (func_StaffSettingDiffers(staff.setting) && gathered) proc_SendStaffSetting(*settings);
              // This message does not wait for the settings, which are only started above and
              // report by themselves when answered.
              proc_ShowAlert(Alert, infoTitle, QStringLiteral("완료되었습니다."));
              proc_RefreshList(staff.no);
            } catch (const std::exception& e) {
              proc_CreateFailed(e);
            }
          });
        } catch (const std::exception& e) {
          proc_CreateFailed(e);
        }
      });
}

// Reached only after the server accepted the create, from either catch above, so it logs under the
// create's name. A window still without a number stays open.
void TStaffCreateF::proc_CreateFailed(const std::exception& e) {
  proc_WriteLog(QString::fromLatin1(formName), QStringLiteral("proc_SaveStaffCreate"), QString::fromUtf8(e.what()));
  func_ShowMessageDialog(infoTitle, 3, QStringLiteral("입력 중 문제가 발생하였습니다."));
  if (staffNo() > 0) close();
}

void TStaffCreateF::proc_SaveStaffEdit() {
  TStaffEditRequest request;
  request.header.serviceCode = QStringLiteral("STAFF_EDIT_REQUEST");
  TStaffEditRequestForm& f = request.body;
  readForm(*this, f);
  f.no = staffNo();
  // The id is checked but not sent; the edit names its rider by f.no alone.
  if (!func_CheckForm(trimmed(edt_id), f.name, f.email, f.roles, false)) return;
  RequestRunner::proc_SendSave(this, m_saveTurn, {formName, "proc_SaveStaffEdit"}, request,
      &StaffService::proc_SaveRestStaffEdit, storeStaff,
      [this](const TSaved<TStaffEditResponse>& response) {
        // Unlike a failed create, the window stays open with what was typed, so the user can try
        // again.
        if (!response.ran)
          return proc_ShowAlert(errAlert, QStringLiteral("직원수정"), QStringLiteral("입력 중 문제가 발생하였습니다."));
        if (!ServiceFrame::func_IsOk(response.header))
          return proc_ShowAlert(errAlert, infoTitle, func_ResultText(response.header));
        // The page is filled from the answer's record, not from the typed text. No callback is
        // passed, so the list and the message do not wait for the company's groups.
        proc_SetUIStaffInfo(response.body);
        proc_RefreshList(response.body.no);
        proc_ShowAlert(Alert, infoTitle, QStringLiteral("수정되었습니다."));
      });
}

void TStaffCreateF::btn_removeClick() {
  if (m_saveTurn.out() || staffNo() == 0) return;
  const QString text = QStringLiteral("%1 님의 정보를 삭제합니다.").arg(trimmed(edt_name)) + QStringLiteral("\r") +
                       QStringLiteral("삭제하면 복구할 수 없습니다.");
  // Only the answer 1 goes on; proc_SaveStaffRemove then asks a second time before anything is
  // sent.
  if (func_ShowMessageDialog(QStringLiteral("직원삭제"), 4, text) != 1) return;
  proc_SaveStaffRemove();
}

void TStaffCreateF::proc_SaveStaffRemove() {
  if (func_ShowMessageDialog(QStringLiteral("직원삭제"), 4, QStringLiteral("삭제하면 복구할 수 없습니다.\r삭제하시겠습니까?")) !=
      1)
    return;
  TStaffEditRequest request;
  request.header.serviceCode = QStringLiteral("STAFF_EDIT_REQUEST");
  request.body.no = staffNo();
  // A removal is an edit request holding just the number and status D. This D is a status and has
  // nothing to do with the role code D in readForm.
  request.body.statusCode = QStringLiteral("D");
  RequestRunner::proc_SendSave(this, m_saveTurn, {formName, "proc_SaveStaffRemove"}, request,
      &StaffService::proc_SaveRestStaffRemove, storeStaff,
      [this, no = request.body.no](const TSaved<TStaffEditResponse>& response) {
        if (!response.ran) return;
        if (!ServiceFrame::func_IsOk(response.header))
          return proc_ShowAlert(errAlert, infoTitle, func_ResultText(response.header));
        // Uses the number captured at sending, so the refresh does not depend on what edt_no holds
        // when the answer arrives.
        proc_RefreshList(no);
        proc_CloseLater();
      });
}
