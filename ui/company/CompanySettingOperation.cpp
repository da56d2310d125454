// The operation settings page of the company settings window: its controls,
// the partner grid, the fill from the settings record and the save.
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTimeEdit>
#include <QVBoxLayout>
#include <cmath>

#include "core/CommonUtils.h"
#include "core/LogUtils.h"
#include "core/ResultMessages.h"
#include "dto/PartnerDto.h"
#include "net/Session.h"
#include "services/CompanyService.h"
#include "services/CompanySettingService.h"
#include "services/PartnerService.h"
#include "services/ServiceFrame.h"
#include "services/ServiceWorker.h"
#include "ui/common/controls/FeeUnitControls.h"
#include "ui/company/CompanySettingFrm.h"
#include "ui/company/CompanySettingParts.h"
#include "widgets/AlertWindow.h"
#include "widgets/AmountAsLoaded.h"
#include "widgets/AmountEdit.h"
#include "widgets/ColumnComboBox.h"
#include "widgets/ColumnGrid.h"
#include "widgets/ColumnGridLayout.h"
#include "widgets/FormUtils.h"
#include "widgets/GridUtils.h"

using namespace CompanySettingParts;

namespace {

const QString settingTitle = QStringLiteral("업체설정");

// Matches after trimming and upper-casing, so " h " counts as H. The save applies it to two
// different kinds: that of the signed-in company and that of the company shown on the form.
bool headOffice(const QString& kind) {
  const QString k = kind.trimmed().toUpper();
  return k == QLatin1String("H") || k == QLatin1String("Q");
}
QString yn(bool on) { return on ? QStringLiteral("Y") : QStringLiteral("N"); }

// The whole-number edits: seconds and counts.
struct TNumberField {
  // The table drives all the steps of a number edit: the build creates it under name, the init
  // sets byDefault, the load copies the record member named by loaded, and the save writes the
  // form member named by sent. A new setting of this sort needs only a new entry.
  const char* name;
  const char* caption;
  const char* note;
  const char* suffix;
  double max;
  int byDefault;
  qint32 TCompanySettingDto::*loaded;
  qint32 TCompanySettingEditForm::*sent;
};
// Small enough for the qint32 members that receive the edits: 99,999,999 against a limit of
// 2,147,483,647. A double because it goes to setFloatInput.
constexpr double numberMax = 99999999;
// Entry order is row order on the page. The first entry has its own upper limit of 600, and its
// default sits exactly on that limit.
const TNumberField numberFields[] = {
    {"edt_exposeBeforeSeconds", "자사기사 노출지연시간", "매장 전송 시간을 기준으로 적용", "초", 600, 600,
     &TCompanySettingDto::exposeBeforeSeconds, &TCompanySettingEditForm::exposeBeforeSeconds},
    {"edt_exposeOutsideBeforeSeconds", "공유기사 노출지연시간", "", "초", numberMax, 900,
     &TCompanySettingDto::exposeOutsideBeforeSeconds, &TCompanySettingEditForm::exposeOutsideBeforeSeconds},
    {"edt_exposeUnassignSeconds", "미배차콜 기준시간", "", "초", numberMax, 0, &TCompanySettingDto::exposeUnassignSeconds,
     &TCompanySettingEditForm::exposeUnassignSeconds},
    {"edt_deliverAssignForUnassignSeconds", "미배차콜 배차 후 배차가능시간", "", "초", numberMax, 0,
     &TCompanySettingDto::deliverAssignForUnassignSeconds, &TCompanySettingEditForm::deliverAssignForUnassignSeconds},
    {"edt_deliverTouchLockSeconds", "기사배차허용 자동 잠금", "", "초", numberMax, 0,
     &TCompanySettingDto::deliverTouchLockSeconds, &TCompanySettingEditForm::deliverTouchLockSeconds},
    {"edt_deliverAssignCancelSeconds", "기사배차허용 배차 자동취소", "", "초", numberMax, 0,
     &TCompanySettingDto::deliverAssignCancelSeconds, &TCompanySettingEditForm::deliverAssignCancelSeconds},
    {"edt_deliverAssignDelaySeconds", "기사배차허용 배차 지연시간", "", "초", numberMax, 0,
     &TCompanySettingDto::deliverAssignDelaySeconds, &TCompanySettingEditForm::deliverAssignDelaySeconds},
    {"edt_maxDeliverAssign", "기사배차허용 최대 콜수", "기사가 직접 배차하는 경우만 적용", "건", numberMax, 0,
     &TCompanySettingDto::maxDeliverAssign, &TCompanySettingEditForm::maxDeliverAssign},
};

// The check boxes: a flag of the settings record (sent as the same member of
// the edit, when it has one), or an option pair ("Y"/"N").
struct TBoxField {
  // Exactly one of loaded and option is set in each entry. The load tests loaded to choose its
  // source; the save looks at sent for the record flags and takes the options from savedOptions
  // instead.
  const char* name;
  const char* caption;
  bool byDefault;
  bool hidden;
  bool TCompanySettingDto::*loaded;  // nullptr: an option
  bool TCompanySettingEditForm::*sent;
  const char* option;
};
// For an option entry the name must be "cb_" followed by the option key, because the save rebuilds
// the name from the key: "recommendYn" finds "cb_recommendYn". Entries marked hidden still get a
// box, so their values are loaded and sent back like the others. cb_depositChildrenYn has a loaded
// member but no sent one, since the save sends it as text and only under a condition.
const TBoxField boxFields[] = {
    {"cb_deliverCancelYn", "기사배차 기사 취소", false, false, &TCompanySettingDto::deliverCancelYn,
     &TCompanySettingEditForm::deliverCancelYn, nullptr},
    {"cb_deliverRejectYn", "관리자/우선배차 기사취소", false, false, &TCompanySettingDto::deliverRejectYn,
     &TCompanySettingEditForm::deliverRejectYn, nullptr},
    {"cb_shopUnassignYn", "배차대기 건수 매장으로 전송", false, false, &TCompanySettingDto::shopUnassignYn,
     &TCompanySettingEditForm::shopUnassignYn, nullptr},
    {"cb_shopAssignYn", "배차완료 건수 매장으로 전송", false, false, &TCompanySettingDto::shopAssignYn,
     &TCompanySettingEditForm::shopAssignYn, nullptr},
    {"cb_deliverEditPriceYn", "기사 상품금액 수정 허용", true, false, &TCompanySettingDto::deliverEditPriceYn,
     &TCompanySettingEditForm::deliverEditPriceYn, nullptr},
    {"cb_deliverEditPaymentYn", "기사 결제방법 변경 허용", true, false, &TCompanySettingDto::deliverEditPaymentYn,
     &TCompanySettingEditForm::deliverEditPaymentYn, nullptr},
    {"cb_shopRejectUnassignYn", "기사 배차 후 매장 취소 불가", false, false, &TCompanySettingDto::shopRejectUnassignYn,
     &TCompanySettingEditForm::shopRejectUnassignYn, nullptr},
    {"cb_bundleAutoYn", "묶음주문 자동배정", false, true, &TCompanySettingDto::bundleAutoYn,
     &TCompanySettingEditForm::bundleAutoYn, nullptr},
    {"cb_depositChildrenYn", "하위지사 예치금 이동 허용", false, false, &TCompanySettingDto::depositChildrenYn, nullptr,
     nullptr},
    {"cb_orderOtherDeliverViewYn", "기사앱에서 전체배차목록 보기", false, false, nullptr, nullptr,
     "orderOtherDeliverViewYn"},
    {"cb_deliverEditAddressYn", "기사 배달 주소 변경 허용", false, false, nullptr, nullptr, "deliverEditAddressYn"},
    {"cb_orderDeliverShareSortYn", "기사 공유콜 아래로 정렬", false, false, nullptr, nullptr, "orderDeliverShareSortYn"},
    {"cb_shopCompleteTimeShowYn", "매장 완료 경과 표시 허용", false, true, nullptr, nullptr, "shopCompleteTimeShowYn"},
    {"cb_deliverShareViewYn", "공유 관리자 자사 기사보기 허용", false, false, nullptr, nullptr, "deliverShareViewYn"},
    {"cb_orderShareViewYn", "공유 관리자 자사 주문 보기 허용", false, false, nullptr, nullptr, "orderShareViewYn"},
    {"cb_anyShareOrderYn", "타사 주문 자사 기사에게 항상 표시", false, false, nullptr, nullptr, "anyShareOrderYn"},
    {"cb_orderShareRoleYn", "공유 관리자 자사 주문 권한 허용", false, false, nullptr, nullptr, "orderShareRoleYn"},
    {"cb_orderGroupsShareYn", "기사 공유지사 지역그룹 보기", false, false, nullptr, nullptr, "orderGroupsShareYn"},
    {"cb_companyDispatchDeliverConfirmYn", "관리자 배차시 기사 승인", false, false, nullptr, nullptr,
     "companyDispatchDeliverConfirmYn"},
    {"cb_deliverAddressDetailHideYn", "기사앱 대기주문 상세주소 숨기기", false, false, nullptr, nullptr,
     "deliverAddressDetailHideYn"},
    {"cb_recommendYn", "기사 추천배차 사용", true, false, nullptr, nullptr, "recommendYn"},
};

// The head-office flags: loaded as booleans, sent as "Y"/"N".
struct TQuarterFlag {
  // Points at the window's own box member instead of an object name, so no lookup is needed, but
  // the build must have assigned the box before an entry is used.
  QCheckBox* TCompanySettingF::*box;
  bool TCompanySettingDto::*loaded;
  QString TCompanySettingEditForm::*sent;
};
const TQuarterFlag quarterFlags[] = {
    {&TCompanySettingF::cb_taxToQuarterYn, &TCompanySettingDto::taxToQuarterYn, &TCompanySettingEditForm::taxToQuarterYn},
    {&TCompanySettingF::cb_insuranceToQuaterYn, &TCompanySettingDto::insuranceToQuarterYn,
     &TCompanySettingEditForm::insuranceToQuarterYn},
    {&TCompanySettingF::cb_taxFeeToQuarterYn, &TCompanySettingDto::taxFeeToQuarterYn,
     &TCompanySettingEditForm::taxFeeToQuarterYn},
};

// The option pairs of the save, in their order; "" marks the ones that are
// no check box.
const char* const savedOptions[] = {"orderOtherDeliverViewYn", "deliverEditAddressYn", "orderDeliverShareSortYn",
                                    "orderAssignCode",         "shopCompleteTimeShowYn", "deliverShareViewYn",
                                    "orderShareViewYn",        "orderShareRoleYn",      "anyShareOrderYn",
                                    "orderGroupsShareYn",      "deliverUnusedSeconds",  "companyDispatchDeliverConfirmYn",
                                    "deliverAddressDetailHideYn", "recommendYn",        "pgSRegistrationNo"};

// The code is what the load looks up and the save sends; the label is only for display. The first
// entry is the initial choice, and "LDA" is the one mode for which the save keeps an assignment
// delay.
const std::pair<const char*, const char*> assignModes[] = {
    {"DDO", "기본(배차요청 후 상세정보 배차)"},
    {"DDA", "투터치(상세정보 배차)"},
    {"LDA", "원터치(대기목록 상태에서 배차,[더블터치시 배차])"}};

QLabel* note(QWidget* parent, const char* text) {
  QLabel* l = func_NewLabel(parent, "", QString::fromUtf8(text));
  l->setStyleSheet(QStringLiteral("color: #6a6a6a;"));
  return l;
}

// Reads "09:30:00" with the first format and "09:30" with the second. Text that fits neither,
// including an empty one, becomes 00:00, so the time edits are given a valid time in every case.
QTime timeOf(const QString& text) {
  QTime t = QTime::fromString(text.trimmed(), QStringLiteral("HH:mm:ss"));
  if (!t.isValid()) t = QTime::fromString(text.trimmed(), QStringLiteral("HH:mm"));
  return t.isValid() ? t : QTime(0, 0);
}

}  // namespace

// Searches the whole settings page by object name and gives null when no box has that name. The
// load and the save use the result without a test, so they depend on the build having made a box
// for each entry of boxFields.
QCheckBox* TCompanySettingF::func_Box(const char* name) const {
  return pg_settings->findChild<QCheckBox*>(QString::fromLatin1(name));
}
// Works like func_Box, for the edits made from numberFields. The four money edits and the tax fee
// edit are reached through window members instead.
AmountEdit* TCompanySettingF::func_Number(const char* name) const {
  return pg_settings->findChild<AmountEdit*>(QString::fromLatin1(name));
}

// Creates the controls in three side-by-side groups and gives them no values. It has to run before
// proc_InitSettingsPage, which relies on the members assigned here and on the object names set
// here.
void TCompanySettingF::proc_BuildSettingsPage() {
  auto* page = new QHBoxLayout(pg_settings);
  page->setContentsMargins(8, 8, 8, 8);
  page->setSpacing(12);

  // Times, counts and amounts, one row each: caption, edit, note.
  auto* fields = new QGroupBox(QStringLiteral("운영 정보"), pg_settings);
  fields->setObjectName(QStringLiteral("pnl_operation"));
  auto* grid = new QGridLayout(fields);
  grid->setColumnStretch(2, 1);
  int row = 0;
  // Captures row by reference and advances it after each call, so the rows follow the order of the
  // calls. A null or empty note adds no label and leaves the third column blank.
  auto addRow = [&](const char* caption, QWidget* edit, const char* text) {
    grid->addWidget(func_NewLabel(fields, "", QString::fromUtf8(caption)), row, 0);
    grid->addWidget(edit, row, 1);
    if (text && *text) grid->addWidget(note(fields, text), row, 2);
    ++row;
  };
  for (const TNumberField& f : numberFields) {
    AmountEdit* edit = func_NewAmountEdit(fields, f.name);
    edit->setFloatInput(0, f.max, QString::fromUtf8(f.suffix));
    addRow(f.caption, edit, f.note);
  }
  edt_bankInFeeFreePrice = func_NewAmountEdit(fields, "edt_bankInFeeFreePrice");
  edt_bankInFeeFreePrice->setMoneyInput(QStringLiteral("원"));
  addRow("입금수수료 지사부담 기준금액", edt_bankInFeeFreePrice,
         "0원이 아니면 가상계좌 입금금액이 기준금액을 초과 입금하면 지사가 수수료를 부담");
  auto* hours = new QWidget(fields);
  auto* hoursRow = new QHBoxLayout(hours);
  hoursRow->setContentsMargins(0, 0, 0, 0);
  // The left edit is the end of the blocked period and the right one its start, so the pair reads
  // as working hours. A block from 22:00 to 09:00 shows as 09:00 ~ 22:00. Swapping the two would
  // turn the hours inside out.
  dtp_companyToBlockTime = func_NewTimeEdit(hours, "dtp_companyToBlockTime");
  dtp_companyFromBlockTime = func_NewTimeEdit(hours, "dtp_companyFromBlockTime");
  hoursRow->addWidget(dtp_companyToBlockTime);
  hoursRow->addWidget(func_NewLabel(hours, "", QStringLiteral("~")));
  hoursRow->addWidget(dtp_companyFromBlockTime);
  addRow("업체 업무 시간", hours, "설정 시간 외 모든 신규 주문이 거부 됩니다.");
  auto* unused = new QWidget(fields);
  auto* unusedRow = new QHBoxLayout(unused);
  unusedRow->setContentsMargins(0, 0, 0, 0);
  // Holds minutes, while the option behind it is stored in seconds; the load divides by 60 and the
  // save multiplies by 60.
  edt_deliverUnusedSeconds = new QLineEdit(unused);
  edt_deliverUnusedSeconds->setObjectName(QStringLiteral("edt_deliverUnusedSeconds"));
  edt_deliverUnusedSeconds->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  edt_deliverUnusedSeconds->setMinimumHeight(26);
  unusedRow->addWidget(edt_deliverUnusedSeconds, 1);
  unusedRow->addWidget(func_NewLabel(unused, "", QStringLiteral("분")));
  addRow("기사앱 미사용시 자동로그아웃", unused, "최소 10분이상, 처리중인 주문이 없는 경우에 적용");
  edt_minDepositPrice = func_NewAmountEdit(fields, "edt_minDepositPrice");
  edt_minDepositPrice->setMoneyInput(QStringLiteral("원"));
  addRow("예치금 출금제한", edt_minDepositPrice, "입력된 금액, 고용보험,  익일 출금 예정금액은 출금할 수 없음.");
  ccbb_orderAssignCode = func_NewCodeCombo(fields, "ccbb_orderAssignCode", 320);
  grid->addWidget(func_NewLabel(fields, "", QStringLiteral("배차 방식")), row, 0);
  // The combo spans the edit and note columns to fit its long labels, so it bypasses addRow and
  // row has to be advanced by hand.
  grid->addWidget(ccbb_orderAssignCode, row, 1, 1, 2);
  ++row;
  // The stretch goes to the empty row after the last one, which takes the spare height and keeps
  // the fields packed at the top.
  grid->setRowStretch(row, 1);
  page->addWidget(fields, 5);

  auto* boxes = new QGroupBox(QStringLiteral("기사 / 매장 설정"), pg_settings);
  boxes->setObjectName(QStringLiteral("pnl_options"));
  auto* boxColumn = new QVBoxLayout(boxes);
  for (const TBoxField& f : boxFields) {
    auto* box = new QCheckBox(QString::fromUtf8(f.caption), boxes);
    box->setObjectName(QString::fromLatin1(f.name));
    box->setVisible(!f.hidden);
    boxColumn->addWidget(box);
  }
  boxColumn->addStretch(1);
  page->addWidget(boxes, 3);

  pnl_quaterSetting = new QGroupBox(QStringLiteral("본사 설정"), pg_settings);
  pnl_quaterSetting->setObjectName(QStringLiteral("pnl_quaterSetting"));
  auto* quarter = new QGridLayout(pnl_quaterSetting);
  edt_orderShareFee = func_NewAmountEdit(pnl_quaterSetting, "edt_orderShareFee");
  edt_orderShareFee->setFloatInput(0, AmountEdit::moneyMax, QStringLiteral("원"));
  edt_orderCompanyQuarterLoan = func_NewAmountEdit(pnl_quaterSetting, "edt_orderCompanyQuarterLoan");
  edt_orderCompanyQuarterLoan->setFloatInput(0, AmountEdit::moneyMax, QStringLiteral("원"));
  quarter->addWidget(func_NewLabel(pnl_quaterSetting, "", QStringLiteral("공유수수료 [배달지사>주문지사로 이동]")), 0, 0);
  quarter->addWidget(edt_orderShareFee, 0, 1);
  quarter->addWidget(func_NewLabel(pnl_quaterSetting, "", QStringLiteral("지사 대여금 콜건당 상환금액")), 1, 0);
  quarter->addWidget(edt_orderCompanyQuarterLoan, 1, 1);
  // Holds the addresses of the window's box members, so the loop can create each box and store it
  // in its member. quarterFlags reads those same members later.
  const std::pair<QCheckBox**, std::pair<const char*, const char*>> flags[] = {
      {&cb_taxToQuarterYn, {"cb_taxToQuarterYn", "사업본사로 부가세, 직원원천징수 이동"}},
      {&cb_insuranceToQuaterYn, {"cb_insuranceToQuaterYn", "사업본사로 고용보험, 산재보험 이동"}},
      {&cb_taxFeeToQuarterYn, {"cb_taxFeeToQuarterYn", "사업본사로 세무 처리 수수료 이동"}}};
  // Rows 0 and 1 hold the two amounts. The three flags take rows 2 to 4, the partner grid row 5
  // and the inner group row 6, which leaves row 7 for the stretch.
  int qRow = 2;
  for (const auto& [box, text] : flags) {
    *box = new QCheckBox(QString::fromUtf8(text.second), pnl_quaterSetting);
    (*box)->setObjectName(QString::fromLatin1(text.first));
    quarter->addWidget(*box, qRow++, 0, 1, 2);
  }
  cg_partnerCodes = func_NewColumnGrid(pnl_quaterSetting, "cg_partnerCodes", 26);
  // The column names are keys: proc_InitSettingsPage looks them up to fill partnerCols_. The code
  // column has width 0, yet its cells carry the code that the load compares and the save collects.
  proc_SetGridColumns(cg_partnerCodes,
                      {{"checkbox", "선택", 40, taCenter}, {"code", "파트너코드", 0}, {"name", "주문 구분", 280}});
  cg_partnerCodes->setMinimumHeight(110);
  quarter->addWidget(cg_partnerCodes, qRow++, 0, 1, 2);

  pnl_quaterOnlySetting =
      new QGroupBox(QStringLiteral("PG 결제 대표가맹점 사업자번호 (오입력시 전매장 카드결제 불가)"), pnl_quaterSetting);
  pnl_quaterOnlySetting->setObjectName(QStringLiteral("pnl_quaterOnlySetting"));
  auto* only = new QGridLayout(pnl_quaterOnlySetting);
  edt_pgSRegistrationNo = new QLineEdit(pnl_quaterOnlySetting);
  edt_pgSRegistrationNo->setObjectName(QStringLiteral("edt_pgSRegistrationNo"));
  edt_pgSRegistrationNo->setMaxLength(10);
  edt_pgSRegistrationNo->setAlignment(Qt::AlignCenter);
  edt_pgSRegistrationNo->setMinimumHeight(26);
  edt_pgSRegistrationNo->setToolTip(QStringLiteral("PG 결제 대표가맹점 사업자번호 (오입력시 전매장 카드결제 불가)"));
  only->addWidget(func_NewLabel(pnl_quaterOnlySetting, "", QStringLiteral("스마트로 PG")), 0, 0);
  only->addWidget(edt_pgSRegistrationNo, 0, 1, 1, 2);
  edt_orderTaxFee = func_NewAmountEdit(pnl_quaterOnlySetting, "edt_orderTaxFee");
  cb_orderTaxFeeUnit = new QCheckBox(QStringLiteral("%적용"), pnl_quaterOnlySetting);
  cb_orderTaxFeeUnit->setObjectName(QStringLiteral("cb_orderTaxFeeUnit"));
  only->addWidget(func_NewLabel(pnl_quaterOnlySetting, "", QStringLiteral("세무 처리 수수료")), 1, 0);
  only->addWidget(edt_orderTaxFee, 1, 1);
  only->addWidget(cb_orderTaxFeeUnit, 1, 2);
  cb_taxSendYn = new QCheckBox(QStringLiteral("세금계산서, 현금영수증 자동 발행"), pnl_quaterOnlySetting);
  cb_taxSendYn->setObjectName(QStringLiteral("cb_taxSendYn"));
  cb_taxSendYn->setEnabled(false);  // the edit has no key for it
  only->addWidget(cb_taxSendYn, 2, 0, 1, 3);
  quarter->addWidget(pnl_quaterOnlySetting, qRow++, 0, 1, 2);
  quarter->setRowStretch(qRow, 1);
  page->addWidget(pnl_quaterSetting, 4);
  // Both groups start hidden. Their controls exist all the same, so the init and the load can fill
  // them whether or not they are on screen.
  pnl_quaterSetting->hide();
  pnl_quaterOnlySetting->hide();

  // clicked fires for the user's clicks but not for setChecked. Code that sets the box itself must
  // therefore also bring the fee edit into the matching mode, as the init does.
  connect(cb_orderTaxFeeUnit, &QCheckBox::clicked, this, [this] { cb_orderTaxFeeUnitClick(); });
}

void TCompanySettingF::cb_orderTaxFeeUnitClick() { proc_SetRateOrMoneyEdit(edt_orderTaxFee, cb_orderTaxFeeUnit); }

// Defaults of the page, at creation.
void TCompanySettingF::proc_SetUIPartner() {
  // Lists the partner codes of the signed-in company, with no ticks yet. Which rows are ticked
  // depends on the settings record and is decided in proc_SetUICompanySetting, so the rows must be
  // in place before that runs.
  try {
    ColumnGrid& grid = *cg_partnerCodes;
    // Clearing comes before the service calls, so a company without codes, or a failed call,
    // leaves an empty grid instead of old rows.
    proc_ClearColumnGrid(&grid);
    TCompanyDetailDto company;
    CompanyService::proc_GetDbCompanyDetail(loginStaff->company.no, company);
    const TArgOfString& codes = company.setting.partnerCodes;
    // Leaves before the partner request and before beginUpdate, so there is no open update bracket
    // to close.
    if (codes.isEmpty()) return;
    TPartners partners;
    PartnerService::proc_GetDbPartnerList(QString(), QStringLiteral("Y"), QStringLiteral("Y"), partners);
    grid.beginUpdate();
    // The fixed rows come on top of the data rows: with one fixed row, three codes need a row
    // count of 4.
    grid.setRowCount(grid.fixedRows() + static_cast<int>(codes.size()));
    int row = grid.firstDataRow();
    for (const QString& code : codes) {
      proc_AddUntickedBox(&grid, partnerCols_.checkbox, row);
      proc_SetCell(&grid, partnerCols_.code, row, code);
      // The name comes from the partner whose code is exactly equal. A code without such a partner
      // keeps its row, so it can still be ticked and saved, but gets no name.
      for (const TPartnerDto& p : partners)
        if (p.code == code) proc_SetCell(&grid, partnerCols_.name, row, p.name);
      ++row;
    }
    grid.endUpdate();
  } catch (const std::exception& e) {
    // The failure is only logged, so the rest of the page can be used without a partner list.
    proc_WriteLog(QString::fromLatin1(formName), QStringLiteral("proc_SetUIPartner"), QString::fromUtf8(e.what()));
  }
}

// Puts the page into a known state before a record is loaded. Running it again rebuilds the combo
// items and the partner rows instead of adding to them.
void TCompanySettingF::proc_InitSettingsPage() {
  // Keeps the combo's signals quiet until the end of the method, so emptying and refilling it does
  // not look like a choice by the user.
  const QSignalBlocker quietCombo(ccbb_orderAssignCode);
  ccbb_orderAssignCode->clearItems();
  // Column 0 gets the code and column 1 the label; the load searches column 0 and the save reads
  // it.
  for (const auto& [code, label] : assignModes)
    ccbb_orderAssignCode->addColumnItem({QString::fromLatin1(code), QString::fromUtf8(label)});
  ccbb_orderAssignCode->setItemIndex(0);
  for (const TNumberField& f : numberFields)
    if (AmountEdit* e = func_Number(f.name)) e->setValue(f.byDefault);
  for (AmountEdit* e : {edt_bankInFeeFreePrice, edt_minDepositPrice, edt_orderShareFee, edt_orderCompanyQuarterLoan})
    e->setValue(0);
  dtp_companyToBlockTime->setTime(QTime(0, 0));
  dtp_companyFromBlockTime->setTime(QTime(0, 0));
  edt_deliverUnusedSeconds->setText(QStringLiteral("0"));
  for (const TBoxField& f : boxFields)
    if (QCheckBox* b = func_Box(f.name)) b->setChecked(f.byDefault);
  for (const TQuarterFlag& f : quarterFlags) (this->*f.box)->setChecked(false);
  edt_pgSRegistrationNo->clear();
  cb_orderTaxFeeUnit->setChecked(false);
  // Needed because setChecked on the line above does not raise the click handler. The edit is put
  // into its mode first and given its value afterwards.
  proc_SetRateOrMoneyEdit(edt_orderTaxFee, cb_orderTaxFeeUnit);
  edt_orderTaxFee->setValue(0);
  cb_taxSendYn->setChecked(true);
  static constexpr TColumnField<TPartnerCols> partnerFields[] = {
      {"checkbox", &TPartnerCols::checkbox}, {"code", &TPartnerCols::code}, {"name", &TPartnerCols::name}};
  // Resolves the column names to indexes. This must come before proc_SetUIPartner, which writes
  // its cells through partnerCols_.
  proc_BindColumnIndex(*cg_partnerCodes, partnerCols_, partnerFields);
  proc_SetUIPartner();
}

// Shows a settings record on the page. It also runs after a successful save, with the record from
// the answer, so it must be repeatable and must set boxes off as well as on.
void TCompanySettingF::proc_SetUICompanySetting(const TCompanySettingDto& s) {
  try {
    for (const TNumberField& f : numberFields)
      if (AmountEdit* e = func_Number(f.name)) e->setValue(s.*f.loaded);
    // These amounts are loaded through proc_SetLoadedAmount and read back with func_AmountAsLoaded
    // in the save. The two belong together, so change them as a pair.
    proc_SetLoadedAmount(edt_bankInFeeFreePrice, s.bankInFeeFreePrice, s.bankInFeeFreePrice);
    proc_SetLoadedAmount(edt_minDepositPrice, s.minDepositPrice, s.minDepositPrice);
    proc_SetLoadedAmount(edt_orderShareFee, s.orderShareFee, s.orderShareFee);
    proc_SetLoadedAmount(edt_orderCompanyQuarterLoan, s.orderCompanyQuarterLoan, s.orderCompanyQuarterLoan);
    // First of two passes over boxFields: this one takes the entries backed by a record member,
    // the later one those backed by an option.
    for (const TBoxField& f : boxFields)
      if (f.loaded) func_Box(f.name)->setChecked(s.*f.loaded);
    for (const TQuarterFlag& f : quarterFlags) (this->*f.box)->setChecked(s.*f.loaded);
    cb_taxSendYn->setChecked(s.taxSendYn);
    dtp_companyToBlockTime->setTime(timeOf(s.toBlockTime));
    dtp_companyFromBlockTime->setTime(timeOf(s.fromBlockTime));
    proc_ShowFeeWithUnit(edt_orderTaxFee, cb_orderTaxFeeUnit, s.orderTaxFee, s.orderTaxFeeUnit);
    // Every row shows whether its code is among the stored ones.
    ColumnGrid& partners = *cg_partnerCodes;
    QStringList stored;
    // Stored codes and cell codes are both trimmed, so "A1 " in the record still ticks the row
    // "A1". A stored code that has no row in the grid cannot be shown.
    for (const QString& code : s.partnerCodes) stored << code.trimmed();
    for (int row = partners.firstDataRow(); row < partners.footerStart(); ++row) {
      const QString code = func_Cell(partners, partnerCols_.code, row).trimmed();
      // Sets the state in both directions, so ticks from an earlier record disappear. A row with
      // an empty code is unticked.
      if (partnerCols_.checkbox >= 0 && partners.hasCheckBox(partnerCols_.checkbox, row))
        partners.setCheckBoxState(partnerCols_.checkbox, row, !code.isEmpty() && stored.contains(code));
    }
    const qint32 unusedSeconds = func_GetOptionInt(s.optionValues, QStringLiteral("deliverUnusedSeconds"));
    // Dividing by 60.0 keeps fractions: 600 seconds are 10 minutes and 90 seconds are 1.5, where
    // whole-number division would give 1.
    edt_deliverUnusedSeconds->setText(func_FloatToText(unusedSeconds / 60.0));
    for (const TBoxField& f : boxFields) {
      // loaded is tested first because option is null for those entries. recommendYn is left out
      // since it treats an empty value differently.
      if (f.loaded || QLatin1String(f.option) == QLatin1String("recommendYn")) continue;
      // Only the exact text "Y" ticks the box; an empty value or any other text unticks it.
      func_Box(f.name)->setChecked(func_GetOptionValue(s.optionValues, QString::fromLatin1(f.option)) ==
                                   QLatin1String("Y"));
    }
    const QString recommend = func_GetOptionValue(s.optionValues, QStringLiteral("recommendYn"));
    // An empty value counts as on, in line with the box's default in boxFields. "N" turns it off.
    func_Box("cb_recommendYn")->setChecked(recommend.isEmpty() || recommend == QLatin1String("Y"));
    const int mode = ccbb_orderAssignCode->findColumnText(0, func_GetOptionValue(s.optionValues, QStringLiteral("orderAssignCode")));
    // A code that is not among the items leaves the current choice alone. The blocker keeps a
    // programmatic change from being reported as the user's.
    if (mode >= 0) {
      const QSignalBlocker quiet(ccbb_orderAssignCode);
      ccbb_orderAssignCode->setItemIndex(mode);
    }
    edt_pgSRegistrationNo->setText(func_GetOptionValue(s.optionValues, QStringLiteral("pgSRegistrationNo")).trimmed());
  } catch (const std::exception& e) {
    proc_WriteLog(QString::fromLatin1(formName), QStringLiteral("proc_SetUICompanySetting"), QString::fromUtf8(e.what()));
  }
}

// Checks the one limited input, copies the controls into a request on the main thread, sends it on
// a worker and refills the page from a successful answer.
void TCompanySettingF::proc_SaveCompanySettingEdit() {
  try {
    const long double minutes = func_TextToFloat(edt_deliverUnusedSeconds->text(), 10);
    // 0 is let through, 9.5 stops here with the alert, and 10 is accepted. The check comes before
    // the request is built, so nothing is sent when it fails.
    if (minutes > 0 && minutes < 10)
      return proc_ShowAlert(Alert, QStringLiteral("운영설정"),
                            QStringLiteral("기사앱 미사용시 자동로그아웃은 10분이상 설정하셔야 합니다."));
    TCompanySettingEditRequest request;
    request.header.serviceCode = QStringLiteral("COMPANY_SETTING_EDIT_REQUEST");
    TCompanySettingEditForm& f = request.body;
    f.companyNo = func_CompanyNo();
    // Also fills deliverAssignDelaySeconds, which is adjusted further down once the assignment
    // mode is known, so that step has to stay after this loop.
    for (const TNumberField& n : numberFields) f.*n.sent = func_TextToInt(func_Number(n.name)->valueText());
    f.bankInFeeFreePrice = func_AmountAsLoaded(edt_bankInFeeFreePrice);
    f.minDepositPrice = func_AmountAsLoaded(edt_minDepositPrice);
    // Decided by the signed-in company: only a head office sends the values of these controls. For
    // others both amounts go out as -1 and the flag texts are not set here.
    if (headOffice(loginStaff->company.kindCode)) {
      f.orderShareFee = func_AmountAsLoaded(edt_orderShareFee);
      f.orderCompanyQuarterLoan = func_AmountAsLoaded(edt_orderCompanyQuarterLoan);
      for (const TQuarterFlag& q : quarterFlags) f.*q.sent = yn((this->*q.box)->isChecked());
    } else {
      f.orderShareFee = -1;
      f.orderCompanyQuarterLoan = -1;
    }
    // This second test looks at the company on the form, not the signed-in one, so the two blocks
    // can go different ways. Without a match the fee goes out as -1 with unit "F", whatever the
    // edit contains.
    if (headOffice(edt_companyKindCode->text())) {
      const TShownFee fee = func_ReadFeeWithUnit(edt_orderTaxFee, cb_orderTaxFeeUnit);
      f.orderTaxFeeUnit = fee.unit;
      f.orderTaxFee = fee.wireValue();
    } else {
      f.orderTaxFeeUnit = QStringLiteral("F");
      f.orderTaxFee = -1;
    }
    const ColumnGrid& partners = *cg_partnerCodes;
    for (int row = partners.firstDataRow(); row < partners.footerStart(); ++row) {
      const QString code = func_Cell(partners, partnerCols_.code, row).trimmed();
      // Only ticked rows with a code are sent. With no ticks the list stays empty.
      if (partnerCols_.checkbox >= 0 && partners.checkBoxState(partnerCols_.checkbox, row) && !code.isEmpty())
        f.partnerCodes << code;
    }
    const QString mode = ccbb_orderAssignCode->columnText(ccbb_orderAssignCode->itemIndex(), 0);
    // The delay applies to mode "LDA" alone. With "DDO" an entered 30 is sent as 0; with "LDA" 30
    // stays 30 and 0 is raised to 1, so that mode is not sent without a delay.
    if (mode != QLatin1String("LDA"))
      f.deliverAssignDelaySeconds = 0;
    else if (f.deliverAssignDelaySeconds == 0)
      f.deliverAssignDelaySeconds = 1;
    // The seconds are fixed text, ":00"; on the way back timeOf tries the format with seconds
    // first.
    f.fromBlockTime = func_SafeTimeText(QStringLiteral("hm"), dtp_companyFromBlockTime->time()) + QStringLiteral(":00");
    f.toBlockTime = func_SafeTimeText(QStringLiteral("hm"), dtp_companyToBlockTime->time()) + QStringLiteral(":00");
    // Entries without a sent member are passed over: the options go out through savedOptions
    // below, and cb_depositChildrenYn is handled separately.
    for (const TBoxField& b : boxFields)
      if (b.sent) f.*b.sent = func_Box(b.name)->isChecked();
    f.orderParentFee = -1;
    // Sent only when the edited company is not the signed-in one. For one's own company the member
    // keeps its initial value, whatever the box shows.
    if (f.companyNo != loginStaff->company.no) f.depositChildrenYn = yn(func_Box("cb_depositChildrenYn")->isChecked());
    for (const char* key : savedOptions) {
      const QString k = QString::fromLatin1(key);
      QString value;
      // Three keys take their value from other controls; any other key must have a box named "cb_"
      // plus the key, or the lookup yields null. Minutes become whole seconds by rounding: 10.5
      // gives 630, and 12.34 gives 740 from 740.4.
      if (k == QLatin1String("orderAssignCode"))
        value = mode;
      else if (k == QLatin1String("deliverUnusedSeconds"))
        value = QString::number(std::llround(static_cast<double>(minutes) * 60.0));
      else if (k == QLatin1String("pgSRegistrationNo"))
        value = edt_pgSRegistrationNo->text().trimmed();
      else
        value = yn(func_Box(("cb_" + std::string(key)).c_str())->isChecked());
      f.optionValues << TKeyValue{k, value};
    }
    // The worker gets its own copy of the request, so it does not touch the controls while the
    // user goes on editing. m_saveTurn ties the answer to the latest save.
    proc_SendGuarded<TCompanySettingEditResponse>(
        this, m_saveTurn, formName, "proc_SaveCompanySettingEdit",
        [request](TCompanySettingEditResponse& r) { CompanySettingService::proc_SaveRestCompanySettingEdit(request, r); },
        [this](TCompanySettingEditResponse response) {
          // On an error the alert shows the service's text and the controls keep what was entered,
          // so the user can correct it and save again.
          if (!ServiceFrame::func_IsOk(response.header))
            return proc_ShowAlert(Alert, settingTitle, func_ResultText(response.header));
          // Refilling from the answer shows the values the service returned, which may differ from
          // those typed, such as a delay forced to 0.
          proc_SetUICompanySetting(response.body);
          proc_ShowAlert(Alert, settingTitle, QStringLiteral("설정완료되었습니다."));
        });
  } catch (const std::exception& e) {
    // Covers building and starting the request. Failures on the worker do not pass through here;
    // proc_SendGuarded turns them into an error answer.
    proc_WriteLog(QString::fromLatin1(formName), QStringLiteral("proc_SaveCompanySettingEdit"),
                  QString::fromUtf8(e.what()));
  }
}
