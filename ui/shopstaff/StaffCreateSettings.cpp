// The rider window's settings page: work hours, withdrawal days, the call
// fee and its unit, withholding, insurance, limits, the management fee with
// its days, the blocked shops and the work the rider is limited to. Reset
// with the window, filled from the rider's setting, saved on its own on a
// worker.
#include <QCheckBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTimeEdit>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "core/Clock.h"
#include "core/CommonUtils.h"
#include "core/ResultMessages.h"
#include "localdb/DataUtils.h"
#include "services/ServiceFrame.h"
#include "services/StaffSettingService.h"
#include "ui/common/controls/FeeUnitControls.h"
#include "ui/common/requests/RequestRunner.h"
#include "ui/common/ports/WindowFactory.h"
#include "ui/shopstaff/StaffCreateFrm.h"
#include "widgets/AlertWindow.h"
#include "widgets/AmountAsLoaded.h"
#include "widgets/AmountEdit.h"
#include "widgets/ColumnGrid.h"
#include "widgets/ColumnGridLayout.h"
#include "widgets/ColumnGridValidate.h"
#include "widgets/FormBuilders.h"
#include "widgets/FormUtils.h"
#include "widgets/GridUtils.h"
#include "widgets/LineEdits.h"

namespace {

constexpr const char* formName = TStaffCreateF::formName;
const QString settingTitle = QStringLiteral("직원설정");
// The default for both ends of the work time, so a reset page starts with from and to equal.
const QString workStart = QStringLiteral("08:00:00");
// The withdrawal days and their boxes.
const std::pair<int, const char*> outDays[] = {{1, "cb_1d"}, {8, "cb_8d"}, {15, "cb_15d"}, {22, "cb_22d"}, {28, "cb_28d"}};
// The edits of whole amounts.
const char* const wholeEdits[] = {"edt_minDepositPrice", "edt_minExposeShopDistance", "edt_maxMonthDeliveryNetFee",
                                  "edt_manageBaseFee", "edt_manageDayFee"};

// Finds a control by its objectName inside the settings page. A wrong name or a type the control
// does not have throws instead of returning null. The fill and the gathering run inside
// func_Guard; the reset and func_StaffSettingDiffers do not, so there the exception reaches their
// caller.
template <class T>
T* control(const TStaffCreateF& w, const char* name) {
  T* c = w.pg_staffSetting->findChild<T*>(QString::fromLatin1(name));
  if (!c) throw std::runtime_error(std::string("no control ") + name);
  return c;
}

// The fee edit and its unit box are one value: ticked means a percentage, unit P, unticked means
// won, unit F. Read or set them together.
AmountEdit* fee(const TStaffCreateF& w) { return control<AmountEdit>(w, "edt_orderDeliverCompanyFee"); }
QCheckBox* feeUnit(const TStaffCreateF& w) { return control<QCheckBox>(w, "cb_orderDeliverCompanyFeeUnit"); }
QTimeEdit* workFrom(const TStaffCreateF& w) { return control<QTimeEdit>(w, "dtp_workFromTime"); }
QTimeEdit* workTo(const TStaffCreateF& w) { return control<QTimeEdit>(w, "dtp_workToTime"); }
QDateEdit* contract(const TStaffCreateF& w) { return control<QDateEdit>(w, "dtp_contractDate"); }

// The contract picker's blank: a date never set.
const QDate noDate(1900, 1, 1);

// Blank text becomes noDate, which the picker shows as empty. Other text must start with year,
// month and day parted by "-", "/" or "."; a time may follow after a space. "2024-3-5 00:00:00"
// fits the pattern, "20240305" does not and throws, which stops the fill rather than showing a
// wrong date.
QDate contractDateOf(const QString& text) {
  const QString t = text.trimmed();
  if (t.isEmpty()) return noDate;
  static const QRegularExpression form(QStringLiteral(R"(^\d{4}[-/.]\d{1,2}[-/.]\d{1,2}( .*)?$)"));
  // A text that does not fit becomes an invalid QDate, so the one check below covers both a bad
  // form and an impossible date.
  const QDate date = form.match(t).hasMatch() ? func_StrToDateDef(t) : QDate();
  if (!date.isValid()) throw std::runtime_error("unreadable contract date");
  return date;
}

// The fee as its edit shows it, the stored value's text form.
QString feeText(const AmountEdit* edit) { return edit->valueText(); }

// Cuts toward zero and does not round: 150.9 becomes 150.
double whole(const AmountEdit* edit) { return std::trunc(edit->value()); }

}  // namespace

// ---------------------------------------------------------------------------
// The page

void TStaffCreateF::proc_BuildStaffSetting() {
  // Apart from the three grids and the shop button, the controls are reached later only through
  // the object names given here. A name changed here must change in the lookups too; the compiler
  // does not notice a mismatch, control() throws at run time.
  QWidget* s = pg_staffSetting;
  auto label = [](QWidget* parent, const char* text) { return func_NewLabel(parent, "", QString::fromUtf8(text)); };
  auto box = [](QWidget* parent, const char* name, const char* text) {
    auto* b = new QCheckBox(QString::fromUtf8(text), parent);
    b->setObjectName(QString::fromLatin1(name));
    return b;
  };
  auto line = &func_NewLine;
  auto money = [](QWidget* parent, const char* name, const char* suffix) {
    AmountEdit* e = func_NewAmountEdit(parent, name);
    e->setMoneyInput(QString::fromUtf8(suffix));
    return e;
  };

  auto* left = new QGridLayout;
  left->setVerticalSpacing(4);
  // The grid row in use, shared by row(), which moves it on after placing caption and control, and
  // by the notes placed directly further down.
  int r = 0;
  auto row = [&](const char* caption, QWidget* w) {
    left->addWidget(label(s, caption), r, 0);
    left->addWidget(w, r++, 1);
  };
  QTimeEdit* from = func_NewTimeEdit(s, "dtp_workFromTime");
  QTimeEdit* to = func_NewTimeEdit(s, "dtp_workToTime");
  row("업무시간", line(s, {from, label(s, "~"), to}));
  QLineEdit* assign = func_NewLineEdit(s, "edt_maxDeliverAssign");
  // Limits typing to 0 to 9. A validator does not stop setText, so a larger loaded value would
  // still be shown.
  assign->setValidator(new QIntValidator(0, 9, assign));
  assign->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  assign->setMaximumWidth(60);
  row("최대접수콜수", line(s, {assign, label(s, "건")}));
  {
    auto* days = new QWidget(s);
    auto* h = new QHBoxLayout(days);
    h->setContentsMargins(0, 0, 0, 0);
    // box() copies the caption into a QString at once, so the pointer into the temporary string is
    // used only while that string exists.
    for (const auto& [day, name] : outDays) h->addWidget(box(days, name, (std::to_string(day) + "일").c_str()));
    h->addStretch(1);
    row("출금일지정", days);
  }
  // Display only: the fill writes the device's name here, and the save does not read it.
  QLineEdit* device = func_NewLineEdit(s, "edt_vanDeviceKindCode");
  proc_SetReadOnlyGrey(device, true);
  row("결제단말기", device);
  // From here to the end of the method this local hides the function fee() of the same name.
  AmountEdit* fee = func_NewAmountEdit(s, "edt_orderDeliverCompanyFee");
  QCheckBox* unit = box(s, "cb_orderDeliverCompanyFeeUnit", "% 적용");
  QCheckBox* tax = box(s, "cb_taxYn", "원천징수 적용");
  proc_ConnectFeeUnit(fee, unit);
  // A click on the withholding box switches the fee edit by the unit box too.
  connect(tax, &QCheckBox::clicked, fee, [fee, unit] { proc_SetRateOrMoneyEdit(fee, unit); });
  row("콜 수수료", line(s, {fee, unit, tax}));
  // Kept out of the layout and hidden. The save takes this tax from m_loadedSetting, not from the
  // edit.
  AmountEdit* companyTax = money(s, "edt_orderDeliverCompanyTax", "원");
  companyTax->hide();
  AmountEdit* distance = func_NewAmountEdit(s, "edt_minExposeShopDistance");
  distance->setFloatInput(0, 10000, QStringLiteral("m"));
  row("픽업거리제한", distance);
  row("최저잔액", money(s, "edt_minDepositPrice", "원"));
  AmountEdit* monthly = money(s, "edt_maxMonthDeliveryNetFee", "원");
  monthly->setMaximum(100000000);
  row("월 최대 배달료", monthly);
  QLabel* monthlyNote = label(s, "월 최대 배달료가 설정되면 해달월에 배달료를 기준으로 업무가 제한됩니다.");
  monthlyNote->setWordWrap(true);
  monthlyNote->setStyleSheet(QStringLiteral("color: blue;"));
  left->addWidget(monthlyNote, r++, 0, 1, 2);
  row("보험", line(s, {box(s, "cb_industrialInsuranceYn", "산재보험"), box(s, "cb_employmentInsuranceYn", "고용보험")}));
  QDateEdit* date = func_NewDateEdit(s, "dtp_contractDate", 26);
  // Works together with the next line: Qt shows the special text when the date equals the minimum,
  // so noDate appears as blank. The text is one space because an empty one turns the feature off.
  // With another minimum the picker would show 1900-01-01 as a real date.
  date->setMinimumDate(noDate);
  date->setSpecialValueText(QStringLiteral(" "));
  row("출금개시일", date);
  row("일일출금액", money(s, "edt_manageDayFee", "원"));
  row("정기출금액", money(s, "edt_manageBaseFee", "원"));
  row("관리자메모", func_NewLineEdit(s, "edt_memo"));
  auto* note = new QPlainTextEdit(s);
  note->setObjectName(QStringLiteral("mm_taxInfo"));
  note->setReadOnly(true);
  note->setPlainText(QStringLiteral(
      "1. 배달요금에서 콜 수수료를 제외한 금액에서 원천징수가 정산되어 지사로 입금됩니다.\n\n"
      "2. 지사는 기사님의 원천징수자료를 지사와 거래하는 세무사에게 전달하면 됩니다.\n\n"
      "3. 세무자동처리가 사용하지 않는 매장 배달을 완료한 경우 매장, 배달기사의 비용에 대해 세무비용 및 신고를 직접 "
      "하셔야 합니다."));
  // The last row, so r is not moved on; the stretch below gives this note the height that is left
  // over.
  left->addWidget(note, r, 0, 1, 2);
  left->setRowStretch(r, 1);
  left->setColumnStretch(1, 1);

  // The grids.
  auto grid = [&](const char* name, std::initializer_list<TGridColumnDef> columns) {
    // The code reads and writes these grids by column number, so the order of the columns given is
    // fixed. Columns of width 0 carry data the user does not see: the edited mark, the shop number
    // and the partner code.
    auto* g = new ColumnGrid(s);
    g->setObjectName(QString::fromLatin1(name));
    proc_SetGridColumns(g, columns);
    g->setDefaultRowHeight(28);
    return g;
  };
  // A tick in column 0 means "delete" in this grid and in the blocked shops, but "chosen" in the
  // partner grid; func_StaffSettingForm reads them accordingly.
  cg_manageFeeDates = grid("cg_manageFeeDates", {{"checkbox", "삭제", 35}, {"day", "출금일", 40}, {"edited", "수정구분", 0}});
  cg_blockOrderShopNos =
      grid("cg_blockOrderShopNos", {{"checkbox", "삭제", 35}, {"no", "매장번호", 0}, {"name", "매 장 명", 225}});
  cg_partnerCodes = grid("cg_partnerCodes", {{"checkbox", "선택", 40}, {"code", "파트너코드", 0}, {"name", "업 무 명", 215}});
  ColumnGrid* days = cg_manageFeeDates;
  // The only grid of the three set up for typing. Column 1 takes the day; column 2 stays read-only
  // because the validation and the fill write the edited mark there.
  days->setEditing(true);
  days->setEnterWalk(true);
  days->setColumnReadOnly(1, false);
  days->setColumnReadOnly(2, true);
  days->setColumnNumeric(1, true);
  days->setColumnAlignment(1, taRightJustify);
  // Starts at column 1 so that the boxes in column 0 can still be clicked.
  for (ColumnGrid* g : {cg_blockOrderShopNos, cg_partnerCodes})
    for (int c = 1; c < g->colCount(); ++c) g->setColumnReadOnly(c, true);
  proc_SetCellValidateHandler(
      days, [this](int col, int row, const QString& text) { return cg_manageFeeDatesCellValidate(col, row, text); });
  // A row the grid adds by itself gets its delete box here, unticked, like the rows written by the
  // fill.
  connect(days, &ColumnGrid::autoAddRow, this, [days](int row) { days->addCheckBox(0, row, false); });
  days->setCellColorHandler([this](int col, int row, TCellColor& color) { cg_manageFeeDatesCellColor(col, row, color); });
  btn_blockOrderShop = func_NewButton(s, "btn_blockOrderShop", QStringLiteral("제한매장관리"), 26);
  connect(btn_blockOrderShop, &QPushButton::clicked, this, [this] { btn_blockOrderShopClick(); });
  // The body takes the height of the group; the extra widget, a note or a button, sits below it on
  // the right.
  auto panel = [&](const char* name, const char* caption, QWidget* body, QWidget* extra = nullptr) {
    auto* g = new QGroupBox(QString::fromUtf8(caption), s);
    g->setObjectName(QString::fromLatin1(name));
    auto* v = new QVBoxLayout(g);
    v->setContentsMargins(6, 4, 6, 4);
    v->addWidget(body, 1);
    if (extra) v->addWidget(extra, 0, Qt::AlignRight);
    return g;
  };
  auto* right = new QVBoxLayout;
  QLabel* dayNote = label(s, "1일~28일 설정");
  right->addWidget(panel("pnl_manageFeeDates", "직원관리비", days, dayNote), 3);
  right->addWidget(panel("pnl_blockOrderShops", "제한매장", cg_blockOrderShopNos, btn_blockOrderShop), 3);
  right->addWidget(panel("pnl_partnerCodes", "업무 설정 (선택시 해당업무만 가능)", cg_partnerCodes), 2);

  auto* page = new QHBoxLayout(s);
  page->setContentsMargins(8, 8, 8, 8);
  page->addLayout(left, 3);
  page->addLayout(right, 2);
}

// ---------------------------------------------------------------------------
// Defaults and the day grid

void TStaffCreateF::proc_ResetStaffSetting() {
  // Brings the page to the state of a new rider: no grid rows, no withdrawal days, fee 0 in won,
  // withholding and both insurances ticked.
  const auto& w = *this;
  for (ColumnGrid* g : {cg_manageFeeDates, cg_blockOrderShopNos, cg_partnerCodes}) proc_ClearColumnGrid(g);
  for (QTimeEdit* t : {workFrom(w), workTo(w)}) {
    t->setTime(func_StrToTimeDef(workStart));
    // The hint is the stored value and is set along with the shown one, so a reset page carries
    // none of the previous rider's.
    t->setToolTip(workStart);
  }
  control<QLineEdit>(w, "edt_vanDeviceKindCode")->clear();
  proc_ShowFeeWithUnit(fee(w), feeUnit(w), 0, QStringLiteral("F"));
  fee(w)->setToolTip(QStringLiteral("0"));
  feeUnit(w)->setToolTip(QStringLiteral("F"));
  control<AmountEdit>(w, "edt_orderDeliverCompanyTax")->setValue(0);
  control<QCheckBox>(w, "cb_taxYn")->setChecked(true);
  for (const auto& [day, name] : outDays) control<QCheckBox>(w, name)->setChecked(false);
  for (const char* name : wholeEdits) control<AmountEdit>(w, name)->setValue(0);
  control<QLineEdit>(w, "edt_maxDeliverAssign")->setText(QStringLiteral("0"));
  control<QLineEdit>(w, "edt_memo")->clear();
  for (const char* name : {"cb_industrialInsuranceYn", "cb_employmentInsuranceYn"})
    control<QCheckBox>(w, name)->setChecked(true);
  // A reset page proposes today. The blank date comes only from a loaded setting without one or
  // from the user.
  contract(w)->setDate(Clock::today());
  // Without this a new rider's save would send the previous rider's tax, head office memo and
  // option values, which the page does not show.
  m_loadedSetting = TStaffSettingDto();
}

bool TStaffCreateF::cg_manageFeeDatesCellValidate(int col, int row, const QString& text) {
  ColumnGrid* g = cg_manageFeeDates;
  // Only the day column of data rows is judged; every other cell passes.
  if (col != 1 || row < g->firstDataRow()) return true;
  const qint32 day = func_TextToInt(text);
  // 15 is accepted and marked; 0 is refused without a message; 29 is refused with one.
  if (day >= 1 && day <= 28) {
    // A row typed into may have no delete box yet, and the user needs one to take the day out
    // again.
    if (!g->hasCheckBox(0, row)) g->addCheckBox(0, row, false);
    // The mark "1" makes the row yellow in the color handler. A refused day sets it back to "0".
    g->setCells(2, row, QStringLiteral("1"));
    return true;
  }
  g->setCells(2, row, QStringLiteral("0"));
  if (day > 28) proc_ShowAlert(Alert, QStringLiteral("직원관리비"), QStringLiteral("1일~28일까지 설정할 수 있습니다."));
  return false;
}

void TStaffCreateF::cg_manageFeeDatesCellColor(int, int row, TCellColor& color) const {
  const ColumnGrid* g = cg_manageFeeDates;
  // The mark alone is not enough: a row whose day has been emptied is not painted. The fill writes
  // "0", so the yellow goes once the save's answer has filled the grid again.
  if (row >= g->firstDataRow() && func_TextToInt(g->cells(1, row)) > 0 && g->cells(2, row) == QLatin1String("1"))
    color.background = QColor(Qt::yellow);
}

// ---------------------------------------------------------------------------
// The fill

void TStaffCreateF::proc_SetStaffSettingInfo(const TStaffSettingDto& s) {
  // The whole fill runs guarded, as a missing control or an unreadable date throws in the middle
  // of it. The page may then be half filled, which is why the window of an existing rider reports
  // and closes further down.
  const bool filled = ServiceFrame::func_Guard({formName, "proc_SetStaffSettingInfo"}, [&] {
    const auto& w = *this;
    // 1.
    QStringList devices;
    // The entries have the form code=name and are split at "=" below.
    DataUtils::proc_GetDeviceKindCodes(devices);
    // 2.
    workFrom(w)->setTime(func_StrToTimeDef(s.workFromTime));
    workTo(w)->setTime(func_StrToTimeDef(s.workToTime));
    const QString code = s.deviceKindCode.trimmed();
    // The part before the first "=" is the code, everything after it the name: "A1=X=Y" matches
    // the code A1 and shows X=Y. An empty code matches nothing.
    for (const QString& entry : devices)
      if (!code.isEmpty() && entry.section(QLatin1Char('='), 0, 0) == code)
        control<QLineEdit>(w, "edt_vanDeviceKindCode")->setText(entry.section(QLatin1Char('='), 1));
    proc_ShowFeeWithUnit(fee(w), feeUnit(w), s.orderDeliverCompanyFee, s.orderDeliverCompanyFeeUnit);
    control<QCheckBox>(w, "cb_taxYn")->setChecked(s.taxYn);
    // Sets every one of the five boxes, so ticks of the setting shown before do not remain.
    for (const auto& [day, name] : outDays) control<QCheckBox>(w, name)->setChecked(s.depositOutDates.contains(day));
    // The edit shows whole won, 1500 for 1500.7, while the exact amount is handed over as well.
    proc_SetLoadedAmount(control<AmountEdit>(w, "edt_minDepositPrice"), s.minDepositPrice, std::trunc(s.minDepositPrice));
    control<AmountEdit>(w, "edt_minExposeShopDistance")->setValue(s.minExposeShopDistance);
    control<QLineEdit>(w, "edt_maxDeliverAssign")->setText(QString::number(s.maxDeliverAssign));
    control<QLineEdit>(w, "edt_memo")->setText(s.memo);
    proc_SetLoadedAmount(control<AmountEdit>(w, "edt_maxMonthDeliveryNetFee"), s.maxMonthDeliveryNetFee, std::trunc(s.maxMonthDeliveryNetFee));
    control<QCheckBox>(w, "cb_industrialInsuranceYn")->setChecked(s.industrialInsuranceYn);
    control<QCheckBox>(w, "cb_employmentInsuranceYn")->setChecked(s.employmentInsuranceYn);
    // Whole won, cut as the save reads them; kept as loaded beside.
    proc_SetLoadedAmount(control<AmountEdit>(w, "edt_manageBaseFee"), s.manageBaseFee, std::trunc(s.manageBaseFee));
    proc_SetLoadedAmount(control<AmountEdit>(w, "edt_manageDayFee"), s.manageDayFee, std::trunc(s.manageDayFee));
    // Throws for an unreadable date, so in that case neither m_loadedSetting nor the grids below
    // have been touched yet.
    contract(w)->setDate(contractDateOf(s.contractDate));
    // Kept whole because the save sends back its fields that have no control on the page.
    m_loadedSetting = s;
    // 3. and 4.
    TArgOfInteger sorted = s.manageFeeDates;
    // Sorts a copy, as the setting is const; the days then stand in ascending order however they
    // were stored.
    std::sort(sorted.begin(), sorted.end());
    // Clears the grid and writes count rows with an unticked delete box each. With one fixed row,
    // three days and no footer the grid gets 4 rows. A count of 0 leaves it cleared, so an empty
    // list also removes the rows shown before.
    auto fill = [](ColumnGrid* g, int count, const std::function<void(int row, int i)>& write) {
      proc_ClearColumnGrid(g);
      if (count == 0) return;
      g->beginUpdate();
      g->setRowCount(g->fixedRows() + count + g->fixedFooters());
      for (int i = 0; i < count; ++i) {
        const int row = g->firstDataRow() + i;
        g->addCheckBox(0, row, false);
        write(row, i);
      }
      g->endUpdate();
    };
    // The edited mark starts at "0", so loaded days are not painted yellow.
    fill(cg_manageFeeDates, int(sorted.size()), [&](int row, int i) {
      cg_manageFeeDates->setCells(1, row, QString::number(sorted[i]));
      cg_manageFeeDates->setCells(2, row, QStringLiteral("0"));
    });
    fill(cg_blockOrderShopNos, int(s.blockOrderShops.size()), [&](int row, int i) {
      cg_blockOrderShopNos->setCells(1, row, QString::number(s.blockOrderShops[i].no));
      cg_blockOrderShopNos->setCells(2, row, s.blockOrderShops[i].name);
    });
    // The stored partner codes stay chosen; one the company no longer lists
    // gets its own row.
    ColumnGrid* partners = cg_partnerCodes;
    // Unlike the two grids above, this one is not cleared: its rows are the partners listed for
    // the company, and the stored codes are ticked among them.
    for (const QString& stored : s.partnerCodes) {
      int found = -1;
      for (int row = partners->firstDataRow(); row < partners->rowCount(); ++row)
        if (partners->cells(1, row) == stored) found = row;
      if (found < 0) {
        // A blank last row is used before a new one is added. With only the heading, rowCount 1
        // and firstDataRow 1, the second condition holds and a row is added, so a code is not
        // written into the heading.
        if (!partners->cells(1, partners->rowCount() - 1).isEmpty() || partners->rowCount() <= partners->firstDataRow())
          partners->addRow();
        found = partners->rowCount() - 1;
        partners->setCells(1, found, stored);
        // The setting holds only codes here, so an unlisted partner shows its code as its name.
        partners->setCells(2, found, stored);
      }
      // The box has to exist before its state is set; rows of the company's list may come without
      // one.
      if (!partners->hasCheckBox(0, found)) partners->addCheckBox(0, found, true);
      partners->setCheckBoxState(0, found, true);
    }
    // 5.
    proc_SetRateOrMoneyEdit(fee(w), feeUnit(w));
  });
  // With no rider number a failed fill stays silent and the window remains open; only for an
  // existing rider does it report and close.
  if (filled || staffNo() <= 0) return;
  proc_ShowAlert(Alert, QStringLiteral("직원정보"), QStringLiteral("정보 호출 중 문제가 있습니다. 잠시 후 진행하세요."));
  proc_CloseLater();
}

// ---------------------------------------------------------------------------
// The save

bool TStaffCreateF::func_StaffSettingForm(qint32 no, TStaffSettingEditRequestForm& f) const {
  // The lists below are appended to, so a form used before must be emptied first or its old days
  // and shops would be sent again.
  f = TStaffSettingEditRequestForm();
  // Returns false when reading a control throws; the form may then be partly filled and must not
  // be sent.
  return ServiceFrame::func_Guard({formName, "proc_SaveStaffSetting"}, [&] {
    const auto& w = *this;
    // 1.
    f.staffNo = no;
    f.memo = control<QLineEdit>(w, "edt_memo")->text().trimmed();
    f.maxDeliverAssign = func_TextToInt(control<QLineEdit>(w, "edt_maxDeliverAssign")->text());
    f.workFromTime = func_TimeToText(workFrom(w)->time());
    f.workToTime = func_TimeToText(workTo(w)->time());
    // Value and unit are read in one call, so the number is taken in the sense of the box as it
    // stands now.
    const TShownFee shown = func_ReadFeeWithUnit(fee(w), feeUnit(w));
    f.orderDeliverCompanyFeeUnit = shown.unit;
    f.orderDeliverCompanyFee = static_cast<double>(shown.value);
    f.taxYn = control<QCheckBox>(w, "cb_taxYn")->isChecked();
    // Whole metres: 150.9 is sent as 150.
    f.minExposeShopDistance = func_FloatToInt(whole(control<AmountEdit>(w, "edt_minExposeShopDistance")));
    f.minDepositPrice = func_WholeAmountOrLoaded(control<AmountEdit>(w, "edt_minDepositPrice"));
    f.maxMonthDeliveryNetFee = func_AmountAsLoaded(control<AmountEdit>(w, "edt_maxMonthDeliveryNetFee"));
    // The insurance fields take "Y" or "N" as text, while taxYn above is a plain bool.
    f.industrialInsuranceYn = control<QCheckBox>(w, "cb_industrialInsuranceYn")->isChecked() ? "Y" : "N";
    f.employmentInsuranceYn = control<QCheckBox>(w, "cb_employmentInsuranceYn")->isChecked() ? "Y" : "N";
    const QDate date = contract(w)->date();
    // The reverse of contractDateOf: the blank date goes out as an empty string, so an unset date
    // stays unset over a load and a save.
    f.contractDate = date == noDate ? QString() : func_DateToText(QStringLiteral("-"), date);
    f.manageDayFee = func_WholeAmountOrLoaded(control<AmountEdit>(w, "edt_manageDayFee"));
    f.manageBaseFee = func_WholeAmountOrLoaded(control<AmountEdit>(w, "edt_manageBaseFee"));
    // Not shown: sent back as loaded.
    f.orderDeliverCompanyTax = m_loadedSetting.orderDeliverCompanyTax;
    f.headofficeMemo = m_loadedSetting.headofficeMemo;
    f.optionValues = m_loadedSetting.optionValues;
    // 2. to 5.
    const ColumnGrid& days = *cg_manageFeeDates;
    // A ticked row is one to delete and is left out, as are rows without a day from 1 to 28. Rows
    // 5, 10 (ticked) and 20 send 5 and 20.
    for (int row = days.firstDataRow(); row < days.rowCount(); ++row) {
      const qint32 day = func_TextToInt(days.cells(1, row));
      if (!days.checkBoxState(0, row) && day >= 1 && day <= 28) f.manageFeeDates << day;
    }
    for (const auto& [day, name] : outDays)
      if (control<QCheckBox>(w, name)->isChecked()) f.depositOutDates << day;
    // Here too a tick removes: the unticked shops are sent, and rows without a number are passed
    // over.
    const ColumnGrid& shops = *cg_blockOrderShopNos;
    for (int row = shops.firstDataRow(); row < shops.rowCount(); ++row)
      if (!shops.checkBoxState(0, row) && !shops.cells(1, row).isEmpty())
        f.blockOrderShopNos << func_TextToInt(shops.cells(1, row));
    // The opposite reading of the box: only ticked partners are sent.
    const ColumnGrid& partners = *cg_partnerCodes;
    for (int row = partners.firstDataRow(); row < partners.rowCount(); ++row)
      if (partners.checkBoxState(0, row) && !partners.cells(1, row).isEmpty()) f.partnerCodes << partners.cells(1, row);
  });
}

// The way from the save button. A create calls the two steps itself, as the page has to be
// gathered before the new record is filled in and sent after it.
void TStaffCreateF::proc_SaveStaffSetting(qint32 no) {
  TStaffSettingEditRequest request;
  if (func_StaffSettingForm(no, request.body)) proc_SendStaffSetting(request);
}

// Takes a gathered form from the button or from a create, so the header and the fee limits are set
// here once for both. The copy leaves the caller's form unchanged.
void TStaffCreateF::proc_SendStaffSetting(const TStaffSettingEditRequest& form) {
  TStaffSettingEditRequest request = form;
  request.header.serviceCode = QStringLiteral("STAFF_SETTING_EDIT_REQUEST");
  // 6.
  const TStaffSettingEditRequestForm& f = request.body;
  // The limits include their ends: 2,000 won and 30 percent pass, 2,001 and 31 are refused. Any
  // unit other than P is held to the won limit. A refusal sends nothing.
  const bool rate = f.orderDeliverCompanyFeeUnit == QLatin1String("P");
  if (!rate && f.orderDeliverCompanyFee > 2000)
    return proc_ShowAlert(Alert, settingTitle, QStringLiteral("콜수수료는 최대 2,000원 입니다."));
  if (rate && f.orderDeliverCompanyFee > 30)
    return proc_ShowAlert(Alert, settingTitle, QStringLiteral("콜수수료는 최대 30% 입니다."));
  // 7. and 8.
  RequestRunner::proc_SendSave(
      this, m_settingTurn, {formName, "proc_SaveStaffSetting"}, request,
      &StaffSettingService::proc_SaveRestStaffSetting,
      [](const TStaffSettingDto& setting) { StaffSettingService::proc_SaveDbStaffSetting(setting); },
      [this](const TStaffSettingEditResponse& response) {
        if (!ServiceFrame::func_IsOk(response.header))
          return proc_ShowAlert(errAlert, settingTitle, func_ResultText(response.header));
        // Refilling from the answer also drops the rows ticked for deletion and resets the yellow
        // marks, since the day and shop grids are rebuilt from the returned lists.
        proc_SetStaffSettingInfo(response.body);
        proc_RefreshList(response.body.staffNo);
        proc_ShowAlert(Alert, settingTitle, QStringLiteral("설정완료되었습니다."));
      });
}

// Not a plain question: it first replaces the hints with the returned values, then compares the
// page with them. Only the two times, the fee and its unit are looked at.
bool TStaffCreateF::func_StaffSettingDiffers(const TStaffSettingDto& returned) {
  const auto& w = *this;
  workFrom(w)->setToolTip(returned.workFromTime);
  workTo(w)->setToolTip(returned.workToTime);
  // The stored fee as the edit would show it.
  const bool storedRate = returned.orderDeliverCompanyFeeUnit == QLatin1String("P");
  fee(w)->setToolTip(func_FloatToText(storedRate ? returned.orderDeliverCompanyFee * 100 : returned.orderDeliverCompanyFee));
  feeUnit(w)->setToolTip(returned.orderDeliverCompanyFeeUnit);
  const QString unit = feeUnit(w)->isChecked() ? QStringLiteral("P") : QStringLiteral("F");
  // The times are compared as text, so a returned time in another format counts as different even
  // for the same hour. The fee is compared as a number, so its spelling does not matter.
  return func_TimeToText(workFrom(w)->time()) != workFrom(w)->toolTip() ||
         func_TimeToText(workTo(w)->time()) != workTo(w)->toolTip() ||
         func_TextToDouble(feeText(fee(w)), 10) != func_TextToDouble(fee(w)->toolTip(), 10) ||
         unit != feeUnit(w)->toolTip();
}

// ---------------------------------------------------------------------------
// The blocked shops

void TStaffCreateF::btn_blockOrderShopClick() {
  // Opens the shop window modally with this one as its owner, under the guard. Nothing is read
  // back here, so the rows of the blocked shops are not changed by this method itself.
  ServiceFrame::func_Guard({formName, "btn_blockOrderShopClick"},
                           [&] { WindowFactory::func_ShowModalForm<TShopMiniF>(this, 6101); });
}
