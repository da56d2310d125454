/*
 * Builds the window for one staff record and drives its opening, company choice, loading and role
 * rules. The number in edt_no decides the mode: above 0 a stored record is edited, 0 means a new
 * one. FormShow resets the window through proc_Init and, when editing, proc_GetStaffInfo then
 * requests the record, whose answer fills the controls. A chosen or loaded company leads to
 * proc_SetUICompanyInfo, which fetches the two group lists; the wanted group numbers wait as Tags
 * on the combos until the lists arrive. The requests run under turns, which are reset on closing
 * and on starting over, so that a late answer does not land in another record.
 */
#include "ui/shopstaff/StaffCreateFrm.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QShowEvent>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <utility>

#include "core/CommonUtils.h"
#include "core/Constants.h"
#include "core/InputCheckUtils.h"
#include "core/LogUtils.h"
#include "core/MessageDialogPort.h"
#include "core/ResultMessages.h"
#include "net/Session.h"
#include "net/WebApi.h"
#include "services/ServiceFrame.h"
#include "services/StaffService.h"
#include "ui/common/fills/CodeComboUtils.h"
#include "ui/common/fills/CompanyFills.h"
#include "ui/common/fills/GroupFills.h"
#include "ui/common/controls/IdentityChecks.h"
#include "ui/common/controls/RecordWindowParts.h"
#include "ui/common/requests/RequestRunner.h"
#include "ui/common/ports/WindowFactory.h"
#include "widgets/AlertWindow.h"
#include "widgets/ColumnComboBox.h"
#include "widgets/FormUtils.h"
#include "widgets/LineEdits.h"
#include "widgets/SearchEdit.h"
#include "widgets/EscapeClose.h"

namespace {

const QString infoTitle = QStringLiteral("직원정보");
const QString numberTitle = QStringLiteral("사업자번호");

// The minimum width keeps short and long captions lined up in the grid's first column.
QLabel* caption(QWidget* parent, const QString& text) {
  auto* label = new QLabel(text, parent);
  label->setMinimumWidth(84);
  return label;
}

// Case and surrounding blanks do not matter, so " h" counts as H; an empty kind is not an upper
// one. Two rules hang on this: proc_Init does not preset the user's own company for such a kind,
// and proc_RoleClicked refuses the delivery role for staff of such a company.
bool isUpperKind(const QString& kind) {
  const QString k = kind.trimmed().toUpper();
  return k == QLatin1String("H") || k == QLatin1String("Q");
}

// Asks about the logged-in user's roles at the moment of the call, not about the boxes of the
// record shown.
bool holds(const QString& code) { return func_ArgOfStringHas(loginStaff->roles, code); }

}  // namespace

// buildControls has to come first, because the steps after it pass on pointers it creates, such as
// btn_close and spb_progress. tm_progress goes to proc_NewRecordAlerts before func_TurnBusyBar is
// given it, so that order matters as well.
TStaffCreateF::TStaffCreateF(QWidget* owner) : QDialog(owner, Qt::Window) {
  setObjectName(QString::fromLatin1(formName));
  setWindowTitle(QStringLiteral("직원 등록"));
  setAttribute(Qt::WA_DeleteOnClose, false);  // the opener frees it
  buildControls();
  proc_NewRecordAlerts(this, Alert, errAlert, tm_progress, [this] { tm_progressTimer(); });
  pgr_staff->setCurrentIndex(0);
  m_show.setShow(this, {btn_close}, func_TurnBusyBar(spb_progress, tm_progress, FTimeOut));
  m_show.join({&m_loadTurn, &m_companyTurn, &m_saveTurn, &m_settingTurn});
  resize(760, 700);
  EscapeClose::proc_GuardEdits(this);  // Esc keeps the typed and ticked edits
}

// Must run before new requests are started, never after them, or it would drop those too.
// proc_Init therefore calls it ahead of its company request, and FormShow sends the load only
// after proc_Init has returned.
void TStaffCreateF::proc_ResetTurns() {
  for (TRequestTurn* turn : {&m_loadTurn, &m_companyTurn, &m_saveTurn, &m_settingTurn}) turn->reset();
  proc_ResetIdentityChecks(this);
}

// Closing does not delete the window, so a late answer would still find a living object to fill;
// resetting the turns prevents that.
void TStaffCreateF::closeEvent(QCloseEvent* event) {
  proc_ResetTurns();
  QDialog::closeEvent(event);
}

// Runs once per window. It only creates, lays out and connects the controls; whatever depends on
// the mode or the user is set by proc_Init at each opening. Controls are created before the
// layouts and connections that take their pointers.
void TStaffCreateF::buildControls() {
  pgr_staff = new QTabWidget(this);
  pgr_staff->setObjectName(QStringLiteral("pgr_staff"));
  pg_staff = new QWidget;
  pg_staff->setObjectName(QStringLiteral("pg_staff"));
  pg_staffSetting = new QWidget;
  pg_staffSetting->setObjectName(QStringLiteral("pg_staffSetting"));
  pgr_staff->addTab(pg_staff, QStringLiteral("기본정보"));
  pgr_staff->addTab(pg_staffSetting, QStringLiteral("설정정보"));
  QWidget* page = pg_staff;

  // The company.
  se_companies = new SearchEdit(page);
  se_companies->setObjectName(QStringLiteral("se_companies"));
  se_companies->setEmptyText(QStringLiteral("업체 검색"));
  se_companies->setMinimumHeight(26);
  // The two zero-width columns have to stay in the list, since proc_SetUICompanyInfo reads the
  // kind and the status from captions 2 and 3.
  se_companies->setColumnWidths({60, 200, 0, 0});  // number and name; kind and status hidden
  edt_companyName = func_NewLineEdit(page, "edt_companyName", QStringLiteral("직원 소속 업체"));
  proc_SetReadOnlyGrey(edt_companyName, true);
  // The hidden edits carry the company's values along with the form; proc_RoleClicked, for one,
  // reads the kind from edt_companyKindCode.
  edt_companyNo = func_NewHiddenLineEdit(page, "edt_companyNo");
  edt_companyKindCode = func_NewHiddenLineEdit(page, "edt_companyKindCode");
  edt_companyStatusCode = func_NewHiddenLineEdit(page, "edt_companyStatusCode");

  // The staff member.
  edt_no = func_NewLineEdit(page, "edt_no", QStringLiteral("등록번호"));
  // Read-only because staffNo() takes the window's mode and record number from this text.
  proc_SetReadOnlyGrey(edt_no, true);
  edt_id = func_NewLineEdit(page, "edt_id", QStringLiteral("영문 숫자 _ 입력 가능"), 20);
  // The validator limits what is typed, not what setText puts in, so a loaded id is shown as it
  // is. The pattern also accepts an empty text.
  edt_id->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9A-Za-z_]*")), edt_id));
  btn_duplicatedId = func_NewButton(page, "btn_duplicatedId", QStringLiteral("중복확인"), 26);
  lb_pwdinfo = new QLabel(QStringLiteral("비밀번호는 최초 로그인시 본인인증, 2차인증 후 등록 사용할 수 있습니다."), page);
  lb_pwdinfo->setObjectName(QStringLiteral("lb_pwdinfo"));
  edt_name = func_NewLineEdit(page, "edt_name", QStringLiteral("실명"));
  edt_telNo = func_NewLineEdit(page, "edt_telNo", QStringLiteral("통화가능 전화번호"));
  edt_cellNo = func_NewLineEdit(page, "edt_cellNo");
  proc_SetReadOnlyGrey(edt_cellNo, true);
  ccbb_statusCode = func_NewRecordCombo(page, "ccbb_statusCode");

  auto* roles = new QWidget(page);
  roles->setObjectName(QStringLiteral("pnl_roles"));
  auto* roleGrid = new QGridLayout(roles);
  roleGrid->setContentsMargins(0, 0, 0, 0);
  // This table and targets below are matched by position: the same index has to name the same box
  // in both, and the loop's 9 has to equal their length.
  const std::pair<const char*, const char*> roleBoxes[] = {
      {"cb_deliver", "배달기사"},       {"cb_manager", "관리자"},         {"cb_managerRole", "슈퍼관리자"},
      {"cb_managerDeposit", "예치금관리"}, {"cb_managerCompany", "업체관리"}, {"cb_managerStaff", "직원관리"},
      {"cb_managerShop", "매장관리"},    {"cb_managerVan", "벤관리 권한"},  {"cb_managerRent", "렌트관리"}};
  QCheckBox** targets[] = {&cb_deliver,     &cb_manager,      &cb_managerRole, &cb_managerDeposit, &cb_managerCompany,
                           &cb_managerStaff, &cb_managerShop, &cb_managerVan,  &cb_managerRent};
  for (int i = 0; i < 9; ++i) {
    auto* box = new QCheckBox(QString::fromUtf8(roleBoxes[i].second), roles);
    box->setObjectName(QString::fromLatin1(roleBoxes[i].first));
    *targets[i] = box;
    // Four boxes to a row: index 5, cb_managerStaff, lands in row 1, column 1, and index 8 opens
    // row 2.
    roleGrid->addWidget(box, i / 4, i % 4);
    // Only a user's click runs the rules.
    connect(box, &QCheckBox::clicked, this, [this, box] { proc_RoleClicked(box); });
  }
  cb_managerRent->setToolTip(QStringLiteral("렌트관리자를 지정하면 "));
  // Although hidden, the box is still reset by proc_Init and ticked by a loaded MR role, so its
  // state follows the record.
  cb_managerRent->hide();

  ccbb_group = func_NewRecordCombo(page, "ccbb_group");
  ccbb_orderGroup = func_NewRecordCombo(page, "ccbb_orderGroup");
  ccbb_vehicleCode = func_NewRecordCombo(page, "ccbb_vehicleCode");

  lbl_bank = new QLabel(QStringLiteral("출금계좌"), page);
  lbl_bank->setObjectName(QStringLiteral("lbl_bank"));
  ccbb_bankCode = func_NewRecordCombo(page, "ccbb_bankCode");
  edt_bankAccountNo = func_NewLineEdit(page, "edt_bankAccountNo");
  edt_bankAccountOwner = func_NewLineEdit(page, "edt_bankAccountOwner");
  // Display only: the load puts text from func_MaskText into these two edits, so they do not hold
  // the full account data.
  for (QLineEdit* edit : {edt_bankAccountNo, edt_bankAccountOwner}) proc_SetReadOnlyGrey(edit, true);
  ccbb_bankCode->setEnabled(false);
  auto* bankRow = new QHBoxLayout;
  bankRow->addWidget(ccbb_bankCode);
  bankRow->addWidget(edt_bankAccountNo);
  bankRow->addWidget(edt_bankAccountOwner);

  pnl_jumin = new QGroupBox(QStringLiteral("기사세무처리정보 [기사앱에서 정보를 등록할 수 있습니다]"), page);
  pnl_jumin->setObjectName(QStringLiteral("pnl_jumin"));
  edt_juminName = func_NewLineEdit(pnl_jumin, "edt_juminName");
  proc_SetReadOnlyGrey(edt_juminName, true);
  lb_juminDt = new QLabel(pnl_jumin);
  lb_juminDt->setObjectName(QStringLiteral("lb_juminDt"));
  btn_juminReset = func_NewButton(pnl_jumin, "btn_juminReset", QStringLiteral("관리자 실명등록 대행"), 26);
  auto* juminGrid = new QGridLayout(pnl_jumin);
  juminGrid->addWidget(edt_juminName, 0, 0);
  juminGrid->addWidget(new QLabel(QStringLiteral("실명인증 후 업무 가능"), pnl_jumin), 0, 1);
  juminGrid->addWidget(btn_juminReset, 0, 2);
  juminGrid->addWidget(new QLabel(QStringLiteral("등록일"), pnl_jumin), 1, 0);
  juminGrid->addWidget(lb_juminDt, 1, 1, 1, 2);

  pnl_vbank = new QGroupBox(QStringLiteral("가상계좌"), page);
  pnl_vbank->setObjectName(QStringLiteral("pnl_vbank"));
  proc_BuildVbank();
  proc_BuildStaffSetting();

  // The business group and the card-terminal group: never shown.
  pnl_business = new QGroupBox(QStringLiteral("사업자정보 (선택사항)"), page);
  pnl_business->setObjectName(QStringLiteral("pnl_business"));
  edt_businessName = func_NewLineEdit(pnl_business, "edt_businessName");
  edt_registrationNo = func_NewLineEdit(pnl_business, "edt_registrationNo", QString(), 10);
  edt_registrationSubNo = func_NewLineEdit(pnl_business, "edt_registrationSubNo", QString(), 4);
  btn_businessStatus = func_NewButton(pnl_business, "btn_businessStatus", QStringLiteral("사업자확인"), 26);
  btn_businessEdit = func_NewButton(pnl_business, "btn_businessEdit", QStringLiteral("사업자수정"), 26);
  edt_businessClass = func_NewLineEdit(pnl_business, "edt_businessClass");
  edt_businessType = func_NewLineEdit(pnl_business, "edt_businessType");
  edt_bossName = func_NewLineEdit(pnl_business, "edt_bossName");
  edt_contactName = func_NewLineEdit(pnl_business, "edt_contactName");
  edt_email = func_NewLineEdit(pnl_business, "edt_email");
  edt_address = func_NewLineEdit(pnl_business, "edt_address");
  edt_addressBunji = func_NewLineEdit(pnl_business, "edt_addressBunji");
  edt_addressDetail = func_NewLineEdit(pnl_business, "edt_addressDetail");
  edt_addressStreet = func_NewLineEdit(pnl_business, "edt_addressStreet");
  edt_addressBuilding = func_NewLineEdit(pnl_business, "edt_addressBuilding");
  edt_lng = func_NewHiddenLineEdit(pnl_business, "edt_lng");
  edt_lat = func_NewHiddenLineEdit(pnl_business, "edt_lat");
  btn_address = func_NewButton(pnl_business, "btn_address", QStringLiteral("주소찾기"), 26);
  {
    auto* grid = new QGridLayout(pnl_business);
    // An empty caption still gets a label, so the widgets stay in column 1. edt_registrationNo,
    // for example, sits in row 1 and edt_registrationSubNo in row 2 with a blank beside it.
    const std::pair<const char*, QWidget*> rows[] = {
        {"상 호", edt_businessName},   {"사업자번호", edt_registrationNo}, {"", edt_registrationSubNo},
        {"", btn_businessStatus},      {"", btn_businessEdit},           {"업 종", edt_businessClass},
        {"업 태", edt_businessType},   {"대표자성명", edt_bossName},      {"담당자", edt_contactName},
        {"이메일", edt_email},         {"주소", edt_address},            {"", btn_address},
        {"번지", edt_addressBunji},    {"상세주소", edt_addressDetail},   {"도로명", edt_addressStreet},
        {"건물번호", edt_addressBuilding}};
    int row = 0;
    for (const auto& [text, widget] : rows) {
      grid->addWidget(new QLabel(QString::fromUtf8(text), pnl_business), row, 0);
      grid->addWidget(widget, row++, 1);
    }
  }
  // Its edits are filled by the load all the same. The click handlers of its three buttons return
  // at once while the group is not visible.
  pnl_business->hide();
  pnl_van = new QGroupBox(QStringLiteral("신용승인정보"), page);
  pnl_van->setObjectName(QStringLiteral("pnl_van"));
  {
    auto* box = new QVBoxLayout(pnl_van);
    const std::pair<const char*, QLineEdit**> vans[] = {{"edt_vanSmartroStoreCode", &edt_vanSmartroStoreCode},
                                                        {"edt_vanKiccStoreCode", &edt_vanKiccStoreCode},
                                                        {"edt_vanKisStoreCode", &edt_vanKisStoreCode},
                                                        {"edt_vanNiceStoreCode", &edt_vanNiceStoreCode},
                                                        {"edt_vanKsnetStoreCode", &edt_vanKsnetStoreCode}};
    // The table holds the addresses of the members, so each new edit is stored in its member and
    // laid out in one step.
    for (const auto& [name, target] : vans) box->addWidget(*target = func_NewLineEdit(pnl_van, name));
  }
  pnl_van->hide();

  auto* grid = new QGridLayout;
  int row = 0;
  // Puts a caption in column 0 and either a widget or a layout in column 1. It captures row by
  // reference, so the lines that fill the grid directly must advance the same counter or two rows
  // would overlap.
  auto addRow = [&](const char* text, QWidget* widget, QLayout* layout = nullptr) {
    grid->addWidget(caption(page, QString::fromUtf8(text)), row, 0);
    if (widget) grid->addWidget(widget, row, 1);
    if (layout) grid->addLayout(layout, row, 1);
    ++row;
  };
  auto* companyRow = new QHBoxLayout;
  companyRow->addWidget(se_companies, 1);
  companyRow->addWidget(edt_companyName, 1);
  auto* idRow = new QHBoxLayout;
  idRow->addWidget(edt_id, 1);
  idRow->addWidget(btn_duplicatedId);
  idRow->addWidget(edt_no);
  auto* statusRow = new QHBoxLayout;
  statusRow->addWidget(edt_cellNo, 1);
  statusRow->addWidget(ccbb_statusCode, 1);
  addRow("소속업체", nullptr, companyRow);
  addRow("아이디", nullptr, idRow);
  // A hint without a caption, placed directly; row++ keeps the counter in step for the addRow
  // calls that follow.
  grid->addWidget(lb_pwdinfo, row++, 1);
  addRow("이 름", edt_name);
  addRow("전화번호", edt_telNo);
  addRow("인증전화번호", nullptr, statusRow);
  addRow("권 한", roles);
  addRow("지연그룹", ccbb_group);
  addRow("지역구분", ccbb_orderGroup);
  addRow("배송수단", ccbb_vehicleCode);
  // The caption is a member here, not one made by caption(), so that it can be hidden together
  // with its row.
  grid->addWidget(lbl_bank, row, 0);
  grid->addLayout(bankRow, row++, 1);
  grid->setColumnStretch(1, 1);
  // A layout cannot be hidden as a whole, so the label and the three bank controls are hidden one
  // by one.
  lbl_bank->hide();
  for (QWidget* w : {static_cast<QWidget*>(ccbb_bankCode), static_cast<QWidget*>(edt_bankAccountNo),
                     static_cast<QWidget*>(edt_bankAccountOwner)})
    w->hide();
  auto* pageBox = new QVBoxLayout(page);
  pageBox->addLayout(grid);
  pageBox->addWidget(pnl_jumin);
  pageBox->addWidget(pnl_vbank);
  pageBox->addWidget(pnl_business);
  pageBox->addWidget(pnl_van);
  pageBox->addStretch(1);

  spb_progress = func_NewBusyBar(this);
  btn_save = func_NewButton(this, "btn_save", QStringLiteral("입 력"), 34);
  btn_remove = func_NewButton(this, "btn_remove", QStringLiteral("삭 제"), 34);
  btn_close = func_NewButton(this, "btn_close", QStringLiteral("닫 기"), 34);
  proc_LayOutRecordWindow(this, pgr_staff, {btn_remove, btn_save, btn_close, spb_progress, false});

  connect(btn_save, &QPushButton::clicked, this, [this] { btn_saveClick(); });
  connect(btn_remove, &QPushButton::clicked, this, [this] { btn_removeClick(); });
  connect(btn_duplicatedId, &QPushButton::clicked, this, [this] { btn_duplicatedIdClick(); });
  connect(btn_juminReset, &QPushButton::clicked, this, [this] { btn_juminResetClick(); });
  connect(btn_address, &QPushButton::clicked, this, [this] { btn_addressClick(); });
  connect(btn_businessStatus, &QPushButton::clicked, this, [this] { btn_businessStatusClick(); });
  connect(btn_businessEdit, &QPushButton::clicked, this, [this] { btn_businessEditClick(); });
  // Pressing the search button and picking an item share one handler, which does nothing while no
  // item is chosen.
  connect(se_companies, &SearchEdit::searchButtonClicked, this, [this] { se_companiesChosen(); });
  connect(se_companies, &SearchEdit::itemChosen, this, [this] { se_companiesChosen(); });
  proc_ConnectIdRecheck(this, edt_id, false);
  for (QLineEdit* number : {edt_registrationNo, edt_registrationSubNo})
    connect(number, &QLineEdit::textEdited, this, [this] {
      // Tag 1 marks a number the user has typed in since proc_Init set the Tag to 0. textEdited is
      // not emitted for setText, so filling in a loaded number does not set the mark.
      proc_SetFormTag(btn_businessStatus, 1);
      if (edt_registrationNo->text().size() == 10) edt_businessClass->setFocus();
    });
}

// ---------------------------------------------------------------------------
// Opening

qint32 TStaffCreateF::staffNo() const { return func_TextToInt(func_DigitsText(edt_no->text())); }

// The record number has to be in edt_no before the window is shown, because the mode is read from
// there. Spontaneous events come from the window system, for example when a minimised window is
// restored, and must not wipe what the user has typed.
void TStaffCreateF::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  if (event->spontaneous()) return;
  setTag(purposeCodes._6100);
  const qint32 no = staffNo();
  // Shown again for the same number: only brought forward.
  if (no == m_shownNo && no > 0) return;
  // Reached for another number and also for number 0, so a window for a new record starts empty at
  // each showing.
  FormShow();
}

// Applies the same test as showEvent without relying on a show event: a different number, or 0,
// starts over, while the same record keeps its contents. In both cases the window is brought to
// the front.
void TStaffCreateF::proc_FormOpenedAgain() {
  setTag(purposeCodes._6100);
  if (staffNo() != m_shownNo || staffNo() == 0) FormShow();
  raise();
  activateWindow();
}

void TStaffCreateF::FormShow() {
  const qint32 no = staffNo();
  // Noted before the request goes out, so that showing the same number again during the load does
  // not start a second one.
  m_shownNo = no;
  pgr_staff->setCurrentIndex(0);
  ServiceFrame::func_Guard({formName, "FormShow"}, [&] {
    // The reset has to precede the load: proc_Init drops the running turns and clears the controls
    // the answer will fill.
    proc_Init(no);
    if (no > 0) proc_GetStaffInfo();
  });
}

// Sets m_shownNo to -1 so that the next opening of the same record loads it again instead of
// merely bringing it forward. The close itself waits for the event loop, so the handler that asked
// for it, often the answer of a request, finishes first. With this as the timer's context, nothing
// runs if the window is destroyed before then.
void TStaffCreateF::proc_CloseLater() {
  m_shownNo = -1;
  QTimer::singleShot(0, this, [this] { close(); });
}

// Brings the reused window to a known state for the given mode. Everything an earlier record or
// mode may have changed has to be put back here, since the load only adds to this state: it ticks
// role boxes, for instance, but does not untick them.
void TStaffCreateF::proc_Init(qint32 no) {
  // The role and company tests below all use this one snapshot, so they agree with each other even
  // if the login data changes meanwhile.
  const auto staff = loginStaff.snapshot();
  // Starting over: the answers of what the window showed before are dropped.
  proc_ResetTurns();
  // 1.
  proc_ResetStaffSetting();
  CompanyService::proc_SetDbCompanySearchEdit(se_companies, 0, false, 0, false);
  // With index -1 a previous choice cannot leak in: proc_SetUICompanyInfo copies the company's
  // captions only for an index of 0 or more.
  se_companies->setItemIndex(-1);
  se_companies->setTag(0);
  const bool editing = no > 0;
  if (editing) {
    // 2.
    se_companies->hide();
    proc_SetReadOnlyGrey(edt_id, true);
    lb_pwdinfo->hide();
    btn_duplicatedId->hide();
    edt_no->show();
    // Editing offers status P as well, so that a record in that status can be shown; a new record
    // gets only Y and N.
    proc_SetStatusCodeCombo(ccbb_statusCode, QStringLiteral("\"Y\",\"N\",\"P\""), 0, 0);
    proc_SetReadOnlyGrey(edt_bossName, true);
    proc_SetReadOnlyGrey(edt_registrationNo, true);
    btn_businessStatus->hide();
    btn_businessEdit->show();
    btn_businessEdit->setText(QStringLiteral("사업자수정"));
    btn_remove->show();
    pnl_jumin->show();
  } else {
    // 3.
    se_companies->show();
    // A user of an upper kind has to pick the company, so the fields start empty. Other users
    // start with their own company.
    if (isUpperKind(staff->company.kindCode)) {
      for (QLineEdit* e : {edt_companyNo, edt_companyName, edt_companyKindCode, edt_companyStatusCode}) e->clear();
    } else {
      edt_companyNo->setText(QString::number(staff->company.no));
      edt_companyName->setText(staff->company.name);
      edt_companyKindCode->setText(staff->company.kindCode);
      edt_companyStatusCode->setText(staff->company.statusCode);
    }
    proc_SetReadOnlyGrey(edt_id, false);
    lb_pwdinfo->show();
    btn_duplicatedId->show();
    // This 0 is what makes staffNo() report a new record, and with it allows proc_SetUICompanyInfo
    // to write the chosen company into the edits.
    edt_no->setText(QStringLiteral("0"));
    edt_no->hide();
    proc_SetStatusCodeCombo(ccbb_statusCode, QStringLiteral("\"Y\",\"N\""), 0, 0);
    proc_SetReadOnlyGrey(edt_bossName, false);
    proc_SetReadOnlyGrey(edt_registrationNo, false);
    btn_businessStatus->show();
    btn_businessEdit->hide();
    btn_remove->hide();
    // The group belongs to stored staff only; btn_juminResetClick needs a staff number and returns
    // when there is none.
    pnl_jumin->hide();
  }
  proc_SetFormTag(edt_id, editing ? 1 : 0);
  proc_SetFormTag(btn_businessStatus, 0);
  proc_SetFormTag(btn_businessEdit, 0);
  // 4. Unticked, then what the user may change.
  edt_cellNo->setReadOnly(true);
  for (QCheckBox* box : {cb_deliver, cb_manager, cb_managerRole, cb_managerDeposit, cb_managerCompany,
                         cb_managerStaff, cb_managerShop, cb_managerVan, cb_managerRent}) {
    // The boxes are first unticked and fully enabled, because locks from the previous opening
    // would otherwise remain. setChecked does not emit clicked, so the role rules stay quiet.
    box->setChecked(false);
    box->setAttribute(Qt::WA_TransparentForMouseEvents, false);
    box->setFocusPolicy(Qt::StrongFocus);
    box->setEnabled(true);
  }
  const bool superUser = func_ArgOfStringHas(staff->roles, QStringLiteral("MFR"));
  const bool vanUser = func_ArgOfStringHas(staff->roles, QStringLiteral("MV"));
  // A read-only box keeps its loaded state and sends it back.
  auto readOnly = [](QCheckBox* box) { box->setEnabled(false); };
  // cb_deliver is not in this list and stays open to users without MFR. cb_managerVan is handled
  // apart: it depends on MV alone, so a user with MFR but without MV cannot change it.
  if (!superUser) {
    for (QCheckBox* box : {cb_manager, cb_managerRole, cb_managerDeposit, cb_managerCompany, cb_managerStaff,
                           cb_managerShop, cb_managerRent})
      readOnly(box);
  }
  btn_juminReset->setVisible(superUser);
  if (!vanUser) readOnly(cb_managerVan);
  // 5.
  proc_SetComboItems(ccbb_vehicleCode, {QStringLiteral("MB=오토바이"), QStringLiteral("T1=1톤 트럭")}, 0, 1);
  // The first item, MB, is the default for a new record and also the fallback of the load for a
  // code that is not in the list.
  ccbb_vehicleCode->setItemIndex(0);
  proc_ResetVbank(editing);
  proc_SetManagerCodeCombo(ccbb_bankCode, QStringLiteral("bankCode"), 0, 1);
  // After the own company is in: its groups (create mode).
  if (!editing && !isUpperKind(staff->company.kindCode)) {
    const int own = se_companies->findCategory(staff->company.no);
    // If the own company is not in the list, the index stays -1 and proc_SetUICompanyInfo leaves
    // the company texts set above as they are.
    if (own >= 0) se_companies->setItemIndex(own);
    se_companies->setTag(staff->company.no);
    proc_SetUICompanyInfo(staff->company.no);
  } else {
    ccbb_group->clearItems();
    ccbb_orderGroup->clearItems();
  }
  // Tag 0 means that no group is wanted, so selectTagged picks the first, blank item. A number
  // left from an earlier record would be looked up in the new company's list.
  for (ColumnComboBox* groups : {ccbb_group, ccbb_orderGroup}) proc_SetFormTag(groups, 0);
  // 6.
  for (QLineEdit* e : {edt_id, edt_cellNo, edt_juminName, edt_name, edt_telNo, edt_bossName, edt_businessName,
                       edt_registrationNo, edt_registrationSubNo, edt_businessClass, edt_businessType, edt_contactName,
                       edt_email, edt_address, edt_addressBunji, edt_addressDetail, edt_addressStreet,
                       edt_addressBuilding, edt_lng, edt_lat, edt_vanSmartroStoreCode, edt_vanKiccStoreCode,
                       edt_vanKisStoreCode, edt_vanNiceStoreCode, edt_vanKsnetStoreCode, edt_bankAccountNo,
                       edt_bankAccountOwner})
    e->clear();
  // edt_no and the company edits are left out of the clearing above on purpose: proc_GetStaffInfo
  // still reads the number, and for a new record the own company may just have been filled in.
  lb_juminDt->clear();
  edt_bossName->setToolTip(QString());
  // The hint doubles as storage for the loaded number that btn_businessEditClick puts back, so one
  // from an earlier record must not survive.
  edt_registrationNo->setToolTip(QString());
  // Set once more after the clearing, so that the Tag has this value whatever clearing edt_id may
  // have set off.
  proc_SetFormTag(edt_id, editing ? 1 : 0);
}

// ---------------------------------------------------------------------------
// The company

void TStaffCreateF::se_companiesChosen() {
  const int index = se_companies->itemIndex();
  // An index below 0 means nothing is chosen, and number 0 below means an item without a company;
  // both leave the current company untouched.
  if (index < 0) return;
  const qint32 number = se_companies->itemCategory(index);
  if (number == 0) return;
  se_companies->setTag(number);
  proc_SetUICompanyInfo(number);
}

namespace {

// Both lists travel in one result, so one turn covers them and the two combos are filled together
// for the same company.
struct TCompanyGroups {
  THeader header;  // the kit's; each list has its own answer
  QList<QStringList> groups;
  QList<QStringList> orderGroups;
};

// The group whose number is the combo's Tag, else the blank item.
void selectTagged(ColumnComboBox* combo) {
  // With Tag 12 the item whose column 0 reads "12" is chosen. If the list has no 12,
  // findColumnText gives -1 and item 0 is taken instead.
  const qint32 no = func_FormTag(combo);
  const int item = no > 0 ? combo->findColumnText(0, QString::number(no)) : -1;
  combo->setItemIndex(item >= 0 ? item : 0);
}

}  // namespace

// Shows the groups of a company and runs then once they are in. Both the user's choice and the
// load come through here. As the request runs under m_companyTurn, choosing company A and quickly
// afterwards B leaves only B's groups to be applied.
void TStaffCreateF::proc_SetUICompanyInfo(qint32 companyNo, std::function<void()> then) {
  const int index = se_companies->itemIndex();
  // Only a new record takes its company from the list; when editing, the texts written by the load
  // stay. value() yields an empty string for a missing column, so a short item does no harm.
  if (staffNo() == 0 && index >= 0) {
    const QStringList item = se_companies->itemCaptions(index);
    edt_companyNo->setText(QString::number(companyNo));
    edt_companyName->setText(item.value(1).trimmed());
    edt_companyKindCode->setText(item.value(2).trimmed());
    edt_companyStatusCode->setText(item.value(3).trimmed());
  }
  CompanyService::proc_SetCompanyPartnerCodeGrid(cg_partnerCodes, companyNo, true, 3, 1);
  // The delay groups, then the order groups.
  RequestRunner::proc_RunTurn<TCompanyGroups>(
      this, m_companyTurn, {formName, "proc_SetUICompanyInfo"},
      [companyNo](TCompanyGroups& g) {
        // Captures just the number and touches no control; the controls are left to the answer's
        // lambda below.
        g.groups = StaffService::func_GetRestGroupItems(companyNo);
        g.orderGroups = OrderService::func_GetRestOrderGroupItems(companyNo);
      },
      [this, then = std::move(then)](const TCompanyGroups& g) {
        // The order counts: the lists are filled, then the tagged groups are chosen in them, and
        // then runs last so that it finds the choice already made.
        proc_SetGroupComboItems(ccbb_group, g.groups);
        proc_SetGroupComboItems(ccbb_orderGroup, g.orderGroups);
        for (ColumnComboBox* groups : {ccbb_group, ccbb_orderGroup}) selectTagged(groups);
        if (then) then();
      });
}

// ---------------------------------------------------------------------------
// The load

void TStaffCreateF::proc_GetStaffInfo() {
  TStaffInfoRequest request;
  request.header.serviceCode = QStringLiteral("STAFF_INFO_REQUEST");
  request.body.no = staffNo();
  proc_SendTurn(this, m_loadTurn, {formName, "proc_GetStaffInfo"}, request, &StaffService::proc_GetRestStaffInfo,
                [this](const TStaffInfoResponse& response) {
                  // Without a record there is nothing to edit, so a failed answer is reported and
                  // the window closes before any control is filled.
                  if (!ServiceFrame::func_IsOk(response.header)) {
                    func_ShowMessageDialog(infoTitle, 3, QStringLiteral("직원정보를 가져오지 못했습니다."));
                    return proc_CloseLater();
                  }
                  // If this call finds the record unusable, it only schedules the closing, so the
                  // two calls after it still run.
                  proc_SetUIStaffInfo(response.body);
                  proc_SetStaffSettingInfo(response.body.setting);
                  proc_SetUIVbankInfo(response.header.serviceCode, response.body.vbank);
                });
}

void TStaffCreateF::proc_SetUIRegistrationState(const QString& registrationNo) {
  proc_SetRegistrationState(registrationControls(), registrationNo);
}

// Bundles the controls and alerts for the shared registration helpers, so that state, check and
// edit toggle all work on the same set.
TRegistrationControls TStaffCreateF::registrationControls() const {
  return {edt_registrationNo, btn_businessStatus, btn_businessEdit, Alert, errAlert};
}

// Fills the window from a record. then runs after the group lists have come if the record has a
// company, otherwise at the end of this method. It relies on the cleared state left by proc_Init.
void TStaffCreateF::proc_SetUIStaffInfo(const TStaffDetailDto& s, std::function<void()> then) {
  bool failed = false;
  try {
    // 1. The groups to choose once the company's have come (5.).
    se_companies->hide();
    edt_companyNo->setText(QString::number(s.company.no));
    edt_companyName->setText(s.company.name);
    edt_companyKindCode->setText(s.company.kindCode);
    edt_companyStatusCode->setText(s.company.statusCode);
    const int item = se_companies->findCategory(s.company.no);
    // The index becomes -1 when the company is not in the list. That costs nothing here, as the
    // texts above already come from the record.
    se_companies->setItemIndex(item);
    // The wanted numbers must be on the combos before the group request starts, because its answer
    // chooses by these Tags.
    proc_SetFormTag(ccbb_group, static_cast<qint32>(s.group.no));
    proc_SetFormTag(ccbb_orderGroup, static_cast<qint32>(s.orderGroup.no));
    if (s.company.no != 0) {
      se_companies->setTag(s.company.no);
      // std::exchange leaves then empty, so the call at the end of this method does not run it a
      // second time. With company number 0 no request is made and that last call runs it.
      proc_SetUICompanyInfo(s.company.no, std::exchange(then, {}));
    }
    // 2.
    proc_ShowRecordHead(edt_id, edt_no, ccbb_statusCode, s.id, s.no, s.statusCode);
    // Taken from the answer, so that the next showing of this record counts as already loaded.
    m_shownNo = s.no;
    edt_name->setText(s.name);
    edt_telNo->setText(s.telNo);
    edt_cellNo->setText(s.cellNo);
    edt_juminName->setText(s.juminName);
    lb_juminDt->setText(s.juminDt);
    edt_bossName->setText(s.bossName);
    edt_bossName->setToolTip(s.bossName);
    // 3. Ticked without the click rules.
    const std::pair<const char*, QCheckBox*> boxes[] = {
        {"D", cb_deliver},         {"M", cb_manager},          {"MFR", cb_managerRole},
        {"MD", cb_managerDeposit}, {"MC", cb_managerCompany},  {"MF", cb_managerStaff},
        {"MS", cb_managerShop},    {"MV", cb_managerVan},      {"MR", cb_managerRent}};
    // The codes overlap as text, M being the start of MFR and MD, so a plain substring search
    // could not replace func_ArgOfStringHas here.
    for (const auto& [code, box] : boxes)
      if (func_ArgOfStringHas(s.roles, QString::fromLatin1(code))) box->setChecked(true);
    // 4.
    const int vehicle = ccbb_vehicleCode->findColumnText(0, s.vehicleCode);
    ccbb_vehicleCode->setItemIndex(vehicle >= 0 ? vehicle : 0);
    const int bank = ccbb_bankCode->findColumnText(0, s.bankCode);
    // An unknown bank leaves the present choice alone, unlike the vehicle above, which falls back
    // to the first item.
    if (bank >= 0) ccbb_bankCode->setItemIndex(bank);
    edt_bankAccountNo->setText(func_MaskText(s.bankAccountNo, 6, 5));
    edt_bankAccountOwner->setText(func_MaskText(s.bankAccountOwner, 3, 20));
    // 5.
    for (ColumnComboBox* groups : {ccbb_group, ccbb_orderGroup}) selectTagged(groups);
    // 6.
    edt_businessName->setText(s.businessName);
    edt_businessClass->setText(s.businessClass);
    edt_businessType->setText(s.businessType);
    edt_registrationNo->setText(s.registrationNo);
    edt_registrationNo->setToolTip(s.registrationNo);
    edt_contactName->setText(s.contactName);
    edt_email->setText(s.email);
    edt_address->setText(s.address);
    edt_addressBunji->setText(s.addressBunji);
    edt_addressDetail->setText(s.addressDetail);
    edt_addressStreet->setText(s.addressStreet);
    edt_addressBuilding->setText(s.addressBuilding);
    proc_SetUIRegistrationState(s.registrationNo);
    // 7.
    edt_vanSmartroStoreCode->setText(s.vanSStoreCode);
    edt_vanKiccStoreCode->setText(s.vanKStoreCode);
    edt_vanKisStoreCode->setText(s.vanIStoreCode);
    edt_vanNiceStoreCode->setText(s.vanCStoreCode);
    edt_vanKsnetStoreCode->setText(s.vanNStoreCode);
    // A stored record without an id counts as unusable: with number 15 and an empty id the window
    // warns and closes instead of offering a half-filled record.
    if (staffNo() > 0 && edt_id->text().isEmpty()) failed = true;
  } catch (const std::exception& e) {
    proc_WriteLog(QString::fromLatin1(formName), QStringLiteral("proc_SetUIStaffInfo"), QString::fromUtf8(e.what()));
    // An error ends the window only for a stored record; with number 0 it is logged and the window
    // stays open.
    failed = staffNo() > 0;
  }
  if (failed) {
    proc_ShowAlert(errAlert, infoTitle, QStringLiteral("정보 호출 중 문제가 있습니다. 잠시 후 진행하세요."));
    return proc_CloseLater();
  }
  if (then) then();
}

// ---------------------------------------------------------------------------
// Role boxes

void TStaffCreateF::proc_RoleClicked(QCheckBox* box) {
  // clicked arrives after the box has changed, so isChecked() already gives the new state. The
  // setChecked calls in here do not emit clicked, so one rule does not set off another.
  ServiceFrame::func_Guard({formName, "proc_RoleClicked", ServiceFrame::TErrorPolicy::Silent}, [&] {
    if (box == cb_deliver) {
      if (cb_deliver->isChecked() && isUpperKind(edt_companyKindCode->text())) {
        proc_ShowAlert(errAlert, QStringLiteral("직원권한"), QStringLiteral("본사직원은 배달기사로 등록할 수 없습니다."));
        cb_deliver->setChecked(false);
      }
      return;
    }
    if (box == cb_manager) {
      // Ticking cb_manager changes nothing else; the lines below apply to unticking it.
      if (cb_manager->isChecked()) return;
      cb_deliver->setChecked(true);
      // The sub-roles imply cb_manager, as the loop at the end enforces, so they are removed along
      // with it.
      for (QCheckBox* sub : {cb_managerRole, cb_managerCompany, cb_managerStaff, cb_managerShop, cb_managerDeposit})
        sub->setChecked(false);
      // For a user without MV the van box is read-only and has to keep its loaded state, so it is
      // cleared only for a user who may change it.
      if (holds(QStringLiteral("MV"))) cb_managerVan->setChecked(false);
      return;
    }
    // One ticked sub-role is enough: ticking cb_managerShop alone also ticks cb_manager. Unticking
    // the last one leaves cb_manager as it is.
    for (QCheckBox* sub :
         {cb_managerRole, cb_managerDeposit, cb_managerCompany, cb_managerStaff, cb_managerShop, cb_managerVan})
      if (sub->isChecked()) {
        cb_manager->setChecked(true);
        return;
      }
  });
}

// ---------------------------------------------------------------------------
// The id check and the business group

void TStaffCreateF::btn_duplicatedIdClick() {
  ServiceFrame::func_Guard({formName, "btn_duplicatedIdClick", ServiceFrame::TErrorPolicy::Silent}, [&] {
    proc_CheckIdDuplicated(QStringLiteral("STAFF"), edt_id, Alert, errAlert, infoTitle, btn_duplicatedId);
  });
}

void TStaffCreateF::btn_juminResetClick() {
  ServiceFrame::func_Guard({formName, "btn_juminResetClick"}, [&] {
    // A new record has no number yet to hand to the dialog.
    if (staffNo() == 0) return;
    WindowFactory::func_ShowModalForm<TJuminResetF>(this, 0, [this](QWidget* form) {
      // The dialog's edits are found by object name and type, so these names have to match the
      // ones it gives them; a name that is not found is skipped.
      const std::pair<const char*, QString> fields[] = {{"edt_no", edt_no->text()},
                                                        {"edt_juminName", edt_juminName->text()},
                                                        {"edt_juminDt", lb_juminDt->text()}};
      for (const auto& [name, text] : fields)
        if (auto* edit = form->findChild<QLineEdit*>(QString::fromLatin1(name))) edit->setText(text);
    });
  });
}

void TStaffCreateF::btn_addressClick() {
  if (!pnl_business->isVisible()) return;
  ServiceFrame::func_Guard({formName, "btn_addressClick", ServiceFrame::TErrorPolicy::Silent}, [&] {
    WindowFactory::func_ShowModalForm<TFindAddressF>(this, purposeCodes._6100, [](QWidget* form) {
      form->setWindowFlag(Qt::WindowStaysOnTopHint, true);
    });
    // Reached after the modal window has returned; the cursor goes behind the last character so
    // that typing continues the detail address.
    edt_addressDetail->setCursorPosition(edt_addressDetail->text().size());
  });
}

void TStaffCreateF::btn_businessStatusClick() {
  if (!pnl_business->isVisible()) return;
  ServiceFrame::func_Guard({formName, "btn_businessStatusClick", ServiceFrame::TErrorPolicy::Silent}, [&] {
    // The same hyphen-free text goes to the format check and to proc_VerifyRegistration, and a
    // number that fails the first does not reach the second.
    const QString digits = func_DigitsText(edt_registrationNo->text()).remove(QLatin1Char('-'));
    if (!func_CheckRegistrationNo(digits, false))
      return proc_ShowAlert(errAlert, numberTitle, QStringLiteral("형식이 일치하지 않습니다."));
    proc_VerifyRegistration(registrationControls(), digits);
  });
}

void TStaffCreateF::btn_businessEditClick() {
  if (!pnl_business->isVisible()) return;
  // "수정취소" puts back the loaded number, kept as the edit's hint.
  proc_ToggleRegistrationEdit(registrationControls(), edt_registrationNo->toolTip());
}

// Works on the same counter, bar and timer that the constructor gave to func_TurnBusyBar, so both
// act on one progress state.
void TStaffCreateF::tm_progressTimer() { proc_ProgressTick(FTimeOut, spb_progress, tm_progress, 30); }
