/*
 * Builds the statistics window and ties its pages to the shared progress bar, alerts and request
 * turns. The constructor creates the page widgets first, because the connections and turns set up
 * after them use their buttons and combos. The first show event then centres the window, fills in
 * the starting values and lays out the grids, in that order. A company choice is kept on the combo
 * itself, as a number in its tag and a kind code in a property.
 */
#include "ui/statistics/TotalFrm.h"

#include "ui/common/ports/Windows.h"

#include <QGuiApplication>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QShowEvent>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

#include "core/CommonUtils.h"
#include "core/LogUtils.h"
#include "widgets/AlertWindow.h"
#include "widgets/ColumnComboBox.h"
#include "widgets/ColumnGrid.h"
#include "widgets/FormUtils.h"

namespace {

// The kind code of the chosen company, kept beside the combo's Tag.
constexpr char hintProperty[] = "Hint";
// Passed on with every timer tick; at the 100 ms interval, 30 ticks take about 3 seconds.
constexpr int progressTicks = 30;

}  // namespace

TTotalF::TTotalF(QWidget* owner) : QWidget(owner, Qt::Window) {
  setObjectName(QString::fromLatin1(formName));
  setWindowTitle(QStringLiteral("통계관리"));
  // Closing destroys the window and its child widgets, so a pointer kept elsewhere must not be
  // used after close().
  setAttribute(Qt::WA_DeleteOnClose);

  pgr_total = new QTabWidget(this);
  pgr_total->setObjectName(QStringLiteral("pgr_total"));
  buildPartyPages();
  buildOrderPage();
  buildDepositPages();
  buildTaxBillPage();
  buildInsurancePage();

  spb_progress = new QProgressBar(this);
  spb_progress->setObjectName(QStringLiteral("spb_progress"));
  spb_progress->setRange(0, 100);
  spb_progress->setFormat(QStringLiteral("%p%"));
  spb_progress->setMaximumHeight(14);
  spb_progress->hide();
  tm_progress = new QTimer(this);
  tm_progress->setObjectName(QStringLiteral("tm_progress"));
  tm_progress->setInterval(100);
  Alert = new AlertWindow(this, QStringLiteral("Alert"));
  errAlert = new AlertWindow(this, QStringLiteral("errAlert"));

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(4, 4, 4, 4);
  layout->setSpacing(2);
  layout->addWidget(spb_progress);
  layout->addWidget(pgr_total, 1);

  connect(tm_progress, &QTimer::timeout, this, [this] { tm_progressTimer(); });
  proc_ConnectSearchControls();
  proc_ConnectListTabs();
  proc_ConnectPartyTabs();
  // The list copies the button pointers at this moment, so the build methods must have run before
  // it.
  for (QPushButton* closer : {btn_closeCompany, btn_closeStaff, btn_closeShop, btn_closeOrder, btn_closeTotalDepositLog,
                             btn_closeDepositLog, btn_closeTaxBill, btn_insuranceClose})
    connect(closer, &QPushButton::clicked, this, [this] { close(); });
  // A search holds its tab (but its close button) until it is answered; the
  // deposit totals hold every tab with the bar on.
  m_depositLogTurn.setShow(pg_deposit, {btn_closeDepositLog});
  m_orderTurn.setShow(pg_order, {btn_closeOrder});
  m_taxBillTurn.setShow(pg_taxBill, {btn_closeTaxBill});
  m_insuranceTurn.setShow(pg_employmentInsurance, {btn_insuranceClose});
  m_insuranceSendTurn.setShow(pg_employmentInsurance, {btn_insuranceClose});
  // No page is given, so the callback does the holding. Disabling the tab widget disables its
  // pages too, with the close buttons on them.
  m_depositTotalsTurn.setShow(nullptr, {}, [this](bool on) {
    proc_SetRequestBusy(FTimeOut, spb_progress, tm_progress, on);
    pgr_total->setEnabled(!on);
  });
  // The row order must match the first index of m_partyTurns: 0 company, 1 rider, 2 shop. Both
  // turns of a party hold the same page.
  const std::pair<QWidget*, QPushButton*> partyPages[] = {
      {pg_company, btn_closeCompany}, {pg_staff, btn_closeStaff}, {pg_shop, btn_closeShop}};
  for (int party = 0; party < 3; ++party)
    for (TRequestTurn& turn : m_partyTurns[party]) turn.setShow(partyPages[party].first, {partyPages[party].second});
  for (ColumnComboBox* combo : companyCombos())
    connect(combo, &ColumnComboBox::itemChanged, this, [this, combo] { ccbb_CompaniesChange(combo); });

  // FormCreate
  pgr_total->setCurrentWidget(pg_company);
  resize(1340, 720);
}

TTotalF::~TTotalF() = default;

// The insurance combo is left out, so it gets neither the change handler nor the first fill.
QList<ColumnComboBox*> TTotalF::companyCombos() const {
  return {ccbb_companyCompanies,         ccbb_staffCompanies,      ccbb_shopCompanies,   ccbb_orderCompanies,
          ccbb_totalDepositLogCompanies, ccbb_depositLogCompanies, ccbb_taxBillCompanies};
}

// A null combo and one whose property was never set both give an empty string.
QString TTotalF::func_ComboHint(const ColumnComboBox* combo) {
  return combo ? combo->property(hintProperty).toString() : QString();
}

// Column 0 holds the company number and column 2 its kind code. proc_InitCompanyCombos calls this
// directly while the combo's signals are blocked.
void TTotalF::ccbb_CompaniesChange(ColumnComboBox* combo) {
  if (!combo) return;
  const int index = combo->itemIndex();
  combo->setTag(func_TextToInt(combo->columnText(index, 0)));
  combo->setProperty(hintProperty, combo->columnText(index, 2).trimmed());
}

void TTotalF::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // A window restored from minimised is shown again: prepared once only.
  if (m_prepared) return;
  // Set before the work, so a show event raised during it cannot start it again.
  m_prepared = true;
  centreOnOwner();
  proc_Init();
  proc_SetUIGrid();
}

// A hidden owner counts as none and the primary screen is used; with no area at all the window
// stays put. A frame 1340 wide on an area 1920 wide starting at 0 gets its left edge at 290.
void TTotalF::centreOnOwner() {
  QWidget* owner = parentWidget() ? parentWidget()->window() : nullptr;
  if (!owner) owner = func_FindFormOf<TMainF>();
  QRect area;
  if (owner && owner->isVisible())
    area = owner->frameGeometry();
  else if (const QScreen* screen = QGuiApplication::primaryScreen())
    area = screen->availableGeometry();
  if (area.isEmpty()) return;
  QRect frame = frameGeometry();
  frame.moveCenter(area.center());
  move(frame.topLeft());
}

// Exceptions stop here because Qt does not support throwing from a slot through its event loop.
void TTotalF::tm_progressTimer() {
  try {
    proc_ProgressTick(FTimeOut, spb_progress, tm_progress, progressTicks);
  } catch (...) {
  }
}
