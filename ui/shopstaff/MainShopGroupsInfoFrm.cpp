/*
 * Draws the delay groups as a single row of cells and fits the host panel to their number. Showing
 * the panel and a group push both end in proc_SetUIShopGrops, which reads the groups, writes each
 * cell's HTML and keeps its minutes in m_minutes. The grid's colour handler looks the minutes up
 * there by column, so the list and the cells have to stay in step.
 */
#include "ui/shopstaff/MainShopGroupsInfoFrm.h"

#include <QScrollBar>
#include <QShowEvent>
#include <QVBoxLayout>
#include <exception>

#include "core/DomainType.h"
#include "core/LogUtils.h"
#include "net/Session.h"
#include "services/ShopGroupService.h"
#include "ui/common/ports/WindowFactory.h"
#include "widgets/ColumnGrid.h"

namespace {

// Up to 15 significant digits without trailing zeros: 1800 seconds give "30", 90 give "1.5" and
// 100 give "1.66666666666667".
QString minutesText(double minutes) { return QString::number(minutes, 'g', 15); }

}  // namespace

TMainShopGroupsInfoF::TMainShopGroupsInfoF(QWidget* owner) : QWidget(owner) {
  setObjectName(QString::fromLatin1(formName));
  setWindowTitle(QStringLiteral("매장지연상황"));
  cg_shopGroups = new ColumnGrid(this);
  cg_shopGroups->setObjectName(QStringLiteral("cg_shopGroups"));
  cg_shopGroups->setFixedRows(0);
  cg_shopGroups->setColCount(1);
  cg_shopGroups->setRowCount(1);
  cg_shopGroups->setDefaultRowHeight(48);
  cg_shopGroups->setShowSelection(false);
  cg_shopGroups->setToolTip(QStringLiteral("그룹을 더블클릭하면 그룹을 수정할 수 있습니다."));
  // The page shows under the one row of cells.
  cg_shopGroups->setFrameShape(QFrame::NoFrame);
  QPalette palette = cg_shopGroups->palette();
  palette.setColor(QPalette::Base, palette.color(QPalette::Window));
  cg_shopGroups->setPalette(palette);
  cg_shopGroups->setCellColorHandler([this](int col, int, TCellColor& color) { color.background = func_CellColor(col); });
  connect(cg_shopGroups, &ColumnGrid::dblClickCell, this, [this](int row, int col) { cg_shopGroupsDblClickCell(row, col); });
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(6, 0, 6, 0);
  layout->addWidget(cg_shopGroups);
}

// Up to three groups the width grows with the cells: two give 2 * 130 + 2 * 2 + 12 = 276, three
// give 408. From four on it stays at 537, so more groups do not widen the host further.
int TMainShopGroupsInfoF::func_HostWidth(int groups) {
  if (groups <= 0) return 145;
  return groups <= 3 ? groups * cellWidth + groups * 2 + 12 : 537;
}

// The limits belong to the lower colour: exactly 45 minutes is still magenta and exactly 20 still
// yellow. Zero or less is white.
QColor TMainShopGroupsInfoF::func_DelayColor(double minutes) {
  if (minutes > 45) return QColor(Qt::red);
  if (minutes > 20) return QColor(Qt::magenta);
  if (minutes > 0) return QColor(Qt::yellow);
  return QColor(Qt::white);
}

QColor TMainShopGroupsInfoF::func_CellColor(int col) const {
  // A column without an entry counts as no delay and is drawn white, as the lone cell is when
  // there are no groups.
  return func_DelayColor(col >= 0 && col < m_minutes.size() ? m_minutes[col] : 0);
}

void TMainShopGroupsInfoF::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  if (!event->spontaneous()) proc_SetUIShopGrops();
}

void TMainShopGroupsInfoF::proc_SetUIShopGrops() {
  try {
    TShopGroupsInfoRequest request;
    request.body.companyNo = loginStaff->company.no;
    TShopGroupsInfoResponse response;
    ShopGroupService::proc_GetDbShopGroup(request, response);
    const TShopGroups& groups = response.body.groups;
    const int n = static_cast<int>(groups.size());
    if (QWidget* host = parentWidget()) {
      host->setFixedWidth(func_HostWidth(n));
    }
    ColumnGrid& g = *cg_shopGroups;
    g.beginUpdate();
    // Refilled below in the same order as the cells, so the index in the list is the column.
    m_minutes.clear();
    // One column remains even without groups; it is an empty cell.
    g.setColCount(std::max(1, n));
    g.setRowCount(1);
    for (int c = 0; c < g.colCount(); ++c) {
      g.setColumnFixed(c, false);
      g.setColumnReadOnly(c, true);
      g.setColWidth(c, cellWidth);
      g.setColumnPlainText(c, false);  // the group's name escaped into its card
      g.setCells(c, 0, QString());
    }
    for (int i = 0; i < n; ++i) {
      const TShopGroupDto& group = groups[i];
      // Dividing by 60.0 keeps the fraction, which the colour limits need: 2730 seconds are 45.5
      // minutes and so red.
      const double minutes = group.orderDelaySeconds / 60.0;
      QString html = QStringLiteral("<p align=\"center\"><font size=\"10\">") + group.name.toHtmlEscaped() +
                     QStringLiteral("</font>");
      // A group without a delay shows its name alone.
      if (group.orderDelaySeconds > 0)
        html += QStringLiteral("<br><font size=\"12\">") + minutesText(minutes) + QStringLiteral("분</font>");
      html += QStringLiteral("</p>");
      g.setCells(i, 0, html);
      m_minutes.append(minutes);
    }
    g.endUpdate();
    g.repaintGrid();
  } catch (const std::exception& e) {
    proc_WriteLog(QString::fromLatin1(formName), QStringLiteral("FormShow"), QString::fromUtf8(e.what()));
  }
}

// The cell position is not used: a double click on any group opens the same window for the user's
// own company.
void TMainShopGroupsInfoF::cg_shopGroupsDblClickCell(int, int) {
  try {
    const TCompanySummaryDto company = loginStaff->company;
    // For a company of such a kind the double click has no effect.
    if (func_UpperLevelKind(company.kindCode)) return;
    WindowFactory::func_ShowForm<TGroupListF>(window(), 0,
                                 {{QStringLiteral("edt_companyNo"), QString::number(company.no)},
                                  {QStringLiteral("edt_companyName"), company.name},
                                  {QStringLiteral("edt_companyKindCode"), company.kindCode}});
  } catch (const std::exception&) {
    // a double click that cannot open the window does nothing
  }
}
