/*
 * Builds and fills the modal window that enters a new company or edits an existing one. The hidden
 * edits edt_no and edt_parentCompanyNo decide between the two, so they must hold their numbers
 * before the window is first shown. The first show runs FormShow, which resets the controls
 * through proc_Init and then asks for a record on a worker; the answer fills the fields and
 * replaces the cached copy. When creating, that record is the parent's and supplies only its name
 * and the fees. Tags on the check button and the id edit record whether a check is due again after
 * a change.
 */
#include "ui/company/CompanyCreateFrm.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QScreen>
#include <QShowEvent>
#include <QTimer>
#include <QVBoxLayout>

#include "core/CommonUtils.h"
#include "core/Constants.h"
#include "core/InputCheckUtils.h"
#include "core/LogUtils.h"
#include "core/MessageDialogPort.h"
#include "core/ResultMessages.h"
#include "net/Session.h"
#include "net/WebApi.h"
#include "services/CompanyService.h"
#include "services/ServiceFrame.h"
#include "ui/common/requests/RequestRunner.h"
#include "services/TaxService.h"
#include "ui/common/controls/IdentityChecks.h"
#include "ui/common/controls/VbankPanel.h"
#include "ui/common/ports/WindowFactory.h"
#include "widgets/AlertWindow.h"
#include "widgets/ColumnComboBox.h"
#include "widgets/ColumnGrid.h"
#include "widgets/FormUtils.h"
#include "widgets/LineEdits.h"

namespace {

const QString infoTitle = QStringLiteral("업체정보");
const QString numberTitle = QStringLiteral("사업자번호");
constexpr quint32 readOnlyInsuranceColour = 15790320;  // $00F0F0F0

// The shared minimum width lines up the field columns of the separate group grids, as long as no
// caption needs more than 96 pixels.
QLabel* caption(QWidget* parent, const QString& text) {
  auto* label = new QLabel(text, parent);
  label->setMinimumWidth(96);
  return label;
}


}  // namespace

TCompanyCreateF::TCompanyCreateF(QWidget* owner) : QDialog(owner, Qt::Tool) {
  setObjectName(QString::fromLatin1(formName));
  setWindowTitle(QStringLiteral("업체 등록"));
  setModal(true);
  setAttribute(Qt::WA_DeleteOnClose, false);  // the opener frees it
  buildControls();
  Alert = new AlertWindow(this, QStringLiteral("Alert"));
  errAlert = new AlertWindow(this, QStringLiteral("errAlert"));
  tm_progress = new QTimer(this);
  tm_progress->setObjectName(QStringLiteral("tm_progress"));
  // At 100 ms the bar gets ten ticks a second while the timer runs.
  tm_progress->setInterval(100);
  connect(tm_progress, &QTimer::timeout, this, [this] { tm_progressTimer(); });
  // FormCreate
  setTag(purposeCodes._8100);
  resize(1018, 739);
}

// Creates the controls group by group, then the layouts, and connects the signals last, so the
// texts and items set during construction run none of the handlers connected here. Layouts built
// without a parent get their owner when they are added to another layout.
void TCompanyCreateF::buildControls() {
  edt_no = func_NewHiddenLineEdit(this, "edt_no");
  edt_parentCompanyNo = func_NewHiddenLineEdit(this, "edt_parentCompanyNo");
  edt_kindCode = func_NewHiddenLineEdit(this, "edt_kindCode");

  // The company.
  auto* company = new QGroupBox(QStringLiteral("업체정보"), this);
  company->setObjectName(QStringLiteral("pnl_companyInfo"));
  edt_parentName = func_NewLineEdit(company, "edt_parentName");
  proc_SetReadOnlyGrey(edt_parentName, true);
  edt_name = func_NewLineEdit(company, "edt_name", QStringLiteral("매장, 기사에게 노출되는 상호입니다."));
  edt_telNo = func_NewLineEdit(company, "edt_telNo");
  ccbb_statusCode = new ColumnComboBox(company);
  ccbb_statusCode->setObjectName(QStringLiteral("ccbb_statusCode"));
  ccbb_statusCode->setColumnCount(2);
  // Column 0 carries the status code at zero width and column 1 the text the user sees. Code that
  // needs the status therefore searches or reads column 0, never the visible text.
  ccbb_statusCode->setColumnWidth(0, 0);
  ccbb_statusCode->setColumnWidth(1, 120);
  ccbb_statusCode->setEditColumn(1);
  ccbb_statusCode->setMinimumHeight(26);
  // The filter lets this window see the combo's key presses before the combo does; eventFilter
  // uses it for Return and Enter.
  ccbb_statusCode->installEventFilter(this);
  edt_employmentInsuranceNo =
      func_NewLineEdit(company, "edt_employmentInsuranceNo", QStringLiteral("플랫폼 사업자, 배달대행 지사 이용개시번호"));
  auto* companyGrid = new QGridLayout(company);
  const std::pair<const char*, QWidget*> companyRows[] = {
      {"상위업체", edt_parentName},   {"상 호", edt_name},
      {"전화번호", edt_telNo},        {"상 태", ccbb_statusCode},
      {"고용보험 이용개시번호", edt_employmentInsuranceNo}};
  int row = 0;
  for (const auto& [text, widget] : companyRows) {
    // The captions are narrow literals decoded as UTF-8, so this source must be compiled with
    // UTF-8 as its execution character set or the Korean text comes out garbled.
    companyGrid->addWidget(caption(company, QString::fromUtf8(text)), row, 0);
    companyGrid->addWidget(widget, row++, 1);
  }

  // The business registration and its address.
  auto* business = new QGroupBox(QStringLiteral("사업자정보"), this);
  business->setObjectName(QStringLiteral("pnl_businessInfo"));
  edt_businessName = func_NewLineEdit(business, "edt_businessName", QString(), 10);
  edt_registrationNo = func_NewLineEdit(business, "edt_registrationNo", QString(), 10);
  edt_registrationSubNo = func_NewLineEdit(business, "edt_registrationSubNo", QStringLiteral("종사업자"), 10);
  btn_businessStatus = func_NewButton(business, "btn_businessStatus", QStringLiteral("사업자확인"), 26);
  btn_businessEdit = func_NewButton(business, "btn_businessEdit", QStringLiteral("사업자수정"), 26);
  edt_bossName = func_NewLineEdit(business, "edt_bossName");
  edt_cellNo = func_NewLineEdit(business, "edt_cellNo");
  edt_businessType = func_NewLineEdit(business, "edt_businessType", QString(), 25);
  edt_businessClass = func_NewLineEdit(business, "edt_businessClass", QString(), 25);
  edt_contactName = func_NewLineEdit(business, "edt_contactName", QString(), 20);
  edt_email = func_NewLineEdit(business, "edt_email", QString(), 100);
  edt_address = func_NewLineEdit(business, "edt_address", QStringLiteral("주소"));
  edt_addressBunji = func_NewLineEdit(business, "edt_addressBunji", QStringLiteral("번지"));
  edt_addressDetail = func_NewLineEdit(business, "edt_addressDetail", QStringLiteral("상세주소"));
  edt_addressStreet = func_NewLineEdit(business, "edt_addressStreet", QStringLiteral("도로명"));
  edt_addressBuilding = func_NewLineEdit(business, "edt_addressBuilding", QStringLiteral("건물번호"));
  edt_lng = func_NewHiddenLineEdit(business, "edt_lng");
  edt_lat = func_NewHiddenLineEdit(business, "edt_lat");
  btn_address = func_NewButton(business, "btn_address", QStringLiteral("주소찾기"), 26);
  auto* numberRow = new QHBoxLayout;
  numberRow->addWidget(edt_registrationNo, 2);
  numberRow->addWidget(edt_registrationSubNo, 1);
  numberRow->addWidget(btn_businessStatus);
  numberRow->addWidget(btn_businessEdit);
  auto* businessGrid = new QGridLayout(business);
  row = 0;
  // Works on the outer row counter by reference and moves it on after each line, which is why row
  // is set back to 0 before the first use. A line takes either a widget or a ready layout, the
  // widget then being nullptr; both span columns 1 and 2.
  auto addRow = [&](QGridLayout* grid, QWidget* owner, const char* text, QWidget* widget, QLayout* layout = nullptr) {
    grid->addWidget(caption(owner, QString::fromUtf8(text)), row, 0);
    if (widget) grid->addWidget(widget, row, 1, 1, 2);
    if (layout) grid->addLayout(layout, row, 1, 1, 2);
    ++row;
  };
  addRow(businessGrid, business, "사업자명", edt_businessName);
  addRow(businessGrid, business, "사업자번호", nullptr, numberRow);
  addRow(businessGrid, business, "대표자명", edt_bossName);
  addRow(businessGrid, business, "담당자 연락처", edt_cellNo);
  addRow(businessGrid, business, "업 태", edt_businessType);
  addRow(businessGrid, business, "업 종", edt_businessClass);
  addRow(businessGrid, business, "세무담당자", edt_contactName);
  addRow(businessGrid, business, "이메일", edt_email);
  // An address block: the search fills every part but the detail.
  auto addressBlock = [](QLineEdit* address, QPushButton* button, QLineEdit* bunji, QLineEdit* detail,
                         QLineEdit* street, QLineEdit* building) {
    // Filled parts are read-only, so text and coordinates of an address are not typed apart from
    // each other; the detail stays open for typing. Both address groups share this block.
    for (QLineEdit* filled : {address, bunji, street, building}) proc_SetReadOnlyGrey(filled, true);
    auto* block = new QGridLayout;
    block->addWidget(address, 0, 0, 1, 2);
    block->addWidget(button, 0, 2);
    block->addWidget(bunji, 1, 0);
    block->addWidget(detail, 1, 1, 1, 2);
    block->addWidget(street, 2, 0);
    block->addWidget(building, 2, 1, 1, 2);
    return block;
  };
  addRow(businessGrid, business, "주 소", nullptr,
         addressBlock(edt_address, btn_address, edt_addressBunji, edt_addressDetail, edt_addressStreet,
                      edt_addressBuilding));
  businessGrid->setColumnStretch(1, 1);

  // The office address.
  pnl_centerAddress = new QGroupBox(QStringLiteral("사무실 주소 (입력하지 않으면 사업자 정보 주소지로 표시됨)"), this);
  pnl_centerAddress->setObjectName(QStringLiteral("pnl_centerAddress"));
  edt_centerAddress = func_NewLineEdit(pnl_centerAddress, "edt_centerAddress", QStringLiteral("주소"));
  edt_centerAddressBunji = func_NewLineEdit(pnl_centerAddress, "edt_centerAddressBunji", QStringLiteral("번지"));
  edt_centerAddressDetail = func_NewLineEdit(pnl_centerAddress, "edt_centerAddressDetail", QStringLiteral("상세주소"));
  edt_centerAddressStreet = func_NewLineEdit(pnl_centerAddress, "edt_centerAddressStreet", QStringLiteral("도로명"));
  edt_centerAddressBuilding = func_NewLineEdit(pnl_centerAddress, "edt_centerAddressBuilding", QStringLiteral("건물번호"));
  edt_centerLng = func_NewHiddenLineEdit(pnl_centerAddress, "edt_centerLng");
  edt_centerLat = func_NewHiddenLineEdit(pnl_centerAddress, "edt_centerLat");
  btn_centerAddress = func_NewButton(pnl_centerAddress, "btn_centerAddress", QStringLiteral("주소찾기"), 26);
  auto* centerBox = new QVBoxLayout(pnl_centerAddress);
  centerBox->addLayout(addressBlock(edt_centerAddress, btn_centerAddress, edt_centerAddressBunji,
                                    edt_centerAddressDetail, edt_centerAddressStreet, edt_centerAddressBuilding));

  // The administrator account of a new company.
  pnl_staffInfo = new QGroupBox(QStringLiteral("관리자 계정정보 [업체 관리자 계정을 생성]"), this);
  pnl_staffInfo->setObjectName(QStringLiteral("pnl_staffInfo"));
  edt_staffId = func_NewLineEdit(pnl_staffInfo, "edt_staffId", QStringLiteral("영문 숫자 _ 입력 가능"), 20);
  // Only letters, digits and "_" are taken as typed.
  edt_staffId->setValidator(
      new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9A-Za-z_]*")), edt_staffId));
  btn_duplicatedId = func_NewButton(pnl_staffInfo, "btn_duplicatedId", QStringLiteral("중복확인"), 26);
  auto* staffRow = new QGridLayout(pnl_staffInfo);
  staffRow->addWidget(caption(pnl_staffInfo, QStringLiteral("업체(지사) 최고 관리자 계정")), 0, 0, 1, 2);
  staffRow->addWidget(edt_staffId, 1, 0);
  staffRow->addWidget(btn_duplicatedId, 1, 1);

  // The call fee and the upper levels' fees.
  pnl_companySetting =
      new QGroupBox(QStringLiteral("운영정보 (하위단계 업체의 콜수수료가 수정된 차액으로 동시에 수정됩니다.)"), this);
  pnl_companySetting->setObjectName(QStringLiteral("pnl_companySetting"));
  edt_orderParentFee = func_NewLineEdit(pnl_companySetting, "edt_orderParentFee", QString(), 20);
  edt_orderParentFee->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  // The pattern allows a leading minus and one decimal point: "-12.5" can be typed, "1.2.3"
  // cannot. Every part is optional, so an empty text, "-" or "." also passes, and a reader of this
  // field cannot take a number for granted.
  edt_orderParentFee->setValidator(
      new QRegularExpressionValidator(QRegularExpression(QStringLiteral("-?[0-9]*\\.?[0-9]*")), edt_orderParentFee));
  pnl_parentOrderFee = new QWidget(pnl_companySetting);
  pnl_parentOrderFee->setObjectName(QStringLiteral("pnl_parentOrderFee"));
  auto* feeGrid = new QGridLayout(pnl_parentOrderFee);
  // Each entry pairs an object name with the address of the member that the loop assigns. The
  // captions below follow the same order, so another level needs an entry here, a caption there
  // and a higher loop bound than 7.
  const std::pair<const char*, QLineEdit**> levelFees[] = {
      {"edt_quarterOrderParentFee", &edt_quarterOrderParentFee}, {"edt_branchOrderParentFee", &edt_branchOrderParentFee},
      {"edt_child1OrderParentFee", &edt_child1OrderParentFee},   {"edt_child2OrderParentFee", &edt_child2OrderParentFee},
      {"edt_child3OrderParentFee", &edt_child3OrderParentFee},   {"edt_child4OrderParentFee", &edt_child4OrderParentFee},
      {"edt_quarterOrderTaxFee", &edt_quarterOrderTaxFee}};
  const char* const levelCaptions[] = {"Q Fee", "B Fee", "C1 Fee", "C2 Fee", "C3 Fee", "C4 Fee", "TAX"};
  for (int i = 0; i < 7; ++i) {
    *levelFees[i].second = func_NewLineEdit(pnl_parentOrderFee, levelFees[i].first);
    feeGrid->addWidget(new QLabel(QString::fromLatin1(levelCaptions[i]), pnl_parentOrderFee), 0, i);
    feeGrid->addWidget(*levelFees[i].second, 1, i);
  }
  // Hidden from the start but still filled by proc_SetUICompanyDetail, so the edits serve as
  // storage for the share of each level.
  pnl_parentOrderFee->hide();
  auto* settingGrid = new QGridLayout(pnl_companySetting);
  settingGrid->addWidget(caption(pnl_companySetting, QStringLiteral("콜 수수료")), 0, 0);
  settingGrid->addWidget(edt_orderParentFee, 0, 1);
  settingGrid->addWidget(new QLabel(QStringLiteral("원"), pnl_companySetting), 0, 2);
  settingGrid->addWidget(new QLabel(QStringLiteral("계약 콜 수수료(계약금액 이상 설정)"), pnl_companySetting), 1, 1, 1, 2);
  settingGrid->addWidget(pnl_parentOrderFee, 2, 0, 1, 3);

  // The virtual account.
  pnl_vbankInfo = new QGroupBox(QStringLiteral("가상계좌"), this);
  pnl_vbankInfo->setObjectName(QStringLiteral("pnl_vbankInfo"));
  pnl_vbankInfo->setMinimumHeight(150);
  proc_BuildVbank();

  spb_progress = new QProgressBar(this);
  spb_progress->setObjectName(QStringLiteral("spb_progress"));
  spb_progress->setTextVisible(false);
  spb_progress->setMaximumHeight(8);
  spb_progress->hide();
  btn_save = func_NewButton(this, "btn_save", QStringLiteral("입 력"), 34);
  btn_close = func_NewButton(this, "btn_close", QStringLiteral("닫 기"), 34);
  btn_save->setMinimumWidth(110);
  btn_close->setMinimumWidth(110);

  auto* left = new QVBoxLayout;
  left->addWidget(company);
  left->addWidget(business, 1);
  auto* right = new QVBoxLayout;
  right->addWidget(pnl_centerAddress);
  right->addWidget(pnl_staffInfo);
  right->addWidget(pnl_companySetting);
  right->addWidget(pnl_vbankInfo);
  right->addStretch(1);
  auto* columns = new QHBoxLayout;
  columns->addLayout(left, 1);
  columns->addLayout(right, 1);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(btn_save);
  buttons->addWidget(btn_close);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(10, 10, 10, 10);
  layout->addLayout(columns, 1);
  layout->addWidget(spb_progress);
  layout->addLayout(buttons);

  connect(btn_save, &QPushButton::clicked, this, [this] { btn_saveClick(); });
  connect(btn_close, &QPushButton::clicked, this, [this] { close(); });
  connect(btn_address, &QPushButton::clicked, this, [this] { btn_addressClick(); });
  connect(btn_centerAddress, &QPushButton::clicked, this, [this] { btn_centerAddressClick(); });
  connect(btn_businessStatus, &QPushButton::clicked, this, [this] { btn_businessStatusClick(); });
  connect(btn_businessEdit, &QPushButton::clicked, this, [this] { btn_businessEditClick(); });
  connect(btn_duplicatedId, &QPushButton::clicked, this, [this] { btn_duplicatedIdClick(); });
  connect(ccbb_statusCode, &ColumnComboBox::itemChanged, this, [this] { ccbb_statusCodeChange(); });
  // Any change of the id asks for a new check; any typed change of the
  // registration numbers for a new business check.
  connect(edt_staffId, &QLineEdit::textChanged, this, [this] { proc_SetFormTag(edt_staffId, 0); });
  // textEdited fires for typing only, not for setText. Filling in a loaded record thus leaves the
  // button's tag at the 0 that proc_Init gave it; with textChanged a load would already mark the
  // number as changed.
  for (QLineEdit* number : {edt_registrationNo, edt_registrationSubNo})
    connect(number, &QLineEdit::textEdited, this, [this] { proc_SetFormTag(btn_businessStatus, 1); });
  for (TRequestTurn* turn : {&m_loadTurn, &m_saveTurn})
    turn->setShow(this, {btn_close}, func_TurnBusyBar(spb_progress, tm_progress, FTimeOut));
}

// ---------------------------------------------------------------------------
// Opening

bool TCompanyCreateF::lastLevel() const { return loginStaff->company.child4.no > 0; }

// Qt sends a show event each time the window appears, also when it is restored after being
// minimised. m_shown limits the opening to the first one, because running FormShow again would
// clear what the user has typed and load the record anew.
void TCompanyCreateF::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  if (m_shown) return;
  m_shown = true;
  if (const QWidget* owner = parentWidget()) {
    const QRect area = owner->window()->frameGeometry();
    // Puts the middle of this window on the middle of the owner's frame. With an owner at 0,0 of
    // 1920 x 1080 the centre is 959,539; at 1018 x 739 this window's own centre is 508,369, so it
    // moves to 451,170.
    move(area.center() - rect().center());
  }
  FormShow();
}

// Chooses the mode from the two hidden numbers, and the company number wins when both are set:
// parent 12 with company 34 loads (0, 34) for editing, parent 12 with company 0 loads (12, 0) for
// creating. Closing is queued because a show event under QDialog::exec comes before its event loop
// starts, and a close at that point would leave nothing to end the loop.
void TCompanyCreateF::FormShow() {
  // A close asked for here takes effect once the opening is done.
  auto closeLater = [this] { QTimer::singleShot(0, this, [this] { close(); }); };
  try {
    const qint32 P = func_TextToInt(edt_parentCompanyNo->text());
    const qint32 C = func_TextToInt(edt_no->text());
    // Two cases close the window again: no number at all, and a new company asked for by staff
    // whose own company already sits at the fourth child level, below which there is no further
    // one. The lines after this still run, since the close is only queued.
    if ((P == 0 && C == 0) || (C == 0 && lastLevel())) closeLater();
    proc_Init(C);
    if (C <= 0)
      proc_GetCompanyInfo(P, 0);
    else
      proc_GetCompanyInfo(0, C);
  } catch (const std::exception& e) {
    proc_WriteLog(QString::fromLatin1(formName), QStringLiteral("FormShow"), QString::fromUtf8(e.what()));
    closeLater();
  }
}

// Brings the controls to a known state for one mode before the record arrives: C is the number of
// the company to edit, and 0 means a new one. It must run before proc_GetCompanyInfo, because it
// clears fields which the answer fills.
void TCompanyCreateF::proc_Init(qint32 C) {
  // One snapshot serves all decisions below, so a change of the session in between cannot mix the
  // kind of one login with the roles of another.
  const auto staff = loginStaff.snapshot();
  const qint32 U = staff->company.no;
  const QString kind = staff->company.kindCode.toUpper();
  const bool last = staff->company.child4.no > 0;
  // 1. Level fees never shown; the insurance number only for the upper kinds.
  pnl_parentOrderFee->hide();
  const bool upperKind = kind == QLatin1String("H") || kind == QLatin1String("Q");
  // Read-only instead of disabled keeps the number readable for the other kinds. The kind was
  // upper-cased above, so "q" opens the field just as "Q" does.
  edt_employmentInsuranceNo->setReadOnly(!upperKind);
  proc_SetEditBase(edt_employmentInsuranceNo, upperKind ? QWidget::palette().color(QPalette::Base)
                                                       : func_BgrColor(readOnlyInsuranceColour));
  // 2.
  pnl_companySetting->setVisible(!last);
  proc_SetFormTag(btn_businessStatus, 0);
  proc_SetFormTag(btn_businessEdit, 0);
  btn_businessEdit->setText(QStringLiteral("사업자수정"));
  edt_cellNo->clear();
  if (C != 0) {
    // 3. Edit mode.
    if (C == U) pnl_companySetting->hide();
    pnl_staffInfo->hide();
    // When editing, the registration number starts closed and the edit button takes the place of
    // the check button. proc_SetUIRegistrationState may open it again after the load, depending on
    // the length of the stored number.
    proc_SetReadOnlyGrey(edt_registrationNo, true);
    btn_businessStatus->hide();
    btn_businessEdit->show();
    proc_SetReadOnlyGrey(edt_orderParentFee, C == U);
  } else {
    // 4. Create mode.
    if (last) QTimer::singleShot(0, this, [this] { close(); });
    pnl_staffInfo->show();
    pnl_companySetting->show();
    proc_SetReadOnlyGrey(edt_registrationNo, false);
    btn_businessStatus->show();
    btn_businessEdit->hide();
  }
  // 5.
  pnl_vbankInfo->setVisible(staff->roles.contains(QStringLiteral("MC")));
  m_vbank->proc_Reset(C != 0);
  // 6.
  proc_SetComboItems(ccbb_statusCode, {QStringLiteral("Y=승인완료"), QStringLiteral("N=접속차단")});
  for (QLineEdit* edit : {edt_name, edt_telNo, edt_businessName, edt_registrationNo, edt_bossName, edt_businessClass,
                          edt_businessType, edt_email, edt_address, edt_addressBunji, edt_addressDetail,
                          edt_addressStreet, edt_addressBuilding, edt_staffId})
    edit->clear();
  m_registrationNo.clear();
  // With no remembered status, the selection made while a record is loaded does not bring up the
  // blocking question of ccbb_statusCodeChange.
  m_statusCode.clear();
  // Set explicitly because clear() emits textChanged only when there was text to remove; an
  // already empty id would otherwise keep its old tag.
  proc_SetFormTag(edt_staffId, 0);
  // Every fee field holds a number from the start, so reading one before the answer has come, or
  // after a failed load, does not meet an empty text.
  for (QLineEdit* fee : {edt_orderParentFee, edt_quarterOrderParentFee, edt_branchOrderParentFee,
                         edt_child1OrderParentFee, edt_child2OrderParentFee, edt_child3OrderParentFee,
                         edt_child4OrderParentFee, edt_quarterOrderTaxFee})
    fee->setText(QStringLiteral("0"));
}

// Loads one record for either mode: ACompanyNo is used when it is above 0, otherwise AParentNo, so
// (0, 34) asks for 34 and (12, 0) for 12. If the result is 0, the user gets a message and the
// window closes without a request.
void TCompanyCreateF::proc_GetCompanyInfo(qint32 AParentNo, qint32 ACompanyNo) {
  const qint32 number = ACompanyNo > 0 ? ACompanyNo : AParentNo;
  if (number == 0) {
    func_ShowMessageDialog(infoTitle, 1, QStringLiteral("업체 번호가 없습니다."));
    QTimer::singleShot(0, this, [this] { close(); });
    return;
  }
  TCompanyInfoRequest request;
  request.header.serviceCode = QStringLiteral("COMPANY_INFO_REQUEST");
  request.body.no = number;
  // The callback carries both numbers along, so the answer is shown in the mode it was asked for.
  // A call that raised on the worker arrives with an empty header and takes the same failure
  // branch as a refusal.
  proc_SendTurn(this, m_loadTurn, {formName, "proc_GetCompanyInfo"}, request, CompanyService::proc_GetRestCompanyInfo,
      [this, AParentNo, ACompanyNo, number](const TCompanyInfoResponse& response) {
        if (!ServiceFrame::func_IsOk(response.header)) {
          func_ShowMessageDialog(infoTitle, 1, QStringLiteral("업체 정보를 확인할 수 없습니다."));
          // A direct close is enough here, unlike in FormShow: the callback comes back through the
          // event loop, after the opening has finished.
          close();
          return;
        }
        proc_SetUICompanyDetail(AParentNo, ACompanyNo, response.body);
        // When creating, the body belongs to the parent, so its virtual account must not appear in
        // the window of the new company.
        if (ACompanyNo > 0) proc_SetUIVbankInfo(response.header.serviceCode, response.body.vbank);
        // The cached rows of this number are removed first and the fresh detail written
        // afterwards; the other way round the delete would take the record just saved. When
        // creating, it is the parent's cache entry that is renewed.
        CompanyService::proc_DeleteDbCompany(0, 0, number);
        CompanyService::proc_SaveDbCompanyDetail(response.body);
      });
}

// The registration field by the length of the number: 10 characters closed
// with the edit button, any other open with the check button.
void TCompanyCreateF::proc_SetUIRegistrationState(const QString& registrationNo) {
  proc_SetRegistrationState(registrationControls(), registrationNo);
}

// A code missing from the combo leaves the selection as it is but is still remembered.
// m_statusCode is the loaded status, against which ccbb_statusCodeChange judges later choices, and
// not the current selection.
void TCompanyCreateF::proc_SetUIStatus(const QString& statusCode) {
  const int index = ccbb_statusCode->findColumnText(0, statusCode);
  if (index >= 0) ccbb_statusCode->setItemIndex(index);
  m_statusCode = statusCode;
}

// Shows a loaded record according to the mode: with ACompanyNo below 1 the detail describes the
// parent of a company still to be created, otherwise the company itself. The fees are filled in
// both cases.
void TCompanyCreateF::proc_SetUICompanyDetail(qint32 AParentNo, qint32 ACompanyNo, const TCompanyDetailDto& d) {
  (void)AParentNo;
  try {
    const double quarter = d.quarterInfo.setting.orderParentFee;
    const double branch = d.branchInfo.setting.orderParentFee;
    const double own = d.setting.orderParentFee;
    edt_quarterOrderParentFee->setText(func_FloatToText(quarter));
    edt_branchOrderParentFee->setText(func_FloatToText(branch));
    edt_child1OrderParentFee->setText(func_FloatToText(d.childInfo1.orderParentFee));
    edt_child2OrderParentFee->setText(func_FloatToText(d.childInfo2.orderParentFee));
    edt_child3OrderParentFee->setText(func_FloatToText(d.childInfo3.orderParentFee));
    edt_child4OrderParentFee->setText(func_FloatToText(d.childInfo4.orderParentFee));
    edt_quarterOrderTaxFee->setText(func_FloatToText(d.quarterInfo.setting.orderTaxFee));
    // The visible fee is the total over all levels, while the record stores only each level's
    // share. With an own fee of 100, a quarter fee of 50, a branch fee of 30 and no child fees,
    // the field shows 180.
    edt_orderParentFee->setText(func_FloatToText(own + quarter + branch + d.childInfo1.orderParentFee +
                                        d.childInfo2.orderParentFee + d.childInfo3.orderParentFee +
                                        d.childInfo4.orderParentFee));
    if (ACompanyNo < 1) {
      // The detail is the parent's: its own fee takes its level's field.
      edt_parentName->setText(d.name);
      // The parent's own share belongs one level below its deepest ancestor. A parent under a
      // quarter and a branch, with no child level above it, gets its fee into the first child
      // field. The tests run from the deepest level upwards because the higher numbers are set as
      // well. A parent without a quarter above it has no field here, and its fee counts in the
      // total only.
      QLineEdit* ownLevel = nullptr;
      if (d.childInfo3.no >= 1)
        ownLevel = edt_child4OrderParentFee;
      else if (d.childInfo2.no >= 1)
        ownLevel = edt_child3OrderParentFee;
      else if (d.childInfo1.no >= 1)
        ownLevel = edt_child2OrderParentFee;
      else if (d.branchInfo.no > 0)
        ownLevel = edt_child1OrderParentFee;
      else if (d.quarterInfo.no > 0)
        ownLevel = edt_branchOrderParentFee;
      if (ownLevel) ownLevel->setText(func_FloatToText(own));
    } else {
      // The parent: the deepest ancestor present.
      const std::pair<qint32, QString> ancestors[] = {
          {d.childInfo4.no, d.childInfo4.name}, {d.childInfo3.no, d.childInfo3.name},
          {d.childInfo2.no, d.childInfo2.name}, {d.childInfo1.no, d.childInfo1.name},
          {d.branchInfo.no, d.branchInfo.name}, {d.quarterInfo.no, d.quarterInfo.name}};
      // The list runs from the deepest level to the highest, and the first entry with a number
      // wins: with a quarter, a branch and a first child present, the first child is the parent.
      // With no ancestor at all both parent edits keep what they had.
      for (const auto& [no, name] : ancestors) {
        if (no < 1) continue;
        edt_parentName->setText(name);
        edt_parentCompanyNo->setText(QString::number(no));
        break;
      }
      // The summary's fields, then what the summary fill leaves: the kind
      // and the office address texts.
      proc_SetUICompanySummary(d);
      edt_kindCode->setText(d.kindCode);
      edt_centerAddress->setText(d.centerAddress);
      edt_centerAddressBunji->setText(d.centerAddressBunji);
      edt_centerAddressDetail->setText(d.centerAddressDetail);
      edt_centerAddressStreet->setText(d.centerAddressStreet);
      edt_centerAddressBuilding->setText(d.centerAddressBuilding);
    }
    const auto staff = loginStaff.snapshot();
    // The final word on the fee panel: it needs the MC role, a staff company above the last level,
    // and a record other than the staff's own company. It stands after the fill because
    // proc_SetUICompanySummary writes edt_no, which is read here.
    pnl_companySetting->setVisible(staff->company.child4.no <= 0 && staff->roles.contains(QStringLiteral("MC")) &&
                                   func_TextToInt(edt_no->text()) != staff->company.no);
  } catch (const std::exception& e) {
    proc_WriteLog(QString::fromLatin1(formName), QStringLiteral("proc_SetUICompanyDetail"), QString::fromUtf8(e.what()));
  }
}

// Fills the fields for the company being edited; it is not used for a parent's record, whose name
// and address would otherwise end up in the new company. An exception is logged, and the fields
// set before it keep their new values.
void TCompanyCreateF::proc_SetUICompanySummary(const TCompanySummaryDto& s) {
  try {
    edt_name->setText(s.name);
    edt_employmentInsuranceNo->setText(s.employmentInsuranceNo);
    edt_no->setText(QString::number(s.no));
    edt_telNo->setText(s.telNo);
    proc_SetUIStatus(s.statusCode);
    edt_businessName->setText(s.businessName);
    edt_registrationNo->setText(s.registrationNo);
    // Kept apart from the edit, so the loaded number is still known after the user has typed over
    // it; btn_businessEditClick passes it on.
    m_registrationNo = s.registrationNo;
    edt_registrationSubNo->setText(s.registrationSubNo);
    edt_cellNo->setText(s.cellNo);
    edt_bossName->setText(s.bossName);
    edt_businessClass->setText(s.businessClass);
    edt_businessType->setText(s.businessType);
    edt_contactName->setText(s.contactName);
    edt_email->setText(s.email);
    edt_address->setText(s.address);
    edt_addressBunji->setText(s.addressBunji);
    edt_addressDetail->setText(s.addressDetail);
    edt_addressStreet->setText(s.addressStreet);
    edt_addressBuilding->setText(s.addressBuilding);
    edt_lng->setText(func_FloatToText(s.lng));
    edt_lat->setText(func_FloatToText(s.lat));
    edt_centerLng->setText(func_FloatToText(s.centerLng));
    edt_centerLat->setText(func_FloatToText(s.centerLat));
    // Comes after proc_Init has closed the field, so it has the last say: a stored number of 10
    // characters stays closed, while an empty or shorter one is opened for entry and checking.
    proc_SetUIRegistrationState(s.registrationNo);
  } catch (const std::exception& e) {
    proc_WriteLog(QString::fromLatin1(formName), QStringLiteral("proc_SetUICompanySummary"),
                  QString::fromUtf8(e.what()));
  }
}

// ---------------------------------------------------------------------------
// Checks, the address search and the status

void TCompanyCreateF::btn_businessStatusClick() {
  ServiceFrame::func_Guard({formName, "btn_businessStatusClick", ServiceFrame::TErrorPolicy::Silent}, [&] {
    // Hyphens are dropped before counting, so 123-45-67890 is taken as the ten digits 1234567890.
    // Any other length ends in an alert without a verification.
    const QString digits = func_DigitsText(edt_registrationNo->text()).remove(QLatin1Char('-'));
    if (digits.size() != 10) return proc_ShowAlert(errAlert, numberTitle, QStringLiteral("형식이 일치하지 않습니다."));
    proc_VerifyRegistration(registrationControls(), digits);
  });
}

void TCompanyCreateF::btn_businessEditClick() {
  proc_ToggleRegistrationEdit(registrationControls(), m_registrationNo);
}

void TCompanyCreateF::btn_duplicatedIdClick() {
  ServiceFrame::func_Guard({formName, "btn_duplicatedIdClick", ServiceFrame::TErrorPolicy::Silent}, [&] {
    proc_CheckIdDuplicated(QStringLiteral("STAFF"), edt_staffId, Alert, errAlert, QStringLiteral("직원정보"),
                           btn_duplicatedId);
  });
}

// Collects the pointers at the time of the call, because Alert and errAlert are created only after
// buildControls has returned. The struct owns nothing.
TRegistrationControls TCompanyCreateF::registrationControls() const {
  return {edt_registrationNo, btn_businessStatus, btn_businessEdit, Alert, errAlert};
}

void TCompanyCreateF::btn_addressClick() { proc_AddressPopup(purposeCodes._8100); }
void TCompanyCreateF::btn_centerAddressClick() { proc_AddressPopup(purposeCodes._8100 + 1); }

// Serves both address buttons, which differ only by code: purposeCodes._8100 stands for the
// business address and the next number for the office address. The code also picks the routine
// name given to the guard.
void TCompanyCreateF::proc_AddressPopup(qint32 code) {
  ServiceFrame::func_Guard({formName, code == purposeCodes._8100 ? "btn_addressClick" : "btn_centerAddressClick",
                            ServiceFrame::TErrorPolicy::Silent},
                           [&] {
                             // Set before the search form opens, so the window's tag already tells
                             // which of the two addresses is being looked up.
                             setTag(code);
                             WindowFactory::func_ShowModalForm<TFindAddressF>(this, code,
                                                               [](QWidget* form) {
                                                                 form->setWindowFlag(Qt::WindowStaysOnTopHint, true);
                                                               });
                           });
}

// Asks for confirmation only when a company loaded as "Y" is switched to something else. A company
// loaded as "N", or a new one with no remembered status, changes without a question.
void TCompanyCreateF::ccbb_statusCodeChange() {
  const QString code = ccbb_statusCode->columnText(ccbb_statusCode->itemIndex(), 0);
  if (m_statusCode != QLatin1String("Y") || code == QLatin1String("Y")) return;
  const int answer =
      func_ShowTaskDialog(QStringLiteral("상태변경"), 4,
                          QStringLiteral("접속차단 상태로 변경하면 소속된 모든 관리자, 기사, 매장의 업무가 모두 제한됩니다."));
  // Every answer but 1, closing the dialog included, puts the selection back to "Y". Should that
  // raise itemChanged again, the nested call reads "Y" and returns at once. After a confirmed
  // change m_statusCode remains "Y", so going back to "Y" and away again asks once more.
  if (answer != 1) ccbb_statusCode->setItemIndex(ccbb_statusCode->findColumnText(0, QStringLiteral("Y")));
}

// Return and the keypad's Enter on the status combo move on to the business name. Returning true
// swallows the key, which would otherwise travel up to the dialog and could press its default
// button. Other events go on to QDialog.
bool TCompanyCreateF::eventFilter(QObject* watched, QEvent* event) {
  if (watched == ccbb_statusCode && event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
      edt_businessName->setFocus();
      return true;
    }
  }
  return QDialog::eventFilter(watched, event);
}

// FTimeOut is the count that buildControls also hands by reference to the busy routine of the
// turns, so the ticks and that routine share one counter.
void TCompanyCreateF::tm_progressTimer() { proc_ProgressTick(FTimeOut, spb_progress, tm_progress); }
