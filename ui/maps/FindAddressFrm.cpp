/*
 * Turns typed text into a list of address candidates and hands the chosen one to the form's
 * opener. The search button or Enter starts a background lookup whose answer is shaped into rows
 * and put in the grid, but only while its turn is still the current one. Each row shows readable
 * text and carries its address parts as JSON in hidden columns. A click on the row's button parses
 * that JSON back into a pick, writes it under this form's tag and closes the window.
 */
#include "ui/maps/FindAddressFrm.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QShowEvent>
#include <QTimer>
#include <QVBoxLayout>

#include "core/Constants.h"
#include "core/MessageDialogPort.h"
#include "net/ApiUtils.h"
#include "net/WebApi.h"
#include "services/ServiceFrame.h"
#include "services/ServiceWorker.h"
#include "ui/common/ports/PickTargets.h"
#include "widgets/AlertWindow.h"
#include "widgets/ColumnGrid.h"
#include "widgets/FormUtils.h"
#include "widgets/GridUtils.h"

using namespace ApiUtils;

namespace {

const QString title = QStringLiteral("주소찾기");
// Must stay the index of the one wide column after the hidden ones in the constructor's widths;
// clicks on other columns are ignored.
constexpr int buttonCol = 4;

// A part's pair text, "name":null when the candidate has none.
QString pairText(const JsonObject& candidate, const char* name) {
  const QString text = jValueToJsonText(candidate, name);
  // The null pair keeps the object built in candidateRows parseable: a candidate without a road
  // part gives {"jibun":{...},"road":null} rather than a dangling comma.
  return text.isEmpty() ? QLatin1Char('"') + QString::fromLatin1(name) + QStringLiteral("\":null") : text;
}

QList<TAddressCandidateRow> candidateRows(const JsonArray& results) {
  QList<TAddressCandidateRow> rows;
  for (int i = 0; i < results.count(); ++i) {
    const JsonObject c = results.objectAt(i);
    if (!c) continue;
    TAddressCandidateRow row;
    // Both addresses are escaped because the column renders markup; the line break is the only tag
    // meant to take effect.
    row.view = jValueToString(c, "jibunAddress").toHtmlEscaped() + QStringLiteral("<br>") +
               jValueToString(c, "roadAddress").toHtmlEscaped();
    row.jibun = pairText(c, "jibun");
    row.road = pairText(c, "road");
    row.parts = QLatin1Char('{') + row.jibun + QLatin1Char(',') + row.road + QLatin1Char('}');
    rows.append(row);
  }
  return rows;
}

// Trimming drops the space beside an empty part, so calls can be nested: "서울", "강남구", "역삼동" and an
// empty fourth part give "서울 강남구 역삼동".
QString joined(const QString& a, const QString& b) { return (a + QLatin1Char(' ') + b).trimmed(); }

}  // namespace

TFindAddressF::TFindAddressF(QWidget* owner) : QDialog(owner) {
  setObjectName(QString::fromLatin1(formName));
  setWindowTitle(title);
  setWindowFlags(windowFlags() | Qt::WindowStaysOnTopHint);
  setModal(true);
  resize(594, 571);

  auto* root = new QVBoxLayout(this);
  auto* top = new QHBoxLayout();
  cbb_siNm = new QComboBox(this);
  cbb_siNm->setObjectName(QStringLiteral("cbb_siNm"));
  cbb_siNm->setEditable(true);
  // Typed text serves the query only; without this, Enter in the editable combo would add it to
  // the list.
  cbb_siNm->setInsertPolicy(QComboBox::NoInsert);
  cbb_siNm->lineEdit()->setPlaceholderText(QStringLiteral("권역 선택/입력"));
  cbb_siNm->setMinimumWidth(150);
  cbb_siNm->setMinimumHeight(28);
  edt_keyword = new QLineEdit(this);
  edt_keyword->setObjectName(QStringLiteral("edt_keyword"));
  edt_keyword->setPlaceholderText(QStringLiteral("강남대로 1, 코엑스"));
  edt_keyword->setMinimumHeight(28);
  btn_search = func_NewButton(this, "btn_search", QStringLiteral("검 색"), 28);
  top->addWidget(cbb_siNm);
  top->addWidget(edt_keyword, 1);
  top->addWidget(btn_search);
  root->addLayout(top);

  cg_address = new ColumnGrid(this);
  cg_address->setObjectName(QStringLiteral("cg_address"));
  cg_address->setFixedRows(0);
  cg_address->setColumnFixed(0, false);
  cg_address->setColCount(5);
  cg_address->setRowCount(1);
  cg_address->setDefaultRowHeight(80);
  // Columns 1 to 3 have no width: they hold the JSON parts, and the button handler reads column 1.
  const int widths[] = {475, 0, 0, 0, 80};
  for (int c = 0; c < 5; ++c) cg_address->setColWidth(c, widths[c]);
  cg_address->setColumnPlainText(0, false);  // the two addresses, escaped, on two lines
  cg_address->setColumnSizing(ColumnGrid::TColumnSizing::None);
  cg_address->setFirstMovableColumn(-1);
  root->addWidget(cg_address, 1);

  spb_progress = new QProgressBar(this);
  spb_progress->setObjectName(QStringLiteral("spb_progress"));
  spb_progress->hide();
  tm_progress = new QTimer(this);
  tm_progress->setObjectName(QStringLiteral("tm_progress"));
  Alert = new AlertWindow(this, QStringLiteral("Alert"));

  connect(btn_search, &QPushButton::clicked, this, &TFindAddressF::btn_searchClick);
  connect(edt_keyword, &QLineEdit::returnPressed, this, &TFindAddressF::btn_searchClick);
  connect(cg_address, &ColumnGrid::buttonClick, this, &TFindAddressF::cg_addressButtonClick);
  tm_progress->setInterval(500);
  connect(tm_progress, &QTimer::timeout, this, [this] { proc_ProgressTick(FTimeOut, spb_progress, tm_progress); });
  m_searchTurn.setShow(nullptr, {}, func_TurnBusyBar(spb_progress, tm_progress, FTimeOut));
}

void TFindAddressF::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // A spontaneous show, such as a restore after minimizing, must not recentre the window or reset
  // the chosen region.
  if (event->spontaneous()) return;
  // move() sets the top-left corner, hence half the dialog's size is subtracted: an owner centred
  // at (960, 540) puts a 594 x 571 dialog at (664, 255).
  if (QWidget* owner = parentWidget()) move(owner->window()->geometry().center() - rect().center());
  // FormShow: errors ignored.
  try {
    const QSignalBlocker blocker(cbb_siNm);
    cbb_siNm->clear();
    // The blank first entry means no region, so the query is the keyword alone. Clearing
    // beforehand keeps a repeated show from doubling the list.
    cbb_siNm->addItem(QString());
    for (const char* name : Constants::provinceNames) cbb_siNm->addItem(QString::fromUtf8(name));
    cbb_siNm->setCurrentIndex(0);
    cbb_siNm->setFocus();
  } catch (...) {
  }
}

void TFindAddressF::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape) {
    close();
    return;
  }
  // Enter belongs to the keyword edit and the combo: no default button.
  if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) return;
  QDialog::keyPressEvent(event);
}

void TFindAddressF::btn_searchClick() {
  ServiceFrame::func_Guard({formName, "btn_searchClick"}, [&] {
    // Either field may be empty: "서울" and "코엑스" give "서울 코엑스", while two blanks trim to nothing
    // and bring up the prompt.
    const QString query = (cbb_siNm->currentText() + QLatin1Char(' ') + edt_keyword->text()).trimmed();
    if (query.isEmpty()) {
      func_ShowMessageDialog(title, 1, QStringLiteral("검색할 명칭/주소를 입력하세요."));
      edt_keyword->setFocus();
      return;
    }
    // Taken before the work starts, so a later search outdates this one and a slow earlier answer
    // cannot replace newer rows.
    const int turn = m_searchTurn.next();
    ++m_pending;
    ServiceWorker::proc_Run(
        this, {formName, "btn_searchClick"},
        [query] {
          // The work holds only a copy of the query and touches no widget; the grid is filled in
          // the answer callback.
          const JsonArray results = JsonArray::create();
          ApiUtils::proc_NaverGeocode(results, query);
          // The second service is asked only when the first leaves the array empty, so the two
          // result sets are never mixed.
          if (results.count() == 0) ApiUtils::proc_KakaoAddressSearch(results, query);
          return candidateRows(results);
        },
        [this, turn](QList<TAddressCandidateRow> rows) {
          // Lowered before the turn is checked, so an overtaken answer is counted off too.
          --m_pending;
          if (m_searchTurn.answered(turn)) proc_SetUIAddress(rows);
        });
  });
}

void TFindAddressF::proc_SetUIAddress(const QList<TAddressCandidateRow>& rows) {
  ServiceFrame::func_Guard({formName, "proc_SetUIAddress"}, [&] {
    ColumnGrid* g = cg_address;
    g->beginUpdate();
    proc_ClearColumnGrid(g);
    // No result still needs one row for the message; three candidates give three rows.
    g->setRowCount(qMax(1, int(rows.size())));
    // The one row of a search that found nothing says so and has nothing to choose.
    g->setColumnButton(buttonCol, rows.isEmpty() ? QString() : QStringLiteral("선택"), QSize(74, 74));
    if (rows.isEmpty()) g->setCells(0, 0, QStringLiteral("자료가 없습니다."));
    for (int i = 0; i < rows.size(); ++i) {
      g->setCells(0, i, rows[i].view);
      g->setCells(1, i, rows[i].parts);
      g->setCells(2, i, rows[i].jibun);
      g->setCells(3, i, rows[i].road);
    }
    g->endUpdate();
  });
}

void TFindAddressF::cg_addressButtonClick(int col, int row) {
  if (col != buttonCol) return;
  // Errors ignored.
  try {
    const JsonObject parts = jParseObject(cg_address->cells(1, row).toUtf8());
    // A row without a parsed object writes no pick and leaves the window open.
    if (!parts) return;
    TPick pick;
    // A null part is skipped, leaving its fields as TPick initialises them.
    if (const JsonObject jibun = jValueToObject(parts, "jibun")) {
      pick.address = joined(joined(jValueToString(jibun, "jibunSiNm"), jValueToString(jibun, "jibunSggNm")),
                            joined(jValueToString(jibun, "jibunEmdNm"), jValueToString(jibun, "jibunRiNm")));
      pick.bunji = jValueToString(jibun, "jibunBunji");
      pick.detail = jValueToString(jibun, "jibunBuilding");
      pick.lng = jValueToFloat(jibun, "lng");
      pick.lat = jValueToFloat(jibun, "lat");
    }
    // Read after jibun on purpose: with both parts present the road coordinates replace the jibun
    // ones, and with road null the jibun ones stay.
    if (const JsonObject road = jValueToObject(parts, "road")) {
      const QString ri = jValueToString(road, "roadRiNm");
      // The ri name takes precedence, and the emd name fills in only when ri is empty.
      pick.street = ri.isEmpty() ? jValueToString(road, "roadEmdNm") : ri;
      pick.building = jValueToString(road, "roadBunji");
      pick.lng = jValueToFloat(road, "lng");
      pick.lat = jValueToFloat(road, "lat");
    }
    func_WritePick(TPicker::Address, tag(), pick);
    close();
  } catch (...) {
  }
}
