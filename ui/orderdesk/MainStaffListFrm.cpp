#include "ui/orderdesk/MainStaffListFrm.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QProgressBar>
#include <QShowEvent>
#include <QTimer>
#include <QVBoxLayout>

#include "core/CommonUtils.h"
#include "core/LogUtils.h"
#include "core/StaffLabels.h"
#include "dto/OrderDto.h"
#include "dto/StaffDto.h"
#include "localdb/DataUtils.h"
#include "localdb/LocalSetting.h"
#include "localdb/MemTable.h"
#include "net/ApiUtils.h"
#include "net/Session.h"
#include "services/CompanyService.h"
#include "services/OrderService.h"
#include "services/ServiceWorker.h"
#include "services/StaffService.h"
#include "ui/common/CompanyFills.h"
#include "ui/common/CustomGridUtils.h"
#include "ui/common/GridImages.h"
#include "ui/common/GridLayoutMenu.h"
#include "ui/common/MapControlPort.h"
#include "ui/orderdesk/CellKinds.h"
#include "ui/orderdesk/MainOrderListFrm.h"
#include "ui/orderdesk/MainStaffOrderListFrm.h"
#include "ui/orderdesk/OrderGridLook.h"
#include "ui/orderdesk/OrderRights.h"
#include "widgets/AlertWindow.h"
#include "widgets/ColumnGrid.h"
#include "widgets/ColumnGridHtml.h"
#include "widgets/FormUtils.h"
#include "widgets/GridUtils.h"
#include "widgets/SearchEdit.h"

using CacheWriter::TWhere;
using LocalSetting::TStaffListOption;

namespace {

const QString staffTable = QStringLiteral("t_staff");
const QString otherCompanyMark = QStringLiteral("<IMG src=\"idx:93\"><font size=\"1\">.</font>");
const QColor notConnectedGrey(239, 239, 239);
const QColor restingMint(161, 222, 207);
const QColor yellow(255, 255, 0);

void report(const char* routine, const std::exception& e) {
  proc_WriteLog(QString::fromLatin1(TMainStaffListF::formName), QString::fromLatin1(routine),
                QString::fromUtf8(e.what()));
}

QCheckBox* newCheckBox(QWidget* parent, const char* name, const QString& text, const QString& hint = QString()) {
  auto* box = new QCheckBox(text, parent);
  box->setObjectName(QString::fromLatin1(name));
  if (!hint.isEmpty()) box->setToolTip(hint);
  return box;
}

bool& optionField(TLocalSettingDto& s, TStaffListOption option) {
  switch (option) {
    case TStaffListOption::ViewConnectedStaff: return s.viewMainConnectedStaffYn;
    case TStaffListOption::ViewStaffListFixed: return s.viewMainStaffListFixedYn;
    case TStaffListOption::ViewShareStaff: return s.viewMainShareStaffYn;
    case TStaffListOption::ViewOrderAssignShareStaff: return s.viewMainOrderAssignShareStaffYn;
  }
  return s.viewMainConnectedStaffYn;
}

// ---------------------------------------------------------------------------
// One rider row from the current record of a t_staff query.

using C = TStaffSearchCols;

using TKind = TCellKind;

const TSimpleCell<C> simpleCells[] = {
    {&C::no, "no", TKind::Integer},
    {&C::companyNo, "company_no", TKind::Integer},
    {&C::companyName, "company_name", TKind::Text},
    {&C::quarterNo, "quarter_no", TKind::Integer},
    {&C::quarterName, "quarter_name", TKind::Text},
    {&C::branchNo, "branch_no", TKind::Integer},
    {&C::branchName, "branch_name", TKind::Text},
    {&C::id, "id", TKind::Text},
    {&C::bossName, "boss_name", TKind::Text},
    {&C::businessName, "business_name", TKind::Text},
    {&C::telNo, "tel_no", TKind::Text},
    {&C::cellNo, "cell_no", TKind::Text},
    {&C::statusCode, "status_code", TKind::Text},
    {&C::restYn, "rest_yn", TKind::YesNo},
    {&C::connectedYn, "connected_yn", TKind::YesNo},
    {&C::lng, "lng", TKind::Decimal},
    {&C::lat, "lat", TKind::Decimal},
    {&C::roles, "roles", TKind::Text},
    {&C::groupNo, "group_no", TKind::Integer},
    {&C::groupName, "group_name", TKind::Text},
    {&C::groupExposeDelaySeconds, "group_expose_delay_seconds", TKind::Integer},
    {&C::orderGroupNo, "order_group_no", TKind::Integer},
    {&C::orderGroupName, "order_group_name", TKind::Text},
    {&C::contractDate, "contract_date", TKind::Text},
    {&C::manageFeeDates, "manage_fee_dates", TKind::Integers},
    {&C::minExposeShopDistance, "min_expose_shop_distance", TKind::Integer},
    {&C::maxDeliverAssign, "max_deliver_assign", TKind::Integer},
    {&C::minDepositPrice, "min_deposit_price", TKind::Decimal},
    {&C::manageDayFee, "manage_day_fee", TKind::Decimal},
    {&C::manageBaseFee, "manage_base_fee", TKind::Decimal},
    {&C::orderDeliverCompanyFee, "order_deliver_company_fee", TKind::Decimal},
    {&C::orderDeliverCompanyTax, "order_deliver_company_tax", TKind::Decimal},
    {&C::totalPrice, "total_price", TKind::Decimal},
    {&C::readyManagePrice, "ready_manage_price", TKind::Decimal},
    {&C::processCount, "process_count", TKind::Integer},
    {&C::dayCompleteCount, "day_complete_count", TKind::Integer},
    {&C::lastAcceptDt, "last_accept_dt", TKind::Text},
    {&C::lastCompleteDt, "last_complete_dt", TKind::Text},
    {&C::lastConnectedDt, "last_connected_dt", TKind::Text},
};

class TStaffRowWriter {
 public:
  TStaffRowWriter(const MemTable& table, const C& cols, qint32 companyNo, bool upperLevel)
      : table_(table), cols_(cols), companyNo_(companyNo), upperLevel_(upperLevel) {}

  void write(ColumnGrid& grid, int row) const {
    auto put = [&](int col, const QString& text) {
      if (col >= 0) grid.setCells(col, row, text);
    };
    auto text = [&](const char* column) { return table_.asString(QString::fromLatin1(column)); };
    for (const TSimpleCell<C>& cell : simpleCells) {
      const int col = cols_.*(cell.member);
      if (col < 0) continue;
      put(col, func_CellText(cell.kind, table_.value(QString::fromLatin1(cell.column))));
    }
    if (cols_.checkbox >= 0) grid.addCheckBox(cols_.checkbox, row, false);
    if (cols_.name >= 0) {
      QString name = text("name");
      if (!upperLevel_ && table_.asInteger(QStringLiteral("company_no")) != companyNo_)
        name = otherCompanyMark + name.toHtmlEscaped();
      else
        name = func_CellPlainText(name);
      put(cols_.name, name);
    }
    if (cols_.viewRoles >= 0) {
      QString labels;
      put(cols_.viewRoles, func_GetRoleNames(func_TextToArgOfString(text("roles")), labels));
    }
    if (cols_.waitingTime >= 0)
      put(cols_.waitingTime, QString::number(StaffService::func_GetStaffIdleMinutes(
                                 qint32(table_.asInteger(QStringLiteral("process_count"))), text("last_accept_dt"),
                                 text("last_complete_dt"))));
  }

 private:
  const MemTable& table_;
  const C& cols_;
  qint32 companyNo_;
  bool upperLevel_;
};

}  // namespace

// ---------------------------------------------------------------------------
// Query, request and map text

TWhere func_MainStaffListWhere(const TStaffListFilter& f) {
  const QString companyNo = QStringLiteral("company_no");
  TWhere where;
  where.greater(QStringLiteral("no"), 0).equals(QStringLiteral("status_code"), QStringLiteral("Y"));
  if (f.staffNo > 0) where.equals(QStringLiteral("no"), f.staffNo);
  where.commaItem(QStringLiteral("roles"), QStringLiteral("D"));
  if (f.connectedOnly) where.equals(QStringLiteral("connected_yn"), QStringLiteral("Y"));

  const bool own = f.chosenCompanyNo == f.companyNo;
  if (f.upperLevel) {
    where.in(companyNo, f.selection);
    if (f.chosenCompanyNo != 0) where.equals(companyNo, f.chosenCompanyNo);
  } else if (f.viewOrderAssignShare && own) {
    where.anyOf({TWhere().equals(companyNo, f.companyNo), TWhere().in(QStringLiteral("no"), f.carryingRiders)});
  } else if (f.viewShare && own) {
    TWhere partners;
    partners.in(companyNo, f.sharePartners)
        .in(companyNo, f.mutualPartners)
        .anyOf({TWhere().in(companyNo, f.visiblePartners), TWhere().in(QStringLiteral("no"), f.carryingRiders)});
    where.anyOf({TWhere().equals(companyNo, f.companyNo), partners});
  } else {
    where.equals(companyNo, f.chosenCompanyNo);
  }
  return where;
}

TStaffSearchRequest func_MainStaffSearchRequest(const QString& kindCode, qint32 loginCompanyNo, qint32 chosenCompanyNo) {
  TStaffSearchRequest request;
  request.header.serviceCode = QStringLiteral("STAFF_SEARCH_REQUEST");
  TStaffSearchParams& p = request.body;
  p.page = 0;
  p.size = 999;
  p.statusCodes = {QStringLiteral("Y")};
  p.roles = {QStringLiteral("D")};
  if (func_UpperLevelKind(kindCode)) {
    p.companyNo = chosenCompanyNo;
    p.shareYn = false;
  } else if (chosenCompanyNo != 0) {
    p.companyNo = chosenCompanyNo;
    p.shareYn = chosenCompanyNo != loginCompanyNo;
  } else {
    p.companyNo = loginCompanyNo;
    p.shareYn = false;
  }
  return request;
}

TWhere func_MainStaffDeleteScope(const QString& kindCode, qint32 loginCompanyNo, qint32 chosenCompanyNo,
                                 qint32 requestCompanyNo) {
  TWhere where;
  where.greater(QStringLiteral("no"), 0);
  if (kindCode == u"Q" && chosenCompanyNo == 0)
    where.equals(QStringLiteral("quarter_no"), loginCompanyNo);
  else
    where.equals(QStringLiteral("company_no"), requestCompanyNo);
  return where;
}

QString func_RiderAssignedJson(const TRiderOnMap& rider, const QList<TOrderSummaryDto>& orders) {
  using namespace ApiUtils;
  const JsonObject object = JsonObject::create();
  if (!orders.isEmpty()) {
    jAddInteger(object, "staffNo", rider.staffNo);
    jAddString(object, "name", rider.name);
    jAddFloat(object, "lng", rider.lng);
    jAddFloat(object, "lat", rider.lat);
    jAddInteger(object, "companyNo", rider.companyNo);
    JsonArray deliveries = JsonArray::create();
    for (const TOrderSummaryDto& o : orders) {
      JsonObject d = JsonObject::create();
      jAddString(d, "pickupName", o.pickupName);
      jAddFloat(d, "pickupLng", o.pickupLng);
      jAddFloat(d, "pickupLat", o.pickupLat);
      jAddString(d, "pickupAddress", o.pickupAddress);
      jAddString(d, "pickupAddressBunji", o.pickupAddressBunji);
      jAddString(d, "pickupAddressDetail", o.pickupAddressDetail);
      jAddString(d, "pickupAddressStreet", o.pickupAddressStreet);
      jAddString(d, "pickupAddressBuilding", o.pickupAddressBuilding);
      jAddString(d, "deliveryName", o.deliveryName);
      jAddFloat(d, "deliveryLng", o.deliveryLng);
      jAddFloat(d, "deliveryLat", o.deliveryLat);
      jAddString(d, "processStatusCode", o.processStatusCode);
      jAddInteger(d, "companyNo", o.companyNo);
      deliveries.append(std::move(d));
    }
    jAddArray(object, "deliveryInfos", std::move(deliveries));
  }
  return object.toJsonText();
}

// ---------------------------------------------------------------------------
// Window

TMainStaffListF::TMainStaffListF(QWidget* owner) : QWidget(owner) {
  setObjectName(QString::fromLatin1(formName));
  setWindowTitle(QStringLiteral("메인 직원 목록"));
  buildControls();
  // FormCreate
  setTag(panelCode);
  proc_SetUIGrid();
}

void TMainStaffListF::buildControls() {
  AdvPanel2 = new QWidget(this);
  AdvPanel2->setObjectName(QStringLiteral("AdvPanel2"));
  auto* options = new QVBoxLayout(AdvPanel2);
  options->setContentsMargins(4, 4, 4, 4);
  options->setSpacing(2);
  cb_viewConnectedStaff = newCheckBox(AdvPanel2, "cb_viewConnectedStaff", QStringLiteral("접속한 기사만 보기"));
  cb_viewShareStaff = newCheckBox(AdvPanel2, "cb_viewShareStaff", QStringLiteral("공유기사보기"));
  cb_staffListFixed = newCheckBox(AdvPanel2, "cb_staffListFixed", QStringLiteral("기사 순서 고정"));
  cb_viewOrderAssignShareStaff = newCheckBox(AdvPanel2, "cb_viewOrderAssignShareStaff",
                                             QStringLiteral("자사콜 배차 기사만 보기"), QStringLiteral("공유기사만 적용"));
  auto* first = new QHBoxLayout;
  first->addWidget(cb_viewConnectedStaff);
  first->addWidget(cb_staffListFixed);
  first->addStretch(1);
  auto* second = new QHBoxLayout;
  second->addWidget(cb_viewShareStaff);
  second->addWidget(cb_viewOrderAssignShareStaff);
  second->addStretch(1);
  se_companies = new SearchEdit(AdvPanel2);
  se_companies->setObjectName(QStringLiteral("se_companies"));
  se_companies->setEmptyText(QStringLiteral("업체 검색"));
  se_companies->installEventFilter(this);
  options->addLayout(first);
  options->addLayout(second);
  options->addWidget(se_companies);

  // Busy while the company's riders are asked for.
  spb_progress = new QProgressBar(this);
  spb_progress->setObjectName(QStringLiteral("spb_progress"));
  spb_progress->setTextVisible(false);
  spb_progress->setFixedHeight(6);
  spb_progress->hide();
  tm_progress = new QTimer(this);
  tm_progress->setObjectName(QStringLiteral("tm_progress"));
  tm_progress->setInterval(500);
  connect(tm_progress, &QTimer::timeout, this, [this] { proc_ProgressTick(FTimeOut, spb_progress, tm_progress, 30); });

  lb_Toast = new QLabel(this);
  lb_Toast->setObjectName(QStringLiteral("lb_Toast"));
  lb_Toast->hide();

  cg_staffList = new ColumnGrid(this);
  cg_staffList->setObjectName(QStringLiteral("cg_staffList"));
  cg_staffList->setFixedRows(1);
  cg_staffList->setDefaultRowHeight(26);
  cg_staffList->setHeaderHeight(30);
  cg_staffList->setImages(func_GridImages());

  pm_SetGrid = new QMenu(this);
  pm_SetGrid->setObjectName(QStringLiteral("pm_SetGrid"));
  Alert = new AlertWindow(this, QStringLiteral("Alert"));
  errAlert = new AlertWindow(this, QStringLiteral("errAlert"));

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(AdvPanel2);
  layout->addWidget(spb_progress);
  layout->addWidget(lb_Toast);
  layout->addWidget(cg_staffList, 1);

  connect(cb_viewConnectedStaff, &QCheckBox::clicked, this, [this] { cb_viewConnectedStaffClick(); });
  connect(cb_viewShareStaff, &QCheckBox::clicked, this, [this] { cb_viewShareStaffClick(); });
  connect(cb_staffListFixed, &QCheckBox::clicked, this, [this] { cb_staffListFixedClick(); });
  connect(cb_viewOrderAssignShareStaff, &QCheckBox::clicked, this, [this] { cb_viewOrderAssignShareStaffClick(); });
  connect(se_companies, &SearchEdit::searchButtonClicked, this, [this] { se_companiesSearchButtonClick(); });
  connect(se_companies, &SearchEdit::itemChosen, this, [this](int) { se_companiesSearchButtonClick(); });
  connect(cg_staffList, &ColumnGrid::clickCell, this, [this](int row, int col) { cg_staffListClickCell(row, col); });
  connect(cg_staffList, &ColumnGrid::dblClickCell, this,
          [this](int row, int col) { cg_staffListDblClickCell(row, col); });
  cg_staffList->setCellColorHandler(
      [this](int col, int row, TCellColor& color) { proc_StaffCellColor(col, row, color); });
  cg_staffList->setHintHandler([this](int col, int row) {
    return cg_staffList->isDataRow(row) ? cg_staffList->cells(col, row) : QString();
  });

  TGridLayoutMenu menu;
  menu.grid = cg_staffList;
  menu.menu = pm_SetGrid;
  menu.toast = lb_Toast;
  menu.errAlert = errAlert;
  menu.gridNo = panelCode;
  menu.listName = QStringLiteral("staffList");
  menu.notice = QStringLiteral("변경된 정보가 있습니다. 사용자 설정 저장하세요.");
  menu.afterChange = [this] {
    proc_SetUIGrid();
    proc_GetDbStaffSearch(0);
  };
  GridLayoutMenu::proc_Install(menu);
}

bool TMainStaffListF::eventFilter(QObject* watched, QEvent* event) {
  if (watched == se_companies && event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
      se_companiesKeyDown(13);
      return true;
    }
  }
  return QWidget::eventFilter(watched, event);
}

void TMainStaffListF::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  if (m_shown) return;
  m_shown = true;
  FormShow();
}

void TMainStaffListF::FormShow() { proc_Init(); }

void TMainStaffListF::proc_SetUIGrid() {
  try {
    m_staffCols = TStaffSearchCols();
    m_sorted = false;
    proc_ClearGridFrom(cg_staffList, 0, 1);
    if (!CustomGridUtils::func_GetGrid(panelCode, cg_staffList, QStringLiteral("staffList"))) return;
    proc_BindStaffSearchCols(*cg_staffList, m_staffCols);
    // Only the name column carries the console's markup.
    for (int col = 0; col < cg_staffList->colCount(); ++col)
      cg_staffList->setColumnPlainText(col, col != m_staffCols.name);
  } catch (const std::exception& e) {
    report("proc_SetUIGrid", e);
  }
}

void TMainStaffListF::proc_Init() {
  try {
    lb_Toast->clear();
    lb_Toast->hide();
    cg_staffList->setTag(0);
    for (QCheckBox* box : {cb_viewConnectedStaff, cb_viewShareStaff}) {
      const QSignalBlocker blocker(box);
      box->setChecked(false);
    }

    // The options come first, so the riders loaded by the company choice
    // below already follow them.
    const std::pair<TStaffListOption, QCheckBox*> options[] = {
        {TStaffListOption::ViewConnectedStaff, cb_viewConnectedStaff},
        {TStaffListOption::ViewStaffListFixed, cb_staffListFixed},
        {TStaffListOption::ViewShareStaff, cb_viewShareStaff},
        {TStaffListOption::ViewOrderAssignShareStaff, cb_viewOrderAssignShareStaff}};
    for (const auto& [option, box] : options) {
      const bool on = LocalSetting::func_GetStaffListOption(panelCode, option, false);
      localSetting.edit([&, option = option](TLocalSettingDto& s) { optionField(s, option) = on; });
      const QSignalBlocker blocker(box);
      box->setChecked(on);
    }

    const auto staff = loginStaff.snapshot();
    const qint32 own = staff->company.no;
    try {
      if (func_UpperLevelKind(staff->company.kindCode)) {
        cb_viewShareStaff->hide();
        cb_viewOrderAssignShareStaff->hide();
        CompanyService::proc_SetDbCompanySearchEdit(se_companies, 0, false, own, true);
        se_companies->setItemIndex(0);
      } else {
        CompanyService::proc_SetDbCompanySearchEdit(se_companies, own, true, 0, false);
        se_companies->setItemIndex(se_companies->findCategory(own));
      }
      se_companiesSearchButtonClick();
    } catch (...) {
      // A failed company choice leaves the list as it is.
    }
  } catch (const std::exception& e) {
    report("proc_Init", e);
  }
}

void TMainStaffListF::se_companiesSearchButtonClick() {
  try {
    const int index = se_companies->itemIndex();
    if (index < 0) return;
    const qint32 n = func_TextToInt(se_companies->itemCaptions(index).value(0));
    const auto staff = loginStaff.snapshot();
    const bool upper = func_UpperLevelKind(staff->company.kindCode);
    if (!upper && n == 0) return;
    se_companies->setTag(n);
    const bool own = n == staff->company.no;
    const auto setting = localSetting.snapshot();
    const std::pair<QCheckBox*, bool> shareBoxes[] = {{cb_viewShareStaff, setting->viewMainShareStaffYn},
                                                      {cb_viewOrderAssignShareStaff,
                                                       setting->viewMainOrderAssignShareStaffYn}};
    for (const auto& [box, stored] : shareBoxes) {
      const QSignalBlocker blocker(box);
      box->setChecked(own && stored);
      box->setVisible(own);
    }
    proc_GetStaffSearch();
  } catch (...) {
  }
}

void TMainStaffListF::se_companiesKeyDown(int key) {
  if (key != 13 || se_companies->itemIndex() >= 0) return;
  const int index = se_companies->findCategory(se_companies->tag());
  if (index < 0) return;
  se_companies->setItemIndex(index);
  se_companiesSearchButtonClick();
}

void TMainStaffListF::proc_GetStaffSearch() {
  const auto staff = loginStaff.snapshot();
  const QString kind = staff->company.kindCode;
  const qint32 own = staff->company.no;
  const qint32 chosen = se_companies->tag();
  const TStaffSearchRequest request = func_MainStaffSearchRequest(kind, own, chosen);
  if (auto* riderOrders = func_FindFormByClassName<TMainStaffOrderListF>(QStringLiteral("TMainStaffOrderListF")))
    proc_ClearColumnGrid(riderOrders->cg_orderList);
  // On a worker: the board, the pushes and the clocks run on while the
  // options wait for the answer.
  const quint64 serial = ++m_searchSerial;
  AdvPanel2->setEnabled(false);
  FTimeOut = 0;
  tm_progress->start();
  ServiceWorker::proc_Run(
      this, {formName, "proc_GetStaffSearch"},
      [request] {
        TStaffSearchResponse response;
        StaffService::proc_GetRestStaffSearch(request, response);
        return response;
      },
      [this, kind, own, chosen, request, serial](TStaffSearchResponse response) {
        if (serial != m_searchSerial) return;
        AdvPanel2->setEnabled(true);
        FTimeOut = 0;
        proc_SetProgressBusy(spb_progress, tm_progress, false);
        if (response.header.resultCode != QLatin1String("0000")) return;
        const TWhere scope = func_MainStaffDeleteScope(kind, own, chosen, request.body.companyNo);
        if (!CacheWriter::func_Run(CacheWriter::func_Delete(staffTable, scope)))
          throw std::runtime_error("the cached riders could not be replaced");
        StaffService::proc_SaveDbStaffSearch(response.body.list);
        proc_GetDbStaffSearch(0);
      });
}

TStaffListFilter TMainStaffListF::func_Filter(qint32 staffNo) const {
  const auto staff = loginStaff.snapshot();
  TStaffListFilter f;
  f.staffNo = staffNo;
  f.connectedOnly = cb_viewConnectedStaff->isChecked();
  f.upperLevel = func_UpperLevelKind(staff->company.kindCode);
  f.chosenCompanyNo = se_companies->tag();
  f.companyNo = staff->company.no;
  f.viewOrderAssignShare = cb_viewOrderAssignShareStaff->isChecked();
  f.viewShare = cb_viewShareStaff->isChecked();
  if (f.upperLevel) {
    CompanyService::proc_GetDbCompanySelected(f.selection);
  } else if (f.chosenCompanyNo == f.companyNo && (f.viewOrderAssignShare || f.viewShare)) {
    OrderService::proc_GetDbOrderAssignShareStaff(f.companyNo, f.carryingRiders);
    if (!f.viewOrderAssignShare) {
      CompanyService::proc_GetDbCompanyShareNos(f.companyNo, f.sharePartners);
      CompanyService::proc_GetDbShareCompanyNos(f.companyNo, f.sharePartners, f.mutualPartners);
      CompanyService::proc_GetDbDeliverShareCompanyNos(f.companyNo, f.mutualPartners, f.visiblePartners);
    }
  }
  return f;
}

int TMainStaffListF::func_RowOfStaff(qint32 no) const {
  if (m_staffCols.no < 0 || no <= 0) return -1;
  return cg_staffList->findRow(m_staffCols.no, QString::number(no));
}

void TMainStaffListF::proc_GetDbStaffSearch(int AStaffNo) {
  ColumnGrid* grid = cg_staffList;
  grid->beginUpdate();
  try {
    qint32 remembered = 0;
    if (m_staffCols.no >= 0 && grid->isDataRow(grid->currentRow()))
      remembered = func_TextToInt(grid->cells(m_staffCols.no, grid->currentRow()));
    if (AStaffNo < 1) {
      proc_ClearColumnGrid(grid);
      m_sorted = false;
    }
    auto restore = [&] {
      const int row = func_RowOfStaff(remembered);
      if (row > 0 && row != grid->currentRow()) grid->setCurrentRow(row);
    };

    TDbStatement statement = CacheWriter::func_Select(staffTable, {}, func_MainStaffListWhere(func_Filter(AStaffNo)),
                                                      QStringLiteral("company_no, boss_name"));
    statement.sql += QStringLiteral(" limit 500");
    const auto table = DataUtils::func_DbSelect(statement);
    if (!table) throw std::runtime_error("the riders could not be read");

    const auto staff = loginStaff.snapshot();
    const TStaffRowWriter writer(*table, m_staffCols, staff->company.no, func_UpperLevelKind(staff->company.kindCode));
    int changedRow = -1;
    if (!table->isEmpty()) {
      if (AStaffNo < 1) {
        grid->setRowCount(table->recordCount() + grid->fixedRows());
        int row = grid->firstDataRow();
        for (table->first(); !table->eof(); table->next()) writer.write(*grid, row++);
      } else {
        table->first();
        changedRow = func_RowOfStaff(AStaffNo);
        if (changedRow < 0) {
          const int first = grid->firstDataRow();
          if (m_staffCols.no >= 0 && func_TextToInt(grid->cells(m_staffCols.no, first)) >= 1) grid->addRow();
          changedRow = func_TextToInt(grid->cells(m_staffCols.no, first)) < 1 ? first : grid->rowCount() - 1;
        }
        writer.write(*grid, changedRow);
      }
      if (!localSetting->viewMainStaffListFixedYn) proc_SetGridSort(changedRow);
      if (AStaffNo < 1 && func_RowOfStaff(remembered) > 0) {
        // The manager's rider stays current while he is listed.
        restore();
      } else if (AStaffNo < 1) {
        for (int col = 0; col < grid->colCount(); ++col)
          if (grid->colWidth(col) > 0 && !grid->columnFixed(col)) {
            grid->setCurrentCell(col, grid->firstDataRow());
            break;
          }
      } else {
        restore();
      }
    } else if (AStaffNo > 0) {
      const int found = func_RowOfStaff(AStaffNo);
      if (found > 0) proc_DeleteGridRow(grid, found);
      if (AStaffNo != remembered) restore();
    }
  } catch (const std::exception& e) {
    report("proc_GetDbStaffSearch", e);
  }
  grid->endUpdate();
}

void TMainStaffListF::proc_SetGridSort(int changedRow) {
  QList<TSortKey> keys;
  if (m_staffCols.connectedYn >= 0) keys.append({m_staffCols.connectedYn, false, TSortStyle::ssAlphabetic});
  if (m_staffCols.name >= 0) keys.append({m_staffCols.name, true, TSortStyle::ssAlphabetic});
  if (keys.isEmpty()) return;
  // One changed row in a sorted list only moves to its place.
  if (changedRow > 0 && m_sorted)
    OrderGridLook::func_PlaceRow(*cg_staffList, keys, changedRow);
  else
    cg_staffList->sortByKeys(keys);
  m_sorted = true;
}

TSelectedRider TMainStaffListF::func_CurrentRider() const {
  TSelectedRider rider;
  const int row = cg_staffList->currentRow();
  if (!cg_staffList->isDataRow(row)) return rider;
  const TStaffSearchCols& c = m_staffCols;
  if (c.no >= 0) rider.no = func_TextToInt(cg_staffList->cells(c.no, row));
  if (c.name >= 0) rider.name = cg_staffList->cells(c.name, row);
  if (c.connectedYn >= 0) rider.connectedYn = cg_staffList->cells(c.connectedYn, row);
  return rider;
}

// ---------------------------------------------------------------------------
// Colours, clicks and options

void TMainStaffListF::proc_StaffCellColor(int col, int row, TCellColor& color) const {
  try {
    const ColumnGrid* grid = cg_staffList;
    if (!grid->isDataRow(row)) return;
    const TStaffSearchCols& c = m_staffCols;
    auto text = [&](int column) { return column >= 0 ? grid->cells(column, row) : QString(); };
    if (text(c.connectedYn) != u"Y") {
      color.background = notConnectedGrey;
      return;
    }
    if (col == c.name) color.background = text(c.restYn) == u"Y" ? restingMint : QColor(Qt::white);
    const qint32 limit = localSetting->deliverProcessCount;
    if (col == c.processCount && limit > 0)
      color.background = func_TextToInt(text(c.processCount)) >= limit ? yellow : QColor(Qt::white);
  } catch (const std::exception& e) {
    report("cg_staffListGetCellColor", e);
  }
}

void TMainStaffListF::cg_staffListClickCell(int ARow, int) {
  try {
    ColumnGrid* grid = cg_staffList;
    if (!grid->isDataRow(ARow)) return;
    const TStaffSearchCols& c = m_staffCols;
    auto text = [&](int column) { return column >= 0 ? grid->cells(column, ARow) : QString(); };
    TRiderOnMap rider;
    rider.staffNo = func_TextToInt(text(c.no));
    if (rider.staffNo == 0) return;
    rider.name = text(c.name);
    rider.lng = text(c.lng).toDouble();
    rider.lat = text(c.lat).toDouble();
    rider.companyNo = func_TextToInt(text(c.companyNo));

    if (auto* board = func_FindFormByClassName<TMainOrderListF>(QStringLiteral("TMainOrderListF")))
      OrderGridLook::proc_GridRiderColor(*board->cg_orderList, board->orderCols(), rider.staffNo,
                                         {"CO", "DO", "DA", "DC", "DB", "DP"}, yellow);
    if (auto* riderOrders = func_FindFormByClassName<TMainStaffOrderListF>(QStringLiteral("TMainStaffOrderListF"))) {
      proc_SetFormTag(riderOrders->pnl_orderList, rider.staffNo);
      riderOrders->proc_GetDbOrderList(0, rider.staffNo);
    }
    proc_MapRider(rider);
  } catch (const std::exception& e) {
    report("cg_staffListClickCell", e);
  }
}

void TMainStaffListF::proc_MapRider(const TRiderOnMap& rider) {
  IMapControl* map = func_MapControl();
  if (!map || !(rider.lng > 30 && rider.lat > 10)) return;
  map->proc_SetCenter({rider.lng, rider.lat});
  if (!localSetting->viewMapRiderAssignedYn) {
    map->proc_SetUIRiderAssigned(QString());
    return;
  }
  TOrderSearchRequest request;
  const auto window = OrderService::func_RiderOrderWindow();
  request.body.searchFromDt = window.first;
  request.body.searchToDt = window.second;
  request.body.staffNo = rider.staffNo;
  TOrderSearchResponse response;
  OrderService::proc_GetDbOrderSearch(request, response);
  map->proc_SetUIRiderAssigned(func_RiderAssignedJson(rider, response.body.list));
}

void TMainStaffListF::cg_staffListDblClickCell(int ARow, int) {
  try {
    if (!cg_staffList->isDataRow(ARow)) return;
    if (auto* board = func_FindFormByClassName<TMainOrderListF>(QStringLiteral("TMainOrderListF")))
      board->btn_deliverAssignClick();
  } catch (const std::exception& e) {
    report("cg_staffListDblClickCell", e);
  }
}

void TMainStaffListF::proc_OptionClick(QCheckBox* box, int optionIndex) {
  const auto option = TStaffListOption(optionIndex);
  const bool on = box->isChecked();
  localSetting.edit([&](TLocalSettingDto& s) { optionField(s, option) = on; });
  LocalSetting::proc_SaveStaffListOption(panelCode, option, on);
  proc_GetDbStaffSearch(0);
}

void TMainStaffListF::cb_viewConnectedStaffClick() {
  try {
    proc_OptionClick(cb_viewConnectedStaff, int(TStaffListOption::ViewConnectedStaff));
  } catch (const std::exception& e) {
    report("cb_viewConnectedStaffClick", e);
  }
}

void TMainStaffListF::cb_staffListFixedClick() {
  try {
    proc_OptionClick(cb_staffListFixed, int(TStaffListOption::ViewStaffListFixed));
  } catch (...) {
  }
}

namespace {

// The share boxes count only for the own company of a lower level.
bool shareBoxAllowed(qint32 chosenCompanyNo) {
  const auto staff = loginStaff.snapshot();
  return !func_UpperLevelKind(staff->company.kindCode) && chosenCompanyNo == staff->company.no;
}

}  // namespace

void TMainStaffListF::cb_viewShareStaffClick() {
  try {
    if (!shareBoxAllowed(se_companies->tag())) {
      const QSignalBlocker blocker(cb_viewShareStaff);
      cb_viewShareStaff->setChecked(false);
      return;
    }
    proc_OptionClick(cb_viewShareStaff, int(TStaffListOption::ViewShareStaff));
  } catch (const std::exception& e) {
    report("cb_viewShareStaffClick", e);
  }
}

void TMainStaffListF::cb_viewOrderAssignShareStaffClick() {
  try {
    if (!shareBoxAllowed(se_companies->tag())) {
      const QSignalBlocker blocker(cb_viewOrderAssignShareStaff);
      cb_viewOrderAssignShareStaff->setChecked(false);
      return;
    }
    proc_OptionClick(cb_viewOrderAssignShareStaff, int(TStaffListOption::ViewOrderAssignShareStaff));
  } catch (const std::exception& e) {
    report("cb_viewOrderAssignShareStaffClick", e);
  }
}
