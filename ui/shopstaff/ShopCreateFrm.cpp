/*
 * Builds the shop window and fills it, either blank for a new shop or from the server for the shop
 * whose number is in edt_no. FormShow resets everything through proc_Init, then a stored shop
 * loads in a chain: shop record, company defaults, the shop's own settings, and last its amounts,
 * regions and partners. The order matters, since each stage overwrites part of what the one before
 * put in. Form tags on the controls carry the state between methods, such as unsaved amounts or a
 * pending number check, and m_shownNo remembers which shop is on screen. Each request belongs to a
 * turn, and closing or starting over resets the turns.
 */
#include "ui/shopstaff/ShopCreateFrm.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QShowEvent>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

#include "core/CommonUtils.h"
#include "core/Constants.h"
#include "core/DomainType.h"
#include "core/InputCheckUtils.h"
#include "core/LogUtils.h"
#include "core/MessageDialogPort.h"
#include "core/ResultMessages.h"
#include "net/Session.h"
#include "net/WebApi.h"
#include "services/CompanySettingService.h"
#include "services/PartnerService.h"
#include "services/RegionService.h"
#include "services/ServiceFrame.h"
#include "services/ShopService.h"
#include "ui/common/controls/AmountsGrid.h"
#include "ui/common/fills/CodeComboUtils.h"
#include "ui/common/fills/CompanyFills.h"
#include "ui/common/fills/GroupFills.h"
#include "ui/common/controls/IdentityChecks.h"
#include "ui/common/controls/RecordWindowParts.h"
#include "ui/common/requests/RequestRunner.h"
#include "ui/common/fills/ShopFills.h"
#include "ui/common/ports/WindowFactory.h"
#include "widgets/AlertWindow.h"
#include "widgets/ColumnComboBox.h"
#include "widgets/ColumnGrid.h"
#include "widgets/FormUtils.h"
#include "widgets/GridUtils.h"
#include "widgets/SearchEdit.h"
#include "widgets/EscapeClose.h"

namespace {

const QString infoTitle = QStringLiteral("매장정보");
const QString numberTitle = QStringLiteral("사업자번호");
const QString settingTitle = QStringLiteral("업체매장설정");
const QString settingText = QStringLiteral("설정>환경설정>매장설정초기정보 설정을 먼저 해주세요.");
// The grey of a terminal id the user may not change (BGR).
constexpr quint32 lockedVanColor = 15724527;

// An empty hint leaves no placeholder, and a limit of 0 leaves Qt's own maximum length in place
// instead of forbidding input.
QLineEdit* newEdit(QWidget* parent, const char* name, const QString& emptyText = QString(), int limit = 0) {
  auto* edit = new QLineEdit(parent);
  edit->setObjectName(QString::fromLatin1(name));
  edit->setMinimumHeight(26);
  if (!emptyText.isEmpty()) edit->setPlaceholderText(emptyText);
  if (limit > 0) edit->setMaxLength(limit);
  return edit;
}

QCheckBox* newBox(QWidget* parent, const char* name, const QString& text) {
  auto* box = new QCheckBox(text, parent);
  box->setObjectName(QString::fromLatin1(name));
  return box;
}

ColumnGrid* newGrid(QWidget* parent, const char* name) {
  auto* grid = new ColumnGrid(parent);
  grid->setObjectName(QString::fromLatin1(name));
  return grid;
}

QLabel* caption(QWidget* parent, const char* text) {
  auto* label = new QLabel(QString::fromUtf8(text), parent);
  label->setMinimumWidth(80);
  return label;
}

// The normal colour is taken from the style's standard palette, not from the edit itself, whose
// palette may still hold the locked grey from an earlier call.
void setReadOnlyColor(QLineEdit* edit, bool readOnly, const QColor& color) {
  edit->setReadOnly(readOnly);
  proc_SetEditBase(edit, readOnly ? color : edit->style()->standardPalette().color(QPalette::Base));
}

}  // namespace

// buildControls has to run first: the lines after it use the tab control, the amount grid, the
// close button and the progress bar it creates. tm_progress passes through proc_NewRecordAlerts
// before the busy bar handler is made from it.
TShopCreateF::TShopCreateF(QWidget* owner) : QDialog(owner, Qt::Tool) {
  setObjectName(QString::fromLatin1(formName));
  setWindowTitle(QStringLiteral("매장등록"));
  buildControls();
  proc_NewRecordAlerts(this, Alert, errAlert, tm_progress, [this] { tm_progressTimer(); });
  // FormCreate.
  pgr_shop->setCurrentIndex(0);
  // The tag of the amount grid has three values: -1 not loaded, 0 same as the server, 1 edited and
  // unsaved. Edits turn only a 0 into 1, so amounts typed for a new shop, still at -1, never raise
  // the unsaved question in FormCloseQuery.
  proc_SetFormTag(cg_amountFee, -1);
  m_show.setShow(this, {btn_close}, func_TurnBusyBar(spb_progress, tm_progress, FTimeOut));
  // These six turns share one busy display, the progress bar and the close button. The amounts
  // turn stays out of the group because it locks its own grid and button instead, through
  // proc_SetAmountsSaving.
  m_show.join({&m_loadTurn, &m_companyTurn, &m_detailsTurn, &m_saveTurn, &m_settingTurn, &m_partnersTurn});
  m_amountsTurn.setShow(nullptr, {}, [this](bool on) { proc_SetAmountsSaving(on); });
  resize(1274, 739);
  EscapeClose::proc_GuardEdits(this);  // Esc keeps the typed and ticked edits
}

// Used by closeEvent and proc_Init. A turn added to the window belongs in this list too, or an
// answer asked for one shop could still arrive after the window has moved on to another.
void TShopCreateF::proc_ResetTurns() {
  for (TRequestTurn* turn : {&m_loadTurn, &m_companyTurn, &m_detailsTurn, &m_saveTurn, &m_settingTurn, &m_partnersTurn,
                             &m_amountsTurn})
    turn->reset();
  proc_ResetIdentityChecks(this);
}

// Fills pg_shop, which buildControls must have created already, and returns that same widget. The
// controls go in as children first; the left grid and the right column of panels are laid out
// afterwards.
QWidget* TShopCreateF::buildBasicPage() {
  QWidget* page = pg_shop;
  // The company.
  edt_companyName = newEdit(page, "edt_companyName", QStringLiteral("관리지사"));
  proc_SetReadOnlyGrey(edt_companyName, true);
  edt_companyNo = newEdit(page, "edt_companyNo", QStringLiteral("지사번호"));
  edt_companyNo->setReadOnly(true);
  edt_companyNo->hide();
  se_companies = new SearchEdit(page);
  se_companies->setObjectName(QStringLiteral("se_companies"));
  se_companies->setEmptyText(QStringLiteral("업체 검색"));
  se_companies->setMinimumHeight(26);
  // Column 1 is the company name, the same column proc_GetCompanyShopSettingInfo reads to fill
  // edt_companyName. Changing the column order here means changing it there.
  se_companies->setFilterColumn(1);
  se_companies->setColumnWidths({60, 200, 0, 0});  // number and name; kind and status hidden
  // Hidden state rather than input: empty after proc_Init, then Y or N once the company's defaults
  // have been asked, depending on whether it has any.
  edt_companyShopSettingYn = newEdit(page, "edt_companyShopSettingYn");
  edt_companyShopSettingYn->hide();
  // The shop.
  ccbb_statusCode = func_NewRecordCombo(page, "ccbb_statusCode");
  edt_no = newEdit(page, "edt_no", QStringLiteral("매장등록번호"));
  edt_no->setReadOnly(true);
  edt_no->hide();
  edt_id = newEdit(page, "edt_id", QStringLiteral("영문 숫자 _ 입력 가능"), 20);
  edt_id->installEventFilter(this);
  btn_duplicatedId = func_NewButton(page, "btn_duplicatedId", QStringLiteral("중복확인"), 26);
  edt_cellNo = newEdit(page, "edt_cellNo", QStringLiteral("본인 인증을 통해 자동 입력"));
  edt_name = newEdit(page, "edt_name", QStringLiteral("표시이름"));
  edt_telNo = newEdit(page, "edt_telNo", QString(), 12);
  ccbb_group = func_NewRecordCombo(page, "ccbb_group");
  ccbb_orderGroup = func_NewRecordCombo(page, "ccbb_orderGroup");
  cb_telNoConfirm = newBox(page, "cb_telNoConfirm", QStringLiteral("전화번호 유효성 확인"));
  cb_addressConfirm = newBox(page, "cb_addressConfirm", QStringLiteral("배달주소 유효성 확인"));
  cb_orderBlockYn = newBox(page, "cb_orderBlockYn", QStringLiteral("주문 차단"));
  cb_messageBlockYn = newBox(page, "cb_messageBlockYn", QStringLiteral("메세지 차단"));
  btn_shopStatusEdit = func_NewButton(page, "btn_shopStatusEdit", QStringLiteral("매장 상태 수정"), 26);
  btn_shopStatusEdit->hide();
  lbl_bank = new QLabel(QStringLiteral("출금계좌"), page);
  lbl_bank->setObjectName(QStringLiteral("lbl_bank"));
  ccbb_bankCode = func_NewRecordCombo(page, "ccbb_bankCode");
  ccbb_bankCode->setEnabled(false);
  edt_bankAccountNo = newEdit(page, "edt_bankAccountNo", QStringLiteral("계좌번호"));
  edt_bankAccountOwner = newEdit(page, "edt_bankAccountOwner", QStringLiteral("예금주"));
  for (QLineEdit* e : {edt_bankAccountNo, edt_bankAccountOwner}) proc_SetReadOnlyGrey(e, true);
  btn_bankEdit = func_NewButton(page, "btn_bankEdit", QStringLiteral("출금계좌 변경"), 26);
  for (QWidget* w : std::initializer_list<QWidget*>{lbl_bank, ccbb_bankCode, edt_bankAccountNo, edt_bankAccountOwner,
                                                    btn_bankEdit})
    w->hide();

  auto* left = new QGridLayout;
  int row = 0;
  // The caption and the line of widgets must share a row, so the counter moves on only with the
  // second call. Widgets in a line get equal stretch, and a hidden one gives up its space: with
  // se_companies hidden for a stored shop, the company name takes its width.
  auto addRow = [&](const char* text, std::initializer_list<QWidget*> widgets) {
    left->addWidget(caption(page, text), row, 0);
    auto* line = new QHBoxLayout;
    for (QWidget* w : widgets) line->addWidget(w, 1);
    left->addLayout(line, row++, 1);
  };
  addRow("지사정보", {se_companies, edt_companyName, edt_companyNo, edt_companyShopSettingYn});
  addRow("", {ccbb_statusCode, edt_no});
  addRow("아이디", {edt_id, btn_duplicatedId});
  addRow("인증전화번호", {edt_cellNo});
  addRow("관리상호", {edt_name});
  addRow("전화번호", {edt_telNo});
  addRow("지연그룹", {ccbb_group});
  addRow("지역구분", {ccbb_orderGroup});
  addRow("", {cb_telNoConfirm, cb_addressConfirm});
  addRow("", {cb_orderBlockYn, cb_messageBlockYn, btn_shopStatusEdit});
  // Laid out by hand and not through addRow, because this caption is a member that is hidden
  // together with the bank fields, while addRow makes a caption nobody can reach later.
  left->addWidget(lbl_bank, row, 0);
  {
    auto* line = new QHBoxLayout;
    for (QWidget* w : std::initializer_list<QWidget*>{ccbb_bankCode, edt_bankAccountNo, edt_bankAccountOwner, btn_bankEdit})
      line->addWidget(w);
    left->addLayout(line, row++, 1);
  }
  pnl_vbank = new QGroupBox(QStringLiteral("가상계좌"), page);
  pnl_vbank->setObjectName(QStringLiteral("pnl_vbank"));
  proc_BuildVbank();
  left->addWidget(pnl_vbank, row++, 0, 1, 2);
  left->setRowStretch(row, 1);
  left->setColumnStretch(1, 1);

  // The business panel.
  // The panel's long caption wraps on a line of its own.
  pnl_business = new QGroupBox(page);
  pnl_business->setObjectName(QStringLiteral("pnl_business"));
  QWidget* b = pnl_business;
  QLabel* businessCaption = func_NewLabel(
      b, "lbl_business",
      QStringLiteral("사업자정보 [세무처리 및 카드결제 신청정보로 활용됩니다. 정확한 정보를 입력하세요. 정확한 정보를 "
                     "입력하지 않으며 세무처리가 되지 않거나 카드결제가 되지 않습니다.]"));
  edt_businessName = newEdit(b, "edt_businessName");
  edt_registrationNo = newEdit(b, "edt_registrationNo", QString(), 10);
  edt_registrationSubNo = newEdit(b, "edt_registrationSubNo", QString(), 4);
  btn_businessStatus = func_NewButton(b, "btn_businessStatus", QStringLiteral("확 인"), 26);
  btn_businessEdit = func_NewButton(b, "btn_businessEdit", QStringLiteral("수 정"), 26);
  btn_businessStatus->hide();
  btn_businessEdit->hide();
  edt_bossName = newEdit(b, "edt_bossName");
  edt_businessType = newEdit(b, "edt_businessType");
  edt_businessClass = newEdit(b, "edt_businessClass");
  edt_contactName = newEdit(b, "edt_contactName");
  edt_contactTelNo = newEdit(b, "edt_contactTelNo", QString(), 12);
  edt_email = newEdit(b, "edt_email");
  edt_address = newEdit(b, "edt_address", QStringLiteral("주소"));
  edt_addressBunji = newEdit(b, "edt_addressBunji", QStringLiteral("번지"));
  edt_addressDetail = newEdit(b, "edt_addressDetail", QStringLiteral("상세주소"));
  edt_addressStreet = newEdit(b, "edt_addressStreet", QStringLiteral("도로명"));
  edt_addressBuildingNo = newEdit(b, "edt_addressBuildingNo", QStringLiteral("건물번호"));
  edt_lng = newEdit(b, "edt_lng", QStringLiteral("LNG"));
  edt_lat = newEdit(b, "edt_lat", QStringLiteral("LAT"));
  // Read-only stops typing but not setText, so the load can still fill these fields and
  // proc_GetMapCenter can still write the position. The lot number and the detailed address stay
  // open for typing.
  for (QLineEdit* e : {edt_address, edt_addressStreet, edt_addressBuildingNo, edt_lng, edt_lat})
    proc_SetReadOnlyGrey(e, true);
  btn_address = func_NewButton(b, "btn_address", QStringLiteral("주소찾기"), 26);
  cb_mapPointUse = newBox(b, "cb_mapPointUse", QStringLiteral("지도에서 등록"));
  auto* mapHint = new QLabel(QStringLiteral("지도에서 등록 : 지도의 중심좌표가 매장위치로 설정됩니다"), b);
  {
    auto* grid = new QGridLayout(b);
    grid->addWidget(businessCaption, 0, 0, 1, 2);
    int r = 1;
    auto line = [&](const char* text, std::initializer_list<QWidget*> widgets) {
      grid->addWidget(caption(b, text), r, 0);
      auto* h = new QHBoxLayout;
      for (QWidget* w : widgets) h->addWidget(w, 1);
      grid->addLayout(h, r++, 1);
    };
    line("상 호", {edt_businessName});
    line("사업자번호", {edt_registrationNo, caption(b, "종번호"), edt_registrationSubNo, btn_businessStatus,
                        btn_businessEdit});
    line("대표자 성명", {edt_bossName});
    line("업 태", {edt_businessType, caption(b, "업 종"), edt_businessClass});
    line("담당자", {edt_contactName, caption(b, "담당자연락처"), edt_contactTelNo});
    line("이메일", {edt_email});
    line("주 소", {edt_address, btn_address});
    line("", {edt_addressBunji, edt_addressDetail});
    line("", {edt_addressStreet, edt_addressBuildingNo});
    line("", {edt_lng, edt_lat});
    line("", {cb_mapPointUse, mapHint});
    grid->setColumnStretch(1, 1);
  }

  // The card-terminal panel.
  pnl_vanInfo = new QGroupBox(QStringLiteral("신용승인정보"), page);
  pnl_vanInfo->setObjectName(QStringLiteral("pnl_vanInfo"));
  {
    auto* line = new QHBoxLayout(pnl_vanInfo);
    // The table pairs each object name with the address of its member, so the loop can create an
    // edit and store it in one step. The captions in names are matched by position, so both arrays
    // must keep the same order and length.
    const std::pair<const char*, QLineEdit**> vans[] = {{"edt_vanKStoreCode", &edt_vanKStoreCode},
                                                        {"edt_vanSStoreCode", &edt_vanSStoreCode},
                                                        {"edt_vanCStoreCode", &edt_vanCStoreCode},
                                                        {"edt_vanIStoreCode", &edt_vanIStoreCode},
                                                        {"edt_vanNStoreCode", &edt_vanNStoreCode}};
    const char* names[] = {"KICC", "스마트로", "NICE", "KIS", "KS NET"};
    for (int i = 0; i < 5; ++i) {
      QLabel* label = caption(pnl_vanInfo, names[i]);
      label->setMinimumWidth(0);
      QLineEdit* edit = *vans[i].second = newEdit(pnl_vanInfo, vans[i].first, QStringLiteral("TID"), 14);
      line->addWidget(label);
      line->addWidget(edit, 1);
      // Hidden but still created, because proc_Init clears this edit and proc_SetUIShopInfo fills
      // it along with the other four.
      if (edit == edt_vanIStoreCode) {
        label->hide();
        edit->hide();
      }
    }
  }
  auto* right = new QVBoxLayout;
  right->addWidget(pnl_business);
  right->addWidget(pnl_vanInfo);
  auto* note = new QLabel(QStringLiteral("배송정보가 정확하지 않으면 배달의뢰 안됨"), page);
  note->setStyleSheet(QStringLiteral("color: red;"));
  right->addWidget(note);
  right->addStretch(1);

  auto* pageBox = new QHBoxLayout(page);
  pageBox->addLayout(left, 4);
  pageBox->addLayout(right, 6);
  return page;
}

// The pages come first since everything else is parented to them, and the connections come last,
// when every sender exists.
void TShopCreateF::buildControls() {
  pgr_shop = new QTabWidget(this);
  pgr_shop->setObjectName(QStringLiteral("pgr_shop"));
  pg_shop = new QWidget;
  pg_shop->setObjectName(QStringLiteral("pg_shop"));
  pg_shopSetting = new QWidget;
  pg_shopSetting->setObjectName(QStringLiteral("pg_shopSetting"));
  pgr_shop->addTab(pg_shop, QStringLiteral("기본정보"));
  pgr_shop->addTab(pg_shopSetting, QStringLiteral("설정정보"));
  buildBasicPage();

  // The settings page's grids; their units give them columns and places.
  QWidget* s = pg_shopSetting;
  cg_amountFee = newGrid(s, "cg_amountFee");
  cg_shopRegion = newGrid(s, "cg_shopRegion");
  cg_preferOrderStaffs = newGrid(s, "cg_preferOrderStaffs");
  cg_blockOrderStaffs = newGrid(s, "cg_blockOrderStaffs");
  pnl_partners = new QGroupBox(QStringLiteral("포스 연동 설정"), s);
  pnl_partners->setObjectName(QStringLiteral("pnl_partners"));
  cg_partnerShops = newGrid(pnl_partners, "cg_partnerShops");
  (new QVBoxLayout(pnl_partners))->addWidget(cg_partnerShops);
  proc_SetUIPartnerPanel();
  // Must follow buildBasicPage: the amount grid's set-up connects to edt_no and reads the shop
  // number from it to decide whether the fee button is enabled.
  proc_SetUIFeeGrids();
  // The settings page is laid out after the two calls above, which create further controls on it,
  // such as the fee and region buttons.
  proc_BuildShopSettingPage(new QGridLayout(s));

  spb_progress = func_NewBusyBar(this);
  btn_save = func_NewButton(this, "btn_save", QStringLiteral("입 력"), 34);
  btn_close = func_NewButton(this, "btn_close", QStringLiteral("닫 기"), 34);
  btn_remove = func_NewButton(this, "btn_remove", QStringLiteral("삭 제"), 34);
  btn_remove->hide();
  proc_LayOutRecordWindow(this, pgr_shop, {btn_remove, btn_save, btn_close, spb_progress, true});

  connect(btn_save, &QPushButton::clicked, this, [this] { btn_saveClick(); });
  connect(btn_remove, &QPushButton::clicked, this, [this] { btn_removeClick(); });
  connect(btn_duplicatedId, &QPushButton::clicked, this, [this] { btn_duplicatedIdClick(); });
  connect(btn_businessStatus, &QPushButton::clicked, this, [this] { btn_businessStatusClick(); });
  connect(btn_businessEdit, &QPushButton::clicked, this, [this] { btn_businessEditClick(); });
  connect(btn_address, &QPushButton::clicked, this, [this] { btn_addressClick(); });
  // The clicked signal fires for the user but not for setChecked, so the reset in proc_Init can
  // untick the box without starting the map.
  connect(cb_mapPointUse, &QCheckBox::clicked, this, [this] { cb_mapPointUseClick(); });
  connect(btn_shopStatusEdit, &QPushButton::clicked, this, [this] { btn_shopStatusEditClick(); });
  connect(se_companies, &SearchEdit::searchButtonClicked, this, [this] { se_companiesSearchButtonClick(); });
  connect(se_companies, &SearchEdit::itemChosen, this, [this] { se_companiesBeforeDropUp(); });
  proc_ConnectIdRecheck(this, edt_id, true);
  // textEdited fires for typing but not for setText or clear, so loading a shop leaves the tag at
  // 0 while a typed digit in either field sets it to 1, meaning that the number still has to be
  // checked.
  for (QLineEdit* number : {edt_registrationNo, edt_registrationSubNo})
    connect(number, &QLineEdit::textEdited, this, [this] { proc_SetFormTag(btn_businessStatus, 1); });
}

// ---------------------------------------------------------------------------
// Opening and closing

qint32 TShopCreateF::shopNo() const { return func_TextToInt(func_DigitsText(edt_no->text())); }

// Spontaneous show events come from the window system, for instance when a minimised window is
// restored. They must not reload the shop, or whatever had been typed would be lost.
void TShopCreateF::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  if (event->spontaneous()) return;
  setTag(purposeCodes._4100);
  // Centres this window on the owner's top-level window, frame included, by moving its corner up
  // and left by half its own size.
  if (QWidget* owner = parentWidget()) {
    const QRect frame = owner->window()->frameGeometry();
    move(frame.center() - QPoint(width() / 2, height() / 2));
  }
  // Shown again for the number it shows: only brought forward.
  if (shopNo() == m_shownNo) return;
  FormShow();
}

// For a window that is already open. The caller has put the wanted number into edt_no before this
// runs, so shopNo() is the new shop and m_shownNo the one still on screen. With 12 shown and 15
// asked for, unsaved changes are questioned first; a refusal puts 12 back into edt_no, and consent
// loads 15.
void TShopCreateF::proc_FormOpenedAgain() {
  setTag(purposeCodes._4100);
  const qint32 no = shopNo();
  if (no != m_shownNo) {
    if (!FormCloseQuery()) {
      // The shop shown stays, under its own number.
      edt_no->setText(QString::number(m_shownNo));
    } else {
      FormShow();
    }
  }
  raise();
  activateWindow();
}

// The number is recorded before any work starts, so a second show for the same shop does not load
// it twice. proc_Init leaves edt_no alone for a stored shop, which lets proc_GetShopInfo read the
// number from it again.
void TShopCreateF::FormShow() {
  const qint32 no = shopNo();
  m_shownNo = no;
  ServiceFrame::func_Guard({formName, "FormShow"}, [&] {
    proc_Init(no);
    if (no > 0) proc_GetShopInfo();
  });
}

// True means the window may close or move on to another shop. Only a tag of 1 raises a question,
// and dialog result 1 is taken as consent. The amounts are looked at before the partner settings.
bool TShopCreateF::FormCloseQuery() {
  if (func_FormTag(cg_amountFee) == 1)
    return func_ShowMessageDialog(QStringLiteral("기본배달요금"), 4,
                                  QStringLiteral("기본배달요금 정보를 저장하지 않았습니다.\r저장하지 않고 종료하시겠습니까?")) == 1;
  if (func_FormTag(cg_partnerShops) == 1)
    return func_ShowMessageDialog(QStringLiteral("파트너설정"), 4,
                                  QStringLiteral("파트너 설정 정보를 저장하지 않았습니다.\r저장하지 않고 종료하시겠습니까?")) == 1;
  return true;
}

// m_closing skips the question for closes the code itself decided on, and is cleared at once so
// that the next close by the user asks again. Setting m_shownNo to -1, which matches no shop,
// makes the next show run FormShow even for the same number or for a new shop with number 0.
void TShopCreateF::closeEvent(QCloseEvent* event) {
  if (!m_closing && !FormCloseQuery()) return event->ignore();
  m_closing = false;
  m_shownNo = -1;
  proc_ResetTurns();
  QDialog::closeEvent(event);
}

// Closing waits for the event loop because this is called from inside an answer's handler, and
// closeEvent resets the very turn that is delivering it. With the window as the timer's context,
// nothing runs if the window is destroyed first.
void TShopCreateF::proc_CloseLater() {
  QTimer::singleShot(0, this, [this] {
    m_closing = true;
    close();
  });
}

// Brings the window to a known state for a new shop (0) or a stored one. It is also used on a
// window that showed another shop before, so a control added to the form needs its reset here or
// it keeps the previous shop's value.
void TShopCreateF::proc_Init(qint32 no) {
  const auto staff = loginStaff.snapshot();
  const bool editing = no > 0;
  // Starting over: the answers of what the window showed before are dropped.
  proc_ResetTurns();
  // 1.
  for (ColumnGrid* g : {cg_preferOrderStaffs, cg_shopRegion, cg_amountFee, cg_blockOrderStaffs}) proc_ClearColumnGrid(g);
  // A window reused for a new shop starts its amounts as not loaded.
  if (!editing) proc_SetFormTag(cg_amountFee, -1);
  lbl_amountsToast->hide();
  CompanyService::proc_SetDbCompanySearchEdit(se_companies, 0, false, 0, false);
  // No company is chosen yet; proc_ChooseCompany does nothing while the index is negative.
  se_companies->setItemIndex(-1);
  se_companies->setTag(0);
  // 2. and 3.
  se_companies->setVisible(!editing);
  pnl_partners->setVisible(editing);
  proc_SetReadOnlyGrey(edt_id, editing);
  // A stored shop starts at 1, its id being locked and its duplicate check button hidden. A new
  // shop starts at 0 with the button visible.
  proc_SetFormTag(edt_id, editing ? 1 : 0);
  btn_duplicatedId->setVisible(!editing);
  edt_no->setVisible(editing);
  // A number of 0 is what marks a new shop everywhere else. When the text changes, the connection
  // on edt_no also disables the fee button, which needs a stored shop.
  if (!editing) edt_no->setText(QStringLiteral("0"));
  proc_SetReadOnlyGrey(edt_cellNo, editing);
  proc_SetStatusCodeCombo(ccbb_statusCode, QStringLiteral("\"Y\",\"N\""), 0, 0);
  ccbb_statusCode->setToolTip(QString());
  proc_ResetVbank(editing);
  proc_SetManagerCodeCombo(ccbb_bankCode, QStringLiteral("bankCode"), 0, 1);
  ccbb_bankCode->setToolTip(QString());
  btn_shopStatusEdit->setVisible(editing);
  btn_remove->setVisible(editing);
  proc_SetReadOnlyGrey(edt_bossName, false);
  // A first guess for a stored shop: locked, with the edit button showing.
  // proc_SetUIRegistrationState corrects it after the load, since a shop may have been stored
  // without a full number.
  proc_SetReadOnlyGrey(edt_registrationNo, editing);
  btn_businessStatus->setVisible(!editing);
  btn_businessEdit->setVisible(editing);
  proc_SetFormTag(btn_businessStatus, 0);
  // Left alone only when a user below the upper level creates a shop; the end of this method then
  // writes that user's own company into both fields.
  if (editing || func_UpperLevelKind(staff->company.kindCode)) {
    edt_companyName->clear();
    edt_companyNo->clear();
  }
  // 4. The resets, before the company's own defaults come in.
  btn_businessEdit->setText(QStringLiteral("수 정"));
  proc_SetFormTag(btn_businessEdit, 0);
  // edt_no is deliberately absent from this list, as proc_GetShopInfo takes the shop's number from
  // it right after this method returns.
  for (QLineEdit* e : {edt_id, edt_cellNo, edt_name, edt_telNo, edt_businessName, edt_registrationNo,
                       edt_registrationSubNo, edt_bossName, edt_businessType, edt_businessClass, edt_contactName,
                       edt_contactTelNo, edt_email, edt_address, edt_addressBunji, edt_addressDetail, edt_addressStreet,
                       edt_addressBuildingNo, edt_lng, edt_lat, edt_vanKStoreCode, edt_vanSStoreCode,
                       edt_vanCStoreCode, edt_vanIStoreCode, edt_vanNStoreCode, edt_bankAccountNo,
                       edt_bankAccountOwner, edt_companyShopSettingYn})
    e->clear();
  // These tooltips hold loaded values, and cancelling an edit of the registration number copies
  // its tooltip back into the field. Left as they were, they could bring back the previous shop's
  // number.
  for (QLineEdit* e : {edt_registrationNo, edt_registrationSubNo, edt_bossName, edt_businessName}) e->setToolTip(QString());
  for (QCheckBox* box : {cb_telNoConfirm, cb_addressConfirm, cb_orderBlockYn, cb_messageBlockYn, cb_mapPointUse})
    box->setChecked(false);
  // The tag keeps the group number to select once the items arrive, so it goes back to 0 together
  // with the items. Otherwise the previous shop's group could be picked for this one.
  for (ColumnComboBox* groups : {ccbb_group, ccbb_orderGroup}) {
    groups->clearItems();
    proc_SetFormTag(groups, 0);
  }
  proc_ResetShopSetting();
  // 5.
  const bool vanUser = staff->company.kindCode.trimmed().toUpper() == QLatin1String("Q") &&
                       func_ArgOfStringHas(staff->roles, QStringLiteral("MV"));
  for (QLineEdit* e : {edt_vanKStoreCode, edt_vanSStoreCode, edt_vanCStoreCode, edt_vanIStoreCode, edt_vanNStoreCode})
    setReadOnlyColor(e, !vanUser, func_BgrColor(lockedVanColor));
  // 3. The own company chosen for a branch or office.
  if (!editing && !func_UpperLevelKind(staff->company.kindCode)) {
    edt_companyName->setText(staff->company.name);
    edt_companyNo->setText(QString::number(staff->company.no));
    // If the company is not in the list the index stays negative, and the call below returns
    // without asking for any defaults.
    se_companies->setItemIndex(se_companies->findCategory(staff->company.no));
    se_companiesSearchButtonClick();
  }
}

// ---------------------------------------------------------------------------
// The company

void TShopCreateF::se_companiesSearchButtonClick() { proc_ChooseCompany(true); }
void TShopCreateF::se_companiesBeforeDropUp() { proc_ChooseCompany(false); }

// Shared by the search button and by picking an item from the list; the button also stores the
// number in the search box's tag. An empty choice or company number 0 is ignored without a
// message.
void TShopCreateF::proc_ChooseCompany(bool button) {
  ServiceFrame::func_Guard({formName, button ? "se_companiesSearchButtonClick" : "se_companiesBeforeDropUp"}, [&] {
    const int index = se_companies->itemIndex();
    if (index < 0) return;
    const qint32 number = se_companies->itemCategory(index);
    if (number == 0) return;
    if (button) se_companies->setTag(number);
    proc_GetCompanyShopSettingInfo(number);
  });
}

namespace {

// What the company choice asks, one answer after the other.
struct TCompanyChoice {
  THeader header;  // of the defaults
  TCompanyShopSettingDto setting;
  // True only for an accepted answer that names a company. When it is false, the members below it
  // are still empty and must not be put on the window.
  bool hasDefaults = false;
  QList<QStringList> shopGroups;
  QList<QStringList> orderGroups;
  TShopCreateF::TFeeTables tables;
  // Set only for a new shop. A stored shop gets its own amounts from proc_GetShopDetails, so the
  // company's amounts must not go into the grid.
  bool amountsAsked = false;
  THeader amountsHeader;
  TAmounts amounts;
};

// The row whose number is the combo's Tag, when there is one.
void selectTagged(ColumnComboBox* combo) {
  // Without a match the current selection stays, which is the usual case for a new shop, whose tag
  // is 0.
  const int item = combo->findColumnText(0, QString::number(func_FormTag(combo)));
  if (item >= 0) combo->setItemIndex(item);
}

}  // namespace

void TShopCreateF::proc_GetCompanyShopSettingInfo(qint32 companyNo, std::function<void()> then) {
  // Both values are read before the request starts, and the request step receives plain copies, so
  // it depends on no widget and a later change of edt_no cannot alter what is asked.
  const int index = se_companies->itemIndex();
  const bool creating = shopNo() == 0;
  // 1.
  if (creating && index >= 0) {
    // Written for a new shop only. A stored shop already has its company from its own record,
    // which proc_SetUIShopInfo put in before calling here.
    edt_companyNo->setText(QString::number(companyNo));
    edt_companyName->setText(se_companies->itemCaptions(index).value(1).trimmed());
  }
  // 2. to 4., each asked once the one before has answered.
  RequestRunner::proc_RunTurn<TCompanyChoice>(
      this, m_companyTurn, {formName, "proc_GetCompanyShopSettingInfo"},
      [companyNo, creating](TCompanyChoice& c) {
        TCompanyShopSettingInfoRequest request;
        request.header.serviceCode = QStringLiteral("COMPANY_SHOP_SETTING_INFO_REQUEST");
        request.body.companyNo = companyNo;
        TCompanyShopSettingInfoResponse response;
        CompanySettingService::proc_GetRestCompanyShopSettingInfo(request, response);
        c.header = response.header;
        c.setting = response.body;
        c.hasDefaults = ServiceFrame::func_IsOk(response.header) && response.body.companyNo > 0;
        // Without defaults the groups, fee tables and amounts are not asked for at all; the answer
        // step then shows the message about setting up the company first.
        if (!c.hasDefaults) return;
        c.shopGroups = ShopService::func_GetRestGroupItems(companyNo);
        c.orderGroups = OrderService::func_GetRestOrderGroupItems(companyNo);
        c.tables = func_GetCompanyFeeTables(companyNo, !creating);
        // Company number with shop 0 asks for the company's amounts; proc_GetShopDetails passes 0
        // and the shop number to get the shop's.
        if (creating) c.amountsAsked = CompanyService::func_GetRestAmounts(companyNo, 0, c.amountsHeader, c.amounts);
      },
      [this, then = std::move(then)](const TCompanyChoice& c) {
        ServiceFrame::func_Guard({formName, "proc_GetCompanyShopSettingInfo"}, [&] {
          // Written before the early return below, so the field says N even when nothing else is
          // filled.
          edt_companyShopSettingYn->setText(c.hasDefaults ? QStringLiteral("Y") : QStringLiteral("N"));
          if (!c.hasDefaults) return proc_ShowAlert(errAlert, settingTitle, settingText);
          // 3. The group a loaded shop has is chosen again (its number is the Tag).
          proc_SetGroupComboItems(ccbb_group, c.shopGroups, QStringLiteral(" "));
          proc_SetGroupComboItems(ccbb_orderGroup, c.orderGroups);
          for (ColumnComboBox* groups : {ccbb_group, ccbb_orderGroup}) selectTagged(groups);
          // 4.
          proc_SetCompanyFeeTables(c.tables);
          if (c.amountsAsked) proc_SetUIAmounts(c.amountsHeader, c.amounts);
          // 5.
          proc_SetUICompanyShopSetting(c.setting);
        });
        // Outside the guard on purpose: the return for a company without defaults leaves only the
        // guarded block. A stored shop therefore still gets its own settings, virtual account and
        // details in that case.
        if (then) then();
      });
}

// ---------------------------------------------------------------------------
// The load

void TShopCreateF::proc_GetShopInfo() {
  // The number is copied into the request here, and the request step works on that copy rather
  // than on the edit.
  TShopInfoRequest request;
  request.header.serviceCode = QStringLiteral("SHOP_INFO_REQUEST");
  request.body.no = shopNo();
  RequestRunner::proc_RunTurn<TShopInfoResponse>(
      this, m_loadTurn, {formName, "proc_GetShopInfo"},
      [request](TShopInfoResponse& response) {
        ShopService::proc_GetRestShopInfo(request, response);
        // Runs in the request step, before the answer reaches the window, and only for an accepted
        // answer, so a refusal replaces nothing already stored.
        if (ServiceFrame::func_IsOk(response.header)) ShopService::proc_SaveDbDetail(response.body);
      },
      [this](const TShopInfoResponse& response) {
        if (!ServiceFrame::func_IsOk(response.header)) {
          // Without its record the window would stay blank under an existing shop's number, so it
          // closes after the message and skips the unsaved question.
          proc_ShowAlert(errAlert, infoTitle, func_ResultText(response.header));
          return proc_CloseLater();
        }
        // The shop's own settings over the company's defaults, then the rest.
        const TShopDetailDto shop = response.body;
        const QString serviceCode = response.header.serviceCode;
        // The callback may run much later, after the company's answer, when the response reference
        // is no longer valid. That is why the shop and the service code are captured as copies.
        // Applying shop.setting any earlier would let the company's defaults overwrite it.
        proc_SetUIShopInfo(shop, [this, shop, serviceCode] {
          proc_SetShopSettingInfo(shop.setting);
          proc_SetUIVbankInfo(serviceCode, shop.vbank);
          proc_GetShopDetails(shop.no);
        });
      });
}

namespace {

// Gathers three independent answers in one turn. Each keeps its own header, so a refusal of one
// part does not hold back the others.
struct TShopDetails {
  THeader header;  // unused: each part has its own answer
  THeader amountsHeader;
  TAmounts amounts;
  TShopRegionsInfoResponse regions;
  TShopPartnersInfoResponse partners;
};

}  // namespace

// The last stage of the load. The three requests run one after the other in a single turn, and the
// window is filled once all of them are back. Without a stored shop there is nothing to ask.
void TShopCreateF::proc_GetShopDetails(qint32 no) {
  if (no <= 0) return;
  RequestRunner::proc_RunTurn<TShopDetails>(
      this, m_detailsTurn, {formName, "proc_GetShopDetails"},
      [no](TShopDetails& d) {
        CompanyService::func_GetRestAmounts(0, no, d.amountsHeader, d.amounts);
        TShopRegionsInfoRequest regions;
        regions.body.shopNo = no;
        RegionService::proc_GetRestShopRegionsInfo(regions, d.regions);
        TShopPartnersInfoRequest partners;
        partners.body.shopNo = no;
        PartnerService::proc_GetRestShopPartnersInfo(partners, d.partners);
      },
      [this](const TShopDetails& d) {
        proc_SetUIAmounts(d.amountsHeader, d.amounts);
        lbl_amountsToast->hide();
        // Moves the grid from not loaded, or from the previous shop's state, to unchanged. From
        // here on the first edit sets the tag to 1 and shows the reminder to save.
        proc_SetFormTag(cg_amountFee, 0);
        // A refused region load leaves the grid as cleared, without a message.
        if (ServiceFrame::func_IsOk(d.regions.header)) proc_SetUIShopRegionsInfo(d.regions.body.regions);
        proc_SetShopPartnersInfo(d.partners.header, d.partners.body.partners);
      });
}

// A ten-character number counts as complete: it is locked and only the edit button shows. Anything
// else, an empty text or nine characters for instance, leaves the field open with the check
// button. Either way, no check or edit is pending afterwards.
void TShopCreateF::proc_SetUIRegistrationState(const QString& registrationNo) {
  const bool complete = registrationNo.size() == 10;
  proc_SetReadOnlyGrey(edt_registrationNo, complete);
  btn_businessStatus->setVisible(!complete);
  btn_businessEdit->setVisible(complete);
  btn_businessEdit->setText(QStringLiteral("수 정"));
  proc_SetFormTag(btn_businessStatus, 0);
  proc_SetFormTag(btn_businessEdit, 0);
}

// Starts the company request and then fills the rest of the window without waiting for it. What
// depends on the company's answer belongs in `then`, which also runs, at once, when the company is
// not in the search list.
void TShopCreateF::proc_SetUIShopInfo(const TShopDetailDto& s, std::function<void()> then) {
  // 1. The company choice runs again; `then` once it has answered.
  se_companies->hide();
  edt_companyNo->setText(QString::number(s.company.no));
  edt_companyName->setText(s.company.name);
  const int item = se_companies->findCategory(s.company.no);
  if (item >= 0) {
    se_companies->setItemIndex(item);
    se_companies->setTag(s.company.no);
    // edt_no already holds the shop's number at this point, so the callee treats the shop as
    // stored and leaves the company fields and the amounts alone.
    proc_GetCompanyShopSettingInfo(s.company.no, then);
  } else if (then) {
    then();
  }
  // 2.
  proc_ShowRecordHead(edt_id, edt_no, ccbb_statusCode, s.id, s.no, s.statusCode);
  // Follows the number now in edt_no, so showing the window again for this shop only brings it
  // forward.
  m_shownNo = s.no;
  ccbb_statusCode->setToolTip(s.statusCode);
  edt_name->setText(s.name);
  edt_telNo->setText(s.telNo);
  // 3.
  proc_SetFormTag(ccbb_group, static_cast<qint32>(s.group.no));
  // Selects at once if the combo already has the group. The company's answer refills the list
  // later, and the tag set above lets selectTagged choose the same group again. The order group
  // below works the same way.
  const int group = ccbb_group->findColumnText(0, QString::number(s.group.no));
  if (group >= 0) ccbb_group->setItemIndex(group);
  proc_SetFormTag(ccbb_orderGroup, static_cast<qint32>(s.orderGroup.no));
  const int orderGroup = ccbb_orderGroup->findColumnText(0, QString::number(s.orderGroup.no));
  if (orderGroup >= 0) ccbb_orderGroup->setItemIndex(orderGroup);
  // 4. Shown masked; the clear values stay with the server.
  const int bank = ccbb_bankCode->findColumnText(0, s.bankCode);
  if (bank >= 0) ccbb_bankCode->setItemIndex(bank);
  // Keeps the stored code even when the combo has no such item and the selection could not follow
  // it.
  ccbb_bankCode->setToolTip(s.bankCode);
  edt_bankAccountNo->setText(func_MaskText(s.bankAccountNo, 6, 5));
  edt_bankAccountOwner->setText(func_MaskText(s.bankAccountOwner, 3, 20));
  // 5.
  cb_orderBlockYn->setChecked(s.setting.orderBlockYn);
  cb_messageBlockYn->setChecked(s.setting.messageBlockYn);
  cb_telNoConfirm->setChecked(s.telNoConfirm);
  cb_addressConfirm->setChecked(s.addressConfirm);
  // 6.
  const std::pair<QLineEdit*, QString> remembered[] = {{edt_businessName, s.businessName},
                                                       {edt_registrationNo, s.registrationNo},
                                                       {edt_registrationSubNo, s.registrationSubNo}};
  // The value goes into the tooltip as well, as the copy of what was loaded; btn_businessEditClick
  // takes the registration number from there when an edit is cancelled.
  for (const auto& [edit, value] : remembered) {
    edit->setText(value);
    edit->setToolTip(value);
  }
  // Replaces the lock proc_Init applied to every stored shop with one based on the actual length
  // of the loaded number.
  proc_SetUIRegistrationState(s.registrationNo);
  // 7.
  const std::pair<QLineEdit*, QString> fields[] = {
      {edt_bossName, s.bossName},         {edt_businessType, s.businessType},
      {edt_businessClass, s.businessClass}, {edt_contactTelNo, s.contactTelNo},
      {edt_contactName, s.contactName},   {edt_email, s.email},
      {edt_cellNo, s.cellNo},             {edt_address, s.address},
      {edt_addressBunji, s.addressBunji}, {edt_addressDetail, s.addressDetail},
      {edt_addressStreet, s.addressStreet}, {edt_addressBuildingNo, s.addressBuilding},
      {edt_lng, func_FloatToText(s.lng)}, {edt_lat, func_FloatToText(s.lat)},
      {edt_vanSStoreCode, s.vanSStoreCode}, {edt_vanKStoreCode, s.vanKStoreCode},
      {edt_vanIStoreCode, s.vanIStoreCode}, {edt_vanCStoreCode, s.vanCStoreCode},
      {edt_vanNStoreCode, s.vanNStoreCode}};
  for (const auto& [edit, value] : fields) edit->setText(value);
}

// ---------------------------------------------------------------------------
// The id, the registration number, the address and the position

bool TShopCreateF::eventFilter(QObject* watched, QEvent* event) {
  // Returning true swallows the key. Only events carrying exactly one character are judged: a
  // space or a Korean letter is dropped, while arrow keys carry no text and control characters are
  // not printable, so both go through.
  if (watched == edt_id && event->type() == QEvent::KeyPress) {
    const QString text = static_cast<QKeyEvent*>(event)->text();
    if (text.size() == 1) {
      const QChar c = text[0];
      const bool allowed = c == QChar(0x08) || (c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'Z') ||
                           c == u'_' || (c >= u'a' && c <= u'z');
      if (!allowed && c.isPrint()) return true;
    }
  }
  return QDialog::eventFilter(watched, event);
}

void TShopCreateF::btn_duplicatedIdClick() {
  ServiceFrame::func_Guard({formName, "btn_duplicatedIdClick"}, [&] {
    proc_CheckIdDuplicated(QStringLiteral("SHOP"), edt_id, Alert, errAlert, infoTitle, btn_duplicatedId);
  });
}

void TShopCreateF::btn_businessStatusClick() {
  ServiceFrame::func_Guard({formName, "btn_businessStatusClick"}, [&] {
    // What counts is the digits, not the characters in the field: "12345-6789" fills all ten
    // places but leaves nine digits and is refused before any request goes out.
    const QString digits = func_DigitsText(edt_registrationNo->text()).remove(QLatin1Char('-'));
    if (digits.size() != 10) return proc_ShowAlert(errAlert, numberTitle, QStringLiteral("형식이 일치하지 않습니다."));
    // The public status service first; its "9999" asks the tax query.
    proc_AskRegistration(this, {edt_registrationNo, btn_businessStatus, btn_businessEdit}, digits, true,
                         [this](const TRegistrationDto& result) {
                           // A refusal leaves the field open and sets the tag to 1, so the number
                           // stays marked as unchecked. The code and message are copied into a
                           // header because func_ResultText takes its text from one.
                           if (!ServiceFrame::func_IsOk(result.resultCode)) {
                             THeader header;
                             header.resultCode = result.resultCode;
                             header.resultMessage = result.resultMessage;
                             proc_ShowAlert(errAlert, numberTitle, func_ResultText(header));
                             proc_SetFormTag(btn_businessStatus, 1);
                             return;
                           }
                           proc_ShowAlert(Alert, numberTitle, QStringLiteral("정상 확인되었습니다."));
                           // The same end state as a loaded complete number: field locked, check
                           // button gone, edit button offered, both tags at 0.
                           btn_businessStatus->hide();
                           proc_SetFormTag(btn_businessStatus, 0);
                           proc_SetReadOnlyGrey(edt_registrationNo, true);
                           btn_businessEdit->setText(QStringLiteral("수 정"));
                           btn_businessEdit->show();
                           proc_SetFormTag(btn_businessEdit, 0);
                         });
  });
}

void TShopCreateF::btn_businessEditClick() {
  // One button serves two modes, told apart by its tag: 0 shows the edit caption and opens the
  // number, 1 shows the cancel caption and undoes that.
  if (func_FormTag(btn_businessEdit) == 1) {
    // "취 소": the loaded number back, closed, no check pending.
    edt_registrationNo->setText(edt_registrationNo->toolTip());
    proc_SetReadOnlyGrey(edt_registrationNo, true);
    btn_businessStatus->hide();
    proc_SetFormTag(btn_businessStatus, 0);
    btn_businessEdit->setText(QStringLiteral("수 정"));
    proc_SetFormTag(btn_businessEdit, 0);
    return;
  }
  proc_SetReadOnlyGrey(edt_registrationNo, false);
  btn_businessStatus->show();
  // Opening the number already marks it as unchecked, before anything is typed. The tag returns to
  // 0 through an accepted check or through cancelling.
  proc_SetFormTag(btn_businessStatus, 1);
  btn_businessEdit->setText(QStringLiteral("취 소"));
  proc_SetFormTag(btn_businessEdit, 1);
  edt_registrationNo->setFocus();
}

void TShopCreateF::btn_addressClick() {
  ServiceFrame::func_Guard({formName, "btn_addressClick"}, [&] {
    WindowFactory::func_ShowModalForm<TFindAddressF>(this, purposeCodes._4100);
  });
}

void TShopCreateF::cb_mapPointUseClick() {
  try {
    QWidget* main = func_FindFormOf<TMainF>();
    // The map window is created first if there is none, and the method gives up when that fails.
    // The steps after this assume that the window exists.
    if (!func_FindFormOf<TMapControlF>()) {
      proc_ShowAlert(Alert, QStringLiteral("지도실행"), QStringLiteral("지도가 실행되지 않았습니다.\r지도를 실행합니다."));
      if (!WindowFactory::func_CreateForm<TMapControlF>(main)) return;
    }
    if (!cb_mapPointUse->isChecked()) return;
    WindowFactory::func_ShowForm<TMapControlF>(main, purposeCodes._1100, {}, false);
    // The map moves to the shop only when both coordinates are present; a new shop without a
    // position leaves the map's centre where it is.
    if (!edt_lng->text().isEmpty() && !edt_lat->text().isEmpty())
      if (IMapControl* map = func_MapControl())
        map->proc_SetCenter(TPointDto{func_TextToDouble(edt_lng->text(), 10), func_TextToDouble(edt_lat->text(), 10)});
  } catch (const std::exception& e) {
    proc_CodeSiteLog(QString::fromLatin1(formName), QStringLiteral("cb_mapPointUseClick"), QString::fromUtf8(e.what()));
  }
}

void TShopCreateF::proc_GetMapCenter(const TPointDto& point) {
  ServiceFrame::func_Guard({formName, "proc_GetMapCenter"}, [&] {
    // Without the tick the point is ignored, so moving the map does not overwrite the position
    // that came with the address or the load.
    if (!cb_mapPointUse->isChecked()) return;
    edt_lng->setText(func_FloatToText(point.lng));
    edt_lat->setText(func_FloatToText(point.lat));
  });
}

// Sends just the two block flags with the shop's number, as an array of one object. Other edits on
// the page are not part of it and still need the window's own save.
void TShopCreateF::btn_shopStatusEditClick() {
  ServiceFrame::func_Guard({formName, "btn_shopStatusEditClick"}, [&] {
    ApiUtils::JsonObject item = ApiUtils::JsonObject::create();
    ApiUtils::jAddInteger(item, "shopNo", shopNo());
    ApiUtils::jAddBoolean(item, "orderBlockYn", cb_orderBlockYn->isChecked());
    ApiUtils::jAddBoolean(item, "messageBlockYn", cb_messageBlockYn->isChecked());
    ApiUtils::JsonArray data = ApiUtils::JsonArray::create();
    data.append(std::move(item));
    ShopService::proc_SaveShopStatus(std::move(data), Alert, btn_shopStatusEdit);
  });
}

// Works on the same FTimeOut, bar and timer that the constructor hands to func_TurnBusyBar for the
// shared busy display.
void TShopCreateF::tm_progressTimer() { proc_ProgressTick(FTimeOut, spb_progress, tm_progress, 30); }
