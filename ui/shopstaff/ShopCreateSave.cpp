// The shop window's "입 력" with its checks in order, the create, the edit
// and the removal, each on the window's save turn with the busy bar; the
// answer's record goes into the cache on the worker, so a window closed
// meanwhile loses nothing of it.
#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <utility>

#include "core/CommonUtils.h"
#include "core/Constants.h"
#include "core/InputCheckUtils.h"
#include "core/LogUtils.h"
#include "core/MessageDialogPort.h"
#include "core/ResultMessages.h"
#include "services/PushTargets.h"
#include "services/ServiceFrame.h"
#include "services/ShopService.h"
#include "ui/common/requests/RequestRunner.h"
#include "ui/shopstaff/ShopCreateFrm.h"
#include "widgets/AlertWindow.h"
#include "widgets/ColumnComboBox.h"
#include "ui/common/ports/Windows.h"
#include "widgets/FormRegistry.h"
#include "widgets/FormTag.h"
#include "widgets/FormUtils.h"

namespace {

const QString infoTitle = QStringLiteral("매장정보");

QString trimmed(const QLineEdit* edit) { return edit->text().trimmed(); }
// No hyphen may be left in the result, because func_CheckFields counts characters: a registration
// number must come out at exactly 10.
QString digits(const QLineEdit* edit) { return func_DigitsText(edit->text()).remove(QLatin1Char('-')); }
// Column 0 of a combo row holds the code, the shown text comes after it; trimming turns the single
// space of a blank row into an empty code.
QString code(const ColumnComboBox* combo) { return combo->columnText(combo->itemIndex(), 0).trimmed(); }
qint32 groupNumber(const ColumnComboBox* combo) { return func_TextToInt(code(combo)); }

// The answer's shop goes into the cache on the worker.
void storeShop(const TShopDetailDto& shop) { ShopService::proc_SaveDbDetail(shop); }

// The keys the create and the edit share, read from the window.
template <class Form>
void readForm(const TShopCreateF& w, Form& f) {
  // One template serves both request forms because they name these fields alike. The number, the
  // id and the company number are not set here: each caller adds the ones its own form needs.
  f.statusCode = code(w.ccbb_statusCode);
  f.name = trimmed(w.edt_name);
  f.telNo = digits(w.edt_telNo);
  f.contactTelNo = digits(w.edt_contactTelNo);
  f.telNoConfirm = w.cb_telNoConfirm->isChecked();
  f.addressConfirm = w.cb_addressConfirm->isChecked();
  f.groupNo = groupNumber(w.ccbb_group);
  f.orderGroupNo = groupNumber(w.ccbb_orderGroup);
  f.businessName = trimmed(w.edt_businessName);
  f.bossName = trimmed(w.edt_bossName);
  f.businessType = trimmed(w.edt_businessType);
  f.businessClass = trimmed(w.edt_businessClass);
  f.contactName = trimmed(w.edt_contactName);
  f.email = trimmed(w.edt_email);
  f.registrationNo = digits(w.edt_registrationNo);
  f.registrationSubNo = digits(w.edt_registrationSubNo);
  f.address = trimmed(w.edt_address);
  f.addressBunji = trimmed(w.edt_addressBunji);
  f.addressDetail = trimmed(w.edt_addressDetail);
  f.addressStreet = trimmed(w.edt_addressStreet);
  f.addressBuilding = trimmed(w.edt_addressBuildingNo);
  f.lng = func_TextToDouble(w.edt_lng->text(), 10);
  f.lat = func_TextToDouble(w.edt_lat->text(), 10);
  f.vanSStoreCode = trimmed(w.edt_vanSStoreCode);
  f.vanKStoreCode = trimmed(w.edt_vanKStoreCode);
  // This edit is hidden, yet its value is sent with the others, so a code loaded into it goes back
  // with the save.
  f.vanIStoreCode = trimmed(w.edt_vanIStoreCode);
  f.vanCStoreCode = trimmed(w.edt_vanCStoreCode);
  f.vanNStoreCode = trimmed(w.edt_vanNStoreCode);
}

}  // namespace

// Chooses what the button saves. With a shop number, the open tab decides: the settings page is
// saved alone, otherwise the basic page is. Without one, it is a create, whichever tab is open,
// and the create has more conditions to pass. The first failing condition shows its message and
// ends the click.
void TShopCreateF::btn_saveClick() {
  // A second click while a save or a settings save is out does nothing, so no shop is sent twice.
  if (m_saveTurn.out() || m_settingTurn.out()) return;
  auto refuse = [this](const char* title, const char* text) {
    proc_ShowAlert(errAlert, QString::fromUtf8(title), QString::fromUtf8(text));
  };
  // 1.
  if (func_TextToInt(edt_companyNo->text()) == 0)
    return proc_ShowAlert(Alert, QStringLiteral("매장등록"), QStringLiteral("등록할 지점정보가 없습니다."));
  // The edit's tooltip keeps the loaded number. A business check is demanded only if the number
  // now differs from it and the button's Tag says that a check is pending, so an untouched number
  // never blocks an edit.
  const bool registrationPending =
      edt_registrationNo->text() != edt_registrationNo->toolTip() && func_FormTag(btn_businessStatus) == 1;
  // 2.
  if (shopNo() > 0) {
    if (pgr_shop->currentIndex() == 1) return proc_SaveShopSetting(shopNo());
    if (registrationPending) return refuse("사업자확인", "사업자확인을 진행하세요.");
    return proc_SaveShopEdit();
  }
  // 3.
  if (edt_companyShopSettingYn->text() != QLatin1String("Y"))
    return refuse("업체매장설정", "설정>환경설정>매장설정초기정보 설정을 먼저 해주세요.");
  // Tag 0 means the id was not yet checked for duplicates; only the create asks for this.
  if (func_FormTag(edt_id) == 0) return refuse("아이디 중복확인", "아이디 중복확인 하세요");
  if (registrationPending) return refuse("사업자확인", "사업자확인을 진행하세요.");
  proc_SaveShopCreate();
}

// Checks the gathered values for the create and the edit before anything is sent, and stops at the
// first failure, which has already been shown to the user. The name comes as a parameter of its
// own because it is not read through the shared business base.
bool TShopCreateF::func_CheckFields(const QString& id, const TBaseBusinessDto& f, const QString& name) {
  // 1. Each length check shows its own dialog.
  if (!func_CheckLength(QStringLiteral("아이디"), id, 4, 20)) return false;
  if (!func_CheckLength(QStringLiteral("관리상호"), name, 2, 20)) return false;
  if (!func_CheckLength(QStringLiteral("대표자 성명"), f.bossName, 2, 20)) return false;
  if (!func_CheckLength(QStringLiteral("전화번호"), f.telNo, 8, 12)) return false;
  // 2.
  const bool complete = !name.isEmpty() && f.telNo.size() >= 8 && !f.businessName.isEmpty() &&
                        f.registrationNo.size() == 10 && !f.bossName.isEmpty() && !f.businessType.isEmpty() &&
                        !f.businessClass.isEmpty() && !f.contactName.isEmpty() && !f.email.isEmpty() &&
                        !f.address.isEmpty() && !f.addressBunji.isEmpty();
  // The test asks for a registration number of exactly 10 characters, so 9 digits fail like an
  // empty one. The detail, street and building parts of the address, the contact's phone and the
  // groups may stay empty.
  if (!complete) {
    proc_ShowAlert(errAlert, infoTitle,
                   QStringLiteral("상호, 전화번호, 사업자정보(상호,사업자번호,대표자성명,업태,업종,담당자,이메일,주소)를 입력하세요."));
    return false;
  }
  // 3.
  if (!func_IsEmail(f.email)) {
    proc_ShowAlert(errAlert, QStringLiteral("이메일"), QStringLiteral("이메일 형식이 일치하지 않습니다."));
    return false;
  }
  // 4.
  if (f.lng < 1 || f.lat < 1) {
    // Both coordinates must be at least 1, so a position still at 0 is refused even when the
    // address text is filled in.
    proc_ShowAlert(errAlert, infoTitle, QStringLiteral("주소를 정확히 입력하세요."));
    return false;
  }
  return true;
}

// Refreshes the shop list only if that window is open; otherwise there is nothing to do.
void TShopCreateF::proc_RefreshList(qint32 no) {
  if (auto* list = func_FindFormAs<TShopListF, IShopListPush>())
    list->proc_GetDbShopSearch(purposeCodes._4000, no);
}

// Creates the shop and then runs a chain from its answer: fill the window, save the page's own
// settings if needed, create the account if ticked, refresh the list, report. The later steps need
// the new number, which only the answer brings.
void TShopCreateF::proc_SaveShopCreate() {
  TShopCreateRequest request;
  request.header.serviceCode = QStringLiteral("SHOP_CREATE_REQUEST");
  TShopCreateRequestForm& f = request.body;
  readForm(*this, f);
  f.companyNo = func_TextToInt(edt_companyNo->text());
  f.id = trimmed(edt_id);
  if (!func_CheckFields(f.id, f, f.name)) return;
  RequestRunner::proc_SendSave(this, m_saveTurn, {formName, "proc_SaveShopCreate"}, request,
      &ShopService::proc_SaveRestShopCreate, storeShop,
      [this](const TShopCreateResponse& response) {
        if (!ServiceFrame::func_IsOk(response.header))
          return proc_ShowAlert(errAlert, infoTitle, func_ResultText(response.header));
        ServiceFrame::func_Guard({formName, "proc_SaveShopCreate"}, [&] {
          const qint32 no = response.body.no;
          // The settings page as the user left it: the company choice run again
          // by the fill below puts the company's defaults back on it.
          TShopSettingEditRequest settings;
          // Read before proc_SetUIShopInfo overwrites the page, and with the new number already in
          // the form. The second save happens only if the fee type or manage type differs from the
          // company's and the gathering succeeded.
          const bool ownSettings = func_ShopSettingTypesChanged() && func_ShopSettingForm(no, settings.body);
          // Once the company choice has answered: the settings, the account,
          // the list and the word.
          proc_SetUIShopInfo(response.body, [this, no, ownSettings, settings] {
            // Captured by value, as it runs after this handler has returned. The account box is
            // read when it runs, not when the save was clicked.
            auto finish = [this, no] {
              if (cb_vbankCreate->isChecked()) proc_SaveVbankCreate(no);
              proc_RefreshList(no);
              proc_ShowAlert(Alert, infoTitle, QStringLiteral("완료되었습니다."));
            };
            if (ownSettings)
              proc_SendShopSetting(settings, finish);
            else
              finish();
          });
          // Shown at once, without waiting for the chain: links can be saved now that the window
          // has a shop number.
          pnl_partners->show();
        });
      });
}

// Sends the basic page for the loaded shop. If the window cannot be read completely, nothing is
// sent; the user gets a message and the window closes rather than saving half a form.
void TShopCreateF::proc_SaveShopEdit() {
  TShopEditRequest request;
  request.header.serviceCode = QStringLiteral("SHOP_EDIT_REQUEST");
  TShopEditRequestForm& f = request.body;
  const bool gathered = ServiceFrame::func_Guard({formName, "proc_SaveShopEdit"}, [&] {
    readForm(*this, f);
    f.no = shopNo();
    f.id = trimmed(edt_id);
  });
  if (!gathered) {
    func_ShowMessageDialog(infoTitle, 3, QStringLiteral("입력 중 문제가 발생하였습니다."));
    return proc_CloseLater();
  }
  if (!func_CheckFields(f.id, f, f.name)) return;
  RequestRunner::proc_SendSave(this, m_saveTurn, {formName, "proc_SaveShopEdit"}, request,
      &ShopService::proc_SaveRestShopEdit, storeShop,
      [this](const TShopEditResponse& response) {
        if (!ServiceFrame::func_IsOk(response.header))
          return proc_ShowAlert(errAlert, infoTitle, func_ResultText(response.header));
        // Filling the window from the answer also renews the loaded values that later clicks
        // compare with, such as the registration number's tooltip.
        proc_SetUIShopInfo(response.body);
        proc_RefreshList(response.body.no);
        proc_ShowAlert(Alert, infoTitle, QStringLiteral("완료되었습니다."));
      });
}

void TShopCreateF::btn_removeClick() {
  if (m_saveTurn.out() || shopNo() == 0) return;
  proc_SaveShopRemove();
}

// Removal is an edit request that carries just the number and the status code "D", so no field
// checks are needed. It is asked about first, and any answer but 1 sends nothing.
void TShopCreateF::proc_SaveShopRemove() {
  TShopEditRequest request;
  request.header.serviceCode = QStringLiteral("SHOP_EDIT_REQUEST");
  request.body.no = shopNo();
  request.body.statusCode = QStringLiteral("D");
  if (func_ShowMessageDialog(QStringLiteral("매장삭제"), 4, QStringLiteral("삭제하면 복구할 수 없습니다.\r삭제하시겠습니까?")) != 1)
    return;
  RequestRunner::proc_SendSave(this, m_saveTurn, {formName, "proc_SaveShopRemove"}, request,
      &ShopService::proc_SaveRestShopRemove, storeShop,
      [this, no = request.body.no](const TShopEditResponse& response) {
        if (!ServiceFrame::func_IsOk(response.header))
          return proc_ShowAlert(errAlert, infoTitle, func_ResultText(response.header));
        // The captured number is used for the list, which is refreshed before the window closes. A
        // refusal returns earlier and leaves the window open.
        proc_RefreshList(no);
        proc_CloseLater();
      });
}
