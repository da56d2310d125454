// The company create and edit window: the save, its answers and the
// settings that follow it.
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include "core/CommonUtils.h"
#include "core/LogUtils.h"
#include "core/ResultMessages.h"
#include "net/Session.h"
#include "services/CompanyService.h"
#include "services/CompanySettingService.h"
#include "services/PartnerService.h"
#include "services/ServiceFrame.h"
#include "ui/common/requests/RequestRunner.h"
#include "ui/common/ports/CompanyListPort.h"
#include "ui/common/controls/VbankPanel.h"
#include "ui/company/CompanyCreateFrm.h"
#include "widgets/AlertWindow.h"
#include "widgets/ColumnComboBox.h"
#include "widgets/FormTag.h"

namespace {

const QString infoTitle = QStringLiteral("업체정보");
const QString createTitle = QStringLiteral("업체등록");


// Handlers log their exceptions under the window's name and the routine's own, so a failed step
// leaves a log line and the exception does not travel on into Qt's event loop.
void report(const char* routine, const std::exception& e) {
  proc_WriteLog(QString::fromLatin1(TCompanyCreateF::formName), QString::fromLatin1(routine),
                QString::fromUtf8(e.what()));
}

QString trimmed(const QLineEdit* edit) { return edit->text().trimmed(); }
// Hyphens are dropped here, so a number can be compared with the loaded one and measured by length
// however it was typed.
QString digits(const QLineEdit* edit) { return func_DigitsText(edit->text()).remove(QLatin1Char('-')); }
double coordinate(const QLineEdit* edit) { return func_TextToDouble(edit->text(), 10); }

// The option pairs of a new company's first settings, in their order.
const TOptionValues& newCompanyOptions() {
  // Built on the first call and shared afterwards; the request takes its own copy, so nothing may
  // write through this reference.
  static const TOptionValues pairs{
      {QStringLiteral("orderOtherDeliverViewYn"), QStringLiteral("N")},
      {QStringLiteral("deliverEditAddressYn"), QStringLiteral("Y")},
      {QStringLiteral("orderDeliverShareSortYn"), QStringLiteral("N")},
      {QStringLiteral("orderAssignCode"), QStringLiteral("LDA")},
      {QStringLiteral("shopCompleteTimeShowYn"), QStringLiteral("Y")},
      {QStringLiteral("deliverShareViewYn"), QStringLiteral("N")},
      {QStringLiteral("orderShareViewYn"), QStringLiteral("Y")},
      {QStringLiteral("orderShareRoleYn"), QStringLiteral("Y")},
      {QStringLiteral("anyShareOrderYn"), QStringLiteral("N")},
      {QStringLiteral("orderGroupsShareYn"), QStringLiteral("N")},
  };
  return pairs;
}

}  // namespace

// The checks run from the cheapest to the save itself, and each failed one returns with its own
// alert before anything is sent. The administrator id matters for a new company alone, so an edit
// skips both id checks.
void TCompanyCreateF::btn_saveClick() {
  // m_saving stays true over the whole chain of requests (company, account, settings), so a second
  // click cannot start another chain between two of them.
  if (m_saving || m_loadTurn.out()) return;  // one save at a time, after the load
  const qint32 C = func_TextToInt(edt_no->text());
  if (C == 0) {
    if (trimmed(edt_staffId).isEmpty())
      return proc_ShowAlert(errAlert, createTitle, QStringLiteral("관리자 계정을 입력하세요."));
    // Text in the field is not enough: the tag must be 1, which stands for an id that was checked
    // and found free.
    if (func_FormTag(edt_staffId) != 1)
      return proc_ShowAlert(errAlert, QStringLiteral("아이디 중복확인"), QStringLiteral("아이디 중복확인을 하세요"));
  }
  // Both conditions are needed: the number differs from the loaded one and its check is still
  // pending. An edit that leaves the number alone is thus saved without a new check.
  if (digits(edt_registrationNo) != m_registrationNo && func_FormTag(btn_businessStatus) == 1)
    return proc_ShowAlert(errAlert, QStringLiteral("사업자확인"), QStringLiteral("사업자 검증을 진행하세요."));
  if (C != 0)
    proc_SaveCompanyEdit();
  else
    proc_SaveCompanyCreate();
}

namespace {

// The request fields of the window as the create and the edit send them;
// false, with the alert shown, when a required field is missing.
struct TFormReader {
  const TCompanyCreateF& w;

  // Fills the part of the body that create and edit share. The callers add the rest afterwards:
  // parent number and administrator id for a create, the company number for an edit.
  void read(TCompanyFormFields& f) const {
    f.name = trimmed(w.edt_name);
    f.telNo = digits(w.edt_telNo);
    // Column 0 of the current item holds the code that is sent, not the text the user sees.
    f.statusCode = w.ccbb_statusCode->columnText(w.ccbb_statusCode->itemIndex(), 0);
    f.employmentInsuranceNo = digits(w.edt_employmentInsuranceNo);
    f.businessName = trimmed(w.edt_businessName);
    f.registrationNo = digits(w.edt_registrationNo);
    f.registrationSubNo = digits(w.edt_registrationSubNo);
    f.bossName = trimmed(w.edt_bossName);
    f.cellNo = digits(w.edt_cellNo);
    f.businessType = trimmed(w.edt_businessType);
    f.businessClass = trimmed(w.edt_businessClass);
    f.contactName = trimmed(w.edt_contactName);
    f.email = trimmed(w.edt_email);
    f.address = trimmed(w.edt_address);
    f.addressBunji = trimmed(w.edt_addressBunji);
    f.addressDetail = trimmed(w.edt_addressDetail);
    f.addressStreet = trimmed(w.edt_addressStreet);
    f.addressBuilding = trimmed(w.edt_addressBuilding);
    f.lng = coordinate(w.edt_lng);
    f.lat = coordinate(w.edt_lat);
    f.centerAddress = trimmed(w.edt_centerAddress);
    f.centerAddressBunji = trimmed(w.edt_centerAddressBunji);
    f.centerAddressDetail = trimmed(w.edt_centerAddressDetail);
    f.centerAddressStreet = trimmed(w.edt_centerAddressStreet);
    f.centerAddressBuilding = trimmed(w.edt_centerAddressBuilding);
    f.centerLng = coordinate(w.edt_centerLng);
    f.centerLat = coordinate(w.edt_centerLat);
    // Without an office point the office is the business address.
    if (f.centerLng < 1 || f.centerLat < 1) {
      // The address parts and the point are replaced together, so an address is never sent with
      // the point of another place. One missing coordinate is enough: centerLng 0 with centerLat
      // 37.5 still takes the whole business address, even over a typed office address.
      f.centerAddress = f.address;
      f.centerAddressBunji = f.addressBunji;
      f.centerAddressDetail = f.addressDetail;
      f.centerAddressStreet = f.addressStreet;
      f.centerAddressBuilding = f.addressBuilding;
      f.centerLng = f.lng;
      f.centerLat = f.lat;
    }
  }

  // Expects fields already filled by read(): they are trimmed there, so a text of blanks counts as
  // empty here.
  bool complete(const TCompanyFormFields& f) const {
    for (const QString* text : {&f.name, &f.businessName, &f.bossName, &f.businessType, &f.businessClass,
                                &f.contactName, &f.email, &f.address, &f.addressBunji})
      if (text->isEmpty()) return false;
    // The length is taken after digits() has removed the hyphens, so "123-45-67890" counts as 10
    // characters and not 12.
    return f.registrationNo.size() == 10;
  }
};

const QString missingText = QStringLiteral("필수정보(상호, 전화번호, 사업자정보[전체])를 입력하세요.");

}  // namespace

// Sends the first request of the create chain. Everything that can refuse the input stands before
// m_saving is set, so those early returns leave the window free for another try.
void TCompanyCreateF::proc_SaveCompanyCreate() {
  try {
    TCompanyCreateRequest request;
    request.header.serviceCode = QStringLiteral("COMPANY_CREATE_REQUEST");
    const TFormReader reader{*this};
    reader.read(request.body);
    request.body.parentNo = func_TextToInt(edt_parentCompanyNo->text());
    request.body.id = trimmed(edt_staffId);
    if (!reader.complete(request.body)) return proc_ShowAlert(Alert, infoTitle, missingText);
    // Shorter ids are stopped here without a request: "abc" is refused, "abcd" goes out.
    if (request.body.id.size() < 4)
      return proc_ShowAlert(Alert, createTitle, QStringLiteral("업체(지사) 최고 관리자 계정을 입력하세요."));
    // Set before the send, because btn_saveClick and reject() rely on it from that moment. On
    // success it is left on for the steps that proc_Created starts.
    m_saving = true;
    proc_SendTurn(this, m_saveTurn, {formName, "proc_SaveCompanyCreate"}, request,
                  CompanyService::proc_GetRestCompanyCreate,
                  [this](const TCompanyCreateResponse& response) { proc_Created(response); });
  } catch (const std::exception& e) {
    // After an exception no answer is expected that could clear the flag, and while it is set the
    // window would refuse both saving and closing.
    m_saving = false;
    report("proc_SaveCompanyCreate", e);
  }
}

// Same course as the create, but the company is named by edt_no, and neither a parent nor an
// administrator id is written into the request.
void TCompanyCreateF::proc_SaveCompanyEdit() {
  try {
    TCompanyEditRequest request;
    request.header.serviceCode = QStringLiteral("COMPANY_EDIT_REQUEST");
    const TFormReader reader{*this};
    reader.read(request.body);
    request.body.no = func_TextToInt(edt_no->text());
    if (!reader.complete(request.body)) return proc_ShowAlert(Alert, infoTitle, missingText);
    m_saving = true;
    proc_SendTurn(this, m_saveTurn, {formName, "proc_SaveCompanyEdit"}, request, CompanyService::proc_SaveRestCompanyEdit,
                  [this](const TCompanyEditResponse& response) { proc_Edited(response); });
  } catch (const std::exception& e) {
    m_saving = false;
    report("proc_SaveCompanyEdit", e);
  }
}

void TCompanyCreateF::proc_Created(const TCompanyCreateResponse& response) {
  if (!ServiceFrame::func_IsOk(response.header)) {
    // The save is ended before the alert, so the window can be saved again or closed once the
    // refusal has been read.
    proc_SaveEnded(true);
    return proc_ShowAlert(errAlert, infoTitle, func_ResultText(response.header));
  }
  // The company exists from here on, whatever becomes of its account and settings, so the local
  // copy and the window are updated before those requests go out.
  CompanyService::proc_SaveDbCompanySummary(response.body);
  proc_SetUICompanySummary(response.body);
  if (!lastLevel()) func_MarkCompanyListOutOfDate();
  // The account first, so its refusal is seen; then the settings.
  const qint32 no = response.body.no;
  // The number is captured by value: the lambda may run long after this response is gone, when the
  // account request is answered. m_saving is still on and ends with the settings.
  proc_SaveNewCompanyVbank(no, [this, no] { proc_SaveCompanySettingEdit(no); });
}

// A good answer has three ends: a last-level company stays open with a message, the logged-in
// company closes the window at once, and any other one goes on to the call fee request.
void TCompanyCreateF::proc_Edited(const TCompanyEditResponse& response) {
  if (!ServiceFrame::func_IsOk(response.header)) {
    proc_SaveEnded(true);
    return proc_ShowAlert(errAlert, infoTitle, func_ResultText(response.header));
  }
  CompanyService::proc_SaveDbCompanySummary(response.body);
  proc_SetUICompanySummary(response.body);
  if (lastLevel()) {
    // No call fee follows for the last level, so the save ends here. A close asked for meanwhile
    // is only queued by this call, so the message below is still given first.
    proc_SaveEnded(false);
    return proc_ShowAlert(Alert, infoTitle, QStringLiteral("수정되었습니다."));
  }
  func_MarkCompanyListOutOfDate();
  // The logged-in company's own call fee is not sent from here; the edit alone completes the save.
  if (response.body.no == loginStaff->company.no) return proc_SavedAndClose();
  proc_SaveCompanyOrderParentFeeEdit(response.body.no);
}

// The call fee less the upper levels' fees ("TAX" is not one of them),
// never below 0.
double TCompanyCreateF::func_OrderParentFee() const {
  // With 1000 in the field, 300 and 200 in two levels and 0 in the others the result is 500. With
  // 400 in the field it would be -100, and 0 is returned.
  double fee = func_TextToDouble(edt_orderParentFee->text(), 10);
  for (const QLineEdit* level : {edt_quarterOrderParentFee, edt_branchOrderParentFee, edt_child1OrderParentFee,
                                 edt_child2OrderParentFee, edt_child3OrderParentFee, edt_child4OrderParentFee})
    fee -= func_TextToDouble(level->text(), 10);
  return fee < 0 ? 0 : fee;
}

// A settings edit on a worker; its "0000" closes the window with
// "등록되었습니다.", a refusal shows in Alert and the window stays.
void TCompanyCreateF::proc_SendSettings(const char* routine, const TCompanySettingEditRequest& request,
                                        TSettingSend send) {
  // Covers this request as well, so that saving and closing stay held until its answer, whichever
  // step led here.
  m_saving = true;
  proc_SendTurn(this, m_saveTurn, {formName, routine}, request, send,
      [this](const TCompanySettingEditResponse& response) {
        if (!ServiceFrame::func_IsOk(response.header)) {
          // At this point the company itself is already stored by the earlier request; only its
          // settings were refused.
          proc_SaveEnded(true);
          return proc_ShowAlert(Alert, infoTitle, func_ResultText(response.header));
        }
        proc_SavedAndClose();
      });
}

// Last step of the create chain, reached through proc_SaveNewCompanyVbank whether or not an
// account was asked for. Its answer closes the window by way of proc_SendSettings.
void TCompanyCreateF::proc_SaveCompanySettingEdit(qint32 companyNo) {
  try {
    TCompanySettingEditRequest request;
    request.header.serviceCode = QStringLiteral("COMPANY_SETTING_EDIT_REQUEST");
    TCompanySettingEditForm& s = request.body;
    s.companyNo = companyNo;
    // These switches start as true for a new company; switches not named here keep the defaults of
    // the form.
    s.deliverRejectYn = s.deliverCancelYn = s.bundleAutoYn = s.shopUnassignYn = s.shopAssignYn =
        s.deliverEditPriceYn = s.deliverEditPaymentYn = s.shopRejectUnassignYn = true;
    s.orderParentFee = func_OrderParentFee();
    s.partnerCodes = {QString::fromLatin1(PartnerService::ownPartnerCode)};
    s.optionValues = newCompanyOptions();
    proc_SendSettings("proc_SaveCompanySettingEdit", request, &CompanySettingService::proc_SaveRestCompanySettingEdit);
  } catch (const std::exception& e) {
    // The company is already created when this fails, but the flag must still be released or the
    // window could not be closed.
    m_saving = false;
    report("proc_SaveCompanySettingEdit", e);
  }
}

// Sends only the company number and the fee, under the same service code as the full settings but
// through another service function. The first settings of a new company are left out on purpose of
// an edit's request.
void TCompanyCreateF::proc_SaveCompanyOrderParentFeeEdit(qint32 companyNo) {
  try {
    TCompanySettingEditRequest request;
    request.header.serviceCode = QStringLiteral("COMPANY_SETTING_EDIT_REQUEST");
    request.body.companyNo = companyNo;
    request.body.orderParentFee = func_OrderParentFee();
    proc_SendSettings("proc_SaveCompanyOrderParentFeeEdit", request,
                      &CompanySettingService::proc_SaveRestCompanyOrderParentFeeEdit);
  } catch (const std::exception& e) {
    m_saving = false;
    report("proc_SaveCompanyOrderParentFeeEdit", e);
  }
}

// Common successful end of the create chain and of an edit that reaches it. The opener's alert is
// used because this window is about to go away.
void TCompanyCreateF::proc_SavedAndClose() {
  AlertWindow* opener = func_OpenerAlert(this, Alert, QStringLiteral("Alert"));
  // A refused account of the new company stays readable after the close,
  // in the same alert as the company's own "registered".
  QString text = QStringLiteral("등록되었습니다.");
  if (m_vbank && !m_vbank->lastRefusal().isEmpty())
    text += QStringLiteral("\n\n[가상계좌]\n") + m_vbank->lastRefusal();
  proc_ShowAlert(opener, infoTitle, text);
  // Cleared before accept() so the window does not end in the saving state. A close asked for
  // earlier needs no separate handling, as accept() closes the window anyway.
  m_saving = false;
  accept();
}

void TCompanyCreateF::reject() {
  // The new company's account and its first settings go out whatever the
  // manager does meanwhile: the window closes once they are answered.
  if (m_saving) {
    // Kept for proc_SaveEnded; QDialog sends both Escape and the window's close button through
    // reject(), so holding back here covers them both.
    m_closeAsked = true;
    return;
  }
  QDialog::reject();
}

// A save came to its end without closing the window: a close asked for
// meanwhile is done now, unless the end is a refusal the manager must read.
void TCompanyCreateF::proc_SaveEnded(bool refused) {
  // Must come first: reject() would otherwise find m_saving set and only note the request again.
  m_saving = false;
  // Posted to the event loop instead of called, so the caller can finish, including the alert it
  // shows after this call. With this as context the call is dropped if the window is destroyed
  // first.
  if (m_closeAsked && !refused) QTimer::singleShot(0, this, [this] { reject(); });
  // The old wish to close is forgotten, so it cannot close the window after a later save that the
  // user started anew.
  if (refused) m_closeAsked = false;
}
