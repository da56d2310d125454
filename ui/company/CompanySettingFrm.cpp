/*
 * Runs the company settings window: builds its four tabs, loads their data when the window is
 * shown, and saves the basic delivery fees. FormShow walks the static loads table, and each entry
 * sends its request through proc_Load on the turn with the same index, which then fills its page
 * or goes to proc_LoadFailed. The table's positions, the page numbers and the order of m_plans are
 * tied together by plain indexes, so they must change together. The opener has to fill the
 * company's number and kind before the show, as visibility and requests are taken from those
 * edits. Loads and saves report to one busy counter that drives the progress bar.
 */
#include "ui/company/CompanySettingFrm.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QShowEvent>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <tuple>

#include "core/CommonUtils.h"
#include "core/LogUtils.h"
#include "core/MessageDialogPort.h"
#include "core/ResultMessages.h"
#include "dto/CompanyFeeDto.h"
#include "dto/JusoDto.h"
#include "net/Session.h"
#include "services/CompanyDistanceService.h"
#include "services/CompanyManageAccService.h"
#include "services/CompanyManageCallService.h"
#include "services/CompanySettingService.h"
#include "services/JusoService.h"
#include "services/ServiceFrame.h"
#include "services/ServiceWorker.h"
#include "ui/common/ports/WindowFactory.h"
#include "ui/company/CompanySettingParts.h"
#include "ui/company/CompanySettingPlans.h"
#include "widgets/ColumnComboBox.h"
#include "widgets/AlertWindow.h"
#include "widgets/AmountEdit.h"
#include "widgets/ColumnGrid.h"
#include "widgets/ColumnGridLayout.h"
#include "widgets/FormUtils.h"
#include "widgets/LineEdits.h"
#include "widgets/GridUtils.h"
#include "widgets/EscapeClose.h"

using namespace CompanySettingParts;

namespace {

const QString settingTitle = QStringLiteral("업체설정");

// Compares exact upper-case codes, so the caller trims and upper-cases the kind first, as
// proc_ApplyVisibility does.
bool headOffice(const QString& kind) { return kind == QLatin1String("H") || kind == QLatin1String("Q"); }

// A login whose company has a child4 company sees neither the company panel
// nor the address copy.
bool loginHasChild4() { return loginStaff->company.child4.no != 0; }

// Pairs a column name with the member that receives its index. The names must match those given to
// proc_SetGridColumns for the grid. Code using the maps tests for an index of 0 or more before it
// touches an optional column.
constexpr TColumnField<TAmountCols> amountFields[] = {
    {"checkbox", &TAmountCols::checkbox}, {"no", &TAmountCols::no},           {"toAmount", &TAmountCols::toAmount},
    {"fee", &TAmountCols::fee},           {"countFeeUnit", &TAmountCols::countFeeUnit},
    {"countFee", &TAmountCols::countFee}};
constexpr TColumnField<TCompanyDistanceCols> distanceFields[] = {{"checkbox", &TCompanyDistanceCols::checkbox},
                                                                 {"no", &TCompanyDistanceCols::no},
                                                                 {"name", &TCompanyDistanceCols::name},
                                                                 {"maxDistance", &TCompanyDistanceCols::maxDistance},
                                                                 {"viewDetails", &TCompanyDistanceCols::viewDetails}};
// One entry for each column of cg_distanceDetails. A column added to that grid also needs an entry
// here before code can reach it through distanceDetailCols_.
constexpr TColumnField<TCompanyDistanceDetailCols> distanceDetailFields[] = {
    {"checkbox", &TCompanyDistanceDetailCols::checkbox},
    {"no", &TCompanyDistanceDetailCols::no},
    {"toDistance", &TCompanyDistanceDetailCols::toDistance},
    {"perDistance", &TCompanyDistanceDetailCols::perDistance},
    {"fee", &TCompanyDistanceDetailCols::fee}};
// Shared by the accumulated and the per-call plan lists, which have the same columns. Neither of
// those grids defines a checkbox column, although the map has a member for it.
constexpr TColumnField<TCompanyManageCols> manageFields[] = {{"checkbox", &TCompanyManageCols::checkbox},
                                                             {"no", &TCompanyManageCols::no},
                                                             {"name", &TCompanyManageCols::name},
                                                             {"maxCall", &TCompanyManageCols::maxCall},
                                                             {"viewDetails", &TCompanyManageCols::viewDetails}};
// Likewise shared by the two manage detail grids, so renaming a column in one of them means
// renaming it in both.
constexpr TColumnField<TCompanyManageDetailCols> manageDetailFields[] = {
    {"checkbox", &TCompanyManageDetailCols::checkbox},
    {"no", &TCompanyManageDetailCols::no},
    {"toCall", &TCompanyManageDetailCols::toCall},
    {"fee", &TCompanyManageDetailCols::fee}};
constexpr TColumnField<TJusoGroupCols> jusoGroupFields[] = {{"checkbox", &TJusoGroupCols::checkbox},
                                                            {"no", &TJusoGroupCols::no},
                                                            {"name", &TJusoGroupCols::name},
                                                            {"kakaoCode", &TJusoGroupCols::kakaoCode}};

}  // namespace

// The loads of the show, in the order they go out.
const TCompanySettingF::TLoad TCompanySettingF::loads[8] = {
    {0, "proc_GetCompanySettingInfo", "업체설정", &TCompanySettingF::proc_GetCompanySettingInfo},
    {2, "proc_GetCompanyShopSettingInfo", "매장설정초기정보", &TCompanySettingF::proc_GetCompanyShopSettingInfo},
    {1, "proc_GetCompanyManageAccsInfo", "누적관리비", &TCompanySettingF::proc_GetCompanyManageAccsInfo},
    {1, "proc_GetCompanyManageCallsInfo", "건당관리비", &TCompanySettingF::proc_GetCompanyManageCallsInfo},
    {1, "proc_GetCompanyDistancesInfo", "거리요금", &TCompanySettingF::proc_GetCompanyDistancesInfo},
    {1, "proc_GetCompanyAmountsInfo", "기본요금", &TCompanySettingF::proc_GetCompanyAmountsInfo},
    {3, "proc_GetJusoCompanyRegionsInfo", "주소설정", &TCompanySettingF::proc_GetJusoCompanyRegionsInfo},
    {3, "proc_GetJusoGroupsInfo", "주소그룹", &TCompanySettingF::proc_GetJusoGroupsInfo},
};

// Builds widgets first, then the plan tables that work on them, then connections and turns, and
// last the column maps and default values. No data is requested here; that waits for the show.
TCompanySettingF::TCompanySettingF(QWidget* owner) : QDialog(owner, Qt::Tool) {
  setObjectName(QString::fromLatin1(formName));
  setWindowTitle(QStringLiteral("업체 설정"));
  setModal(true);
  setAttribute(Qt::WA_DeleteOnClose, false);  // the opener frees it

  auto* companyBox = new QGroupBox(QStringLiteral("업체정보"), this);
  pnl_company = companyBox;
  pnl_company->setObjectName(QStringLiteral("pnl_company"));
  edt_companyName = func_NewReadOnlyLineEdit(pnl_company, "edt_companyName", QStringLiteral("상호"));
  edt_companyNo = func_NewReadOnlyLineEdit(pnl_company, "edt_companyNo", QStringLiteral("업체번호"));
  edt_companyKindCode = func_NewReadOnlyLineEdit(pnl_company, "edt_companyKindCode", QStringLiteral("kindCode"));
  edt_companyNo->hide();
  edt_companyKindCode->hide();
  edt_companyName->setMinimumWidth(260);
  auto* companyRow = new QHBoxLayout(pnl_company);
  companyRow->setContentsMargins(8, 4, 8, 4);
  companyRow->addWidget(edt_companyName);
  companyRow->addWidget(edt_companyNo);
  companyRow->addWidget(edt_companyKindCode);
  companyRow->addStretch(1);
  pnl_company->hide();  // until the window is shown

  pgr_companySetting = new QTabWidget(this);
  pgr_companySetting->setObjectName(QStringLiteral("pgr_companySetting"));
  // Addresses of the page members, so the loop can create each page in place. The order gives the
  // tab indexes 0 to 3, which loads, proc_PageShown and btn_saveClick use as plain numbers.
  const std::pair<QWidget**, const char*> pages[] = {{&pg_settings, "pg_settings"},
                                                     {&pg_fees, "pg_fees"},
                                                     {&pg_companyShopSetting, "pg_companyShopSetting"},
                                                     {&pg_addressSetting, "pg_addressSetting"}};
  const char* captions[] = {"운영설정", "요금설정", "매장설정초기정보", "주소설정"};
  for (int i = 0; i < 4; ++i) {
    *pages[i].first = new QWidget(pgr_companySetting);
    (*pages[i].first)->setObjectName(QString::fromLatin1(pages[i].second));
    pgr_companySetting->addTab(*pages[i].first, QString::fromUtf8(captions[i]));
  }
  // The four pages must be built before the plan tables below, which take the grid pointers by
  // value and look the buttons up under pg_fees.
  proc_BuildSettingsPage();
  proc_BuildFeesPage();
  proc_BuildShopSettingPage();
  proc_BuildAddressPage();
  {
    using namespace CompanySettingPlans;
    // This order fixes m_plans: 0 is the accumulated plans, 1 the distance plans and 2 the
    // per-call plans. The three plan loaders rely on those numbers.
    const std::tuple<const TPlanFamily&, ColumnGrid*, ColumnGrid*, ColumnComboBox*> families[] = {
        {func_ManageAccFamily(), cg_manageAccs, cg_manageAccDetails, ccbb_manageAccNo},
        {func_DistanceFamily(), cg_distances, cg_distanceDetails, ccbb_distanceNo},
        {func_ManageCallFamily(), cg_manageCalls, cg_manageCallDetails, ccbb_manageCallNo}};
    int i = 0;
    // The save and remove buttons are found by the names in the family, so these must equal the
    // object names given in proc_BuildFeesPage. findChild returns null for a name that does not
    // exist.
    for (const auto& [family, list, details, combo] : families)
      m_plans[i++] = std::make_unique<TPlanTable>(
          this, family, list, details, pg_fees->findChild<QPushButton*>(QString::fromLatin1(family.saveName)),
          pg_fees->findChild<QPushButton*>(QString::fromLatin1(family.removeName)), combo);
  }

  spb_progress = new QProgressBar(this);
  spb_progress->setObjectName(QStringLiteral("spb_progress"));
  spb_progress->setFormat(QStringLiteral("%p%"));
  spb_progress->setFixedWidth(240);
  spb_progress->hide();
  btn_close = func_NewButton(this, "btn_close", QStringLiteral("닫 기"), 32);
  pnl_button = new QWidget(this);
  pnl_button->setObjectName(QStringLiteral("pnl_button"));
  btn_save = func_NewButton(pnl_button, "btn_save", QStringLiteral("입 력"), 32);
  pnl_jusoCopy = new QWidget(this);
  pnl_jusoCopy->setObjectName(QStringLiteral("pnl_jusoCopy"));
  btn_jusoCopy = func_NewButton(pnl_jusoCopy, "btn_jusoCopy", QStringLiteral("주소복사"), 32);
  for (auto [panel, button] : {std::pair{pnl_button, btn_save}, std::pair{pnl_jusoCopy, btn_jusoCopy}}) {
    auto* l = new QHBoxLayout(panel);
    l->setContentsMargins(0, 0, 0, 0);
    l->addWidget(button);
    button->setMinimumWidth(100);
  }
  btn_close->setMinimumWidth(100);
  auto* bottom = new QHBoxLayout;
  bottom->addWidget(spb_progress);
  bottom->addStretch(1);
  bottom->addWidget(pnl_jusoCopy);
  bottom->addWidget(pnl_button);
  bottom->addWidget(btn_close);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(8, 8, 8, 8);
  layout->addWidget(pnl_company);
  layout->addWidget(pgr_companySetting, 1);
  layout->addLayout(bottom);

  tm_progress = new QTimer(this);
  tm_progress->setObjectName(QStringLiteral("tm_progress"));
  // In milliseconds, so tm_progressTimer runs about ten times a second while something is out.
  tm_progress->setInterval(100);
  Alert = new AlertWindow(this, QStringLiteral("Alert"));
  errAlert = new AlertWindow(this, QStringLiteral("errAlert"));

  connect(tm_progress, &QTimer::timeout, this, [this] { tm_progressTimer(); });
  connect(btn_close, &QPushButton::clicked, this, [this] { reject(); });
  connect(btn_save, &QPushButton::clicked, this, [this] { btn_saveClick(); });
  connect(btn_amountsSave, &QPushButton::clicked, this, [this] { btn_amountsSaveClick(); });
  connect(btn_jusoCopy, &QPushButton::clicked, this, [this] { proc_OpenAddressWindow(false); });
  // Connected after the tabs were added and the button panels created. QTabWidget already emits
  // currentChanged for its first tab, and proc_PageShown would then have used panels that did not
  // exist yet.
  connect(pgr_companySetting, &QTabWidget::currentChanged, this, [this](int page) { proc_PageShown(page); });
  // One callback for all turns, so overlapping requests are counted together in m_busyCount.
  const auto busy = [this](bool on) { proc_Busy(on); };
  // Turn i belongs to loads[i], and the turns of one page join the same entry of m_pageShows. The
  // fees page has four of them, entries 2 to 5, while the settings page has just entry 0.
  for (std::size_t i = 0; i < m_loadTurns.size(); ++i) {
    TTurnShow& page = m_pageShows[loads[i].page];
    page.setShow(pgr_companySetting->widget(loads[i].page), {}, busy);
    page.join({&m_loadTurns[i]});
  }
  // The point search is not part of the show's loads, so it has its own turn, set up on the
  // address page.
  m_pointsTurn.setShow(pgr_companySetting->widget(3), {}, busy);
  // Set up on the whole window and not on one page, because the fee save and the address saves
  // share this turn.
  m_saveTurn.setShow(this, {btn_close}, busy);

  // FormCreate
  pgr_companySetting->setCurrentIndex(0);
  proc_SetGridUI();  // before the defaults: their check boxes go by the column maps
  try {
    // Fills in the defaults before any data arrives. An exception here is swallowed, so the window
    // still opens with whatever was set up to that point.
    proc_Init();
  } catch (const std::exception&) {
    // defaults are best effort
  }
  resize(1274, 771);
  EscapeClose::proc_GuardEdits(this);  // Esc keeps the typed and ticked edits
}

// Defaulted here and not in the class, where CompanySettingPlans.h is included: the unique_ptrs in
// m_plans need the complete TPlanTable to delete it.
TCompanySettingF::~TCompanySettingF() = default;

// --- pages -------------------------------------------------------------------

void TCompanySettingF::proc_BuildFeesPage() {
  auto* page = new QHBoxLayout(pg_fees);
  page->setContentsMargins(6, 6, 6, 6);
  // Describes one plan panel. The double pointers refer to the window's grid members, so the loop
  // can create each grid and store it straight in its member.
  struct TPlanPanel {
    const char* name;
    const char* caption;
    ColumnGrid** list;
    const char* listName;
    ColumnGrid** details;
    const char* detailsName;
    const char* saveName;
    const char* removeName;
  };
  const TPlanPanel panels[] = {
      {"pnl_manageAcc", "월 누적관리비(매월 매장별 지정일 또는 1일 오전 6시에 초기화)", &cg_manageAccs,
       "cg_manageAccs", &cg_manageAccDetails, "cg_manageAccDetails", "btn_manageAccSave", "btn_manageAccRemove"},
      {"pnl_distance", "거리요금설정", &cg_distances, "cg_distances", &cg_distanceDetails, "cg_distanceDetails",
       "btn_distanceSave", "btn_distanceRemove"},
      {"pnl_manageCall", "건당관리비(매월 매장별 지정일 또는 1일 오전 6시에 초기화)", &cg_manageCalls,
       "cg_manageCalls", &cg_manageCallDetails, "cg_manageCallDetails", "btn_manageCallSave", "btn_manageCallRemove"},
  };
  // Each pass makes a caption panel with the plan list above its detail lines and the two buttons
  // at the bottom. The three panels share the page's width evenly.
  for (const TPlanPanel& p : panels) {
    QWidget* panel = func_NewCaptionPanel(pg_fees, p.name, QString::fromUtf8(p.caption));
    *p.list = func_NewColumnGrid(panel, p.listName, 26);
    *p.details = func_NewColumnGrid(panel, p.detailsName, 26);
    panel->layout()->addWidget(*p.list);
    panel->layout()->addWidget(*p.details);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    // The buttons are not kept in members. Their object names are the only link, through which the
    // constructor hands them to the plan tables.
    buttons->addWidget(func_NewButton(panel, p.saveName, QStringLiteral("입 력"), 30));
    buttons->addWidget(func_NewButton(panel, p.removeName, QStringLiteral("삭 제"), 30));
    // The cast is unchecked and relies on func_NewCaptionPanel giving the panel a QVBoxLayout. A
    // panel with another layout type must not be used here.
    static_cast<QVBoxLayout*>(panel->layout())->addLayout(buttons);
    page->addWidget(panel, 1);
  }
  proc_SetGridColumns(cg_manageAccs, {{"no", "번호", 0},
                                      {"name", "명칭(참고용으로 사용)", 215},
                                      {"maxCall", "일최대콜", 0},
                                      {"viewDetails", "세부내용", 0}});
  proc_SetGridColumns(cg_manageAccDetails, {{"checkbox", "삭제", 35, taCenter},
                                            {"no", "번호", 0},
                                            {"toCall", "콜 수", 60, taRightJustify},
                                            {"fee", "금 액", 95, taRightJustify}});
  proc_SetGridColumns(cg_distances, {{"checkbox", "선택", 0},
                                     {"no", "번호", 0},
                                     {"name", "명칭(참고용으로 사용)", 190},
                                     {"maxDistance", "제한(Km)", 75, taRightJustify},
                                     {"viewDetails", "상세내용", 0}});
  proc_SetGridColumns(cg_distanceDetails, {{"checkbox", "삭제", 35, taCenter},
                                           {"no", "번호", 0},
                                           {"toDistance", "기본거리(Km)", 90, taRightJustify},
                                           {"perDistance", "초과(m)", 70, taRightJustify},
                                           {"fee", "할증금액", 65, taRightJustify}});
  proc_SetGridColumns(cg_manageCalls, {{"no", "번호", 0},
                                       {"name", "명칭(참고용으로 사용)", 215},
                                       {"maxCall", "일최대콜수", 0},
                                       {"viewDetails", "상세내용", 0}});
  proc_SetGridColumns(cg_manageCallDetails, {{"checkbox", "삭제", 35, taCenter},
                                             {"no", "번호", 0},
                                             {"toCall", "콜 수", 60, taRightJustify},
                                             {"fee", "금 액", 95, taRightJustify}});

  proc_SetEditableColumns(cg_manageAccs, {"name"});
  proc_SetEditableColumns(cg_manageAccDetails, {"toCall", "fee"}, {"toCall", "fee"});
  proc_SetEditableColumns(cg_distances, {"name", "maxDistance"});
  proc_SetEditableColumns(cg_distanceDetails, {"toDistance", "perDistance", "fee"});
  proc_SetEditableColumns(cg_manageCalls, {"name"});
  proc_SetEditableColumns(cg_manageCallDetails, {"toCall", "fee"}, {"toCall", "fee"});
  // The manage lines are removed with Ctrl+Delete as well as by their box.
  for (ColumnGrid* lines : {cg_manageAccDetails, cg_manageCallDetails}) lines->setUserRowDelete(true);

  QWidget* amounts = func_NewCaptionPanel(pg_fees, "pnl_amounts", QStringLiteral("기본 배달 요금"));
  cg_amounts = func_NewColumnGrid(amounts, "cg_amounts", 26);
  // countFee and countFeeUnit have width 0 but are not idle: writeAmount fills them and
  // proc_SaveCompanyAmountsEdit reads them back, so a save returns their values to the server.
  proc_SetGridColumns(cg_amounts, {{"checkbox", "삭제", 40, taCenter},
                                   {"no", "번호", 0},
                                   {"toAmount", "상품금액", 135, taRightJustify},
                                   {"fee", "대행료", 100, taRightJustify},
                                   {"countFee", "홍보비", 0, taRightJustify},
                                   {"countFeeUnit", "정률제", 0, taCenter}});
  proc_SetEditableColumns(cg_amounts, {"toAmount", "fee", "countFee"}, {"toAmount", "fee", "countFee"});
  // Enter walks the fee lines; past the last cell it appends one with an unticked box.
  cg_amounts->setEnterWalk(true);
  connect(cg_amounts, &ColumnGrid::autoAddRow, this,
          [this](int row) { proc_AddUntickedBox(cg_amounts, amountCols_.checkbox, row); });
  btn_amountsSave = func_NewButton(amounts, "btn_amountsSave", QStringLiteral("입 력"), 30);
  amounts->layout()->addWidget(cg_amounts);
  auto* amountButtons = new QHBoxLayout;
  amountButtons->addStretch(1);
  amountButtons->addWidget(btn_amountsSave);
  static_cast<QVBoxLayout*>(amounts->layout())->addLayout(amountButtons);
  page->addWidget(amounts, 1);
}

// --- creation and show ----------------------------------------------------------

void TCompanySettingF::proc_Init() {
  // All ten grids are emptied first, because the steps below add boxes and defaults to the cleared
  // rows.
  for (ColumnGrid* g : {cg_amounts, cg_distances, cg_distanceDetails, cg_manageAccs, cg_manageAccDetails,
                        cg_manageCalls, cg_manageCallDetails, cg_jusoCompanyRegions, cg_jusoCompanies, cg_jusoGroups})
    proc_ClearColumnGrid(g);
  proc_AddUntickedBox(cg_amounts, amountCols_.checkbox, cg_amounts->firstDataRow());
  // The tag is the grid's save flag: 1 while a fee save is out, 0 otherwise.
  cg_amounts->setTag(0);
  // Each plan table resets its own grids and then its combo box, so no choices are left from
  // before.
  for (const auto& plans : m_plans) {
    plans->proc_Init();
    plans->proc_SetCombo();
  }
  proc_InitSettingsPage();
  proc_InitShopSettingPage();
  proc_InitAddressPage();
}

// Looks up the column indexes by name once the grids have their columns. It has to run before
// proc_Init and before any fill, since cells are addressed through these maps.
void TCompanySettingF::proc_SetGridUI() {
  try {
    // The bindings share one try block, so an exception in one of them is logged and skips those
    // after it.
    proc_BindColumnIndex(*cg_amounts, amountCols_, amountFields);
    proc_BindColumnIndex(*cg_distances, distanceCols_, distanceFields);
    proc_BindColumnIndex(*cg_distanceDetails, distanceDetailCols_, distanceDetailFields);
    proc_BindColumnIndex(*cg_manageAccs, manageAccCols_, manageFields);
    proc_BindColumnIndex(*cg_manageAccDetails, manageAccDetailCols_, manageDetailFields);
    proc_BindColumnIndex(*cg_manageCalls, manageCallCols_, manageFields);
    proc_BindColumnIndex(*cg_manageCallDetails, manageCallDetailCols_, manageDetailFields);
    proc_BindJusoCompanyRegionCols(*cg_jusoCompanyRegions, jusoCompanyRegionCols_);
    proc_BindJusoCompanyCols(*cg_jusoCompanies, jusoCompanyCols_);
    proc_BindColumnIndex(*cg_jusoGroups, jusoGroupCols_, jusoGroupFields);
  } catch (const std::exception& e) {
    proc_WriteLog(QString::fromLatin1(formName), QStringLiteral("proc_SetGridUI"), QString::fromUtf8(e.what()));
  }
}

void TCompanySettingF::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // A spontaneous event comes from the window system, for instance when a minimised window is
  // restored. Skipping it keeps such a show from loading everything again over unsaved edits.
  if (!event->spontaneous()) FormShow();
}

// Starts a fresh round for the company in edt_companyNo: old answers are dropped, the flags
// cleared, visibility applied and then all loads sent.
void TCompanySettingF::FormShow() {
  proc_ResetTurns();
  // Until the settings answer arrives, proc_PageShown keeps the save button off the settings tab,
  // so defaults cannot be saved as if they were the company's values.
  m_settingsIn = false;
  cg_amounts->setTag(0);
  try {
    proc_ApplyVisibility();
    if (func_CompanyNo() <= 0) {
      // This runs inside the show event, so the message and the close are put off to the event
      // loop, when the show is finished. No load is started for a missing company.
      QTimer::singleShot(0, this, [this] {
        func_ShowMessageDialog(settingTitle, 3, QStringLiteral("업체정보가 없습니다."));
        reject();
      });
      return;
    }
    // Calls each entry's member function with the entry itself, which tells proc_Load the turn,
    // routine name and title to use.
    for (const TLoad& load : loads) (this->*load.start)(load);
    pnl_company->setVisible(!loginHasChild4());
    // currentChanged does not fire when the tab stays the same, so the button panels are set once
    // by hand for the tab in front.
    proc_PageShown(pgr_companySetting->currentIndex());
  } catch (const std::exception& e) {
    proc_WriteLog(QString::fromLatin1(formName), QStringLiteral("FormShow"), QString::fromUtf8(e.what()));
    proc_CloseLater();
  }
}

// Two companies decide here: the login's kind opens the head office settings and the minimum
// deposit, while the kind of the company shown opens the panel for "Q" only.
void TCompanySettingF::proc_ApplyVisibility() {
  const bool loginHead = headOffice(loginStaff->company.kindCode.trimmed().toUpper());
  pnl_quaterSetting->setVisible(loginHead);
  proc_SetReadOnlyGrey(edt_minDepositPrice, !loginHead);
  // Read from the hidden edit, so the opener must have written the kind before showing the window.
  pnl_quaterOnlySetting->setVisible(edt_companyKindCode->text() == QLatin1String("Q"));
  if (loginHasChild4()) {
    pnl_company->hide();
    pnl_jusoCopy->hide();
  }
}

// Keeps the shared buttons to the tabs they serve: the save button on tab 2, and on tab 0 once the
// settings are in; the address copy on tab 3. The fees tab has buttons of its own, so both panels
// are hidden there.
void TCompanySettingF::proc_PageShown(int page) {
  pnl_button->setVisible(page == 2 || (page == 0 && m_settingsIn));
  pnl_jusoCopy->setVisible(page == 3 && !loginHasChild4());
}

// Read from the edit on each call, so it follows what the opener wrote. Callers treat 0 as no
// company.
qint32 TCompanySettingF::func_CompanyNo() const { return func_TextToInt(edt_companyNo->text()); }

void TCompanySettingF::proc_CloseLater() {
  // The turns are reset at once and the close follows from the event loop, so an answer arriving
  // in between no longer counts.
  proc_ResetTurns();
  QTimer::singleShot(0, this, [this] { reject(); });
}

// Serves tabs 0 and 2, the two that share this button. On another tab it does nothing.
void TCompanySettingF::btn_saveClick() {
  try {
    if (func_CompanyNo() <= 0) return;
    const int page = pgr_companySetting->currentIndex();
    // Saving while the page's load is out would send values that the answer is about to replace. A
    // page without an entry in m_pageShows has no load to wait for.
    if (const auto shown = m_pageShows.find(page); shown != m_pageShows.end() && shown->second.out())
      return;  // its load is still out
    if (page == 0) proc_SaveCompanySettingEdit();
    if (page == 2) proc_SaveCompanyShopSettingEdit();
  } catch (const std::exception& e) {
    proc_WriteLog(QString::fromLatin1(formName), QStringLiteral("btn_saveClick"), QString::fromUtf8(e.what()));
  }
}

// --- busy indicator ---------------------------------------------------------------

void TCompanySettingF::proc_Busy(bool on) {
  // Counts the requests that are out. Two overlapping ones give 1, 2, 1, 0: the bar starts at the
  // first 1 and stops at 0. The floor of 0 matters, since a count of -1 would turn the next start
  // into 0 and the bar would not appear.
  m_busyCount = std::max(0, m_busyCount + (on ? 1 : -1));
  if (on && m_busyCount == 1) {
    FTimeOut = 0;
    tm_progress->start();
    proc_SetProgressBusy(spb_progress, nullptr, true);
  }
  if (!on && m_busyCount == 0) proc_SetProgressBusy(spb_progress, tm_progress, false);
}

// Drops the loads, the point search and the saves together. It is called at the start of a show
// and before the window closes on a failure.
void TCompanySettingF::proc_ResetTurns() {
  for (TRequestTurn& turn : m_loadTurns) turn.reset();
  m_pointsTurn.reset();
  m_saveTurn.reset();
}

void TCompanySettingF::tm_progressTimer() { proc_ProgressTick(FTimeOut, spb_progress, tm_progress); }

// --- loads ------------------------------------------------------------------------

template <class Response, class Work, class Fill>
void TCompanySettingF::proc_Load(const TLoad& load, Work work, Fill fill) {
  const TLoad* entry = &load;  // an element of the static table
  // The position in loads picks the turn, so loads[6] uses m_loadTurns[6]. The subtraction is
  // valid only for a reference into that array; passing a copy of an entry would give a
  // meaningless index.
  proc_SendGuarded<Response>(this, m_loadTurns[std::size_t(entry - loads)], formName, load.routine, std::move(work),
                             [this, entry, fill](Response response) mutable {
                               // A result that is not OK goes to proc_LoadFailed and fill is not
                               // called, so the fill functions can take the body as a good answer.
                               if (!ServiceFrame::func_IsOk(response.header))
                                 return proc_LoadFailed(*entry, response.header);
                               fill(response);
                             });
}

// A failure on the address page, page 3, shows an alert and leaves the window usable. On pages 0
// to 2 it ends the window, as their settings could not be shown properly.
void TCompanySettingF::proc_LoadFailed(const TLoad& load, const THeader& header) {
  const QString title = QString::fromUtf8(load.title);
  if (load.page > 2) return proc_ShowAlert(errAlert, title, func_ResultText(header));
  proc_ResetTurns();  // the answers still out change nothing now
  func_ShowMessageDialog(title, 1, func_ResultText(header));
  reject();
}

void TCompanySettingF::proc_GetCompanySettingInfo(const TLoad& load) {
  // Hidden while this load is out; proc_PageShown brings it back according to the tab in front
  // when the answer is in.
  pnl_button->hide();
  TCompanySettingInfoRequest request;
  request.header.serviceCode = QStringLiteral("COMPANY_SETTING_INFO_REQUEST");
  request.body.companyNo = func_CompanyNo();
  proc_Load<TCompanySettingInfoResponse>(
      load,
      [request](TCompanySettingInfoResponse& r) { CompanySettingService::proc_GetRestCompanySettingInfo(request, r); },
      [this](TCompanySettingInfoResponse& r) {
        proc_SetUICompanySetting(r.body);
        // Set after the page has been filled and before proc_PageShown, which reads the flag to
        // decide whether tab 0 gets its save button.
        m_settingsIn = true;
        proc_PageShown(pgr_companySetting->currentIndex());
        CompanySettingService::proc_SaveDbCompanySetting(r.body);
      });
}

// Fills tab 2. Unlike the settings load it sets no flag, so btn_saveClick relies on the page's
// turn to hold back a save until this answer is in.
void TCompanySettingF::proc_GetCompanyShopSettingInfo(const TLoad& load) {
  TCompanyShopSettingInfoRequest request;
  request.header.serviceCode = QStringLiteral("COMPANY_SHOP_SETTING_INFO_REQUEST");
  request.body.companyNo = func_CompanyNo();
  proc_Load<TCompanyShopSettingInfoResponse>(
      load,
      [request](TCompanyShopSettingInfoResponse& r) {
        CompanySettingService::proc_GetRestCompanyShopSettingInfo(request, r);
      },
      [this](TCompanyShopSettingInfoResponse& r) { proc_SetUICompanyShopSetting(r.body); });
}

// These three pick their table by its position in m_plans, which differs from the order of the
// plan entries in loads.
void TCompanySettingF::proc_GetCompanyManageAccsInfo(const TLoad& load) { proc_LoadPlans(load, *m_plans[0]); }
void TCompanySettingF::proc_GetCompanyDistancesInfo(const TLoad& load) { proc_LoadPlans(load, *m_plans[1]); }
void TCompanySettingF::proc_GetCompanyManageCallsInfo(const TLoad& load) { proc_LoadPlans(load, *m_plans[2]); }

void TCompanySettingF::proc_LoadPlans(const TLoad& load, CompanySettingPlans::TPlanTable& table) {
  // Tells the table that a load begins before the request goes out, so it can prepare ahead of the
  // answer.
  table.proc_LoadStarts();
  // The family supplies the actual request, so one routine serves all three kinds of plan. The
  // pointers stay valid because the tables are held by m_plans for the life of the window.
  const CompanySettingPlans::TPlanFamily* family = &table.family();
  // Read into a local here, so the request lambda carries a plain number and does not touch the
  // widgets.
  const qint32 companyNo = func_CompanyNo();
  CompanySettingPlans::TPlanTable* target = &table;
  proc_Load<CompanySettingPlans::TPlanAnswer>(
      load, [family, companyNo](CompanySettingPlans::TPlanAnswer& a) { family->load(companyNo, a); },
      [target](CompanySettingPlans::TPlanAnswer& a) { target->proc_SetUIList(a.plans); });
}

void TCompanySettingF::proc_ReloadPlans(CompanySettingPlans::TPlanTable& table) {
  // Maps a table back to its entry in loads: 2 for accumulated, 3 for per-call and 4 for distance
  // plans. Reordering loads without changing these numbers would send the reload on another plan's
  // turn and title.
  const int index = table.list() == cg_manageAccs ? 2 : table.list() == cg_manageCalls ? 3 : 4;
  proc_LoadPlans(loads[index], table);
}

void TCompanySettingF::proc_GetCompanyAmountsInfo(const TLoad& load) {
  TCompanyAmountsInfoRequest request;
  request.header.serviceCode = QStringLiteral("COMPANY_AMOUNTS_INFO_REQUEST");
  request.body.companyNo = func_CompanyNo();
  proc_Load<TCompanyAmountsInfoResponse>(
      load,
      [request](TCompanyAmountsInfoResponse& r) { CompanySettingService::proc_GetRestCompanyAmountsInfo(request, r); },
      [this](TCompanyAmountsInfoResponse& r) { proc_SetUICompanyAmounts(r.body.amounts); });
}

// Reloads the region list without a caller having to know the table. Index 6 must stay the regions
// entry of loads.
void TCompanySettingF::proc_GetJusoCompanyRegionsInfo() { proc_GetJusoCompanyRegionsInfo(loads[6]); }

void TCompanySettingF::proc_GetJusoCompanyRegionsInfo(const TLoad& load) {
  TJusoCompanyRegionsInfoRequest request;
  request.body.companyNo = func_CompanyNo();
  proc_Load<TJusoCompanyRegionsInfoResponse>(
      load,
      [request](TJusoCompanyRegionsInfoResponse& r) { JusoService::proc_GetRestJusoCompanyRegionsInfo(request, r); },
      [this](TJusoCompanyRegionsInfoResponse& r) { proc_SetUIJusoCompanyRegionsInfo(r.body.regions); });
}

void TCompanySettingF::proc_GetJusoGroupsInfo(const TLoad& load) {
  // The request is sent as constructed, with no company number, unlike the other loads in this
  // window.
  TJusoGroupsInfoRequest request;
  proc_Load<TJusoGroupsInfoResponse>(
      load, [request](TJusoGroupsInfoResponse& r) { JusoService::proc_GetRestJusoGroupsInfo(request, r); },
      [this](TJusoGroupsInfoResponse& r) { proc_SetUIJusoGroupsInfo(r.body.groups); });
}

// --- basic delivery fees -------------------------------------------------------------

namespace {
// Writes one fee line. For unit "P" countFee is stored as a fraction and shown as a percentage:
// 0.25 appears as 25. For other units it is shown as a money amount.
void writeAmount(ColumnGrid* grid, const TAmountCols& c, int row, const TAmountDto& a) {
  const bool rate = a.countFeeUnit == QLatin1String("P");
  proc_SetCell(grid, c.no, row, QString::number(a.no));
  proc_SetCell(grid, c.toAmount, row, func_FloatToMoneyText(a.toAmount));
  proc_SetCell(grid, c.fee, row, func_FloatToMoneyText(a.fee));
  // The box stands for the unit: ticked means a rate. The save reads it back as "P" or "F", so it
  // must be set together with the countFee cell.
  if (c.countFeeUnit >= 0) grid->addCheckBox(c.countFeeUnit, row, rate);
  proc_SetCell(grid, c.countFee, row, rate ? func_FloatToText(a.countFee * 100) : func_FloatToMoneyText(a.countFee));
}
}  // namespace

void TCompanySettingF::proc_SetUICompanyAmounts(const TAmounts& amounts) {
  proc_FillGridRowsLogged(*cg_amounts, amountCols_, amounts, "proc_SetUICompanyAmounts", writeAmount);
  // With no fee lines the grid still offers its first row, so that row gets a box like any line
  // the user adds.
  if (amounts.isEmpty()) proc_AddUntickedBox(cg_amounts, amountCols_.checkbox, cg_amounts->firstDataRow());
}

void TCompanySettingF::btn_amountsSaveClick() { proc_SaveCompanyAmountsEdit(); }

// Checks the whole fee table, sends it as one list and refills the grid from the answer. An empty
// list is sent as well, which is what ticking every line produces.
void TCompanySettingF::proc_SaveCompanyAmountsEdit() {
  const QString title = QStringLiteral("기본 배달 요금");
  ColumnGrid& grid = *cg_amounts;
  if (grid.tag() == 1) return;  // a save is still out
  try {
    const TAmountCols& c = amountCols_;
    grid.finishEditing();  // what is checked is what is shown
    TCompanyAmountsEditRequest request;
    request.header.serviceCode = QStringLiteral("COMPANY_AMOUNTS_EDIT_REQUEST");
    request.body.companyNo = func_CompanyNo();
    // Holds the amounts accepted so far, to find duplicates while the rows are walked.
    QList<long double> seen;
    for (int row = grid.firstDataRow(); row < grid.footerStart(); ++row) {
      // A line ticked for removal is simply left out of the list; no separate remove request is
      // made. Its amount is not checked either, so it cannot clash with a line that replaces it.
      if (c.checkbox >= 0 && grid.checkBoxState(c.checkbox, row)) continue;
      const long double amount = func_TextToFloat(func_Cell(grid, c.toAmount, row), 10);
      // A line with amount 0 is skipped, which also leaves a 0 amount out of the duplicate check.
      if (amount == 0) continue;
      // Each amount may occur once. With 10,000, 20,000 and 10,000 the third line stops the save
      // with an alert, and nothing is sent. The grid's tag is still 0 here, so the user can
      // correct the line and try again.
      if (seen.contains(amount)) return proc_ShowAlert(Alert, title, QStringLiteral("상품금액에 중복된 금액이 있습니다."));
      seen << amount;
      TAmountDto a;
      a.no = func_TextToInt(func_Cell(grid, c.no, row));
      a.toAmount = static_cast<double>(amount);
      a.fee = static_cast<double>(func_TextToFloat(func_Cell(grid, c.fee, row), 10));
      const bool rate = c.countFeeUnit >= 0 && grid.checkBoxState(c.countFeeUnit, row);
      a.countFeeUnit = rate ? QStringLiteral("P") : QStringLiteral("F");
      const long double countFee = func_TextToFloat(func_Cell(grid, c.countFee, row), 10);
      // Reverses writeAmount: a rate typed as 25 is sent as 0.25, while a fixed amount is sent as
      // typed.
      a.countFee = static_cast<double>(rate ? countFee / 100 : countFee);
      request.body.amounts << a;
    }
    // Set only when the checks have passed and the request is about to go, so no early return
    // above can leave the grid locked.
    grid.setTag(1);
    proc_SendGuarded<TCompanyAmountsEditResponse>(
        this, m_saveTurn, formName, "proc_SaveCompanyAmountsEdit",
        [request](TCompanyAmountsEditResponse& r) { CompanySettingService::proc_GetRestCompanyAmountsEdit(request, r); },
        [this, title](TCompanyAmountsEditResponse response) {
          // Cleared before the result is looked at, so a refused save can be tried again with the
          // lines still on screen.
          cg_amounts->setTag(0);
          if (!ServiceFrame::func_IsOk(response.header))
            return proc_ShowAlert(errAlert, title, func_ResultText(response.header));
          // Refilling from the answer replaces the typed lines with the server's, including their
          // numbers, and drops the ticked ones that were not sent.
          proc_SetUICompanyAmounts(response.body.amounts);
        });
  } catch (const std::exception& e) {
    proc_WriteLog(QString::fromLatin1(formName), QStringLiteral("proc_SaveCompanyAmountsEdit"),
                  QString::fromUtf8(e.what()));
  }
}
