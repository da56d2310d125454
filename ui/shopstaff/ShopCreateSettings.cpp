// The shop window's settings page: management fees, surcharges, operation
// flags, memos and the preferred and blocked riders. Reset with the window,
// filled with the chosen company's fee tables and default settings, with a
// loaded shop's own settings, and saved on its own.
#include <QCheckBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimeEdit>
#include <QVBoxLayout>
#include <cmath>
#include <functional>
#include <stdexcept>

#include "core/Clock.h"
#include "core/CommonUtils.h"
#include "core/Constants.h"
#include "core/MessageDialogPort.h"
#include "core/ResultMessages.h"
#include "services/CompanyDistanceService.h"
#include "services/CompanyManageAccService.h"
#include "services/CompanyManageCallService.h"
#include "services/ServiceFrame.h"
#include "services/ShopSettingService.h"
#include "ui/common/controls/FeeUnitControls.h"
#include "ui/common/fills/OrderFills.h"
#include "ui/common/requests/RequestRunner.h"
#include "ui/common/fills/ShopFills.h"
#include "ui/common/ports/WindowFactory.h"
#include "ui/shopstaff/ShopCreateFrm.h"
#include "widgets/AlertWindow.h"
#include "widgets/AmountAsLoaded.h"
#include "widgets/AmountEdit.h"
#include "widgets/ColumnComboBox.h"
#include "widgets/ColumnGrid.h"
#include "widgets/ColumnGridLayout.h"
#include "widgets/FormBuilders.h"
#include "widgets/FormUtils.h"
#include "widgets/GridRows.h"
#include "widgets/LineEdits.h"

namespace {

// The free functions and templates of this file are not members, so they need the class's form
// name under a name of their own for their guards.
constexpr const char* formName = TShopCreateF::formName;
const QString infoTitle = QStringLiteral("매장정보");
const QString settingTitle = QStringLiteral("매장설정");

using F = TShopSettingFees;

// The flags shared with the company's defaults.
struct TFlag {
  // The checkbox's objectName, by which settingControl finds it again after the build.
  const char* name;
  const char* caption;
  // A pointer to the member lets one table serve both directions: the fill reads the setting
  // through it and the save writes the form through it.
  bool F::*value;
};
// One entry gives a box its place on the page, its reset, its fill and its save, so a new flag
// needs only a line here. The order decides the position in the two-column layout.
const TFlag flags[] = {
    {"cb_distanceFeeExcludeRegion", "매장 구역 할증시 거리요금제 적용 안함", &F::distanceFeeExcludeRegion},
    {"cb_weatherFeeExcludeRegion", "눈,비 할증시 구역,주소 할증은 적용하지 않음", &F::weatherFeeExcludeRegion},
    {"cb_weekendFeeExcludeWeather", "눈,비 할증시 주말,공휴일 할증은 적용하지 않음", &F::weekendFeeExcludeWeather},
    {"cb_nightFeeExcludeWeekend", "심야할증 주말적용 안함", &F::nightFeeExcludeWeekend},
    {"cb_freeTimeFeeExcludeWeekend", "기본요금할인 주말적용 안함", &F::freeTimeFeeExcludeWeekend},
    {"cb_regionFeeInclude", "공통 지역 할증 적용", &F::regionFeeInclude},
};

// Whole-won edits of the shared fee settings, with their defaults.
struct TMoney {
  const char* name;
  const char* suffix;
  // The value proc_ResetShopSetting puts in; a company's defaults or a shop's settings replace it
  // later.
  double byDefault;
  double F::*value;
};
// An entry does not create its edit: the page must build one under the same name, since the loop
// at the end of the build uses each without a null check. The highest fee starts at 50000, the
// others at 0.
const TMoney moneys[] = {
    {"edt_manageBaseFee", "원", 0, &F::manageBaseFee},       {"edt_manageDayFee", "원", 0, &F::manageDayFee},
    {"edt_amountOverFeePer", "원 당", 0, &F::amountOverFeePer}, {"edt_amountOverFee", "원 추가", 0, &F::amountOverFee},
    {"edt_maxFee", "원", 50000, &F::maxFee},
};

// The shop's own boxes kept as option values ("Y"/"N").
const char* const optionBoxes[][2] = {
    {"cb_cardApprovalSmsYn", "cardApprovalSmsYn"}, {"cb_shopQuickYn", "shopQuickYn"}, {"cb_couponUseYn", "couponUseYn"}};

// The shop's own pickers beside the surcharge bands'.
const char* const ownPickers[] = {"dtp_toBlockTime", "dtp_fromBlockTime", "dtp_preferOrderFromTime",
                                  "dtp_preferOrderToTime"};

// These positions must match the columns the page gives both rider grids. keptStaffNos reads
// columns 0 and 1 by plain number, so a change here has to be made there too.
struct TStaffCols {
  int checkbox = 0;
  int no = 1;
  int name = 2;
};

QTime dayStart() { return func_StrToTimeDef(QString::fromLatin1(Constants::dayStartTime)); }

QString code(const ColumnComboBox* combo) { return combo->columnText(combo->itemIndex(), 0).trimmed(); }

// Selects the row with this code without sending the combo's signals. A code that is not in the
// list leaves the selection as it was.
void selectCode(ColumnComboBox* combo, const QString& value) {
  const QSignalBlocker quiet(combo);
  const int index = combo->findColumnText(0, value.trimmed());
  if (index >= 0) combo->setItemIndex(index);
}

// The row whose number is the combo's Tag (the blank first row is 0).
void selectTag(ColumnComboBox* combo) {
  const QSignalBlocker quiet(combo);
  // The first matching row wins. The blank row counts as 0, so Tag 0 selects it where there is
  // one; without a match the selection stays.
  for (int i = 0; i < combo->itemCount(); ++i)
    if (func_TextToInt(combo->columnText(i, 0).trimmed()) == combo->tag()) return combo->setItemIndex(i);
}

// Returns the first value stored under the key. An absent key gives an empty text, which the
// option boxes show as unticked because it is not "Y".
QString option(const TOptionValues& options, const char* key) {
  for (const TKeyValue& pair : options)
    if (pair.key == QLatin1String(key)) return pair.value;
  return QString();
}

QString yn(bool value) { return value ? QStringLiteral("Y") : QStringLiteral("N"); }

// Cuts the fraction off toward zero and does not round: 1500.7 becomes 1500.
double whole(const AmountEdit* edit) { return std::trunc(edit->value()); }

// The riders of a grid kept by the save: a number and an unticked box.
TArgOfInteger keptStaffNos(const ColumnGrid& grid) {
  TArgOfInteger out;
  // The range leaves out the heading rows and the footers. With riders 11, 12 and 13 and the
  // second one ticked, the result is 11 and 13; a row whose number reads as 0 is passed over.
  for (int row = grid.firstDataRow(); row < grid.rowCount() - grid.fixedFooters(); ++row) {
    const qint32 no = func_TextToInt(grid.cells(1, row));
    if (no != 0 && !grid.checkBoxState(0, row)) out << no;
  }
  return out;
}

void writeStaff(ColumnGrid* grid, const TStaffCols& c, int row, const TStaffAbbrDto& staff) {
  grid->setCells(c.no, row, QString::number(staff.no));
  grid->setCells(c.name, row, staff.name);
}

// One company fee table asked on a worker.
template <class Request, class Response, class Send, class List>
TShopCreateF::TFeeTable fetchTable(const char* serviceCode, const char* routine, qint32 companyNo, Send send, List list) {
  TShopCreateF::TFeeTable out;
  // Set before the guarded part, so a request that fails with an exception still counts as asked
  // and the caller looks at its header.
  out.asked = true;
  ServiceFrame::func_Guard({formName, routine}, [&] {
    Request request;
    request.header.serviceCode = QString::fromLatin1(serviceCode);
    request.body.companyNo = companyNo;
    Response response;
    send(request, response);
    out.header = response.header;
    // Only the number and the name are kept, which is all the combo needs. Whether the rows may be
    // shown is decided later from the header.
    for (const auto& table : list(response)) out.rows.append({qint64(table.no), table.name});
  });
  return out;
}

}  // namespace

// ---------------------------------------------------------------------------
// The page

void TShopCreateF::proc_BuildShopSettingPage(QGridLayout* page) {
  // Builds the whole settings page once. The amount grid with its notice and button, the two rider
  // grids, the region grid with its button and the partner panel must already exist, as they are
  // only placed here. Most other controls are not kept in members: their objectNames are what the
  // reset, the fill and the save find them by, so a rename must be made in those places too.
  QWidget* s = pg_shopSetting;
  page->setContentsMargins(4, 4, 4, 4);
  page->setHorizontalSpacing(8);
  page->setVerticalSpacing(4);
  auto label = [](QWidget* parent, const char* text) { return func_NewLabel(parent, "", QString::fromUtf8(text)); };
  auto box = [](QWidget* parent, const char* name, const char* text) {
    auto* b = new QCheckBox(QString::fromUtf8(text), parent);
    b->setObjectName(QString::fromLatin1(name));
    return b;
  };
  // The combos start without items. proc_ResetShopSetting fills the code lists and
  // proc_SetCompanyFeeTables the company's tables.
  auto combo = [](QWidget* parent, const char* name, int width) {
    return func_NewCodeItemsCombo(parent, name, {}, width, 24);
  };
  auto edit = [](QWidget* parent, const char* name, const QString& emptyText = QString(), int limit = 0) {
    return func_NewLineEdit(parent, name, emptyText, limit);
  };
  auto line = &func_NewLine;
  // A pair of time edits in the order shown, the first argument on the left.
  auto band = [&](QWidget* parent, const char* from, const char* to) {
    return line(parent, {func_NewTimeEdit(parent, from), label(parent, "~"), func_NewTimeEdit(parent, to)});
  };
  auto panel = [](QWidget* parent, const char* name, const char* caption) {
    auto* g = new QGroupBox(QString::fromUtf8(caption), parent);
    g->setObjectName(QString::fromLatin1(name));
    auto* form = new QGridLayout(g);
    form->setContentsMargins(6, 4, 6, 4);
    form->setVerticalSpacing(3);
    return std::pair{g, form};
  };

  // The management fees.
  auto [manage, mg] = panel(s, "pnl_manageFee", "관리비 (기준일을 설정하지 않는 경우 관리비가 차감되지 않습니다)");
  {
    QLineEdit* date = edit(manage, "edt_manageFeeDate");
    // The day runs from 0 to 28, and every month has a 28th. 0 is also the value of a reset page;
    // the panel's caption tells the user that no fee is taken without a day.
    date->setValidator(new QIntValidator(0, 28, date));
    date->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    date->setMaximumWidth(60);
    ccbb_feeTypeCode = combo(manage, "ccbb_feeTypeCode", 140);
    ccbb_manageTypeCode = combo(manage, "ccbb_manageTypeCode", 140);
    ccbb_manageAccNo = combo(manage, "ccbb_manageAccNo", 180);
    ccbb_manageCallNo = combo(manage, "ccbb_manageCallNo", 180);
    mg->addWidget(label(manage, "기준일"), 0, 0);
    mg->addWidget(line(manage, {date, label(manage, "일")}), 0, 1);
    mg->addWidget(label(manage, "비용 처리 방식"), 0, 2);
    mg->addWidget(ccbb_feeTypeCode, 0, 3);
    mg->addWidget(label(manage, "관리비 구분"), 1, 0);
    mg->addWidget(ccbb_manageTypeCode, 1, 1);
    mg->addWidget(label(manage, "월 기본 관리비"), 1, 2);
    mg->addWidget(func_NewAmountEdit(manage, "edt_manageBaseFee"), 1, 3);
    mg->addWidget(label(manage, "일일 관리비"), 2, 0);
    mg->addWidget(func_NewAmountEdit(manage, "edt_manageDayFee"), 2, 1);
    mg->addWidget(label(manage, "월 누적 관리비"), 2, 2);
    mg->addWidget(ccbb_manageAccNo, 2, 3);
    mg->addWidget(label(manage, "건별 관리비"), 3, 2);
    mg->addWidget(ccbb_manageCallNo, 3, 3);
    QLabel* note = label(manage, " 관리비, 기준콜수는 매일 06:00에 초기화(수정불가)");
    note->setStyleSheet(QStringLiteral("color: blue;"));
    mg->addWidget(note, 3, 0, 1, 2);
  }

  // The operation.
  auto [operation, og] = panel(s, "pnl_operation", "운영설정(세무자동처리를 사용하지 않는 경우 부가세, 원천세 정산 안됩니다)");
  {
    QDateEdit* contract = func_NewDateEdit(operation, "dtp_contractDate", 24);
    auto* maxDistance = func_NewAmountEdit(operation, "edt_maxDistance");
    maxDistance->setToolTip(QStringLiteral("1000m 이상인 경우 적용됩니다."));
    auto* riderFee = func_NewAmountEdit(operation, "edt_orderDeliverCompanyFee");
    QCheckBox* riderUnit = box(operation, "cb_orderDeliverCompanyFeeUnit", "%적용");
    // Ties the amount to its percent box, so the pair has to be shown and read together through
    // the fee-with-unit functions, not edit by edit.
    proc_ConnectFeeUnit(riderFee, riderUnit);
    QLabel* riderNote = label(operation, "직원 설정 콜 수수료보다 우선 적용");
    riderNote->setStyleSheet(QStringLiteral("color: blue;"));
    QLineEdit* pickup = func_NewPickupMinutesEdit(operation);
    pickup->setMaximumWidth(60);
    int r = 0;
    og->addWidget(label(operation, "계약일자"), r, 0);
    og->addWidget(contract, r, 1);
    og->addWidget(label(operation, "영업시간"), r, 2);
    // The order is turned round on purpose: the row shows opening hours, while the two values
    // bound the blocked time. A block from 22:00 to 09:00 therefore reads 09:00 ~ 22:00, with the
    // end of the block on the left.
    og->addWidget(band(operation, "dtp_toBlockTime", "dtp_fromBlockTime"), r++, 3);
    og->addWidget(label(operation, "최대거리"), r, 0);
    og->addWidget(maxDistance, r, 1);
    og->addWidget(label(operation, "대행료 최대금액"), r, 2);
    og->addWidget(func_NewAmountEdit(operation, "edt_maxFee"), r++, 3);
    og->addWidget(label(operation, "기사 콜수수료"), r, 0);
    og->addWidget(riderFee, r, 1);
    og->addWidget(line(operation, {riderUnit, riderNote}), r++, 2, 1, 2);
    og->addWidget(label(operation, "배달준비시간"), r, 0);
    og->addWidget(line(operation, {pickup, label(operation, "분")}), r, 1);
    og->addWidget(label(operation, "예치금 최저잔액"), r, 2);
    og->addWidget(func_NewAmountEdit(operation, "edt_minDepositPrice"), r++, 3);
    og->addWidget(label(operation, "생년월일/법인번호"), r, 0);
    og->addWidget(edit(operation, "edt_ownerId", QString(), 14), r, 1);
    og->addWidget(box(operation, "cb_taxYn", "세무 자동 처리"), r++, 2, 1, 2);
    // The caption says that calls are not shared, the opposite of the stored orderShareYn, so the
    // fill and the save both negate this box.
    og->addWidget(box(operation, "cb_orderShareYn", "콜 공유 안함"), r, 0, 1, 2);
    og->addWidget(box(operation, "cb_shopRejectUnassignYn", "기사배정 후 매장취소 불가"), r++, 2, 1, 2);
    og->addWidget(line(operation, {box(operation, "cb_cardApprovalSmsYn", "카드승인시 문자전송"),
                                   box(operation, "cb_shopQuickYn", "퀵 기능 허용"),
                                   box(operation, "cb_couponUseYn", "쿠폰 사용")}),
                  r++, 0, 1, 4);
    og->addWidget(label(operation, "관리메모"), r, 0);
    og->addWidget(edit(operation, "edt_settingMemo"), r++, 1, 1, 3);
    og->addWidget(label(operation, "매장추가정보"), r, 0);
    og->addWidget(edit(operation, "edt_settingStaffMemo", QStringLiteral("배달직원에게 노출되는 매장메모")), r++, 1, 1, 3);
    // By now r is one past the last used row, so this empty row takes the spare height and the
    // controls stay together at the top.
    og->setRowStretch(r, 1);
    og->setColumnStretch(1, 1);
    og->setColumnStretch(3, 1);
  }

  // The delivery fees.
  auto [fees, fg] = panel(s, "pnl_deliveryFee", "배달요금설정 [할증요금 % 는 기본 배달 요금을 기준으로 할증됩니다]");
  {
    int r = 0;
    ccbb_distanceNo = combo(fees, "ccbb_distanceNo", 200);
    // Hidden from the user but still filled and saved, so the distance kind of a loaded setting
    // goes back unchanged.
    ccbb_distanceKind = combo(fees, "ccbb_distanceKind", 160);
    ccbb_distanceKind->hide();
    QLabel* kindNote =
        func_NewLabel(fees, "lb_distanceKindInfo", QStringLiteral("네비거리계산방식 : 네비거리계산이 실패하면 직선거리계산방식이 적용"));
    kindNote->hide();
    ccbb_paymentCashTypeCode = combo(fees, "ccbb_paymentCashTypeCode", 160);
    fg->addWidget(label(fees, "거리요금제"), r, 0);
    fg->addWidget(ccbb_distanceNo, r, 1, 1, 2);
    fg->addWidget(ccbb_distanceKind, r, 3);
    fg->addWidget(kindNote, r++, 4);
    fg->addWidget(label(fees, "상품결제"), r, 0);
    fg->addWidget(ccbb_paymentCashTypeCode, r++, 1, 1, 2);
    // Each surcharge of the shared list gets a row with its amount and percent box. Only those
    // with a time band name their pickers; for the others fromPicker is null and the fourth column
    // stays empty.
    for (const TShopSurcharge& c : func_ShopSurcharges()) {
      AmountEdit* e = func_NewAmountEdit(fees, c.edit);
      QCheckBox* unit = box(fees, c.box, "%적용");
      proc_ConnectFeeUnit(e, unit);
      fg->addWidget(label(fees, c.caption), r, 0);
      fg->addWidget(e, r, 1);
      fg->addWidget(unit, r, 2);
      if (c.fromPicker) fg->addWidget(band(fees, c.fromPicker, c.toPicker), r, 3);
      ++r;
    }
    auto* boxes = new QGridLayout;
    boxes->setVerticalSpacing(2);
    int i = 0;
    for (const TFlag& f : flags) {
      // Two boxes to a row: the third flag, i = 2, lands in row 1, column 0, and the six flags
      // fill three rows.
      boxes->addWidget(box(fees, f.name, f.caption), i / 2, i % 2);
      ++i;
    }
    fg->addLayout(boxes, r++, 0, 1, 4);
    fg->setColumnStretch(3, 1);
  }

  // The basic fee grid with its surcharge by amount.
  auto* amounts = new QWidget(s);
  {
    auto* v = new QVBoxLayout(amounts);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(2);
    // Adding the grid to the layout also makes it a child of this widget; the same holds for the
    // notice and the button below, which were created elsewhere.
    v->addWidget(cg_amountFee, 1);
    auto* save = new QHBoxLayout;
    save->addWidget(lbl_amountsToast, 1);
    save->addWidget(btn_amountFee);
    v->addLayout(save);
    auto* over = func_NewAmountEdit(amounts, "edt_amountOverFee");
    over->setToolTip(QStringLiteral("1000m 이상인 경우 적용됩니다."));
    v->addWidget(line(amounts, {label(amounts, "기본요금할증"), func_NewAmountEdit(amounts, "edt_amountOverFeePer"), over}));
  }

  // The riders.
  auto riders = [&](const char* name, const char* caption, ColumnGrid* grid, const char* button, QPushButton*& member) {
    // Lays out one rider group. The button goes out through the reference parameter, so the
    // caller's member is set when this returns and the connects below can use it.
    auto [group, gg] = panel(s, name, caption);
    grid->setParent(group);
    // The number column has width 0: the user sees only the name, while the save reads the rider's
    // number from it.
    proc_SetGridColumns(grid, {{"checkbox", "삭제", 35}, {"no", "직원번호", 0}, {"name", "기사이름", 95}});
    member = func_NewButton(group, button, QStringLiteral("기사 설정"), 24);
    gg->addWidget(grid, 0, 0, 1, 2);
    gg->addWidget(member, 1, 1);
    return std::pair{group, gg};
  };
  auto [prefer, pg] = riders("pnl_preferOrderStaffs", "우선배정", cg_preferOrderStaffs, "btn_preferOrderStaffs",
                             btn_preferOrderStaffs);
  pg->addWidget(line(prefer, {label(prefer, "우선배정시간")}), 2, 0, 1, 2);
  pg->addWidget(band(prefer, "dtp_preferOrderFromTime", "dtp_preferOrderToTime"), 3, 0, 1, 2);
  auto [block, bg] = riders("pnl_blockOrderStaffs", "차단기사", cg_blockOrderStaffs, "btn_blockOrderStaffs",
                            btn_blockOrderStaffs);
  // The structured binding has to name both parts of the pair, but the blocked riders' group adds
  // no further rows to its layout.
  Q_UNUSED(bg);
  connect(btn_preferOrderStaffs, &QPushButton::clicked, this, [this] { btn_preferOrderStaffsClick(); });
  connect(btn_blockOrderStaffs, &QPushButton::clicked, this, [this] { btn_blockOrderStaffsClick(); });

  auto* regions = new QWidget(s);
  {
    auto* v = new QVBoxLayout(regions);
    v->setContentsMargins(0, 0, 0, 0);
    v->addWidget(cg_shopRegion, 1);
    v->addWidget(btn_shopRegion, 0, Qt::AlignRight);
  }
  auto* staffs = new QHBoxLayout;
  staffs->addWidget(prefer);
  staffs->addWidget(block);

  // Left: fees and operation; middle: delivery fees and the fee grid; right:
  // regions, riders and the partner links.
  page->addWidget(manage, 0, 0);
  // The page has three grid rows. The operation panel spans the lower two on the left and the
  // delivery fees the upper two in the middle, so the fee grid sits below them in the last row.
  page->addWidget(operation, 1, 0, 2, 1);
  page->addWidget(fees, 0, 1, 2, 1);
  page->addWidget(amounts, 2, 1);
  page->addWidget(regions, 0, 2);
  page->addLayout(staffs, 1, 2);
  page->addWidget(pnl_partners, 2, 2);
  page->setColumnStretch(0, 5);
  page->setColumnStretch(1, 5);
  page->setColumnStretch(2, 4);
  page->setRowStretch(1, 1);
  page->setRowStretch(2, 1);

  // Done last because the edits lie in different panels: findChild searches the page at any depth,
  // and by now each of them has been created.
  for (const TMoney& m : moneys) s->findChild<AmountEdit*>(QString::fromLatin1(m.name))->setMoneyInput(QString::fromUtf8(m.suffix));
  s->findChild<AmountEdit*>(QStringLiteral("edt_maxDistance"))->setMoneyInput(QStringLiteral("m"));
  s->findChild<AmountEdit*>(QStringLiteral("edt_minDepositPrice"))->setMoneyInput(QStringLiteral("원"));
}

// Finds a page control by type and objectName. A missing one throws with its name in the text, so
// a misspelt name shows up at once instead of as a null pointer. The fills and the gathering run
// inside func_Guard, which makes that a failed result; the reset has no guard of its own.
template <class T>
static T* settingControl(const TShopCreateF& w, const char* name) {
  T* control = w.pg_shopSetting->findChild<T*>(QString::fromLatin1(name));
  if (!control) throw std::runtime_error(std::string("no control ") + name);
  return control;
}

// ---------------------------------------------------------------------------
// Defaults

void TShopCreateF::proc_ResetShopSetting() {
  // Puts the page back to the values of a new shop before other settings are shown. It also clears
  // the tooltips that remember loaded codes. The company's three fee table combos are not touched
  // here; proc_SetCompanyFeeTables refills them.
  const auto& w = *this;
  auto lineEdit = [&w](const char* name) { return settingControl<QLineEdit>(w, name); };
  lineEdit("edt_manageFeeDate")->setText(QStringLiteral("0"));
  lineEdit("edt_manageFeeDate")->setToolTip(QString());
  // Each entry names the combo, the function that fills it and the row to start on: the second row
  // for the manage type, the first for the other two.
  const std::tuple<ColumnComboBox*, void (*)(ColumnComboBox*, int, int), int> codes[] = {
      {ccbb_feeTypeCode, &ShopService::proc_SetDbFeeTypeCombo, 0},
      {ccbb_manageTypeCode, &ShopService::proc_SetDbManageTypeCombo, 1},
      {ccbb_paymentCashTypeCode, &OrderService::proc_SetDbPaymentCashTypeCombo, 0}};
  for (const auto& [combo, fill, row] : codes) {
    const QSignalBlocker quiet(combo);
    fill(combo, 0, 0);
    // A list too short for its default row ends without a selection: a manage type list with one
    // item gives -1, one with four items gives row 1.
    combo->setItemIndex(combo->itemCount() > row ? row : -1);
    // The hint stands for the last loaded code. While it is empty, func_ShopSettingTypesChanged
    // reports a change for any non-empty choice, so the company's defaults must be shown before
    // its answer means anything.
    combo->setToolTip(QString());
  }
  {
    const QSignalBlocker quiet(ccbb_distanceKind);
    ccbb_distanceKind->clearItems();
    // "S" comes first and is selected; the save falls back to the same code if the combo gives
    // none.
    ccbb_distanceKind->addColumnItem({QStringLiteral("S"), QStringLiteral("직선거리계산방식")});
    ccbb_distanceKind->addColumnItem({QStringLiteral("C"), QStringLiteral("네비거리계산방식")});
    ccbb_distanceKind->setItemIndex(0);
    ccbb_distanceKind->setToolTip(QString());
  }
  for (const TMoney& m : moneys) settingControl<AmountEdit>(w, m.name)->setValue(m.byDefault);
  for (const char* name : {"edt_maxDistance", "edt_minDepositPrice"}) settingControl<AmountEdit>(w, name)->setValue(0);
  for (const TShopSurcharge& c : func_ShopSurcharges()) {
    proc_ShowFeeWithUnit(settingControl<AmountEdit>(w, c.edit), settingControl<QCheckBox>(w, c.box), 0,
                         QStringLiteral("F"));
    if (!c.fromPicker) continue;
    // Both ends start at the same time of day, so a reset band has no length.
    settingControl<QTimeEdit>(w, c.fromPicker)->setTime(dayStart());
    settingControl<QTimeEdit>(w, c.toPicker)->setTime(dayStart());
  }
  proc_ShowFeeWithUnit(settingControl<AmountEdit>(w, "edt_orderDeliverCompanyFee"),
                       settingControl<QCheckBox>(w, "cb_orderDeliverCompanyFeeUnit"), 0, QStringLiteral("F"));
  for (const char* name : ownPickers) settingControl<QTimeEdit>(w, name)->setTime(dayStart());
  for (const TFlag& f : flags) settingControl<QCheckBox>(w, f.name)->setChecked(false);
  for (const char* name : {"cb_orderShareYn", "cb_shopRejectUnassignYn", "cb_cardApprovalSmsYn", "cb_shopQuickYn",
                           "cb_couponUseYn"})
    settingControl<QCheckBox>(w, name)->setChecked(false);
  // Automatic tax handling is the one box that starts ticked, since saving without it brings up a
  // question in proc_SendShopSetting.
  settingControl<QCheckBox>(w, "cb_taxYn")->setChecked(true);
  settingControl<QDateEdit>(w, "dtp_contractDate")->setDate(Clock::today());
  for (const char* name : {"edt_settingMemo", "edt_settingStaffMemo", "edt_ownerId"}) lineEdit(name)->clear();
  // The edit shows minutes in spite of its name, as the label beside it says;
  // proc_ShowPickupMinutes and func_PickupSeconds stand between it and the stored seconds.
  lineEdit("edt_requestPickupSeconds")->setText(QStringLiteral("10"));
  proc_ClearColumnGrid(cg_preferOrderStaffs);
  proc_ClearColumnGrid(cg_blockOrderStaffs);
}

// ---------------------------------------------------------------------------
// The company's fee tables and defaults

TShopCreateF::TFeeTables TShopCreateF::func_GetCompanyFeeTables(qint32 companyNo, bool editing) {
  // The order is that of the combos in proc_SetCompanyFeeTables, which pairs them by index.
  // Nothing here touches a control, so it can run on a worker; the answers are shown afterwards on
  // the window's side.
  const std::function<TFeeTable()> fetches[] = {
      [&] {
        return fetchTable<TCompanyDistancesInfoRequest, TCompanyDistancesInfoResponse>(
            "COMPANY_DISTANCES_INFO_REQUEST", "proc_GetCompanyDistancesInfo", companyNo,
            &CompanyDistanceService::proc_GetRestDistancesInfo,
            [](const TCompanyDistancesInfoResponse& r) { return r.body.distances; });
      },
      [&] {
        return fetchTable<TCompanyManageAccsInfoRequest, TCompanyManageAccsInfoResponse>(
            "COMPANY_MANAGE_ACCS_INFO_REQUEST", "proc_GetCompanyManageAccsInfo", companyNo,
            &CompanyManageAccService::proc_GetRestManageAccsInfo,
            [](const TCompanyManageAccsInfoResponse& r) { return r.body.manageAccs; });
      },
      [&] {
        return fetchTable<TCompanyManageCallsInfoRequest, TCompanyManageCallsInfoResponse>(
            "COMPANY_MANAGE_CALLS_INFO_REQUEST", "proc_GetCompanyManageCallsInfo", companyNo,
            &CompanyManageCallService::proc_GetRestCompanyManageCallsInfo,
            [](const TCompanyManageCallsInfoResponse& r) { return r.body.manageCalls; });
      },
  };
  TFeeTables tables;
  for (std::size_t i = 0; i < tables.size(); ++i) {
    tables[i] = fetches[i]();
    // A refusal closes a window that edits: the tables after it are not asked.
    if (editing && !ServiceFrame::func_IsOk(tables[i].header)) break;
  }
  return tables;
}

// Puts the answered tables into their combos. What a refusal does depends on the window: with a
// shop number it shows a dialog, closes the window and gives false; for a new shop it alerts,
// leaves that combo empty and goes on to the next table.
bool TShopCreateF::proc_SetCompanyFeeTables(const TFeeTables& tables) {
  // The returns below leave only the guarded lambda, so the result is carried out in this
  // variable.
  bool open = true;
  ServiceFrame::func_Guard({formName, "proc_GetCompanyFeeTables"}, [&] {
    struct TTable {
      ColumnComboBox* combo;
      const char* title;
      bool alwaysSelect;
    };
    const TTable combos[] = {{ccbb_distanceNo, "거리계산요금제", true},
                             {ccbb_manageAccNo, "누적관리비", false},
                             {ccbb_manageCallNo, "건당관리비", false}};
    for (const TTable& t : combos) t.combo->setTag(0);
    for (std::size_t i = 0; i < tables.size(); ++i) {
      const TTable& t = combos[i];
      const TFeeTable& fetched = tables[i];
      // A table that was not asked ends the filling, and its combo keeps the items it had.
      if (!fetched.asked) break;
      {
        const QSignalBlocker quiet(t.combo);
        // Cleared before the header is looked at, so after a refusal the tables of a company
        // chosen earlier cannot be picked.
        t.combo->clearItems();
      }
      if (!ServiceFrame::func_IsOk(fetched.header)) {
        const QString title = QString::fromUtf8(t.title);
        if (shopNo() > 0) {
          func_ShowMessageDialog(title, 1, func_ResultText(fetched.header));
          open = false;
          return proc_CloseLater();
        }
        proc_ShowAlert(errAlert, title, func_ResultText(fetched.header));
        continue;
      }
      const QSignalBlocker quiet(t.combo);
      // The blank row lets the user choose no table. It is added only in front of real rows: two
      // tables give three entries, none gives an empty combo.
      if (!fetched.rows.isEmpty()) t.combo->addColumnItem({QStringLiteral(" "), QStringLiteral(" ")});
      for (const auto& [no, name] : fetched.rows) t.combo->addColumnItem({QString::number(no), name});
      if (t.alwaysSelect || t.combo->tag() > 0) selectTag(t.combo);
    }
  });
  return open;
}

namespace {

// The settings a shop shares with its company's defaults.
void showBaseSetting(TShopCreateF& w, const TBaseShopSettingDto& s) {
  // Fills the controls that a company's defaults and a shop's settings have in common; both
  // callers pass their own type as the shared base.
  const std::pair<ColumnComboBox*, QString> hinted[] = {{w.ccbb_feeTypeCode, s.feeTypeCode},
                                                        {w.ccbb_manageTypeCode, s.manageTypeCode},
                                                        {w.ccbb_paymentCashTypeCode, s.paymentCashTypeCode},
                                                        {w.ccbb_distanceKind, s.distanceKind}};
  for (const auto& [combo, value] : hinted) {
    selectCode(combo, value);
    // The code is remembered even if the combo has no such row and kept its selection;
    // func_ShopSettingTypesChanged then sees the difference between the two.
    combo->setToolTip(value);
  }
  // The amount is handed over twice, to be shown and to be kept as the loaded one; the save reads
  // these edits with func_WholeAmountOrLoaded, so a plain setValue here would not do.
  for (const TMoney& m : moneys) proc_SetLoadedAmount(settingControl<AmountEdit>(w, m.name), s.*m.value, s.*m.value);
  const std::pair<ColumnComboBox*, qint64> tables[] = {
      {w.ccbb_manageAccNo, s.manageAcc.no}, {w.ccbb_manageCallNo, s.manageCall.no}, {w.ccbb_distanceNo, s.distance.no}};
  for (const auto& [combo, no] : tables) {
    // The Tag must be set first, because selectTag looks for the row that carries its number.
    // Number 0 selects the blank row, if the combo has one.
    combo->setTag(static_cast<int>(no));
    selectTag(combo);
  }
  proc_ShowShopSurcharges(w.pg_shopSetting, s);
  for (const TFlag& f : flags) settingControl<QCheckBox>(w, f.name)->setChecked(s.*f.value);
  settingControl<QTimeEdit>(w, "dtp_fromBlockTime")->setTime(func_StrToTimeDef(s.fromBlockTime));
  settingControl<QTimeEdit>(w, "dtp_toBlockTime")->setTime(func_StrToTimeDef(s.toBlockTime));
  settingControl<AmountEdit>(w, "edt_maxDistance")->setValue(s.maxDistance);
  proc_ShowPickupMinutes(settingControl<QLineEdit>(w, "edt_requestPickupSeconds"), s.requestPickupSeconds);
}

}  // namespace

// Shows the company's defaults on the page. Only the shared part is filled: the memos, the riders,
// the contract date, the tax box and the other values of the shop itself stay as they are.
void TShopCreateF::proc_SetUICompanyShopSetting(const TCompanyShopSettingDto& setting) {
  ServiceFrame::func_Guard({formName, "proc_SetUICompanyShopSetting"}, [&] { showBaseSetting(*this, setting); });
}

// Compares the chosen codes with the tooltips showBaseSetting wrote: with "A" loaded and "D"
// chosen it is true. After a shop's own settings have been shown, the hints are the shop's and no
// longer the company's, so the create asks this before its answer is filled in.
bool TShopCreateF::func_ShopSettingTypesChanged() const {
  return code(ccbb_feeTypeCode) != ccbb_feeTypeCode->toolTip().trimmed() ||
         code(ccbb_manageTypeCode) != ccbb_manageTypeCode->toolTip().trimmed();
}

// ---------------------------------------------------------------------------
// The shop's own settings

void TShopCreateF::proc_SetShopSettingInfo(const TShopSettingDto& s) {
  // Shows a shop's own settings, after a load or from the answer to a save: first the part shared
  // with the company, then what only a shop has. The guard's result tells below whether the whole
  // page could be filled.
  const bool shown = ServiceFrame::func_Guard({formName, "proc_SetShopSettingInfo"}, [&] {
    const auto& w = *this;
    showBaseSetting(*this, s);
    QLineEdit* date = settingControl<QLineEdit>(w, "edt_manageFeeDate");
    date->setText(QString::number(s.manageFeeDate));
    date->setToolTip(date->text());
    proc_ShowFeeWithUnit(settingControl<AmountEdit>(w, "edt_orderDeliverCompanyFee"),
                         settingControl<QCheckBox>(w, "cb_orderDeliverCompanyFeeUnit"), s.orderDeliverCompanyFee,
                         s.orderDeliverCompanyFeeUnit);
    settingControl<QCheckBox>(w, "cb_taxYn")->setChecked(s.taxYn);
    settingControl<QDateEdit>(w, "dtp_contractDate")->setDate(func_StrToDateDef(s.contractDate));
    settingControl<QTimeEdit>(w, "dtp_preferOrderFromTime")->setTime(func_StrToTimeDef(s.preferOrderFromTime));
    settingControl<QTimeEdit>(w, "dtp_preferOrderToTime")->setTime(func_StrToTimeDef(s.preferOrderToTime));
    // Negated because the box says "do not share": a shop that shares its calls has it unticked.
    // func_ShopSettingForm turns it back.
    settingControl<QCheckBox>(w, "cb_orderShareYn")->setChecked(!s.orderShareYn);
    settingControl<QCheckBox>(w, "cb_shopRejectUnassignYn")->setChecked(s.shopRejectUnassignYn);
    for (const auto& [name, key] : optionBoxes)
      settingControl<QCheckBox>(w, name)->setChecked(option(s.optionValues, key) == QLatin1String("Y"));
    settingControl<QLineEdit>(w, "edt_settingMemo")->setText(s.memo);
    settingControl<QLineEdit>(w, "edt_settingStaffMemo")->setText(s.staffMemo);
    proc_SetLoadedAmount(settingControl<AmountEdit>(w, "edt_minDepositPrice"), s.minDepositPrice, s.minDepositPrice);
    settingControl<QLineEdit>(w, "edt_ownerId")->setText(option(s.optionValues, "ownerId"));
    // Both grids are refilled from the answer, so riders ticked for deletion and left out by a
    // save disappear from view.
    proc_FillGridRows(cg_preferOrderStaffs, TStaffCols{}, s.preferOrderStaffs, &writeStaff);
    proc_FillGridRows(cg_blockOrderStaffs, TStaffCols{}, s.blockOrderStaffs, &writeStaff);
  });
  // A page that was only partly filled must not be saved over an existing shop, so the window
  // reports it and closes. A window without a shop number has nothing to overwrite and stays open.
  if (shown || shopNo() <= 0) return;
  func_ShowMessageDialog(infoTitle, 3, QStringLiteral("정보 호출 중 문제가 있습니다. 잠시 후 진행하세요."));
  proc_CloseLater();
}

// ---------------------------------------------------------------------------
// The save

void TShopCreateF::proc_SaveShopSetting(qint32 no) {
  // Saves the page for an existing shop with nothing to follow. If the page could not be read, no
  // request goes out.
  TShopSettingEditRequest request;
  if (func_ShopSettingForm(no, request.body)) proc_SendShopSetting(request);
}

// Reads the page into the form and sends nothing, so the create can take the values before its
// answer overwrites the page. On false the form may be half filled and must not be used.
bool TShopCreateF::func_ShopSettingForm(qint32 no, TShopSettingEditForm& f) const {
  const auto& w = *this;
  // Starts from an empty form, since the option values below are appended: a form used twice would
  // otherwise carry each key twice.
  f = TShopSettingEditForm();
  return ServiceFrame::func_Guard({formName, "proc_SaveShopSetting"}, [&] {
    // 1.
    f.shopNo = no;
    f.manageFeeDate = func_TextToInt(settingControl<QLineEdit>(w, "edt_manageFeeDate")->text());
    f.feeTypeCode = code(ccbb_feeTypeCode);
    f.manageTypeCode = code(ccbb_manageTypeCode);
    f.paymentCashTypeCode = code(ccbb_paymentCashTypeCode);
    f.distanceKind = code(ccbb_distanceKind);
    if (f.distanceKind.isEmpty()) f.distanceKind = QStringLiteral("S");
    // The blank row and an empty combo both stand for no table and come out as 0, which the checks
    // in proc_SendShopSetting pass over.
    f.distanceNo = func_TextToInt(code(ccbb_distanceNo));
    f.manageAccNo = func_TextToInt(code(ccbb_manageAccNo));
    f.manageCallNo = func_TextToInt(code(ccbb_manageCallNo));
    // This and the three bundle values have no control on the page; they are sent with the same
    // fixed values on each save.
    f.amountTypeCode = QStringLiteral("D");
    f.bundleFeeUnit = QStringLiteral("F");
    f.bundleFee = 0;
    f.bundleFeeExcludeWeekend = false;
    // Writes through the same member pointers the fill reads from, so an amount cannot end up in
    // another field.
    for (const TMoney& m : moneys) f.*m.value = func_WholeAmountOrLoaded(settingControl<AmountEdit>(w, m.name));
    proc_ReadShopSurcharges(pg_shopSetting, f);
    const TShownFee riderFee = func_ReadFeeWithUnit(settingControl<AmountEdit>(w, "edt_orderDeliverCompanyFee"),
                                                    settingControl<QCheckBox>(w, "cb_orderDeliverCompanyFeeUnit"));
    f.orderDeliverCompanyFeeUnit = riderFee.unit;
    // The unit and the amount come from one reading of the pair, and wireValue gives the amount in
    // the form the request carries it, so the edit's own number must not be sent in its place.
    f.orderDeliverCompanyFee = riderFee.wireValue();
    for (const TFlag& flag : flags) f.*flag.value = settingControl<QCheckBox>(w, flag.name)->isChecked();
    f.fromBlockTime = func_TimeToText(settingControl<QTimeEdit>(w, "dtp_fromBlockTime")->time());
    f.toBlockTime = func_TimeToText(settingControl<QTimeEdit>(w, "dtp_toBlockTime")->time());
    f.preferOrderFromTime = func_TimeToText(settingControl<QTimeEdit>(w, "dtp_preferOrderFromTime")->time());
    f.preferOrderToTime = func_TimeToText(settingControl<QTimeEdit>(w, "dtp_preferOrderToTime")->time());
    f.contractDate = func_DateToText(QStringLiteral("-"), settingControl<QDateEdit>(w, "dtp_contractDate")->date());
    f.maxDistance = func_FloatToInt(whole(settingControl<AmountEdit>(w, "edt_maxDistance")));
    f.taxYn = settingControl<QCheckBox>(w, "cb_taxYn")->isChecked();
    // Unticked means shared and is sent as "Y", the reverse of the box, matching the negation in
    // proc_SetShopSettingInfo.
    f.orderShareYn = yn(!settingControl<QCheckBox>(w, "cb_orderShareYn")->isChecked());
    f.shopRejectUnassignYn = yn(settingControl<QCheckBox>(w, "cb_shopRejectUnassignYn")->isChecked());
    f.memo = settingControl<QLineEdit>(w, "edt_settingMemo")->text().trimmed();
    f.staffMemo = settingControl<QLineEdit>(w, "edt_settingStaffMemo")->text().trimmed();
    f.requestPickupSeconds = func_PickupSeconds(settingControl<QLineEdit>(w, "edt_requestPickupSeconds"));
    f.minDepositPrice = func_AmountAsLoaded(settingControl<AmountEdit>(w, "edt_minDepositPrice"));
    // The keys are sent for unticked boxes too, with "N", so switching an option off reaches the
    // server as a value and not as a missing key.
    for (const auto& [name, key] : optionBoxes)
      f.optionValues.append({QString::fromLatin1(key), yn(settingControl<QCheckBox>(w, name)->isChecked())});
    f.optionValues.append({QStringLiteral("ownerId"), settingControl<QLineEdit>(w, "edt_ownerId")->text().trimmed()});
    // Ticked riders are left out, and that is how one is removed; with all of them ticked the list
    // is sent empty.
    f.preferOrderStaffNos = keptStaffNos(*cg_preferOrderStaffs);
    f.blockOrderStaffNos = keptStaffNos(*cg_blockOrderStaffs);
  });
}

// Checks, asks and sends a gathered form. It works on the form alone and does not read the page
// again, so the create can send settings that the page no longer shows.
void TShopCreateF::proc_SendShopSetting(const TShopSettingEditRequest& form, std::function<void()> then) {
  // Whatever ends the save (a refusal here, Cancel, the answer), the chain it
  // belongs to goes on; an answer dropped (the window closed) ends it.
  const auto goOn = [&then] {
    // Only for the ways out before the request is sent, while `then` is still in place; it is
    // moved into the answer's handler below, which calls it itself. A plain save passes none,
    // hence the test.
    if (then) then();
  };
  TShopSettingEditRequest request = form;
  request.header.serviceCode = QStringLiteral("SHOP_SETTING_EDIT_REQUEST");
  const TShopSettingEditForm& f = request.body;
  // 2.
  const QString title = QStringLiteral("관리비설정");
  // The three checks run in order and the first hit is reported. A day fee of 1000 with manage
  // type "A" is refused by the first one. It works one way only: type "A" with no accumulated
  // table chosen passes.
  const char* refusal = nullptr;
  if (f.manageDayFee > 0 && f.manageTypeCode != QLatin1String("D"))
    refusal = "일일관리비가 설정되었으나 관리비 구분이 일일관리비가 아닙니다.";
  else if (f.manageAccNo > 0 && f.manageTypeCode != QLatin1String("A"))
    refusal = "누적관리비가 설정되었으나 관리비 구분이 누적관리비가 아닙니다.";
  else if (f.manageCallNo > 0 && f.manageTypeCode != QLatin1String("C"))
    refusal = "건당관리비가 설정되었으나 관리비 구분이 건당관리비가 아닙니다.";
  if (refusal) {
    proc_ShowAlert(errAlert, title, QString::fromUtf8(refusal));
    // The shop of a running create already exists at this point, so its account, list and closing
    // message must still follow although the settings were refused.
    return goOn();
  }
  // 3.
  if (!f.taxYn && func_ShowMessageDialog(settingTitle, 4,
                                         QStringLiteral("세무 자동 처리를 설정하지 않았습니다.\r저장하시겠습니까?")) != 1)
    return goOn();
  // 4.
  RequestRunner::proc_SendSave(
      this, m_settingTurn, {formName, "proc_SaveShopSetting"}, request,
      &ShopSettingService::proc_SaveRestShopSettingEdit,
      [](const TShopSettingDto& setting) { ShopSettingService::proc_SaveDbShopSetting(setting); },
      [this, then = std::move(then)](const TShopSettingEditResponse& response) {
        if (!ServiceFrame::func_IsOk(response.header)) {
          proc_ShowAlert(errAlert, infoTitle, func_ResultText(response.header));
        } else {
          ServiceFrame::func_Guard({formName, "proc_SaveShopSetting"}, [&] {
            // The page is filled again from the answer, so it shows what was stored and the hints
            // hold the saved codes from here on.
            proc_SetShopSettingInfo(response.body);
            pnl_partners->show();
            proc_RefreshList(response.body.shopNo);
            proc_ShowAlert(Alert, settingTitle, QStringLiteral("완료되었습니다."));
          });
        }
        // Outside the guard and after both branches, so the chain goes on when the server refuses
        // or when showing the answer fails.
        if (then) then();
      });
}

// ---------------------------------------------------------------------------
// The riders

// The rider picker of this window, writing into the grid its code names.
static void showRiderPicker(TShopCreateF* w, const char* routine, qint32 tag) {
  // The Tag is how the picker learns which of the two rider grids it serves, so each button has to
  // pass its own code. The picked riders are only in the grid then; they are sent with the next
  // settings save.
  ServiceFrame::func_Guard({formName, routine},
                           [&] { WindowFactory::func_ShowModalForm<TStaffMiniF>(w, tag); });
}

void TShopCreateF::btn_preferOrderStaffsClick() {
  showRiderPicker(this, "btn_preferOrderStaffsClick", purposeCodes._4101);
}

void TShopCreateF::btn_blockOrderStaffsClick() {
  showRiderPicker(this, "btn_blockOrderStaffsClick", purposeCodes._4102);
}
