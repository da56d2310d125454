// The shop defaults page of the company settings window: the settings a new
// shop of the company starts with (surcharges, distance pricing, payment,
// management fees and plans, business hours and limits), their fill from the
// loaded record and their save.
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
#include "core/Constants.h"
#include "core/LogUtils.h"
#include "core/ResultMessages.h"
#include "services/CompanySettingService.h"
#include "services/ServiceFrame.h"
#include "ui/common/fills/OrderFills.h"
#include "ui/common/fills/ShopFills.h"
#include "ui/company/CompanySettingFrm.h"
#include "ui/company/CompanySettingParts.h"
#include "widgets/AlertWindow.h"
#include "widgets/AmountAsLoaded.h"
#include "widgets/AmountEdit.h"
#include "widgets/ColumnComboBox.h"
#include "widgets/FormUtils.h"

using namespace CompanySettingParts;

namespace {

const QString shopSettingTitle = QStringLiteral("매장설정초기정보");

using F = TShopSettingFees;

// Ties a check box to its setting through a member pointer. Building, resetting, filling and
// reading the page all loop over the table below, so a new flag needs one more entry there and no
// other code in these functions.
struct TFlag {
  const char* name;
  const char* caption;
  bool TShopSettingFees::*value;
};
const TFlag flags[] = {
    {"cb_weatherFeeExcludeRegion", "눈,비 할증시 구역,주소 할증 적용 안함", &F::weatherFeeExcludeRegion},
    {"cb_weekendFeeExcludeWeather", "눈,비 할증시 주말,공휴일 할증 적용안함", &F::weekendFeeExcludeWeather},
    {"cb_nightFeeExcludeWeekend", "심야할증 주말적용 안함", &F::nightFeeExcludeWeekend},
    {"cb_freeTimeFeeExcludeWeekend", "기본요금할인 주말적용 안함", &F::freeTimeFeeExcludeWeekend},
    {"cb_regionFeeInclude", "공통 지역 할증 적용", &F::regionFeeInclude},
    {"cb_distanceFeeExcludeRegion", "매장 구역 할증시 거리요금제 적용 안함", &F::distanceFeeExcludeRegion},
};

// The whole-won edits.
struct TMoney {
  const char* name;
  const char* suffix;
  // The value proc_InitShopSettingPage puts in before a record is loaded.
  double byDefault;
  double TShopSettingFees::*value;
};
const TMoney moneys[] = {
    {"edt_manageDayFee", "원", 0, &F::manageDayFee},   {"edt_manageBaseFee", "원", 0, &F::manageBaseFee},
    {"edt_amountOverFeePer", "원 당", 0, &F::amountOverFeePer}, {"edt_amountOverFee", "원 추가", 0, &F::amountOverFee},
    {"edt_maxFee", "원", 50000, &F::maxFee},
};

// The code comes first because code and selectCode work on column 0; the label is the second
// column.
const std::pair<const char*, const char*> distanceKinds[] = {{"S", "직선거리계산방식"}, {"C", "네비거리계산방식"}};

QTime dayStart() { return func_StrToTimeDef(QString::fromLatin1(Constants::dayStartTime)); }

// The trim matters for the plan combos, whose first item has a single space as its code: it is
// read as empty text.
QString code(const ColumnComboBox* combo) { return combo->columnText(combo->itemIndex(), 0).trimmed(); }

// A value the list does not hold leaves the current choice alone. That happens when the settings
// arrive before a plan combo is filled, and TPlanTable::proc_SetCombo then makes the choice by the
// tag.
void selectCode(ColumnComboBox* combo, const QString& value) {
  const int index = combo->findColumnText(0, value.trimmed());
  if (index < 0) return;
  const QSignalBlocker quiet(combo);
  combo->setItemIndex(index);
}

// A whole amount, its fraction cut.
double whole(const AmountEdit* edit) { return std::trunc(edit->value()); }

}  // namespace

// Finds a control by the object name it was built with. The result is null if the name or the type
// does not match, and callers use it unchecked, so the names in the tables must agree with those
// given while building.
template <class T>
T* TCompanySettingF::func_ShopControl(const char* name) const {
  return pg_companyShopSetting->findChild<T*>(QString::fromLatin1(name));
}

void TCompanySettingF::proc_BuildShopSettingPage() {
  QWidget* page = pg_companyShopSetting;
  auto* columns = new QHBoxLayout(page);
  columns->setContentsMargins(8, 8, 8, 8);
  columns->setSpacing(12);

  auto* fees = new QGroupBox(QStringLiteral("배달요금설정 [할증요금 % 는 기본 배달 요금을 기준으로 할증됩니다]"), page);
  fees->setObjectName(QStringLiteral("pnl_shopFees"));
  auto* grid = new QGridLayout(fees);
  grid->setColumnStretch(4, 1);
  int row = 0;
  // Surcharges take one row each, with the controls named from the shared table. The fill, reset
  // and read steps find them again by these names, as no member keeps them.
  for (const TShopSurcharge& s : func_ShopSurcharges()) {
    grid->addWidget(func_NewLabel(fees, "", QString::fromUtf8(s.caption)), row, 0);
    AmountEdit* edit = func_NewAmountEdit(fees, s.edit);
    grid->addWidget(edit, row, 1);
    auto* box = new QCheckBox(QStringLiteral("% 적용"), fees);
    box->setObjectName(QString::fromLatin1(s.box));
    grid->addWidget(box, row, 2);
    proc_ConnectFeeUnit(edit, box);
    // Only surcharges that apply for part of the day name a pair of time pickers.
    if (s.fromPicker) {
      auto* band = new QWidget(fees);
      auto* line = new QHBoxLayout(band);
      line->setContentsMargins(0, 0, 0, 0);
      line->addWidget(func_NewTimeEdit(band, s.fromPicker));
      line->addWidget(func_NewLabel(band, "", QStringLiteral("~")));
      line->addWidget(func_NewTimeEdit(band, s.toPicker));
      line->addStretch(1);
      grid->addWidget(band, row, 3, 1, 2);
    }
    ++row;
  }
  auto* boxes = new QGridLayout;
  int index = 0;
  for (const TFlag& f : flags) {
    auto* box = new QCheckBox(QString::fromUtf8(f.caption), fees);
    box->setObjectName(QString::fromLatin1(f.name));
    // Two flags to a row: index 3 gives row 1, column 1.
    boxes->addWidget(box, index / 2, index % 2);
    ++index;
  }
  grid->addLayout(boxes, row++, 0, 1, 5);
  // Adds a captioned line at the current row and moves on. A lone control spans three columns;
  // with a second one, the first keeps column 1 and the second takes the next two. Since row is
  // captured by reference, the order of the calls is the order on screen.
  auto addLine = [&](const char* caption, QWidget* a, QWidget* b = nullptr) {
    grid->addWidget(func_NewLabel(fees, "", QString::fromUtf8(caption)), row, 0);
    grid->addWidget(a, row, 1, 1, b ? 1 : 3);
    if (b) grid->addWidget(b, row, 2, 1, 2);
    ++row;
  };
  // Left empty here, as are the two management plan combos further down. Their items come from the
  // plan tables, which know them by these object names.
  ccbb_distanceNo = func_NewCodeCombo(fees, "ccbb_distanceNo", 240);
  addLine("거리요금제", ccbb_distanceNo);
  ccbb_distanceKind = func_NewCodeCombo(fees, "ccbb_distanceKind", 200);
  for (const auto& [kind, label] : distanceKinds)
    ccbb_distanceKind->addColumnItem({QString::fromLatin1(kind), QString::fromUtf8(label)});
  ccbb_distanceKind->setItemIndex(0);
  // The user cannot change the kind, but the combo is still needed: func_ShopSettingForm reads its
  // code when no loaded kind is at hand.
  ccbb_distanceKind->hide();
  QLabel* kindNote = func_NewLabel(
      fees, "lb_distanceKindInfo", QStringLiteral("네비거리계산방식 : 네비거리계산이 실패하면 직선거리계산방식이 적용"));
  kindNote->hide();
  ccbb_paymentCashTypeCode = func_NewCodeCombo(fees, "ccbb_paymentCashTypeCode", 200);
  addLine("상품결제", ccbb_paymentCashTypeCode);
  AmountEdit* overPer = func_NewAmountEdit(fees, "edt_amountOverFeePer");
  AmountEdit* over = func_NewAmountEdit(fees, "edt_amountOverFee");
  addLine("기본요금할증", overPer, over);
  grid->setRowStretch(row, 1);
  columns->addWidget(fees, 3);

  auto* right = new QVBoxLayout;
  auto panel = [&](const char* name, const char* caption) {
    auto* group = new QGroupBox(QString::fromUtf8(caption), page);
    group->setObjectName(QString::fromLatin1(name));
    auto* form = new QGridLayout(group);
    form->setColumnStretch(1, 1);
    right->addWidget(group);
    return std::pair{group, form};
  };
  auto [manage, manageGrid] = panel("pnl_shopManage", "관리비");
  int line = 0;
  // Both panels share this counter through the capture, so it has to go back to 0 before the
  // second panel is filled.
  auto addRow = [&line](QGridLayout* g, QWidget* owner, const char* caption, QWidget* w) {
    g->addWidget(func_NewLabel(owner, "", QString::fromUtf8(caption)), line, 0);
    g->addWidget(w, line++, 1);
  };
  addRow(manageGrid, manage, "일일 관리비", func_NewAmountEdit(manage, "edt_manageDayFee"));
  addRow(manageGrid, manage, "월 기본 관리비", func_NewAmountEdit(manage, "edt_manageBaseFee"));
  ccbb_manageAccNo = func_NewCodeCombo(manage, "ccbb_manageAccNo", 240);
  addRow(manageGrid, manage, "월 누적 관리비", ccbb_manageAccNo);
  ccbb_manageCallNo = func_NewCodeCombo(manage, "ccbb_manageCallNo", 240);
  addRow(manageGrid, manage, "건별 관리비", ccbb_manageCallNo);
  ccbb_feeTypeCode = func_NewCodeCombo(manage, "ccbb_feeTypeCode", 200);
  addRow(manageGrid, manage, "비용 처리 방식", ccbb_feeTypeCode);
  ccbb_manageTypeCode = func_NewCodeCombo(manage, "ccbb_manageTypeCode", 200);
  addRow(manageGrid, manage, "관리비 구분", ccbb_manageTypeCode);

  auto [operation, operationGrid] = panel("pnl_shopOperation", "운영설정");
  line = 0;
  auto* hours = new QWidget(operation);
  auto* hoursLine = new QHBoxLayout(hours);
  hoursLine->setContentsMargins(0, 0, 0, 0);
  // The "to" time stands on the left on purpose. The fields describe the blocked hours, and
  // business begins when the block ends and stops when the next one starts.
  dtp_toBlockTime = func_NewTimeEdit(hours, "dtp_toBlockTime");
  dtp_fromBlockTime = func_NewTimeEdit(hours, "dtp_fromBlockTime");
  hoursLine->addWidget(dtp_toBlockTime);
  hoursLine->addWidget(func_NewLabel(hours, "", QStringLiteral("~")));
  hoursLine->addWidget(dtp_fromBlockTime);
  hoursLine->addStretch(1);
  addRow(operationGrid, operation, "영업시간", hours);
  addRow(operationGrid, operation, "최대 대행료", func_NewAmountEdit(operation, "edt_maxFee"));
  edt_maxDistance = func_NewAmountEdit(operation, "edt_maxDistance");
  edt_maxDistance->setMoneyInput(QStringLiteral("m"));
  edt_maxDistance->setToolTip(QStringLiteral("1000m 이상인 경우 적용됩니다."));
  addRow(operationGrid, operation, "최대거리", edt_maxDistance);
  auto* pickup = new QWidget(operation);
  auto* pickupLine = new QHBoxLayout(pickup);
  pickupLine->setContentsMargins(0, 0, 0, 0);
  edt_requestPickupSeconds = func_NewPickupMinutesEdit(pickup);
  pickupLine->addWidget(edt_requestPickupSeconds, 1);
  pickupLine->addWidget(func_NewLabel(pickup, "", QStringLiteral("분")));
  addRow(operationGrid, operation, "배달준비시간", pickup);
  right->addStretch(1);
  columns->addLayout(right, 2);

  // Runs last because it looks the edits up by name, and they are spread over the fee box and both
  // panels on the right.
  for (const TMoney& m : moneys) func_ShopControl<AmountEdit>(m.name)->setMoneyInput(QString::fromUtf8(m.suffix));
}

void TCompanySettingF::proc_InitShopSettingPage() {
  // Forgets the kind of an earlier record, so that a form sent before the next fill takes the
  // combo's code.
  m_distanceKind.clear();
  // Pairs each code combo with the function that fills it; the three functions share one
  // signature, which lets a single loop serve them.
  for (const auto& [combo, fill] :
       {std::pair{ccbb_feeTypeCode, &ShopService::proc_SetDbFeeTypeCombo},
        std::pair{ccbb_manageTypeCode, &ShopService::proc_SetDbManageTypeCombo},
        std::pair{ccbb_paymentCashTypeCode, &OrderService::proc_SetDbPaymentCashTypeCombo}}) {
    const QSignalBlocker quiet(combo);
    fill(combo, 0, 0);
    // An empty list gets -1, since there is no first item to choose.
    combo->setItemIndex(combo->itemCount() > 0 ? 0 : -1);
  }
  for (const TShopSurcharge& s : func_ShopSurcharges()) {
    proc_ShowFeeWithUnit(func_ShopControl<AmountEdit>(s.edit), func_ShopControl<QCheckBox>(s.box), 0,
                         QStringLiteral("F"));
    if (!s.fromPicker) continue;
    func_ShopControl<QTimeEdit>(s.fromPicker)->setTime(dayStart());
    // The free-time band also ends at the day's start.
    func_ShopControl<QTimeEdit>(s.toPicker)->setTime(s.to == &F::freeTimeFeeToTime ? dayStart() : QTime(0, 0));
  }
  for (const TFlag& f : flags) func_ShopControl<QCheckBox>(f.name)->setChecked(false);
  for (const TMoney& m : moneys) func_ShopControl<AmountEdit>(m.name)->setValue(m.byDefault);
  ccbb_distanceKind->setItemIndex(0);
  // Business hours start out as the day's start until midnight, with the left picker being the end
  // of the block.
  dtp_toBlockTime->setTime(dayStart());
  dtp_fromBlockTime->setTime(QTime(0, 0));
  edt_maxDistance->setValue(10000);
  edt_requestPickupSeconds->setText(QStringLiteral("10"));
}

// Used for a loaded record and again for the answer to a save. An exception ends the fill where it
// occurs and is logged, so the controls after that point keep what they showed before.
void TCompanySettingF::proc_SetUICompanyShopSetting(const TCompanyShopSettingDto& s) {
  try {
    selectCode(ccbb_feeTypeCode, s.feeTypeCode);
    selectCode(ccbb_manageTypeCode, s.manageTypeCode);
    selectCode(ccbb_paymentCashTypeCode, s.paymentCashTypeCode);
    // Not shown, but sent back as loaded.
    m_distanceKind = s.distanceKind.trimmed();
    selectCode(ccbb_distanceKind, m_distanceKind);
    for (const TMoney& m : moneys) proc_SetLoadedAmount(func_ShopControl<AmountEdit>(m.name), s.*m.value, s.*m.value);
    const std::pair<ColumnComboBox*, qint64> plans[] = {
        {ccbb_manageAccNo, s.manageAcc.no}, {ccbb_manageCallNo, s.manageCall.no}, {ccbb_distanceNo, s.distance.no}};
    for (const auto& [combo, no] : plans) {
      // The tag keeps the plan number even when the combo has no such item yet, so that a later
      // rebuild of its items can still choose the plan.
      combo->setTag(static_cast<int>(no));
      selectCode(combo, QString::number(no));
    }
    proc_ShowShopSurcharges(pg_companyShopSetting, s);
    for (const TFlag& f : flags) func_ShopControl<QCheckBox>(f.name)->setChecked(s.*f.value);
    dtp_fromBlockTime->setTime(func_StrToTimeDef(s.fromBlockTime));
    dtp_toBlockTime->setTime(func_StrToTimeDef(s.toBlockTime));
    edt_maxDistance->setValue(s.maxDistance);
    proc_ShowPickupMinutes(edt_requestPickupSeconds, s.requestPickupSeconds);
  } catch (const std::exception& e) {
    proc_WriteLog(QString::fromLatin1(formName), QStringLiteral("proc_SetUICompanyShopSetting"),
                  QString::fromUtf8(e.what()));
  }
}

// Collects the page into a request body. It changes no control, so it can be called before it is
// known whether the save succeeds.
TCompanyShopSettingForm TCompanySettingF::func_ShopSettingForm() const {
  TCompanyShopSettingForm f;
  f.companyNo = func_CompanyNo();
  f.feeTypeCode = code(ccbb_feeTypeCode);
  f.manageTypeCode = code(ccbb_manageTypeCode);
  f.paymentCashTypeCode = code(ccbb_paymentCashTypeCode);
  // The loaded kind goes first, because the hidden combo may not know it and would then still
  // stand on another code.
  f.distanceKind = m_distanceKind.isEmpty() ? code(ccbb_distanceKind) : m_distanceKind;
  f.distanceNo = func_TextToInt(code(ccbb_distanceNo));
  f.manageAccNo = func_TextToInt(code(ccbb_manageAccNo));
  f.manageCallNo = func_TextToInt(code(ccbb_manageCallNo));
  for (const TMoney& m : moneys) f.*m.value = func_WholeAmountOrLoaded(func_ShopControl<AmountEdit>(m.name));
  // A rate keeps its one decimal; an amount is whole won.
  proc_ReadShopSurcharges(pg_companyShopSetting, f);
  for (const TFlag& flag : flags) f.*flag.value = func_ShopControl<QCheckBox>(flag.name)->isChecked();
  f.fromBlockTime = func_TimeToText(dtp_fromBlockTime->time());
  f.toBlockTime = func_TimeToText(dtp_toBlockTime->time());
  // The fraction is cut, not rounded, before the conversion: 1500.7 becomes 1500.
  f.maxDistance = func_FloatToInt(whole(edt_maxDistance));
  f.requestPickupSeconds = func_PickupSeconds(edt_requestPickupSeconds);
  // These four are not taken from this page's named controls. They are set after the surcharges
  // are read, so they go out with these values whatever was read above.
  f.amountTypeCode = QStringLiteral("D");
  f.bundleFeeUnit = QStringLiteral("F");
  f.bundleFee = 0;
  f.bundleFeeExcludeWeekend = false;
  return f;
}

void TCompanySettingF::proc_SaveCompanyShopSettingEdit() {
  try {
    TCompanyShopSettingEditRequest request;
    request.header.serviceCode = QStringLiteral("COMPANY_SHOP_SETTING_EDIT_REQUEST");
    // The controls are read here, before sending. The request callback works on its own copy and
    // touches no widget.
    request.body = func_ShopSettingForm();
    proc_SendGuarded<TCompanyShopSettingEditResponse>(
        this, m_saveTurn, formName, "proc_SaveCompanyShopSettingEdit",
        [request](TCompanyShopSettingEditResponse& r) {
          CompanySettingService::proc_SaveRestCompanyShopSettingEdit(request, r);
        },
        [this](TCompanyShopSettingEditResponse response) {
          // A refused save leaves the page as typed, so the user can correct it and try again.
          if (!ServiceFrame::func_IsOk(response.header))
            return proc_ShowAlert(errAlert, shopSettingTitle, func_ResultText(response.header));
          // The page is filled from the answer, so it shows the values the service returned, and
          // the plan combos' tags and the kept distance kind are renewed along with it.
          proc_SetUICompanyShopSetting(response.body);
          proc_ShowAlert(Alert, shopSettingTitle, QStringLiteral("완료되었습니다."));
        });
  } catch (const std::exception& e) {
    proc_WriteLog(QString::fromLatin1(formName), QStringLiteral("proc_SaveCompanyShopSettingEdit"),
                  QString::fromUtf8(e.what()));
  }
}
