/*
 * Lists shops from the local cache in a grid and ties that grid to the map. Showing the window
 * binds the columns and fills the whole list; later pushes are noted in m_pushed and come back to
 * proc_ShowDbShops, which rewrites single rows or everything. The column positions in m_cols must
 * be bound before rows are written or read. Map markers and centring take their values from the
 * grid's cells, not from the cache, so the map follows what the list holds.
 */
#include "ui/maps/MapShopListFrm.h"

#include <QCheckBox>
#include <QHash>
#include <QHBoxLayout>
#include <QShowEvent>
#include <QVBoxLayout>

#include "core/CommonUtils.h"
#include "core/LogUtils.h"
#include "localdb/DataUtils.h"
#include "localdb/MemTable.h"
#include "net/Session.h"
#include "services/CacheWriter.h"
#include "services/CompanyService.h"
#include "ui/common/fills/CustomGridUtils.h"
#include "ui/common/ports/MapControlPort.h"
#include "ui/common/fills/ShopRows.h"
#include "widgets/AlertWindow.h"
#include "widgets/ColumnGrid.h"
#include "widgets/GridUtils.h"

using namespace ApiUtils;
using CacheWriter::TWhere;

namespace {

void report(const char* routine, const std::exception& e) {
  proc_WriteLog(QString::fromLatin1(TMapShopListF::formName), QString::fromLatin1(routine),
                QString::fromUtf8(e.what()));
}

}  // namespace

TMapShopListF::TMapShopListF(QWidget* owner) : QWidget(owner) {
  setObjectName(QString::fromLatin1(formName));
  setWindowTitle(QStringLiteral("지도 매장 목록"));

  cg_shopList = new ColumnGrid(this);
  cg_shopList->setObjectName(QStringLiteral("cg_shopList"));
  cg_shopList->setFixedRows(1);
  cg_shopList->setDefaultRowHeight(28);

  pnl_shopListSearch = new QWidget(this);
  pnl_shopListSearch->setObjectName(QStringLiteral("pnl_shopListSearch"));
  cb_viewConnectedShop = new QCheckBox(QStringLiteral("접속한 매장만 보기"), pnl_shopListSearch);
  cb_viewConnectedShop->setObjectName(QStringLiteral("cb_viewConnectedShop"));
  cb_addShopAll = new QCheckBox(QStringLiteral("지도에 매장 표시"), pnl_shopListSearch);
  cb_addShopAll->setObjectName(QStringLiteral("cb_addShopAll"));
  auto* boxes = new QHBoxLayout(pnl_shopListSearch);
  boxes->setContentsMargins(4, 4, 4, 4);
  boxes->addWidget(cb_viewConnectedShop);
  boxes->addWidget(cb_addShopAll);
  boxes->addStretch(1);

  Alert = new AlertWindow(this, QStringLiteral("Alert"));
  errAlert = new AlertWindow(this, QStringLiteral("errAlert"));

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(pnl_shopListSearch);
  layout->addWidget(cg_shopList, 1);

  // clicked, unlike toggled, is not emitted when code calls setChecked(), so setting a box from
  // code starts neither a refill nor a marker update.
  connect(cb_viewConnectedShop, &QCheckBox::clicked, this, [this] { cb_viewConnectedShopClick(); });
  connect(cb_addShopAll, &QCheckBox::clicked, this, [this] { cb_addShopAllClick(); });
  connect(cg_shopList, &ColumnGrid::clickCell, this, [this](int row, int col) { cg_shopListClickCell(row, col); });

  // FormCreate
  setTag(panelCode);
  // The first callback rewrites the rows of the pushed numbers without a status filter; the second
  // refills the whole list with status "Y". The grid is handed over as well, so it has to exist by
  // now.
  m_pushed.proc_Setup(
      this, [this](const QList<qint32>& nos) { proc_ShowDbShops(nos, QString()); },
      [this] { proc_ShowDbShops({}, QStringLiteral("Y")); }, cg_shopList);
}

void TMapShopListF::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // Spontaneous show events come from the window system, such as a restore after minimizing, and
  // need no refill.
  if (event->spontaneous()) return;
  // FormShow: the grid prepared again and refilled, which covers what pushes
  // noted meanwhile.
  proc_Init();
  proc_ShowDbShops({}, QStringLiteral("Y"));
}

void TMapShopListF::proc_Init() {
  try {
    proc_ClearGridFrom(cg_shopList, 0, 0);
    cg_shopList->setTag(0);
    proc_SetUIGrid();
  } catch (const std::exception& e) {
    report("proc_Init", e);
  }
}

void TMapShopListF::proc_SetUIGrid() {
  // Reset first, so that a layout that cannot be had leaves no column positions from an earlier
  // one.
  m_cols = TShopSearchCols();
  proc_ClearGridFrom(cg_shopList, 0, 1);
  if (!CustomGridUtils::func_GetGrid(tag(), cg_shopList, QStringLiteral("shopList"))) return;
  proc_BindShopSearchCols(*cg_shopList, m_cols);
  // Pushes look their shop's row up by its number.
  cg_shopList->setIndexedColumn(m_cols.no);
}

void TMapShopListF::proc_GetDbShopSearch(int, int AShopNo, const QString& AStatusCode, const QString&) {
  // The whole list at once while it is seen; a pushed shop's row at the next
  // frame (pushes give no status filter).
  if (m_pushed.func_Note(AShopNo)) proc_ShowDbShops({}, AStatusCode);
}

// An empty nos means the whole list: the grid is cleared and refilled in the order company_no,
// boss_name. Otherwise only the rows of the given shops are rewritten, added or removed. Errors
// are logged here and do not reach the caller.
void TMapShopListF::proc_ShowDbShops(const QList<qint32>& nos, const QString& statusCode) {
  ColumnGrid* grid = cg_shopList;
  const bool whole = nos.isEmpty();
  // The full read below covers the shops still noted, so their single updates are no longer
  // needed.
  if (whole) m_pushed.proc_Drop();
  grid->beginUpdate();
  try {
    if (whole) proc_ClearColumnGrid(grid);
    const int selected = grid->currentRow();

    // One snapshot serves the level test and both company conditions, so all of them speak of the
    // same login.
    const auto staff = loginStaff.snapshot();
    TWhere where;
    // Pushed shops are found by their numbers (with "no > 0" beside them the
    // cache would walk the company's shops instead).
    if (whole)
      where.greater(QStringLiteral("no"), 0);
    else
      where.in(QStringLiteral("no"), nos);
    if (!statusCode.isEmpty()) where.raw(QStringLiteral("status_code like (?)"), {statusCode});
    // This filter holds for pushed shops too: with the box checked, a shop that has disconnected
    // yields no record, and its row is removed below.
    if (cb_viewConnectedShop->isChecked()) where.equals(QStringLiteral("connected_yn"), QStringLiteral("Y"));
    if (func_UpperLevelKind(staff->company.kindCode)) {
      TArgOfInteger companies;
      CompanyService::proc_GetDbQuarterCompanyNos(staff->company.no, companies);
      where.in(QStringLiteral("company_no"), companies);
    } else {
      where.equals(QStringLiteral("company_no"), staff->company.no);
    }
    const auto table = DataUtils::func_DbSelect(
        CacheWriter::func_Select(QStringLiteral("t_shop"), {}, where,
                                 whole ? QStringLiteral("company_no, boss_name") : QString()));
    // An empty table is a valid answer, a null one is not. Raising before the loop keeps a failed
    // read from looking as if every pushed shop were gone and deleting its row.
    if (!table) throw std::runtime_error("the shops could not be read");

    if (whole) {
      if (!table->isEmpty()) {
        // The row count includes the fixed rows: 3 shops under 1 heading row make 4 rows.
        grid->setRowCount(table->recordCount() + grid->fixedRows());
        int row = grid->firstDataRow();
        for (table->first(); !table->eof(); table->next()) proc_WriteShopRow(*grid, m_cols, row++, *table);
      }
    } else {
      // Indexed by shop number because the records need not come in the order of nos, and a shop
      // may have none.
      const QHash<qint32, int> recordOf = func_RecordsByNo(*table);
      for (const qint32 no : nos) {
        const int found = m_cols.no >= 0 ? grid->findRow(m_cols.no, QString::number(no)) : -1;
        const auto record = recordOf.constFind(no);
        if (record == recordOf.constEnd()) {
          // No record means the shop is gone from the cache or no longer meets the conditions
          // above, so its row goes as well.
          if (found > 0) proc_DeleteGridRow(grid, found);
          continue;
        }
        const int row = found > 0 ? found : func_RowForNewRecord(*grid, m_cols.no);
        table->setRecNo(*record);
        proc_WriteShopRow(*grid, m_cols, row, *table);
      }
      if (grid->isDataRow(selected)) grid->setCurrentRow(selected);
    }
  } catch (const std::exception& e) {
    report("proc_GetDbShopSearch", e);
  }
  // Placed after the catch so that a failed fill also closes the beginUpdate() above.
  grid->endUpdate();
}

// Builds the marker list from the rows as they stand, with every value as text, the coordinates
// included. A column that the layout lacks gives an empty text.
JsonArray TMapShopListF::func_ShopMarkers() const {
  JsonArray shops = JsonArray::create();
  auto text = [&](int col, int row) { return col >= 0 ? cg_shopList->cells(col, row) : QString(); };
  for (int row = cg_shopList->firstDataRow(); row < cg_shopList->rowCount(); ++row) {
    // The grid's one empty row is no shop.
    if (func_TextToInt(text(m_cols.no, row)) <= 0) continue;
    JsonObject shop = JsonObject::create();
    jAddString(shop, "no", text(m_cols.no, row));
    jAddString(shop, "name", text(m_cols.name, row));
    jAddString(shop, "telNo", text(m_cols.telNo, row));
    jAddString(shop, "lng", text(m_cols.lng, row));
    jAddString(shop, "lat", text(m_cols.lat, row));
    shops.append(std::move(shop));
  }
  return shops;
}

void TMapShopListF::proc_SetUIShopMarker() {
  try {
    IMapControl* map = func_MapControl();
    // Without a map control there is nothing to mark, and this is not logged as an error.
    if (!map) return;
    if (cb_addShopAll->isChecked())
      map->proc_SetUIAddShopAll(func_ShopMarkers());
    else
      map->proc_SetUIShopRemoveAll();
  } catch (const std::exception& e) {
    report("proc_SetUIShopMarker", e);
  }
}

void TMapShopListF::cb_viewConnectedShopClick() {
  // Shop number 0 asks for the whole list. The refill comes before the marker update because the
  // markers are read from the grid.
  proc_GetDbShopSearch(tag(), 0, QStringLiteral("Y"), QString());
  proc_SetUIShopMarker();
}

void TMapShopListF::cb_addShopAllClick() { proc_SetUIShopMarker(); }

void TMapShopListF::cg_shopListClickCell(int ARow, int) {
  try {
    if (!cg_shopList->isDataRow(ARow)) return;
    auto number = [&](int col) {
      return col >= 0 ? double(func_TextToFloat(cg_shopList->cells(col, ARow), 10)) : 0.0;
    };
    const double lng = number(m_cols.lng), lat = number(m_cols.lat);
    // A missing column counts as 0, so a shop without both coordinates leaves the map where it is.
    // Written as a negated test, it also turns NaN away.
    if (!(lng > 0 && lat > 0)) return;
    if (IMapControl* map = func_MapControl()) map->proc_SetCenter({lng, lat});
  } catch (const std::exception& e) {
    report("cg_shopListClickCell", e);
  }
}
