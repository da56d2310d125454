// The main window after an accepted login: the completion of the start, the
// ribbon and panels by company kind, the docked panels, the company's groups,
// the status strip, the order-group grid, the notice line and the
// rider-orders panel.
#include "app/MainFrm.h"

#include <QApplication>
#include <QBoxLayout>
#include <QCheckBox>
#include <QFileInfo>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <QUrl>
#include <algorithm>
#include <exception>
#include <memory>

#include "core/AppFlags.h"
#include "core/CommonUtils.h"
#include "core/DomainType.h"
#include "core/LogUtils.h"
#include "core/ResultMessages.h"
#include "localdb/DataUtils.h"
#include "localdb/DmFrm.h"
#include "localdb/LocalSetting.h"
#include "net/Session.h"
#include "net/TcpLink.h"
#include "services/CompanyService.h"
#include "services/InitService.h"
#include "services/LocalService.h"
#include "services/LoginService.h"
#include "services/NoticeService.h"
#include "services/OrderGroupService.h"
#include "services/ServiceFrame.h"
#include "services/ServiceWorker.h"
#include "services/ShopGroupService.h"
#include "services/StaffService.h"
#include "ui/company/MainCompanyListFrm.h"
#include "ui/orderdesk/MainOrderListFrm.h"
#include "ui/orderdesk/MainStaffListFrm.h"
#include "ui/orderdesk/MainStaffOrderListFrm.h"
#include "ui/orderdesk/MessageFrm.h"
#include "ui/shopstaff/MainShopGroupsInfoFrm.h"
#include "widgets/AlertWindow.h"
#include "widgets/ColumnGrid.h"
#include "widgets/GridUtils.h"
#include "widgets/RibbonPager.h"
#include "widgets/ToolPanelTab.h"

namespace {

const QString unit = QString::fromLatin1(TMainF::formName);

// These two kinds get the customer centre text in the status bar and the order-group grid. The
// ribbon and the group loading split the kinds through func_UpperLevelKind instead, so a new kind
// has to be placed in both tests.
bool lowerKind(const QString& kind) { return kind == u"B" || kind == u"A"; }

void logError(const char* routine, const std::exception& e) {
  proc_WriteLog(unit, QString::fromLatin1(routine), QString::fromUtf8(e.what()));
}

// Puts a docked window into its host, hidden: the host's trailing spacer
// goes, the window fills the rest.
void proc_Dock(QWidget* form, QWidget* host) {
  // A host with no layout gives a null cast, and the QVBoxLayout made for it then installs itself
  // on the host.
  auto* layout = qobject_cast<QBoxLayout*>(host->layout());
  if (!layout) layout = new QVBoxLayout(host);
  // An empty layout gives last = -1, which the check below turns away. takeAt hands the item over
  // to the caller, hence the delete.
  const int last = layout->count() - 1;
  if (last >= 0 && layout->itemAt(last)->spacerItem()) delete layout->takeAt(last);
  // Qt hides a widget when its parent changes, so a docked form stays invisible until show() is
  // called on it, even if it was open before.
  form->setParent(host);
  layout->addWidget(form, 1);
}

// The open window of the class, else a new one owned by `owner`.
template <class F>
F* func_OpenOrCreate(QWidget* owner) {
  // An open window is reused as it is, with its present parent; the owner counts for a new one
  // alone.
  if (F* open = func_FindForm<F>()) return open;
  return new F(owner);
}

template <class F>
QWidget* func_Tagged(F* form, int tag) {
  // The tag is set on a reused window too. Returning the plain QWidget lets panels of different
  // classes share one function type in proc_DockPanels.
  form->setTag(tag);
  return form;
}

const QColor statusOn(255, 255, 0);
const QColor statusOff(208, 208, 208);

}  // namespace

// An exception that reaches this guard skips the steps after it. If proc_InitCompanyGroups is
// skipped that way, m_groupsLoaded is not set and the start does not count as complete. The
// docking must come before the group loading, which looks up the open board to set its
// multi-assign controls.
void TMainF::proc_InitLoginComplete(const QList<InitService::TInitFailure>& notLoaded) {
  try {
    LoginService::proc_GetRestId(QStringLiteral("staff"));
    proc_InitGetUI();
    m_tcpLink->proc_Start();
    // On return just the board is docked; the other panels wait in m_dockSteps for later turns of
    // the event loop.
    proc_DockPanels();
    proc_ReportStartUpLoad(notLoaded);

    const QString imageNo = localSetting->branchImageNo;
    const QString icon = AppFlags::appPath() + QStringLiteral("images/") + imageNo + QStringLiteral("_app_icon.ico");
    // The length test also turns away an empty image number. If either test fails, the present
    // icon stays.
    if (imageNo.size() == 8 && QFileInfo::exists(icon)) {
      const QIcon image(icon);
      setWindowIcon(image);
      QApplication::setWindowIcon(image);
    }

    const TCompanySummaryDto company = loginStaff->company;
    // The title is built from the one already set, so a second run would put the name in front
    // again. With a title "T" and a company "A" this gives "A T", and kind Q then makes it "사업본사 A
    // T".
    setWindowTitle(company.name + QLatin1Char(' ') + windowTitle());
    const QString kind = company.kindCode;
    // The last status panel is meant: four widths give index 3. These kinds keep the title without
    // a prefix.
    if (lowerKind(kind))
      statusPanel(int(statusPanelWidths.size()) - 1)->setText(QStringLiteral("고객센터 ") + company.quarter.telNo);
    else if (kind == u"Q")
      setWindowTitle(QStringLiteral("사업본사 ") + windowTitle());
    else if (kind == u"H")
      setWindowTitle(QStringLiteral("본사 ") + windowTitle());

    proc_InitCompanyGroups();
    proc_GetNoticeSearch();
    proc_StartHourMinuteClock();
  } catch (const std::exception& e) {
    logError("proc_InitLoginComplete", e);
  }
}

void TMainF::proc_ReportStartUpLoad(const QList<InitService::TInitFailure>& notLoaded) {
  // The window opens with what did load; each step that did not is
  // reported, and the first one's answer shows.
  for (const InitService::TInitFailure& f : notLoaded)
    proc_WriteLog(QStringLiteral("InitService"), QStringLiteral("proc_GetRestInitSetInfo"),
                  f.serviceCode + QStringLiteral(": ") + f.header.resultCode + QLatin1Char(' ') + func_ResultText(f.header),
                  QStringLiteral("LogData"));
  // first() needs a list that is not empty, so a start without failures must not get past this
  // check.
  if (!notLoaded.isEmpty())
    proc_ShowAlert(errAlert, QString::fromUtf8(TDmF::kDialogTitle), func_ResultText(notLoaded.first().header));
}

void TMainF::proc_DockPanels() {
  auto* board = func_OpenOrCreate<TMainOrderListF>(this);
  board->setTag(7010);
  // The orders go in before the board is docked and shown, so they are there at its first showing.
  // The reset then frees this copy and keeps a later call from handing over the same orders again.
  if (m_loadedOrders) board->proc_SetLoadedOrders(*m_loadedOrders);
  m_loadedOrders.reset();
  board->onTodayTotalCount = [this] { proc_SetTodayTotalCount(); };
  proc_Dock(board, pnl_orderList);
  board->show();

  // The other panels follow one turn of the event loop at a time, each made
  // and docked in one turn and shown in the next: the main thread never
  // holds the board's first showing and fill behind all of them at once.
  const std::pair<std::function<QWidget*()>, QWidget*> panels[] = {
      {[this] { return func_Tagged(func_OpenOrCreate<TMainStaffOrderListF>(this), 7011); }, pnl_staffOrderList},
      {[this] { return func_Tagged(func_OpenOrCreate<TMainStaffListF>(this), 6010); }, tp_staffList->host()},
      {[this] { return func_Tagged(func_OpenOrCreate<TMainCompanyListF>(this), 8010); }, tp_companyList->host()},
      // Made now so pushed messages reach it; shown by the ribbon or a push.
      {[this] { return func_OpenOrCreate<TMessageF>(this); }, nullptr},
      {[this] { return func_OpenOrCreate<TMainShopGroupsInfoF>(this); }, pnl_shopGroups},
  };
  // Steps left from an earlier call are dropped, so that they do not run among the new ones.
  m_dockSteps.clear();
  for (const auto& [made, host] : panels) {
    // The making step and the showing step run in different turns and share this pointer. The
    // QPointer turns null if the form is deleted between them.
    auto form = std::make_shared<QPointer<QWidget>>();
    // The captures are copies because the panels array is gone by the time the step runs.
    m_dockSteps.push_back([made, host, form] {
      *form = made();
      if (host)
        proc_Dock(*form, host);
      else
        (*form)->hide();
    });
    // A panel with a host takes two steps and one without takes one. With four hosted panels and
    // the message window that makes 4 x 2 + 1 = 9 steps, and the tenth call of proc_DockNextPanel
    // finds the queue empty.
    if (host)
      m_dockSteps.push_back([form] {
        // Null here when making the form threw or the form has been deleted since; there is then
        // nothing to show.
        if (*form) (*form)->show();
      });
  }
  m_panelsDocked = false;
  proc_DockNextPanel();
}

void TMainF::proc_DockNextPanel() {
  if (m_dockSteps.empty()) {
    m_panelsDocked = true;
    return proc_CheckStartUpComplete();
  }
  // The step leaves the queue before it is scheduled, so an empty queue at the next call means
  // that the last step has already run.
  const std::function<void()> step = std::move(m_dockSteps.front());
  m_dockSteps.erase(m_dockSteps.begin());
  // Each step in a turn of its own; a window closed meanwhile drops the rest.
  QTimer::singleShot(0, this, [this, step] {
    // A failing step is logged and the chain goes on, since the next call stands outside the try.
    // One panel that cannot be made therefore does not hold back the others, and m_panelsDocked
    // still becomes true at the end.
    try {
      step();
    } catch (const std::exception& e) {
      logError("proc_DockPanels", e);
    }
    proc_DockNextPanel();
  });
}

void TMainF::proc_CheckStartUpComplete() {
  // Both the end of the docking and the arrival of the groups call this, in either order; the
  // later one gets through. Once complete, further calls do nothing.
  if (m_startUpComplete || !m_panelsDocked || !m_groupsLoaded) return;
  // The docked panel may have been drawn before the groups came in.
  if (auto* groups = func_FindForm<TMainShopGroupsInfoF>()) groups->proc_SetUIShopGrops();
  m_startUpComplete = true;
}

void TMainF::proc_InitGetUI() {
  try {
    const QString kind = loginStaff->company.kindCode;
    const bool upper = func_UpperLevelKind(kind);
    tbp_menu_pager->setItemVisible(QStringLiteral("tb_company_manager"), true);
    // These four items are for companies below the upper level, while the company manager page is
    // switched on for all kinds.
    for (const char* name : {"tb_company_setting", "btn_shopGroup", "btn_staffGroup", "btn_orderGroup"})
      tbp_menu_pager->setItemVisible(QString::fromLatin1(name), !upper);
    tp_companyList->setCaption(upper ? QStringLiteral("업체목록") : QString());
    tp_companyList->setOpenWidth(upper ? 300 : 0);
    cg_orderGroup->setVisible(false);

    const LocalSetting::TStaffListPanel panel = LocalSetting::func_GetStaffListPanel(LocalSettingKey::kMainWindowCode);
    // Without a stored row the panel keeps the width and the pin state it was built with.
    if (panel.stored) {
      tp_staffList->setOpenWidth(panel.width);
      if (panel.locked) {
        tpt_fastMenu->openPanel(tp_staffList);
        tp_staffList->setLocked(true);
      }
    }

    const int count = LocalSetting::func_GetDeliverProcessCount();
    // The count goes into the session settings as well as the edit box, so both start from the
    // same stored value.
    localSetting.edit([count](TLocalSettingDto& s) { s.deliverProcessCount = count; });
    edt_deliverProcessCount->setText(QString::number(count));
    proc_ReadMainFlags();

    // Despite its name this does not toggle anything: it draws the panel from the stored flag, so
    // it can be called at start-up.
    btn_staffOrderViewYnClick();
  } catch (const std::exception& e) {
    logError("proc_InitGetUI", e);
  }
}

void TMainF::proc_InitCompanyGroups() {
  const TCompanySummaryDto company = loginStaff->company;
  const qint32 own = company.no;
  const bool upper = func_UpperLevelKind(company.kindCode);
  TArgOfInteger nos;
  // An upper-level company loads the groups of the companies found in the local database, in
  // ascending number; a lower one loads just its own.
  if (upper) {
    CompanyService::proc_DeleteDbOrderGroupList();
    CompanyService::proc_GetDbCompanyNos(own, 0, nos);
    std::sort(nos.begin(), nos.end());
  } else {
    nos = {own};
  }

  // The board is there because proc_DockPanels made it earlier in the same start. Without the
  // LOGISTICS partner code its multi-assign panel shrinks from 140 to 0 and the controls in it are
  // hidden.
  if (auto* board = func_FindForm<TMainOrderListF>()) {
    const bool logistics = func_ArgOfStringHas(loginCompany->setting.partnerCodes, QStringLiteral("LOGISTICS"));
    board->pnl_multiDeliverAssign->setFixedWidth(logistics ? 140 : 0);
    board->cb_checkAll->setVisible(logistics);
    board->btn_multiDeliverAssign->setVisible(logistics);
  }

  // The rider groups go on workers of their own; the shop and order groups,
  // company by company in order, on one.
  for (const qint32 no : nos) StaffService::proc_GetRestStaffGroup(no);
  // The work on the worker gets a copy of the numbers and touches no member of the window. Widgets
  // and flags are left to the finishing function.
  ServiceWorker::proc_Run(
      this, {formName, "proc_InitCompanyGroups"},
      [nos] {
        for (const qint32 no : nos) {
          ShopGroupService::proc_GetRestShopGroup(no);
          OrderGroupService::proc_GetRestOrderGroup(no);
        }
      },
      [this, upper, own] {
        // The strip shows the settings of a single company, so it is not filled here for an
        // upper-level user.
        if (!upper) proc_InitCompanyStatus(own);
        // This speaks for the shop and order groups; nothing here waits for the rider groups.
        m_groupsLoaded = true;
        proc_CheckStartUpComplete();
      });
}

void TMainF::proc_InitCompanyStatus(int companyNo) {
  try {
    TCompanyDetailDto row;
    CompanyService::proc_GetDbCompanyDetail(companyNo, row);
    // A number of 0 counts as no such company, and the strip keeps its present colours.
    if (row.no == 0) return;
    const TCompanySettingDto& s = row.setting;
    const std::pair<QLineEdit*, bool> edits[] = {
        {edt_deliverAssignYn, s.deliverAssignYn}, {edt_exposeShareYn, s.exposeShareYn},
        {edt_rainYn, s.rainYn},                   {edt_snowYn, s.snowYn},
        {edt_holidayYn, s.holidayYn},             {edt_rejectRainYn, s.rejectRainYn},
        {edt_rejectSnowYn, s.rejectSnowYn},
    };
    for (const auto& [edit, on] : edits) {
      // The edit's own palette is copied and just its Base colour, the background of a line edit,
      // is replaced.
      QPalette palette = edit->palette();
      palette.setColor(QPalette::Base, on ? statusOn : statusOff);
      edit->setPalette(palette);
    }
  } catch (const std::exception& e) {
    logError("proc_InitCompanyStatus", e);
  }
}

void TMainF::proc_InitOrderGroup() {
  try {
    const TCompanySummaryDto company = loginStaff->company;
    if (!lowerKind(company.kindCode)) return;
    // The grid is cleared before the query, so a query without a result leaves it empty rather
    // than showing old groups.
    proc_ClearColumnGrid(cg_orderGroup);
    const auto rows = DataUtils::func_DbSelect(TDbStatement(
        QStringLiteral("select key_03, value_01, value_02, value_03 from t_local_setting "
                       "where key_01 = ? and key_02 = ? order by value_01"),
        {QString::number(company.no), QString::fromLatin1(LocalSettingKey::kOrderGroup)}));
    if (!rows) return;
    if (cg_orderGroup->colCount() < 4) cg_orderGroup->setColCount(4);
    // At least one data row is kept, even without groups: with one fixed row, 0 records give 2
    // rows and 5 records give 6.
    cg_orderGroup->setRowCount(cg_orderGroup->fixedRows() + std::max(1, rows->recordCount()));
    int row = cg_orderGroup->fixedRows();
    for (rows->first(); !rows->eof(); rows->next(), ++row) {
      cg_orderGroup->setCells(0, row, rows->value(0).asString());
      cg_orderGroup->setCells(1, row, rows->value(1).asString());
      // Exactly "Y" ticks the box; an empty or other value leaves it clear.
      cg_orderGroup->addCheckBox(2, row, rows->value(2).asString() == u"Y");
      cg_orderGroup->addCheckBox(3, row, rows->value(3).asString() == u"Y");
    }
  } catch (const std::exception& e) {
    logError("proc_InitOrderGroup", e);
  }
}

QString TMainF::func_NoticeHtml(const QString& title, const QString& blink, bool shown) {
  const QUrl address(blink, QUrl::StrictMode);
  // The scheme alone is not enough: an address without a host, or a bare name without a scheme,
  // gives the plain title.
  const bool link = address.isValid() && !address.host().isEmpty() &&
                    (address.scheme() == u"http" || address.scheme() == u"https");
  const QString text = title.toHtmlEscaped();
  if (!link) return text;
  // The three values go in with one arg call, so a "%1" inside a title is not taken for a place
  // marker. The hidden phase uses transparent text, which keeps its space so the line does not
  // jump while blinking.
  return QStringLiteral("<a href=\"%1\" style=\"color:%2; text-decoration:none\">%3</a>")
      .arg(blink.toHtmlEscaped(), shown ? QStringLiteral("#ff0000") : QStringLiteral("transparent"), text);
}

void TMainF::proc_ShowNotice(const QString& title, const QString& blink) {
  m_noticeTitle = title;
  m_noticeBlinkUrl = blink;
  m_noticeShown = true;
  // For a notice without a link this is exactly the escaped title, which is how the comparison
  // below tells the two cases apart.
  const QString html = func_NoticeHtml(title, blink);
  txt_notice->setText(html);
  // Only a linked notice blinks.
  if (html != title.toHtmlEscaped())
    m_noticeBlink.start();
  else
    m_noticeBlink.stop();
}

void TMainF::proc_GetNoticeSearch() {
  TNoticeSearchRequest request;
  request.header.serviceCode = QStringLiteral("NOTICE_SEARCH_REQUEST");
  request.body.page = 0;
  request.body.size = 10;
  request.body.companyNo = 0;
  request.body.kindCode = loginStaff->company.kindCode == u"Q" ? QStringLiteral("HQ") : QStringLiteral("HC");
  request.body.confirmYn = QStringLiteral("Y");
  // The request is captured by value because the worker may still need it after this function has
  // returned.
  ServiceWorker::proc_Run(
      this, {"MainF", "proc_GetNoticeSearch"},
      [request] {
        TNoticeSearchResponse response;
        NoticeService::proc_GetRestNoticeSearch(request, response);
        return response;
      },
      [this](TNoticeSearchResponse response) {
        // A failed answer or an empty list leaves the notice line as it is.
        if (!ServiceFrame::func_IsOk(response.header) || response.total <= 0 || response.list.isEmpty()) return;
        const TNoticeDto& first = response.list.first();
        proc_ShowNotice(first.title, first.blink);
      });
}

void TMainF::btn_staffOrderViewYnClick() {
  try {
    const bool open = LocalService::func_GetDbStaffOrderViewYn(loginStaff->no);
    pnl_staffOrderList->setFixedHeight(open ? 200 : 20);
    btn_staffOrderViewYn->setArrowType(open ? Qt::DownArrow : Qt::UpArrow);
  } catch (const std::exception& e) {
    logError("btn_staffOrderViewYnClick", e);
  }
}

void TMainF::btn_staffOrderViewYnDropDown() {
  try {
    // The state is read from the arrow, where down means open, so an open panel stores false and a
    // closed one stores true.
    const bool open = btn_staffOrderViewYn->arrowType() == Qt::DownArrow;
    LocalService::func_SaveDbStaffOrderViewYn(loginStaff->no, !open);
  } catch (const std::exception& e) {
    logError("btn_staffOrderViewYnDropDown", e);
  }
  // This stands outside the try, so after a failed save the panel is still redrawn from whatever
  // is stored.
  btn_staffOrderViewYnClick();
}
